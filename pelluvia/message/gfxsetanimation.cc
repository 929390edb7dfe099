/*
 * Registers the animation request; the negative default fade defers to the animation table, and
 * stopping the overlay is opt-in.
 */
#include "message/gfxsetanimation.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxSetAnimation, "Message::GfxSetAnimation", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxSetAnimation);

namespace Message
{
GfxSetAnimation::GfxSetAnimation() :
    fadeTime(-0.2),
    baseAnimTimeOffset(0.0),
    overlayAnimDuration(0.0),
    stopOverlayAnimation(false),
    animRandomValue(0.0f)
{
}
}
