// The story's words as a player reads them, in the program started as a player starts it and
// played through its window by an input script: Mara's greeting stays in the dialog bar long
// enough to be read and a right click skips it; a remark of Tobin's, under way when J opens the
// journal or L the quest log, or coming while the log is open, is not drawn over the book's or
// the log's words (the program's own captures, compared with the same window opened without a
// remark).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gfx/image.h"
#include "programrun.h"
#include "support/picturearea.h"
#include "support/testenv.h"

using programtest::ProgramRun;
using programtest::ReadCapture;
using programtest::RunProgram;
using programtest::WriteScript;

namespace
{
// Mara's greeting, in the quotes of a script's step
const std::string QuotedGreeting =
    "\"Good day, Tobin. What brings you to my cottage? Not the old keeper's wall safe, I hope: only I know its "
    "numbers.\"";

using testenv::Area;

// the pixels of the area in which the two pictures differ plainly
int DifferingInArea(const platform::gfx::DecodedImage& a, const platform::gfx::DecodedImage& b, const Area& area)
{
    int differing = 0;
    testenv::ForEachPoint(a, area, [&](int x, int y) {
        const uint8_t* pa = testenv::PixelAt(a, x, y);
        const uint8_t* pb = testenv::PixelAt(b, x, y);
        const int difference = std::abs(pa[0] - pb[0]) + std::abs(pa[1] - pb[1]) + std::abs(pa[2] - pb[2]);
        differing += (difference > 48) ? 1 : 0;
    });
    return differing;
}

// The greeting (112 letters) is on the screen when Mara begins it and still two seconds later
// (the sample's speech is a tone of 0.4 s); a right click then ends it at once, and her answers
// follow.
TEST(StoryReadingTest, MarasGreetingStaysToBeReadAndARightClickSkipsIt)
{
    const std::string path = WriteScript("greetingscript", "wait level cottage within 60\n"
                                                           "wait idle\n"
                                                           "wait onscreen entity Mara\n"
                                                           "click entity Mara\n"
                                                           "wait gamestate DialogRunning\n"
                                                           "wait text " + QuotedGreeting + "\n"
                                                           "pause 2\n"
                                                           "wait text " + QuotedGreeting + " within 0.1\n"
                                                           "capture greeting\n"
                                                           "click right at 0.5 0.3\n"
                                                           "wait hidden take_client within 5\n"
                                                           "wait text \"The gate?\" within 5\n");
    const ProgramRun run = RunProgram("GreetingScript", {"-level", "cottage", "-inputscript", path});
    ASSERT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("script.txt' played to its end")) << run.log;
    // her letters in her orange along the bottom of the picture, two seconds in
    const platform::gfx::DecodedImage greeting = ReadCapture(run, "greeting");
    ASSERT_GT(greeting.width, 0);
    int orange = 0;
    for (int y = greeting.height * 3 / 4; y < greeting.height; y++)
    {
        for (int x = 0; x < greeting.width; x++)
        {
            const size_t i = (size_t(y) * size_t(greeting.width) + size_t(x)) * 4;
            const int b = greeting.bgra[i], g = greeting.bgra[i + 1], r = greeting.bgra[i + 2];
            orange += ((std::abs(r - 255) <= 40) && (std::abs(g - 153) <= 40) && (std::abs(b - 51) <= 40)) ? 1 : 0;
        }
    }
    EXPECT_GT(orange, 10) << "her greeting is drawn";
}

// Tobin's remark on Mara (35 letters, on the screen for about three seconds): J or L pressed
// while it stands opens the window without it; L pressed at once after the right click, before
// Tobin has turned to her, keeps the remark that comes while the log is open off it. The band
// across the top of the screen, where remarks are written, is compared with the same window
// opened before, with no remark under way; the remark's label is hidden at the end.
TEST(StoryReadingTest, ARemarkIsNotDrawnOverTheJournalOrTheQuestLog)
{
    struct Route
    {
        const char* name;
        const char* key;
        const char* open;    // the wait for the window
        const char* shut;    // the wait for it gone
        const char* before;  // the wait between the right click and the key
        const char* pause;   // the seconds from the window's opening to the picture
    };
    const char* const shown = "wait text \"Mara, the keeper of the lighthouse.\"\n";
    const Route routes[] = {
        {"remarkJ", "J", "wait gamestate Journal", "wait gamestate Normal", shown, "0.3"},
        {"remarkL", "L", "wait shown ClosedTab", "wait hidden ClosedTab", shown, "0.3"},
        {"lateremarkL", "L", "wait shown ClosedTab", "wait hidden ClosedTab", "", "2"},
    };
    for (const Route& route : routes)
    {
        SCOPED_TRACE(route.name);
        const std::string key = std::string("key ") + route.key + "\n";
        const std::string pause = std::string("pause ") + route.pause + "\n";
        const std::string path = WriteScript(std::string(route.name) + "script",
                                             "wait level cottage within 60\n"
                                             "wait idle\n" +
                                                 key + route.open + "\n" + pause +
                                                 "capture plain\n" +
                                                 key + route.shut + "\n" +
                                                 "wait idle\n"
                                                 "click right entity Mara\n" +
                                                 route.before + key + route.open + "\n" + pause +
                                                 "capture remark\n"
                                                 "wait hidden off_client within 0.1\n");
        const ProgramRun run =
            RunProgram(route.name, {"-level", "cottage", "-w", "640", "-h", "480", "-inputscript", path});
        // the remark's label is hidden (the last step); the pictures are taken before it
        EXPECT_EQ(0, run.exitCode) << run.log;
        const platform::gfx::DecodedImage plain = ReadCapture(run, "plain");
        const platform::gfx::DecodedImage remark = ReadCapture(run, "remark");
        ASSERT_EQ(640, plain.width);
        ASSERT_EQ(plain.bgra.size(), remark.bgra.size());
        const Area band{0.1f, 0.07f, 0.9f, 0.25f};
        EXPECT_LT(DifferingInArea(plain, remark, band), 40) << "no remark's letters over the window";
    }
}
}
