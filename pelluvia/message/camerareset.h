#pragma once
//------------------------------------------------------------------------------
//  Message::CameraReset: puts the camera back to its start position.
//
//  Nothing in the program sends it. Handled by the chase camera property.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class CameraReset : public Msg
{
    FOUNDATION_DECLARE_CLASS(CameraReset);
    MESSAGE_DECLARE_ID;
};
}
