#pragma once
//------------------------------------------------------------------------------
//  zRpShader: one shader alias of the render path and its six variant
//  effects (the file itself, the point, directional, point-with-shadow and
//  directional-with-shadow light variants, and the debug effect). Each copy
//  holds one count of every variant it refers to.
//------------------------------------------------------------------------------
#include "gfx2/zshader2.h"
#include "renderpath/zrpresourceref.h"
#include "util/zstring.h"

class zRpShader
{
public:
    enum Variant
    {
        Default = 0,
        PointLight,
        DirLight,
        PointLightShadow,
        DirLightShadow,
        Debug,

        NumVariants,
    };

    zRpShader();

    void SetName(const zString& n) { this->name = n; }
    const zString& GetName() const { return this->name; }
    void SetFilename(const zString& n) { this->filename = n; }
    const zString& GetFilename() const { return this->filename; }
    void SetBucketIndex(int i) { this->bucketIndex = i; }
    // the position in the render path's shader array; -1 until added
    int GetBucketIndex() const { return this->bucketIndex; }

    // loads every variant that is not loaded yet; fatal when one cannot be loaded
    void Validate();
    // the variant's shader; fatal while it is not loaded
    zShader2* GetShader(int variant) const;
    // the file name of a variant: the alias's file with the variant's suffix
    static zString VariantPath(const zString& filename, int variant);

private:
    zString name;
    zString filename;
    int bucketIndex;
    zRpResourceRef<zShader2> refShaders[NumVariants];
};

//------------------------------------------------------------------------------
inline zShader2* zRpShader::GetShader(int variant) const
{
    z_assert((variant >= 0) && (variant < NumVariants));
    return this->refShaders[variant].get();
}
