/*
 * Checks a two-dimensional array kept in one block, row after row. SetSize gives it its shape
 * once, with both sides above zero, and At then reaches the elements after checking the
 * coordinates with ValidIndex. Until SetSize is called, width and height are 0 and no index is
 * valid.
 */
#include "util/zarray2.h"

#include <gtest/gtest.h>

#include "support/testenv.h"

TEST(zArray2Test, ElementsLieRowAfterRow)
{
    zArray2<int> a;
    EXPECT_EQ(0u, a.GetWidth());
    EXPECT_EQ(0u, a.GetHeight());
    EXPECT_FALSE(a.ValidIndex(0, 0));
    a.SetSize(3, 2);
    EXPECT_EQ(3u, a.GetWidth());
    EXPECT_EQ(2u, a.GetHeight());
    for (unsigned int y = 0; y < 2; y++)
    {
        for (unsigned int x = 0; x < 3; x++)
        {
            a.At(x, y) = static_cast<int>(x + y * 3);
        }
    }
    int* first = &a.At(0, 0);
    // With width 3, (2, 1) maps to 2 + 1 * 3 = 5, the last of six slots.
    EXPECT_EQ(first + 5, &a.At(2, 1)) << "(width-1, height-1) is the last slot of the block";
    EXPECT_EQ(first + 3, &a.At(0, 1));
    for (int i = 0; i < 6; i++)
    {
        EXPECT_EQ(i, first[i]);
    }
}

TEST(zArray2Test, NegativeAndOutsideCoordinatesAreNotValid)
{
    zArray2<int> a;
    a.SetSize(4, 4);
    EXPECT_TRUE(a.ValidIndex(3, 3));
    EXPECT_FALSE(a.ValidIndex(4, 0));
    EXPECT_FALSE(a.ValidIndex(0, 4));
    // Coordinates are unsigned, so -1 turns into the largest unsigned value and fails the upper
    // bound; no separate test for negatives is needed.
    EXPECT_FALSE(a.ValidIndex(static_cast<unsigned int>(-1), 0));
}

TEST(zArray2DeathTest, ShapingAndAccessBreakingTheRulesStops)
{
    const char* banner = "\\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nexpression: ";
    EXPECT_ENGINE_DEATH(
        {
            zArray2<int> a;
            a.SetSize(0, 3);
        },
        std::string(banner) + "\\(w > 0\\) && \\(h > 0\\)\nfile: util/zarray2.h\n");
    // The second SetSize stops even though the shape is the same, because a block already exists.
    EXPECT_ENGINE_DEATH(
        {
            zArray2<int> a;
            a.SetSize(2, 2);
            a.SetSize(2, 2);
        },
        std::string(banner) + "0 == this->elements\nfile: util/zarray2.h\n");
    EXPECT_ENGINE_DEATH(
        {
            zArray2<int> a;
            a.SetSize(2, 2);
            a.At(-1, 0) = 1;
        },
        std::string(banner) + "this->ValidIndex\\(x, y\\)\nfile: util/zarray2.h\n");
}
