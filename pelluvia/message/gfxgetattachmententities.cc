/*
 * Defines the query; its list holds counted references, so listed entities live at least as long
 * as the message keeps them.
 */
#include "message/gfxgetattachmententities.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxGetAttachmentEntities, "Message::GfxGetAttachmentEntities", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxGetAttachmentEntities);

namespace Message
{
GfxGetAttachmentEntities::GfxGetAttachmentEntities()
{
}
}
