/*
 * Registers the hide request; unless the sender sets a kind, no attachment is excluded by kind.
 */
#include "message/gfxhideattachment.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxHideAttachment, "Message::GfxHideAttachment", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxHideAttachment);

namespace Message
{
GfxHideAttachment::GfxHideAttachment() :
    attachmentKind(AnyKind)
{
}
}
