/*
 * Translates between key codes, key names and SDL scancodes by reading one constant table in
 * different directions. Lookups that start from a key code go through a single range-checked
 * index, so they depend on the row order. Lookups that start from a name or a scancode scan the
 * rows and take the first match. The table is never written, so the functions need no setup and
 * share no changing state. Unknown input gives null or 0, and 0 lies below the first key code, so
 * it cannot be mistaken for a key.
 */
#include "platform/input/keys.h"

#include <SDL.h>
#include <cstring>

namespace platform
{
namespace
{
struct Key
{
    int code;
    const char* name;
    // SDL_SCANCODE_UNKNOWN, which is 0, marks a code that no physical key produces.
    SDL_Scancode scancode;
};

// In code order; the rows behind the last code are second keys of a code.
const Key keys[] = {
    {4, "bs", SDL_SCANCODE_BACKSPACE},
    {5, "tab", SDL_SCANCODE_TAB},
    {6, "return", SDL_SCANCODE_RETURN},
    {7, "shift", SDL_SCANCODE_LSHIFT},
    {8, "ctrl", SDL_SCANCODE_LCTRL},
    {9, "menu", SDL_SCANCODE_LALT},
    {10, "pause", SDL_SCANCODE_PAUSE},
    {11, "capital", SDL_SCANCODE_CAPSLOCK},
    {12, "esc", SDL_SCANCODE_ESCAPE},
    {13, "space", SDL_SCANCODE_SPACE},
    {14, "prior", SDL_SCANCODE_PAGEUP},
    {15, "next", SDL_SCANCODE_PAGEDOWN},
    {16, "end", SDL_SCANCODE_END},
    {17, "home", SDL_SCANCODE_HOME},
    {18, "left", SDL_SCANCODE_LEFT},
    {19, "up", SDL_SCANCODE_UP},
    {20, "right", SDL_SCANCODE_RIGHT},
    {21, "down", SDL_SCANCODE_DOWN},
    {22, "select", SDL_SCANCODE_SELECT},
    {23, "print", SDL_SCANCODE_UNKNOWN},  // today's keyboards have no such key
    {24, "exec", SDL_SCANCODE_EXECUTE},
    {25, "snap", SDL_SCANCODE_PRINTSCREEN},
    {26, "insert", SDL_SCANCODE_INSERT},
    {27, "delete", SDL_SCANCODE_DELETE},
    {28, "help", SDL_SCANCODE_HELP},
    {29, "1", SDL_SCANCODE_1},
    {30, "2", SDL_SCANCODE_2},
    {31, "3", SDL_SCANCODE_3},
    {32, "4", SDL_SCANCODE_4},
    {33, "5", SDL_SCANCODE_5},
    {34, "6", SDL_SCANCODE_6},
    {35, "7", SDL_SCANCODE_7},
    {36, "8", SDL_SCANCODE_8},
    {37, "9", SDL_SCANCODE_9},
    {38, "0", SDL_SCANCODE_0},
    {39, "a", SDL_SCANCODE_A},
    {40, "b", SDL_SCANCODE_B},
    {41, "c", SDL_SCANCODE_C},
    {42, "d", SDL_SCANCODE_D},
    {43, "e", SDL_SCANCODE_E},
    {44, "f", SDL_SCANCODE_F},
    {45, "g", SDL_SCANCODE_G},
    {46, "h", SDL_SCANCODE_H},
    {47, "i", SDL_SCANCODE_I},
    {48, "j", SDL_SCANCODE_J},
    {49, "k", SDL_SCANCODE_K},
    {50, "l", SDL_SCANCODE_L},
    {51, "m", SDL_SCANCODE_M},
    {52, "n", SDL_SCANCODE_N},
    {53, "o", SDL_SCANCODE_O},
    {54, "p", SDL_SCANCODE_P},
    {55, "q", SDL_SCANCODE_Q},
    {56, "r", SDL_SCANCODE_R},
    {57, "s", SDL_SCANCODE_S},
    {58, "t", SDL_SCANCODE_T},
    {59, "u", SDL_SCANCODE_U},
    {60, "v", SDL_SCANCODE_V},
    {61, "w", SDL_SCANCODE_W},
    {62, "x", SDL_SCANCODE_X},
    {63, "y", SDL_SCANCODE_Y},
    {64, "z", SDL_SCANCODE_Z},
    {65, "lwin", SDL_SCANCODE_LGUI},
    {66, "rwin", SDL_SCANCODE_RGUI},
    {67, "apps", SDL_SCANCODE_APPLICATION},
    {68, "num0", SDL_SCANCODE_KP_0},
    {69, "num1", SDL_SCANCODE_KP_1},
    {70, "num2", SDL_SCANCODE_KP_2},
    {71, "num3", SDL_SCANCODE_KP_3},
    {72, "num4", SDL_SCANCODE_KP_4},
    {73, "num5", SDL_SCANCODE_KP_5},
    {74, "num6", SDL_SCANCODE_KP_6},
    {75, "num7", SDL_SCANCODE_KP_7},
    {76, "num8", SDL_SCANCODE_KP_8},
    {77, "num9", SDL_SCANCODE_KP_9},
    {78, "mult", SDL_SCANCODE_KP_MULTIPLY},
    {79, "plus", SDL_SCANCODE_KP_PLUS},
    {80, "sep", SDL_SCANCODE_SEPARATOR},
    {81, "minus", SDL_SCANCODE_KP_MINUS},
    {82, "decimal", SDL_SCANCODE_KP_PERIOD},
    {83, "divide", SDL_SCANCODE_KP_DIVIDE},
    {84, "f1", SDL_SCANCODE_F1},
    {85, "f2", SDL_SCANCODE_F2},
    {86, "f3", SDL_SCANCODE_F3},
    {87, "f4", SDL_SCANCODE_F4},
    {88, "f5", SDL_SCANCODE_F5},
    {89, "f6", SDL_SCANCODE_F6},
    {90, "f7", SDL_SCANCODE_F7},
    {91, "f8", SDL_SCANCODE_F8},
    {92, "f9", SDL_SCANCODE_F9},
    {93, "f10", SDL_SCANCODE_F10},
    {94, "f11", SDL_SCANCODE_F11},
    {95, "f12", SDL_SCANCODE_F12},
    {96, "f13", SDL_SCANCODE_F13},
    {97, "f14", SDL_SCANCODE_F14},
    {98, "f15", SDL_SCANCODE_F15},
    {99, "f16", SDL_SCANCODE_F16},
    {100, "f17", SDL_SCANCODE_F17},
    {101, "f18", SDL_SCANCODE_F18},
    {102, "f19", SDL_SCANCODE_F19},
    {103, "f20", SDL_SCANCODE_F20},
    {104, "f21", SDL_SCANCODE_F21},
    {105, "f22", SDL_SCANCODE_F22},
    {106, "f23", SDL_SCANCODE_F23},
    {107, "f24", SDL_SCANCODE_F24},
    {108, "numlock", SDL_SCANCODE_NUMLOCKCLEAR},
    {109, "scroll", SDL_SCANCODE_SCROLLLOCK},
    {110, "semicolon", SDL_SCANCODE_SEMICOLON},
    {111, "slash", SDL_SCANCODE_SLASH},
    {112, "tilde", SDL_SCANCODE_GRAVE},
    {113, "leftbracket", SDL_SCANCODE_LEFTBRACKET},
    {114, "backslash", SDL_SCANCODE_BACKSLASH},
    {115, "rightbracket", SDL_SCANCODE_RIGHTBRACKET},
    {116, "quote", SDL_SCANCODE_APOSTROPHE},
    {117, "comma", SDL_SCANCODE_COMMA},
    {118, "underbar", SDL_SCANCODE_MINUS},
    {119, "period", SDL_SCANCODE_PERIOD},
    {120, "equality", SDL_SCANCODE_EQUALS},
    // second keys
    {6, "return", SDL_SCANCODE_KP_ENTER},
    {7, "shift", SDL_SCANCODE_RSHIFT},
    {8, "ctrl", SDL_SCANCODE_RCTRL},
    {9, "menu", SDL_SCANCODE_RALT},
};

// Both ends of the range count, hence the + 1: 120 - 4 + 1 = 117 codes, held by rows 0 to 116. The
// second keys start at row 117.
constexpr int numCodes = LastKeyCode - FirstKeyCode + 1;
// Only the number of rows is checked here, not their order. A row put in the wrong place still
// compiles but shifts the codes of its neighbours, so the order has to be kept by hand.
static_assert(sizeof(keys) / sizeof(keys[0]) >= numCodes, "every key code has its row");

// Finds the main row of a code by position, without a search: code 4 is row 0, code 12 is row 8
// and code 120 is row 116. The second keys can't be reached this way, so a code leads to its main
// key.
const Key* Row(int keyCode)
{
    if (keyCode < FirstKeyCode || keyCode > LastKeyCode)
    {
        return nullptr;
    }
    return &keys[keyCode - FirstKeyCode];
}
}

const char* KeyName(int keyCode)
{
    const Key* k = Row(keyCode);
    return k ? k->name : nullptr;
}

// The scan stops after the main rows, since the second keys only repeat names already found there.
// Names must match exactly, so "esc" gives 12 and "Esc" gives 0.
int KeyCodeByName(const char* name)
{
    if (!name)
    {
        return 0;
    }
    for (int i = 0; i < numCodes; i++)
    {
        if (0 == std::strcmp(keys[i].name, name))
        {
            return keys[i].code;
        }
    }
    return 0;
}

int KeyScancode(int keyCode)
{
    // A code outside the range and a code without a physical key both end up as 0, so callers
    // can't tell them apart here.
    const Key* k = Row(keyCode);
    return k ? int(k->scancode) : 0;
}

int KeyCodeByScancode(int scancode)
{
    // Without this test the scan would stop at the "print" row, whose scancode is unknown, and
    // report code 23 for every unidentified key.
    if (scancode == SDL_SCANCODE_UNKNOWN)
    {
        return 0;
    }
    // This scan covers the second keys too, which is what lets both keys of a pair report one
    // code: the left and the right shift both give 7. Going back from 7 gives only the left one,
    // so the round trip isn't exact for second keys.
    for (const Key& k : keys)
    {
        if (int(k.scancode) == scancode)
        {
            return k.code;
        }
    }
    return 0;
}
}
