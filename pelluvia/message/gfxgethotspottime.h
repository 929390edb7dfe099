#pragma once
//------------------------------------------------------------------------------
//  Message::GfxGetHotspotTime: asks for the time of a hotspot of an animation.
//
//  Nothing in the program sends it. Handled by the actor graphics property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GfxGetHotspotTime : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxGetHotspotTime);
    MESSAGE_DECLARE_ID;

public:
    GfxGetHotspotTime();

    void SetAnimName(const zString& v);
    const zString& GetAnimName() const;
    void SetHotspotName(const zString& v);
    const zString& GetHotspotName() const;
    void SetTime(double v);
    double GetTime() const;

    // in: animation name; must not be empty
    zString animName;
    // in: hotspot name
    zString hotspotName;
    // out: the hotspot's time in seconds, 0 without such a hotspot
    double time;
};

//------------------------------------------------------------------------------
inline void GfxGetHotspotTime::SetAnimName(const zString& v)
{
    this->animName = v;
}

inline const zString& GfxGetHotspotTime::GetAnimName() const
{
    return this->animName;
}

inline void GfxGetHotspotTime::SetHotspotName(const zString& v)
{
    this->hotspotName = v;
}

inline const zString& GfxGetHotspotTime::GetHotspotName() const
{
    return this->hotspotName;
}

inline void GfxGetHotspotTime::SetTime(double v)
{
    this->time = v;
}

inline double GfxGetHotspotTime::GetTime() const
{
    return this->time;
}
}
