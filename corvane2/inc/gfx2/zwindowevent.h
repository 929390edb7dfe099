#pragma once
//------------------------------------------------------------------------------
//  zWindowEvent: one window message as the engine sees it, handed by
//  reference to every registered zWindowEventHandler.
//------------------------------------------------------------------------------
#include "mathlib/vector2.h"

class zWindowEvent
{
public:
    enum Type
    {
        Minimized = 1,
        Restored = 2,
        ToggleFullscreen = 3,
        SetFocus = 4,
        KillFocus = 5,
        KeyDown = 6,          // keyCode set
        KeyUp = 7,            // keyCode set
        Char = 8,             // charCode set
        MouseMove = 9,        // positions set
        ButtonDown = 10,      // positions and button set
        ButtonUp = 11,        // positions and button set
        DoubleClick = 12,     // positions and button set
        MouseWheelForward = 13,
        MouseWheelBackward = 14,
    };
    enum Button
    {
        LeftButton = 0,
        RightButton = 1,
        MiddleButton = 2,
        NoButton = 3,
    };

    explicit zWindowEvent(Type t);
    // mouse events: absolute position in client-area pixels, relative in 0..1 of the client area
    zWindowEvent(Type t, const vector2& absPos, const vector2& relPos);
    // key events: an engine key code
    zWindowEvent(Type t, int key);
    // character events
    zWindowEvent(Type t, char chr);

    Type type;
    vector2 absMousePos;
    vector2 relMousePos;
    int keyCode;
    char charCode;
    int button;
};

//------------------------------------------------------------------------------
inline zWindowEvent::zWindowEvent(Type t) :
    type(t), absMousePos(0.0f, 0.0f), relMousePos(0.0f, 0.0f), keyCode(0), charCode(0), button(NoButton)
{
}

inline zWindowEvent::zWindowEvent(Type t, const vector2& absPos, const vector2& relPos) :
    type(t), absMousePos(absPos), relMousePos(relPos), keyCode(0), charCode(0), button(NoButton)
{
}

inline zWindowEvent::zWindowEvent(Type t, int key) :
    type(t), absMousePos(0.0f, 0.0f), relMousePos(0.0f, 0.0f), keyCode(key), charCode(0), button(NoButton)
{
}

inline zWindowEvent::zWindowEvent(Type t, char chr) :
    type(t), absMousePos(0.0f, 0.0f), relMousePos(0.0f, 0.0f), keyCode(0), charCode(chr), button(NoButton)
{
}
