/*
 * Defines the message; the constructor presets no skin, so the sender supplies the name.
 */
#include "message/gfxaddskin.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxAddSkin, "Message::GfxAddSkin", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxAddSkin);

namespace Message
{
GfxAddSkin::GfxAddSkin()
{
}
}
