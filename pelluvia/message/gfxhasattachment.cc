/*
 * Registers the attachment query; until a handler answers it says no, and its kind filter starts
 * open.
 */
#include "message/gfxhasattachment.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxHasAttachment, "Message::GfxHasAttachment", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxHasAttachment);

namespace Message
{
GfxHasAttachment::GfxHasAttachment() :
    attachmentKind(AnyKind),
    hasAttachment(false)
{
}
}
