#include "scene/ztransformcurveanimator.h"

#include "anim2/zanimation.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "mathlib/quaternion.h"
#include "scene/ztransformnode.h"
#include "script/zpersistserver.h"

void ztransformcurveanimator_initcmds(zClass* cl);
z_implement_class(ztransformcurveanimator, zTransformCurveAnimator, "zanimator", ztransformcurveanimator_initcmds)

namespace
{
const char* const Owner = "zTransformCurveAnimator";
}

zTransformCurveAnimator::zTransformCurveAnimator() = default;

zTransformCurveAnimator::~zTransformCurveAnimator() = default;

int zTransformCurveAnimator::GetAnimatorType() const
{
    return Transform;
}

void zTransformCurveAnimator::SetAnimation(const char* name)
{
    this->animation.SetName(name);
}

const char* zTransformCurveAnimator::GetAnimation() const
{
    return this->animation.GetName().Get();
}

void zTransformCurveAnimator::SetAnimationGroup(int group)
{
    this->animation.SetGroup(group);
}

int zTransformCurveAnimator::GetAnimationGroup() const
{
    return this->animation.GetGroup();
}

bool zTransformCurveAnimator::LoadResources()
{
    this->animation.Load(Owner);
    return zAnimator::LoadResources();
}

void zTransformCurveAnimator::UnloadResources()
{
    this->animation.Unload();
    zAnimator::UnloadResources();
}

void zTransformCurveAnimator::Animate(zSceneNode* sceneNode, zRenderContext* renderContext)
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
    vector4 values[3];
    anim->SampleCurves(time, this->animation.GetGroup(), 0, 3, values);
    zTransformNode* node = static_cast<zTransformNode*>(sceneNode);
    node->SetPosition(vector3(values[0].x, values[0].y, values[0].z));
    node->SetQuat(quaternion(values[1].x, values[1].y, values[1].z, values[1].w));
    node->SetScale(vector3(values[2].x, values[2].y, values[2].z));
}

bool zTransformCurveAnimator::SaveCmds(zPersistServer* ps)
{
    if (!zAnimator::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = ps->GetCmd(this, FourCC("SANI"));
    cmd->In()->SetS(this->GetAnimation());
    ps->PutCmd(cmd);
    cmd = ps->GetCmd(this, FourCC("SAGR"));
    cmd->In()->SetI(this->GetAnimationGroup());
    ps->PutCmd(cmd);
    return true;
}
