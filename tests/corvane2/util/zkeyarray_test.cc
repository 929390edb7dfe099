/*
 * Exercises an array of key and element pairs that stays sorted by key, so lookups can return an
 * index and removal closes the gap. Entries with equal keys keep the order in which they were
 * added. Find copes with an empty array, whereas FindIndex and Rem assert that there is something
 * to search.
 */
#include "util/zkeyarray.h"

#include <gtest/gtest.h>

#include <string>

#include "support/enginedeath.h"
#include "support/testenv.h"

TEST(zKeyArrayTest, EqualKeysKeepTheirOrderOfAddition)
{
    zKeyArray<char> a(4, 4);
    a.Add(5, 'x');
    a.Add(1, 'y');
    a.Add(5, 'z');
    a.Add(-7, 'n');
    ASSERT_EQ(4, a.Size());
    const int keys[] = {-7, 1, 5, 5};
    const char values[] = {'n', 'y', 'x', 'z'};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(keys[i], a.GetKeyAt(i)) << "index " << i;
        EXPECT_EQ(values[i], a.GetElementAt(i)) << "index " << i;
    }
}

TEST(zKeyArrayTest, FindAndRemoveByKey)
{
    zKeyArray<int> a(0, 8);
    int value = 0;
    EXPECT_FALSE(a.Find(3, value)) << "an empty array answers without searching";
    for (int k = 0; k < 100; k++)
    {
        // The keys are the even numbers 0 to 198, so key 2k sits at index k, and 51 falls between
        // two stored keys while -2 lies below them all.
        a.Add(k * 2, k);
    }
    EXPECT_TRUE(a.Find(50, value));
    EXPECT_EQ(25, value);
    EXPECT_FALSE(a.Find(51, value));
    EXPECT_EQ(-1, a.FindIndex(-2));
    EXPECT_EQ(99, a.FindIndex(198));
    a.Rem(50);
    a.Rem(51);  // absent: nothing happens
    EXPECT_EQ(99, a.Size());
    EXPECT_FALSE(a.Find(50, value));
    // Key 50 was at index 25; its removal moved the later entries down by one.
    EXPECT_EQ(52, a.GetKeyAt(25));
    // GetElementAt gives access to the stored element itself, so the new value shows up in the
    // next Find.
    a.GetElementAt(0) = 1000;
    EXPECT_TRUE(a.Find(0, value));
    EXPECT_EQ(1000, value);
}

TEST(zKeyArrayDeathTest, SearchingAnEmptyArrayOrOutgrowingAFixedOneStops)
{
    EXPECT_ENGINE_DEATH(
        {
            zKeyArray<int> a(4);
            a.FindIndex(1);
        },
        testenv::AssertionBanner + "this->elements.Size\\(\\) > 0\nfile: util/zkeyarray.h\n");
    EXPECT_ENGINE_DEATH(
        {
            zKeyArray<int> a(4);
            a.Rem(1);
        },
        testenv::AssertionBanner + "this->elements.Size\\(\\) > 0\nfile: util/zkeyarray.h\n");
    // Without a second constructor argument the array can't grow, so the third Add stops in the
    // underlying array.
    EXPECT_ENGINE_DEATH(
        {
            zKeyArray<int> a(2);
            a.Add(1, 1);
            a.Add(2, 2);
            a.Add(3, 3);
        },
        testenv::AssertionBanner + "this->grow > 0\nfile: util/zarray.h\n");
    EXPECT_ENGINE_DEATH(
        {
            zKeyArray<int> a(2);
            a.Add(1, 1);
            a.GetKeyAt(1);
        },
        testenv::AssertionBanner + "\\(index >= 0\\) && \\(index < this->elements.Size\\(\\)\\)\nfile: util/zkeyarray.h\n");
}
