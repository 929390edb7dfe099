#pragma once
//------------------------------------------------------------------------------
//  Message::GfxGetAnimationInfo: asks for the timing figures of an animation's clip as the
//  character holds them.
//
//  Nothing in the program sends it. Handled by the actor graphics property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GfxGetAnimationInfo : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxGetAnimationInfo);
    MESSAGE_DECLARE_ID;

public:
    GfxGetAnimationInfo();

    void SetTime0(double v);
    double GetTime0() const;
    void SetTime1(double v);
    double GetTime1() const;
    void SetTime2(double v);
    double GetTime2() const;
    void SetTime3(double v);
    double GetTime3() const;
    void SetValue0(float v);
    float GetValue0() const;
    void SetValue1(float v);
    float GetValue1() const;
    void SetValue2(float v);
    float GetValue2() const;
    void SetAnimName(const zString& v);
    const zString& GetAnimName() const;

    // out: timing figure of the clip
    double time0;
    // out: timing figure of the clip
    double time1;
    // out: timing figure of the clip
    double time2;
    // out: timing figure of the clip
    double time3;
    // out: timing figure of the clip
    float value0;
    // out: timing figure of the clip
    float value1;
    // out: timing figure of the clip
    float value2;
    // in: animation name; must not be empty
    zString animName;
};

//------------------------------------------------------------------------------
inline void GfxGetAnimationInfo::SetTime0(double v)
{
    this->time0 = v;
}

inline double GfxGetAnimationInfo::GetTime0() const
{
    return this->time0;
}

inline void GfxGetAnimationInfo::SetTime1(double v)
{
    this->time1 = v;
}

inline double GfxGetAnimationInfo::GetTime1() const
{
    return this->time1;
}

inline void GfxGetAnimationInfo::SetTime2(double v)
{
    this->time2 = v;
}

inline double GfxGetAnimationInfo::GetTime2() const
{
    return this->time2;
}

inline void GfxGetAnimationInfo::SetTime3(double v)
{
    this->time3 = v;
}

inline double GfxGetAnimationInfo::GetTime3() const
{
    return this->time3;
}

inline void GfxGetAnimationInfo::SetValue0(float v)
{
    this->value0 = v;
}

inline float GfxGetAnimationInfo::GetValue0() const
{
    return this->value0;
}

inline void GfxGetAnimationInfo::SetValue1(float v)
{
    this->value1 = v;
}

inline float GfxGetAnimationInfo::GetValue1() const
{
    return this->value1;
}

inline void GfxGetAnimationInfo::SetValue2(float v)
{
    this->value2 = v;
}

inline float GfxGetAnimationInfo::GetValue2() const
{
    return this->value2;
}

inline void GfxGetAnimationInfo::SetAnimName(const zString& v)
{
    this->animName = v;
}

inline const zString& GfxGetAnimationInfo::GetAnimName() const
{
    return this->animName;
}
}
