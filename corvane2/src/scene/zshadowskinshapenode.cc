/*
 * Casts the shadow of a skinned mesh, posed by a skin animator that is referred to by path.
 * Loading and the distance test are borrowed from zShadowNode, though this class derives from the
 * transform node. RenderShadow first runs the animator and then draws the caster; SetCharSkeleton
 * is where a skeleton is passed on to that caster.
 */
#include "scene/zshadowskinshapenode.h"

#include "character/zskinanimator.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "scene/zshadownode.h"
#include "script/zpersistserver.h"
#include "shadow2/zshadowserver2.h"
#include "shadow2/zskinnedshadowcaster2.h"

void zshadowskinshapenode_initcmds(zClass* cl);
z_implement_class(zshadowskinshapenode, zShadowSkinShapeNode, "ztransformnode", zshadowskinshapenode_initcmds)

zShadowSkinShapeNode::zShadowSkinShapeNode() :
    groupIndex(0)
{
}

zShadowSkinShapeNode::~zShadowSkinShapeNode()
{
    this->UnloadResources();
}

bool zShadowSkinShapeNode::HasShadow() const
{
    return true;
}

void zShadowSkinShapeNode::SetMesh(const char* name)
{
    z_assert(name);
    this->meshName = name;
}

void zShadowSkinShapeNode::SetSkinAnimator(const char* path)
{
    z_assert(path);
    this->refSkinAnimator.set(path);
}

bool zShadowSkinShapeNode::LoadResources()
{
    zTransformNode::LoadResources();
    // An existing caster is kept, so calling this twice neither leaks nor reloads; an empty mesh
    // name simply means no shadow.
    if (!this->refShadowCaster.isvalid() && !this->meshName.IsEmpty())
    {
        this->refShadowCaster.set(
            zShadowNode::LoadCaster(this, zShadowServer2::Skinned, this->meshName, this->groupIndex));
    }
    return true;
}

void zShadowSkinShapeNode::UnloadResources()
{
    if (this->refShadowCaster.isvalid())
    {
        this->refShadowCaster->Release();
        // Clearing the reference lets the destructor call this again after an explicit unload
        // without a second Release.
        this->refShadowCaster.set(nullptr);
    }
    zTransformNode::UnloadResources();
}

void zShadowSkinShapeNode::SetCharSkeleton(const zCharSkeleton* skel)
{
    z_assert(skel);
    // a node whose mesh did not load has no caster to pose
    if (this->refShadowCaster.isvalid())
    {
        // The downcast holds because LoadResources asks for the Skinned caster type and nothing
        // else here fills the reference.
        static_cast<zSkinnedShadowCaster2*>(this->refShadowCaster.get())->SetCharSkeleton(skel);
    }
}

bool zShadowSkinShapeNode::RenderShadow(zSceneServer* sceneServer, zRenderContext* renderContext,
                                        const matrix44& modelMatrix)
{
    z_assert(sceneServer);
    z_assert(renderContext);
    // Leaving before the animator runs saves the skinning work for a node that would cast nothing,
    // and true is returned because this is no error.
    if (!this->refShadowCaster.isvalid() || !zShadowNode::IsWithinShadowDistance(modelMatrix))
    {
        return true;
    }
    // The animator must run before the caster is drawn, or the shadow would show an earlier pose.
    zSkinAnimator::AnimateByPath(this->refSkinAnimator, this, renderContext);
    zShadowServer2::Instance()->RenderShadowCaster(this->refShadowCaster.get(), modelMatrix);
    return true;
}

bool zShadowSkinShapeNode::SaveCmds(zPersistServer* ps)
{
    if (!zTransformNode::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = ps->GetCmd(this, FourCC("SSHM"));
    cmd->In()->SetS(this->meshName.Get());
    ps->PutCmd(cmd);
    // The animator path is written only if one was set, whereas the mesh name is written even when
    // empty.
    if (this->refSkinAnimator.getname())
    {
        cmd = ps->GetCmd(this, FourCC("SSKA"));
        cmd->In()->SetS(this->refSkinAnimator.getname());
        ps->PutCmd(cmd);
    }
    return true;
}
