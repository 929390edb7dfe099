/*
 * Holds one value whose kind is named by a type tag. Numbers, bools and vectors sit in the object
 * itself, while strings, matrices, blobs and guids are heap objects owned by the variant and
 * duplicated on copy. Delete() frees such an object and sets the tag back to Void, the state
 * Copy() requires, so assignment runs the two in that order. A name table serves the conversions
 * between tags and text.
 */
#include "util/zvariant.h"

#include <cstring>

#include "kernel/zassert.h"

namespace
{
// the type names in the order StringToType tries them, with their types
struct TypeName
{
    const char* name;
    zVariant::Type type;
};

// Both lookups walk this table from the top and take the first match. Vector4 stands here twice:
// "color" is read as Vector4, but Vector4 is written back as "vector4" because that entry comes
// first.
const TypeName VariantTypeNames[] = {
    {"void", zVariant::Void},       {"int", zVariant::Int},         {"float", zVariant::Float},
    {"bool", zVariant::Bool},       {"vector3", zVariant::Vector3}, {"vector4", zVariant::Vector4},
    {"color", zVariant::Vector4},   {"string", zVariant::String},   {"matrix44", zVariant::Matrix44},
    {"blob", zVariant::Blob},       {"guid", zVariant::Guid},
};
}

//------------------------------------------------------------------------------
zVariant::zVariant() : type(Void), v4()
{
}

zVariant::zVariant(const zString& rhs) : type(String), v4()
{
    this->string = new zString(rhs);
}

zVariant::zVariant(const char* rhs) : type(String), v4()
{
    this->string = new zString(rhs);
}

zVariant::zVariant(const matrix44& rhs) : type(Matrix44), v4()
{
    this->m = new matrix44(rhs);
}

zVariant::zVariant(const vector3& rhs) : type(Vector3), v4()
{
    this->v3 = rhs;
}

zVariant::zVariant(const vector4& rhs) : type(Vector4), v4(rhs)
{
}

zVariant::zVariant(const zBlob& rhs) : type(Blob), v4()
{
    this->blob = new zBlob(rhs);
}

zVariant::zVariant(const zGuid& rhs) : type(Guid), v4()
{
    this->guid = new zGuid(rhs);
}

// Starts as Void because Copy() asserts that there is no old value.
zVariant::zVariant(const zVariant& rhs) : type(Void), v4()
{
    this->Copy(rhs);
}

zVariant::~zVariant()
{
    this->Delete();
}

zVariant& zVariant::operator=(const zVariant& rhs)
{
    // Self-assignment has to be skipped: Delete() would free the heap object and reset the tag
    // before Copy() could read them.
    if (&rhs != this)
    {
        this->Delete();
        this->Copy(rhs);
    }
    return *this;
}

// For the four heap kinds the tag promises a non-null pointer, which the assertions check.
// In-place values need no release, so for them just the tag changes.
void zVariant::Delete()
{
    switch (this->type)
    {
        case String:
            z_assert(this->string);
            delete this->string;
            this->string = nullptr;
            break;
        case Matrix44:
            z_assert(this->m);
            delete this->m;
            this->m = nullptr;
            break;
        case Guid:
            z_assert(this->guid);
            delete this->guid;
            this->guid = nullptr;
            break;
        case Blob:
            z_assert(this->blob);
            delete this->blob;
            this->blob = nullptr;
            break;
        default:
            break;
    }
    this->type = Void;
}

// Overwrites the members without freeing what they held, so a heap pointer still in place would
// leak. The heap kinds are duplicated, which lets both variants delete their own object later.
void zVariant::Copy(const zVariant& rhs)
{
    z_assert(Void == this->type);
    this->type = rhs.type;
    switch (rhs.type)
    {
        case Void:
            break;
        case Int:
            this->i = rhs.i;
            break;
        case Float:
            this->f = rhs.f;
            break;
        case Bool:
            this->b = rhs.b;
            break;
        case Vector3:
            this->v3 = rhs.v3;
            break;
        case Vector4:
            this->v4 = rhs.v4;
            break;
        case String:
            this->string = new zString(*rhs.string);
            break;
        case Matrix44:
            this->m = new matrix44(*rhs.m);
            break;
        case Blob:
            this->blob = new zBlob(*rhs.blob);
            break;
        case Guid:
            this->guid = new zGuid(*rhs.guid);
            break;
        default:
            FatalError("Variant::Copy(): invalid type!");
    }
}

//------------------------------------------------------------------------------
zVariant::Type zVariant::StringToType(const char* str)
{
    // The comparison is exact: "float" gives Float, while "Float" ends in the fatal error. str
    // must not be null, since strcmp reads it.
    for (const TypeName& entry : VariantTypeNames)
    {
        if (0 == std::strcmp(str, entry.name))
        {
            return entry.type;
        }
    }
    FatalError("Variant::StringToType(): invalid type string '%s'!", str);
}

const char* zVariant::TypeToString(Type t)
{
    for (const TypeName& entry : VariantTypeNames)
    {
        if (t == entry.type)
        {
            return entry.name;
        }
    }
    FatalError("Variant::TypeToString(): invalid type '%d'!", static_cast<int>(t));
}

//------------------------------------------------------------------------------
void zVariant::SetInt(int val)
{
    // Delete() looks at the old tag, so it runs before the tag is replaced; with Int set first, an
    // old string would not be freed.
    this->Delete();
    this->type = Int;
    this->i = val;
}

void zVariant::SetFloat(float val)
{
    this->Delete();
    this->type = Float;
    this->f = val;
}

void zVariant::SetBool(bool val)
{
    this->Delete();
    this->type = Bool;
    this->b = val;
}

void zVariant::SetVector3(const vector3& val)
{
    this->Delete();
    this->type = Vector3;
    this->v3 = val;
}

void zVariant::SetVector4(const vector4& val)
{
    this->Delete();
    this->type = Vector4;
    this->v4 = val;
}

void zVariant::SetString(const zString& val)
{
    // An existing String is assigned in place, which saves an allocation. A val that refers to the
    // variant's own string also lands here, so Delete() doesn't free it before it is read.
    if (String == this->type)
    {
        *this->string = val;
    }
    else
    {
        this->Delete();
        this->string = new zString(val);
        // Set after the allocation: if new throws, the variant stays at Void instead of claiming a
        // String it doesn't have.
        this->type = String;
    }
}

void zVariant::SetMatrix44(const matrix44& val)
{
    if (Matrix44 == this->type)
    {
        *this->m = val;
    }
    else
    {
        this->Delete();
        this->m = new matrix44(val);
        this->type = Matrix44;
    }
}

void zVariant::SetBlob(const zBlob& val)
{
    if (Blob == this->type)
    {
        *this->blob = val;
    }
    else
    {
        this->Delete();
        this->blob = new zBlob(val);
        this->type = Blob;
    }
}

void zVariant::SetGuid(const zGuid& val)
{
    if (Guid == this->type)
    {
        *this->guid = val;
    }
    else
    {
        this->Delete();
        this->guid = new zGuid(val);
        this->type = Guid;
    }
}

//------------------------------------------------------------------------------
zString zVariant::ToString() const
{
    // Void and Blob have no text form and are fatal, so a caller that may hold either must check
    // the type first.
    switch (this->type)
    {
        case Void:
            FatalError("zVariant: Void can't be converted to String!");
        case Int:
            return zString::FromInt(this->GetInt());
        case Float:
            return zString::FromFloat(this->GetFloat());
        case Bool:
            return zString::FromBool(this->GetBool());
        case Vector3:
            return zString::FromVector3(this->GetVector3());
        case Vector4:
            return zString::FromVector4(this->GetVector4());
        case String:
            return this->GetString();
        case Matrix44:
            return zString::FromMatrix44(this->GetMatrix44());
        case Blob:
            FatalError("zVariant: Blob can't be converted to String!");
        case Guid:
            return this->guid->AsString();
        default:
            FatalError("zVariant: unknown type can't be converted to String!");
    }
}
