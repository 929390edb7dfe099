#pragma once
//------------------------------------------------------------------------------
//  Attr::AttributeDefinitionBase: the one definition object of an attribute,
//  carrying its name, value type, access mode and default value.
//
//  Rules of the attribute module:
//  - An attribute is its definition object: an Attr::AttrId is the address of
//    the definition, so ids compare without touching strings.
//  - Static definitions are static objects of the typed definition classes
//    (attributedefinition.h), made before the program entry in whatever order
//    the linker chose; dynamic ones are made from the world database's
//    "_Attributes" rows and live to the end of the process.
//  - The name registry and the list of dynamic definitions are made by their
//    first use and never destroyed, so a definition in any source file, made
//    at any point of the start-up pass, finds them.
//  - A name is registered at most once (exact, case-sensitive match); a second
//    registration stops the program.
//  Main thread only.
//------------------------------------------------------------------------------
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "util/zarray.h"
#include "util/zblob.h"
#include "util/zguid.h"
#include "util/zhashtable.h"
#include "util/zstring.h"
#include "util/zvariant.h"

namespace Attr
{
// the value type of an attribute: the type code of its default value's
// variant, so that attribute types and variant types compare directly
typedef zVariant::Type ValueType;
inline constexpr ValueType VoidType = zVariant::Void;
inline constexpr ValueType IntType = zVariant::Int;
inline constexpr ValueType FloatType = zVariant::Float;
inline constexpr ValueType BoolType = zVariant::Bool;
inline constexpr ValueType Vector3Type = zVariant::Vector3;
inline constexpr ValueType Vector4Type = zVariant::Vector4;
inline constexpr ValueType StringType = zVariant::String;
inline constexpr ValueType Matrix44Type = zVariant::Matrix44;
inline constexpr ValueType BlobType = zVariant::Blob;
inline constexpr ValueType GuidType = zVariant::Guid;

// access modes; read-write is for values that change during play (saved back)
enum AccessMode
{
    ReadOnly = 0,
    ReadWrite = 1,
};

class AttributeDefinitionBase
{
public:
    //--- construction: one constructor per value type; each registers the definition ---
    AttributeDefinitionBase(const zString& name, int accessMode, bool isDynamic);
    AttributeDefinitionBase(const zString& name, int accessMode, int defVal, bool isDynamic);
    AttributeDefinitionBase(const zString& name, int accessMode, float defVal, bool isDynamic);
    AttributeDefinitionBase(const zString& name, int accessMode, bool defVal, bool isDynamic);
    AttributeDefinitionBase(const zString& name, int accessMode, const vector3& defVal, bool isDynamic);
    AttributeDefinitionBase(const zString& name, int accessMode, const vector4& defVal, bool isDynamic);
    AttributeDefinitionBase(const zString& name, int accessMode, const zString& defVal, bool isDynamic);
    AttributeDefinitionBase(const zString& name, int accessMode, const matrix44& defVal, bool isDynamic);
    AttributeDefinitionBase(const zString& name, int accessMode, const zBlob& defVal, bool isDynamic);
    AttributeDefinitionBase(const zString& name, int accessMode, const zGuid& defVal, bool isDynamic);
    // unregisters the definition; static definitions go after the program entry returns
    ~AttributeDefinitionBase();
    AttributeDefinitionBase(const AttributeDefinitionBase&) = delete;
    AttributeDefinitionBase& operator=(const AttributeDefinitionBase&) = delete;

    //--- the registry -----------------------------------------------------------
    // the definition registered under the name, or null
    static const AttributeDefinitionBase* FindByName(const zString& name);
    // defines an attribute at run time with the neutral default of its type; a
    // known name or a type code outside 0..9 is fatal. The definition lives to
    // the end of the process.
    static void RegisterDynamicAttribute(const zString& name, ValueType valueType, int accessMode);
    // the dynamic definitions in registration order (empty before the first)
    static int GetNumDynamicAttributes();
    static const AttributeDefinitionBase* GetDynamicAttributeAt(int index);

    //--- fields -----------------------------------------------------------------
    const zString& GetName() const;
    int GetAccessMode() const;
    bool IsDynamic() const;
    const zVariant& GetDefaultValue() const;
    ValueType GetValueType() const;

private:
    // adds the definition to the registry (and the dynamic list); a known name is fatal
    void Register();
    // removes it again
    void Unregister();

    static zHashTable<zString, const AttributeDefinitionBase*>* NameRegistry;   // made on first use
    static zArray<const AttributeDefinitionBase*>* DynamicAttributes;          // made on first use

    zString name;
    int accessMode;
    bool isDynamic;
    zVariant defaultValue;
};

//------------------------------------------------------------------------------
inline const zString& AttributeDefinitionBase::GetName() const
{
    return this->name;
}

inline int AttributeDefinitionBase::GetAccessMode() const
{
    return this->accessMode;
}

inline bool AttributeDefinitionBase::IsDynamic() const
{
    return this->isDynamic;
}

inline const zVariant& AttributeDefinitionBase::GetDefaultValue() const
{
    return this->defaultValue;
}

inline ValueType AttributeDefinitionBase::GetValueType() const
{
    return this->defaultValue.GetType();
}
}
