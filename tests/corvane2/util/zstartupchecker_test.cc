#include "util/zstartupchecker.h"

#include "platform/sys/deviceprobe.h"
#include "platform/window/window.h"
#include "support/scopedenv.h"
#include "support/testenv.h"
#include "support/xserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const char* const Message = "Cannot start 'Brinholt' because it is already\nrunning in another desktop session!";

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A check's result and what it showed.
template<class FN> std::string Shown(FN fn)
{
    testing::internal::CaptureStderr();
    fn();
    return testing::internal::GetCapturedStderr();
}

bool Check(zStartupChecker& checker, const char* title = "Brinholt")
{
    return checker.CheckAlreadyRunning("Corvane", "Brinholt", title, "Brinholt", Message);
}

TEST(StartupCheckerTest, TheFirstInstanceHoldsTheLockAndShowsNothing)
{
    zStartupChecker first;
    bool running = true;
    EXPECT_EQ("", Shown([&] { running = Check(first); }));
    EXPECT_FALSE(running);
    EXPECT_TRUE(Exists(std::string(std::getenv("XDG_RUNTIME_DIR")) + "/Corvane_Brinholt.lock"));
}

TEST(StartupCheckerTest, ASecondInstanceWithoutAFirstWindowShowsTheMessage)
{
    zStartupChecker first;
    ASSERT_FALSE(Check(first));
    zStartupChecker second;
    bool running = false;
    const std::string shown = Shown([&] { running = Check(second); });
    EXPECT_TRUE(running);
    EXPECT_NE(std::string::npos, shown.find(std::string("Brinholt: ") + Message)) << shown;
}

// The first instance's window on a display (x11, on an X server of the test's own) is brought
// to the front; one made by the offscreen driver is on no screen and is left as it is: the line
// names the first instance's process rather than claiming that a window came to the front.
TEST(StartupCheckerTest, ASecondInstanceRaisesTheFirstWindowOrSaysThatNoScreenShowsIt)
{
    struct Row
    {
        const char* driver;
        bool onScreen;
    };
    const Row rows[] = {{"x11", true}, {"offscreen", false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.driver);
        std::unique_ptr<testenv::XServer> server;
        std::unique_ptr<testenv::ScopedEnv> display;
        if (row.onScreen)
        {
            if (!testenv::XServer::Available())
            {
                continue;  // Xvfb is not installed (tools/install-deps.sh installs it)
            }
            server = std::make_unique<testenv::XServer>();
            ASSERT_FALSE(server->Display().empty());
            display = std::make_unique<testenv::ScopedEnv>("DISPLAY", server->Display());
        }
        testenv::ScopedEnv driver("SDL_VIDEODRIVER", row.driver);
        zStartupChecker first;
        ASSERT_FALSE(Check(first));
        platform::Window* window = platform::CreateMainWindow("Brinholt");
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(platform::IsWindowMinimized(window));

        zStartupChecker second;
        bool running = false;
        // no box, one line for a start from a terminal
        const std::string line =
            row.onScreen ? std::string("Brinholt: a copy already runs; its window was brought to the front\n")
                         : "Brinholt: a copy already runs without a window on any screen (process " +
                               std::to_string(getpid()) + "); end it to start another\n";
        EXPECT_EQ(line, Shown([&] { running = Check(second); }));
        EXPECT_TRUE(running);

        // the first instance's pump brings its minimised window back, where it has a screen
        platform::WindowMessage msg;
        while (platform::PeekWindowMessage(window, msg))
        {
        }
        EXPECT_EQ(row.onScreen, !platform::IsWindowMinimized(window));
        platform::DestroyMainWindow(window);
    }
}

TEST(StartupCheckerTest, AFirstWindowOfAnotherTitleDoesNotCount)
{
    zStartupChecker first;
    ASSERT_FALSE(Check(first));
    platform::Window* window = platform::CreateMainWindow("Some other title");
    ASSERT_NE(nullptr, window);
    zStartupChecker second;
    bool running = false;
    EXPECT_NE("", Shown([&] { running = Check(second); }));
    EXPECT_TRUE(running);
    platform::DestroyMainWindow(window);
}

TEST(StartupCheckerTest, AfterTheFirstInstanceEndsANewStartIsFirstAgain)
{
    {
        zStartupChecker first;
        ASSERT_FALSE(Check(first));
    }
    zStartupChecker again;
    EXPECT_FALSE(Check(again));
}

// An instance that is closing cannot be brought to the front: its window, once its close was
// handed out, raises no more, and then it stops answering at all. A start then waits for its end
// and is the first instance after it, showing nothing, instead of ending with the message or with
// a raise the closing copy can no longer honour.
TEST(StartupCheckerTest, AStartBesideAClosingInstanceWaitsForItsEndAndIsFirst)
{
    auto closing = std::make_unique<zStartupChecker>();
    ASSERT_FALSE(Check(*closing));
    platform::Window* window = platform::CreateMainWindow("Brinholt");
    ASSERT_NE(nullptr, window);
    // the player closes the window: its close is handed out to the program
    ASSERT_TRUE(platform::PostWindowClose());
    platform::WindowMessage msg;
    bool closed = false;
    while (platform::PeekWindowMessage(window, msg))
    {
        closed = closed || (msg.type == platform::WindowMessageType::Close);
    }
    ASSERT_TRUE(closed);
    std::thread end([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        closing->StopAnswering();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        closing.reset();
    });
    zStartupChecker next;
    bool waited = false;
    bool running = true;
    const std::string shown = Shown([&] {
        waited = next.WaitWhileClosing("Corvane", "Brinholt", "Brinholt", 20000);
        running = Check(next);
    });
    end.join();
    platform::DestroyMainWindow(window);
    EXPECT_TRUE(waited);
    EXPECT_FALSE(running);
    EXPECT_EQ("", shown);
}

// A running instance is not waited for, whether its window comes to the front or it has none;
// one that stopped answering and never ends is waited for only so long, and then the message is
// shown as before.
TEST(StartupCheckerTest, ARunningInstanceIsNotWaitedForAndAStuckOneOnlySoLong)
{
    zStartupChecker first;
    ASSERT_FALSE(Check(first));
    platform::Window* window = platform::CreateMainWindow("Brinholt");
    ASSERT_NE(nullptr, window);
    zStartupChecker second;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.WaitWhileClosing("Corvane", "Brinholt", "Brinholt", 20000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    platform::DestroyMainWindow(window);
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.WaitWhileClosing("Corvane", "Brinholt", "Brinholt", 20000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    first.StopAnswering();
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.WaitWhileClosing("Corvane", "Brinholt", "Brinholt", 400));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(350));
    bool running = false;
    const std::string shown = Shown([&] { running = Check(second); });
    EXPECT_TRUE(running);
    EXPECT_NE(std::string::npos, shown.find(std::string("Brinholt: ") + Message)) << shown;
}

TEST(StartupCheckerTest, AnotherProcessSeesTheRunningInstance)
{
    zStartupChecker first;
    ASSERT_FALSE(Check(first));
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0)
    {
        zStartupChecker second;
        _exit(Check(second) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(1, WEXITSTATUS(status)) << "the other process should have found this one";
}

TEST(StartupCheckerTest, NamesCannotLeaveTheRuntimeFolder)
{
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    zStartupChecker checker;
    EXPECT_FALSE(checker.CheckAlreadyRunning("../../evil", "a/b", "t", "c", "m"));
    EXPECT_TRUE(Exists(runtime + "/_.._.._evil_a_b.lock"));
    EXPECT_FALSE(Exists(runtime + "/../../evil_a"));
}

TEST(StartupCheckerTest, TheDeviceChecksShowTheirMessagesWhenADeviceCannotBeMade)
{
    zStartupChecker checker;
    platform::SetGraphicsProbe([] { return false; });
    platform::SetAudioProbe([] { return false; });
    bool ok = true;
    EXPECT_EQ("Brinholt: Cannot initialize Direct3D!\n",
              Shown([&] { ok = checker.CheckDirect3D("Brinholt", "Cannot initialize Direct3D!"); }));
    EXPECT_FALSE(ok);
    EXPECT_EQ("Brinholt: Cannot initialize DirectSound!\n",
              Shown([&] { ok = checker.CheckDirectSound("Brinholt", "Cannot initialize DirectSound!"); }));
    EXPECT_FALSE(ok);
    platform::SetGraphicsProbe(nullptr);
    platform::SetAudioProbe(nullptr);
}

TEST(StartupCheckerTest, TheRealDevicesAreThereHeadless)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    zStartupChecker checker;
    EXPECT_TRUE(checker.CheckDirect3D("Brinholt", "Cannot initialize Direct3D!"));
    EXPECT_TRUE(checker.CheckDirectSound("Brinholt", "Cannot initialize DirectSound!"));
}

TEST(StartupCheckerDeathTest, TheInstanceCheckRunsOncePerChecker)
{
    EXPECT_ENGINE_DEATH(
        {
            zStartupChecker checker;
            Check(checker);
            Check(checker);
        },
        "0 == this->globalMutex");
}

TEST(StartupCheckerDeathTest, TheInstanceCheckRunsOnceEvenWhenAnotherInstanceWasFound)
{
    // the whole sequence runs in the dying process, which re-runs the test from its start
    EXPECT_ENGINE_DEATH(
        {
            zStartupChecker first;
            Check(first);
            zStartupChecker second;
            Check(second);
            Check(second);
        },
        "0 == this->globalMutex");
}
}
