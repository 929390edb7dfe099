#pragma once
//------------------------------------------------------------------------------
//  The engine's key names and key codes, and the keyboard scancodes behind
//  them: one table read in every direction.
//
//  Key codes run from FirstKeyCode to LastKeyCode without gaps; key events
//  and the keyboard's input channels use them. A scancode names a physical
//  key whatever the keyboard layout; a few keys exist twice on the keyboard
//  (both shift keys, both enter keys ...) and share one code, whose scancode
//  is the main one's.
//------------------------------------------------------------------------------

namespace platform
{
enum
{
    FirstKeyCode = 4,   // "bs"
    LastKeyCode = 120,  // "equality"
};

// The codes the engine's own editing, console and list code names; the table
// in keys.cc gives every code its name.
enum KeyCode
{
    KeyBackspace = 4,
    KeyTab = 5,
    KeyReturn = 6,
    KeyShift = 7,
    KeyCtrl = 8,
    KeyEscape = 12,
    KeySpace = 13,
    KeyEnd = 16,
    KeyHome = 17,
    KeyLeft = 18,
    KeyUp = 19,
    KeyRight = 20,
    KeyDown = 21,
    KeyInsert = 26,
    KeyDelete = 27,
    // the digits 1 to 9 and 0, then the letters a to z
    KeyFirstDigit = 29,
    KeyFirstLetter = 39,
    KeyLastLetter = 64,
};

// the name of an engine key code; null outside FirstKeyCode..LastKeyCode
const char* KeyName(int keyCode);
// the code of an exact, case-sensitive key name; 0 for a name not in the table or null
int KeyCodeByName(const char* name);
// the scancode of an engine key code; 0 when no key of the keyboard has it
int KeyScancode(int keyCode);
// the engine key code of a scancode; 0 for scancodes without one
int KeyCodeByScancode(int scancode);
}
