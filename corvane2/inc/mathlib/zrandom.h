#pragma once
//------------------------------------------------------------------------------
//  zRandom: the engine's process-wide pseudo-random generator with the range
//  the game data was tuned for: uniform integers 0..32767, so that value / 32767
//  reaches 1.0. Use it wherever the system draws "rand() / 32767" or
//  "rand() modulo n"; the C library's own rand has another range here.
//  Seeded with 1 until Seed is called. Thread-safe: concurrent draws each get a
//  distinct value of the sequence.
//------------------------------------------------------------------------------

class zRandom
{
public:
    static constexpr int Max = 32767;

    // restarts the sequence
    static void Seed(unsigned int seed);
    // seeds from the wall clock (seconds), as servers do once at start
    static void SeedFromClock();
    // the next value, 0..32767
    static int Next();
    // Next() / 32767: a value in [0, 1], both ends included
    static float Unit();
};
