/*
 * Checks the key table from each side: code to name, name to code, code to SDL scancode and
 * scancode to code. Codes run without gaps from 4 to 120, and 0 stands for "nothing" wherever a
 * number is returned. Some tests walk the whole range to prove the pairs of functions undo each
 * other; the others compare single rows with literal values, which catches a shift of the whole
 * table that a round trip would miss.
 */
#include "platform/input/keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
TEST(KeysTest, EveryCodeHasOneNameAndTheNameLeadsBackToIt)
{
    std::set<std::string> names;
    for (int code = platform::FirstKeyCode; code <= platform::LastKeyCode; code++)
    {
        SCOPED_TRACE(testing::Message() << "code " << code);
        const char* name = platform::KeyName(code);
        // Must stop here on null, since building a std::string from a null pointer is undefined.
        ASSERT_NE(nullptr, name);
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(name).second) << "name used twice: " << name;
        EXPECT_EQ(code, platform::KeyCodeByName(name));
    }
    // 120 - 4 + 1.
    EXPECT_EQ(117u, names.size());
}

TEST(KeysTest, NamesSitAtTheirCodes)
{
    // Mostly the ends of runs, so a missing or extra key inside one shows. The digits go from "1"
    // at 29 to "0" at 38, with zero last; the letters from 39 to 39 + 25 = 64; the function keys
    // from 84 to 84 + 23 = 107.
    const struct
    {
        const char* name;
        int code;
    } rows[] = {{"bs", 4}, {"space", 13}, {"help", 28}, {"1", 29}, {"0", 38}, {"a", 39}, {"z", 64},
                {"num0", 68}, {"divide", 83}, {"f1", 84}, {"f24", 107}, {"numlock", 108}, {"equality", 120}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(row.name, platform::KeyName(row.code));
    }
}

// The named codes the editing and list widgets use must name the keys the table gives them.
TEST(KeysTest, NamedCodesAreTheTablesKeys)
{
    // The first digit is "1", not "0", as the table puts zero after nine. The first and last
    // letter must be "a" and "z" for a range check between them to cover the alphabet.
    const struct
    {
        platform::KeyCode code;
        const char* name;
    } rows[] = {{platform::KeyBackspace, "bs"}, {platform::KeyTab, "tab"},      {platform::KeyReturn, "return"},
                {platform::KeyShift, "shift"},  {platform::KeyCtrl, "ctrl"},    {platform::KeyEscape, "esc"},
                {platform::KeySpace, "space"},  {platform::KeyEnd, "end"},      {platform::KeyHome, "home"},
                {platform::KeyLeft, "left"},    {platform::KeyUp, "up"},        {platform::KeyRight, "right"},
                {platform::KeyDown, "down"},    {platform::KeyInsert, "insert"}, {platform::KeyDelete, "delete"},
                {platform::KeyFirstDigit, "1"}, {platform::KeyFirstLetter, "a"}, {platform::KeyLastLetter, "z"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(row.name, platform::KeyName(row.code));
    }
}

TEST(KeysTest, CodesAndNamesOutsideTheTableGiveNothing)
{
    // The neighbours just below and just above the range.
    EXPECT_EQ(nullptr, platform::KeyName(3));
    EXPECT_EQ(nullptr, platform::KeyName(121));
    // Names are matched by case: "space" exists, "Space" doesn't.
    EXPECT_EQ(0, platform::KeyCodeByName("Space"));
    EXPECT_EQ(0, platform::KeyCodeByName("jump"));
    EXPECT_EQ(0, platform::KeyCodeByName(""));
    EXPECT_EQ(0, platform::KeyCodeByName(nullptr));
    EXPECT_EQ(0, platform::KeyScancode(0));
    EXPECT_EQ(0, platform::KeyCodeByScancode(SDL_SCANCODE_UNKNOWN));
    // A real key that the table has no code for gives 0, the same as the unknown scancode.
    EXPECT_EQ(0, platform::KeyCodeByScancode(SDL_SCANCODE_MUTE));
}

TEST(KeysTest, ScancodesAndCodesMapBothWays)
{
    // Counts the keys that were really compared. Without it, a KeyScancode that returned 0 for
    // everything would skip each round and pass.
    int withScancode = 0;
    for (int code = platform::FirstKeyCode; code <= platform::LastKeyCode; code++)
    {
        SCOPED_TRACE(platform::KeyName(code));
        const int sc = platform::KeyScancode(code);
        if (sc == 0)
        {
            continue;
        }
        withScancode++;
        EXPECT_EQ(code, platform::KeyCodeByScancode(sc));
    }
    // every key but "print", which today's keyboards lack
    EXPECT_EQ(116, withScancode);
    EXPECT_EQ(0, platform::KeyScancode(platform::KeyCodeByName("print")));

    // Several scancodes may lead to one code, so the right-hand and keypad keys are checked in
    // this direction only. The loop above can't reach them, since it starts from codes and a code
    // gives just its main key.
    const struct
    {
        SDL_Scancode sc;
        const char* name;
    } rows[] = {{SDL_SCANCODE_SPACE, "space"}, {SDL_SCANCODE_A, "a"}, {SDL_SCANCODE_0, "0"},
                {SDL_SCANCODE_KP_0, "num0"}, {SDL_SCANCODE_GRAVE, "tilde"}, {SDL_SCANCODE_MINUS, "underbar"},
                {SDL_SCANCODE_PRINTSCREEN, "snap"}, {SDL_SCANCODE_F13, "f13"},
                // the second keys of a code
                {SDL_SCANCODE_RSHIFT, "shift"}, {SDL_SCANCODE_RCTRL, "ctrl"}, {SDL_SCANCODE_RALT, "menu"},
                {SDL_SCANCODE_KP_ENTER, "return"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(row.name, platform::KeyName(platform::KeyCodeByScancode(row.sc)));
    }
    // a code names the main key of a pair
    EXPECT_EQ(int(SDL_SCANCODE_LSHIFT), platform::KeyScancode(platform::KeyCodeByName("shift")));
    // The main Enter key and not the keypad's, though both lead to this code.
    EXPECT_EQ(int(SDL_SCANCODE_RETURN), platform::KeyScancode(platform::KeyCodeByName("return")));
}
}
