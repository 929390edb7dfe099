#pragma once
//------------------------------------------------------------------------------
//  Message::AnimUpdate: names the animation the path animation loads.
//
//  Nothing in the program sends it. Handled by the path animation property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class AnimUpdate : public Msg
{
    FOUNDATION_DECLARE_CLASS(AnimUpdate);
    MESSAGE_DECLARE_ID;

public:
    AnimUpdate();

    void SetAnimation(const zString& v);
    const zString& GetAnimation() const;

    // in: name of the animation to load
    zString animation;
};

//------------------------------------------------------------------------------
inline void AnimUpdate::SetAnimation(const zString& v)
{
    this->animation = v;
}

inline const zString& AnimUpdate::GetAnimation() const
{
    return this->animation;
}
}
