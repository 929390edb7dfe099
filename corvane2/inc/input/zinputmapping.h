#pragma once
//------------------------------------------------------------------------------
//  zInputMapping: one binding of an input event to a named input state or a
//  script command, owned by the input server and named after its event
//  description and target ("keyb0:space.down_jump").
//
//  Each frame the server marks the binding's state invalid, feeds it the
//  frame's events, recomputes its flags and marks it valid again; only then
//  may the binding be asked whether it is active. A binding has a state or a
//  command, never both; it holds one reference on its state.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "util/zhashnode.h"

class zInputEvent;
class zInputState;

class zInputMapping : public zHashNode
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
    // bits of what the binding saw since its last frame update
    enum
    {
        Stale = 1,        // not mapped again since the mapping pass began
        PressSeen = 4,
        ReleaseSeen = 2,
    };

    // no name, no template, no mode, no flags, state not valid
    zInputMapping();
    // named binding for the template event (owned from now on; may be null) and mode
    zInputMapping(const char* name, zInputEvent* templ, int mode);
    // frees template and command and lets the state go; the binding must be out of its list
    ~zInputMapping();

    //--- frame state ------------------------------------------------------------
    void SetMode(int mode);
    int GetMode() const;
    // starts the frame update: the flags are not final
    void InvalidateState();
    // the frame's final flags; the state becomes valid
    void SetFlags(int flags);
    int GetFlags() const;
    // true when the frame's flags and the mode share a bit; the state must be valid
    bool IsActive() const;

    //--- target -----------------------------------------------------------------
    // binds a state: frees a command; a held binding bound elsewhere before sees a release
    void SetState(zInputState* s);
    // the bound state, not owned; null when there is none
    zInputState* GetState() const;
    // binds a copy of the command text and lets the state go
    void SetCommand(const char* cmd);
    // the bound command, owned by the binding; null when there is none
    const char* GetCommand() const;

    //--- frame update, in this order -----------------------------------------------
    // clears the state's button and slider and the frame's edges
    void BeginFrame();
    // notes a matching, unconsumed event
    void Feed(const zInputEvent* e);
    // turns what was seen into the frame's flags
    void EndFrame();
    // true when e is of the template's device and channel
    bool Matches(const zInputEvent* e) const;
    const zInputEvent* GetTemplate() const { return this->event; }

    //--- pending bits and axis value -------------------------------------------------
    void SetPending(int bits) { this->pending |= bits; }
    void ClearPending(int bits) { this->pending &= ~bits; }
    int GetPending() const { return this->pending; }
    void SetAxisValue(float v) { this->axisValue = v; }
    float GetAxisValue() const { return this->axisValue; }

private:
    // lowers the state's count; the last binding removes and destroys it
    void ReleaseState();

    zInputEvent* event;   // owned template, never in an event list; null for an unnamed binding
    zInputState* is;      // not owned; one counted reference
    char* command;        // owned copy, or null
    float axisValue;
    bool state_valid;
    int flags;
    int mode;
    int pending;
};

//------------------------------------------------------------------------------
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

inline zInputState* zInputMapping::GetState() const
{
    return this->is;
}

inline const char* zInputMapping::GetCommand() const
{
    return this->command;
}
