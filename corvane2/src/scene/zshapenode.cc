/*
 * Holds a mesh for a scene node and draws one group of it as an indexed triangle list. The mesh
 * comes from a named file through LoadMesh or from a caller through SetExternalMesh; either way it
 * ends up in refMesh, its group's bounding box becomes the node's local box, and UnloadMesh gives
 * it up. Drawing takes two steps: ApplyGeometry binds the mesh and its ranges, then RenderGeometry
 * issues the draw call. Both ask IsDrawable first, so a missing or lost mesh or a bad group index
 * skips the draw without failing the node.
 */
#include "scene/zshapenode.h"

#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "script/zpersistserver.h"

void zshapenode_initcmds(zClass* cl);
z_implement_class(zshapenode, zShapeNode, "zmaterialnode", zshapenode_initcmds)

zShapeNode::zShapeNode() :
    hasScissorRect(false),
    meshUsage(1),
    groupIndex(0)
{
}

zShapeNode::~zShapeNode()
{
    this->UnloadMesh();
}

bool zShapeNode::LoadResources()
{
    if (!zMaterialNode::LoadResources())
    {
        return false;
    }
    // The result is not passed on: a node whose mesh fails to load still counts as loaded, and
    // IsDrawable keeps it from drawing.
    this->LoadMesh();
    return true;
}

void zShapeNode::UnloadResources()
{
    zMaterialNode::UnloadResources();
    this->UnloadMesh();
}

bool zShapeNode::LoadMesh()
{
    // a mesh set from outside has no name and is never replaced by loading
    if (this->refMesh.isvalid() || this->meshName.IsEmpty())
    {
        return true;
    }
    // one file loaded with different usage gives different resources; equal usage shares one
    zString rsrcName;
    // For example, mesh "tree" with usage 1 is requested under the name "tree_1".
    rsrcName.Format("%s_%d", this->meshName.Get(), this->GetMeshUsage());
    zMesh2* mesh = zGfxServer2::Instance()->NewMesh(rsrcName.Get());
    z_assert(mesh);
    // A resource already loaded under this name skips the setup and the load; file, usage and
    // loader must be set before Load runs.
    if (mesh->IsUnloaded())
    {
        mesh->SetFilename(this->meshName);
        mesh->SetUsage(this->GetMeshUsage());
        if (const char* loader = this->GetMeshResourceLoader())
        {
            mesh->SetResourceLoader(loader);
        }
        if (!mesh->Load())
        {
            // the node draws nothing; the next load of its resources tries again
            LogPrintf("zMeshNode: Error loading mesh '%s'\n", this->meshName.Get());
            mesh->Release();
            return false;
        }
    }
    // On this path refMesh is set after a successful load, so a failed one leaves it empty and a
    // later call can try again.
    this->refMesh.set(mesh);
    this->TakeGroupBox();
    return true;
}

// Needs a valid refMesh, which both callers set just before. Group indices run from 0 to
// GetNumGroups() - 1: with 3 groups, index 3 is logged and the box stays as it was. The log falls
// back to the resource's own name because an external mesh may come without a file name.
void zShapeNode::TakeGroupBox()
{
    zMesh2* mesh = this->refMesh.get();
    if ((this->groupIndex < 0) || (this->groupIndex >= mesh->GetNumGroups()))
    {
        // broken content, not a broken program: the node keeps its box and draws nothing
        LogPrintf("zShapeNode '%s': the mesh '%s' has no group %d, the node draws nothing\n", this->GetName(),
                  this->meshName.IsEmpty() ? mesh->GetName() : this->meshName.Get(), this->groupIndex);
        return;
    }
    this->SetLocalBox(mesh->GetGroup(this->groupIndex).GetBoundingBox());
}

// UnloadMesh later releases this mesh just as it does a loaded one, so the caller hands over a
// reference with it.
void zShapeNode::SetExternalMesh(zMesh2* mesh)
{
    z_assert(mesh);
    this->UnloadMesh();
    this->refMesh.set(mesh);
    this->TakeGroupBox();
}

// Loads on demand when no mesh is held, so a call after a failed load tries the file again.
// Returns null when the name is empty or the load fails.
zMesh2* zShapeNode::GetMeshObject()
{
    if (!this->refMesh.isvalid())
    {
        this->LoadMesh();
    }
    return this->refMesh.isvalid() ? this->refMesh.get() : nullptr;
}

void zShapeNode::UnloadMesh()
{
    if (this->refMesh.isvalid())
    {
        this->refMesh->Release();
        this->refMesh.set(nullptr);
    }
}

bool zShapeNode::IsDrawable() const
{
    if (!this->refMesh.isvalid())
    {
        return false;
    }
    zMesh2* mesh = this->refMesh.get();
    // a device-held mesh is Lost while the device is lost: skipped, not redrawn from nothing
    return (zResource::Valid == mesh->GetState()) && (this->groupIndex >= 0) &&
           (this->groupIndex < mesh->GetNumGroups());
}

bool zShapeNode::ApplyGeometry(zSceneServer* /*sceneServer*/)
{
    if (this->IsDrawable())
    {
        zGfxServer2* gfx = zGfxServer2::Instance();
        zMesh2* mesh = this->refMesh.get();
        const zMeshGroup& group = mesh->GetGroup(this->groupIndex);
        gfx->SetMesh(mesh, mesh);
        gfx->SetVertexRange(group.GetFirstVertex(), group.GetNumVertices());
        gfx->SetIndexRange(group.GetFirstIndex(), group.GetNumIndices());
    }
    return true;
}

// Draws with the mesh and ranges currently set on the gfx server, so ApplyGeometry of the same
// node must come directly before it.
bool zShapeNode::RenderGeometry(zSceneServer* /*sceneServer*/, zRenderContext* /*renderContext*/)
{
    if (this->IsDrawable())
    {
        zGfxServer2::Instance()->DrawIndexedNS(zGfxServer2::TriangleList);
    }
    return true;
}

// Does not look at hasScissorRect; HasScissorRect is the separate test for whether a rectangle was
// set.
bool zShapeNode::ApplyScissorRect()
{
    zGfxServer2::Instance()->SetScissorRect(this->scissorRect);
    return true;
}

bool zShapeNode::HasGeometry() const
{
    return true;
}

bool zShapeNode::HasScissorRect() const
{
    return this->hasScissorRect;
}

void zShapeNode::SetMeshResourceLoader(const char* path)
{
    this->refMeshResourceLoader.set(path);
}

// Null means no custom loader: LoadMesh then leaves the mesh's loader alone and SaveCmds writes no
// loader command.
const char* zShapeNode::GetMeshResourceLoader()
{
    return this->refMeshResourceLoader.check() ? this->refMeshResourceLoader.getname() : nullptr;
}

int zShapeNode::GetMeshUsage() const
{
    return this->meshUsage;
}

void zShapeNode::SetMesh(const char* name)
{
    z_assert(name);
    // the resources stay valid: the new mesh loads at the next LoadResources or GetMeshObject
    this->UnloadMesh();
    this->meshName = name;
}

const char* zShapeNode::GetMesh() const
{
    return this->meshName.IsEmpty() ? nullptr : this->meshName.Get();
}

// Changes the stored mask only. A mesh already held keeps the usage it was loaded with until it is
// unloaded and loaded again.
void zShapeNode::SetNeedsVertexShader(bool b)
{
    if (b)
    {
        this->meshUsage |= NeedsVertexShader;
    }
    else
    {
        this->meshUsage &= ~NeedsVertexShader;
    }
}

bool zShapeNode::SaveCmds(zPersistServer* ps)
{
    if (!zMaterialNode::SaveCmds(ps))
    {
        return false;
    }
    // The codes and argument order used here must match the setters registered in
    // zshapenode_initcmds, since those read the arguments back.
    zCmd* cmd = ps->GetCmd(this, FourCC("SMSH"));
    cmd->In()->SetS(this->meshName.Get());
    ps->PutCmd(cmd);
    cmd = ps->GetCmd(this, FourCC("SGRI"));
    cmd->In()->SetI(this->groupIndex);
    ps->PutCmd(cmd);
    if (const char* loader = this->GetMeshResourceLoader())
    {
        cmd = ps->GetCmd(this, FourCC("SMRL"));
        cmd->In()->SetS(loader);
        ps->PutCmd(cmd);
    }
    cmd = ps->GetCmd(this, FourCC("SNVS"));
    cmd->In()->SetB(this->GetNeedsVertexShader());
    ps->PutCmd(cmd);
    // Written only when a rectangle was set, so that loading does not give a scissor rectangle to
    // a node that had none.
    if (this->hasScissorRect)
    {
        cmd = ps->GetCmd(this, FourCC("SSCS"));
        cmd->In()->SetF(this->scissorRect.lo.x);
        cmd->In()->SetF(this->scissorRect.lo.y);
        cmd->In()->SetF(this->scissorRect.hi.x);
        cmd->In()->SetF(this->scissorRect.hi.y);
        ps->PutCmd(cmd);
    }
    return true;
}
