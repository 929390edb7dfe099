#pragma once
//------------------------------------------------------------------------------
//  zSkinShapeNode: draws a skinned mesh deformed on the graphics card by a
//  palette of joint matrices. The mesh is cut into fragments, each one mesh
//  group plus the skeleton joints its vertices address (a vertex's joint
//  index points into its fragment's palette, so a fragment stays within the
//  shader's matrix limit). Before drawing, the node lets its skin animator
//  (found by path, relative to this node) pose the character of the drawn
//  instance, which hands the skeleton back through SetCharSkeleton.
//------------------------------------------------------------------------------
#include "character/zcharskinrenderer.h"
#include "kernel/zref.h"
#include "scene/zshapenode.h"
#include "util/zfixedarray.h"

class zCharSkeleton;
class zSkinAnimator;

class zSkinShapeNode : public zShapeNode
{
public:
    zSkinShapeNode();
    ~zSkinShapeNode() override;

    bool SaveCmds(zPersistServer* ps) override;
    // the renderer takes the node's mesh the first time; a mesh that did not load, or one
    // without joint weights or indices, is logged and the node draws nothing
    bool ApplyGeometry(zSceneServer* sceneServer) override;
    // poses the skeleton and draws every fragment; without a skin animator at its path (no
    // skeleton) the node logs once and draws nothing
    bool RenderGeometry(zSceneServer* sceneServer, zRenderContext* renderContext) override;
    // poses the skeleton and draws a line from each joint to its parent
    void RenderDebug(zSceneServer* sceneServer, zRenderContext* renderContext, const matrix44& modelMatrix) override;
    // drawn once, through a vertex shader
    int GetMeshUsage() const override;

    void SetSkinAnimator(const char* path);
    const char* GetSkinAnimator() const;
    // the posed skeleton (not owned, kept until the next); the skin animator calls this
    void SetCharSkeleton(const zCharSkeleton* skel);
    const zCharSkeleton* GetCharSkeleton() const;

    // num fragments; existing ones stay when the count is the same
    void BeginFragments(int num);
    void SetFragGroupIndex(int fragIndex, int group);
    int GetFragGroupIndex(int fragIndex) const;
    // num palette slots; unchanged when the count is the same
    void BeginJointPalette(int fragIndex, int num);
    // up to eight joint indices from firstSlot on, stopping at the palette's end; returns the
    // slot after the last one written
    int SetJointIndices(int fragIndex, int firstSlot, const int jointIndices[8]);
    void EndJointPalette(int fragIndex);
    void EndFragments();
    int GetNumFragments() const;
    int GetJointPaletteSize(int fragIndex) const;
    int GetJointIndex(int fragIndex, int slot) const;

protected:
    // with this node as the current object, lets the skin animator (when its path resolves)
    // pose the context's character, which hands the skeleton back through SetCharSkeleton
    void PoseSkeleton(zRenderContext* renderContext);
    // one line naming the node and what it misses, the first time only
    void ReportMissing(const char* what);

private:
    class Fragment
    {
    public:
        int meshGroupIndex = 0;
        zFixedArray<int> jointPalette;
    };

    zAutoRef<zSkinAnimator> refSkinAnimator;
    const zCharSkeleton* charSkeleton;
    zFixedArray<Fragment> fragments;
    zCharSkinRenderer charSkinRenderer;
    bool rendererRefused;  // the mesh could not be skinned; the node draws nothing
    bool missingReported;  // a missing mesh or skeleton was logged
};

//------------------------------------------------------------------------------
inline const zCharSkeleton* zSkinShapeNode::GetCharSkeleton() const
{
    return this->charSkeleton;
}

inline int zSkinShapeNode::GetNumFragments() const
{
    return this->fragments.Size();
}
