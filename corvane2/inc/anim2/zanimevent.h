#pragma once
//------------------------------------------------------------------------------
//  zAnimEvent: one named moment an animation passed (a hotspot such as a
//  foot touching the ground), handed to whoever plays the animation.
//------------------------------------------------------------------------------
#include "util/zstring.h"

class zAnimEvent
{
public:
    // no name, time 0, weight 1
    zAnimEvent();
    zAnimEvent(const zString& name, double time, float weight);

    zString name;
    double time;   // 0 for hotspots: the emitter does not say when in the interval it fell
    float weight;  // how strongly the clip that passed it was playing
};

//------------------------------------------------------------------------------
inline zAnimEvent::zAnimEvent() :
    time(0.0),
    weight(1.0f)
{
}

inline zAnimEvent::zAnimEvent(const zString& n, double t, float w) :
    name(n),
    time(t),
    weight(w)
{
}
