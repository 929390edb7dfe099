/*
 * Drives a transform node from an animation resource, sampling three curves of the chosen group at
 * the channel's time and setting position, rotation and scale from them.
 */
#include "scene/ztransformcurveanimator.h"

#include "anim2/zanimation.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "mathlib/quaternion.h"
#include "scene/ztransformnode.h"

void ztransformcurveanimator_initcmds(zClass* cl);
z_implement_class(ztransformcurveanimator, zTransformCurveAnimator, "zanimator", ztransformcurveanimator_initcmds)

zTransformCurveAnimator::zTransformCurveAnimator() :
    zResourceAnimator("zTransformCurveAnimator", FourCC("SAGR"))
{
}

zTransformCurveAnimator::~zTransformCurveAnimator() = default;

int zTransformCurveAnimator::GetAnimatorType() const
{
    return Transform;
}

bool zTransformCurveAnimator::LoadResources()
{
    // The result is not checked here, so Animate has to cope with having no animation.
    this->LoadAnimation();
    return zAnimator::LoadResources();
}

void zTransformCurveAnimator::Animate(zSceneNode* sceneNode, zRenderContext* renderContext)
{
    const float time = this->GetChannelTime(sceneNode, renderContext);
    zAnimation* anim = this->AnimationToPlay();
    // Without an animation or the three curves read below, the node keeps its present transform.
    if (!anim || !this->HasCurves(3))
    {
        return;
    }
    vector4 values[3];
    // Samples three curves from index 0: position, then rotation as a quaternion using all four
    // components, then scale. The w of the first and last is ignored.
    anim->SampleCurves(time, this->GetAnimationGroup(), 0, 3, values);
    zTransformNode* node = static_cast<zTransformNode*>(sceneNode);
    node->SetPosition(vector3(values[0].x, values[0].y, values[0].z));
    node->SetQuat(quaternion(values[1].x, values[1].y, values[1].z, values[1].w));
    node->SetScale(vector3(values[2].x, values[2].y, values[2].z));
}
