/*
 * Registers the show request; left at AnyKind, it selects by joint and resource name alone.
 */
#include "message/gfxshowattachment.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxShowAttachment, "Message::GfxShowAttachment", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxShowAttachment);

namespace Message
{
GfxShowAttachment::GfxShowAttachment() :
    attachmentKind(AnyKind)
{
}
}
