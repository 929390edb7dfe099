#pragma once
//------------------------------------------------------------------------------
//  Input2::WindowEventHandler: turns the engine window's events into
//  framework input events.
//
//  The input server creates one when it opens and registers it with the
//  engine's window handler; from then on every window event arrives here
//  inside the window message pump (the graphics server's trigger) and is
//  posted to the input server at once. Engine key codes become Input2 key
//  codes through a 121-entry table. While the mouse is over the engine's
//  own GUI, keys, characters, buttons and the wheel belong to that GUI and
//  are dropped here; mouse moves always pass, so the game keeps knowing
//  where the pointer is.
//
//  Main thread only.
//------------------------------------------------------------------------------
#include "gfx2/zwindoweventhandler.h"
#include "input2/inputevent.h"

class zWindowEvent;

namespace Input2
{
class WindowEventHandler : public zWindowEventHandler
{
public:
    WindowEventHandler();

    // fills the translation table, then the base's registration
    void OnRegister() override;
    // one engine window event: posts the framework events it stands for
    void OnEvent(const zWindowEvent& event) override;

    // the Input2 key of an engine key code; InvalidKey for codes outside the table
    int TranslateKey(int engineKey) const;

    // the number of engine key codes the table covers
    static constexpr int NumEngineKeys = 121;

private:
    // the engine GUI's mouse-over flag of this moment; false without an engine GUI
    static bool IsMouseOverEngineGui();
    // posts an event of the type with the window event's button and positions
    static void PutMouseEvent(InputEvent::Type type, const zWindowEvent& event);

    int keyTable[NumEngineKeys];
};
}
