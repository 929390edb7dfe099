#pragma once
//------------------------------------------------------------------------------
//  zStaticShadowCaster2: a shadow caster whose shadow mesh is built once from
//  a mesh file (script class "zstaticshadowcaster2"). Static casters of one
//  file share the shadow mesh; the file name is the caster's file name and
//  the casting group its mesh group index.
//------------------------------------------------------------------------------
#include "shadow2/zshadowcaster2.h"

class zMeshLoader;

class zStaticShadowCaster2 : public zShadowCaster2
{
public:
    zStaticShadowCaster2();
    // unloads first
    ~zStaticShadowCaster2() override;

    bool LoadResource() override;
    void UnloadResource() override;
    void SetupShadowVolume(const zLight& light, const matrix44& lightMatrix) override;
    void RenderShadowVolume() override;

    // the shared shadow mesh; null while unloaded
    zMesh2* GetShadowMesh() const;

private:
    // fills the new shadow mesh from the opened reader; false when the data cannot be read
    bool ReadShadowMesh(zMesh2* mesh, zMeshLoader* loader);

    zRef<zMesh2> refMesh;  // one counted reference while loaded
};
