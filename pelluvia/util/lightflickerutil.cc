/*
 * Drives a light from smooth noise sampled at the scaled game time. Nothing is carried from one
 * update to the next, so the result depends only on the time and the settings.
 */
#include "util/lightflickerutil.h"

#include "game/gametimesource.h"
#include "mathlib/noise.h"

namespace Util
{
//------------------------------------------------------------------------------
LightFlickerUtil::LightFlickerUtil() :
    enabled(true),
    frequency(5.0f),
    intensity(0.5f),
    position(0.25f)
{
}

//------------------------------------------------------------------------------
//  Each value reads its own line through the noise field (y = 0, 1.1, 2.2,
//  3.3), so brightness and the three axes wander independently.
//------------------------------------------------------------------------------
void LightFlickerUtil::Update()
{
    // Leaves before the light is checked, so a disabled flicker needs none.
    if (!this->enabled)
    {
        return;
    }
    z_assert(this->lightEntity.isvalid());
    const float t = float(Game::GameTimeSource::Instance()->GetTime() * this->frequency);
    // With intensity 0.5, a sample of 0.4 gives 0.5 * 0.4 + 1 = 1.2.
    this->lightEntity->SetIntensity(this->intensity * noise::sample(t, 0.0f, 0.0f) + 1.0f);
    matrix44 m;
    m.set_translation(vector3(noise::sample(t, 1.1f, 0.0f) * this->position,
                              noise::sample(t, 2.2f, 0.0f) * this->position,
                              noise::sample(t, 3.3f, 0.0f) * this->position));
    this->lightEntity->SetLightTransform(m);
}
}
