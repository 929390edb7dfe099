#pragma once
//------------------------------------------------------------------------------
//  The high-resolution clock and sleeping.
//
//  The counter is the monotonic clock in nanoseconds: it never jumps with the
//  wall clock, and its frequency is fixed, so a count divided by the frequency
//  gives seconds.
//------------------------------------------------------------------------------
#include <cstdint>

namespace platform
{
// the counter's current value, in ticks
int64_t QueryCounter();
// counter ticks per second
int64_t CounterFrequency();
// Suspends the calling thread for at least the given milliseconds; 0 gives the rest of the
// thread's time slice to other threads.
void SleepMilliseconds(unsigned int ms);
}
