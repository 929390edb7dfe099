#pragma once
//------------------------------------------------------------------------------
//  zInputMapping: one binding of an input event to a named input state or a
//  script command, owned by the input server.
//
//  Each frame the server marks the binding's state invalid, recomputes its
//  flags from the frame's events and marks it valid again; only then may the
//  binding be asked whether it is active.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"

class zInputMapping
{
public:
    // flag bits of the frame's state
    enum
    {
        Held = 1,      // the input is held down
        WentDown = 2,  // it went down this frame
        WentUp = 4,    // it went up this frame
    };
    // which flag makes the binding active
    enum
    {
        ModeNone = 0,
        ModePressed = Held,
        ModeDown = WentDown,
        ModeUp = WentUp,
    };

    // no mode, no flags, state not valid
    zInputMapping();

    void SetMode(int mode);
    int GetMode() const;
    // starts the frame update: the flags are not final
    void InvalidateState();
    // the frame's final flags; the state becomes valid
    void SetFlags(int flags);
    int GetFlags() const;
    // true when the frame's flags and the mode share a bit; the state must be valid
    bool IsActive() const;

private:
    bool state_valid;
    int flags;
    int mode;
};

//------------------------------------------------------------------------------
inline zInputMapping::zInputMapping() :
    state_valid(false),
    flags(0),
    mode(ModeNone)
{
}

inline void zInputMapping::SetMode(int mode)
{
    this->mode = mode;
}

inline int zInputMapping::GetMode() const
{
    return this->mode;
}

inline void zInputMapping::InvalidateState()
{
    this->state_valid = false;
}

inline void zInputMapping::SetFlags(int flags)
{
    this->flags = flags;
    this->state_valid = true;
}

inline int zInputMapping::GetFlags() const
{
    return this->flags;
}

inline bool zInputMapping::IsActive() const
{
    z_assert(this->state_valid);
    return 0 != (this->flags & this->mode);
}
