/*
 * Checks zAxisFilter, a moving average over the latest values in which slots not yet filled count
 * as zero.
 */
#include "input/zaxisfilter.h"

#include <gtest/gtest.h>

#include "support/testenv.h"

namespace
{
TEST(zAxisFilter, StartsWithAHistoryOfFourZeros)
{
    zAxisFilter f;
    EXPECT_EQ(4, f.GetHistorySize());
    EXPECT_FLOAT_EQ(0.0f, f.GetAverage());
}

TEST(zAxisFilter, GivesTheMeanOfTheLastValuesOfItsHistory)
{
    zAxisFilter f;
    f.Add(4.0f);
    f.Add(0.0f);
    f.Add(0.0f);
    f.Add(0.0f);
    // (4 + 0 + 0 + 0) / 4 = 1.
    EXPECT_FLOAT_EQ(1.0f, f.GetAverage());
    f.Add(8.0f);  // the 4 drops out
    EXPECT_FLOAT_EQ(2.0f, f.GetAverage());
}

TEST(zAxisFilter, ASizeAboveEightIsTakenAsEight)
{
    zAxisFilter f;
    f.SetHistorySize(12);
    EXPECT_EQ(8, f.GetHistorySize());
    for (int i = 0; i < 12; i++)
    {
        f.Add(float(i));
    }
    // the last eight values are 4..11
    EXPECT_FLOAT_EQ(7.5f, f.GetAverage());
}

TEST(zAxisFilter, SettingTheSizeRestartsTheHistoryAtZero)
{
    zAxisFilter f;
    f.Add(10.0f);
    f.SetHistorySize(5);
    EXPECT_FLOAT_EQ(0.0f, f.GetAverage());
    f.Add(10.0f);
    // (10 + 0 + 0 + 0 + 0) / 5 = 2; had the earlier 10 survived the resize, the mean would be 4.
    EXPECT_FLOAT_EQ(2.0f, f.GetAverage());
}

TEST(zAxisFilterDeathTest, ASizeOfOneIsFatal)
{
    zAxisFilter f;
    // Too large a size is clamped, but too small a one stops the engine.
    EXPECT_ENGINE_DEATH(f.SetHistorySize(1), "expression: historySize > 1");
}
}
