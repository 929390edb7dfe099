/*
 * Keeps one process-wide random sequence that threads can draw from without a lock; the same seed
 * repeats the same sequence.
 */
#include "mathlib/zrandom.h"

#include <atomic>
#include <ctime>

namespace
{
// the generator's state; a linear congruential step per draw
std::atomic<unsigned int> randomState{1};

unsigned int
Step(unsigned int s)
{
    return s * 214013u + 2531011u;
}
}

void
zRandom::Seed(unsigned int seed)
{
    randomState.store(seed);
}

void
zRandom::SeedFromClock()
{
    Seed(static_cast<unsigned int>(std::time(nullptr)));
}

int
zRandom::Next()
{
    // A failed exchange reloads old, so the step is recomputed from the current state. Seed 1
    // steps to 2745024 and yields 41.
    unsigned int old = randomState.load();
    unsigned int next = Step(old);
    while (!randomState.compare_exchange_weak(old, next))
    {
        next = Step(old);
    }
    return static_cast<int>((next >> 16) & 0x7FFF);
}

float
zRandom::Unit()
{
    // Both ends are included: 32767 gives exactly 1.0.
    return static_cast<float>(Next()) / 32767.0f;
}
