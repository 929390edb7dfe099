/*
 * Pins down the arithmetic of the two, three and four component vectors: length, normalisation,
 * rotation, interpolation, products and tolerant comparison. The members norm, rotate and lerp
 * change a vector in place, whereas cross, the free lerp and scale_rgb return new values.
 * Normalising a zero vector and taking the angle of parallel vectors get tests of their own, since
 * they could otherwise divide by zero or yield NaN.
 */
#include "mathlib/vector2.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"

#include <gtest/gtest.h>

#include <cstring>

#include "corvane2/mathlib/expectvec.h"

using mathtest::ExpectVec;

TEST(Vector2, NormLeavesVectorsNoLongerThanTinyUnchanged)
{
    vector2 zero;
    zero.norm();
    EXPECT_EQ(zero, vector2(0.0f, 0.0f));
    vector2 small(1e-8f, 0.0f);
    small.norm();
    // A length of 1e-8 is below the threshold for normalising, so the vector is left as it was
    // instead of being blown up to unit length.
    EXPECT_EQ(small.x, 1e-8f);
    vector2 v(3.0f, 4.0f);
    EXPECT_EQ(v.len(), 5.0f);
    v.norm();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
}

TEST(Vector2, RotateTurnsCounterClockwiseForAPositiveAngle)
{
    vector2 v(1.0f, 0.0f);
    v.rotate(Z_HALF_PI);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);
}

TEST(Vector2, IsEqualCountsADifferenceEqualToTheToleranceAsEqual)
{
    EXPECT_TRUE(vector2(1.0f, 2.0f).isequal(vector2(1.5f, 2.0f), 0.5f));
    // 0.75 exceeds the tolerance of 0.5 on y alone, which is enough to fail; the values are exact
    // in binary, so the boundary case above is not blurred by rounding.
    EXPECT_FALSE(vector2(1.0f, 2.0f).isequal(vector2(1.0f, 2.75f), 0.5f));
    EXPECT_EQ(vector2(1.0f, 2.0f) + vector2(3.0f, 4.0f), vector2(4.0f, 6.0f));
    EXPECT_EQ(vector2(1.0f, 2.0f) - vector2(3.0f, 4.0f), vector2(-2.0f, -2.0f));
    EXPECT_EQ(vector2(1.0f, 2.0f) * 2.0f, vector2(2.0f, 4.0f));
}

TEST(Vector3, IsAPlainRecordOfThreeFloats)
{
    // No padding or hidden members may creep in, so an array of vectors can be read as a packed
    // run of floats.
    static_assert(sizeof(vector3) == 3 * sizeof(float));
    static_assert(sizeof(vector4) == 4 * sizeof(float));
    static_assert(std::is_trivially_copyable_v<vector3>);
    vector3 v;
    ExpectVec(v, 0.0f, 0.0f, 0.0f, 0.0f);
}

TEST(Vector3, NormHandlesZeroTinyAndOrdinaryVectors)
{
    vector3 zero;
    zero.norm();
    EXPECT_EQ(zero, vector3(0.0f, 0.0f, 0.0f));
    vector3 tiny(1e-8f, 0.0f, 0.0f);
    tiny.norm();
    EXPECT_EQ(tiny, vector3(1e-8f, 0.0f, 0.0f));
    vector3 v(3.0f, 0.0f, 4.0f);
    v.norm();
    ExpectVec(v, 0.6f, 0.0f, 0.8f);
}

TEST(Vector3, IsEqualIsInclusiveAtTheToleranceOnEveryAxis)
{
    vector3 a(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(a.isequal(vector3(1.5f, 2.5f, 3.5f), 0.5f));
    EXPECT_FALSE(a.isequal(vector3(1.0f, 2.0f, 3.75f), 0.5f));
    EXPECT_FALSE(a.isequal(vector3(1.75f, 2.0f, 3.0f), 0.5f));
}

TEST(Vector3, AngleOfParallelVectorsIsZeroEvenWithRoundingAndOfOppositeVectorsPi)
{
    // normalised copies of these have a dot product that rounds above 1
    vector3 a(0.1f, 0.7f, 0.3f);
    vector3 b = a * 3.0f;
    EXPECT_EQ(vector3::angle(a, b), 0.0f);
    EXPECT_FLOAT_EQ(vector3::angle(a, -a), Z_PI);
    EXPECT_FLOAT_EQ(vector3::angle(vector3(1, 0, 0), vector3(0, 5, 0)), Z_HALF_PI);
    // The sweep varies length and direction, looking for a pair whose rounded dot product leaves
    // the domain of acos.
    for (int i = 1; i < 200; i++)
    {
        vector3 v(0.013f * i, -0.7f + 0.001f * i, 0.3f);
        EXPECT_FALSE(std::isnan(vector3::angle(v, v * 1.7f)));
    }
    // a near-zero vector keeps its length: the result is still a valid angle
    float z = vector3::angle(vector3(0, 0, 0), vector3(1, 0, 0));
    // The zero vector stays zero, the dot product is 0 and acos(0) gives a quarter turn.
    EXPECT_FLOAT_EQ(z, Z_HALF_PI);
}

TEST(Vector3, DistanceIsTheLengthOfTheDifference)
{
    EXPECT_FLOAT_EQ(vector3::distance(vector3(1, 1, 1), vector3(4, 5, 1)), 5.0f);
}

TEST(Vector3, RotateAboutZByHalfPiTurnsXIntoY)
{
    vector3 v(1.0f, 0.0f, 0.0f);
    v.rotate(vector3(0.0f, 0.0f, 1.0f), Z_HALF_PI);
    ExpectVec(v, 0.0f, 1.0f, 0.0f);
    vector3 w(0.0f, 1.0f, 0.0f);
    w.rotate(vector3(1.0f, 0.0f, 0.0f), Z_HALF_PI);
    ExpectVec(w, 0.0f, 0.0f, 1.0f);
}

TEST(Vector3, InPlaceLerpStartsAtTheArgumentAndEndsAtTheOldValue)
{
    vector3 start(1.0f, 2.0f, 3.0f);
    vector3 v(5.0f, 6.0f, 7.0f);
    // The argument is the start and the vector's own old value the end, so 0 yields the argument;
    // at 0.25, x becomes 1 + 0.25 * (5 - 1) = 2.
    v.lerp(start, 0.0f);
    EXPECT_EQ(v, start);
    vector3 w(5.0f, 6.0f, 7.0f);
    w.lerp(start, 1.0f);
    EXPECT_EQ(w, vector3(5.0f, 6.0f, 7.0f));
    vector3 h(5.0f, 6.0f, 7.0f);
    h.lerp(start, 0.25f);
    ExpectVec(h, 2.0f, 3.0f, 4.0f);
    ExpectVec(lerp(start, vector3(5.0f, 6.0f, 7.0f), 0.25f), 2.0f, 3.0f, 4.0f);
}

TEST(Vector3, PerpendicularFollowsTheFirstNonZeroComponent)
{
    // The first non-zero component is solved for, with the other two set to 1: for (2, 1, 3) x
    // becomes -(1 + 3) / 2 = -2, which makes the dot product vanish. A zero vector gives zero.
    struct Row { vector3 in; vector3 out; } rows[] = {
        {vector3(0, 0, 0), vector3(0, 0, 0)},
        {vector3(0, 2, 0), vector3(1, 0, 1)},
        {vector3(2, 1, 3), vector3(-2, 1, 1)},
        {vector3(0, 0, 4), vector3(1, 1, 0)},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.in.x << "," << r.in.y << "," << r.in.z);
        vector3 p = r.in.perpendicular();
        ExpectVec(p, r.out.x, r.out.y, r.out.z);
        EXPECT_FLOAT_EQ(dot(p, r.in), 0.0f);
    }
}

TEST(Vector3, CrossProductIsRightHanded)
{
    ExpectVec(cross(vector3(1, 0, 0), vector3(0, 1, 0)), 0, 0, 1);
    ExpectVec(cross(vector3(0, 1, 0), vector3(0, 0, 1)), 1, 0, 0);
    EXPECT_EQ(dot(vector3(1, 2, 3), vector3(4, 5, 6)), 32.0f);
    ExpectVec(-vector3(1, 2, 3), -1, -2, -3);
}

TEST(Vector4, ComparisonsAndColourScaling)
{
    vector4 a(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_TRUE(a.isequal(vector4(1.5f, 2.0f, 3.0f, 3.5f), 0.5f));
    EXPECT_FALSE(a.isequal(vector4(1.0f, 2.0f, 3.0f, 4.75f), 0.5f));
    EXPECT_FALSE(a != vector4(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_TRUE(a != vector4(1.0f, 2.0f, 3.0f, 4.5f));
    // The fourth component stays at 4, unlike with operator* below.
    vector4 s = scale_rgb(a, 2.0f);
    EXPECT_TRUE(s == vector4(2.0f, 4.0f, 6.0f, 4.0f));
    EXPECT_TRUE(a * 2.0f == vector4(2.0f, 4.0f, 6.0f, 8.0f));
    a *= 0.5f;
    EXPECT_TRUE(a == vector4(0.5f, 1.0f, 1.5f, 2.0f));
}

TEST(Vector4, ComponentVectorSetsOneChannelOrNone)
{
    EXPECT_TRUE(component_vector4(0, 7.0f) == vector4(7, 0, 0, 0));
    EXPECT_TRUE(component_vector4(1, 7.0f) == vector4(0, 7, 0, 0));
    EXPECT_TRUE(component_vector4(2, 7.0f) == vector4(0, 0, 7, 0));
    EXPECT_TRUE(component_vector4(3, 7.0f) == vector4(0, 0, 0, 7));
    // An index outside 0 to 3 selects no channel and gives a zero vector.
    EXPECT_TRUE(component_vector4(4, 7.0f) == vector4(0, 0, 0, 0));
    EXPECT_TRUE(component_vector4(-1, 7.0f) == vector4(0, 0, 0, 0));
}
