/*
 * Registers a message that carries no fields; its arrival is the whole request.
 */
#include "message/gfxupdateattachments.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxUpdateAttachments, "Message::GfxUpdateAttachments", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxUpdateAttachments);
