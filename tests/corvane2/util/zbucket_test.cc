/*
 * Covers a fixed set of 64 growable arrays that share one initial size and one grow value. An
 * index picks the array, after which elements are appended to it directly, and Clear empties the
 * arrays without giving up their blocks.
 */
#include "util/zbucket.h"

#include <gtest/gtest.h>

#include <string>

#include "support/testenv.h"

TEST(zBucketTest, SixtyFourBucketsStartWithTheirBlockAndKeepItThroughClear)
{
    zBucket<int> b(8, 1024);
    EXPECT_EQ(64, b.Size());
    for (int i = 0; i < 64; i++)
    {
        EXPECT_EQ(8, b[i].AllocSize()) << "bucket " << i;
        EXPECT_EQ(0, b[i].Size());
    }
    // The remainder runs from 0 to 19, so buckets 0 to 19 get one element each, while bucket 63
    // gets 20 and outgrows its eight slots.
    for (int i = 0; i < 20; i++)
    {
        b[i % 64].Append(i);
        b[63].Append(i);
    }
    EXPECT_EQ(20, b[63].Size());
    EXPECT_EQ(1, b[5].Size());
    const int grown = b[63].AllocSize();
    b.Clear();
    EXPECT_EQ(64, b.Size());
    EXPECT_EQ(0, b[63].Size());
    EXPECT_EQ(grown, b[63].AllocSize()) << "Clear keeps the blocks";
}

TEST(zBucketTest, BucketsWithoutAnInitialBlockGrowByTheirGrowStep)
{
    // With no initial block, the first append allocates 1024 slots, so a large grow value costs
    // memory in each bucket used.
    zBucket<int> b(0, 1024);
    b[0].Append(1);
    EXPECT_EQ(1024, b[0].AllocSize());
}

TEST(zBucketDeathTest, AnIndexOutsideTheBucketsStops)
{
    const std::string expected =
        "\\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nexpression: \\(bucketIndex >= 0\\) && "
        "\\(bucketIndex < NUMBUCKETS\\)\nfile: util/zbucket.h\n";
    EXPECT_ENGINE_DEATH(
        {
            zBucket<int> b(0, 16);
            b[64];
        },
        expected);
    EXPECT_ENGINE_DEATH(
        {
            zBucket<int> b(0, 16);
            b[-1];
        },
        expected);
}
