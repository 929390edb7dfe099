#include "scene/zblendshapeanimator.h"

#include "anim2/zanimation.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "scene/zblendshapenode.h"
#include "script/zpersistserver.h"

void zblendshapeanimator_initcmds(zClass* cl);
z_implement_class(zblendshapeanimator, zBlendShapeAnimator, "zanimator", zblendshapeanimator_initcmds)

namespace
{
const char* const Owner = "zBlendShapeAnimator";
}

zBlendShapeAnimator::zBlendShapeAnimator() = default;

zBlendShapeAnimator::~zBlendShapeAnimator() = default;

int zBlendShapeAnimator::GetAnimatorType() const
{
    return BlendShape;
}

void zBlendShapeAnimator::SetAnimation(const char* name)
{
    this->animation.SetName(name);
}

const char* zBlendShapeAnimator::GetAnimation() const
{
    return this->animation.GetName().Get();
}

void zBlendShapeAnimator::SetAnimationGroup(int group)
{
    this->animation.SetGroup(group);
}

int zBlendShapeAnimator::GetAnimationGroup() const
{
    return this->animation.GetGroup();
}

bool zBlendShapeAnimator::LoadResources()
{
    if (!this->animation.Load(Owner))
    {
        return false;
    }
    return zAnimator::LoadResources();
}

void zBlendShapeAnimator::UnloadResources()
{
    this->animation.Unload();
    zAnimator::UnloadResources();
}

void zBlendShapeAnimator::Animate(zSceneNode* sceneNode, zRenderContext* renderContext)
{
    const float time = this->GetChannelTime(sceneNode, renderContext);
    if (!this->AreResourcesValid())
    {
        this->LoadResources();
    }
    zAnimation* anim = this->animation.Get();
    if (!anim)
    {
        this->animation.ReportSkipped(Owner);
        return;
    }
    z_assert(anim->IsLoaded());
    // the curve count comes from group 0 whatever group plays; more curves than the node
    // has shapes would run past both the samples and the shapes, so the rest is ignored
    int count = anim->GetGroupAt(0).GetNumCurves();
    if (count > zBlendShapeNode::MaxShapes)
    {
        count = zBlendShapeNode::MaxShapes;
    }
    vector4 values[zBlendShapeNode::MaxShapes];
    anim->SampleCurves(time, this->animation.GetGroup(), 0, count, values);
    zBlendShapeNode* node = static_cast<zBlendShapeNode*>(sceneNode);
    for (int i = 0; i < count; i++)
    {
        node->SetWeightAt(i, values[i].x);
    }
}

bool zBlendShapeAnimator::SaveCmds(zPersistServer* ps)
{
    if (!zAnimator::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = ps->GetCmd(this, FourCC("SANI"));
    cmd->In()->SetS(this->GetAnimation());
    ps->PutCmd(cmd);
    cmd = ps->GetCmd(this, FourCC("SANG"));
    cmd->In()->SetI(this->GetAnimationGroup());
    ps->PutCmd(cmd);
    return true;
}
