// The program's window destroyed by another program ("xdotool windowclose"), under an X server
// of the test's own: the program ends as a close of its window ends it, the game written on the
// way, its log whole and no crash report; Xlib's own handler would end it at once with 1, the
// game unwritten and the log stopped mid-run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "programrun.h"
#include "support/scopedenv.h"
#include "support/testenv.h"
#include "support/xserver.h"

namespace
{
// the program's window on the display, found by its class as xdotool finds it; empty for none
std::string ProgramWindow(const std::string& display)
{
    const std::string command = "DISPLAY=" + display + " xdotool search --classname brinholt 2>/dev/null";
    std::string found;
    if (FILE* out = popen(command.c_str(), "r"))
    {
        char line[64] = {0};
        if (fgets(line, sizeof(line), out))
        {
            found = line;
        }
        pclose(out);
    }
    while (!found.empty() && ((found.back() == '\n') || (found.back() == ' ')))
    {
        found.pop_back();
    }
    return found;
}

TEST(WindowLost, AWindowDestroyedByAnotherProgramEndsTheProgramAsACloseDoesTheGameKept)
{
    if (!testenv::XServer::Available() || (0 != system("command -v xdotool >/dev/null")))
    {
        GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/install-deps.sh installs them)";
    }
    testenv::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    testenv::XServer server;
    ASSERT_FALSE(server.Display().empty());
    testenv::ScopedEnv display("DISPLAY", server.Display());
    const std::string home = testenv::MakeTempDir("WindowLost");
    const std::string script = programtest::WriteScript(
        "WindowLostScript", "wait level cottage within 120\nwait idle within 60\npause 60\nend\n");
    const programtest::RunningProgram program =
        programtest::StartProgram(home, "", {"-level", "cottage", "-inputscript", script});
    ASSERT_TRUE(programtest::WaitForLog(program, "pause 60"));
    const std::string world = programtest::ProfileFolder(home) + "world.db4";
    const auto writtenBefore = std::filesystem::last_write_time(world);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const std::string window = ProgramWindow(server.Display());
    ASSERT_FALSE(window.empty()) << "the program's window is on the display";
    ASSERT_EQ(0, system(("DISPLAY=" + server.Display() + " xdotool windowclose " + window).c_str()));

    const programtest::ProgramRun run = programtest::WaitForProgram(program, 60);
    // the script's step under way is cut short by the end, as by any close: that is its 1
    EXPECT_NE(std::string::npos, run.log.find("the program ended before the step was done")) << run.log;
    EXPECT_NE(std::string::npos, run.errors.find("the window is gone")) << run.errors;
    EXPECT_EQ(1, run.exitCode) << run.errors;
    EXPECT_NE(std::string::npos, run.log.find("Application: Foundation server closed"))
        << "the log ends whole:\n" << run.log.substr(run.log.size() > 600 ? run.log.size() - 600 : 0);
    EXPECT_TRUE(std::filesystem::last_write_time(world) > writtenBefore) << "the game is written at the end";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
    {
        EXPECT_NE(".dmp", entry.path().extension().string()) << "a crash report: " << entry.path();
    }
}
}
