/*
 * Fires line segments at a right triangle lying in the plane y = 0 and checks the hit flag and the
 * parameter t, the fraction of the way from start to end. Each test presets t to -7 so that a miss
 * can be seen to leave it untouched.
 */
#include "mathlib/triangle.h"

#include <gtest/gtest.h>

namespace
{
const triangle ground(vector3(0, 0, 0), vector3(1, 0, 0), vector3(0, 0, 1));
}

TEST(Triangle, AVerticalSegmentThroughTheTriangleHitsHalfWay)
{
    float t = -7.0f;
    EXPECT_TRUE(ground.intersect(line3(vector3(0.25f, 1, 0.25f), vector3(0.25f, -1, 0.25f)), t));
    EXPECT_FLOAT_EQ(t, 0.5f);
}

TEST(Triangle, ASegmentParallelToThePlaneMisses)
{
    float t = -7.0f;
    EXPECT_FALSE(ground.intersect(line3(vector3(0.2f, 0, 0.2f), vector3(0.3f, 0, 0.3f)), t));
    EXPECT_FALSE(ground.intersect(line3(vector3(0.2f, 1, 0.2f), vector3(0.3f, 1, 0.3f)), t));
    EXPECT_EQ(t, -7.0f);
}

TEST(Triangle, ASegmentEndingJustAboveThePlaneStillHits)
{
    float t = -7.0f;
    // The plane lies at t = 1 / 0.99995, about 1.00005, just past the end, so a small margin
    // beyond 1 is accepted.
    EXPECT_TRUE(ground.intersect(line3(vector3(0.25f, 1, 0.25f), vector3(0.25f, 0.00005f, 0.25f)), t));
    EXPECT_GT(t, 1.0f);
    EXPECT_LT(t, 1.0001f);
}

TEST(Triangle, MissesOutsideTheSegmentOrTheTriangle)
{
    float t = -7.0f;
    // ends well above the plane
    EXPECT_FALSE(ground.intersect(line3(vector3(0.25f, 2, 0.25f), vector3(0.25f, 1, 0.25f)), t));
    // passes beside the hypotenuse
    EXPECT_FALSE(ground.intersect(line3(vector3(0.7f, 1, 0.7f), vector3(0.7f, -1, 0.7f)), t));
    // passes beside an edge
    EXPECT_FALSE(ground.intersect(line3(vector3(-0.1f, 1, 0.5f), vector3(-0.1f, -1, 0.5f)), t));
    EXPECT_EQ(t, -7.0f);
    // through a corner, within the margin
    EXPECT_TRUE(ground.intersect(line3(vector3(0, 1, 0), vector3(0, -1, 0)), t));
}

TEST(Triangle, ADegenerateTriangleNeverHits)
{
    // The three corners are collinear, so there is no plane normal to test against.
    triangle flat(vector3(0, 0, 0), vector3(1, 0, 0), vector3(2, 0, 0));
    float t = -7.0f;
    EXPECT_FALSE(flat.intersect(line3(vector3(0.5f, 1, 0), vector3(0.5f, -1, 0)), t));
    EXPECT_EQ(t, -7.0f);
}
