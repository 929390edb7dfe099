/*
 * Checks that intersecting two rectangles fills the output with their overlap and reports whether
 * that overlap has any area.
 */
#include "mathlib/rectangle.h"

#include <gtest/gtest.h>

TEST(Rectangle, IntersectionOfOverlappingRectangles)
{
    rectangle a(vector2(0, 0), vector2(2, 2));
    rectangle b(vector2(1, 1), vector2(3, 3));
    rectangle out;
    EXPECT_TRUE(rectangle::intersection(a, b, out));
    EXPECT_EQ(out.lo, vector2(1, 1));
    EXPECT_EQ(out.hi, vector2(2, 2));
    EXPECT_EQ(out.midpoint(), vector2(1.5f, 1.5f));
}

TEST(Rectangle, RectanglesThatOnlyTouchOrAreApartDoNotIntersect)
{
    rectangle a(vector2(0, 0), vector2(1, 1));
    rectangle out;
    EXPECT_FALSE(rectangle::intersection(a, rectangle(vector2(1, 0), vector2(2, 1)), out));
    // The overlap runs from x = max(0, 1) to min(1, 2), so both edges land on 1 and the zero width
    // counts as a miss.
    EXPECT_EQ(out.lo.x, 1.0f);   // written anyway
    EXPECT_EQ(out.hi.x, 1.0f);
    EXPECT_FALSE(rectangle::intersection(a, rectangle(vector2(0, 1), vector2(1, 2)), out));
    EXPECT_FALSE(rectangle::intersection(a, rectangle(vector2(5, 5), vector2(6, 6)), out));
}
