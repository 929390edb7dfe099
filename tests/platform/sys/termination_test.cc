// Termination signals: the first only marks the request, which the program answers by closing
// itself; a program that has not ended after its grace time, whatever its main thread waits on,
// has its main thread report and is ended with 128 + the signal; a second signal ends it at once.
#include <gtest/gtest.h>

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>

#include <pthread.h>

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
