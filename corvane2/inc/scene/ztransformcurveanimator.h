#pragma once
//------------------------------------------------------------------------------
//  zTransformCurveAnimator: drives the transform node it animates from the
//  first three curves of a group of an animation resource: curve 0 the
//  position, curve 1 the rotation quaternion, curve 2 the scale. The group's
//  own loop type applies; the animator's loop type is not used.
//------------------------------------------------------------------------------
#include "scene/zanimator.h"
#include "scene/zanimatoranimation.h"

class zTransformCurveAnimator : public zAnimator
{
public:
    zTransformCurveAnimator();
    ~zTransformCurveAnimator() override;

    bool SaveCmds(zPersistServer* ps) override;
    // loads the animation; the node counts as loaded even when that fails
    bool LoadResources() override;
    void UnloadResources() override;
    // Transform
    int GetAnimatorType() const override;
    // sceneNode is a transform node; loads first when needed. Without a loaded animation
    // nothing is animated (one logged line)
    void Animate(zSceneNode* sceneNode, zRenderContext* renderContext) override;

    // unloads the current animation; name not null
    void SetAnimation(const char* name);
    const char* GetAnimation() const;
    void SetAnimationGroup(int group);
    int GetAnimationGroup() const;

private:
    zAnimatorAnimation animation;
};
