#pragma once
//------------------------------------------------------------------------------
//  zInputEventHandler: turns the window's events into the input server's
//  events, in the order the window reported them.
//
//  Keys and characters become keyboard-0 events, mouse moves and buttons
//  mouse-0 events; a focus change resets the input bindings. While a mouse
//  button is held the mouse stays captured by the window, so that a drag
//  which ends outside it still ends with a button-up. Created and registered
//  by the window handler when it opens the window; the input server must
//  exist by the time events arrive.
//------------------------------------------------------------------------------
#include "gfx2/zwindoweventhandler.h"

class zInputEventHandler : public zWindowEventHandler
{
public:
    void OnEvent(const zWindowEvent& event) override;
};
