#pragma once
//------------------------------------------------------------------------------
//  Message::CameraDistance: changes the camera distance.
//
//  Sent by the point-and-click input property (+1.0 or -1.0). Handled by the chase camera property.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class CameraDistance : public Msg
{
    FOUNDATION_DECLARE_CLASS(CameraDistance);
    MESSAGE_DECLARE_ID;

public:
    CameraDistance();

    void SetRelativeDistanceChange(float v);
    float GetRelativeDistanceChange() const;

    // in: change of the camera distance, one step per unit (0)
    float relativeDistanceChange;
};

//------------------------------------------------------------------------------
inline void CameraDistance::SetRelativeDistanceChange(float v)
{
    this->relativeDistanceChange = v;
}

inline float CameraDistance::GetRelativeDistanceChange() const
{
    return this->relativeDistanceChange;
}
}
