#pragma once
//------------------------------------------------------------------------------
//  Input2::InputEvent: one framework input event, a plain record passed by
//  reference from the input server to its handlers.
//
//  Which fields mean something depends on the type (see Type). Everything is
//  zero when an event is made, so a handler may read any field of any event.
//------------------------------------------------------------------------------
#include "mathlib/vector2.h"

namespace Input2
{
class InputEvent
{
public:
    // a fixed underlying type: a value outside the list is still a defined Type,
    // which handlers pass over like any type they do not know
    enum Type : int
    {
        InvalidType = 0,
        AppObtainFocus = 1,          // the window became active or was restored
        AppLoseFocus = 2,            // the window lost the focus or was minimised
        Reset = 3,                   // the input server is reset (every state switch)
        KeyDown = 4,                 // key code; also for auto-repeat
        KeyUp = 5,                   // key code
        Character = 6,               // character
        MouseMove = 7,               // both positions
        RawMouseMove = 8,            // the absolute position holds the frame's device movement
        MouseButtonDown = 9,         // button, both positions
        MouseButtonUp = 10,          // button, both positions
        MouseButtonDoubleClick = 11, // button, both positions
        MouseWheelForward = 12,
        MouseWheelBackward = 13,
        BeginMouseCapture = 14,      // some handler obtained the mouse capture
        EndMouseCapture = 15,
        BeginKeyboardCapture = 16,   // some handler obtained the keyboard capture
        EndKeyboardCapture = 17,
    };
    enum MouseButton
    {
        NoButton = 0,
        LeftButton = 1,
        RightButton = 2,
        MiddleButton = 3,
    };

    InputEvent();

    void SetType(Type t) { this->type = t; }
    Type GetType() const { return this->type; }
    // an Input2::Key
    void SetKey(int k) { this->key = k; }
    int GetKey() const { return this->key; }
    void SetChar(int c) { this->character = c; }
    int GetChar() const { return this->character; }
    void SetButton(int b) { this->button = b; }
    int GetButton() const { return this->button; }
    // window pixels; for a raw mouse move, the accumulated movement
    void SetAbsMousePos(const vector2& p) { this->absMousePos = p; }
    const vector2& GetAbsMousePos() const { return this->absMousePos; }
    // 0 to 1 of the window's client area
    void SetRelMousePos(const vector2& p) { this->relMousePos = p; }
    const vector2& GetRelMousePos() const { return this->relMousePos; }

private:
    Type type;
    int key;
    int character;
    int button;
    vector2 absMousePos;
    vector2 relMousePos;
};

//------------------------------------------------------------------------------
inline InputEvent::InputEvent() :
    type(InvalidType),
    key(0),
    character(0),
    button(NoButton),
    absMousePos(0.0f, 0.0f),
    relMousePos(0.0f, 0.0f)
{
}
}
