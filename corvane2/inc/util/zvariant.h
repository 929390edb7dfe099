#pragma once
//------------------------------------------------------------------------------
//  zVariant: a tagged value, as attributes, database columns, animation
//  metadata and the custom attributes of scene nodes hold them.
//
//  Rules:
//  - Int, Float, Bool, Vector3 and Vector4 live inline. String, Matrix44, Blob
//    and Guid are owned objects: a zString on the string-object heap, a matrix
//    from the engine-wide operator new, a zBlob on the blob-object heap (its
//    bytes on the blob-buffer heap), a zGuid on the guid-object heap. A variant
//    of one of these types always holds its object; it alone owns it.
//  - A typed getter asserts its type. A setter of another type frees the old
//    value first; Copy never frees and needs a Void target.
//  - The type codes are the variant's own (they differ from zArg's). Their
//    names, stored as text in the world database, are "void", "int", "float",
//    "bool", "vector3", "vector4" (also "color"), "string", "matrix44",
//    "blob" and "guid", compared exactly.
//------------------------------------------------------------------------------
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "util/zblob.h"
#include "util/zguid.h"
#include "util/zstring.h"

class zVariant
{
public:
    enum Type
    {
        Void = 0,
        Int = 1,
        Float = 2,
        Bool = 3,
        Vector3 = 4,
        Vector4 = 5,
        String = 6,
        Matrix44 = 7,
        Blob = 8,
        Guid = 9,
    };

    //--- construction and release ---------------------------------------------
    zVariant();
    zVariant(const zString& rhs);
    zVariant(const char* rhs);
    zVariant(const matrix44& rhs);
    zVariant(const vector3& rhs);
    zVariant(const vector4& rhs);
    zVariant(const zBlob& rhs);
    zVariant(const zGuid& rhs);
    zVariant(const zVariant& rhs);
    ~zVariant();
    // Delete, then Copy
    zVariant& operator=(const zVariant& rhs);
    // frees the owned value; the variant is Void
    void Delete();
    // copies rhs into this variant, which must be Void
    void Copy(const zVariant& rhs);

    //--- type -----------------------------------------------------------------
    Type GetType() const;
    // the type of a name; an unknown name is fatal
    static Type StringToType(const char* str);
    // the name of a type ("vector4" for Vector4); an unknown code is fatal
    static const char* TypeToString(Type t);

    //--- setting --------------------------------------------------------------
    void SetInt(int val);
    void SetFloat(float val);
    void SetBool(bool val);
    void SetVector3(const vector3& val);
    void SetVector4(const vector4& val);
    void SetString(const zString& val);
    void SetMatrix44(const matrix44& val);
    void SetBlob(const zBlob& val);
    void SetGuid(const zGuid& val);

    //--- reading (references stay valid until the variant changes) -------------
    int GetInt() const;
    float GetFloat() const;
    bool GetBool() const;
    const vector3& GetVector3() const;
    const vector4& GetVector4() const;
    const zString& GetString() const;
    const matrix44& GetMatrix44() const;
    const zBlob& GetBlob() const;
    const zGuid& GetGuid() const;

    // the value as text: numbers in the C locale; Void and Blob are fatal
    zString ToString() const;

private:
    int type;   // a Type code
    union
    {
        int i;
        float f;
        bool b;
        vector3 v3;         // inline
        vector4 v4;         // inline
        zString* string;    // owned, string-object heap
        matrix44* m;        // owned, engine-wide operator new
        zBlob* blob;        // owned, blob-object heap
        zGuid* guid;        // owned, guid-object heap
    };
};

//------------------------------------------------------------------------------
inline zVariant::Type zVariant::GetType() const
{
    return static_cast<Type>(this->type);
}

inline int zVariant::GetInt() const
{
    z_assert(Int == this->type);
    return this->i;
}

inline float zVariant::GetFloat() const
{
    z_assert(Float == this->type);
    return this->f;
}

inline bool zVariant::GetBool() const
{
    z_assert(Bool == this->type);
    return this->b;
}

inline const vector3& zVariant::GetVector3() const
{
    z_assert(Vector3 == this->type);
    return this->v3;
}

inline const vector4& zVariant::GetVector4() const
{
    z_assert(Vector4 == this->type);
    return this->v4;
}

inline const zString& zVariant::GetString() const
{
    z_assert(String == this->type);
    return *this->string;
}

inline const matrix44& zVariant::GetMatrix44() const
{
    z_assert(Matrix44 == this->type);
    return *this->m;
}

inline const zBlob& zVariant::GetBlob() const
{
    z_assert(Blob == this->type);
    return *this->blob;
}

inline const zGuid& zVariant::GetGuid() const
{
    z_assert(Guid == this->type);
    return *this->guid;
}
