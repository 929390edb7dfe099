#pragma once
//------------------------------------------------------------------------------
//  Message::CameraOrbit: rotates the camera about its target.
//
//  Sent by the point-and-click input property (the mouse movement). Handled by the chase camera,
//  simple camera and the game's video camera properties.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class CameraOrbit : public Msg
{
    FOUNDATION_DECLARE_CLASS(CameraOrbit);
    MESSAGE_DECLARE_ID;

public:
    CameraOrbit();

    void SetHorizontalRotation(float v);
    float GetHorizontalRotation() const;
    void SetVerticalRotation(float v);
    float GetVerticalRotation() const;

    // in: horizontal rotation (0)
    float horizontalRotation;
    // in: vertical rotation (0)
    float verticalRotation;
};

//------------------------------------------------------------------------------
inline void CameraOrbit::SetHorizontalRotation(float v)
{
    this->horizontalRotation = v;
}

inline float CameraOrbit::GetHorizontalRotation() const
{
    return this->horizontalRotation;
}

inline void CameraOrbit::SetVerticalRotation(float v)
{
    this->verticalRotation = v;
}

inline float CameraOrbit::GetVerticalRotation() const
{
    return this->verticalRotation;
}
}
