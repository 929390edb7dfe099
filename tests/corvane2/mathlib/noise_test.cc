/*
 * Checks a gradient noise function through its zeros on whole coordinates, a few known values, its
 * range and its period of 256, and then the permutation table behind it.
 */
#include "mathlib/noise.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Noise, IsZeroAtEveryLatticePoint)
{
    EXPECT_EQ(noise::sample(1, 2, 3), 0.0f);
    EXPECT_EQ(noise::sample(0, 0, 0), 0.0f);
    // Covers a negative coordinate and one above 255, which have to wrap into the table.
    EXPECT_EQ(noise::sample(-7, 300, 12), 0.0f);
}

TEST(Noise, MatchesTheReferenceAlgorithmsValues)
{
    // values of the reference algorithm, computed in double precision
    struct Row { float x, y, z; double value; } rows[] = {
        {0.5f, 0.5f, 0.5f, -0.25},
        {3.14f, 42.0f, 7.0f, 0.13691995878400012},
        {1.25f, 2.5f, 3.75f, -0.03836345672607422},
        {-0.3f, 10.7f, -5.1f, 0.1528717736679157},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y << "," << r.z);
        EXPECT_NEAR(noise::sample(r.x, r.y, r.z), r.value, 2e-6);
    }
}

TEST(Noise, StaysWithinAboutPlusMinusOneAndRepeatsEvery256Units)
{
    for (int i = 0; i < 2000; i++)
    {
        // x climbs to about 740, so the samples cross several periods, and y starts below zero.
        float x = 0.37f * i, y = 0.11f * i - 40.0f, z = 0.05f * i;
        float v = noise::sample(x, y, z);
        EXPECT_LE(std::fabs(v), 1.05f);
        if (i % 100 == 0)
        {
            // Adding 256 costs low bits of the fraction in a float, so the match is only
            // approximate.
            EXPECT_NEAR(noise::sample(x + 256.0f, y, z), v, 1e-3f);
        }
    }
}

TEST(Noise, PermutationTableIsStoredTwice)
{
    for (int i = 0; i < 256; i++)
    {
        // The second copy lets an index run past 255 without another wrap.
        EXPECT_EQ(noise::perm[i], noise::perm[i + 256]);
    }
}
