/*
 * Checks that an event remembers a signal given before the wait and that each signal lets exactly
 * one waiter through. Waits run on helper threads, so the test thread can watch them from outside
 * with a time limit.
 */
#include "kernel/zevent.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "platform/sys/clock.h"

namespace
{
TEST(zEvent, ASignalGivenBeforeTheWaitReleasesIt)
{
    zEvent e;
    e.Signal();
    std::promise<void> returned;
    std::future<void> waited = returned.get_future();
    std::thread waiter([&] {
        e.Wait();
        returned.set_value();
    });
    const bool released = std::future_status::ready == waited.wait_for(std::chrono::seconds(10));
    EXPECT_TRUE(released) << "the signal given before the wait was lost";
    if (!released)
    {
        e.Signal();   // a second signal ends the wait, so the test fails instead of hanging
    }
    waiter.join();
}

TEST(zEvent, OneSignalReleasesExactlyOneOfTwoWaitingThreads)
{
    zEvent e;
    std::atomic<int> released{0};
    std::thread a([&] { e.Wait(); released++; });
    std::thread b([&] { e.Wait(); released++; });
    platform::SleepMilliseconds(20);
    EXPECT_EQ(0, released.load()) << "a new event must not be signalled";

    e.Signal();
    // Polls for up to about two seconds until one waiter is through. The pause after it gives a
    // second, wrongly released waiter time to show itself.
    for (int i = 0; i < 2000 && released < 1; i++)
    {
        platform::SleepMilliseconds(1);
    }
    platform::SleepMilliseconds(20);
    EXPECT_EQ(1, released.load()) << "an auto-reset event releases one waiter per signal";

    e.Signal();
    a.join();
    b.join();
    EXPECT_EQ(2, released.load());
}
}
