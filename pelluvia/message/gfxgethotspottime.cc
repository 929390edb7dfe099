/*
 * Registers the hotspot query and starts its answer at 0, the no-such-hotspot value.
 */
#include "message/gfxgethotspottime.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxGetHotspotTime, "Message::GfxGetHotspotTime", Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxGetHotspotTime);

namespace Message
{
GfxGetHotspotTime::GfxGetHotspotTime() :
    time(0.0)
{
}
}
