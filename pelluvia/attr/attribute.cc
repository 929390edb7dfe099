/*
 * Builds attributes from an id and a value, reads the value back by type and turns it into text.
 * The constructors store what they are given without a check; a mismatch shows up when a getter
 * compares the type declared by the id with the type it serves. AsString picks its branch by that
 * same declared type and reads through the getters, so it obeys the same checks.
 */
#include "attr/attribute.h"

#include "kernel/zlog.h"

namespace Attr
{
Attribute::Attribute()
{
}

Attribute::Attribute(const AttrId& id, const zVariant& val) :
    AttrId(id),
    value(val)
{
}

// The type of the argument picks the constructor, not the id: passing 3 with a float id stores an
// int, and GetFloat then passes its type check although no float was stored. Write 3.0f for a
// float attribute.
Attribute::Attribute(const AttrId& id, int val) :
    AttrId(id)
{
    this->value.SetInt(val);
}

Attribute::Attribute(const AttrId& id, float val) :
    AttrId(id)
{
    this->value.SetFloat(val);
}

Attribute::Attribute(const AttrId& id, bool val) :
    AttrId(id)
{
    this->value.SetBool(val);
}

Attribute::Attribute(const AttrId& id, const vector3& val) :
    AttrId(id),
    value(val)
{
}

Attribute::Attribute(const AttrId& id, const vector4& val) :
    AttrId(id),
    value(val)
{
}

Attribute::Attribute(const AttrId& id, const zString& val) :
    AttrId(id),
    value(val)
{
}

Attribute::Attribute(const AttrId& id, const char* val) :
    AttrId(id),
    value(zString(val))
{
}

Attribute::Attribute(const AttrId& id, const matrix44& val) :
    AttrId(id),
    value(val)
{
}

Attribute::Attribute(const AttrId& id, const zBlob& val) :
    AttrId(id),
    value(val)
{
}

Attribute::Attribute(const AttrId& id, const zGuid& val) :
    AttrId(id),
    value(val)
{
}

//------------------------------------------------------------------------------
bool Attribute::GetBool() const
{
    z_assert(0 != this->defPtr);
    z_assert(this->GetValueType() == BoolType);
    return this->value.GetBool();
}

int Attribute::GetInt() const
{
    z_assert(0 != this->defPtr);
    z_assert(this->GetValueType() == IntType);
    return this->value.GetInt();
}

float Attribute::GetFloat() const
{
    z_assert(0 != this->defPtr);
    z_assert(this->GetValueType() == FloatType);
    return this->value.GetFloat();
}

// The reference leads into this attribute's own variant. SetValue deletes that content before it
// copies the new one, so don't hold the reference across a SetValue or beyond the life of the
// attribute.
const vector3& Attribute::GetVector3() const
{
    z_assert(0 != this->defPtr);
    z_assert(this->GetValueType() == Vector3Type);
    return this->value.GetVector3();
}

const vector4& Attribute::GetVector4() const
{
    z_assert(0 != this->defPtr);
    z_assert(this->GetValueType() == Vector4Type);
    return this->value.GetVector4();
}

const matrix44& Attribute::GetMatrix44() const
{
    z_assert(0 != this->defPtr);
    z_assert(this->GetValueType() == Matrix44Type);
    return this->value.GetMatrix44();
}

const zBlob& Attribute::GetBlob() const
{
    z_assert(0 != this->defPtr);
    z_assert(this->GetValueType() == BlobType);
    return this->value.GetBlob();
}

const zGuid& Attribute::GetGuid() const
{
    z_assert(0 != this->defPtr);
    z_assert(this->GetValueType() == GuidType);
    return this->value.GetGuid();
}

//------------------------------------------------------------------------------
zString Attribute::AsString() const
{
    z_assert(this->GetValueType() != VoidType);
    zString str;
    switch (this->GetValueType())
    {
        case IntType:
            str.Format("%d", this->GetInt());
            break;
        case FloatType:
            // Six decimals are fixed, so 0.5 becomes "0.500000" and a value below half a millionth
            // comes out as zero; the text does not always give back the same float.
            str.Format("%.6f", this->GetFloat());
            break;
        case BoolType:
            str = this->GetBool() ? "1" : "0";
            break;
        case Vector3Type:
        {
            const vector3& v = this->GetVector3();
            str.Format("%.6f,%.6f,%.6f", v.x, v.y, v.z);
            break;
        }
        case Vector4Type:
        {
            const vector4& v = this->GetVector4();
            str.Format("%.6f,%.6f,%.6f,%.6f", v.x, v.y, v.z, v.w);
            break;
        }
        case StringType:
            str = this->GetString();
            break;
        case Matrix44Type:
        {
            const matrix44& m = this->GetMatrix44();
            for (int i = 0; i < 16; i++)
            {
                zString element;
                // Walks the matrix row by row: i = 6 gives m[1][2].
                element.Format("%.6f", m.m[i / 4][i % 4]);
                if (i > 0)
                {
                    // The separator goes before each element but the first, so none trails. It has
                    // a space, unlike the plain comma in the vector texts.
                    str.Append(", ");
                }
                str.Append(element);
            }
            break;
        }
        case GuidType:
            str = this->GetGuid().AsString();
            break;
        case BlobType:
            FatalError("Attribute: Cannot convert blob to string (attrid='%s')!", this->GetName().Get());
        default:
            // VoidType was refused above; no other code reaches a definition
            break;
    }
    return str;
}
}
