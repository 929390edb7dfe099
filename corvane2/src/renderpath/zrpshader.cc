/*
 * Loads the family of effect files behind one shader alias: the base file, a file for each light
 * variant and the common debug shader. Validate derives each path from the base file name and
 * fills the references that are still empty. All variants are required, so one that does not load
 * is a fatal error even if no light would use it.
 */
#include "renderpath/zrpshader.h"

#include "gfx2/zgfxserver2.h"
#include "kernel/zlog.h"

namespace
{
// the light variants share the alias's file name up to its extension
const char* const VariantSuffixes[zRpShader::NumVariants] = {
    nullptr, "_point.fx", "_dir.fx", "_pointshadow.fx", "_dirshadow.fx", nullptr,
};
const char* const DebugShaderPath = "shaders:debug.fx";
}

//------------------------------------------------------------------------------
zRpShader::zRpShader() :
    bucketIndex(-1)
{
}

// For a point light, "shaders:phong.fx" is cut at its last dot to "shaders:phong" and becomes
// "shaders:phong_point.fx". A name without a dot gets the suffix appended whole. Default and Debug
// return early because they take no suffix from the table.
zString zRpShader::VariantPath(const zString& filename, int variant)
{
    z_assert((variant >= 0) && (variant < NumVariants));
    if (Default == variant)
    {
        return filename;
    }
    if (Debug == variant)
    {
        return zString(DebugShaderPath);
    }
    zString path(filename);
    const char* dot = strrchr(filename.Get(), '.');
    if (dot)
    {
        path.TerminateAtIndex(int(dot - filename.Get()));
    }
    path.Append(VariantSuffixes[variant]);
    return path;
}

void zRpShader::Validate()
{
    z_assert(!this->filename.IsEmpty());
    zGfxServer2* gfx = zGfxServer2::Instance();
    for (int variant = 0; variant < NumVariants; variant++)
    {
        // Variants taken by an earlier call are kept, so validating again does not load them a
        // second time.
        if (this->refShaders[variant].isvalid())
        {
            continue;
        }
        const zString path = VariantPath(this->filename, variant);
        zShader2* shader = gfx->NewShader(path.Get());
        if (!shader)
        {
            FatalError("zRpShader: could not load shader file '%s'!", path.Get());
        }
        // NewShader may hand back a shader that is already loaded, which is then used as it is.
        if (!shader->IsLoaded())
        {
            shader->SetFilename(path);
            if (!shader->Load())
            {
                LogPrintf("render path shader '%s': variant %d ('%s') does not load\n", this->name.Get(),
                          variant, path.Get());
                shader->Release();
                FatalError("zRpShader: could not load shader file '%s'!", path.Get());
            }
        }
        // Only a loaded shader gets this far, so a valid reference also means a usable variant.
        this->refShaders[variant].Take(shader);
    }
}
