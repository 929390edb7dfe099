/*
 * Checks a line kept as a base point b and an unnormalised direction m, so parameter 0 is the
 * start and 1 the end.
 */
#include "mathlib/line3.h"

#include <gtest/gtest.h>

TEST(Line3, SetStoresBaseAndDirection)
{
    line3 l(vector3(1, 1, 1), vector3(3, 1, 1));
    EXPECT_EQ(l.b, vector3(1, 1, 1));
    EXPECT_EQ(l.m, vector3(2, 0, 0));
    EXPECT_EQ(l.point_at(0.5f), vector3(2, 1, 1));
    EXPECT_EQ(l.end(), vector3(3, 1, 1));
    EXPECT_EQ(l.len(), 2.0f);
}

TEST(Line3, ClosestParamIsNotClampedToTheSegment)
{
    line3 l(vector3(0, 0, 0), vector3(2, 0, 0));
    EXPECT_FLOAT_EQ(l.closest_param(vector3(1, 5, 0)), 0.5f);
    // The point projects to x = 6, and 6 / 2 = 3 lies beyond the end.
    EXPECT_FLOAT_EQ(l.closest_param(vector3(6, 1, 0)), 3.0f);
    EXPECT_FLOAT_EQ(l.closest_param(vector3(-2, 0, 7)), -1.0f);
}

TEST(Line3, DistanceIsMeasuredToTheInfiniteLine)
{
    line3 l(vector3(0, 0, 0), vector3(2, 0, 0));
    EXPECT_FLOAT_EQ(l.distance(vector3(10, 3, 4)), 5.0f);
}

TEST(Line3, AZeroDirectionMeasuresFromTheBasePoint)
{
    // Both points coincide, so there is no length to divide by and the parameter is 0. The
    // distance is sqrt(9 + 16) = 5.
    line3 l(vector3(1, 2, 3), vector3(1, 2, 3));
    EXPECT_EQ(l.closest_param(vector3(5, 5, 5)), 0.0f);
    EXPECT_FLOAT_EQ(l.distance(vector3(4, 6, 3)), 5.0f);
}
