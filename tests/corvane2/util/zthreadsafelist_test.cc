#include "util/zthreadsafelist.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/testenv.h"

namespace
{
struct Job
{
    zNode node;
    int id;
};

// Producers append under the lock, unlock, then signal; the consumer waits for the event and
// takes one job at a time under the lock, so a signal that finds several jobs must not lose any.
TEST(zThreadSafeList, ProducersAndAConsumerHandOverEveryJobExactlyOnce)
{
    constexpr int Producers = 4;
    constexpr int JobsPerProducer = 2000;
    constexpr int Total = Producers * JobsPerProducer;

    zThreadSafeList list;
    std::vector<int> seen(Total, 0);
    std::thread consumer([&] {
        int done = 0;
        while (done < Total)
        {
            list.WaitEvent();
            for (;;)
            {
                list.Lock();
                zNode* n = list.RemHead();
                list.Unlock();
                if (!n)
                {
                    break;
                }
                Job* job = static_cast<Job*>(n->GetPtr());
                seen[job->id]++;
                delete job;
                done++;
            }
        }
    });

    std::vector<std::thread> producers;
    for (int p = 0; p < Producers; p++)
    {
        producers.emplace_back([&list, p] {
            for (int i = 0; i < JobsPerProducer; i++)
            {
                Job* job = new Job;
                job->id = p * JobsPerProducer + i;
                job->node.SetPtr(job);
                list.Lock();
                list.AddTail(&job->node);
                list.Unlock();
                list.SignalEvent();
            }
        });
    }
    for (std::thread& t : producers)
    {
        t.join();
    }
    consumer.join();

    EXPECT_TRUE(list.IsEmpty());
    for (int id = 0; id < Total; id++)
    {
        ASSERT_EQ(1, seen[id]) << "job " << id << " must be handled exactly once";
    }
}

// Waits up to ten seconds for the flag.
bool WaitFor(const std::atomic<bool>& flag)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!flag && std::chrono::steady_clock::now() < until)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return flag;
}

// The holder takes the lock twice and keeps it until it has given it back as often; waits are
// bounded, so a lock that is not re-entrant fails the test instead of hanging it.
TEST(zThreadSafeList, TheLockIsReentrantForItsHolder)
{
    // left behind, with its threads, if the holder never gets the lock a second time
    auto* list = new zThreadSafeList;
    std::atomic<bool> lockedTwice{false}, unlockOnce{false}, unlockAgain{false}, otherHasIt{false};
    std::thread holder([&] {
        list->Lock();
        list->Lock();
        lockedTwice = true;
        WaitFor(unlockOnce);
        list->Unlock();
        WaitFor(unlockAgain);
        list->Unlock();
    });
    if (!WaitFor(lockedTwice))
    {
        holder.detach();
        FAIL() << "the holder could not take its own lock a second time";
    }
    std::thread other([&] {
        list->Lock();
        otherHasIt = true;
        list->Unlock();
    });
    unlockOnce = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(otherHasIt) << "one unlock of two gave the lock away";
    unlockAgain = true;
    const bool handedOver = WaitFor(otherHasIt);
    EXPECT_TRUE(handedOver) << "the second unlock did not give the lock back";
    holder.join();
    if (!handedOver)
    {
        other.detach();
        return;
    }
    other.join();
    delete list;
}

TEST(zThreadSafeListDeathTest, DestroyingAListThatStillHoldsANodeIsFatal)
{
    EXPECT_ENGINE_DEATH(
        {
            zNode* n = new zNode;
            zThreadSafeList list;
            list.AddTail(n);
        },
        "expression: 0 == this->head->succ");
}
}
