/*
 * Registers the skin-hiding request; nothing is preset, so the sender names the skin.
 */
#include "message/gfxremskin.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxRemSkin, "Message::GfxRemSkin", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxRemSkin);

namespace Message
{
GfxRemSkin::GfxRemSkin()
{
}
}
