#pragma once
//------------------------------------------------------------------------------
//  Input2::Mouse: the mouse state of the current input frame, built from the
//  event stream, for game code to poll.
//
//  Per button (InputEvent::LeftButton, RightButton, MiddleButton): pressed
//  (held), down, up and double-clicked this frame; the wheel turns of the
//  frame; the latest pixel and relative positions and those at the start of
//  the frame; the device movement of the frame. A button released during a
//  frame still reports pressed in that frame. A focus change, a reset or
//  another handler taking the mouse capture releases every held button.
//
//  The game may attach mouse handlers of its own next to the input server's.
//------------------------------------------------------------------------------
#include "input2/inputhandler.h"
#include "mathlib/vector2.h"

namespace Input2
{
class Mouse : public InputHandler
{
    FOUNDATION_DECLARE_CLASS(Mouse);

public:
    Mouse();

    // ask for / give back the mouse capture
    void BeginCapture() override;
    void EndCapture() override;
    // the base, then everything cleared and no position known yet
    void OnAttach() override;
    // ends the last frame's transitions; the positions become the frame's start
    void OnBeginFrame() override;
    // the base, then tells every handler that the mouse is captured
    void OnObtainCapture() override;
    // tells every handler that the capture ended, then the base
    void OnReleaseCapture() override;
    // always passes the event on
    bool OnEvent(const InputEvent& inputEvent) override;

    //--- per-frame state; false for a button outside 1 to 3 -----------------------
    bool ButtonPressed(int button) const;
    bool ButtonDown(int button) const;
    bool ButtonUp(int button) const;
    bool ButtonDoubleClicked(int button) const;
    bool WheelForward() const;
    bool WheelBackward() const;

    //--- positions: pixels, and 0 to 1 of the client area ------------------------
    const vector2& GetPixelPos() const;
    const vector2& GetScreenPos() const;
    // the positions at the start of the frame
    const vector2& GetPrevPixelPos() const;
    const vector2& GetPrevScreenPos() const;
    // the relative device movement of the frame
    const vector2& GetMovement() const;

private:
    struct ButtonState
    {
        bool pressed = false;
        bool down = false;
        bool up = false;
        bool doubleClicked = false;
    };
    enum
    {
        NumButtons = 3
    };

    // the state of a button code, or null for a code outside 1 to 3
    ButtonState* GetButtonState(int button);
    const ButtonState* GetButtonState(int button) const;
    void UpdatePosition(const InputEvent& inputEvent);
    // every held button goes up; positions, movement and wheel cleared
    void ResetButtons();

    ButtonState buttons[NumButtons];
    vector2 prevPixelPos;
    vector2 prevScreenPos;
    vector2 pixelPos;
    vector2 screenPos;
    vector2 movement;
    bool wheelForward;
    bool wheelBackward;
    bool noPositionYet;   // until the first positioned event after an attach or reset
};

//------------------------------------------------------------------------------
inline bool Mouse::WheelForward() const
{
    return this->wheelForward;
}

inline bool Mouse::WheelBackward() const
{
    return this->wheelBackward;
}

inline const vector2& Mouse::GetPixelPos() const
{
    return this->pixelPos;
}

inline const vector2& Mouse::GetScreenPos() const
{
    return this->screenPos;
}

inline const vector2& Mouse::GetPrevPixelPos() const
{
    return this->prevPixelPos;
}

inline const vector2& Mouse::GetPrevScreenPos() const
{
    return this->prevScreenPos;
}

inline const vector2& Mouse::GetMovement() const
{
    return this->movement;
}
}
