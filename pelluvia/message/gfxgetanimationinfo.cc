/*
 * Defines the query and zeroes its seven figures, so an unanswered one reads as zeros and not as
 * indeterminate values.
 */
#include "message/gfxgetanimationinfo.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxGetAnimationInfo, "Message::GfxGetAnimationInfo", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxGetAnimationInfo);

namespace Message
{
GfxGetAnimationInfo::GfxGetAnimationInfo() :
    time0(0.0),
    time1(0.0),
    time2(0.0),
    time3(0.0),
    value0(0.0f),
    value1(0.0f),
    value2(0.0f)
{
}
}
