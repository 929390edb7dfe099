#pragma once
//------------------------------------------------------------------------------
//  zSkinnedShadowCaster2: a shadow caster over a skinned mesh (script class
//  "zskinnedshadowcaster2"). It keeps the bind-pose mesh (position, four
//  weights, four joint indices per vertex) and a shadow mesh that it re-skins
//  on the CPU from the character skeleton whenever the skeleton was set
//  since the last volume, at most once per change.
//------------------------------------------------------------------------------
#include "shadow2/zshadowcaster2.h"

class zCharSkeleton;

class zSkinnedShadowCaster2 : public zShadowCaster2
{
public:
    zSkinnedShadowCaster2();
    // unloads first
    ~zSkinnedShadowCaster2() override;

    bool LoadResource() override;
    void UnloadResource() override;
    void SetupShadowVolume(const zLight& light, const matrix44& lightMatrix) override;
    void RenderShadowVolume() override;

    // the posed skeleton (not owned; valid while the caller draws with this caster); marks
    // the shadow mesh for re-skinning
    void SetCharSkeleton(const zCharSkeleton* skel);
    // the skinned shadow mesh; null while unloaded
    zMesh2* GetSkinnedMesh() const;
    // times the shadow mesh was re-skinned since loading
    int GetNumSkinUpdates() const { return this->numSkinUpdates; }

private:
    // the skinned positions of the caster's group from the bind pose and the skeleton
    void UpdateSkinning();

    const zCharSkeleton* charSkeleton;  // not owned; null until set
    bool charSkeletonDirty;
    zRef<zMesh2> refBindPoseMesh;       // one counted reference while loaded
    zRef<zMesh2> refSkinnedMesh;        // one counted reference while loaded
    int numSkinUpdates;
};

//------------------------------------------------------------------------------
inline void zSkinnedShadowCaster2::SetCharSkeleton(const zCharSkeleton* skel)
{
    z_assert(skel);
    this->charSkeleton = skel;
    this->charSkeletonDirty = true;
}
