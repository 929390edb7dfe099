// The pointer a player sees, in the program's own captures of an input script's run: before any
// mouse event no pointer stands in the top-left corner (where the mouse need not be); after
// "Quit to menu" and after the credits movie the main menu shows exactly one pointer, at the
// mouse, and no button lit up while the mouse is away from the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx/image.h"
#include "programrun.h"
#include "support/testenv.h"

using programtest::ProgramRun;
using programtest::ReadCapture;
using programtest::RunProgram;
using programtest::WriteScript;

namespace
{
const int Width = 640;
const int Height = 480;

// a box of the picture in pixels, lo inclusive, hi exclusive
struct Box
{
    int x0, y0, x1, y1;
    bool Holds(int x, int y) const { return (x >= x0) && (x < x1) && (y >= y0) && (y < y1); }
};

// the box a pointer with its hot spot at the top-left takes with the mouse at (fx, fy)
Box PointerBox(float fx, float fy)
{
    const int x = int(fx * Width);
    const int y = int(fy * Height);
    return {x - 4, y - 4, x + 32, y + 40};
}

int Luminance(const platform::gfx::DecodedImage& image, int x, int y)
{
    const size_t i = (size_t(y) * size_t(image.width) + size_t(x)) * 4;
    return (image.bgra[i] + image.bgra[i + 1] + image.bgra[i + 2]) / 3;
}

// pixels of the box far brighter than the box's middle brightness: the light strokes of a
// pointer over the dark ceiling of the corner
int BrightPixels(const platform::gfx::DecodedImage& image, const Box& box)
{
    std::vector<int> values;
    for (int y = box.y0; y < box.y1; y++)
    {
        for (int x = box.x0; x < box.x1; x++)
        {
            values.push_back(Luminance(image, x, y));
        }
    }
    std::vector<int> sorted = values;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const int median = sorted[sorted.size() / 2];
    return int(std::count_if(values.begin(), values.end(), [median](int v) { return v > median + 50; }));
}

// pixels of the two pictures that differ, inside the boxes (inside) or outside all of them
int Differing(const platform::gfx::DecodedImage& a, const platform::gfx::DecodedImage& b,
              const std::vector<Box>& boxes, bool inside)
{
    int count = 0;
    for (int y = 0; y < a.height; y++)
    {
        for (int x = 0; x < a.width; x++)
        {
            const bool held = std::any_of(boxes.begin(), boxes.end(), [x, y](const Box& box) { return box.Holds(x, y); });
            if (held != inside)
            {
                continue;
            }
            const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 4;
            const int difference = std::abs(a.bgra[i] - b.bgra[i]) + std::abs(a.bgra[i + 1] - b.bgra[i + 1]) +
                                   std::abs(a.bgra[i + 2] - b.bgra[i + 2]);
            count += (difference > 48) ? 1 : 0;
        }
    }
    return count;
}

const Box Corner = {0, 0, 28, 36};
}

// In a level started before the mouse ever moved, the frame holds no pointer in the corner; the
// mouse moved then brings the pointer where it is.
TEST(MousePointerTest, BeforeAnyMouseEventNoPointerStandsInTheCorner)
{
    const std::string path = WriteScript("pointerlevel", "wait level cottage within 60\n"
                                                         "pause 1\n"
                                                         "capture unmoved\n");
    const ProgramRun run = RunProgram("PointerLevel", {"-level", "cottage", "-w", "640", "-h", "480",
                                                       "-inputscript", path});
    ASSERT_EQ(0, run.exitCode) << run.log;
    const platform::gfx::DecodedImage unmoved = ReadCapture(run, "unmoved");
    ASSERT_EQ(Width, unmoved.width);
    EXPECT_LE(BrightPixels(unmoved, Corner), 2) << "a pointer in the top-left corner";
}

// The main menu as the player comes back to it from a game ("Quit to menu", whose button stands
// where the menu's "Credits" does) and from the credits movie (the mouse moved away from "Credits"
// while it played). With the mouse at A and then at B, away from the buttons, the menu is the
// picture it was before, with the mouse at A, but where a pointer may stand and, after a game,
// the "Continue" button it enables: no button lit up. After a game the game's pointer is drawn:
// the pictures at A and at B differ at A and at B (one pointer, at the mouse) and nowhere else
// (no second pointer). In no picture does a pointer stand in the corner.
TEST(MousePointerTest, TheMainMenuShowsOnePointerAtTheMouseAndNoLitButtonAfterAGameAndAfterTheCredits)
{
    struct Row
    {
        const char* label;
        const char* way;  // the steps from the first menu to the menu again
        bool gamePointer; // the game's own pointer is drawn (after a game); else the system's
    };
    const Row rows[] = {
        {"QuitToMenu",
         "click ui NewGame\n"
         "wait idle within 90\n"
         "key Escape\n"
         "wait shown Quit\n"
         "click ui Quit\n"
         "wait state MainScreen within 60\n",
         true},
        {"Credits",
         "click ui Credits\n"
         "wait state CreditsScreen\n"
         "move at 0.5 0.15\n"
         "wait state MainScreen within 60\n",
         false},
    };
    const float ax = 0.08f, ay = 0.85f, bx = 0.85f, by = 0.9f;
    const Box continueButton = {230, 195, 410, 235};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        const std::string path = WriteScript(row.label, std::string("wait state MainScreen within 60\n"
                                                                    "move at 0.08 0.85\n"
                                                                    "pause 1\n"
                                                                    "capture before\n") +
                                                            row.way +
                                                            "move at 0.08 0.85\n"
                                                            "pause 1\n"
                                                            "capture at-a\n"
                                                            "move at 0.85 0.9\n"
                                                            "pause 1\n"
                                                            "capture at-b\n");
        const ProgramRun run = RunProgram(row.label, {"-w", "640", "-h", "480", "-inputscript", path});
        ASSERT_EQ(0, run.exitCode) << run.log;
        const platform::gfx::DecodedImage before = ReadCapture(run, "before");
        const platform::gfx::DecodedImage a = ReadCapture(run, "at-a");
        const platform::gfx::DecodedImage b = ReadCapture(run, "at-b");
        ASSERT_EQ(Width, a.width);
        ASSERT_EQ(a.bgra.size(), b.bgra.size());
        ASSERT_EQ(a.bgra.size(), before.bgra.size());
        EXPECT_LE(Differing(before, a, {PointerBox(ax, ay), continueButton}, false), 8)
            << "the menu differs from the one before away from the mouse";
        if (row.gamePointer)
        {
            EXPECT_GT(Differing(a, b, {PointerBox(ax, ay)}, true), 20) << "no pointer at A";
            EXPECT_GT(Differing(a, b, {PointerBox(bx, by)}, true), 20) << "no pointer at B";
        }
        EXPECT_LE(Differing(a, b, {PointerBox(ax, ay), PointerBox(bx, by)}, false), 8)
            << "the pictures differ away from the mouse";
        EXPECT_LE(BrightPixels(before, Corner), 2) << "a pointer in the top-left corner";
        EXPECT_LE(BrightPixels(a, Corner), 2) << "a pointer in the top-left corner";
    }
}
