/*
 * Keeps the process-wide table from attribute name to definition, plus a list of the definitions
 * made at run time. Every constructor sets the default value first and then registers the object,
 * and the destructor takes it out again. The tables hold plain addresses, so a definition must
 * stay where it was built for as long as it is registered. Both tables are created on demand,
 * because static definitions in other source files may run their constructors before anything else
 * here has been used.
 */
#include "attr/attributedefinitionbase.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"

namespace Attr
{
// Constant-initialised: the first definition to be constructed, in whichever
// source file it stands, finds them null and makes them.
zHashTable<zString, const AttributeDefinitionBase*>* AttributeDefinitionBase::NameRegistry = 0;
zArray<const AttributeDefinitionBase*>* AttributeDefinitionBase::DynamicAttributes = 0;

namespace
{
// names are looked up by the engine's string hash modulo this count
constexpr int NumRegistryBuckets = 4096;
}

//------------------------------------------------------------------------------
AttributeDefinitionBase::AttributeDefinitionBase(const zString& n, int a, bool d) :
    name(n),
    accessMode(a),
    isDynamic(d)
{
    // No default is set in this form, so the value type read from the default variant is void.
    this->Register();
}

AttributeDefinitionBase::AttributeDefinitionBase(const zString& n, int a, int defVal, bool d) :
    name(n),
    accessMode(a),
    isDynamic(d)
{
    // The setter gives the variant its type code, which is also the attribute's value type; there
    // is no separate type field to keep in step.
    this->defaultValue.SetInt(defVal);
    this->Register();
}

AttributeDefinitionBase::AttributeDefinitionBase(const zString& n, int a, float defVal, bool d) :
    name(n),
    accessMode(a),
    isDynamic(d)
{
    this->defaultValue.SetFloat(defVal);
    this->Register();
}

AttributeDefinitionBase::AttributeDefinitionBase(const zString& n, int a, bool defVal, bool d) :
    name(n),
    accessMode(a),
    isDynamic(d)
{
    this->defaultValue.SetBool(defVal);
    this->Register();
}

AttributeDefinitionBase::AttributeDefinitionBase(const zString& n, int a, const vector3& defVal, bool d) :
    name(n),
    accessMode(a),
    isDynamic(d),
    defaultValue(defVal)
{
    this->Register();
}

AttributeDefinitionBase::AttributeDefinitionBase(const zString& n, int a, const vector4& defVal, bool d) :
    name(n),
    accessMode(a),
    isDynamic(d),
    defaultValue(defVal)
{
    this->Register();
}

AttributeDefinitionBase::AttributeDefinitionBase(const zString& n, int a, const zString& defVal, bool d) :
    name(n),
    accessMode(a),
    isDynamic(d),
    defaultValue(defVal)
{
    this->Register();
}

AttributeDefinitionBase::AttributeDefinitionBase(const zString& n, int a, const matrix44& defVal, bool d) :
    name(n),
    accessMode(a),
    isDynamic(d),
    defaultValue(defVal)
{
    this->Register();
}

AttributeDefinitionBase::AttributeDefinitionBase(const zString& n, int a, const zBlob& defVal, bool d) :
    name(n),
    accessMode(a),
    isDynamic(d),
    defaultValue(defVal)
{
    this->Register();
}

AttributeDefinitionBase::AttributeDefinitionBase(const zString& n, int a, const zGuid& defVal, bool d) :
    name(n),
    accessMode(a),
    isDynamic(d),
    defaultValue(defVal)
{
    this->Register();
}

AttributeDefinitionBase::~AttributeDefinitionBase()
{
    // Must run while the name is still intact, because the registry entry is erased by name;
    // members are destroyed only after this body.
    this->Unregister();
}

//------------------------------------------------------------------------------
void AttributeDefinitionBase::Register()
{
    if (0 == NameRegistry)
    {
        NameRegistry = new zHashTable<zString, const AttributeDefinitionBase*>(NumRegistryBuckets);
    }
    if (NameRegistry->Contains(this->name))
    {
        // Two definitions under one name would be two different ids for the same attribute, and
        // FindByName could return only one of them.
        FatalError("Attribute '%s' already registered!", this->name.Get());
    }
    NameRegistry->Add(this->name, this);
    if (this->isDynamic)
    {
        if (0 == DynamicAttributes)
        {
            DynamicAttributes = new zArray<const AttributeDefinitionBase*>(0, 16);
        }
        DynamicAttributes->Append(this);
    }
}

void AttributeDefinitionBase::Unregister()
{
    z_assert(NameRegistry != 0);
    // The table itself stays allocated even when its last entry goes, so static definitions
    // destroyed later can still unregister.
    NameRegistry->Erase(this->name);
    if (this->isDynamic)
    {
        z_assert(0 != DynamicAttributes);
        int index = DynamicAttributes->FindIndex(this);
        z_assert(InvalidIndex != index);
        DynamicAttributes->Erase(index);
    }
}

//------------------------------------------------------------------------------
const AttributeDefinitionBase* AttributeDefinitionBase::FindByName(const zString& name)
{
    // A lookup may come before the first registration; it then creates the empty table and answers
    // null.
    if (0 == NameRegistry)
    {
        NameRegistry = new zHashTable<zString, const AttributeDefinitionBase*>(NumRegistryBuckets);
    }
    if (NameRegistry->Contains(name))
    {
        return (*NameRegistry)[name];
    }
    return 0;
}

void AttributeDefinitionBase::RegisterDynamicAttribute(const zString& name, ValueType valueType, int accessMode)
{
    // Tested before anything is allocated, so a clash is reported as a dynamic one; Register would
    // stop on the same name later with its own message.
    if (0 != FindByName(name))
    {
        FatalError("RegisterDynamicAttribute: attribute '%s' already exists!\n", name.Get());
    }
    // The new definitions register themselves and are never deleted: ids of
    // them may be held anywhere until the process ends.
    switch (valueType)
    {
        case VoidType:
            new AttributeDefinitionBase(name, accessMode, true);
            break;
        case IntType:
            // The type of the literal selects the constructor: 0 makes an int attribute, 0.0f a
            // float and false a bool. Writing plain 0 in the float case would compile and define
            // an int attribute.
            new AttributeDefinitionBase(name, accessMode, 0, true);
            break;
        case FloatType:
            new AttributeDefinitionBase(name, accessMode, 0.0f, true);
            break;
        case BoolType:
            new AttributeDefinitionBase(name, accessMode, false, true);
            break;
        case Vector3Type:
            new AttributeDefinitionBase(name, accessMode, vector3(0.0f, 0.0f, 0.0f), true);
            break;
        case Vector4Type:
            new AttributeDefinitionBase(name, accessMode, vector4(0.0f, 0.0f, 0.0f, 0.0f), true);
            break;
        case StringType:
            new AttributeDefinitionBase(name, accessMode, zString(), true);
            break;
        case Matrix44Type:
            new AttributeDefinitionBase(name, accessMode, matrix44(), true);
            break;
        case BlobType:
            new AttributeDefinitionBase(name, accessMode, zBlob(), true);
            break;
        case GuidType:
            new AttributeDefinitionBase(name, accessMode, zGuid(), true);
            break;
        default:
            FatalError("RegisterDynamicAttribute(): invalid value type!");
    }
}

int AttributeDefinitionBase::GetNumDynamicAttributes()
{
    // The list does not exist until the first dynamic definition registers, so a null list counts
    // as zero entries.
    return (0 == DynamicAttributes) ? 0 : DynamicAttributes->Size();
}

const AttributeDefinitionBase* AttributeDefinitionBase::GetDynamicAttributeAt(int index)
{
    // Valid indices run from 0 to GetNumDynamicAttributes() - 1; with no dynamic definition yet
    // there is no list to index.
    z_assert(0 != DynamicAttributes);
    return (*DynamicAttributes)[index];
}
}
