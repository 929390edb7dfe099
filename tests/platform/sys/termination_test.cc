// Termination signals: the first only marks the request, which the program answers by closing
// itself; a program that has not ended after its grace time, whatever its main thread waits on,
// has its main thread report and is ended with 128 + the signal; a second signal ends it at once.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <pthread.h>
#include <sys/wait.h>

#include <unistd.h>

#include "platform/sys/termination.h"

namespace
{
// what the program's report does, in small: a line on standard error from the main thread
pthread_t reportingThread;
void ReportOnStandardError(const char* signalName)
{
    const char* who = pthread_equal(pthread_self(), reportingThread) ? "the main thread" : "another thread";
    char text[160];
    const int n = snprintf(text, sizeof(text), "report of %s after %s\n", who, signalName);
    (void)!write(STDERR_FILENO, text, size_t(n));
}

// whether the process runs: it exists and has not ended (a zombie whose parent is gone stays
// until whoever inherits it reaps it)
bool Running(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
    {
        return false;
    }
    const size_t end = text.rfind(')');
    return (end != std::string::npos) && (end + 2 < text.size()) && (text[end + 2] != 'Z');
}

// waits on a condition nobody signals, as a main thread stuck on a lock does
[[noreturn]] void WaitForever()
{
    std::mutex lock;
    std::condition_variable never;
    std::unique_lock<std::mutex> hold(lock);
    for (;;)
    {
        never.wait(hold);
    }
}

TEST(TerminationTest, TheFirstSignalOnlyMarksTheRequest)
{
    EXPECT_EXIT(
        {
            platform::InstallTerminationHandlers(60000, nullptr);
            if (platform::TerminationRequested())
            {
                _exit(1);
            }
            raise(SIGTERM);
            _exit(platform::TerminationRequested() ? 7 : 2);
        },
        testing::ExitedWithCode(7), "");
}

TEST(TerminationTest, AProgramThatDoesNotEndWithinItsGraceTimeIsEndedWhateverItWaitsOn)
{
    const struct
    {
        int signal;
        const char* name;
    } cases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                reportingThread = pthread_self();
                platform::InstallTerminationHandlers(300, &ReportOnStandardError);
                raise(c.signal);
                WaitForever();
            },
            testing::ExitedWithCode(128 + c.signal),
            std::string("platform: ") + c.name + ": the program did not end within 300 ms, it ends now\n" +
                "report of the main thread after " + c.name);
    }
}

TEST(TerminationTest, ASecondSignalEndsTheProgramAtOnce)
{
    EXPECT_EXIT(
        {
            platform::InstallTerminationHandlers(600000, nullptr);
            raise(SIGTERM);
            raise(SIGTERM);
            WaitForever();
        },
        testing::ExitedWithCode(128 + SIGTERM), "a second termination signal, the program ends now");
}
}

// A child forked without a new program (a library's message box runs in one) shares the
// program's open files and with them its locks: it ends at the first signal, having no watcher
// of its own to turn the request into a close, and it ends when the program does.
TEST(TerminationTest, AForkedChildEndsAtTheFirstSignalAndWithTheProgram)
{
    EXPECT_EXIT(
        {
            platform::InstallTerminationHandlers(600000, nullptr);
            const pid_t child = fork();
            if (child == 0)
            {
                WaitForever();
            }
            kill(child, SIGTERM);
            int status = 0;
            for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; waited += 10)
            {
                if (waited > 20000)
                {
                    // it ignored the signal
                    kill(child, SIGKILL);
                    _exit(2);
                }
                usleep(10000);
            }
            _exit((WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");

    // the program (here a process of the test's own) ends without a word to its child
    int ready[2];
    ASSERT_EQ(0, pipe(ready));
    const pid_t program = fork();
    ASSERT_NE(-1, program);
    if (program == 0)
    {
        platform::InstallTerminationHandlers(600000, nullptr);
        const pid_t child = fork();
        if (child == 0)
        {
            WaitForever();
        }
        (void)!write(ready[1], &child, sizeof(child));
        _exit(0);
    }
    pid_t child = -1;
    ASSERT_EQ(ssize_t(sizeof(child)), read(ready[0], &child, sizeof(child)));
    close(ready[0]);
    close(ready[1]);
    waitpid(program, nullptr, 0);
    // the child is not ours to wait for: it has ended once it is gone or a zombie
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Running(child) && (std::chrono::steady_clock::now() < until))
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(Running(child)) << "the forked child outlived the program";
}
