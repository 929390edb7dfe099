#include "util/zthreadsafelist.h"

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

TEST(zThreadSafeList, TheLockIsReentrantForItsHolder)
{
    zThreadSafeList list;
    list.Lock();
    list.Lock();
    list.Unlock();
    list.Unlock();
    SUCCEED();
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
