/*
 * Checks the scalar helpers for angles: float constants, arc functions that clamp their input,
 * degree conversion, wrapping into one turn and the signed shortest difference.
 */
#include "mathlib/zmath.h"

#include <gtest/gtest.h>

TEST(ZMath, ConstantsAreTheNearestSinglePrecisionValues)
{
    EXPECT_EQ(Z_PI, static_cast<float>(M_PI));
    EXPECT_EQ(Z_HALF_PI, static_cast<float>(M_PI / 2.0));
    EXPECT_EQ(Z_TWO_PI, static_cast<float>(2.0 * M_PI));
    EXPECT_EQ(Z_THREE_HALVES_PI, static_cast<float>(1.5 * M_PI));
}

TEST(ZMath, ClampedArcFunctionsNeverReturnNaNJustOutsideTheirDomain)
{
    EXPECT_EQ(clamped_acos(1.0000001f), 0.0f);
    EXPECT_FLOAT_EQ(clamped_acos(-1.5f), Z_PI);
    EXPECT_FLOAT_EQ(clamped_asin(2.0f), Z_HALF_PI);
    EXPECT_FLOAT_EQ(clamped_asin(-2.0f), -Z_HALF_PI);
    EXPECT_FLOAT_EQ(clamped_acos(0.5f), std::acos(0.5f));
}

TEST(ZMath, DegreeConversionsAreNotExactInversesOfEachOther)
{
    EXPECT_EQ(degrees_to_radians(180.0f), Z_PI);
    // The exact comparison fixes the order of operations: multiply by pi first, then divide by
    // 180.
    EXPECT_EQ(degrees_to_radians(90.0f), (90.0f * Z_PI) / 180.0f);
    EXPECT_EQ(radians_to_degrees(1.0f), 57.295776f);
    // The factor sits just below the float nearest to 180 / pi, so a round trip needs a tolerance.
    EXPECT_LT(57.295776f, static_cast<float>(180.0 / M_PI));
    EXPECT_NEAR(radians_to_degrees(Z_PI), 180.0f, 1e-4f);
}

TEST(ZMath, WrapAngleBringsAnglesIntoZeroToTwoPi)
{
    struct Row { float in; float out; } rows[] = {
        {-0.5f, Z_TWO_PI - 0.5f}, {Z_TWO_PI, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f},
        {Z_TWO_PI + 1.0f, std::fmod(Z_TWO_PI + 1.0f, Z_TWO_PI)}, {-3.0f * Z_TWO_PI - 1.0f, Z_TWO_PI - 1.0f},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.in);
        float w = wrap_angle(r.in);
        EXPECT_NEAR(w, r.out, 2e-6f);
        EXPECT_GE(w, 0.0f);
        // The upper end is excluded: a full turn wraps to 0.
        EXPECT_LT(w, Z_TWO_PI);
    }
}

TEST(ZMath, AngleDeltaIsTheSignedShortestTurn)
{
    // Going from 0.1 to just short of a full turn is shorter backwards across zero: -0.1 - 0.1 =
    // -0.2.
    EXPECT_NEAR(angle_delta(0.1f, Z_TWO_PI - 0.1f), -0.2f, 1e-6f);
    EXPECT_NEAR(angle_delta(Z_TWO_PI - 0.1f, 0.1f), 0.2f, 1e-6f);
    EXPECT_NEAR(angle_delta(0.0f, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(angle_delta(-1.0f, 1.0f), 2.0f, 1e-6f);
    EXPECT_NEAR(angle_delta(0.0f, Z_PI + 0.5f), -(Z_PI - 0.5f), 1e-6f);
}
