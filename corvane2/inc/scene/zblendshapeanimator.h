#pragma once
//------------------------------------------------------------------------------
//  zBlendShapeAnimator: drives the shape weights of the blend-shape node it
//  animates from the curves of a group of an animation resource: the x of
//  curve i becomes the weight of shape i. The number of curves is that of
//  the animation's group 0, at most the node's seven shapes.
//------------------------------------------------------------------------------
#include "scene/zresourceanimator.h"

class zBlendShapeAnimator : public zResourceAnimator
{
public:
    zBlendShapeAnimator();
    ~zBlendShapeAnimator() override;

    // false (not loaded) when the animation fails to load
    bool LoadResources() override;
    // BlendShape
    int GetAnimatorType() const override;
    // sceneNode is a blend-shape node; loads first when needed. Without a loaded animation
    // nothing is animated (one logged line)
    void Animate(zSceneNode* sceneNode, zRenderContext* renderContext) override;
};
