/*
 * Tests the thread class from its owner's side: the start, the stop through the destructor and who
 * owns the message list. A worker calls ThreadStarted, which lets the constructor return, works
 * until ThreadStopRequested is true and calls WaitForShutdown before it returns. Deleting the
 * thread requests the stop, calls the wake-up function if there is one and waits for the worker's
 * end. Owner supplies such a worker with its job list and counters; it must outlive the thread,
 * since both of its functions reach it through the user data.
 */
#include "kernel/zthread.h"

#include <atomic>
#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sys/clock.h"
#include "support/testenv.h"
#include "util/zthreadsafelist.h"

namespace
{
using Clock = std::chrono::steady_clock;

// deletes the thread; returns how many milliseconds the destructor took
double DeleteTimed(zThread* t)
{
    const Clock::time_point start = Clock::now();
    delete t;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The owner side of a worker built like the resource loader: a job list guarded by its mutex,
// an event that wakes the worker, and a wake-up function that signals it.
struct Owner
{
    // The node points back to the job that contains it, so whoever removes the node gets the job
    // from GetPtr. That side must also delete the job, which frees the node with it.
    struct Job
    {
        zNode node;
        int id;
    };

    zThreadSafeList jobs;
    std::vector<int> handled;       // written only by the worker; read after it ended
    // The test thread polls this while the worker runs, hence an atomic next to the plain vector.
    std::atomic<int> handledCount{0};
    std::atomic<int> wakeups{0};
    std::atomic<bool> startedBeforeReturn{false};
    std::atomic<bool> workerEnded{false};
    int startDelayMs = 0;
    int ignoreStopMs = 0;           // how long the worker stays busy after its first wake-up

    void Queue(int id)
    {
        Job* job = new Job;
        job->id = id;
        // The job must be complete before it enters the list. From the unlock on, the worker may
        // take and delete it at any moment, so this function does not touch it again.
        job->node.SetPtr(job);
        this->jobs.Lock();
        this->jobs.AddTail(&job->node);
        this->jobs.Unlock();
        this->jobs.SignalEvent();
    }

    // empties what the worker left behind; returns how many jobs there were
    int DropQueued()
    {
        int n = 0;
        this->jobs.Lock();
        while (zNode* node = this->jobs.RemHead())
        {
            delete static_cast<Job*>(node->GetPtr());
            n++;
        }
        this->jobs.Unlock();
        return n;
    }

    // Waits for the event, checks for a stop and then empties the list, over and over. One wake-up
    // may stand for many jobs, so the inner loop runs until the list is empty instead of taking
    // one job per event.
    static int Worker(zThread* t)
    {
        Owner* probe = static_cast<Owner*>(t->LockUserData());
        t->UnlockUserData();
        if (probe->startDelayMs)
        {
            platform::SleepMilliseconds(probe->startDelayMs);
        }
        // Has to be set before ThreadStarted, because that call lets the constructor return and
        // the test then reads the flag.
        probe->startedBeforeReturn = true;
        t->ThreadStarted();

        Owner* self = static_cast<Owner*>(t->LockUserData());
        t->UnlockUserData();
        for (;;)
        {
            self->jobs.WaitEvent();
            if (self->ignoreStopMs)
            {
                platform::SleepMilliseconds(self->ignoreStopMs);
            }
            // The stop is checked before the list, so jobs still queued at that point stay there
            // for the owner.
            if (t->ThreadStopRequested())
            {
                break;
            }
            for (;;)
            {
                // The lock covers only the removal. The producer can go on queueing while a job is
                // being handled.
                self->jobs.Lock();
                zNode* node = self->jobs.RemHead();
                self->jobs.Unlock();
                if (!node)
                {
                    break;
                }
                Job* job = static_cast<Job*>(node->GetPtr());
                self->handled.push_back(job->id);
                delete job;
                self->handledCount++;
            }
        }
        t->WaitForShutdown();
        self->workerEnded = true;
        return 0;
    }

    // Signals the same event as Queue does. The worker cannot tell the two apart by the event; it
    // learns of the stop from the flag it checks after waking.
    static void Wakeup(zThread* t)
    {
        Owner* self = static_cast<Owner*>(t->LockUserData());
        t->UnlockUserData();
        self->wakeups++;
        self->jobs.SignalEvent();
    }
};

TEST(zThread, TheConstructorReturnsOnlyAfterTheWorkerHasStarted)
{
    Owner owner;
    // A constructor that did not wait for the worker would return within these 100 ms and find the
    // flag still false.
    owner.startDelayMs = 100;
    zThread* t = new zThread(Owner::Worker, zThread::PriorityNormal, 0, Owner::Wakeup, nullptr, &owner);
    EXPECT_TRUE(owner.startedBeforeReturn);
    delete t;
}

TEST(zThread, DestroyingAWaitingWorkerEndsItThroughTheWakeupWellWithinTheStopWait)
{
    Owner owner;
    zThread* t = new zThread(Owner::Worker, zThread::PriorityBelowNormal, 2500000, Owner::Wakeup, nullptr, &owner);
    platform::SleepMilliseconds(10);  // let the worker reach its wait

    const double ms = DeleteTimed(t);

    EXPECT_TRUE(owner.workerEnded);
    // No job was queued, so this single call is what ended the wait.
    EXPECT_EQ(1, owner.wakeups.load());
    EXPECT_LT(ms, 250.0) << "a waiting worker must end promptly once woken";
}

TEST(zThread, AProducerAndTheWorkerLoseNoJob)
{
    constexpr int Total = 20000;
    Owner owner;
    zThread* t = new zThread(Owner::Worker, zThread::PriorityNormal, 0, Owner::Wakeup, nullptr, &owner);
    for (int id = 0; id < Total; id++)
    {
        owner.Queue(id);
    }
    // Gives the worker at least 10 seconds to finish before the delete. Stopping earlier could
    // leave jobs in the list, as the worker does not empty it after a stop request.
    for (int i = 0; i < 10000 && owner.handledCount < Total; i++)
    {
        platform::SleepMilliseconds(1);
    }
    delete t;

    // The plain vector can be read here because the delete returned only after the worker had
    // ended.
    ASSERT_EQ(size_t(Total), owner.handled.size());
    for (int id = 0; id < Total; id++)
    {
        ASSERT_EQ(id, owner.handled[id]) << "jobs must be handled once each, in queue order";
    }
    EXPECT_EQ(0, owner.DropQueued());
}

TEST(zThread, StoppingWhileJobsAreQueuedLeavesTheRestToTheOwner)
{
    constexpr int Total = 5000;
    Owner owner;
    zThread* t = new zThread(Owner::Worker, zThread::PriorityNormal, 0, Owner::Wakeup, nullptr, &owner);
    for (int id = 0; id < Total; id++)
    {
        owner.Queue(id);
    }
    delete t;
    // How the jobs are split depends on timing; only the sum is fixed. If 1200 were handled, 3800
    // must be left. The count is taken after the delete, when nothing else removes jobs.
    const int left = owner.DropQueued();
    EXPECT_EQ(Total, int(owner.handled.size()) + left) << "every job is either handled or still queued";
}

// The thread's objects (events, mutex, message list) must outlive a worker that is slow to
// notice the stop request, however long it takes.
TEST(zThread, AWorkerThatOverrunsTheStopWaitIsWaitedForBeforeAnythingIsFreed)
{
    Owner owner;
    // No job is queued, so the first wake-up is the one from the destructor, and the worker sleeps
    // 800 ms before it looks at the stop flag. The lower bound of 700 leaves some room for timing.
    owner.ignoreStopMs = 800;
    zThread* t = new zThread(Owner::Worker, zThread::PriorityNormal, 0, Owner::Wakeup, nullptr, &owner);

    const double ms = DeleteTimed(t);

    EXPECT_TRUE(owner.workerEnded) << "the destructor returned while the worker still ran";
    EXPECT_GE(ms, 700.0);
}

int IdleWorker(zThread* t)
{
    t->ThreadStarted();
    t->WaitForShutdown();
    return 0;
}

TEST(zThread, AThreadWithoutAMessageListDeletesItsOwnListWithTheMessagesOnIt)
{
    zThread* t = new zThread(IdleWorker, zThread::PriorityNormal, 0, nullptr, nullptr, nullptr);
    zThreadSafeList* list = t->GetMsgList();
    ASSERT_NE(nullptr, list);
    list->Lock();
    // These nodes are not deleted by the test: they pass to the thread, which frees them along
    // with the list it made itself.
    list->AddTail(new zNode);
    list->AddTail(new zNode);
    list->Unlock();
    delete t;  // a list destroyed with nodes on it would be fatal
    SUCCEED();
}

TEST(zThread, ASharedMessageListIsLeftToItsOwner)
{
    zThreadSafeList shared;
    zNode msg;
    zThread* t = new zThread(IdleWorker, 7, 0, nullptr, &shared, nullptr);
    EXPECT_EQ(&shared, t->GetMsgList());
    shared.Lock();
    shared.AddTail(&msg);
    shared.Unlock();
    delete t;
    EXPECT_EQ(&msg, shared.GetHead()) << "the thread must not touch a list it was given";
    // The message has to leave the list before the scope ends, because destroying a list that
    // still holds nodes is fatal.
    msg.Remove();
}

int StopFlagWorker(zThread* t)
{
    t->ThreadStarted();
    // Locking is allowed without user data and yields null, and the unlock is still needed
    // afterwards.
    EXPECT_EQ(nullptr, t->LockUserData()) << "no user data was given";
    t->UnlockUserData();
    // With no wake-up function, nothing would end a wait on an event, so this worker polls the
    // flag in short sleeps.
    while (!t->ThreadStopRequested())
    {
        platform::SleepMilliseconds(1);
    }
    t->WaitForShutdown();
    // Stop requested and stopped are two states: this one must be true once WaitForShutdown has
    // returned, while the test sees both as false before the delete.
    EXPECT_TRUE(t->IsThreadStopped());
    return 0;
}

TEST(zThread, AWorkerWithoutWakeupSeesTheStopFlagAndEnds)
{
    zThread* t = new zThread(StopFlagWorker, zThread::PriorityAboveNormal, 0, nullptr, nullptr, nullptr);
    EXPECT_FALSE(t->ThreadStopRequested());
    EXPECT_FALSE(t->IsThreadStopped());
    delete t;
}

TEST(zThreadDeathTest, AThreadWithoutAWorkerFunctionIsFatal)
{
    EXPECT_ENGINE_DEATH(zThread(nullptr, zThread::PriorityNormal, 0, nullptr, nullptr, nullptr),
                        "expression: _thread_func");
}
}
