#include "util/orbitcamerautil.h"

#include <algorithm>

#include "mathlib/vector2.h"
#include "mathlib/zmath.h"

namespace Util
{
//------------------------------------------------------------------------------
OrbitCameraUtil::OrbitCameraUtil() :
    defaultEye(9.0f, 9.0f, 9.0f),
    defaultLookAt(0.0f, 0.0f, 0.0f),
    up(0.0f, 1.0f, 0.0f),
    angles(0.0f, 0.0f),
    distance(0.0f),
    lookAt(0.0f, 0.0f, 0.0f),
    orbitButton(false),
    panButton(false),
    zoomButton(false),
    resetButton(false),
    zoomInKey(false),
    zoomOutKey(false),
    mouseMoveX(0.0f),
    mouseMoveY(0.0f)
{
    this->Initialize();
}

//------------------------------------------------------------------------------
//  The orbit's theta is measured from the horizontal (negative above the
//  look-at point, positive below), not from +y as the polar angles are. The
//  shift alone keeps the side: mirroring theta for eyes below the point
//  would put such an eye above it instead of at the default eye.
//------------------------------------------------------------------------------
void OrbitCameraUtil::Initialize()
{
    this->lookAt = this->defaultLookAt;
    vector3 dir = this->defaultEye - this->defaultLookAt;
    this->distance = dir.len();
    dir.norm();
    this->angles.set(dir);
    this->angles.theta -= Z_HALF_PI;
    this->Update();
}

//------------------------------------------------------------------------------
void OrbitCameraUtil::Reset()
{
    this->resetButton = false;
    this->Initialize();
}

//------------------------------------------------------------------------------
//  Pan moves along the previous frame's camera axes, so the look-at point
//  slides in the plane the viewer sees.
//------------------------------------------------------------------------------
void OrbitCameraUtil::Update()
{
    const float panScale = std::max(0.08f * this->distance, 0.08f);
    const float zoomStep = std::max(0.25f * this->distance, 0.5f);

    vector2 orbit(0.0f, 0.0f);
    vector2 pan(0.0f, 0.0f);
    vector2 zoom(0.0f, 0.0f);
    if (this->orbitButton)
    {
        orbit.set(-this->mouseMoveX, this->mouseMoveY);
    }
    if (this->panButton)
    {
        pan.set(-this->mouseMoveX, this->mouseMoveY);
    }
    if (this->zoomButton)
    {
        zoom.set(-this->mouseMoveX, this->mouseMoveY);
    }
    if (this->resetButton)
    {
        this->Reset();
    }

    // the eye went through the look-at point last frame: carry the point along
    if (this->distance < 0.0f)
    {
        this->lookAt = this->transform.translation();
        this->distance = 0.0f;
    }

    this->lookAt += this->transform.x_axis() * (pan.x * panScale) + this->transform.y_axis() * (pan.y * panScale);

    float delta = zoom.x * zoomStep - zoom.y * zoomStep;
    if (this->zoomInKey)
    {
        delta -= zoomStep;
    }
    if (this->zoomOutKey)
    {
        delta += zoomStep;
    }
    this->distance += delta;

    this->angles.theta -= orbit.y * 0.25f;
    this->angles.rho += orbit.x * 0.25f;

    this->transform = matrix44();
    this->transform.translate(vector3(0.0f, 0.0f, this->distance));
    this->transform.rotate_x(this->angles.theta);
    this->transform.rotate_y(this->angles.rho);
    this->transform.translate(this->lookAt);
}
}
