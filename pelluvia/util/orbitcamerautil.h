#pragma once
//------------------------------------------------------------------------------
//  Util::OrbitCameraUtil: turns mouse movement into a camera matrix that
//  orbits around a look-at point, pans it sideways and dollies toward it.
//
//  The owner (a video camera property, the examine view) sets the default
//  eye and look-at point and calls Initialize to start from them; each frame
//  it sets the input state (which buttons and keys are down, how far the
//  mouse moved) and calls Update, then reads the transform. Panning and
//  dollying scale with the distance, with a floor so that they still move
//  near the look-at point. Dollying through the look-at point carries it
//  along: the next Update puts it where the eye was.
//
//  A plain value held by its owner. Main thread only.
//------------------------------------------------------------------------------
#include "mathlib/matrix44.h"
#include "mathlib/polar2.h"
#include "mathlib/vector3.h"

namespace Util
{
class OrbitCameraUtil
{
public:
    // eye (9, 9, 9) on the origin, then Initialize
    OrbitCameraUtil();

    // restarts from the default eye and look-at point
    void Initialize();
    // one frame of the input state set since the last one
    void Update();
    // clears the reset button, then Initialize
    void Reset();

    //--- set by the owner ------------------------------------------------------------------
    void SetDefaultEyePos(const vector3& v);
    const vector3& GetDefaultEyePos() const;
    void SetDefaultLookAt(const vector3& v);
    const vector3& GetDefaultLookAt() const;
    // kept for the owner; the orbit is always about y
    void SetUpVec(const vector3& v);
    const vector3& GetUpVec() const;
    void SetOrbitButton(bool b);
    void SetPanButton(bool b);
    void SetZoomButton(bool b);
    void SetResetButton(bool b);
    void SetZoomIn(bool b);
    void SetZoomOut(bool b);
    // mouse movement since the last frame
    void SetMouseMove(float x, float y);

    //--- results -----------------------------------------------------------------------------
    const matrix44& GetTransform() const;
    const vector3& GetLookAt() const;
    // below 0 once the eye was dollied through the look-at point, until the next Update
    float GetDistance() const;
    const polar2& GetAngles() const;

private:
    vector3 defaultEye;
    vector3 defaultLookAt;
    vector3 up;
    polar2 angles;
    float distance;
    vector3 lookAt;
    matrix44 transform;
    bool orbitButton;
    bool panButton;
    bool zoomButton;
    bool resetButton;
    bool zoomInKey;
    bool zoomOutKey;
    float mouseMoveX;
    float mouseMoveY;
};

//------------------------------------------------------------------------------
inline void OrbitCameraUtil::SetDefaultEyePos(const vector3& v)
{
    this->defaultEye = v;
}

inline const vector3& OrbitCameraUtil::GetDefaultEyePos() const
{
    return this->defaultEye;
}

inline void OrbitCameraUtil::SetDefaultLookAt(const vector3& v)
{
    this->defaultLookAt = v;
}

inline const vector3& OrbitCameraUtil::GetDefaultLookAt() const
{
    return this->defaultLookAt;
}

inline void OrbitCameraUtil::SetUpVec(const vector3& v)
{
    this->up = v;
}

inline const vector3& OrbitCameraUtil::GetUpVec() const
{
    return this->up;
}

inline void OrbitCameraUtil::SetOrbitButton(bool b)
{
    this->orbitButton = b;
}

inline void OrbitCameraUtil::SetPanButton(bool b)
{
    this->panButton = b;
}

inline void OrbitCameraUtil::SetZoomButton(bool b)
{
    this->zoomButton = b;
}

inline void OrbitCameraUtil::SetResetButton(bool b)
{
    this->resetButton = b;
}

inline void OrbitCameraUtil::SetZoomIn(bool b)
{
    this->zoomInKey = b;
}

inline void OrbitCameraUtil::SetZoomOut(bool b)
{
    this->zoomOutKey = b;
}

inline void OrbitCameraUtil::SetMouseMove(float x, float y)
{
    this->mouseMoveX = x;
    this->mouseMoveY = y;
}

inline const matrix44& OrbitCameraUtil::GetTransform() const
{
    return this->transform;
}

inline const vector3& OrbitCameraUtil::GetLookAt() const
{
    return this->lookAt;
}

inline float OrbitCameraUtil::GetDistance() const
{
    return this->distance;
}

inline const polar2& OrbitCameraUtil::GetAngles() const
{
    return this->angles;
}
}
