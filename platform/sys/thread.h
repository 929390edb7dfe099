#pragma once
//------------------------------------------------------------------------------
//  Threads, events and mutexes.
//
//  The handles are opaque and owned by whoever created them; each is given
//  back with its Close function once no thread uses it any more. Creation
//  returns null when the system refuses.
//------------------------------------------------------------------------------
#include <cstddef>

namespace platform
{
//--- events -------------------------------------------------------------------
// An auto-reset event: a signal stays set until one waiting thread takes it,
// then resets by itself. A signal with no waiter is kept for the next wait;
// signalling a set event changes nothing.
struct Event;

// a new event, not signalled
Event* CreateAutoResetEvent();
void SignalEvent(Event* event);
// waits without a time limit until the event is signalled, and resets it
void WaitEvent(Event* event);
// as WaitEvent, but gives up after ms milliseconds; true when the signal was taken
bool WaitEventFor(Event* event, unsigned int ms);
void CloseEvent(Event* event);

//--- mutexes ------------------------------------------------------------------
// A mutex owned by the thread that holds it; its owner may take it again and
// must release it as often as it took it.
struct Mutex;

// a new mutex, not held
Mutex* CreateMutex();
// waits without a time limit until the calling thread holds the mutex
void LockMutex(Mutex* mutex);
// releases one hold; false (and nothing changes) when the calling thread does not hold it
bool UnlockMutex(Mutex* mutex);
void CloseMutex(Mutex* mutex);

//--- threads ------------------------------------------------------------------
struct Thread;

enum class ThreadPriority
{
    BelowNormal,
    Normal,
    AboveNormal,
    Default,  // whatever the system gives a new thread
};

using ThreadEntry = int (*)(void* arg);

// Starts entry(arg) on a new thread at once. The stack is at least stackSize bytes and never
// smaller than the 1 MB that the main thread's stack-size setting usually gives. A priority the
// system does not allow this process is left at the default. Null when the thread cannot start.
Thread* StartThread(ThreadEntry entry, void* arg, size_t stackSize, ThreadPriority priority);
// Waits at most ms milliseconds for the thread's entry to return; true when it has.
bool WaitThreadFor(Thread* thread, unsigned int ms);
// waits without a time limit for the thread's entry to return
void WaitThread(Thread* thread);
// Gives the handle back. A thread that still runs is detached and runs on; the caller must make
// sure it no longer touches anything that is freed.
void CloseThread(Thread* thread);
}
