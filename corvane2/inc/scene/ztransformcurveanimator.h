#pragma once
//------------------------------------------------------------------------------
//  zTransformCurveAnimator: drives the transform node it animates from the
//  first three curves of a group of an animation resource: curve 0 the
//  position, curve 1 the rotation quaternion, curve 2 the scale. The group's
//  own loop type applies; the animator's loop type is not used.
//------------------------------------------------------------------------------
#include "scene/zresourceanimator.h"

class zTransformCurveAnimator : public zResourceAnimator
{
public:
    zTransformCurveAnimator();
    ~zTransformCurveAnimator() override;

    // loads the animation; the node counts as loaded even when that fails
    bool LoadResources() override;
    // Transform
    int GetAnimatorType() const override;
    // sceneNode is a transform node; loads first when needed. Without a loaded animation
    // nothing is animated (one logged line)
    void Animate(zSceneNode* sceneNode, zRenderContext* renderContext) override;
};
