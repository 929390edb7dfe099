#include "scene/zshapenode.h"

#include "kernel/zassert.h"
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

zShapeNode::~zShapeNode() = default;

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
    this->meshName = name;
}

const char* zShapeNode::GetMesh() const
{
    return this->meshName.IsEmpty() ? nullptr : this->meshName.Get();
}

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
