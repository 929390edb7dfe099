#pragma once
//------------------------------------------------------------------------------
//  zCharSkinRenderer: draws the fragments of a skinned mesh on the graphics
//  card. Per fragment it copies the skin matrices of the fragment's joint
//  palette into the shader's "JointPalette" matrix array and draws the
//  fragment's mesh group; the vertex shader blends up to four of those
//  matrices per vertex by the vertex's joint indices and weights.
//
//  One buffer of MaxJointPaletteSize matrices serves every renderer: a
//  palette is uploaded whole before its draw and not needed after it.
//------------------------------------------------------------------------------
#include "kernel/zref.h"
#include "mathlib/matrix44.h"
#include "util/zfixedarray.h"

class zCharSkeleton;
class zMesh2;

class zCharSkinRenderer
{
public:
    // the most joints one fragment may address
    static const int MaxJointPaletteSize = 72;

    zCharSkinRenderer();

    // once per renderer; false (logged) when srcMesh lacks joint weights or joint indices
    bool Initialize(zMesh2* srcMesh);
    bool IsInitialized() const;
    // sets the mesh on the graphics server for the fragments of skeleton
    void Begin(const zCharSkeleton* skeleton);
    // draws mesh group meshGroupIndex posed by the palette's joints; a palette above the limit
    // or naming a joint outside the skeleton is logged and not drawn
    void Render(int meshGroupIndex, const zFixedArray<int>& jointPalette);
    void End();

private:
    bool initialized;
    bool inBegin;
    zRef<zMesh2> refSrcMesh;
    const zCharSkeleton* charSkeleton;

    static matrix44 jointPaletteBuffer[MaxJointPaletteSize];
};

//------------------------------------------------------------------------------
inline bool zCharSkinRenderer::IsInitialized() const
{
    return this->initialized;
}
