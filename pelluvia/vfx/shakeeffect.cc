#include "vfx/shakeeffect.h"

#include <algorithm>

FOUNDATION_IMPLEMENT_CLASS(VFX::ShakeEffect, "VFX::ShakeEffect", VFX::Effect);

namespace VFX
{
//------------------------------------------------------------------------------
ShakeEffect::ShakeEffect() :
    range(1.0f),
    intensity(1.0f),
    currentIntensity(0.0f)
{
}

//------------------------------------------------------------------------------
ShakeEffect::~ShakeEffect()
{
}

//------------------------------------------------------------------------------
void ShakeEffect::OnStart()
{
    Effect::OnStart();
    this->currentIntensity = this->intensity;
}

//------------------------------------------------------------------------------
//  A shake of duration 0 plays until someone ends it and has no span to
//  decay over: it keeps its full strength (the decay formula would divide 0
//  by 0 in its first frame).
//------------------------------------------------------------------------------
void ShakeEffect::OnFrame()
{
    Effect::OnFrame();
    if (this->IsPlaying() && (this->GetDuration() > 0.0))
    {
        const double elapsed = this->GetTime() - this->GetStartTime();
        if (this->GetDuration() >= elapsed)
        {
            const float f = float(elapsed / this->GetDuration());
            this->currentIntensity = (1.0f - std::clamp(f, 0.0f, 1.0f)) * this->intensity;
        }
    }
}
}
