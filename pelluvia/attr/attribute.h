#pragma once
//------------------------------------------------------------------------------
//  Attr::Attribute: one attribute id with one value, the unit that attribute
//  containers keep and that travels to and from entities and table rows.
//
//  The constructors take the value as given; the typed getters and SetValue
//  check it against the id's definition and stop the program on a mismatch.
//  The attribute owns its value (strings, matrices, blobs and guids as owned
//  copies inside the variant).
//------------------------------------------------------------------------------
#include "attr/attrid.h"
#include "util/zvariant.h"

namespace Attr
{
class Attribute : public AttrId
{
public:
    // no id, no value
    Attribute();
    Attribute(const AttrId& id, const zVariant& val);
    Attribute(const AttrId& id, int val);
    Attribute(const AttrId& id, float val);
    Attribute(const AttrId& id, bool val);
    Attribute(const AttrId& id, const vector3& val);
    Attribute(const AttrId& id, const vector4& val);
    Attribute(const AttrId& id, const zString& val);
    // a text literal is a string value (not the bool a pointer would convert to)
    Attribute(const AttrId& id, const char* val);
    Attribute(const AttrId& id, const matrix44& val);
    Attribute(const AttrId& id, const zBlob& val);
    Attribute(const AttrId& id, const zGuid& val);

    const AttrId& GetAttrId() const;
    // the raw value, as stored
    const zVariant& GetValue() const;

    //--- typed access: fatal without an id or for another value type ------------
    bool GetBool() const;
    int GetInt() const;
    float GetFloat() const;
    const zString& GetString() const;
    const vector3& GetVector3() const;
    const vector4& GetVector4() const;
    const matrix44& GetMatrix44() const;
    const zBlob& GetBlob() const;
    const zGuid& GetGuid() const;

    // replaces the value by a copy; its type must be the id's value type
    void SetValue(const zVariant& val);

    // the value as message text ("%d", "%.6f", "1"/"0", comma-joined vectors,
    // ", "-joined matrix rows, the guid text); void and blob are fatal
    zString AsString() const;

private:
    zVariant value;
};

//------------------------------------------------------------------------------
inline const AttrId& Attribute::GetAttrId() const
{
    return *this;
}

inline const zVariant& Attribute::GetValue() const
{
    return this->value;
}

inline const zString& Attribute::GetString() const
{
    z_assert(0 != this->defPtr);
    z_assert(this->GetValueType() == StringType);
    return this->value.GetString();
}

inline void Attribute::SetValue(const zVariant& val)
{
    z_assert(0 != this->defPtr);
    z_assert(this->GetValueType() == val.GetType());
    this->value.Delete();
    this->value.Copy(val);
}
}
