#include "kernel/zwin32loghandler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "corvane2/kernel/logtestutil.h"
#include "kernel/zlog.h"
#include "platform/sys/messagebox.h"
#include "support/scopedenv.h"
#include "support/testenv.h"

using logtest::Call;
using logtest::NewestLine;
using logtest::UseStateFolder;

namespace
{
// Message boxes go to standard error; no test leaves a minimizer behind. A test that installs
// its handler removes it before the handler goes out of scope.
class Win32LogHandlerTest : public testing::Test
{
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    void TearDown() override { platform::SetMainWindowMinimizer(nullptr); }
};

// what the log file held when the main window was minimised
std::string logAtMinimize;
std::string logPathAtMinimize;
void RecordLogAtMinimize()
{
    logAtMinimize = testenv::ReadFile(logPathAtMinimize);
}

// the program's handler, installed in a death test's child, which never returns to remove it
void InstallWin32Handler()
{
    static zWin32LogHandler handler("Game - 1.0", nullptr, false);
    zSetLogHandler(&handler);
}

void FailThroughWin32Handler()
{
    InstallWin32Handler();
    LogPrintf("before the end\n");
    // a reason on a second line, and no line feed at the end, as the parser's fatal errors have
    FatalError("the end: %d\n(must be the last", 3);
}

void AssertThroughWin32Handler()
{
    InstallWin32Handler();
    AssertFailed("this->hWnd", "gfx2/zwin32windowhandler.cc", 32);
}
}

TEST_F(Win32LogHandlerTest, PrintWritesTheLogFileAndTheLineBufferButNotStandardOutput)
{
    std::string folder = UseStateFolder("win32-print");
    zWin32LogHandler handler("Game - 1.0", nullptr, false);
    EXPECT_TRUE(handler.Open());
    EXPECT_EQ(folder + "/brinholt/Game - 1.0.log", handler.GetLogFilePath().Get());
    testing::internal::CaptureStdout();
    Call(handler, &zLogHandler::Print, "line %d\n", 1);
    Call(handler, &zLogHandler::Print, "line %s\n", "two");
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ("line two", NewestLine(handler));
    EXPECT_EQ("line 1\nline two\n", testenv::ReadFile(folder + "/brinholt/Game - 1.0.log"));
    handler.Close();
}

// A second copy of the program opens the log the running copy writes (a start that hands over to
// it): its lines follow, and nothing of the running copy's is cut or overwritten; the next copy
// that holds the log alone starts it afresh.
TEST_F(Win32LogHandlerTest, ASecondCopyAddsToTheRunningCopysLogAndTheNextAloneStartsItAfresh)
{
    std::string folder = UseStateFolder("win32-shared");
    const std::string path = folder + "/brinholt/Game - 1.0.log";
    zWin32LogHandler running("Game - 1.0", nullptr, false);
    ASSERT_TRUE(running.Open());
    Call(running, &zLogHandler::Print, "running %d\n", 1);
    {
        zWin32LogHandler second("Game - 1.0", nullptr, false);
        ASSERT_TRUE(second.Open());
        Call(second, &zLogHandler::Print, "second %d\n", 1);
        Call(running, &zLogHandler::Print, "running %d\n", 2);
        second.Close();
    }
    EXPECT_EQ("running 1\nsecond 1\nrunning 2\n", testenv::ReadFile(path));
    running.Close();

    zWin32LogHandler next("Game - 1.0", nullptr, false);
    ASSERT_TRUE(next.Open());
    Call(next, &zLogHandler::Print, "next %d\n", 1);
    EXPECT_EQ("next 1\n", testenv::ReadFile(path));
    next.Close();
}

// A start that has the log alone keeps the run before's log beside its own, so that the log of a
// run that crashed or was killed is still there after the restart; a second copy that only hands over to the running
// one keeps nothing, and a start after a run that wrote nothing leaves the kept log as it was.
TEST_F(Win32LogHandlerTest, TheNextStartKeepsTheRunBeforesLogBesideItsOwn)
{
    std::string folder = UseStateFolder("win32-previous");
    const std::string path = folder + "/brinholt/Game - 1.0.log";
    const std::string previous = folder + "/brinholt/Game - 1.0.previous.log";
    {
        zWin32LogHandler crashed("Game - 1.0", nullptr, false);
        ASSERT_TRUE(crashed.Open());
        EXPECT_EQ(previous, crashed.GetPreviousLogFilePath().Get());
        EXPECT_FALSE(std::filesystem::exists(previous)) << "the first run has none before it";
        Call(crashed, &zLogHandler::Print, "crashed %d\n", 1);
        // a run's end leaves its log as it stands, as a killed run's does
    }
    zWin32LogHandler next("Game - 1.0", nullptr, false);
    ASSERT_TRUE(next.Open());
    EXPECT_EQ("crashed 1\n", testenv::ReadFile(previous));
    EXPECT_EQ("", testenv::ReadFile(path));
    Call(next, &zLogHandler::Print, "next %d\n", 1);
    {
        zWin32LogHandler second("Game - 1.0", nullptr, false);
        ASSERT_TRUE(second.Open());
        Call(second, &zLogHandler::Print, "second %d\n", 1);
        second.Close();
    }
    EXPECT_EQ("crashed 1\n", testenv::ReadFile(previous)) << "a second copy keeps nothing";
    next.Close();

    {
        zWin32LogHandler after("Game - 1.0", nullptr, false);
        ASSERT_TRUE(after.Open());
        EXPECT_EQ("next 1\nsecond 1\n", testenv::ReadFile(previous));
        after.Close();
    }
    zWin32LogHandler afterSilence("Game - 1.0", nullptr, false);
    ASSERT_TRUE(afterSilence.Open());
    EXPECT_EQ("next 1\nsecond 1\n", testenv::ReadFile(previous)) << "an empty log keeps the one before";
    afterSilence.Close();
}

TEST_F(Win32LogHandlerTest, TheLogFileNameTakesOnlyTheLastComponentOfTheApplicationName)
{
    std::string folder = UseStateFolder("win32-assign");
    zWin32LogHandler handler("bin:Game - 1.0", nullptr, false);
    EXPECT_TRUE(handler.Open());
    EXPECT_EQ(folder + "/brinholt/Game - 1.0.log", handler.GetLogFilePath().Get());
}

TEST_F(Win32LogHandlerTest, TheVendorFolderHoldsTheLogWhenAskedFor)
{
    std::string folder = UseStateFolder("win32-vendor");
    zWin32LogHandler byDefault("Game", nullptr, true);
    EXPECT_TRUE(byDefault.Open());
    EXPECT_EQ(folder + "/Quorrel/Corvane2/Game.log", byDefault.GetLogFilePath().Get());
    zWin32LogHandler ownVendor("Game", "Maker/Tools", true);
    EXPECT_TRUE(ownVendor.Open());
    EXPECT_EQ(folder + "/Maker/Tools/Game.log", ownVendor.GetLogFilePath().Get());
    EXPECT_TRUE(std::filesystem::exists(folder + "/Maker/Tools/Game.log"));
}

TEST_F(Win32LogHandlerTest, AFileThatCannotBeOpenedIsReportedAndLoggingGoesOnInTheLineBuffer)
{
    std::string folder = UseStateFolder("win32-blocked");
    testenv::WriteFile(folder + "/brinholt", "a file where the folder should be");
    zWin32LogHandler handler("Game", nullptr, false);
    EXPECT_FALSE(zSetLogHandler(&handler));
    EXPECT_TRUE(handler.IsOpen());
    LogPrintf("still kept %d\n", 5);
    EXPECT_EQ("still kept 5", NewestLine(handler));
    zSetLogHandler(nullptr);
    EXPECT_FALSE(handler.IsOpen());
}

TEST_F(Win32LogHandlerTest, ALongTextIsCutTo1023CharactersInTheLogFileAndEndsItsLine)
{
    UseStateFolder("win32-long");
    zWin32LogHandler handler("Game", nullptr, false);
    handler.Open();
    Call(handler, &zLogHandler::Print, "%s", std::string(1500, 'q').c_str());
    EXPECT_EQ(std::string(1023, 'q') + "\n", testenv::ReadFile(handler.GetLogFilePath().Get()));
}

// Every message is one line of the file: line feeds inside it become blanks, the lines it ends
// with one line feed
TEST_F(Win32LogHandlerTest, AMessageOfSeveralLinesIsOneLineOfTheLogFile)
{
    UseStateFolder("win32-lines");
    zWin32LogHandler handler("Game", nullptr, false);
    handler.Open();
    Call(handler, &zLogHandler::Print, "error in SQL statement:\n%s\nWith error:\n%s\n\n", "SELECT 1", "none");
    Call(handler, &zLogHandler::Print, "no end");
    EXPECT_EQ("error in SQL statement: SELECT 1 With error: none\nno end\n",
              testenv::ReadFile(handler.GetLogFilePath().Get()));
}

TEST_F(Win32LogHandlerTest, LogMessageWritesTheLogThenMinimisesTheWindowThenShowsABox)
{
    UseStateFolder("win32-message");
    zWin32LogHandler handler("Game - 1.0", nullptr, false);
    zSetLogHandler(&handler);
    logPathAtMinimize = handler.GetLogFilePath().Get();
    logAtMinimize = "not minimised";
    platform::SetMainWindowMinimizer(RecordLogAtMinimize);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    LogMessage("saved in slot %d\n", 2);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ("Game - 1.0: saved in slot 2\n", testing::internal::GetCapturedStderr());
    EXPECT_EQ("saved in slot 2\n", logAtMinimize);
    zSetLogHandler(nullptr);
}

TEST_F(Win32LogHandlerTest, ErrorShowsTheTextAndClosesTheLogFileComplete)
{
    UseStateFolder("win32-error");
    zWin32LogHandler handler("Game", nullptr, false);
    handler.Open();
    testing::internal::CaptureStderr();
    Call(handler, &zLogHandler::Error, "broken: %s\n", "everything");
    EXPECT_EQ("Game: broken: everything\n", testing::internal::GetCapturedStderr());
    EXPECT_EQ("broken: everything\n", testenv::ReadFile(handler.GetLogFilePath().Get()));
    // later text reaches the line buffer only, without harm
    Call(handler, &zLogHandler::Print, "after the end\n");
    EXPECT_EQ("broken: everything\n", testenv::ReadFile(handler.GetLogFilePath().Get()));
    handler.Close();
}

TEST_F(Win32LogHandlerTest, AFatalErrorShowsTheBoxLeavesTheLogAndAReportAndAborts)
{
    std::string folder = UseStateFolder("win32-fatal");
    EXPECT_EXIT(FailThroughWin32Handler(), testing::KilledBySignal(SIGABRT), "Game - 1.0: the end: 3\n");
    // the message one line of the log, ended as every line is
    EXPECT_EQ("before the end\nthe end: 3 (must be the last\n", testenv::ReadFile(folder + "/brinholt/Game - 1.0.log"));
    int reports = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/brinholt"))
    {
        reports += entry.path().extension() == ".dmp" ? 1 : 0;
    }
    EXPECT_EQ(1, reports);
}

// A box that cannot be shown (the x11 video driver, its display not there) holds nothing up:
// the assertion's text goes to standard error and the program aborts.
TEST_F(Win32LogHandlerTest, AnAssertionWhoseBoxCannotBeShownPrintsAndAborts)
{
    UseStateFolder("win32-nodisplay");
    testenv::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    testenv::ScopedEnv display("DISPLAY", ":4095");  // a display number no server here uses
    EXPECT_EXIT(AssertThroughWin32Handler(), testing::KilledBySignal(SIGABRT),
                "Game - 1.0: \\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nexpression: this->hWnd\n");
}

TEST_F(Win32LogHandlerTest, OutputDebugPassesTheOldestLineToStandardError)
{
    UseStateFolder("win32-debug");
    zWin32LogHandler handler("Game", nullptr, false);
    handler.Open();
    testing::internal::CaptureStderr();
    Call(handler, &zLogHandler::OutputDebug, "first\n");
    Call(handler, &zLogHandler::OutputDebug, "second\n");
    EXPECT_EQ("first\nfirst\n", testing::internal::GetCapturedStderr());
}

TEST_F(Win32LogHandlerTest, OpeningTwiceIsFatal)
{
    UseStateFolder("win32-twice");
    zWin32LogHandler handler("Game", nullptr, false);
    handler.Open();
    EXPECT_ENGINE_DEATH(handler.Open(), "expression: 0 == this->logFile\n");
}
