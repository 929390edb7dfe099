/*
 * Defines the message with ready defaults for timing and weight; the sender picks the kind of fade
 * by filling animation, animations or weights.
 */
#include "message/gfxfadeanimation.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxFadeAnimation, "Message::GfxFadeAnimation", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxFadeAnimation);

namespace Message
{
GfxFadeAnimation::GfxFadeAnimation() :
    fadeIn(0.2),
    fadeOut(0.2),
    startOffset(0.0),
    value0(0.0f),
    value1(0.0f),
    weight(1.0f),
    value3(0.0f),
    flag0(false),
    singleClip(true)
{
}
}
