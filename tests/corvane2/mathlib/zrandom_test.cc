/*
 * Draws from a seeded generator reached through static calls and checks its range, its
 * repeatability and its use from several threads. Tests that depend on particular values call Seed
 * first, because earlier draws move the sequence on.
 */
#include "mathlib/zrandom.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(ZRandom, GivesValuesFromZeroTo32767)
{
    zRandom::Seed(12345);
    int lo = 32767, hi = 0;
    for (int i = 0; i < 200000; i++)
    {
        int v = zRandom::Next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, zRandom::Max);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // About six draws per possible value, from a fixed seed, are enough to meet both ends.
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 32767);
}

TEST(ZRandom, UnitReachesOneAndStaysInZeroToOne)
{
    zRandom::Seed(1);
    bool sawOne = false;
    for (int i = 0; i < 200000; i++)
    {
        float u = zRandom::Unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        sawOne = sawOne || (u == 1.0f);
    }
    EXPECT_TRUE(sawOne);
}

TEST(ZRandom, TheSameSeedRepeatsTheSequence)
{
    zRandom::Seed(99);
    std::vector<int> a;
    for (int i = 0; i < 10; i++) a.push_back(zRandom::Next());
    zRandom::Seed(99);
    for (int i = 0; i < 10; i++) EXPECT_EQ(zRandom::Next(), a[i]);
    // the default seed gives the sequence the data was tuned with
    zRandom::Seed(1);
    EXPECT_EQ(zRandom::Next(), 41);
    EXPECT_EQ(zRandom::Next(), 18467);
}

TEST(ZRandom, ConcurrentDrawsStayInRange)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++)
    {
        threads.emplace_back([] {
            for (int i = 0; i < 10000; i++)
            {
                int v = zRandom::Next();
                if ((v < 0) || (v > 32767)) std::abort();
            }
        });
    }
    // Threads must be joined before the vector is destroyed, or std::terminate would be called.
    for (auto& th : threads) th.join();
}
