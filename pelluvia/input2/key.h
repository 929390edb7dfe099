#pragma once
//------------------------------------------------------------------------------
//  Input2::Key: the framework's key codes, 0 to 147.
//
//  They follow the Windows virtual keys in order, but packed: the gaps of
//  the virtual-key range are left out, digits and letters come last. The
//  window-event handler makes them from the engine's key codes; the keyboard
//  handler keeps one state per code. Code 0 is no key at all.
//------------------------------------------------------------------------------

namespace Input2
{
enum Key
{
    InvalidKey = 0,
    Back, Tab, Clear, Return, Shift, Control, Menu, Pause, Capital, Escape,
    Convert, NonConvert, Accept, ModeChange,
    Space, Prior, Next, End, Home, Left, Right, Up, Down,
    Select, Print, Execute, Snapshot, Insert, Delete, Help,
    LeftWindows, RightWindows, Apps, Sleep,
    NumPad0, NumPad1, NumPad2, NumPad3, NumPad4, NumPad5, NumPad6, NumPad7, NumPad8, NumPad9,
    Multiply, Add, Subtract, Separator, Decimal, Divide,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    F13, F14, F15, F16, F17, F18, F19, F20, F21, F22, F23, F24,
    NumLock, Scroll,
    Semicolon, Slash, Tilde, LeftBracket, RightBracket, BackSlash, Quote, Comma, Underbar, Period, Equality,
    LeftShift, RightShift, LeftControl, RightControl, LeftMenu, RightMenu,
    BrowserBack, BrowserForward, BrowserRefresh, BrowserStop, BrowserSearch, BrowserFavorites, BrowserHome,
    VolumeMute, VolumeDown, VolumeUp,
    MediaNextTrack, MediaPrevTrack, MediaStop, MediaPlayPause,
    LaunchMail, LaunchMediaSelect, LaunchApp1, LaunchApp2,
    Key0, Key1, Key2, Key3, Key4, Key5, Key6, Key7, Key8, Key9,
    A_Key, B_Key, C_Key, D_Key, E_Key, F_Key, G_Key, H_Key, I_Key, J_Key, K_Key, L_Key, M_Key,
    N_Key, O_Key, P_Key, Q_Key, R_Key, S_Key, T_Key, U_Key, V_Key, W_Key, X_Key, Y_Key, Z_Key,

    NumKeys   // 148: the size of every per-key array
};

static_assert(Subtract == 47 && Separator == 48 && Divide == 50, "the numeric pad keys keep their codes");
static_assert(F24 == 74 && Equality == 87 && LaunchApp2 == 111, "the named keys keep their codes");
static_assert(Key0 == 112 && A_Key == 122 && Z_Key == 147 && NumKeys == 148, "digits and letters come last");

// true for a code that has a slot in the per-key arrays
inline bool IsValidKey(int key)
{
    return key >= 0 && key < NumKeys;
}
}
