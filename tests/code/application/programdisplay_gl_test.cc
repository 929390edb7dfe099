// The program started as a player on a desktop starts it (no SDL_VIDEODRIVER, or the x11 video
// driver), or as a script under xvfb-run does: with a real X server it plays and ends by itself;
// without a display it ends at once with 1, saying why in one line, never waits on a box nobody
// answers and never plays on unseen. A second start on a display finds a copy that plays: its
// window comes to the front, or, for a copy whose window no screen shows (started on the
// offscreen driver), it says so and names the copy's process.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "programrun.h"
#include "support/scopedenv.h"
#include "support/testenv.h"
#include "support/xserver.h"

using programtest::ProgramRun;
using programtest::RunProgram;

namespace
{
// A hang (the window refused, then a box on the server waiting for a click) is killed by then.
const int MaxSeconds = 90;
// Starts, each on a server of its own: before the probe kept its display connection, most
// starts on a machine this busy lost the window to the server's reset.
const int Starts = 2;

// The variable set to the value, or unset for null, until the holder goes.
void SetVariable(std::optional<testenv::ScopedEnv>& holder, const char* name, const char* value)
{
    if (value)
    {
        holder.emplace(name, value);
    }
    else
    {
        holder.emplace(name);
    }
}

TEST(ProgramDisplay, UnderARealXServerTheProgramStartsPlaysAndEndsByItself)
{
    if (!testenv::XServer::Available())
    {
        GTEST_SKIP() << "Xvfb is not installed (tools/install-deps.sh installs it)";
    }
    testenv::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    for (int start = 0; start < Starts; start++)
    {
        SCOPED_TRACE(start);
        // its last client, the program, leaving resets a server: each start has a fresh one
        testenv::XServer server;
        ASSERT_FALSE(server.Display().empty());
        testenv::ScopedEnv display("DISPLAY", server.Display());
        const ProgramRun run = RunProgram("X11", {"-level", "cottage", "-quitafter", "20"}, MaxSeconds);
        EXPECT_EQ(0, run.exitCode) << run.errors << "\n--- log:\n" << run.log;
        EXPECT_NE(std::string::npos,
                  run.log.find("Application: quitting after 20 frames, in state 'Game', level 'cottage'"))
            << run.log;
    }
}

// Without a display SDL would fall back on its offscreen driver, and the program played its intro
// and its game where nobody saw them, until it was killed; here it ends at once. The unset
// driver is a player's start, the x11 one a script's that names it.
TEST(ProgramDisplay, WithoutADisplayTheProgramEndsWithOneAndSaysWhyInOneLine)
{
    struct Row
    {
        const char* label;    // short: the profile's raise socket must fit a socket address
        const char* driver;   // SDL_VIDEODRIVER, null for none
        const char* display;  // DISPLAY, null for none
        const char* why;      // what the one line says
    };
    const Row rows[] = {
        {"n1", nullptr, nullptr, "no display: DISPLAY is not set"},
        // a display number no server here uses
        {"n2", nullptr, ":4095", "the display ':4095' cannot be reached"},
        // a host name nothing resolves: the start must not hang on the lookup
        {"n3", nullptr, "nosuchhost.invalid:0", "the display 'nosuchhost.invalid:0' cannot be reached"},
        {"n4", "x11", ":4095",
         "the video driver 'x11' that SDL_VIDEODRIVER names does not start: x11 not available"},
    };
    testenv::ScopedEnv wayland("WAYLAND_DISPLAY");
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.why);
        std::optional<testenv::ScopedEnv> driver;
        SetVariable(driver, "SDL_VIDEODRIVER", row.driver);
        std::optional<testenv::ScopedEnv> display;
        SetVariable(display, "DISPLAY", row.display);
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun run = RunProgram(row.label, {"-level", "cottage", "-quitafter", "20"}, MaxSeconds);
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(1, run.exitCode) << run.errors << "\n--- log:\n" << run.log;
        EXPECT_EQ("Brinholt: " + std::string(row.why) + "; Brinholt does not start\n", run.errors);
        EXPECT_EQ(1, std::count(run.errors.begin(), run.errors.end(), '\n')) << "one line";
        EXPECT_NE(std::string::npos, run.log.find("Application: " + std::string(row.why) + "; Brinholt does not start"))
            << run.log;
        EXPECT_EQ(std::string::npos, run.log.find("Script server open")) << "nothing of the game was opened";
        // nothing to wait for: not a movie, not a box, not a lookup
        EXPECT_LT(seconds, 30);
    }
}

// A copy plays, and the player starts the game again on the display (no SDL_VIDEODRIVER, as a
// desktop starts it). A copy whose window is on the display comes to the front. A copy that plays
// on the offscreen driver (which its SDL_VIDEODRIVER asked for) has no window any screen shows:
// the new start does not claim to have brought one to the front, it names the copy's process.
// Either way the new start ends with 0 in one line, and the copy plays on until it is closed.
TEST(ProgramDisplay, ASecondStartOnTheDisplaySaysTheTruthAboutTheCopyThatPlays)
{
    if (!testenv::XServer::Available())
    {
        GTEST_SKIP() << "Xvfb is not installed (tools/install-deps.sh installs it)";
    }
    struct Row
    {
        const char* label;
        const char* firstDriver;  // the playing copy's SDL_VIDEODRIVER
        bool unseen;              // its window is on no screen
    };
    const Row rows[] = {
        {"d1", "x11", false},
        {"d2", "offscreen", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.firstDriver);
        // the server serves this row alone: it resets when its last client leaves
        testenv::XServer server;
        ASSERT_FALSE(server.Display().empty());
        testenv::ScopedEnv display("DISPLAY", server.Display());
        // a short folder: the profile's raise socket must fit a socket address
        const std::string home = testenv::MakeTempDir(row.label);
        programtest::RunningProgram first;
        {
            testenv::ScopedEnv driver("SDL_VIDEODRIVER", row.firstDriver);
            first = programtest::StartProgram(home, "", {"-level", "cottage", "-quitafter", "100000"});
        }
        ASSERT_GT(first.pid, 0);
        // the second start meets a copy that plays, or the test stops here (the copy ended)
        if (!programtest::WaitForLog(first, "SaveGameManager: level 'cottage' is set up"))
        {
            programtest::KillProgram(first);
            return;
        }

        ProgramRun second;
        {
            testenv::ScopedEnv driver("SDL_VIDEODRIVER");
            second = programtest::WaitForProgram(programtest::StartProgram(home, "", {"-level", "cottage"}), MaxSeconds);
        }
        kill(first.pid, SIGTERM);
        const ProgramRun played = programtest::WaitForProgram(first, 120);

        const std::string line =
            row.unseen ? "Brinholt: a copy already runs without a window on any screen (process " +
                             std::to_string(first.pid) + "); end it to start another\n"
                       : std::string("Brinholt: a copy already runs; its window was brought to the front\n");
        EXPECT_EQ(0, second.exitCode) << second.log;
        EXPECT_EQ(line, second.errors);
        EXPECT_EQ(0, played.exitCode) << "the playing copy went on until it was closed\n" << played.log;
    }
}
}
