#pragma once
//------------------------------------------------------------------------------
//  zInputEvent: one thing the player did during a frame, as a node of the
//  input server's event list (or as a mapping's template, never listed).
//
//  The device id holds the device kind in its high bits and the device's
//  number in its low 16 bits. The index is the key code (key events), the
//  character code (char events), the axis (axis events) or the button
//  (button events). Mouse positions are client-area pixels and the same
//  position as fractions of the client area.
//------------------------------------------------------------------------------
#include "util/znode.h"

class zInputEvent : public zNode
{
public:
    enum Type
    {
        KeyDown = 0,
        KeyUp = 1,
        Char = 2,
        MouseMove = 3,
        AxisMove = 4,
        ButtonDown = 5,
        ButtonUp = 6,
        DoubleClick = 7,
        FocusGained = 8,
        FocusLost = 9,
        NoType = 11,  // not filled yet
    };
    // device kinds; or'ed with the device number
    enum DeviceKind
    {
        Keyboard = 0x10000,
        Mouse = 0x20000,
        Joystick = 0x40000,
        JoyMouse = 0x80000,
        PadMouse = 0x100000,
        RelMouse = 0x200000,
    };
    enum Flag
    {
        Consumed = 1,  // taken by the console; the mapping ignores it
    };

    // type NoType, everything else 0
    zInputEvent();

    void SetType(int t) { this->type = t; }
    int GetType() const { return this->type; }
    void SetFlags(int f) { this->flags = f; }
    int GetFlags() const { return this->flags; }
    bool IsConsumed() const { return 0 != (this->flags & Consumed); }
    void SetDeviceId(int id) { this->deviceId = id; }
    int GetDeviceId() const { return this->deviceId; }
    void SetIndex(int i) { this->index = i; }
    int GetIndex() const { return this->index; }
    void SetAxisValue(float v) { this->axisValue = v; }
    float GetAxisValue() const { return this->axisValue; }
    void SetAbsPos(int x, int y);
    int GetAbsXPos() const { return this->absX; }
    int GetAbsYPos() const { return this->absY; }
    void SetRelPos(float x, float y);
    float GetRelXPos() const { return this->relX; }
    float GetRelYPos() const { return this->relY; }

private:
    int type;
    int flags;
    int deviceId;
    int index;
    float axisValue;
    int absX;
    int absY;
    float relX;
    float relY;
};

//------------------------------------------------------------------------------
inline zInputEvent::zInputEvent() :
    type(NoType),
    flags(0),
    deviceId(0),
    index(0),
    axisValue(0.0f),
    absX(0),
    absY(0),
    relX(0.0f),
    relY(0.0f)
{
}

inline void zInputEvent::SetAbsPos(int x, int y)
{
    this->absX = x;
    this->absY = y;
}

inline void zInputEvent::SetRelPos(float x, float y)
{
    this->relX = x;
    this->relY = y;
}
