#pragma once
//------------------------------------------------------------------------------
//  zShaderArg: one typed value for a shader parameter.
//
//  Rules:
//  - Scalars, four-float values and matrices live inline in the argument.
//  - A Texture argument refers to its texture object through a zRef: it adds
//    no count, and the reference turns empty when the texture dies. The
//    texture is any object of the tree here; the graphics device hands in its
//    textures.
//  - Copying copies the type and the value; two Texture arguments are equal
//    exactly when they refer to the same object. A Float argument never equals
//    an Int argument, whatever their numbers.
//  - The type codes are the argument's own: Float is 3 here, 2 in zVariable.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector4.h"

class zShaderArg
{
public:
    enum Type
    {
        Void = 0,
        Bool = 1,
        Int = 2,
        Float = 3,
        Float4 = 4,
        Matrix44 = 5,
        Texture = 6,
    };

    //--- construction ------------------------------------------------------------
    // Void, every value byte zero, no texture
    zShaderArg();
    explicit zShaderArg(bool val);
    explicit zShaderArg(int val);
    explicit zShaderArg(float val);
    // Float4
    explicit zShaderArg(const vector4& val);
    explicit zShaderArg(const matrix44& val);
    // Texture; a null texture leaves the reference empty
    explicit zShaderArg(zRoot* texture);
    // the type, every value byte, and another reference to the same texture
    zShaderArg(const zShaderArg& rhs);
    // the type and the part of the value the type uses; an unknown type is fatal
    zShaderArg& operator=(const zShaderArg& rhs);
    // same type and same value (the same texture object for Texture); an unknown type is fatal
    bool operator==(const zShaderArg& rhs) const;
    bool operator!=(const zShaderArg& rhs) const;

    //--- value ---------------------------------------------------------------------
    Type GetType() const;
    // each getter asserts its type
    bool GetBool() const;
    int GetInt() const;
    float GetFloat() const;
    vector4 GetVector4() const;
    const matrix44& GetMatrix44() const;
    // the texture, or null when the reference is empty
    zRoot* GetTexture() const;
    // each setter makes the argument of its type; all but SetTexture empty the reference
    void SetBool(bool val);
    void SetInt(int val);
    void SetFloat(float val);
    void SetVector4(const vector4& val);
    void SetMatrix44(const matrix44& val);
    void SetTexture(zRoot* texture);

private:
    int type;  // a Type code
    union
    {
        bool b;
        int i;
        float f;
        float f4[4];
        matrix44 m;
        unsigned char bytes[64];
    };
    zRef<zRoot> texture;  // set for Texture arguments only, empty otherwise
};

//------------------------------------------------------------------------------
inline zShaderArg::zShaderArg() :
    type(Void),
    bytes{}
{
}

inline zShaderArg::zShaderArg(bool val) :
    zShaderArg()
{
    this->SetBool(val);
}

inline zShaderArg::zShaderArg(int val) :
    zShaderArg()
{
    this->SetInt(val);
}

inline zShaderArg::zShaderArg(float val) :
    zShaderArg()
{
    this->SetFloat(val);
}

inline zShaderArg::zShaderArg(const vector4& val) :
    zShaderArg()
{
    this->SetVector4(val);
}

inline zShaderArg::zShaderArg(const matrix44& val) :
    zShaderArg()
{
    this->SetMatrix44(val);
}

inline zShaderArg::zShaderArg(zRoot* texture) :
    zShaderArg()
{
    this->SetTexture(texture);
}

inline bool zShaderArg::operator!=(const zShaderArg& rhs) const
{
    return !(*this == rhs);
}

inline zShaderArg::Type zShaderArg::GetType() const
{
    return static_cast<Type>(this->type);
}

inline bool zShaderArg::GetBool() const
{
    z_assert(Bool == this->type);
    return this->b;
}

inline int zShaderArg::GetInt() const
{
    z_assert(Int == this->type);
    return this->i;
}

inline float zShaderArg::GetFloat() const
{
    z_assert(Float == this->type);
    return this->f;
}

inline vector4 zShaderArg::GetVector4() const
{
    z_assert(Float4 == this->type);
    return vector4(this->f4[0], this->f4[1], this->f4[2], this->f4[3]);
}

inline const matrix44& zShaderArg::GetMatrix44() const
{
    z_assert(Matrix44 == this->type);
    return this->m;
}

inline zRoot* zShaderArg::GetTexture() const
{
    z_assert(Texture == this->type);
    return this->texture.get_unsafe();
}

inline void zShaderArg::SetBool(bool val)
{
    this->type = Bool;
    this->b = val;
    this->texture.set(nullptr);
}

inline void zShaderArg::SetInt(int val)
{
    this->type = Int;
    this->i = val;
    this->texture.set(nullptr);
}

inline void zShaderArg::SetFloat(float val)
{
    this->type = Float;
    this->f = val;
    this->texture.set(nullptr);
}

inline void zShaderArg::SetVector4(const vector4& val)
{
    this->type = Float4;
    this->f4[0] = val.x;
    this->f4[1] = val.y;
    this->f4[2] = val.z;
    this->f4[3] = val.w;
    this->texture.set(nullptr);
}

inline void zShaderArg::SetMatrix44(const matrix44& val)
{
    this->type = Matrix44;
    this->m = val;
    this->texture.set(nullptr);
}

inline void zShaderArg::SetTexture(zRoot* tex)
{
    this->type = Texture;
    this->texture.set(tex);
}
