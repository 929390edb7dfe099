#pragma once
//------------------------------------------------------------------------------
//  Message::GfxAnimationHotspotTriggered: the animation hotspots a character
//  passed this frame (a foot touching the ground, a hand reaching an item).
//
//  Created and kept by the actor graphics property, which empties the list,
//  lets the character fill it and sends the message to its own entity when
//  anything fired; the game's animation-driven properties react to it.
//------------------------------------------------------------------------------
#include "anim2/zanimevent.h"
#include "message/msg.h"
#include "util/zarray.h"

namespace Message
{
class GfxAnimationHotspotTriggered : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxAnimationHotspotTriggered);
    MESSAGE_DECLARE_ID;

public:
    GfxAnimationHotspotTriggered();

    void SetEvents(const zArray<zAnimEvent>& v);
    const zArray<zAnimEvent>& GetEvents() const;
    // the list the character appends to
    zArray<zAnimEvent>& Events();

    // out: the hotspots that fired, in the order the character passed them
    zArray<zAnimEvent> events;
};

//------------------------------------------------------------------------------
inline void GfxAnimationHotspotTriggered::SetEvents(const zArray<zAnimEvent>& v)
{
    this->events = v;
}

inline const zArray<zAnimEvent>& GfxAnimationHotspotTriggered::GetEvents() const
{
    return this->events;
}

inline zArray<zAnimEvent>& GfxAnimationHotspotTriggered::Events()
{
    return this->events;
}
}
