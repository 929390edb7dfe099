#pragma once
//------------------------------------------------------------------------------
//  Message::GfxUpdateAttachments: re-evaluates the positions of a character's attachments.
//
//  Nothing in the program sends it. Handled by the actor graphics property.
//------------------------------------------------------------------------------
#include "message/msg.h"

namespace Message
{
class GfxUpdateAttachments : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxUpdateAttachments);
    MESSAGE_DECLARE_ID;
};
}
