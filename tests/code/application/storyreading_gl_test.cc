// The story's words as a player reads them, in the program started as a player starts it and
// played through its window by an input script: Mara's greeting stays in the dialog bar long
// enough to be read and a right click skips it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gfx/image.h"
#include "programrun.h"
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
                                                           "wait hidden take_client within 1\n"
                                                           "wait text \"The gate?\" within 1\n");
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
}
