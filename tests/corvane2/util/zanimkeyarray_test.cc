/*
 * Exercises sampling of a time-ordered key array: the requested time is first looped or clamped
 * into the span that ends at the last key, then the two neighbouring keys are blended linearly.
 * The tests append keys, call Sample and read both the value and the adjusted time from the key it
 * fills. Sample returns false when there is no span to work with, and a first key away from time
 * zero trips an assertion. The loop constants taken from the float array also serve the int and
 * vector arrays.
 */
#include "util/zanimkeyarray.h"

#include <gtest/gtest.h>

#include <string>

#include "mathlib/vector2.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "support/testenv.h"

namespace
{
const int Loop = zAnimKeyArray<float>::Loop;
const int Clamp = zAnimKeyArray<float>::Clamp;

zAnimKeyArray<float> TwoKeys()
{
    zAnimKeyArray<float> keys(2, 2);
    keys.Append(zAnimKey<float>(0.0f, 10.0f));
    keys.Append(zAnimKey<float>(2.0f, 20.0f));
    return keys;
}
}

TEST(zAnimKeyArrayTest, SamplingLoopsOrClampsTheTime)
{
    struct Row
    {
        float time;
        int loopType;
        float value;
        float sampleTime;
    };
    // Looping wraps at the duration 2: 3 becomes 1, -0.5 becomes 1.5, and 2 itself becomes 0, so
    // it yields the first key's value and not the last one's. Clamping stops 0.001 short of the
    // end, so 3 becomes 1.999 and the value is 19.995 instead of 20.
    const Row rows[] = {
        {1.0f, Loop, 15.0f, 1.0f},
        {1.0f, Clamp, 15.0f, 1.0f},
        {3.0f, Loop, 15.0f, 1.0f},
        {3.0f, Clamp, 10.0f + 10.0f * (1.999f / 2.0f), 1.999f},
        {-1.0f, Clamp, 10.0f, 0.0f},
        {-0.5f, Loop, 17.5f, 1.5f},
        {2.0f, Loop, 10.0f, 0.0f},
        {0.0f, Clamp, 10.0f, 0.0f},
    };
    zAnimKeyArray<float> keys = TwoKeys();
    for (const Row& row : rows)
    {
        SCOPED_TRACE("time " + std::to_string(row.time) + (row.loopType == Loop ? " loop" : " clamp"));
        zAnimKey<float> result;
        ASSERT_TRUE(keys.Sample(row.time, row.loopType, result));
        EXPECT_FLOAT_EQ(row.value, result.GetValue());
        EXPECT_FLOAT_EQ(row.sampleTime, result.GetTime());
    }
}

TEST(zAnimKeyArrayTest, NothingToSampleLeavesTheResultAlone)
{
    zAnimKeyArray<float> none(0, 4);
    zAnimKeyArray<float> one(1, 4);
    one.Append(zAnimKey<float>(0.0f, 1.0f));
    // Two keys are enough in number, but the last one lies at time 0, so the duration is zero.
    zAnimKeyArray<float> allAtZero(2, 4);
    allAtZero.Append(zAnimKey<float>(0.0f, 1.0f));
    allAtZero.Append(zAnimKey<float>(0.0f, 2.0f));
    // Starts with a time and value that no key above holds, so that a write by a failed Sample
    // would show.
    zAnimKey<float> result(7.0f, 70.0f);
    EXPECT_FALSE(none.Sample(1.0f, Loop, result));
    EXPECT_FALSE(one.Sample(1.0f, Loop, result));
    EXPECT_FALSE(allAtZero.Sample(0.0f, Clamp, result));
    EXPECT_EQ(7.0f, result.GetTime());
    EXPECT_EQ(70.0f, result.GetValue());
}

TEST(zAnimKeyArrayTest, IntKeysTruncateTowardZero)
{
    zAnimKeyArray<int> up(2, 2);
    up.Append(zAnimKey<int>(0.0f, 0));
    up.Append(zAnimKey<int>(1.0f, 3));
    zAnimKey<int> result;
    ASSERT_TRUE(up.Sample(0.5f, Clamp, result));
    EXPECT_EQ(1, result.GetValue()) << "1.5 truncated";
    zAnimKeyArray<int> down(2, 2);
    down.Append(zAnimKey<int>(0.0f, 0));
    down.Append(zAnimKey<int>(1.0f, -3));
    ASSERT_TRUE(down.Sample(0.5f, Clamp, result));
    EXPECT_EQ(-1, result.GetValue()) << "-1.5 truncated toward zero";
}

TEST(zAnimKeyArrayTest, VectorKeysInterpolateComponentByComponent)
{
    zAnimKey<vector3> defaultKey;
    EXPECT_EQ(0.0f, defaultKey.GetTime());
    EXPECT_EQ(vector3(0.0f, 0.0f, 0.0f), defaultKey.GetValue());

    zAnimKeyArray<vector2> v2(2, 2);
    v2.Append(zAnimKey<vector2>(0.0f, vector2(0.0f, 10.0f)));
    v2.Append(zAnimKey<vector2>(4.0f, vector2(4.0f, -10.0f)));
    zAnimKey<vector2> r2;
    ASSERT_TRUE(v2.Sample(1.0f, Clamp, r2));
    EXPECT_EQ(vector2(1.0f, 5.0f), r2.GetValue());

    zAnimKeyArray<vector3> v3(2, 2);
    v3.Append(zAnimKey<vector3>(0.0f, vector3(0.0f, 0.0f, 0.0f)));
    v3.Append(zAnimKey<vector3>(2.0f, vector3(2.0f, 4.0f, -8.0f)));
    zAnimKey<vector3> r3;
    // Time 2.5 loops to 0.5, a quarter of the span, so each component is a quarter of the second
    // key's.
    ASSERT_TRUE(v3.Sample(2.5f, Loop, r3));
    EXPECT_EQ(vector3(0.5f, 1.0f, -2.0f), r3.GetValue());

    // rotations stored as vector4 interpolate linearly as well
    zAnimKeyArray<vector4> v4(2, 2);
    v4.Append(zAnimKey<vector4>(0.0f, vector4(0.0f, 0.0f, 0.0f, 1.0f)));
    v4.Append(zAnimKey<vector4>(1.0f, vector4(1.0f, 0.0f, 0.0f, 0.0f)));
    zAnimKey<vector4> r4;
    // The blend is not normalised: (0.5, 0, 0, 0.5) has a length of about 0.71, so a caller that
    // needs a unit rotation must normalise it.
    ASSERT_TRUE(v4.Sample(0.5f, Clamp, r4));
    EXPECT_EQ(vector4(0.5f, 0.0f, 0.0f, 0.5f), r4.GetValue());
}

TEST(zAnimKeyArrayTest, SeveralSegmentsAndKeysAtTheSameTime)
{
    zAnimKeyArray<float> keys(4, 4);
    keys.Append(zAnimKey<float>(0.0f, 0.0f));
    keys.Append(zAnimKey<float>(1.0f, 10.0f));
    keys.Append(zAnimKey<float>(1.0f, 50.0f));  // a jump at time 1
    keys.Append(zAnimKey<float>(3.0f, 70.0f));
    zAnimKey<float> result;
    ASSERT_TRUE(keys.Sample(0.5f, Clamp, result));
    EXPECT_FLOAT_EQ(5.0f, result.GetValue());
    // Time 1 is shared by two keys, and the segment between them has no length to blend along. The
    // one from 1 to 3 must be chosen, which starts at 50.
    ASSERT_TRUE(keys.Sample(1.0f, Clamp, result));
    EXPECT_FLOAT_EQ(50.0f, result.GetValue()) << "the segment after the jump";
    ASSERT_TRUE(keys.Sample(2.0f, Clamp, result));
    EXPECT_FLOAT_EQ(60.0f, result.GetValue());
}

TEST(zAnimKeyArrayTest, AVeryLongDurationStopsAtTheLastKey)
{
    // 0.001 vanishes next to 1e9 in single precision
    zAnimKeyArray<float> keys(2, 2);
    keys.Append(zAnimKey<float>(0.0f, 0.0f));
    keys.Append(zAnimKey<float>(1.0e9f, 100.0f));
    zAnimKey<float> result;
    // The clamp to 1e9 - 0.001 rounds back to 1e9, so the sample time falls exactly on the last
    // key and no later key bounds it.
    ASSERT_TRUE(keys.Sample(2.0e9f, Clamp, result));
    EXPECT_FLOAT_EQ(100.0f, result.GetValue());
}

// Time 0.7 lies between the two keys, so it is the first key's time of 0.5 that stops the program
// and not the requested time.
TEST(zAnimKeyArrayDeathTest, AFirstKeyNotAtTimeZeroStops)
{
    EXPECT_ENGINE_DEATH(
        {
            zAnimKeyArray<float> keys(2, 2);
            keys.Append(zAnimKey<float>(0.5f, 0.0f));
            keys.Append(zAnimKey<float>(1.0f, 1.0f));
            zAnimKey<float> result;
            keys.Sample(0.7f, Clamp, result);
        },
        "\\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nexpression: this->Front\\(\\).GetTime\\(\\) == 0.0f\n"
        "file: util/zanimkeyarray.h\n");
}
