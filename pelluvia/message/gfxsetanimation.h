#pragma once
//------------------------------------------------------------------------------
//  Message::GfxSetAnimation: sets the character's base and overlay animations. The receiver
//  applies, in this order: the base animation (only when it differs from the running one), the stop
//  of the overlay, the overlay animation (only when it differs from the running one), the base mix,
//  the overlay mix; a mix only when its names and weights have the same count.
//
//  Sent by animation actions, the game's animation and behaviour properties, the actor animation
//  property, the game's cut-scene code. Handled by the actor graphics property (hands the fields to
//  the character graphics entity).
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"
#include "util/zarray.h"

namespace Message
{
class GfxSetAnimation : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxSetAnimation);
    MESSAGE_DECLARE_ID;

public:
    GfxSetAnimation();

    void SetFadeTime(double v);
    double GetFadeTime() const;
    void SetBaseAnimation(const zString& v);
    const zString& GetBaseAnimation() const;
    void SetOverlayAnimation(const zString& v);
    const zString& GetOverlayAnimation() const;
    void SetBaseAnimTimeOffset(double v);
    double GetBaseAnimTimeOffset() const;
    void SetOverlayAnimDuration(double v);
    double GetOverlayAnimDuration() const;
    void SetStopOverlayAnimation(bool v);
    bool GetStopOverlayAnimation() const;
    void SetAnimRandomValue(float v);
    float GetAnimRandomValue() const;
    void SetBaseAnimations(const zArray<zString>& v);
    const zArray<zString>& GetBaseAnimations() const;
    void SetBaseWeights(const zArray<float>& v);
    const zArray<float>& GetBaseWeights() const;
    void SetOverlayAnimations(const zArray<zString>& v);
    const zArray<zString>& GetOverlayAnimations() const;
    void SetOverlayWeights(const zArray<float>& v);
    const zArray<float>& GetOverlayWeights() const;

    // in: fade time; negative means the animation table's own fade time (-0.2)
    double fadeTime;
    // in: base animation
    zString baseAnimation;
    // in: overlay animation
    zString overlayAnimation;
    // in: base animation time offset (0)
    double baseAnimTimeOffset;
    // in: overlay duration, 0 meaning the clip's own length (0)
    double overlayAnimDuration;
    // in: stop the overlay animation (false)
    bool stopOverlayAnimation;
    // in: random value in 0 to 1 for the weighted pick of the animation table (0)
    float animRandomValue;
    // in: base animations to mix
    zArray<zString> baseAnimations;
    // in: their weights
    zArray<float> baseWeights;
    // in: overlay animations to mix
    zArray<zString> overlayAnimations;
    // in: their weights
    zArray<float> overlayWeights;
};

//------------------------------------------------------------------------------
inline void GfxSetAnimation::SetFadeTime(double v)
{
    this->fadeTime = v;
}

inline double GfxSetAnimation::GetFadeTime() const
{
    return this->fadeTime;
}

inline void GfxSetAnimation::SetBaseAnimation(const zString& v)
{
    this->baseAnimation = v;
}

inline const zString& GfxSetAnimation::GetBaseAnimation() const
{
    return this->baseAnimation;
}

inline void GfxSetAnimation::SetOverlayAnimation(const zString& v)
{
    this->overlayAnimation = v;
}

inline const zString& GfxSetAnimation::GetOverlayAnimation() const
{
    return this->overlayAnimation;
}

inline void GfxSetAnimation::SetBaseAnimTimeOffset(double v)
{
    this->baseAnimTimeOffset = v;
}

inline double GfxSetAnimation::GetBaseAnimTimeOffset() const
{
    return this->baseAnimTimeOffset;
}

inline void GfxSetAnimation::SetOverlayAnimDuration(double v)
{
    this->overlayAnimDuration = v;
}

inline double GfxSetAnimation::GetOverlayAnimDuration() const
{
    return this->overlayAnimDuration;
}

inline void GfxSetAnimation::SetStopOverlayAnimation(bool v)
{
    this->stopOverlayAnimation = v;
}

inline bool GfxSetAnimation::GetStopOverlayAnimation() const
{
    return this->stopOverlayAnimation;
}

inline void GfxSetAnimation::SetAnimRandomValue(float v)
{
    this->animRandomValue = v;
}

inline float GfxSetAnimation::GetAnimRandomValue() const
{
    return this->animRandomValue;
}

inline void GfxSetAnimation::SetBaseAnimations(const zArray<zString>& v)
{
    this->baseAnimations = v;
}

inline const zArray<zString>& GfxSetAnimation::GetBaseAnimations() const
{
    return this->baseAnimations;
}

inline void GfxSetAnimation::SetBaseWeights(const zArray<float>& v)
{
    this->baseWeights = v;
}

inline const zArray<float>& GfxSetAnimation::GetBaseWeights() const
{
    return this->baseWeights;
}

inline void GfxSetAnimation::SetOverlayAnimations(const zArray<zString>& v)
{
    this->overlayAnimations = v;
}

inline const zArray<zString>& GfxSetAnimation::GetOverlayAnimations() const
{
    return this->overlayAnimations;
}

inline void GfxSetAnimation::SetOverlayWeights(const zArray<float>& v)
{
    this->overlayWeights = v;
}

inline const zArray<float>& GfxSetAnimation::GetOverlayWeights() const
{
    return this->overlayWeights;
}
}
