#include "scene/zshadownode.h"

#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "script/zpersistserver.h"
#include "shadow2/zshadowserver2.h"

void zshadownode_initcmds(zClass* cl);
z_implement_class(zshadownode, zShadowNode, "ztransformnode", zshadownode_initcmds)

zShadowNode::zShadowNode() :
    groupIndex(0)
{
}

zShadowNode::~zShadowNode()
{
    this->UnloadResources();
}

bool zShadowNode::HasShadow() const
{
    return true;
}

void zShadowNode::SetMesh(const char* name)
{
    z_assert(name);
    this->meshName = name;
}

bool zShadowNode::LoadResources()
{
    zTransformNode::LoadResources();
    zShadowServer2* shadowServer = zShadowServer2::InstanceIfAny();
    if (this->refShadowCaster.isvalid() || !shadowServer || this->meshName.IsEmpty())
    {
        return true;
    }
    zShadowCaster2* caster = shadowServer->NewShadowCaster(zShadowServer2::Static, "");
    z_assert(!caster->IsLoaded());
    caster->SetMeshGroupIndex(this->groupIndex);
    caster->SetFilename(this->meshName.Get());
    if (!caster->Load())
    {
        // the node stays without caster and casts nothing; the scene goes on
        LogPrintf("zShadowNode '%s': could not load the shadow mesh '%s'\n", this->GetName(), this->meshName.Get());
        caster->Release();
        return true;
    }
    this->refShadowCaster.set(caster);
    return true;
}

void zShadowNode::UnloadResources()
{
    if (this->refShadowCaster.isvalid())
    {
        this->refShadowCaster->Release();
        this->refShadowCaster.set(nullptr);
    }
    zTransformNode::UnloadResources();
}

bool zShadowNode::RenderShadow(zSceneServer* /*sceneServer*/, zRenderContext* /*renderContext*/,
                               const matrix44& modelMatrix)
{
    zShadowServer2* shadowServer = zShadowServer2::InstanceIfAny();
    if (!this->refShadowCaster.isvalid() || !shadowServer)
    {
        return true;
    }
    const matrix44& invView = zGfxServer2::Instance()->GetTransform(zGfxServer2::InvView);
    const vector3 camera(invView.m[3][0], invView.m[3][1], invView.m[3][2]);
    const vector3 position(modelMatrix.m[3][0], modelMatrix.m[3][1], modelMatrix.m[3][2]);
    if (!(shadowServer->GetShadowDistance() > (camera - position).len()))
    {
        return true;
    }
    shadowServer->RenderShadowCaster(this->refShadowCaster.get(), modelMatrix);
    return true;
}

bool zShadowNode::SaveCmds(zPersistServer* ps)
{
    if (!zTransformNode::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = ps->GetCmd(this, FourCC("SSHM"));
    cmd->In()->SetS(this->meshName.Get());
    ps->PutCmd(cmd);
    cmd = ps->GetCmd(this, FourCC("SSMG"));
    cmd->In()->SetI(this->groupIndex);
    ps->PutCmd(cmd);
    return true;
}
