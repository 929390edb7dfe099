/*
 * Samples a four-key curve of vectors that interpolates linearly between keys, and checks its
 * defaults, its shared result and its range limits. value_at() returns a reference to storage that
 * different curve objects share, so a caller must copy a value it wants to keep past the next
 * call.
 */
#include "mathlib/vector3envelopecurve.h"

#include "support/testenv.h"

#include <gtest/gtest.h>

namespace
{
vector3envelopecurve Curve()
{
    return vector3envelopecurve(vector3(0, 0, 0), vector3(1, 2, 3), vector3(3, 2, 1), vector3(7, 7, 7), 0.25f, 0.75f);
}
}

TEST(Vector3EnvelopeCurve, DefaultIsWhiteEverywhere)
{
    vector3envelopecurve c;
    EXPECT_EQ(c.value_at(0.0f), vector3(1, 1, 1));
    EXPECT_EQ(c.value_at(1.0f), vector3(1, 1, 1));
}

TEST(Vector3EnvelopeCurve, PassesThroughItsKeysLikeTheFloatCurve)
{
    vector3envelopecurve c = Curve();
    // Position 0.125 is half way from key 0 to key 0.25, giving half of (1, 2, 3).
    struct Row { float pos; vector3 value; } rows[] = {
        {0.0f, vector3(0, 0, 0)}, {0.125f, vector3(0.5f, 1, 1.5f)}, {0.25f, vector3(1, 2, 3)},
        {0.5f, vector3(2, 2, 2)}, {0.75f, vector3(3, 2, 1)}, {1.0f, vector3(7, 7, 7)},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.pos);
        EXPECT_TRUE(c.value_at(r.pos).isequal(r.value, 1e-6f));
    }
}

TEST(Vector3EnvelopeCurve, TheResultIsSharedUntilTheNextCall)
{
    vector3envelopecurve c = Curve();
    const vector3& first = c.value_at(0.0f);
    vector3envelopecurve other;
    const vector3& second = other.value_at(0.5f);
    EXPECT_EQ(&first, &second);
    // The first reference now reads the default curve's white.
    EXPECT_EQ(first, vector3(1, 1, 1));
}

TEST(Vector3EnvelopeCurveDeathTest, PositionsOutsideZeroToOneAreFatal)
{
    vector3envelopecurve c = Curve();
    EXPECT_ENGINE_DEATH(c.value_at(-1.0f), "expression: pos >= 0.0\nfile: .*mathlib/vector3envelopecurve");
    EXPECT_ENGINE_DEATH(c.value_at(1.5f), "expression: pos <= 1.0");
}
