/*
 * Pins down what callers may rely on from the platform's events, mutexes, threads and clock. The
 * two thread tests share one entry function, which copies its argument into a global and then
 * loops until a global flag is set. Each of them therefore clears the flag before it starts its
 * thread and sets it to let the thread end.
 */
#include "platform/sys/thread.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/sys/clock.h"

namespace
{
TEST(PlatformEvent, ASignalWithoutWaiterIsKeptForTheNextWait)
{
    platform::Event* e = platform::CreateAutoResetEvent();
    ASSERT_NE(nullptr, e);
    EXPECT_FALSE(platform::WaitEventFor(e, 10)) << "a new event must not be signalled";
    platform::SignalEvent(e);
    EXPECT_TRUE(platform::WaitEventFor(e, 0));
    EXPECT_FALSE(platform::WaitEventFor(e, 10)) << "taking the signal must reset the event";
    platform::CloseEvent(e);
}

TEST(PlatformEvent, TwoSignalsBeforeAWaitReleaseOnlyOneWait)
{
    platform::Event* e = platform::CreateAutoResetEvent();
    platform::SignalEvent(e);
    platform::SignalEvent(e);
    EXPECT_TRUE(platform::WaitEventFor(e, 0));
    EXPECT_FALSE(platform::WaitEventFor(e, 10));
    platform::CloseEvent(e);
}

TEST(PlatformMutex, IsReentrantForItsOwnerAndRefusesReleaseByAnotherThread)
{
    platform::Mutex* m = platform::CreateMutex();
    ASSERT_NE(nullptr, m);
    platform::LockMutex(m);
    platform::LockMutex(m);
    // Starts as true, so the check passes only if the other thread was really refused.
    bool releasedByOther = true;
    std::thread other([&] { releasedByOther = platform::UnlockMutex(m); });
    other.join();
    EXPECT_FALSE(releasedByOther);
    // Two locks by the owner need two releases; the third release finds the mutex free and fails.
    EXPECT_TRUE(platform::UnlockMutex(m));
    EXPECT_TRUE(platform::UnlockMutex(m));
    EXPECT_FALSE(platform::UnlockMutex(m)) << "a mutex nobody holds cannot be released";
    platform::CloseMutex(m);
}

std::atomic<int> entryArg{0};
std::atomic<bool> releaseEntry{false};

int BlockingEntry(void* arg)
{
    entryArg = *static_cast<int*>(arg);
    while (!releaseEntry)
    {
        platform::SleepMilliseconds(1);
    }
    return 0;
}

TEST(PlatformThread, TimedWaitTellsWhetherTheEntryHasReturned)
{
    int arg = 42;
    releaseEntry = false;
    platform::Thread* t = platform::StartThread(BlockingEntry, &arg, 0, platform::ThreadPriority::BelowNormal);
    ASSERT_NE(nullptr, t);
    // The entry is still looping on the flag, so this wait has to run out.
    EXPECT_FALSE(platform::WaitThreadFor(t, 20));
    releaseEntry = true;
    EXPECT_TRUE(platform::WaitThreadFor(t, 5000));
    EXPECT_EQ(42, entryArg.load());
    platform::CloseThread(t);
}

TEST(PlatformThread, ClosingARunningThreadLetsItFinishOnItsOwn)
{
    int arg = 7;
    releaseEntry = false;
    platform::Thread* t = platform::StartThread(BlockingEntry, &arg, 2500000, platform::ThreadPriority::Default);
    ASSERT_NE(nullptr, t);
    platform::CloseThread(t);
    // The value 7 differs from the 0 and 42 that entryArg may hold before, so seeing it proves
    // this thread ran. The loop also keeps arg on the stack while the thread may still have to
    // read it.
    releaseEntry = true;
    // the detached thread ends by itself and frees its own record
    for (int i = 0; i < 5000 && 7 != entryArg; i++)
    {
        platform::SleepMilliseconds(1);
    }
    EXPECT_EQ(7, entryArg.load());
}

TEST(PlatformClock, CounterAdvancesAtItsFrequency)
{
    const int64_t start = platform::QueryCounter();
    platform::SleepMilliseconds(20);
    const double seconds = double(platform::QueryCounter() - start) / double(platform::CounterFrequency());
    EXPECT_GE(seconds, 0.020);
    // The upper bound is wide because a sleep may overrun on a busy machine.
    EXPECT_LT(seconds, 2.0);
}
}
