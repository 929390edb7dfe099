/*
 * Defines the message; its constructor runs once per kept instance, so it is not what empties
 * events between frames.
 */
#include "message/gfxanimationhotspottriggered.h"

FOUNDATION_IMPLEMENT_CLASS(Message::GfxAnimationHotspotTriggered, "Message::GfxAnimationHotspotTriggered",
                           Message::Msg);
MESSAGE_IMPLEMENT_ID(Message::GfxAnimationHotspotTriggered);

namespace Message
{
GfxAnimationHotspotTriggered::GfxAnimationHotspotTriggered()
{
}
}
