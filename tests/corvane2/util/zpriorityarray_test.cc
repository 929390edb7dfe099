/*
 * Tests a fixed-capacity array that keeps the elements of highest priority. It fills in order of
 * arrival; once full, a newcomer takes the slot of the lowest priority if its own is strictly
 * higher, and is dropped otherwise. The slots are therefore not sorted.
 */
#include "util/zpriorityarray.h"

#include <gtest/gtest.h>

#include "support/testenv.h"

TEST(zPriorityArrayTest, AFullArrayReplacesItsLowestPriorityInPlace)
{
    // the element is its priority, to read the outcome directly
    zPriorityArray<int> a(4);
    const int priorities[] = {5, 1, 3, 7, 2, 6};
    for (int p : priorities)
    {
        a.Add(p, static_cast<float>(p));
    }
    ASSERT_EQ(4, a.Size());
    const int expected[] = {5, 6, 3, 7};  // the 1 gave way to 2, then the 2 to 6
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(expected[i], a[i]) << "slot " << i;
    }
}

TEST(zPriorityArrayTest, EqualOrLowerPrioritiesAreDroppedAndTheFirstOfEqualLowestGoes)
{
    zPriorityArray<int> a(3);
    a.Add(10, 2.0f);
    a.Add(11, 1.0f);
    a.Add(12, 1.0f);
    a.Add(13, 1.0f);  // not strictly higher: dropped
    EXPECT_EQ(11, a[1]);
    EXPECT_EQ(12, a[2]);
    // The slots hold priorities 2, 1 and 1. 1.5 beats the lowest, and the tie goes to the lower
    // index, so slot 1 changes and slot 2 stays.
    a.Add(14, 1.5f);  // the first of the two equal lowest is replaced
    EXPECT_EQ(10, a[0]);
    EXPECT_EQ(14, a[1]);
    EXPECT_EQ(12, a[2]);
}

TEST(zPriorityArrayTest, APartlyFilledArrayKeepsStorageOrder)
{
    zPriorityArray<int> a(8);
    a.Add(1, 9.0f);
    a.Add(2, 0.0f);
    EXPECT_EQ(2, a.Size());
    EXPECT_EQ(1, a[0]);
    EXPECT_EQ(2, a[1]);
}

TEST(zPriorityArrayDeathTest, NoCapacityOrABadIndexStops)
{
    const std::string banner = "\\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nexpression: ";
    EXPECT_ENGINE_DEATH({ zPriorityArray<int> a(0); },
                        banner + "size > 0\nfile: util/zpriorityarray.h\n");
    // Index 1 is within the capacity of 4, but the check is against the number of elements added,
    // which is 1.
    EXPECT_ENGINE_DEATH(
        {
            zPriorityArray<int> a(4);
            a.Add(1, 1.0f);
            a[1] = 0;
        },
        banner + "\\(index >= 0\\) && \\(index < this->numElements\\)\nfile: util/zpriorityarray.h\n");
}
