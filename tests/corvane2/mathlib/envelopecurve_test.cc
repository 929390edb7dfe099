/*
 * Checks a curve through four values, the outer two at positions 0 and 1 and the inner two at
 * keypos1 and keypos2, with an optional wave added on top. Segments of zero length and positions
 * outside 0 to 1 are the edge cases.
 */
#include "mathlib/envelopecurve.h"

#include <gtest/gtest.h>

TEST(EnvelopeCurve, DefaultIsFlatZeroWithKeysAtTwoAndEightTenths)
{
    envelopecurve c;
    EXPECT_EQ(c.keypos1, 0.2f);
    EXPECT_EQ(c.keypos2, 0.8f);
    EXPECT_EQ(c.modulation, envelopecurve::Sine);
    EXPECT_EQ(c.value_at(0.5f), 0.0f);
}

TEST(EnvelopeCurve, PassesThroughItsFourKeysAlongStraightSegments)
{
    // Position 0.875 is halfway from 0.75 to 1, so the value is halfway from 3 to 7, which is 5.
    envelopecurve c(0.0f, 1.0f, 3.0f, 7.0f, 0.25f, 0.75f, 0.0f, 0.0f, envelopecurve::Sine);
    struct Row { float pos; float value; } rows[] = {
        {0.0f, 0.0f}, {0.125f, 0.5f}, {0.25f, 1.0f}, {0.5f, 2.0f}, {0.75f, 3.0f}, {0.875f, 5.0f}, {1.0f, 7.0f},
        {-1.0f, 0.0f}, {2.0f, 7.0f},   // clamped
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.pos);
        EXPECT_FLOAT_EQ(c.value_at(r.pos), r.value);
    }
    EXPECT_EQ(c.value_at(-1.0f), c.value_at(0.0f));
}

TEST(EnvelopeCurve, WithKeypos1AtZeroPositionZeroTakesTheMiddleSegment)
{
    // The first segment has no length, so the first value 5 is not returned even at position 0.
    envelopecurve c(5.0f, 1.0f, 3.0f, 7.0f, 0.0f, 0.5f, 0.0f, 0.0f, envelopecurve::Sine);
    EXPECT_FLOAT_EQ(c.value_at(0.0f), 1.0f);
}

TEST(EnvelopeCurve, AZeroLengthLastSegmentEndsOnTheLastKey)
{
    envelopecurve c(0.0f, 1.0f, 3.0f, 7.0f, 0.25f, 1.0f, 0.0f, 0.0f, envelopecurve::Sine);
    EXPECT_FLOAT_EQ(c.value_at(1.0f), 7.0f);
    EXPECT_FLOAT_EQ(c.value_at(5.0f), 7.0f);
}

TEST(EnvelopeCurve, ModulationAddsSineOrCosineOnlyWithAPositiveAmplitude)
{
    envelopecurve s(1.0f, 1.0f, 1.0f, 1.0f, 0.2f, 0.8f, 2.0f, 0.5f, envelopecurve::Sine);
    // The angle is 0.125 * 4 * pi, a quarter turn, so the sine is 1 and the value 1.5.
    EXPECT_NEAR(s.value_at(0.125f), 1.0f + 0.5f * std::sin(0.125f * Z_PI * 2.0f * 2.0f), 1e-6f);
    // Modulation 7 yields the cosine, which is 1 at position 0 where a sine would add nothing.
    envelopecurve c(1.0f, 1.0f, 1.0f, 1.0f, 0.2f, 0.8f, 2.0f, 0.5f, 7);
    EXPECT_NEAR(c.value_at(0.0f), 1.5f, 1e-6f);
    envelopecurve none(1.0f, 1.0f, 1.0f, 1.0f, 0.2f, 0.8f, 2.0f, -0.5f, envelopecurve::Cosine);
    EXPECT_EQ(none.value_at(0.0f), 1.0f);
}
