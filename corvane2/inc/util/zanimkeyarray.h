#pragma once
//------------------------------------------------------------------------------
//  zAnimKeyArray: a zArray of zAnimKeys in ascending time, the first at time
//  0, sampled at any time with looping or clamping and linear interpolation.
//  The scene graph's animators drive node parameters from it.
//------------------------------------------------------------------------------
#include <cmath>

#include "kernel/zassert.h"
#include "util/zanimkey.h"
#include "util/zarray.h"

template<class TYPE> class zAnimKeyArray : public zArray<zAnimKey<TYPE>>
{
public:
    // the animator's loop types
    enum
    {
        Loop = 0,   // the time wraps into the key range
        Clamp = 1,  // the time is held at the ends
    };

    zAnimKeyArray(int initialSize, int grow);

    // Fills the result with the value at time t; false (result untouched) when
    // there are fewer than 2 keys or the last key's time is not above 0.
    bool Sample(float t, int loopType, zAnimKey<TYPE>& result);
};

//------------------------------------------------------------------------------
template<class TYPE> zAnimKeyArray<TYPE>::zAnimKeyArray(int initialSize, int grow) :
    zArray<zAnimKey<TYPE>>(initialSize, grow)
{
}

template<class TYPE> bool zAnimKeyArray<TYPE>::Sample(float t, int loopType, zAnimKey<TYPE>& result)
{
    const int numKeys = this->Size();
    if (numKeys < 2)
    {
        return false;
    }
    const float start = this->Front().GetTime();
    const float end = this->Back().GetTime();
    if (!(end > 0.0f))
    {
        return false;
    }
    if (Loop == loopType)
    {
        const float periods = static_cast<float>(std::floor(static_cast<double>(t) / end));
        t = t - end * periods;
    }
    // 0.001 short of the end, so that the last key's own time is never sampled
    if (start > t)
    {
        t = start;
    }
    else if (t >= end)
    {
        t = end - 0.001f;
    }
    z_assert(this->Front().GetTime() == 0.0f);

    // On a very long duration the 0.001 disappears in single precision; the
    // search then stops at the last key instead of running past it.
    int i = 0;
    while ((i < numKeys - 1) && !((*this)[i].GetTime() > t))
    {
        i++;
    }
    z_assert((i > 0) && (i < this->Size()));

    const zAnimKey<TYPE>& a = (*this)[i - 1];
    const zAnimKey<TYPE>& b = (*this)[i];
    float l = 1.0f;
    if (a.GetTime() < b.GetTime())
    {
        l = (t - a.GetTime()) / (b.GetTime() - a.GetTime());
    }
    result.Lerp(a.GetValue(), b.GetValue(), l);
    result.SetTime(t);
    return true;
}
