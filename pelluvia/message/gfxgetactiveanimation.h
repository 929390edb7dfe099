#pragma once
//------------------------------------------------------------------------------
//  Message::GfxGetActiveAnimation: asks for the character's active animation.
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

    void SetOverlay(bool v);
    bool GetOverlay() const;
    void SetAnimation(const zString& v);
    const zString& GetAnimation() const;

    // in: ask for the overlay animation rather than the base animation (false)
    bool overlay;
    // out: the active animation's name
    zString animation;
};

//------------------------------------------------------------------------------
inline void GfxGetActiveAnimation::SetOverlay(bool v)
{
    this->overlay = v;
}

inline bool GfxGetActiveAnimation::GetOverlay() const
{
    return this->overlay;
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
