#pragma once
//------------------------------------------------------------------------------
//  Input2::Keyboard: the keyboard state of the current input frame, built
//  from the event stream, for game code to poll.
//
//  Per key: pressed (held), down (went down this frame), up (went up this
//  frame); and the characters typed this frame. A key released during a frame
//  still reports pressed in that frame, next to up; it is no longer pressed
//  from the next frame on. Auto-repeat of a held key changes nothing. A focus
//  change, a reset or another handler taking the keyboard capture releases
//  every held key, which then reports up once, so no key stays held after
//  the game lost its input.
//
//  Key codes are Input2::Key values; a code outside them (an event from
//  outside the translation table) is ignored and reads as not pressed.
//------------------------------------------------------------------------------
#include "input2/inputhandler.h"
#include "input2/key.h"
#include "util/zfixedarray.h"
#include "util/zstring.h"

namespace Input2
{
class Keyboard : public InputHandler
{
    FOUNDATION_DECLARE_CLASS(Keyboard);

public:
    Keyboard();

    // ask for / give back the keyboard capture
    void BeginCapture() override;
    void EndCapture() override;
    // the base, then every key released without an up and no characters
    void OnAttach() override;
    // ends the last frame's transitions
    void OnBeginFrame() override;
    // the base, then tells every handler that the keyboard is captured
    void OnObtainCapture() override;
    // tells every handler that the capture ended, then the base
    void OnReleaseCapture() override;
    // always passes the event on
    bool OnEvent(const InputEvent& inputEvent) override;

    //--- per-frame state; false for a code outside Input2::Key -------------------
    bool KeyPressed(int key) const;
    bool KeyDown(int key) const;
    bool KeyUp(int key) const;
    // the characters typed this frame, in order
    const zString& GetCharInput() const;

private:
    struct KeyState
    {
        bool pressed = false;
        bool down = false;
        bool up = false;
    };

    // every held key goes up, nothing stays down or pressed, no characters
    void ResetKeys();

    zFixedArray<KeyState> keyStates;   // NumKeys entries, by key code
    zString chars;
};
}
