#pragma once
//------------------------------------------------------------------------------
//  zThreadSafeList: a zList that two threads share, with the mutex that guards
//  it and an event that tells the other side something is there.
//
//  The list is touched only between Lock and Unlock. A producer appends under
//  the lock, unlocks, then signals; a consumer waits for the event, then takes
//  one node at a time under the lock and works on it after unlocking. The
//  owner empties the list under the lock before destroying it: a list that
//  still holds nodes is fatal.
//------------------------------------------------------------------------------
#include "kernel/zassert.h"
#include "kernel/zevent.h"
#include "platform/sys/thread.h"
#include "util/zlist.h"

class zThreadSafeList : public zList
{
public:
    zThreadSafeList();
    // the list must be empty
    ~zThreadSafeList();

    // waits without a time limit for the mutex; the holder may take it again
    void Lock();
    // releases one hold of the mutex
    void Unlock();
    void SignalEvent();
    // waits without a time limit for the event
    void WaitEvent();

private:
    platform::Mutex* mutex;  // owned
    zEvent event;
};

//------------------------------------------------------------------------------
inline zThreadSafeList::zThreadSafeList() :
    mutex(platform::CreateMutex())
{
    z_assert(this->mutex);
}

inline zThreadSafeList::~zThreadSafeList()
{
    // zList's destructor checks that the owner has emptied the list
    platform::CloseMutex(this->mutex);
}

inline void zThreadSafeList::Lock()
{
    platform::LockMutex(this->mutex);
}

inline void zThreadSafeList::Unlock()
{
    platform::UnlockMutex(this->mutex);
}

inline void zThreadSafeList::SignalEvent()
{
    this->event.Signal();
}

inline void zThreadSafeList::WaitEvent()
{
    this->event.Wait();
}
