#pragma once
//------------------------------------------------------------------------------
//  Message::GfxFadeAnimation: fades character animations. A single name fades one animation; names
//  without weights fade all of them; names with as many weights are mixed. The meaning of the four
//  values and two flags is the character graphics entity's; they are passed on unchanged.
//
//  Nothing in the program sends it. Handled by the actor graphics property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"
#include "util/zarray.h"

namespace Message
{
class GfxFadeAnimation : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxFadeAnimation);
    MESSAGE_DECLARE_ID;

public:
    GfxFadeAnimation();

    void SetFadeIn(double v);
    double GetFadeIn() const;
    void SetFadeOut(double v);
    double GetFadeOut() const;
    void SetStartOffset(double v);
    double GetStartOffset() const;
    void SetAnimation(const zString& v);
    const zString& GetAnimation() const;
    void SetValue0(float v);
    float GetValue0() const;
    void SetValue1(float v);
    float GetValue1() const;
    void SetWeight(float v);
    float GetWeight() const;
    void SetValue3(float v);
    float GetValue3() const;
    void SetFlag0(bool v);
    bool GetFlag0() const;
    void SetSingleClip(bool v);
    bool GetSingleClip() const;
    void SetAnimations(const zArray<zString>& v);
    const zArray<zString>& GetAnimations() const;
    void SetWeights(const zArray<float>& v);
    const zArray<float>& GetWeights() const;

    // in: fade-in time (0.2)
    double fadeIn;
    // in: fade-out time (0.2)
    double fadeOut;
    // in: start offset (0)
    double startOffset;
    // in: animation
    zString animation;
    // in: fade value passed on (0)
    float value0;
    // in: fade value passed on (0)
    float value1;
    // in: fade value passed on, the weight (1.0)
    float weight;
    // in: fade value passed on (0)
    float value3;
    // in: fade flag passed on (false)
    bool flag0;
    // in: fade flag passed on, the single-clip flag (true)
    bool singleClip;
    // in: animations
    zArray<zString> animations;
    // in: weights
    zArray<float> weights;
};

//------------------------------------------------------------------------------
inline void GfxFadeAnimation::SetFadeIn(double v)
{
    this->fadeIn = v;
}

inline double GfxFadeAnimation::GetFadeIn() const
{
    return this->fadeIn;
}

inline void GfxFadeAnimation::SetFadeOut(double v)
{
    this->fadeOut = v;
}

inline double GfxFadeAnimation::GetFadeOut() const
{
    return this->fadeOut;
}

inline void GfxFadeAnimation::SetStartOffset(double v)
{
    this->startOffset = v;
}

inline double GfxFadeAnimation::GetStartOffset() const
{
    return this->startOffset;
}

inline void GfxFadeAnimation::SetAnimation(const zString& v)
{
    this->animation = v;
}

inline const zString& GfxFadeAnimation::GetAnimation() const
{
    return this->animation;
}

inline void GfxFadeAnimation::SetValue0(float v)
{
    this->value0 = v;
}

inline float GfxFadeAnimation::GetValue0() const
{
    return this->value0;
}

inline void GfxFadeAnimation::SetValue1(float v)
{
    this->value1 = v;
}

inline float GfxFadeAnimation::GetValue1() const
{
    return this->value1;
}

inline void GfxFadeAnimation::SetWeight(float v)
{
    this->weight = v;
}

inline float GfxFadeAnimation::GetWeight() const
{
    return this->weight;
}

inline void GfxFadeAnimation::SetValue3(float v)
{
    this->value3 = v;
}

inline float GfxFadeAnimation::GetValue3() const
{
    return this->value3;
}

inline void GfxFadeAnimation::SetFlag0(bool v)
{
    this->flag0 = v;
}

inline bool GfxFadeAnimation::GetFlag0() const
{
    return this->flag0;
}

inline void GfxFadeAnimation::SetSingleClip(bool v)
{
    this->singleClip = v;
}

inline bool GfxFadeAnimation::GetSingleClip() const
{
    return this->singleClip;
}

inline void GfxFadeAnimation::SetAnimations(const zArray<zString>& v)
{
    this->animations = v;
}

inline const zArray<zString>& GfxFadeAnimation::GetAnimations() const
{
    return this->animations;
}

inline void GfxFadeAnimation::SetWeights(const zArray<float>& v)
{
    this->weights = v;
}

inline const zArray<float>& GfxFadeAnimation::GetWeights() const
{
    return this->weights;
}
}
