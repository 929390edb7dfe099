#include "character/zcharskinrenderer.h"

#include "character/zcharskeleton.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/zmesh2.h"
#include "gfx2/zshader2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"

// identity matrices until the first palette is copied in
matrix44 zCharSkinRenderer::jointPaletteBuffer[MaxJointPaletteSize];

zCharSkinRenderer::zCharSkinRenderer() :
    initialized(false),
    inBegin(false),
    charSkeleton(nullptr)
{
}

bool zCharSkinRenderer::Initialize(zMesh2* srcMesh)
{
    z_assert(!this->initialized);
    z_assert(srcMesh);
    // a mesh from the character's files without weights or joint indices cannot be skinned:
    // drawing it would read vertex data that is not there
    const int components = srcMesh->GetVertexComponents();
    if (!(components & zMesh2::Weights) || !(components & zMesh2::JIndices))
    {
        LogPrintf("zCharSkinRenderer: mesh '%s' has no joint weights or joint indices, it is not drawn\n",
                  srcMesh->GetName());
        return false;
    }
    this->refSrcMesh.set(srcMesh);
    this->charSkeleton = nullptr;
    this->initialized = true;
    return true;
}

void zCharSkinRenderer::Begin(const zCharSkeleton* skeleton)
{
    z_assert(!this->inBegin);
    z_assert(skeleton);
    this->charSkeleton = skeleton;
    this->inBegin = true;
    zGfxServer2::Instance()->SetMesh(this->refSrcMesh.get(), this->refSrcMesh.get());
}

void zCharSkinRenderer::Render(int meshGroupIndex, const zFixedArray<int>& jointPalette)
{
    z_assert(this->inBegin);
    // the palette comes from the character's files: one the shader cannot take, or one that
    // names joints the skeleton lacks, is skipped rather than written past the buffer
    const int paletteSize = jointPalette.Size();
    if (paletteSize > MaxJointPaletteSize)
    {
        LogPrintf("zCharSkinRenderer: a palette of %d joints is above the limit of %d, group %d not drawn\n",
                  paletteSize, MaxJointPaletteSize, meshGroupIndex);
        return;
    }
    const int numJoints = this->charSkeleton->GetNumJoints();
    for (int slot = 0; slot < paletteSize; slot++)
    {
        const int joint = jointPalette[slot];
        if ((joint < 0) || (joint >= numJoints))
        {
            LogPrintf("zCharSkinRenderer: palette slot %d names joint %d of a skeleton of %d, group %d not drawn\n",
                      slot, joint, numJoints, meshGroupIndex);
            return;
        }
        jointPaletteBuffer[slot] = this->charSkeleton->GetJoint(joint).skinMatrix44;
    }
    zMesh2* mesh = this->refSrcMesh.get();
    if ((meshGroupIndex < 0) || (meshGroupIndex >= mesh->GetNumGroups()))
    {
        LogPrintf("zCharSkinRenderer: mesh '%s' has no group %d, that fragment is not drawn\n", mesh->GetName(),
                  meshGroupIndex);
        return;
    }
    zGfxServer2* gfx = zGfxServer2::Instance();
    zShader2* shader = gfx->GetShader();
    z_assert(shader);
    if (shader->IsParameterUsed(zShaderState::JointPalette))
    {
        shader->SetMatrixArray(zShaderState::JointPalette, jointPaletteBuffer, paletteSize);
    }
    const zMeshGroup& group = mesh->GetGroup(meshGroupIndex);
    gfx->SetVertexRange(group.GetFirstVertex(), group.GetNumVertices());
    gfx->SetIndexRange(group.GetFirstIndex(), group.GetNumIndices());
    gfx->DrawIndexedNS(zGfxServer2::TriangleList);
}

void zCharSkinRenderer::End()
{
    z_assert(this->inBegin);
    this->inBegin = false;
}
