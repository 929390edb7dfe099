// The program runs unattended into its states and out again: each start ends by itself
// (-quitafter) with exit code 0, in the state the command line chose, and its log says so; and a
// SIGTERM ends it at any moment.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/syscall.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "programrun.h"
#include "support/scopedenv.h"
#include "support/testenv.h"

using programtest::ProgramRun;
using programtest::RunProgram;

namespace
{
struct StartCase
{
    const char* name;
    std::vector<std::string> words;
    std::vector<std::string> logLines;  // each must be in the log
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProgramTest : public testing::TestWithParam<StartCase>
{
};

TEST_P(ProgramTest, EndsByItselfInTheChosenState)
{
    const StartCase& c = GetParam();
    const ProgramRun run = RunProgram(c.name, c.words);
    EXPECT_EQ(0, run.exitCode);
    for (const std::string& line : c.logLines)
    {
        EXPECT_NE(std::string::npos, run.log.find(line)) << line << "\n--- log:\n" << run.log;
    }
    // the whole way down ran: the last step of the shut-down is in the log
    EXPECT_NE(std::string::npos, run.log.find("Application: Foundation server closed")) << run.log;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ProgramTest,
    testing::Values(
        // CI's run: straight into a new game in the cottage
        StartCase{"Cottage",
                  {"-level", "cottage", "-quitafter", "20"},
                  {"Application: quitting after 20 frames, in state 'Game', level 'cottage'"}},
        // a player's start: the intro movie plays to its end, then the menu
        StartCase{"Menu", {"-quitafter", "5"}, {"Application: quitting after 5 frames, in state 'MainScreen'"}},
        // a level named by a path is refused: the program starts as without it
        StartCase{"LevelPath",
                  {"-level", "../cottage", "-quitafter", "5"},
                  {"Application: -level '../cottage' refused: not a plain name",
                   "Application: quitting after 5 frames, in state 'MainScreen'"}}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// The game's own state runs the game's managers: leaving a new game saves the action manager's
// (empty) list and keeps the one hidden entity its actions act under.
TEST(ProgramGameState, ANewGameSavesTheActionManagersListAndItsHiddenEntity)
{
    const ProgramRun run = RunProgram("Actions", {"-level", "cottage", "-quitafter", "5"});
    ASSERT_EQ(0, run.exitCode) << run.log;
    EXPECT_EQ("0;", programtest::SavedWorld(run, "SELECT ActionManagerActions FROM _Globals"));
    EXPECT_EQ("1", programtest::SavedWorld(run, "SELECT COUNT(*) FROM _Instance_ActionDummy"));
}

// SIGTERM at any moment ends the program as closing its window does, at once: during the intro
// movie, in the main menu, and in a level while Tobin walks. The whole shut-down runs (its last
// step is in the log), and an input script that was still playing says the program ended under
// its step.
struct TerminationCase
{
    const char* name;
    std::vector<std::string> scriptLines;  // none: no input script
    const char* readyLine;                 // in the log once the moment has come
    int exitCode;
};

void PrintTo(const TerminationCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProgramTermination : public testing::TestWithParam<TerminationCase>
{
};

TEST_P(ProgramTermination, SigtermEndsTheProgramPromptlyThroughItsOwnShutDown)
{
    const TerminationCase& c = GetParam();
    const std::string home = testenv::MakeTempDir(std::string("sigterm") + c.name);
    std::vector<std::string> words;
    if (!c.scriptLines.empty())
    {
        std::string script;
        for (const std::string& line : c.scriptLines)
        {
            script += line + "\n";
        }
        const std::string path = home + "/script.txt";
        ASSERT_TRUE(testenv::WriteFile(path, script));
        words = {"-inputscript", path};
    }
    const programtest::RunningProgram program = programtest::StartProgram(home, "", words);
    ASSERT_GT(program.pid, 0);
    const auto readyBy = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while ((programtest::ReadLog(program).find(c.readyLine) == std::string::npos) &&
           (std::chrono::steady_clock::now() < readyBy))
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::string before = programtest::ReadLog(program);
    ASSERT_NE(std::string::npos, before.find(c.readyLine)) << before;

    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(0, kill(program.pid, SIGTERM));
    const ProgramRun run = programtest::WaitForProgram(program, 60);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    // a program its grace time ended left a report of where its main thread was
    std::string reports;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(home + "/state/brinholt", error))
    {
        if (entry.path().extension() == ".dmp")
        {
            reports += testenv::ReadFile(entry.path().string());
        }
    }
    // it closes by itself well before its grace time would end it (exit code 143)
    EXPECT_LT(seconds, 15.0) << reports;
    EXPECT_EQ(c.exitCode, run.exitCode) << reports << run.log;
    EXPECT_NE(std::string::npos, run.log.find("Application: Foundation server closed")) << run.log;
    if (!c.scriptLines.empty())
    {
        EXPECT_NE(std::string::npos, run.log.find("failed: the program ended before the step was done")) << run.log;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ProgramTermination,
    testing::Values(
        // the intro movies play as soon as the game's subsystem is set up
        TerminationCase{"Movie", {}, "Application: game subsystem set up", 0},
        TerminationCase{"Menu",
                        {"wait state MainScreen within 120", "pause 60"},
                        "InputScript: line 2: pause 60",
                        1},
        TerminationCase{"Walk",
                        {"wait state MainScreen within 120", "click ui NewGame", "wait level cottage within 120",
                         "wait idle", "click place 3.0 0 1.0", "pause 60"},
                        "InputScript: line 6: pause 60",
                        1}),
    [](const testing::TestParamInfo<TerminationCase>& info) { return std::string(info.param.name); });
}

namespace
{
// A copy stopped (SIGSTOP) and let go on again at the latest when this leaves its scope.
struct HeldCopy
{
    pid_t pid;
    ~HeldCopy() { this->Release(); }
    void Release()
    {
        if (this->pid > 0)
        {
            kill(this->pid, SIGCONT);
            this->pid = -1;
        }
    }
};

// Whether the copy's main thread sits in a timed sleep now
bool SleepsNow(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    return (in >> number) && ((number == SYS_clock_nanosleep) || (number == SYS_nanosleep));
}

// A start right after the window was closed while Tobin walks: the closing copy still holds the
// session's claim, the profile and the log while it saves and shuts down. The new start (at the
// intro movie, as a player's start is) waits for that end and then opens its window and plays
// into the main menu; it is not taken for a second copy that ends at once, and it leaves the
// closing copy's game as that copy kept it.
TEST(ProgramBesideAClosingCopy, AStartRightAfterTheWindowClosedWaitsForThatCopyAndOpens)
{
    const std::string home = testenv::MakeTempDir("besideclosing");
    const std::string script = home + "/menu.txt";
    ASSERT_TRUE(testenv::WriteFile(script, "wait state MainScreen within 120\nwait enabled continuegame\nend\n"));
    // both copies in the test's session, as two starts by one player are
    const programtest::RunningProgram closing = programtest::StartProgram(
        home, "", {"-inputscript", std::string(BRINHOLT_DATA_DIR "/export/scripts/stopmidwalk.txt")});
    ASSERT_GT(closing.pid, 0);
    const auto closedBy = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while ((programtest::ReadLog(closing).find(": close\n") == std::string::npos) &&
           (std::chrono::steady_clock::now() < closedBy))
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The closing copy is held where it is until the new one waits for it: a start takes seconds
    // on a busy machine, and a copy that had ended by then would leave nothing to wait for.
    ASSERT_EQ(0, kill(closing.pid, SIGSTOP));
    const std::string closingLog = programtest::ReadLog(closing);
    HeldCopy held{closing.pid};
    ASSERT_NE(std::string::npos, closingLog.find(": close\n")) << closingLog;

    const programtest::RunningProgram next = programtest::StartProgram(home, "", {"-inputscript", script});
    ASSERT_GT(next.pid, 0);
    // it sleeps only once it has found the claim held by a copy that answers no more: from then
    // on it waits for that copy's end (for 30 s at the most)
    const auto waitingBy = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool waiting = false;
    while (!waiting && (std::chrono::steady_clock::now() < waitingBy))
    {
        waiting = SleepsNow(next.pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(waiting) << "the new copy waits";
    held.Release();
    const ProgramRun closed = programtest::WaitForProgram(closing, 120);
    EXPECT_EQ(0, closed.exitCode);
    const ProgramRun run = programtest::WaitForProgram(next, 180);
    EXPECT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("Application: the copy that was closing has ended")) << run.log;
    EXPECT_EQ(std::string::npos, run.log.find("another instance runs")) << run.log;
    // its window opened: the intro played and the main menu offers the game the other copy kept
    EXPECT_NE(std::string::npos, run.log.find("'" + script + "' played to its end")) << run.log;
}
}

namespace
{
struct SecondStartCase
{
    const char* name;
    const char* copy;     // the second start's session: "" the first one's, else one of its own
    const char* printed;  // the line it leaves on standard error, up to the playing copy's process id
};

void PrintTo(const SecondStartCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProgramBesideARunningCopy : public testing::TestWithParam<SecondStartCase>
{
};

// A second start while a copy plays ends at once with 0 and says so in one line rather than
// ending without a word. Both copies play on the offscreen driver here: the playing copy's window
// is on no screen, so nothing is brought to the front and the line names the copy's process
// instead (programdisplay_gl_test.cc shows a window on a display raised). In the same session the
// session's claim finds the playing copy, in another session the profile's lock does.
TEST_P(ProgramBesideARunningCopy, ASecondStartEndsSayingThatACopyRuns)
{
    const SecondStartCase& c = GetParam();
    // a short folder: the profile's raise socket must fit a socket address
    const std::string home = testenv::MakeTempDir(c.copy[0] ? "s2" : "s1");
    const programtest::RunningProgram first =
        programtest::StartProgram(home, "", {"-level", "cottage", "-quitafter", "100000"});
    ASSERT_GT(first.pid, 0);
    const auto playingBy = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while ((programtest::ReadLog(first).find("SaveGameManager: level 'cottage' is set up") == std::string::npos) &&
           (std::chrono::steady_clock::now() < playingBy))
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    const ProgramRun second =
        programtest::WaitForProgram(programtest::StartProgram(home, c.copy, {"-level", "cottage"}), 60);
    kill(first.pid, SIGTERM);
    const ProgramRun played = programtest::WaitForProgram(first, 120);

    EXPECT_EQ(0, second.exitCode);
    const std::string printed = c.printed + std::to_string(first.pid) + ")";
    EXPECT_NE(std::string::npos, second.errors.find(printed)) << second.errors;
    EXPECT_EQ(0, played.exitCode) << "the playing copy went on until it was closed";
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, ProgramBesideARunningCopy,
    testing::Values(SecondStartCase{"SameSession", "",
                                    "Brinholt: a copy already runs without a window on any screen (process "},
                    SecondStartCase{"OtherSession", "other",
                                    "is in use by another running copy without a window on any screen (process "}),
    [](const testing::TestParamInfo<SecondStartCase>& info) { return std::string(info.param.name); });

// "-genNavMap" run as a build runs it, for a level whose map the default tuning cannot make (the
// garden's needs the build's own switches): no map is written, and the program says why and ends
// with 1 rather than 0, so that a build does not take the old map for a new one.
TEST(ProgramNavigationMap, ARunThatWritesNoMapEndsWithOneAndSaysWhy)
{
    const ProgramRun run = RunProgram("NavMapGarden", {"-genNavMap", "-level", "garden", "-w", "160", "-h", "120"}, 300);
    EXPECT_EQ(1, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos,
              run.errors.find("GenerateNavigationMap: no navigation map written for level 'garden': the navigation "
                              "map of level 'garden' has no nodes"))
        << run.errors;
}

// The game's trace lines (what the story, its actions and managers do) in the log a player sends
// in, from the sample's start played with the mouse: the oil can taken (the mouse stifled and
// freed again during the pick-up) and the cottage door clicked (its exit, and Tobin led out):
// each trace is a line of its own, none runs on into the next.
TEST(ProgramLog, EveryTraceOfTheGameIsALineOfItsOwn)
{
    const std::string path = programtest::WriteScript("traces", "wait level cottage within 60\n"
                                                                "wait idle within 60\n"
                                                                "click entity \"Oil Can\"\n"
                                                                "wait carried \"Oil Can\" within 60\n"
                                                                "wait idle within 60\n"
                                                                "click entity CottageDoor\n"
                                                                "wait level garden within 60\n");
    const ProgramRun run = RunProgram("Traces", {"-level", "cottage", "-inputscript", path}, 300);
    ASSERT_EQ(0, run.exitCode) << run.log;
    std::vector<std::string> lines;
    for (size_t start = 0; start < run.log.size();)
    {
        const size_t end = run.log.find('\n', start);
        lines.push_back(run.log.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = (end == std::string::npos) ? run.log.size() : end + 1;
    }
    // traces that are whole lines, and traces that begin one
    for (const char* whole : {"The MouseStifle is ON", "The MouseStifle is OFF", "Exit single clicked"})
    {
        SCOPED_TRACE(whole);
        int found = 0;
        for (const std::string& line : lines)
        {
            if (line.find(whole) != std::string::npos)
            {
                EXPECT_EQ(whole, line) << "a line of its own";
                found++;
            }
        }
        EXPECT_GT(found, 0) << run.log;
    }
    for (const char* start : {"The being who=", "SetActive entity=", "StateMachine: setting state of"})
    {
        SCOPED_TRACE(start);
        for (const std::string& line : lines)
        {
            const size_t at = line.find(start);
            EXPECT_TRUE((at == std::string::npos) || (at == 0)) << line;
        }
    }
}

// Under the memory checks the GL driver is loaded once, by the start-up probe, and stays to the
// program's end. Given back after the probe, it took along the data its blocks were held in: the
// leak check found them at exit with frames of whatever library had since come to lie at the
// driver's old addresses, or of none ("<unknown module>"), so that a run passed or failed by where
// the libraries happened to load. The dynamic loader's own trace counts the loads.
TEST(ProgramUnderTheMemoryChecks, TheGLDriverIsLoadedOnceFromTheStartUpProbeToTheEnd)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the driver is kept loaded under the memory checks only";
#else
    const std::string folder = testenv::MakeTempDir("LoaderTrace");
    ProgramRun run;
    {
        testenv::ScopedEnv trace("LD_DEBUG", "files");
        testenv::ScopedEnv output("LD_DEBUG_OUTPUT", folder + "/ld");
        run = RunProgram("DriverLoads", {"-level", "cottage", "-quitafter", "5"});
    }
    ASSERT_EQ(0, run.exitCode) << run.log;
    // one trace file a process, "ld.<pid>"
    std::string loads;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        loads += testenv::ReadFile(entry.path().string());
    }
    ASSERT_NE(std::string::npos, loads.find("generating link map")) << "no trace of the loader in " << folder;
    // the driver, the dispatch layers over it, and the libraries that keep the driver's blocks
    for (const char* library : {"/dri/swrast_dri.so", "libEGL_mesa.so.0", "libglapi.so.0", "libGLdispatch.so.0"})
    {
        SCOPED_TRACE(library);
        const std::string mapped = std::string(library) + " [0];  generating link map";
        int count = 0;
        for (size_t at = loads.find(mapped); at != std::string::npos; at = loads.find(mapped, at + 1))
        {
            count++;
        }
        EXPECT_EQ(1, count) << "times the loader mapped it";
    }
#endif
}
}
