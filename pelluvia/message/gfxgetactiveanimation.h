#pragma once
//------------------------------------------------------------------------------
//  Message::GfxGetActiveAnimation: asks for the character's active base or
//  overlay animation (empty when none plays).
//
//  Sent by the animation-state condition, the game's dialog view, animation property and cut-scene
//  code. Handled by the actor graphics property.
//------------------------------------------------------------------------------
#include "message/msg.h"
#include "util/zstring.h"

namespace Message
{
class GfxGetActiveAnimation : public Msg
{
    FOUNDATION_DECLARE_CLASS(GfxGetActiveAnimation);
    MESSAGE_DECLARE_ID;

public:
    GfxGetActiveAnimation();

    void SetBase(bool v);
    bool GetBase() const;
    void SetAnimation(const zString& v);
    const zString& GetAnimation() const;

    // in: true asks for the base animation, false (the default) for the overlay animation
    bool base;
    // out: the active animation's name
    zString animation;
};

//------------------------------------------------------------------------------
inline void GfxGetActiveAnimation::SetBase(bool v)
{
    this->base = v;
}

inline bool GfxGetActiveAnimation::GetBase() const
{
    return this->base;
}

inline void GfxGetActiveAnimation::SetAnimation(const zString& v)
{
    this->animation = v;
}

inline const zString& GfxGetActiveAnimation::GetAnimation() const
{
    return this->animation;
}
}
