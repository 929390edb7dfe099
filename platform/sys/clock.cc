/*
 * Wraps the POSIX monotonic clock and nanosleep; the counter and its frequency must stay in the
 * same unit.
 */
#include "platform/sys/clock.h"

#include <cerrno>
#include <ctime>
#include <sched.h>

namespace platform
{
int64_t QueryCounter()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

int64_t CounterFrequency()
{
    return 1000000000;
}

void SleepMilliseconds(unsigned int ms)
{
    if (0 == ms)
    {
        sched_yield();
        return;
    }
    timespec left;
    // 1500 ms becomes 1 s and 500000000 ns, as nanosleep rejects a tv_nsec of 1000000000 or more.
    left.tv_sec = ms / 1000;
    left.tv_nsec = static_cast<long>(ms % 1000) * 1000000;
    // a signal may cut the sleep short: sleep the rest
    while (0 != nanosleep(&left, &left) && EINTR == errno)
    {
    }
}
}
