/*
 * Registers the removal request; its kind filter starts open, so senders narrow it before sending.
 */
#include "message/gfxremattachment.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxRemAttachment, "Message::GfxRemAttachment", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxRemAttachment);

namespace Message
{
GfxRemAttachment::GfxRemAttachment() :
    attachmentKind(AnyKind)
{
}
}
