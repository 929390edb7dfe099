/*
 * A shader argument as a tagged value: type tells which member is valid. Copy construction takes
 * the tag, the texture reference and the raw bytes as they are, while assignment goes through the
 * setter for the source's type. Comparison looks only at the member that the tag selects.
 */
#include "gfx2/zshaderarg.h"

#include <cstring>

#include "kernel/zlog.h"

//------------------------------------------------------------------------------
zShaderArg::zShaderArg(const zShaderArg& rhs) :
    type(rhs.type),
    texture(rhs.texture)
{
    // The bytes are copied whole whatever the type is, so no switch is needed, and an unknown type
    // is carried along instead of ending in FatalError as it does in operator=.
    std::memcpy(this->bytes, rhs.bytes, sizeof(this->bytes));
}

zShaderArg& zShaderArg::operator=(const zShaderArg& rhs)
{
    switch (rhs.type)
    {
        case Void:
            this->type = Void;
            this->texture.set(nullptr);
            break;
        case Bool:
            this->SetBool(rhs.b);
            break;
        case Int:
            this->SetInt(rhs.i);
            break;
        case Float:
            this->SetFloat(rhs.f);
            break;
        case Float4:
            this->SetVector4(vector4(rhs.f4[0], rhs.f4[1], rhs.f4[2], rhs.f4[3]));
            break;
        case Matrix44:
            this->SetMatrix44(rhs.m);
            break;
        case Texture:
            this->SetTexture(rhs.texture.get_unsafe());
            break;
        default:
            FatalError("zShaderArg::operator=(): Invalid argument type!");
    }
    return *this;
}

bool zShaderArg::operator==(const zShaderArg& rhs) const
{
    // No conversion takes place: an Int 1 and a Float 1.0 are unequal.
    if (this->type != rhs.type)
    {
        return false;
    }
    switch (this->type)
    {
        case Void:
            return true;
        case Bool:
            return this->b == rhs.b;
        case Int:
            return this->i == rhs.i;
        case Float:
            // An exact comparison without tolerance: 0.0 equals -0.0, and a NaN is unequal even to
            // itself.
            return this->f == rhs.f;
        case Float4:
            return (this->f4[0] == rhs.f4[0]) && (this->f4[1] == rhs.f4[1]) && (this->f4[2] == rhs.f4[2]) &&
                   (this->f4[3] == rhs.f4[3]);
        case Matrix44:
            return this->m == rhs.m;
        case Texture:
            // Textures are equal only if they are the same object; two textures with equal content
            // differ.
            return this->texture.get_unsafe() == rhs.texture.get_unsafe();
        default:
            FatalError("zShaderArg::operator==(): Invalid zShaderArg type!");
    }
}
