// The wall safe played through the program's window with the mouse, and its number wheels read as
// a player reads them, in the program's own captures at the smallest display the options offer
// and at the program's own size: each wheel shows the digit it stands at on its plate, so the
// digits on the screen are read back here (the plates found by their bright enamel, each digit by
// which of its seven bars are inked). A new game's wheels show 0 0 0 0 0 0; clicked one digit a
// click to the combination the journal gives they show 3 1 4 1 5 9, and the handle then opens the
// safe. A right click on the safe walks Tobin up to it before the view turns to the lock; the door,
// the wheels and the handle stay where they stand however they are touched and clicked; and no
// frame on the way in or while the letter is taken out is drawn from inside Tobin.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>


#include "platform/gfx/image.h"
#include "programrun.h"
#include "support/testenv.h"

using programtest::ProgramRun;
using programtest::ReadCapture;
using programtest::RunningProgram;
using programtest::RunProgram;
using programtest::SavedWorld;
using programtest::WorldValue;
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

// The share of the picture that its largest patch of one lit colour covers: pixels not dark
// (a channel above 70), each within 2 of its neighbour and within 6 of the patch's first pixel in
// every channel. A camera standing in a character, or so near to him that the near plane cuts
// him, shows his shirt or his skin (plain colours, shaded smoothly) as such a patch over a good
// part of the view; the room's plaster, wood and iron, even seen close, are mottled and break up
// into far smaller ones (an eighth of the view at most, in the sample's safe open or shut).
double LargestFlatShare(const platform::gfx::DecodedImage& image)
{
    const int w = image.width, h = image.height;
    if (w <= 0 || h <= 0)
    {
        return 0.0;
    }
    auto at = [&](int i) { return &image.bgra[size_t(i) * 4]; };
    auto lit = [&](int i) {
        const uint8_t* p = at(i);
        return std::max(p[0], std::max(p[1], p[2])) > 70;
    };
    auto within = [&](int i, int j, int by) {
        const uint8_t *a = at(i), *b = at(j);
        return std::abs(a[0] - b[0]) <= by && std::abs(a[1] - b[1]) <= by && std::abs(a[2] - b[2]) <= by;
    };
    std::vector<bool> seen(size_t(w) * size_t(h), false);
    size_t largest = 0;
    std::vector<int> open;
    for (int start = 0; start < w * h; start++)
    {
        if (seen[size_t(start)] || !lit(start))
        {
            continue;
        }
        seen[size_t(start)] = true;
        open.assign(1, start);
        size_t size = 0;
        while (!open.empty())
        {
            const int i = open.back();
            open.pop_back();
            size++;
            const int x = i % w, y = i / w;
            const int around[4] = {x > 0 ? i - 1 : -1, x < w - 1 ? i + 1 : -1, y > 0 ? i - w : -1, y < h - 1 ? i + w : -1};
            for (const int j : around)
            {
                if (j >= 0 && !seen[size_t(j)] && lit(j) && within(i, j, 2) && within(start, j, 6))
                {
                    seen[size_t(j)] = true;
                    open.push_back(j);
                }
            }
        }
        largest = std::max(largest, size);
    }
    return double(largest) / double(size_t(w) * size_t(h));
}

// the share above which a frame is taken for one drawn from inside (or against) a character
const double FlatShareOfACharacter = 0.25;

// The share of the pixels of a part of the picture (fractions of its width and height) for which
// the test holds, every third pixel looked at
template <typename Test>
double ShareOf(const platform::gfx::DecodedImage& image, double x0, double y0, double x1, double y1, Test test)
{
    int all = 0, found = 0;
    for (int y = int(y0 * image.height); y < int(y1 * image.height); y += 3)
    {
        for (int x = int(x0 * image.width); x < int(x1 * image.width); x += 3)
        {
            const uint8_t* p = &image.bgra[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            all++;
            found += test(int(p[2]), int(p[1]), int(p[0])) ? 1 : 0;
        }
    }
    return all ? double(found) / double(all) : 0.0;
}

// Whether the picture is the safe's view: its door's dark iron fills the middle, where the room
// shows its lit floor and walls (about two fifths dark at most)
bool IsTheLocksView(const platform::gfx::DecodedImage& image)
{
    return ShareOf(image, 0.35, 0.25, 0.65, 0.75, [](int r, int g, int b) { return std::max(r, std::max(g, b)) < 90; }) >
           0.8;
}

// Whether the safe's view shows the handle below the wheels: its brass (yellow, where the door's
// rust is red-brown and its iron grey) over a good part of the lower half of the picture (a
// percent of it in the captures; nothing on the bare door)
bool ShowsTheHandle(const platform::gfx::DecodedImage& image)
{
    return ShareOf(image, 0.0, 0.5, 1.0, 1.0, [](int r, int g, int b) { return r > 30 && g * 20 >= r * 17 && b * 10 < g * 7; }) >
           0.004;
}

// the sixteen numbers of a "Transform" in a query's hex text; empty when it is no such text
std::vector<float> TransformOf(const std::string& hex)
{
    std::vector<float> m;
    if (hex.size() != 128)
    {
        return m;
    }
    for (int i = 0; i < 16; i++)
    {
        uint8_t bytes[4];
        for (int b = 0; b < 4; b++)
        {
            bytes[b] = uint8_t(std::strtoul(hex.substr(size_t(i * 8 + b * 2), 2).c_str(), nullptr, 16));
        }
        float f = 0.0f;
        std::memcpy(&f, bytes, 4);
        m.push_back(f);
    }
    return m;
}

// the value of the query in the world a new game starts from (the built data folder's)
std::string NewWorld(const std::string& sql)
{
    return WorldValue(std::string(BRINHOLT_DATA_DIR) + "/export/db/world.db4", sql);
}

// where the game left an entity's "Transform", next to where a new game has it: x, y, z
std::vector<float> PlaceOf(const std::vector<float>& m)
{
    return m.size() == 16 ? std::vector<float>{m[12], m[13], m[14]} : std::vector<float>();
}

// the level distance between two places (x and z)
float LevelDistance(const std::vector<float>& a, const std::vector<float>& b)
{
    return (a.size() == 3 && b.size() == 3) ? std::hypot(a[0] - b[0], a[2] - b[2]) : 1e9f;
}

// a size of the program's window, named for a failing case
struct WindowSize
{
    int width;
    int height;
};

void PrintTo(const WindowSize& size, std::ostream* out)
{
    *out << size.width << "x" << size.height;
}

// the pictures a run captured under the prefix with the numbers 1 to count ("take-1" ...) whose
// largest patch of one lit colour covers more than a character's share: "take-7 (0.99)"
std::string FramesFromInsideACharacter(const ProgramRun& run, const std::string& prefix, int count)
{
    std::string found;
    for (int i = 1; i <= count; i++)
    {
        const std::string name = prefix + std::to_string(i);
        const double share = LargestFlatShare(ReadCapture(run, name));
        if (share > FlatShareOfACharacter)
        {
            char line[64];
            std::snprintf(line, sizeof(line), "%s (%.2f) ", name.c_str(), share);
            found += line;
        }
    }
    return found;
}

// script lines capturing the frames one after another, each step a frame of its own
std::string CaptureFrames(const std::string& prefix, int count)
{
    std::string lines;
    for (int i = 1; i <= count; i++)
    {
        lines += "capture " + prefix + std::to_string(i) + "\n";
    }
    return lines;
}

// Script lines that enter the lock by a right click on the safe once the cottage is ready and
// click its wheels to the combination 3 1 4 1 5 9, each wheel waited for; afterFirst follows
// the first wheel's lines
std::string EnterAndDial(const std::string& afterFirst = "")
{
    std::string script = "wait level cottage within 60\n"
                         "wait idle\n"
                         "click right entity Tresor\n"
                         "wait gamestate SafeMinigameActive within 60\n"
                         "wait onscreen entity Tresorrad6\n";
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
            script += afterFirst;
        }
    }
    return script;
}

// the safe's door, its wheels and its handle: their tables and names
const struct
{
    const char* table;
    const char* name;
} SafeParts[] = {
    {"_Instance_Safe", "Tresor"},          {"_Instance_SafeWheel", "Tresorrad1"},
    {"_Instance_SafeWheel", "Tresorrad2"}, {"_Instance_SafeWheel", "Tresorrad3"},
    {"_Instance_SafeWheel", "Tresorrad4"}, {"_Instance_SafeWheel", "Tresorrad5"},
    {"_Instance_SafeWheel", "Tresorrad6"}, {"_Instance_SafeHandle", "Griff"},
};

class SafeWheelsTest : public testing::TestWithParam<WindowSize>
{
};

// A player's way through the safe with the mouse: a right click on the safe walks Tobin up to it
// and the camera turns to the lock (the safe, a state object whose other states' graphics stand
// elsewhere, is found on the screen); the wheels are clicked to the combination, reading their
// digits on the way, the handle pulled, the letter taken out of the open safe (the safe shuts
// behind it) and examined in the inventory bar. Every frame from the click on the letter until
// the view is back in the room is looked at: none is drawn from inside Tobin, who takes it.
TEST_P(SafeWheelsTest, APlayerReadsTheWheelsAsHeTurnsThemToTheCombinationOpensTheSafeAndTakesTheLetter)
{
    const WindowSize size = GetParam();
    // the pointer below the lock, off the plates, while the wheels are looked at
    const std::string look = "move at 0.5 0.85\npause 0.5\ncapture ";
    std::string script = EnterAndDial(look + "wheels-first\n");
    // the new game's wheels are looked at before the first click
    script.insert(script.find("click entity Tresorrad1\n"), look + "wheels-new\n");
    script += look + "wheels-combination\n";
    // the letter's taking, frame by frame: Tobin fetches it, the safe shuts, the view turns back
    const int takeFrames = 40;
    script += "click entity Griff\n"
              "wait attr Tresor State Opening within 30\n"
              "click entity lagerliste\n" +
              CaptureFrames("take-", takeFrames) +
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
    const ProgramRun run = RunProgram("SafeScript",
                                      {"-level", "cottage", "-w", std::to_string(size.width), "-h",
                                       std::to_string(size.height), "-inputscript", path},
                                      300);
    ASSERT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("script.txt' played to its end")) << run.log;

    // the digits as they stood: a new game's, the first wheel's after three clicks, the
    // combination's before the handle was pulled
    const platform::gfx::DecodedImage fresh = ReadCapture(run, "wheels-new");
    ASSERT_EQ(size.width, fresh.width);
    EXPECT_EQ("000000", ReadWheels(fresh)) << "a new game's wheels";
    EXPECT_EQ("300000", ReadWheels(ReadCapture(run, "wheels-first"))) << "the first wheel clicked three times";
    EXPECT_EQ("314159", ReadWheels(ReadCapture(run, "wheels-combination"))) << "the combination clicked in";
    EXPECT_EQ("", FramesFromInsideACharacter(run, "take-", takeFrames))
        << "frames of the letter's taking drawn from inside Tobin (a lit colour over that share of them)";

    // the world the quit saved: the letter carried and shown in the bar, the safe shut again by
    // the story once it was taken, its quest closed, and Tobin kept from entering it again
    EXPECT_EQ("1|0", SavedWorld(run, "SELECT Inventory || '|' || InventoryHide FROM _Instance_Item WHERE Id = 'letter'"));
    EXPECT_EQ("Closed", SavedWorld(run, "SELECT State FROM _Instance_Safe WHERE Id = 'tresor'"));
    EXPECT_EQ("closed", SavedWorld(run, "SELECT TaskState FROM _Story_Tasks WHERE TaskId = 'OpenWallSafe'"));
}

// the smallest display the options offer, and the program's own size
INSTANTIATE_TEST_SUITE_P(Sizes, SafeWheelsTest, testing::Values(WindowSize{800, 600}, WindowSize{1024, 768}));

// The letter taken, the story shuts the safe while the player still looks at its lock, and the
// view goes back to the room: every frame of the lock from the one the safe begins to shut in
// shows its door with the six wheels at the digits they were left at and its handle, never the
// bare door nor the wheels turned back; the room then shows the view from where Tobin stands, and
// the game keeps the handle and the wheels on the door where a new game has them.
TEST(SafeShutTest, TheSafeShutsWithItsWheelsAtTheirDigitsAndItsHandleInEveryFrame)
{
    std::string script = EnterAndDial();
    // the pointer below the lock, off the plates and the handle, while the frames are taken
    const int shutFrames = 12;
    script += "click entity Griff\n"
              "wait attr Tresor State Opening within 30\n"
              "click entity lagerliste\n"
              "move at 0.5 0.85\n"
              "wait attr Tresor State Closing within 60\n" +
              CaptureFrames("shut-", shutFrames) +
              "wait attr Tresor State Closed within 60\n"
              "wait idle\n"
              "close\n";
    const ProgramRun run = RunProgram(
        "SafeShut", {"-level", "cottage", "-w", "800", "-h", "600", "-inputscript", WriteScript("safeshut", script)}, 240);
    ASSERT_EQ(0, run.exitCode) << run.log;

    // the lock's frames first, then the room's
    int lockFrames = 0;
    bool inRoom = false;
    for (int i = 1; i <= shutFrames; i++)
    {
        const std::string name = "shut-" + std::to_string(i);
        SCOPED_TRACE(name);
        const platform::gfx::DecodedImage frame = ReadCapture(run, name);
        ASSERT_EQ(800, frame.width);
        if (!IsTheLocksView(frame))
        {
            inRoom = true;
            continue;
        }
        EXPECT_FALSE(inRoom) << "the lock's view again after the room's";
        lockFrames++;
        EXPECT_EQ("314159", ReadWheels(frame)) << "the wheels at the digits they were left at";
        EXPECT_TRUE(ShowsTheHandle(frame)) << "the handle on the shut door";
    }
    EXPECT_GT(lockFrames, 0) << "no frame of the lock was taken while the safe shut";
    EXPECT_TRUE(inRoom) << "the view never went back to the room";

    // kept: the safe shut, its door, handle and wheels where a new game has them, at their digits
    EXPECT_EQ("Closed", SavedWorld(run, "SELECT State FROM _Instance_Safe WHERE Id = 'tresor'"));
    for (const auto& part : SafeParts)
    {
        SCOPED_TRACE(part.name);
        const std::string sql = std::string("SELECT hex(Transform) FROM ") + part.table + " WHERE Name = '" + part.name + "'";
        const std::vector<float> kept = PlaceOf(TransformOf(SavedWorld(run, sql)));
        const std::vector<float> start = PlaceOf(TransformOf(NewWorld(sql)));
        ASSERT_EQ(3u, kept.size());
        ASSERT_EQ(3u, start.size());
        EXPECT_NEAR(start[1], kept[1], 0.005f) << "its height on the door";
    }
    EXPECT_EQ("State3|State1|State4|State1|State5|State9",
              SavedWorld(run, "SELECT group_concat(State, '|') FROM (SELECT State FROM _Instance_SafeWheel ORDER BY Name)"));
}

// Where a right click on the safe leaves Tobin: the view turns to the lock once he stands where
// the minigame sends him, at the safe's anim-set object "SafeSet" (as near as its camera trigger
// asks), not a step from where he was. From the cottage door, across the room;
// and from the floor where the camera of the safe's view stands, a step before the lock, where
// a view turned at once is drawn from inside him. The lock's frames are read: the wheels show
// 0 0 0 0 0 0, and none is one patch of his shirt or skin.
TEST(SafeEntryTest, ARightClickOnTheSafeWalksTobinUpToItAndOnlyThenTurnsTheViewToTheLock)
{
    const struct
    {
        const char* from;
        const char* walk;   // the script's lines that bring Tobin there first
    } starts[] = {
        {"the cottage door", ""},
        {"the foot of the safe's camera", "wait onscreen place 2.95 0 -0.7\nclick place 2.95 0 -0.7\nwait idle\n"},
    };
    for (const auto& start : starts)
    {
        SCOPED_TRACE(start.from);
        const std::string script = std::string("wait level cottage within 60\nwait idle\n") + start.walk +
                                   "click right entity Tresor\n"
                                   "wait gamestate SafeMinigameActive within 60\n" +
                                   CaptureFrames("lock-", 5) +
                                   "wait onscreen entity Tresorrad6\n"
                                   "move at 0.5 0.85\n"
                                   "pause 0.5\n"
                                   "capture wheels\n"
                                   "close\n";
        const ProgramRun run = RunProgram("SafeEntry", {"-level", "cottage", "-w", "800", "-h", "600",
                                                        "-inputscript", WriteScript("safeentry", script)},
                                          180);
        ASSERT_EQ(0, run.exitCode) << run.log;
        EXPECT_EQ("", FramesFromInsideACharacter(run, "lock-", 5)) << "frames of the lock drawn from inside Tobin";
        EXPECT_EQ("000000", ReadWheels(ReadCapture(run, "wheels")));

        // where the closed game kept Tobin, next to where the minigame sends him
        const std::vector<float> tobin =
            PlaceOf(TransformOf(SavedWorld(run, "SELECT hex(Transform) FROM _Instance_PC WHERE Id = 'tobin'")));
        const std::vector<float> stand =
            PlaceOf(TransformOf(NewWorld("SELECT hex(Transform) FROM _Instance_AnimSetObject WHERE Id = 'safe_set'")));
        ASSERT_EQ(3u, tobin.size());
        ASSERT_EQ(3u, stand.size());
        EXPECT_LT(LevelDistance(tobin, stand), 0.6f)
            << "Tobin stands at " << tobin[0] << " " << tobin[2] << ", the minigame sends him to " << stand[0] << " "
            << stand[2];
    }
}

// Tobin walked up against the lock and along it before the player asks to enter it: his body
// presses on the wheels and the handle. Then the wheels and the handle are clicked, the door beside the lock
// (which leaves the lock), the safe entered again and the wheels clicked again. The door, each
// wheel and the handle stand where a new game has them, turned by no more than a degree, the
// wheels read 3 3 3 3 3 3 on the screen, and the room shows the safe shut in its frame.
TEST(SafeEntryTest, TheDoorTheWheelsAndTheHandleStayWhereTheyStandWhateverTouchesAndClicksThem)
{
    std::string wheels;
    for (int wheel = 1; wheel <= 6; wheel++)
    {
        wheels += "click entity Tresorrad" + std::to_string(wheel) + "\n";
    }
    const std::string script = std::string("wait level cottage within 60\n"
                                           "wait idle\n"
                                           "wait onscreen place 3.3 0 -0.7\n"
                                           "click place 3.3 0 -0.7\n"
                                           "wait idle\n"
                                           "wait onscreen place 3.5 0 -0.7\n"
                                           "click place 3.5 0 -0.7\n"
                                           "wait idle\n"
                                           "wait onscreen place 3.5 0 -0.55\n"
                                           "click place 3.5 0 -0.55\n"
                                           "wait idle\n"
                                           "wait onscreen place 3.5 0 -0.85\n"
                                           "click place 3.5 0 -0.85\n"
                                           "wait idle\n"
                                           "wait onscreen place 3.5 0 -0.55\n"
                                           "click place 3.5 0 -0.55\n"
                                           "wait idle\n"
                                           "click right entity Tresor\n"
                                           "wait gamestate SafeMinigameActive within 60\n"
                                           "wait onscreen entity Tresorrad6\n") +
                               wheels + wheels +
                               "click entity Griff\n"
                               // the door between the wheels and the handle, off the lock: the lock is left
                               "click at 0.3 0.55\n"
                               "wait gamestate Normal within 60\n"
                               "wait idle\n"
                               "click right entity Tresor\n"
                               "wait gamestate SafeMinigameActive within 60\n"
                               "wait onscreen entity Tresorrad6\n" +
                               wheels +
                               "click entity Griff\n"
                               "move at 0.5 0.85\n"
                               "pause 0.5\n"
                               "capture wheels\n"
                               "click at 0.3 0.55\n"
                               "wait gamestate Normal within 60\n"
                               "wait idle\n"
                               "capture room\n"
                               "close\n";
    const ProgramRun run = RunProgram(
        "SafeTouched", {"-level", "cottage", "-w", "800", "-h", "600", "-inputscript", WriteScript("safetouched", script)},
        240);
    ASSERT_EQ(0, run.exitCode) << run.log;
    EXPECT_EQ("333333", ReadWheels(ReadCapture(run, "wheels"))) << "each wheel turned three digits, upright";

    // a degree's turn moves an axis of unit length by 0.017; the place may move a few millimetres
    const float turn = 0.0175f, shift = 0.005f;
    for (const auto& part : SafeParts)
    {
        SCOPED_TRACE(part.name);
        const std::string sql = std::string("SELECT hex(Transform) FROM ") + part.table + " WHERE Name = '" + part.name + "'";
        const std::vector<float> kept = TransformOf(SavedWorld(run, sql));
        const std::vector<float> start = TransformOf(NewWorld(sql));
        ASSERT_EQ(16u, kept.size());
        ASSERT_EQ(16u, start.size());
        for (int i = 0; i < 16; i++)
        {
            EXPECT_NEAR(start[size_t(i)], kept[size_t(i)], (i >= 12) ? shift : turn)
                << "number " << i << " of its transform (the rows of its axes, then its place)";
        }
    }
}

// Left at the lock, by the window closed or by SIGTERM half a second after a wheel was clicked,
// and continued from the main menu: the game keeps the camera on the room's view Tobin entered the
// lock from, and the continued game shows the room from where he stands (not his back on the
// lock's view, where nothing takes a click); the safe is entered again by a right click, its
// wheel at the digit it was clicked to.
TEST(SafeContinueTest, AGameLeftAtTheLockContinuesInTheRoomsViewWithTheSafeToEnter)
{
    const struct
    {
        const char* how;
        bool signal;
    } ways[] = {{"the window closed", false}, {"SIGTERM", true}};
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.how);
        const std::string home = testenv::MakeTempDir("SafeContinue");
        const std::string left = std::string("wait level cottage within 60\n"
                                             "wait idle\n"
                                             "click right entity Tresor\n"
                                             "wait gamestate SafeMinigameActive within 60\n"
                                             "wait onscreen entity Tresorrad6\n"
                                             "click entity Tresorrad1\n"
                                             "wait attr Tresorrad1 State State1\n") +
                                 (way.signal ? "pause 120\nend\n" : "pause 0.5\nclose\n");
        const RunningProgram first = programtest::StartProgram(
            home, "", {"-level", "cottage", "-w", "800", "-h", "600", "-inputscript", WriteScript("safeleft", left)});
        if (way.signal)
        {
            ASSERT_TRUE(programtest::WaitForLog(first, "wait attr Tresorrad1 State State1"));
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            ASSERT_EQ(0, kill(first.pid, SIGTERM));
        }
        const ProgramRun leftRun = programtest::WaitForProgram(first, 180);
        // asked to end by the signal, the program ends cleanly with its script's pause unplayed (1)
        ASSERT_EQ(way.signal ? 1 : 0, leftRun.exitCode) << leftRun.log;
        ASSERT_NE(std::string::npos, leftRun.log.find("Application: Foundation server closed")) << leftRun.log;
        EXPECT_EQ("cottage_table_view",
                  SavedWorld(leftRun, "SELECT CameraPath FROM _Instance_GameCamera WHERE Id = 'cottage_game_camera'"))
            << "the view the lock was entered from";

        const std::string continued = "wait state MainScreen within 120\n"
                                      "wait enabled continuegame\n"
                                      "click ui continuegame\n"
                                      "wait level cottage within 120\n"
                                      "wait idle\n"
                                      "move at 0.5 0.85\n"
                                      "pause 1\n"
                                      "capture continued\n"
                                      "wait onscreen entity Tresor\n"
                                      "click right entity Tresor\n"
                                      "wait gamestate SafeMinigameActive within 60\n"
                                      "wait onscreen entity Tresorrad6\n"
                                      "move at 0.5 0.85\n"
                                      "pause 0.5\n"
                                      "capture lock\n"
                                      "close\n";
        const RunningProgram second =
            programtest::StartProgram(home, "", {"-w", "800", "-h", "600", "-inputscript", WriteScript("safecontinued", continued)});
        const ProgramRun run = programtest::WaitForProgram(second, 240);
        ASSERT_EQ(0, run.exitCode) << run.log;
        const platform::gfx::DecodedImage room = ReadCapture(run, "continued");
        ASSERT_EQ(800, room.width);
        EXPECT_FALSE(IsTheLocksView(room)) << "the continued game shows the lock's view";
        EXPECT_LT(LargestFlatShare(room), FlatShareOfACharacter) << "Tobin's body fills the continued game's view";
        EXPECT_EQ("100000", ReadWheels(ReadCapture(run, "lock"))) << "entered again, the wheel as it was clicked";
    }
}

// Left on the way to the lock, the window closed as Tobin walks up to the safe, and continued: he
// walks on and the view turns to the lock; a click on the door off the wheels then leaves the
// lock for the room's view the game went on in, where the safe can be entered again.
TEST(SafeContinueTest, AGameLeftOnTheWayToTheLockLeavesItForTheRoomsView)
{
    const std::string home = testenv::MakeTempDir("SafeWalkContinue");
    const std::string left = "wait level cottage within 60\n"
                             "wait idle\n"
                             "click right entity Tresor\n"
                             "pause 0.3\n"
                             "close\n";
    const ProgramRun leftRun = programtest::WaitForProgram(
        programtest::StartProgram(home, "", {"-level", "cottage", "-w", "800", "-h", "600", "-inputscript",
                                             WriteScript("safewalkleft", left)}),
        180);
    ASSERT_EQ(0, leftRun.exitCode) << leftRun.log;
    const std::string continued = "wait state MainScreen within 120\n"
                                  "wait enabled continuegame\n"
                                  "click ui continuegame\n"
                                  "wait level cottage within 120\n"
                                  "wait gamestate SafeMinigameActive within 60\n"
                                  "wait onscreen entity Tresorrad6\n"
                                  // the door between the wheels and the handle, off the lock
                                  "click at 0.3 0.55\n"
                                  "wait gamestate Normal within 60\n"
                                  "wait idle\n"
                                  "move at 0.5 0.85\n"
                                  "pause 1\n"
                                  "capture room\n"
                                  "wait onscreen entity Tresor\n"
                                  "click right entity Tresor\n"
                                  "wait gamestate SafeMinigameActive within 60\n"
                                  "close\n";
    const ProgramRun run = programtest::WaitForProgram(
        programtest::StartProgram(home, "", {"-w", "800", "-h", "600", "-inputscript", WriteScript("safewalkon", continued)}),
        240);
    ASSERT_EQ(0, run.exitCode) << run.log;
    const platform::gfx::DecodedImage room = ReadCapture(run, "room");
    ASSERT_EQ(800, room.width);
    EXPECT_FALSE(IsTheLocksView(room)) << "the lock left, its view stays";
    EXPECT_LT(LargestFlatShare(room), FlatShareOfACharacter) << "Tobin's body fills the view";
    const size_t leaving = run.log.find("click at 0.3 0.55");
    ASSERT_NE(std::string::npos, leaving) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("Moved to path cottage_table_view!", leaving))
        << "the room's view taken again as the lock was left\n"
        << run.log;
}

// One click on the safe's handle with the button held as a hand holds it and the mouse left where
// it was (sample/scripts/heldhandle.txt): the safe opens and the door brings the letter under the
// resting mouse, but the click acted on the handle it was pressed on, and the letter stays in the
// open safe until a click of its own takes it. The wheels clicked with the button held turn a
// digit a click.
TEST(SafeHandleTest, AHeldClickOnTheHandleLeavesTheLetterInTheOpenSafeForAClickOfItsOwn)
{
    const ProgramRun run = RunProgram(
        "HeldHandle", {"-level", "cottage", "-inputscript", BRINHOLT_DATA_DIR "/export/scripts/heldhandle.txt"}, 300);
    ASSERT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("heldhandle.txt' played to its end")) << run.log;
}

// At the lock the cursor shows what a click there does, whatever was hovered before: the arrow
// going round over a wheel (it turns), the closed hand over the handle (it is pulled), the door
// with its arrow out over the door off the row of wheels (a click there leaves the lock).
TEST(SafeEntryTest, TheCursorAtTheLockShowsWhatAClickThereDoes)
{
    // the door between the wheels and the handle, off the lock (the picture's 800 x 600)
    const std::string door = "move at 0.3 0.55\nwait cursor Exit within 5\n";
    const std::string script = std::string("wait level cottage within 60\n"
                                           "wait idle\n"
                                           "click right entity Tresor\n"
                                           "wait gamestate SafeMinigameActive within 60\n"
                                           "wait onscreen entity Tresorrad6\n") +
                               door +
                               "move entity Tresorrad3\n"
                               "wait cursor Turn within 5\n" +
                               door +
                               "move entity Griff\n"
                               "wait cursor Grab within 5\n" +
                               door +
                               "move entity Tresorrad6\n"
                               "wait cursor Turn within 5\n" +
                               door + "close\n";
    const ProgramRun run = RunProgram(
        "SafeCursors", {"-level", "cottage", "-w", "800", "-h", "600", "-inputscript", WriteScript("safecursors", script)},
        180);
    EXPECT_EQ(0, run.exitCode) << run.log;
}
}
