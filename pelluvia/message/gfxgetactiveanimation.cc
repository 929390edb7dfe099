/*
 * Defines the query; base starts false, so a sender after the base animation has to set it.
 */
#include "message/gfxgetactiveanimation.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxGetActiveAnimation, "Message::GfxGetActiveAnimation", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxGetActiveAnimation);

namespace Message
{
GfxGetActiveAnimation::GfxGetActiveAnimation() :
    base(false)
{
}
}
