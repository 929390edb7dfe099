#pragma once
//------------------------------------------------------------------------------
//  zThread: one worker function on a thread of its own, with a fixed protocol
//  between the worker and its owner.
//
//  The constructor returns only once the worker has called ThreadStarted. The
//  worker reads its owner's data between LockUserData and UnlockUserData,
//  waits on a wake-up signal of the owner's, leaves its loop when
//  ThreadStopRequested is true and ends with WaitForShutdown:
//
//      int Worker(zThread* t)
//      {
//          t->ThreadStarted();
//          Owner* owner = (Owner*) t->LockUserData();
//          t->UnlockUserData();
//          for (;;)
//          {
//              owner->WaitForWork();
//              if (t->ThreadStopRequested()) break;
//              ... work ...
//          }
//          t->WaitForShutdown();
//          return 0;
//      }
//
//  The destructor asks the worker to stop, calls the wake-up function so that
//  a waiting worker runs, and waits for the worker to end. It never frees the
//  thread's objects while the worker still runs: a worker that has not ended
//  after 500 ms is reported and waited for.
//------------------------------------------------------------------------------
#include <atomic>

#include "kernel/zevent.h"
#include "platform/sys/thread.h"

class zThreadSafeList;

class zThread
{
public:
    // the worker; runs on the new thread, returns 0
    typedef int (*ThreadFunc)(zThread* thread);
    // wakes a worker that waits for work; runs on the destroying thread
    typedef void (*WakeupFunc)(zThread* thread);

    // priority values; any other value leaves the system's default
    enum
    {
        PriorityBelowNormal = 0,
        PriorityNormal = 1,
        PriorityAboveNormal = 2,
    };

    // Starts the worker and returns once it has called ThreadStarted. A stack size of 0 asks
    // for 4096 bytes (the system may give more). Without a message list the thread makes and
    // owns one. msgList and userData stay the caller's and must outlive the thread.
    zThread(ThreadFunc _thread_func, int priority, unsigned int stackSize, WakeupFunc wakeupFunc,
            zThreadSafeList* msgList, void* userData);
    // stops the worker, waits for it to end, then frees the thread's own objects
    ~zThread();

    zThread(const zThread&) = delete;
    zThread& operator=(const zThread&) = delete;

    //--- for the worker -------------------------------------------------------
    // lets the constructor return
    void ThreadStarted();
    // takes the user-data mutex (without a time limit) when there is user data
    void* LockUserData();
    void UnlockUserData();
    bool ThreadStopRequested() const;
    // the worker's last call: waits for the destructor's shutdown signal
    void WaitForShutdown();

    //--- for both sides -------------------------------------------------------
    // the message list: the caller's or the thread's own; valid as long as the thread
    zThreadSafeList* GetMsgList() const;
    // the worker has returned from WaitForShutdown
    bool IsThreadStopped() const;

private:
    // the operating system's entry: runs the worker with its zThread
    static int ThreadEntry(void* arg);

    platform::Mutex* mutex;         // owned; guards the user data
    zEvent shutdownEvent;           // signalled by the destructor
    zEvent startedEvent;            // signalled by the worker
    // written by one thread, read by the other
    std::atomic<bool> stopRequested;
    std::atomic<bool> threadStopped;
    ThreadFunc threadFunc;
    WakeupFunc wakeupFunc;          // may be null
    zThreadSafeList* msgList;       // owned unless msgListShared
    bool msgListShared;
    void* userData;                 // the owner's
    platform::Thread* thread;       // owned
};

//------------------------------------------------------------------------------
inline void zThread::ThreadStarted()
{
    this->startedEvent.Signal();
}

inline bool zThread::ThreadStopRequested() const
{
    return this->stopRequested;
}

inline zThreadSafeList* zThread::GetMsgList() const
{
    return this->msgList;
}

inline bool zThread::IsThreadStopped() const
{
    return this->threadStopped;
}
