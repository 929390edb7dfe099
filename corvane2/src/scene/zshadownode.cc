/*
 * Gives a transform node a shadow cast from a static mesh file. SetMesh only records the name;
 * LoadResources builds the caster from it, RenderShadow passes the caster to the shadow server
 * while the node is near enough to the camera, and UnloadResources releases it. LoadCaster and
 * IsWithinShadowDistance use no node members, so other node classes can share them.
 */
#include "scene/zshadownode.h"

#include "file/zfileserver2.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zclass.h"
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
    // The virtual call resolves to this class's version here; if the caster was already unloaded,
    // its reference is empty and nothing is released twice.
    this->UnloadResources();
}

bool zShadowNode::HasShadow() const
{
    return true;
}

void zShadowNode::SetMesh(const char* name)
{
    z_assert(name);
    // A caster that is already loaded keeps its old mesh; the new name counts once LoadResources
    // runs with no caster held.
    this->meshName = name;
}

// Returns a loaded caster that the calling node must Release, or null on failure; node serves only
// to name the culprit in the log.
zShadowCaster2* zShadowNode::LoadCaster(const zRoot* node, int casterType, const zString& meshName, int groupIndex)
{
    zShadowServer2* shadowServer = zShadowServer2::InstanceIfAny();
    if (!shadowServer)
    {
        return nullptr;
    }
    // The casters stop the program on a mesh they cannot read; a level naming a missing
    // shadow mesh loses only that shadow: the node stays without caster and casts nothing.
    zShadowCaster2* caster = nullptr;
    if (zFileServer2::Instance()->FileExists(meshName))
    {
        caster = shadowServer->NewShadowCaster(casterType, "");
        // The caster has to be fresh, because its group and file are set below and must be in
        // place before Load.
        z_assert(!caster->IsLoaded());
        caster->SetMeshGroupIndex(groupIndex);
        caster->SetFilename(meshName.Get());
        if (!caster->Load())
        {
            // The failed caster is given back here, and the cleared pointer leads to the same log
            // message as a missing file.
            caster->Release();
            caster = nullptr;
        }
    }
    if (!caster)
    {
        LogPrintf("%s '%s': could not load the shadow mesh '%s'\n", node->GetClass()->GetName(), node->GetName(),
                  meshName.Get());
    }
    return caster;
}

bool zShadowNode::IsWithinShadowDistance(const matrix44& modelMatrix)
{
    // The translation row of the inverse view matrix is the camera position. Only the node's
    // origin is measured, not the extent of its mesh: a camera at (0,0,0) and a node at (3,4,0)
    // are 5 apart, which passes for a shadow distance of 6.
    const matrix44& invView = zGfxServer2::Instance()->GetTransform(zGfxServer2::InvView);
    const vector3 camera(invView.m[3][0], invView.m[3][1], invView.m[3][2]);
    const vector3 position(modelMatrix.m[3][0], modelMatrix.m[3][1], modelMatrix.m[3][2]);
    // exactly at the limit already casts nothing
    return zShadowServer2::Instance()->GetShadowDistance() > (camera - position).len();
}

bool zShadowNode::LoadResources()
{
    zTransformNode::LoadResources();
    // Repeated calls keep the caster already held, since overwriting the reference would lose it
    // without a Release. After a failed load the reference is still empty, so the next call tries
    // again.
    if (!this->refShadowCaster.isvalid() && !this->meshName.IsEmpty())
    {
        this->refShadowCaster.set(LoadCaster(this, zShadowServer2::Static, this->meshName, this->groupIndex));
    }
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
    if (this->refShadowCaster.isvalid() && IsWithinShadowDistance(modelMatrix))
    {
        zShadowServer2::Instance()->RenderShadowCaster(this->refShadowCaster.get(), modelMatrix);
    }
    return true;
}

bool zShadowNode::SaveCmds(zPersistServer* ps)
{
    if (!zTransformNode::SaveCmds(ps))
    {
        return false;
    }
    // SSHM and SSMG are the codes of the script setters, so running the saved commands restores
    // both values.
    zCmd* cmd = ps->GetCmd(this, FourCC("SSHM"));
    cmd->In()->SetS(this->meshName.Get());
    ps->PutCmd(cmd);
    cmd = ps->GetCmd(this, FourCC("SSMG"));
    cmd->In()->SetI(this->groupIndex);
    ps->PutCmd(cmd);
    return true;
}
