#pragma once
//------------------------------------------------------------------------------
//  Message::EndPicking: the picking pass of this frame is over.
//
//  Sent by the environment query manager, to every registered picking entity, after the mouse ray
//  was tested. Handled by the picking property.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class EndPicking : public Msg
{
    FOUNDATION_DECLARE_CLASS(EndPicking);
    MESSAGE_DECLARE_ID;
};
}
