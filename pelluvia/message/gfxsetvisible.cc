/*
 * Registers the visibility request, which means hide unless the sender calls SetVisible(true).
 */
#include "message/gfxsetvisible.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxSetVisible, "Message::GfxSetVisible", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxSetVisible);

namespace Message
{
GfxSetVisible::GfxSetVisible() :
    visible(false)
{
}
}
