// The wall safe played through the program's window with the mouse, and its number wheels read as
// a player reads them, in the program's own captures at the smallest display the options offer:
// each wheel shows the digit it stands at on its plate, so the digits on the screen are read back
// here (the plates found by their bright enamel, each digit by which of its seven bars are inked).
// A new game's wheels show 0 0 0 0 0 0; clicked one digit a click to the combination the journal
// gives they show 3 1 4 1 5 9, and the handle then opens the safe.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gfx/image.h"
#include "programrun.h"

using programtest::ProgramRun;
using programtest::ReadCapture;
using programtest::RunProgram;
using programtest::SavedWorld;
using programtest::WriteScript;

namespace
{
// a box of the picture in pixels, both corners inclusive
struct PixelBox
{
    int x0, y0, x1, y1;
};

int Sum(const platform::gfx::DecodedImage& image, int x, int y)
{
    const uint8_t* p = &image.bgra[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return int(p[0]) + int(p[1]) + int(p[2]);
}

// the plate's cream enamel: bright, and warm rather than blue
bool Enamel(const platform::gfx::DecodedImage& image, int x, int y)
{
    const uint8_t* p = &image.bgra[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return Sum(image, x, y) > 540 && p[2] >= p[0];
}

// The wheels' plates: the pieces of bright enamel as large as a plate seen from the safe's camera
// (a tenth to a twentieth of the picture's height, about square), left to right.
std::vector<PixelBox> FindPlates(const platform::gfx::DecodedImage& image)
{
    const int w = image.width, h = image.height;
    std::vector<int> label(size_t(w) * size_t(h), 0);
    std::vector<PixelBox> plates;
    int next = 0;
    for (int y = 0; y < h; y++)
    {
        for (int x = 0; x < w; x++)
        {
            if (label[size_t(y * w + x)] != 0 || !Enamel(image, x, y))
            {
                continue;
            }
            // the piece of enamel joined to this pixel
            PixelBox box{x, y, x, y};
            std::vector<std::pair<int, int>> open{{x, y}};
            label[size_t(y * w + x)] = ++next;
            while (!open.empty())
            {
                const std::pair<int, int> at = open.back();
                open.pop_back();
                box = {std::min(box.x0, at.first), std::min(box.y0, at.second), std::max(box.x1, at.first),
                       std::max(box.y1, at.second)};
                const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& d : around)
                {
                    const int nx = at.first + d[0], ny = at.second + d[1];
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && label[size_t(ny * w + nx)] == 0 &&
                        Enamel(image, nx, ny))
                    {
                        label[size_t(ny * w + nx)] = next;
                        open.push_back({nx, ny});
                    }
                }
            }
            const int bw = box.x1 - box.x0 + 1, bh = box.y1 - box.y0 + 1;
            if (bh >= h / 30 && bh <= h / 8 && bw * 4 >= bh * 3 && bw * 3 <= bh * 4)
            {
                plates.push_back(box);
            }
        }
    }
    std::sort(plates.begin(), plates.end(), [](const PixelBox& a, const PixelBox& b) { return a.x0 < b.x0; });
    return plates;
}

// The digit on a plate, read by which of its seven bars are inked: the middle of each bar in
// the plate's picture (32 texels a side, its enamel from texel 1 to 30), looked at on the
// screen. '?' for no digit's bars.
char ReadDigit(const platform::gfx::DecodedImage& image, const PixelBox& plate)
{
    // the middles of the bars a (top), b, c (right), d (bottom), e, f (left) and g (middle)
    const float bars[7][2] = {{16, 6}, {22, 11}, {22, 21}, {16, 26}, {10, 21}, {10, 11}, {16, 16}};
    int inked = 0;
    for (int i = 0; i < 7; i++)
    {
        const int x = plate.x0 + int((bars[i][0] - 1.0f) / 30.0f * float(plate.x1 - plate.x0 + 1));
        const int y = plate.y0 + int((bars[i][1] - 1.0f) / 30.0f * float(plate.y1 - plate.y0 + 1));
        inked |= (Sum(image, x, y) < 300) ? (1 << i) : 0;
    }
    // the bars of each digit, a as the lowest bit
    const int digits[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    for (int d = 0; d < 10; d++)
    {
        if (digits[d] == inked)
        {
            return char('0' + d);
        }
    }
    return '?';
}

// the digits the wheels show in the capture, left to right
std::string ReadWheels(const platform::gfx::DecodedImage& image)
{
    std::string shown;
    for (const PixelBox& plate : FindPlates(image))
    {
        shown += ReadDigit(image, plate);
    }
    return shown;
}

// A player's way through the safe with the mouse: a right click on the safe asks to enter it, a
// click on the floor before it walks Tobin there and the camera turns to the lock (the safe, a
// state object whose other states' graphics stand elsewhere, is found on the screen); the wheels
// are clicked to the combination, reading their digits on the way, the handle pulled, the letter
// taken out of the open safe (the safe shuts behind it) and examined in the inventory bar.
TEST(SafeWheelsTest, APlayerReadsTheWheelsAsHeTurnsThemToTheCombinationOpensTheSafeAndTakesTheLetter)
{
    std::string script = "wait level cottage within 60\n"
                         "wait idle\n"
                         "click right entity Tresor\n"
                         "click place 2.9 0 -1.4\n"
                         "wait gamestate SafeMinigameActive within 60\n"
                         "wait onscreen entity Tresorrad6\n";
    // the pointer below the lock, off the plates, while the wheels are looked at
    const char* const look = "move at 0.5 0.85\npause 0.5\ncapture ";
    script += std::string(look) + "wheels-new\n";
    const int combination[] = {3, 1, 4, 1, 5, 9};
    for (int wheel = 1; wheel <= 6; wheel++)
    {
        const std::string name = "Tresorrad" + std::to_string(wheel);
        for (int digit = 0; digit < combination[wheel - 1]; digit++)
        {
            script += "click entity " + name + "\n";
        }
        script += "wait attr " + name + " State State" + std::to_string(combination[wheel - 1]) + "\n";
        if (1 == wheel)
        {
            script += std::string(look) + "wheels-first\n";
        }
    }
    script += std::string(look) + "wheels-combination\n";
    script += "click entity Griff\n"
              "wait attr Tresor State Opening within 30\n"
              "click entity lagerliste\n"
              "wait carried lagerliste within 60\n"
              "wait attr Tresor State Closed within 60\n"
              "wait idle\n"
              "move at 0.5 0.995\n"
              "wait inventory\n"
              "click right item lagerliste\n"
              "wait gamestate ExamineItem\n"
              "click at 0.05 0.1\n"
              "wait gamestate Normal\n";
    const std::string path = WriteScript("safescript", script);
    const ProgramRun run =
        RunProgram("SafeScript", {"-level", "cottage", "-w", "800", "-h", "600", "-inputscript", path}, 300);
    ASSERT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("script.txt' played to its end")) << run.log;

    // the digits as they stood: a new game's, the first wheel's after three clicks, the
    // combination's before the handle was pulled
    const platform::gfx::DecodedImage fresh = ReadCapture(run, "wheels-new");
    ASSERT_EQ(800, fresh.width);
    EXPECT_EQ("000000", ReadWheels(fresh)) << "a new game's wheels";
    EXPECT_EQ("300000", ReadWheels(ReadCapture(run, "wheels-first"))) << "the first wheel clicked three times";
    EXPECT_EQ("314159", ReadWheels(ReadCapture(run, "wheels-combination"))) << "the combination clicked in";

    // the world the quit saved: the letter carried and shown in the bar, the safe shut again by
    // the story once it was taken, its quest closed, and Tobin kept from entering it again
    EXPECT_EQ("1|0", SavedWorld(run, "SELECT Inventory || '|' || InventoryHide FROM _Instance_Item WHERE Id = 'letter'"));
    EXPECT_EQ("Closed", SavedWorld(run, "SELECT State FROM _Instance_Safe WHERE Id = 'tresor'"));
    EXPECT_EQ("closed", SavedWorld(run, "SELECT TaskState FROM _Story_Tasks WHERE TaskId = 'OpenWallSafe'"));
}
}
