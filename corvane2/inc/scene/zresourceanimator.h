#pragma once
//------------------------------------------------------------------------------
//  zResourceAnimator: what the animators that play a group of an animation
//  resource share (the transform-curve and blend-shape animators): the
//  animation's name and group, their commands and their saving, and the
//  lazy load before each Animate. Not a script class of its own: its
//  subclasses register under "zanimator".
//------------------------------------------------------------------------------
#include <cstdint>

#include "scene/zanimator.h"
#include "scene/zanimatoranimation.h"

class zAnimation;

class zResourceAnimator : public zAnimator
{
public:
    // owner names the class in its messages; the group commands' FourCCs differ per class
    zResourceAnimator(const char* owner, uint32_t setGroupFourCC);
    ~zResourceAnimator() override;

    // the name (also when empty), then the group
    bool SaveCmds(zPersistServer* ps) override;
    void UnloadResources() override;

    // unloads the current animation; name not null. Loaded again by the next LoadResources
    void SetAnimation(const char* name);
    const char* GetAnimation() const;
    void SetAnimationGroup(int group);
    int GetAnimationGroup() const;

protected:
    // loads the animation; false (with the error logged) when that fails
    bool LoadAnimation();
    // the loaded animation for this Animate, loading the node's resources first when they are
    // not valid; null (with one logged line until the next load) when there is none
    zAnimation* AnimationToPlay();
    // whether the loaded animation's group holds numCurves curves (one logged line when not)
    bool HasCurves(int numCurves);

private:
    const char* owner;
    uint32_t setGroupFourCC;
    zAnimatorAnimation animation;
};
