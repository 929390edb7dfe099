#pragma once
//------------------------------------------------------------------------------
//  zBlendShapeAnimator: drives the shape weights of the blend-shape node it
//  animates from the curves of a group of an animation resource: the x of
//  curve i becomes the weight of shape i. The number of curves is that of
//  the animation's group 0, at most the node's seven shapes.
//------------------------------------------------------------------------------
#include "scene/zanimator.h"
#include "scene/zanimatoranimation.h"

class zBlendShapeAnimator : public zAnimator
{
public:
    zBlendShapeAnimator();
    ~zBlendShapeAnimator() override;

    bool SaveCmds(zPersistServer* ps) override;
    // false (not loaded) when the animation fails to load
    bool LoadResources() override;
    void UnloadResources() override;
    // BlendShape
    int GetAnimatorType() const override;
    // sceneNode is a blend-shape node; loads first when needed. Without a loaded animation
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
