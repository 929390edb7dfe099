#include "kernel/zevent.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "platform/sys/clock.h"

namespace
{
TEST(zEvent, ASignalGivenBeforeTheWaitReleasesIt)
{
    zEvent e;
    e.Signal();
    e.Wait();  // must not block
    SUCCEED();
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
