#pragma once
//------------------------------------------------------------------------------
//  Attr::AttrId: an attribute's identity, the address of its definition.
//
//  Two ids are the same attribute exactly when they point to the same
//  definition; copying and comparing an id never touches a string. Ordered
//  containers of ids (sorted arrays, dictionaries) are ordered by definition
//  address: stable for the life of the process and meaning nothing else, so
//  no code may rely on that order. An empty id is invalid; comparing one, or
//  asking it anything but IsValid, stops the program.
//------------------------------------------------------------------------------
#include "attr/attributedefinitionbase.h"
#include "kernel/zassert.h"

namespace Attr
{
class AttrId
{
public:
    // an invalid id
    AttrId();
    // the id of a definition; implicit, so a static definition serves wherever an id is expected
    AttrId(const AttributeDefinitionBase& def);
    AttrId(const AttributeDefinitionBase* def);
    // the id of a registered name; an unknown name is fatal (test data names with IsValidName first)
    explicit AttrId(const zString& name);

    // true when a definition of that name exists; an empty name is fatal
    static bool IsValidName(const zString& attrName);
    bool IsValid() const;

    //--- the definition's fields (each fatal on an invalid id) -------------------
    const zString& GetName() const;
    ValueType GetValueType() const;
    int GetAccessMode() const;
    const AttributeDefinitionBase* GetDefinition() const;

    //--- typed defaults (fatal on an invalid id or another value type) -----------
    bool GetBoolDefault() const;
    int GetIntDefault() const;
    float GetFloatDefault() const;
    const zString& GetStringDefault() const;
    const vector3& GetVector3Default() const;
    const vector4& GetVector4Default() const;
    const matrix44& GetMatrix44Default() const;
    const zBlob& GetBlobDefault() const;
    const zGuid& GetGuidDefault() const;

    //--- comparison by definition address; fatal when either id is invalid -------
    bool operator==(const AttrId& rhs) const;
    bool operator!=(const AttrId& rhs) const;
    bool operator<(const AttrId& rhs) const;
    bool operator>(const AttrId& rhs) const;

protected:
    const AttributeDefinitionBase* defPtr;   // a registered definition, not owned; null when invalid
};

//------------------------------------------------------------------------------
inline AttrId::AttrId() :
    defPtr(0)
{
}

inline AttrId::AttrId(const AttributeDefinitionBase& def) :
    defPtr(&def)
{
}

inline AttrId::AttrId(const AttributeDefinitionBase* def) :
    defPtr(def)
{
}

inline bool AttrId::IsValidName(const zString& attrName)
{
    z_assert(attrName.IsValid());
    return 0 != AttributeDefinitionBase::FindByName(attrName);
}

inline bool AttrId::IsValid() const
{
    return 0 != this->defPtr;
}

inline const zString& AttrId::GetName() const
{
    z_assert(0 != this->defPtr);
    return this->defPtr->GetName();
}

inline ValueType AttrId::GetValueType() const
{
    z_assert(0 != this->defPtr);
    return this->defPtr->GetValueType();
}

inline int AttrId::GetAccessMode() const
{
    z_assert(0 != this->defPtr);
    return this->defPtr->GetAccessMode();
}

inline const AttributeDefinitionBase* AttrId::GetDefinition() const
{
    return this->defPtr;
}

inline bool AttrId::GetBoolDefault() const
{
    z_assert(0 != this->defPtr);
    return this->defPtr->GetDefaultValue().GetBool();
}

inline int AttrId::GetIntDefault() const
{
    z_assert(0 != this->defPtr);
    return this->defPtr->GetDefaultValue().GetInt();
}

inline float AttrId::GetFloatDefault() const
{
    z_assert(0 != this->defPtr);
    return this->defPtr->GetDefaultValue().GetFloat();
}

inline const zString& AttrId::GetStringDefault() const
{
    z_assert(0 != this->defPtr);
    return this->defPtr->GetDefaultValue().GetString();
}

inline const vector3& AttrId::GetVector3Default() const
{
    z_assert(0 != this->defPtr);
    return this->defPtr->GetDefaultValue().GetVector3();
}

inline const vector4& AttrId::GetVector4Default() const
{
    z_assert(0 != this->defPtr);
    return this->defPtr->GetDefaultValue().GetVector4();
}

inline const matrix44& AttrId::GetMatrix44Default() const
{
    z_assert(0 != this->defPtr);
    return this->defPtr->GetDefaultValue().GetMatrix44();
}

inline const zBlob& AttrId::GetBlobDefault() const
{
    z_assert(0 != this->defPtr);
    return this->defPtr->GetDefaultValue().GetBlob();
}

inline const zGuid& AttrId::GetGuidDefault() const
{
    z_assert(0 != this->defPtr);
    return this->defPtr->GetDefaultValue().GetGuid();
}

inline bool AttrId::operator==(const AttrId& rhs) const
{
    z_assert((0 != this->defPtr) && (0 != rhs.defPtr));
    return this->defPtr == rhs.defPtr;
}

inline bool AttrId::operator!=(const AttrId& rhs) const
{
    z_assert((0 != this->defPtr) && (0 != rhs.defPtr));
    return this->defPtr != rhs.defPtr;
}

inline bool AttrId::operator<(const AttrId& rhs) const
{
    z_assert((0 != this->defPtr) && (0 != rhs.defPtr));
    return this->defPtr < rhs.defPtr;
}

inline bool AttrId::operator>(const AttrId& rhs) const
{
    z_assert((0 != this->defPtr) && (0 != rhs.defPtr));
    return this->defPtr > rhs.defPtr;
}
}
