/*
 * Checks quaternion storage, normalisation and slerp. Slerp first negates the start when the dot
 * product is negative, then follows the arc or, for close rotations, blends linearly. It neither
 * clamps t nor renormalises the linear result, and the tests below depend on both.
 */
#include "mathlib/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

static void ExpectQuat(const quaternion& q, float x, float y, float z, float w, float tol = 1e-6f)
{
    EXPECT_NEAR(q.x, x, tol);
    EXPECT_NEAR(q.y, y, tol);
    EXPECT_NEAR(q.z, z, tol);
    EXPECT_NEAR(q.w, w, tol);
}

TEST(Quaternion, DefaultIsTheIdentityStoredXyzw)
{
    static_assert(sizeof(quaternion) == 4 * sizeof(float));
    quaternion q;
    ExpectQuat(q, 0, 0, 0, 1, 0);
    const float* f = &q.x;
    EXPECT_EQ(f[3], 1.0f);
}

TEST(Quaternion, NormalizeOfZeroLengthGivesTheIdentity)
{
    quaternion q(0, 0, 0, 0);
    EXPECT_EQ(q.length(), 0.0f);
    // There is no length to divide by, so the result falls back to the identity instead of NaN.
    q.normalize();
    ExpectQuat(q, 0, 0, 0, 1, 0);
    quaternion r(0, 3, 0, 4);
    EXPECT_EQ(r.length_squared(), 25.0f);
    EXPECT_EQ(r.length(), 5.0f);
    r.normalize();
    ExpectQuat(r, 0, 0.6f, 0, 0.8f);
}

TEST(Quaternion, SlerpOfQAndMinusQReturnsMinusQForEveryT)
{
    quaternion q(0.0f, 0.0f, 0.7071068f, 0.7071068f);
    quaternion nq(-q.x, -q.y, -q.z, -q.w);
    // The dot product is -1, so the start becomes -q and equals the end; any t then blends two
    // equal values, even 1.5.
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f, 1.5f})
    {
        SCOPED_TRACE(t);
        quaternion r;
        r.slerp(q, nq, t);
        ExpectQuat(r, nq.x, nq.y, nq.z, nq.w);
    }
}

TEST(Quaternion, SlerpAtZeroMayReturnTheNegatedStart)
{
    quaternion q0(0.0f, 0.0f, 0.0f, 1.0f);
    // The negated start (0, 0, 0, -1) is the same rotation as q0, so only a comparison by
    // component sees the difference.
    quaternion q1(0.0f, 0.0f, 0.7071068f, -0.7071068f);   // dot < 0
    quaternion r;
    r.slerp(q0, q1, 0.0f);
    ExpectQuat(r, 0, 0, 0, -1);
}

TEST(Quaternion, SlerpFollowsTheArcHalfwayBetweenTwoRotations)
{
    // identity to a half turn about z: halfway is a quarter turn
    quaternion q0;
    // The dot product is 0, a 90 degree arc, so each end gets the weight sin(45) / sin(90) =
    // 0.7071068.
    quaternion q1(0.0f, 0.0f, 1.0f, 0.0f);
    quaternion r;
    quaternion& ret = r.slerp(q0, q1, 0.5f);
    EXPECT_EQ(&ret, &r);
    ExpectQuat(r, 0, 0, 0.7071068f, 0.7071068f);
    EXPECT_NEAR(r.length(), 1.0f, 1e-6f);
}

// The arc is followed while 1 - dot is at least 0.05: there the halfway point stays unit
// length; closer rotations are blended linearly, which shortens it.
TEST(Quaternion, SlerpSwitchesToTheLinearBlendWhenOneMinusTheDotFallsBelowFiveHundredths)
{
    struct Case
    {
        float dot;
        bool arc;
    };
    for (const Case c : {Case{0.9499f, true}, Case{0.9501f, false}})
    {
        SCOPED_TRACE(c.dot);
        const quaternion q0;
        // z is chosen so that q1 has unit length and its dot product with the identity is exactly
        // its w.
        const quaternion q1(0.0f, 0.0f, std::sqrt(1.0f - c.dot * c.dot), c.dot);
        quaternion r;
        r.slerp(q0, q1, 0.5f);
        const float linear = std::sqrt((1.0f + c.dot) / 2.0f);   // |q0 + q1| / 2
        // For 0.9501 the linear length is about 0.9874, far enough from 1 to tell the two paths
        // apart.
        EXPECT_NEAR(c.arc ? 1.0f : linear, r.length(), 1e-6f);
    }
}

TEST(Quaternion, SlerpOfCloseRotationsBlendsLinearlyAndExtrapolates)
{
    quaternion q0(0.0f, 0.0f, 0.0f, 1.0f);
    quaternion q1(0.0f, 0.0f, 0.1f, 0.995f);   // 1 - dot < 0.05
    quaternion r;
    // The weights are -1 and 2, so z = 0.2 and w = -1 + 1.99 = 0.99, slightly longer than unit
    // length.
    r.slerp(q0, q1, 2.0f);
    ExpectQuat(r, 0.0f, 0.0f, 0.2f, -1.0f + 2.0f * 0.995f, 1e-6f);
}
