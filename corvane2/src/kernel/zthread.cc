#include "kernel/zthread.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "util/zthreadsafelist.h"

namespace
{
// how long the destructor waits before it reports a worker that does not end
constexpr unsigned int StopWaitMilliseconds = 500;
constexpr unsigned int DefaultStackSize = 4096;

platform::ThreadPriority ToPlatformPriority(int priority)
{
    switch (priority)
    {
        case zThread::PriorityBelowNormal: return platform::ThreadPriority::BelowNormal;
        case zThread::PriorityNormal: return platform::ThreadPriority::Normal;
        case zThread::PriorityAboveNormal: return platform::ThreadPriority::AboveNormal;
        default: return platform::ThreadPriority::Default;
    }
}
}

//------------------------------------------------------------------------------
zThread::zThread(ThreadFunc _thread_func, int priority, unsigned int stackSize, WakeupFunc wakeupFunc,
                 zThreadSafeList* msgList, void* userData) :
    mutex(platform::CreateMutex()),
    stopRequested(false),
    threadStopped(false),
    threadFunc(nullptr),
    wakeupFunc(nullptr),
    msgList(nullptr),
    msgListShared(false),
    userData(nullptr),
    thread(nullptr)
{
    z_assert(this->mutex);
    z_assert(_thread_func);

    if (msgList)
    {
        this->msgList = msgList;
        this->msgListShared = true;
    }
    else
    {
        this->msgList = new zThreadSafeList;
        this->msgListShared = false;
    }
    this->threadFunc = _thread_func;
    this->wakeupFunc = wakeupFunc;
    this->userData = userData;

    // the priority is applied by the new thread itself, before the worker runs
    this->thread = platform::StartThread(ThreadEntry, this, (0 == stackSize) ? DefaultStackSize : stackSize,
                                         ToPlatformPriority(priority));
    z_assert(this->thread);

    this->startedEvent.Wait();
}

//------------------------------------------------------------------------------
zThread::~zThread()
{
    this->stopRequested = true;
    if (this->wakeupFunc)
    {
        this->wakeupFunc(this);
    }
    this->shutdownEvent.Signal();

    // The worker may still read the events, the mutex and the message list: freeing them under
    // a running worker would corrupt memory, so a slow worker is waited for to the end.
    if (!platform::WaitThreadFor(this->thread, StopWaitMilliseconds))
    {
        LogPrintf("zThread: worker did not end within %u ms, waiting for it.\n", StopWaitMilliseconds);
        platform::WaitThread(this->thread);
    }
    platform::CloseThread(this->thread);
    this->thread = nullptr;

    if (!this->msgListShared)
    {
        // messages on the thread's own list are zNodes made with new
        this->msgList->Lock();
        zNode* msg;
        while ((msg = this->msgList->RemHead()))
        {
            delete msg;
        }
        this->msgList->Unlock();
        delete this->msgList;
    }
    this->msgList = nullptr;

    platform::CloseMutex(this->mutex);
    this->mutex = nullptr;
}

//------------------------------------------------------------------------------
void* zThread::LockUserData()
{
    if (this->userData)
    {
        platform::LockMutex(this->mutex);
    }
    return this->userData;
}

//------------------------------------------------------------------------------
void zThread::UnlockUserData()
{
    // without user data LockUserData took nothing
    if (this->userData)
    {
        platform::UnlockMutex(this->mutex);
    }
}

//------------------------------------------------------------------------------
void zThread::WaitForShutdown()
{
    this->shutdownEvent.Wait();
    this->threadStopped = true;
}

//------------------------------------------------------------------------------
int zThread::ThreadEntry(void* arg)
{
    zThread* self = static_cast<zThread*>(arg);
    return self->threadFunc(self);
}
