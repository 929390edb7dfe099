/*
 * Update first draws a random translation and rotation if the last draw is old enough. It then
 * scales both by the shake intensity the effect server reports at the camera's position, and
 * multiplies the result with the camera matrix. The offsets persist between calls, so a call that
 * draws nothing reuses them with a fresh intensity.
 */
#include "util/camerashakeutil.h"

#include "mathlib/zmath.h"
#include "mathlib/zrandom.h"
#include "vfx/server.h"

namespace Util
{
namespace
{
// a value in [-1, 1] from the engine's generator
float RandomSigned()
{
    return 2.0f * zRandom::Unit() - 1.0f;
}
}

//------------------------------------------------------------------------------
CameraShakeUtil::CameraShakeUtil() :
    maxTranslation(1.0f, 1.0f, 1.0f),
    maxRotation(10.0f, 10.0f, 10.0f),
    lastTime(0.0),
    translationOffset(0.0f, 0.0f, 0.0f),
    rotationOffset(0.0f, 0.0f, 0.0f)
{
}

//------------------------------------------------------------------------------
void CameraShakeUtil::SetAnglesDeg(const vector3& degrees)
{
    // This replaces whatever SetMaxRotation stored, since both write the same field in radians.
    this->maxRotation.set(degrees_to_radians(degrees.x), degrees_to_radians(degrees.y),
                          degrees_to_radians(degrees.z));
}

//------------------------------------------------------------------------------
//  The camera matrix is copied unchanged when nothing shakes, not multiplied
//  by an identity: a still camera must not drift by rounding.
//------------------------------------------------------------------------------
void CameraShakeUtil::Update()
{
    VFX::Server* vfx = VFX::Server::Instance();
    const double now = vfx->GetTime();
    // A lastTime of 0 means nothing was drawn yet. After a draw at 2.000, a call at 2.008 keeps
    // the offsets and one at 2.016 draws again.
    if ((0.0 == this->lastTime) || ((now - this->lastTime) > 0.01))
    {
        this->lastTime = now;
        this->translationOffset.set(RandomSigned() * this->maxTranslation.x, RandomSigned() * this->maxTranslation.y,
                                    RandomSigned() * this->maxTranslation.z);
        this->rotationOffset.set(RandomSigned() * this->maxRotation.x, RandomSigned() * this->maxRotation.y,
                                 RandomSigned() * this->maxRotation.z);
    }

    const float k = vfx->ComputeShakeIntensity(this->cameraTransform.translation());
    if (k > 0.0f)
    {
        matrix44 m;
        // With an amplitude of 10, a draw of 0.5 and k = 0.2, the turn is 1 radian.
        m.rotate_x(this->rotationOffset.x * k);
        m.rotate_y(this->rotationOffset.y * k);
        m.rotate_z(this->rotationOffset.z * k);
        m.translate((this->translationOffset * k) * this->translationAxes);
        this->shakenTransform = m * this->cameraTransform;
    }
    else
    {
        this->shakenTransform = this->cameraTransform;
    }
}
}
