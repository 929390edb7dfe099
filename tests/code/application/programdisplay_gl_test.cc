// The program started under the x11 video driver, as a player on a desktop starts it or a
// script under xvfb-run does: with a real X server it plays and ends by itself; without a
// display it ends at once, non-zero, saying why, and never waits on a box nobody answers.
#include <gtest/gtest.h>

#include <string>

#include "programrun.h"
#include "support/scopedenv.h"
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

TEST(ProgramDisplay, WithoutADisplayTheProgramEndsWithOneAndSaysWhy)
{
    testenv::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    testenv::ScopedEnv display("DISPLAY", ":4095");  // a display number no server here uses
    const ProgramRun run = RunProgram("NoX", {"-level", "cottage", "-quitafter", "20"}, MaxSeconds);
    EXPECT_EQ(1, run.exitCode) << run.errors << "\n--- log:\n" << run.log;
    EXPECT_NE(std::string::npos, run.errors.find("x11 not available")) << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find("Brinholt: Cannot initialize Direct3D!\n")) << run.errors;
    EXPECT_NE(std::string::npos, run.log.find("Application: no graphics device")) << run.log;
}
}
