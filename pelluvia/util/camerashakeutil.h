#pragma once
//------------------------------------------------------------------------------
//  Util::CameraShakeUtil: shakes a camera matrix as strongly as the playing
//  shake effects of the effect server act at the camera.
//
//  The random offsets (a translation and a rotation per axis, within the
//  amplitudes) are drawn again at most every 0.01 s of effect time, so the
//  shake has the same character at any frame rate. Their size is scaled by
//  the shake strength at the camera; with no shake in range the result is
//  the camera matrix itself, untouched. The owner sets the camera matrix,
//  calls Update and reads the shaken matrix. Random values come from the
//  engine's generator.
//
//  A plain value held by the camera property. Main thread only.
//------------------------------------------------------------------------------
#include "mathlib/matrix33.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"

namespace Util
{
class CameraShakeUtil
{
public:
    // amplitudes 1 per axis for the translation, 10 radians per axis for the rotation
    CameraShakeUtil();

    // draws new offsets when due and computes the shaken matrix; needs the effect server
    void Update();

    //--- set by the owner ------------------------------------------------------------------
    void SetCameraTransform(const matrix44& m);
    const matrix44& GetCameraTransform() const;
    // turns the translation shake before it is applied
    void SetTranslationAxes(const matrix33& m);
    const matrix33& GetTranslationAxes() const;
    void SetMaxTranslation(const vector3& v);
    const vector3& GetMaxTranslation() const;
    // rotation amplitudes in radians
    void SetMaxRotation(const vector3& v);
    const vector3& GetMaxRotation() const;
    // rotation amplitudes in degrees
    void SetAnglesDeg(const vector3& degrees);

    //--- results -----------------------------------------------------------------------------
    const matrix44& GetShakenTransform() const;
    const vector3& GetTranslationOffset() const;
    const vector3& GetRotationOffset() const;

private:
    matrix44 cameraTransform;
    matrix33 translationAxes;
    vector3 maxTranslation;
    vector3 maxRotation;
    double lastTime;
    vector3 translationOffset;
    vector3 rotationOffset;
    matrix44 shakenTransform;
};

//------------------------------------------------------------------------------
inline void CameraShakeUtil::SetCameraTransform(const matrix44& m)
{
    this->cameraTransform = m;
}

inline const matrix44& CameraShakeUtil::GetCameraTransform() const
{
    return this->cameraTransform;
}

inline void CameraShakeUtil::SetTranslationAxes(const matrix33& m)
{
    this->translationAxes = m;
}

inline const matrix33& CameraShakeUtil::GetTranslationAxes() const
{
    return this->translationAxes;
}

inline void CameraShakeUtil::SetMaxTranslation(const vector3& v)
{
    this->maxTranslation = v;
}

inline const vector3& CameraShakeUtil::GetMaxTranslation() const
{
    return this->maxTranslation;
}

inline void CameraShakeUtil::SetMaxRotation(const vector3& v)
{
    this->maxRotation = v;
}

inline const vector3& CameraShakeUtil::GetMaxRotation() const
{
    return this->maxRotation;
}

inline const matrix44& CameraShakeUtil::GetShakenTransform() const
{
    return this->shakenTransform;
}

inline const vector3& CameraShakeUtil::GetTranslationOffset() const
{
    return this->translationOffset;
}

inline const vector3& CameraShakeUtil::GetRotationOffset() const
{
    return this->rotationOffset;
}
}
