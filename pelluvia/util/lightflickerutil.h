#pragma once
//------------------------------------------------------------------------------
//  Util::LightFlickerUtil: makes a light flicker like a flame: its intensity
//  and its position wander smoothly around their rest values, driven by
//  gradient noise over the game time (so a paused game holds the flame
//  still). The intensity stays within 1 +- the flicker intensity, the
//  position within +- the flicker position per axis.
//
//  The light properties fill the settings from their entity's attributes
//  and call Update once per frame. A plain value held by its owner. Main
//  thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "graphics/lightentity.h"

namespace Util
{
class LightFlickerUtil
{
public:
    // enabled, frequency 5, intensity 0.5, position 0.25, no light
    LightFlickerUtil();

    // sets the light's intensity and light transform for the game time now; nothing while
    // disabled; fatal without a light while enabled
    void Update();

    void SetLightEntity(Graphics::LightEntity* light);
    Graphics::LightEntity* GetLightEntity() const;
    void SetEnabled(bool b);
    bool IsEnabled() const;
    // noise cycles per second of game time
    void SetFrequency(float f);
    float GetFrequency() const;
    // how far the intensity swings around 1
    void SetIntensity(float i);
    float GetIntensity() const;
    // how far the light moves per axis
    void SetPosition(float p);
    float GetPosition() const;

private:
    Ptr<Graphics::LightEntity> lightEntity;
    bool enabled;
    float frequency;
    float intensity;
    float position;
};

//------------------------------------------------------------------------------
inline void LightFlickerUtil::SetLightEntity(Graphics::LightEntity* light)
{
    this->lightEntity = light;
}

inline Graphics::LightEntity* LightFlickerUtil::GetLightEntity() const
{
    return this->lightEntity.get_unsafe();
}

inline void LightFlickerUtil::SetEnabled(bool b)
{
    this->enabled = b;
}

inline bool LightFlickerUtil::IsEnabled() const
{
    return this->enabled;
}

inline void LightFlickerUtil::SetFrequency(float f)
{
    this->frequency = f;
}

inline float LightFlickerUtil::GetFrequency() const
{
    return this->frequency;
}

inline void LightFlickerUtil::SetIntensity(float i)
{
    this->intensity = i;
}

inline float LightFlickerUtil::GetIntensity() const
{
    return this->intensity;
}

inline void LightFlickerUtil::SetPosition(float p)
{
    this->position = p;
}

inline float LightFlickerUtil::GetPosition() const
{
    return this->position;
}
}
