#include "scene/zblendshapenode.h"

#include <cmath>

#include "gfx2/zgfxserver2.h"
#include "gfx2/zmesh2.h"
#include "gfx2/zshader2.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "scene/zanimator.h"
#include "script/zpersistserver.h"

void zblendshapenode_initcmds(zClass* cl);
z_implement_class(zblendshapenode, zBlendShapeNode, "zmaterialnode", zblendshapenode_initcmds)

namespace
{
bool AtOrigin(const vector3& v)
{
    const float eps = 1e-6f;
    return (std::fabs(v.x) <= eps) && (std::fabs(v.y) <= eps) && (std::fabs(v.z) <= eps);
}
}

zBlendShapeNode::zBlendShapeNode() :
    numShapes(0),
    groupIndex(0),
    groupMissing(false),
    shapes(MaxShapes)
{
}

zBlendShapeNode::~zBlendShapeNode()
{
    if (this->refMeshArray.isvalid())
    {
        this->refMeshArray->Release();
        this->refMeshArray.set(nullptr);
    }
}

bool zBlendShapeNode::HasGeometry() const
{
    return true;
}

int zBlendShapeNode::GetMeshUsage() const
{
    return zMesh2::Static | zMesh2::NeedsVertexShader;
}

//------------------------------------------------------------------------------
void zBlendShapeNode::SetMeshAt(int index, const char* name)
{
    Shape& shape = this->shapes[index];
    const zString newName(name ? name : "");
    if (shape.meshName == newName)
    {
        return;
    }
    // only the flag: the mesh array is renamed and loaded again at the next load
    zSceneNode::UnloadResources();
    shape.meshName = newName;
    if (name)
    {
        if (index + 1 > this->numShapes)
        {
            this->numShapes = index + 1;
        }
    }
    else if (index == this->numShapes - 1)
    {
        this->numShapes = index;
    }
}

const char* zBlendShapeNode::GetMeshAt(int index) const
{
    return this->shapes[index].meshName.Get();
}

void zBlendShapeNode::SetGroupIndex(int group)
{
    if (group != this->groupIndex)
    {
        this->groupIndex = group;
        zSceneNode::UnloadResources();
    }
}

//------------------------------------------------------------------------------
bool zBlendShapeNode::LoadResources()
{
    // the shader lookup and textures; a texture that fails does not keep the shapes from drawing
    zMaterialNode::LoadResources();
    if (!this->refMeshArray.isvalid())
    {
        this->refMeshArray.set(zGfxServer2::Instance()->NewMeshArray(nullptr));
    }
    zMeshArray* meshArray = this->refMeshArray.get();
    // The device's mesh array keeps its vertex declaration while loaded, and renaming a stream
    // only marks it unloaded: it is unloaded first, so that the load below builds it anew.
    if (meshArray->IsLoaded())
    {
        meshArray->Unload();
    }
    for (int i = 0; i < MaxShapes; i++)
    {
        // streams past the last shape are emptied, so that a shape removed since the last
        // load is not drawn as a stale stream
        meshArray->SetFilenameAt(i, (i < this->numShapes) ? this->shapes[i].meshName : zString());
        meshArray->SetUsageAt(i, this->GetMeshUsage());
    }
    const bool loaded = meshArray->Load();
    if (!(loaded && this->AreResourcesValid()))
    {
        zSceneNode::UnloadResources();
        return false;
    }
    // every shape is drawn from the same group: a mesh without it leaves the node loaded (so
    // that it is not tried again every frame) but drawing nothing
    this->groupMissing = false;
    for (int i = 0; i < this->numShapes; i++)
    {
        zMesh2* mesh = meshArray->GetMeshAt(i);
        if (!mesh)
        {
            continue;
        }
        if ((this->groupIndex < 0) || (this->groupIndex >= mesh->GetNumGroups()))
        {
            LogPrintf("zBlendShapeNode '%s': shape %d, mesh '%s', has no group %d, the node draws nothing\n",
                      this->GetFullName().Get(), i, this->shapes[i].meshName.Get(), this->groupIndex);
            this->groupMissing = true;
            continue;
        }
        this->shapes[i].localBox = mesh->GetGroup(this->groupIndex).GetBoundingBox();
    }
    return true;
}

void zBlendShapeNode::UnloadResources()
{
    zMaterialNode::UnloadResources();
    if (this->refMeshArray.isvalid())
    {
        this->refMeshArray->Unload();
        this->refMeshArray->Release();
        this->refMeshArray.set(nullptr);
    }
}

//------------------------------------------------------------------------------
bool zBlendShapeNode::IsDrawable() const
{
    if (!this->refMeshArray.isvalid() || this->groupMissing)
    {
        return false;
    }
    const zMesh2* mesh = this->refMeshArray->GetMeshAt(0);
    return mesh && (this->groupIndex >= 0) && (this->groupIndex < mesh->GetNumGroups());
}

bool zBlendShapeNode::ApplyGeometry(zSceneServer* /*sceneServer*/)
{
    // a node whose shapes did not load draws nothing rather than reading a missing stream
    if (this->IsDrawable())
    {
        zGfxServer2* gfx = zGfxServer2::Instance();
        zMeshArray* meshArray = this->refMeshArray.get();
        const zMeshGroup& group = meshArray->GetMeshAt(0)->GetGroup(this->groupIndex);
        gfx->SetMeshArray(meshArray);
        gfx->SetVertexRange(group.GetFirstVertex(), group.GetNumVertices());
        gfx->SetIndexRange(group.GetFirstIndex(), group.GetNumIndices());
    }
    return true;
}

bool zBlendShapeNode::RenderGeometry(zSceneServer* /*sceneServer*/, zRenderContext* renderContext)
{
    this->InvokeAnimators(zAnimator::BlendShape, renderContext);
    zGfxServer2* gfx = zGfxServer2::Instance();
    zShader2* shader = gfx->GetShader();
    if (shader)
    {
        const int c = this->numShapes;
        float w[MaxShapes + 1] = {};
        for (int i = 0; i < c; i++)
        {
            w[i] = this->shapes[i].weight;
        }
        // a shader not written for blend shapes lacks these parameters, and setting one it
        // lacks stops the device layer: such a shader draws the first shape unblended
        if (shader->IsParameterUsed(zShaderState::VertexStreams))
        {
            shader->SetInt(zShaderState::VertexStreams, c);
        }
        if ((c > 0) && shader->IsParameterUsed(zShaderState::VertexWeights1))
        {
            shader->SetVector4(zShaderState::VertexWeights1, vector4(w[0], w[1], w[2], w[3]));
        }
        if ((c >= 5) && shader->IsParameterUsed(zShaderState::VertexWeights2))
        {
            shader->SetVector4(zShaderState::VertexWeights2, vector4(w[4], w[5], w[6], 0.0f));
        }
    }
    if (this->IsDrawable())
    {
        gfx->DrawIndexedNS(zGfxServer2::TriangleList);
    }
    return true;
}

//------------------------------------------------------------------------------
bool zBlendShapeNode::SaveCmds(zPersistServer* ps)
{
    if (!zMaterialNode::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = ps->GetCmd(this, FourCC("SGRI"));
    cmd->In()->SetI(this->groupIndex);
    ps->PutCmd(cmd);
    for (int i = 0; i < this->numShapes; i++)
    {
        const Shape& shape = this->shapes[i];
        cmd = ps->GetCmd(this, FourCC("SMSA"));
        cmd->In()->SetI(i);
        cmd->In()->SetS(shape.meshName.Get());
        ps->PutCmd(cmd);
        // a box still at the origin was never set: the next load fills it from the mesh
        if (!AtOrigin(shape.localBox.vmin) || !AtOrigin(shape.localBox.vmax))
        {
            const vector3 center = shape.localBox.center();
            const vector3 extents = shape.localBox.extents();
            cmd = ps->GetCmd(this, FourCC("SLBA"));
            cmd->In()->SetI(i);
            cmd->In()->SetF(center.x);
            cmd->In()->SetF(center.y);
            cmd->In()->SetF(center.z);
            cmd->In()->SetF(extents.x);
            cmd->In()->SetF(extents.y);
            cmd->In()->SetF(extents.z);
            ps->PutCmd(cmd);
        }
        cmd = ps->GetCmd(this, FourCC("SWEA"));
        cmd->In()->SetI(i);
        cmd->In()->SetF(shape.weight);
        ps->PutCmd(cmd);
    }
    return true;
}
