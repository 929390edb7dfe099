#pragma once
//------------------------------------------------------------------------------
//  VFX::ShakeEffect: a camera shake. While it plays it has a strength that
//  falls linearly from its intensity to 0 over its duration, and it reaches
//  out to its range around the translation of its world transform; the
//  effect server sums the strengths at a point for the camera shake utility.
//  Made by the effect server (CreateShakeEffect), not from the bank.
//------------------------------------------------------------------------------
#include "vfx/effect.h"

namespace VFX
{
class ShakeEffect : public Effect
{
    FOUNDATION_DECLARE_CLASS(ShakeEffect);

public:
    // range 1, intensity 1, current intensity 0
    ShakeEffect();
    ~ShakeEffect() override;

    // the base start; the current strength begins at the full intensity
    void OnStart() override;
    // the base frame; then, while playing, the strength decays over the duration
    void OnFrame() override;

    // radius of influence
    void SetRange(float r);
    float GetRange() const;
    // strength at the start
    void SetIntensity(float i);
    float GetIntensity() const;
    // strength now
    float GetCurrentIntensity() const;

private:
    float range;
    float intensity;
    float currentIntensity;
};

//------------------------------------------------------------------------------
inline void ShakeEffect::SetRange(float r)
{
    this->range = r;
}

inline float ShakeEffect::GetRange() const
{
    return this->range;
}

inline void ShakeEffect::SetIntensity(float i)
{
    this->intensity = i;
}

inline float ShakeEffect::GetIntensity() const
{
    return this->intensity;
}

inline float ShakeEffect::GetCurrentIntensity() const
{
    return this->currentIntensity;
}
}
