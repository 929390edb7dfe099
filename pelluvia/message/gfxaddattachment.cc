/*
 * Defines the message and its three flag defaults; offset is left to matrix44's own default
 * constructor.
 */
#include "message/gfxaddattachment.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxAddAttachment, "Message::GfxAddAttachment", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxAddAttachment);

namespace Message
{
GfxAddAttachment::GfxAddAttachment() :
    replace(true),
    attachToLevel(true),
    isCharacter(false)
{
}
}
