/*
 * Builds events, mutexes and threads on the standard library and pthreads. An event is a flag
 * under a lock, which a successful wait clears before it lets the lock go. A thread's record has
 * two holders, the creator's handle and ThreadMain: StartThread creates it, ThreadMain marks the
 * end and drops its hold, and CloseThread joins or detaches the thread and drops the other. Each
 * handle must be closed once, and not used afterwards.
 */
#include "platform/sys/thread.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace platform
{
//--- events -------------------------------------------------------------------
struct Event
{
    std::mutex lock;
    std::condition_variable cond;
    // Read and written only under lock; it remembers a signal that arrives before anyone waits.
    bool signalled = false;
};

Event* CreateAutoResetEvent()
{
    return new (std::nothrow) Event;
}

void SignalEvent(Event* event)
{
    std::lock_guard<std::mutex> guard(event->lock);
    event->signalled = true;
    // One waiter is enough, since the first to wake clears the flag and others would go back to
    // waiting.
    event->cond.notify_one();
}

void WaitEvent(Event* event)
{
    std::unique_lock<std::mutex> guard(event->lock);
    // The predicate is tested before sleeping and after each wakeup, so an earlier signal returns
    // at once and a spurious wakeup does not end the wait.
    event->cond.wait(guard, [event] { return event->signalled; });
    event->signalled = false;
}

bool WaitEventFor(Event* event, unsigned int ms)
{
    std::unique_lock<std::mutex> guard(event->lock);
    if (!event->cond.wait_for(guard, std::chrono::milliseconds(ms), [event] { return event->signalled; }))
    {
        return false;
    }
    event->signalled = false;
    return true;
}

void CloseEvent(Event* event)
{
    delete event;
}

//--- mutexes ------------------------------------------------------------------
// A recursive pthread mutex checks its owner, so a release by another thread fails instead of
// corrupting the mutex.
struct Mutex
{
    pthread_mutex_t mutex;
};

Mutex* CreateMutex()
{
    Mutex* m = new (std::nothrow) Mutex;
    if (!m)
    {
        return nullptr;
    }
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    // The attribute object is needed only during this call, so it is destroyed whether or not the
    // call succeeds.
    int err = pthread_mutex_init(&m->mutex, &attr);
    pthread_mutexattr_destroy(&attr);
    if (0 != err)
    {
        delete m;
        return nullptr;
    }
    return m;
}

void LockMutex(Mutex* mutex)
{
    pthread_mutex_lock(&mutex->mutex);
}

bool UnlockMutex(Mutex* mutex)
{
    return 0 == pthread_mutex_unlock(&mutex->mutex);
}

void CloseMutex(Mutex* mutex)
{
    pthread_mutex_destroy(&mutex->mutex);
    delete mutex;
}

//--- threads ------------------------------------------------------------------
// The record is shared by the creator's handle and the running thread: whichever lets go last
// frees it, so a detached thread can still report its end safely.
struct Thread
{
    pthread_t id;
    ThreadEntry entry;
    void* arg;
    ThreadPriority priority;
    std::mutex lock;
    std::condition_variable endedCond;
    // Guarded by lock, as the running thread sets it while others wait for it.
    bool ended = false;
    // Not guarded by lock: only calls made through the handle touch it, so WaitThread and
    // CloseThread must not overlap on one thread.
    bool joined = false;
    std::atomic<int> holders{2};
};

namespace
{
constexpr size_t MinimumStackSize = 1024 * 1024;

void ReleaseThreadRecord(Thread* thread)
{
    // fetch_sub returns the count before the subtraction, so 1 means this was the last hold.
    if (1 == thread->holders.fetch_sub(1))
    {
        delete thread;
    }
}

// Only this thread's nice value changes; raising it needs a privilege most users lack, and
// then the thread keeps the default.
void ApplyPriority(ThreadPriority priority)
{
    int delta = 0;
    switch (priority)
    {
        case ThreadPriority::BelowNormal: delta = 2; break;
        case ThreadPriority::AboveNormal: delta = -2; break;
        default: return;
    }
    const id_t tid = static_cast<id_t>(gettid());
    // getpriority may return -1 as a genuine nice value, so only errno, cleared first, tells a
    // failure apart.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, tid);
    if (0 == errno)
    {
        setpriority(PRIO_PROCESS, tid, nice + delta);
    }
}

void* ThreadMain(void* p)
{
    Thread* thread = static_cast<Thread*>(p);
    ApplyPriority(thread->priority);
    // The entry's return value is dropped; waiters learn only that it has returned.
    thread->entry(thread->arg);
    {
        std::lock_guard<std::mutex> guard(thread->lock);
        thread->ended = true;
        thread->endedCond.notify_all();
    }
    // Must stay outside the guard's block: this may free the record, and the guard still has to
    // unlock the mutex inside it.
    ReleaseThreadRecord(thread);
    return nullptr;
}

void JoinThread(Thread* thread)
{
    // A pthread may be joined only once, so the flag lets CloseThread follow WaitThread.
    if (!thread->joined)
    {
        pthread_join(thread->id, nullptr);
        thread->joined = true;
    }
}
}

Thread* StartThread(ThreadEntry entry, void* arg, size_t stackSize, ThreadPriority priority)
{
    Thread* thread = new (std::nothrow) Thread;
    if (!thread)
    {
        return nullptr;
    }
    thread->entry = entry;
    thread->arg = arg;
    thread->priority = priority;

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, stackSize > MinimumStackSize ? stackSize : MinimumStackSize);
    const int err = pthread_create(&thread->id, &attr, ThreadMain, thread);
    pthread_attr_destroy(&attr);
    if (0 != err)
    {
        // ThreadMain never ran to drop its hold, so the record is deleted directly instead of
        // through the count.
        delete thread;
        return nullptr;
    }
    return thread;
}

bool WaitThreadFor(Thread* thread, unsigned int ms)
{
    std::unique_lock<std::mutex> guard(thread->lock);
    // True means the entry has returned, but the thread is not joined yet; CloseThread still does
    // that.
    return thread->endedCond.wait_for(guard, std::chrono::milliseconds(ms), [thread] { return thread->ended; });
}

void WaitThread(Thread* thread)
{
    JoinThread(thread);
}

void CloseThread(Thread* thread)
{
    bool ended;
    {
        std::lock_guard<std::mutex> guard(thread->lock);
        ended = thread->ended;
    }
    if (ended)
    {
        JoinThread(thread);
    }
    else if (!thread->joined)
    {
        // If the thread ends just after the check above, detaching is still valid, and its own
        // hold keeps the record alive until it has finished with it.
        pthread_detach(thread->id);
    }
    ReleaseThreadRecord(thread);
}
}
