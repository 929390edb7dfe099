/*
 * Tests a ring buffer over a block of fixed size, where Add returns the next slot for the caller
 * to write and DeleteTail gives up the oldest one. GetSucc walks from the tail towards newer
 * elements, GetPred from the head towards older ones, and both return null at the end. A full ring
 * doesn't overwrite: the caller has to make room first.
 */
#include "util/zringbuffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
std::vector<int> OldestToNewest(const zRingBuffer<int>& r)
{
    std::vector<int> v;
    for (int* e = r.GetTail(); e; e = r.GetSucc(e))
    {
        v.push_back(*e);
    }
    return v;
}

std::vector<int> NewestToOldest(const zRingBuffer<int>& r)
{
    std::vector<int> v;
    for (int* e = r.GetHead(); e; e = r.GetPred(e))
    {
        v.push_back(*e);
    }
    return v;
}
}

TEST(zRingBufferTest, ARingOfThreeTakesThreeAndAfterDeleteTailOneMore)
{
    zRingBuffer<int> r(3);
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(nullptr, r.GetHead());
    EXPECT_EQ(nullptr, r.GetTail());
    for (int i = 1; i <= 3; i++)
    {
        EXPECT_FALSE(r.IsFull());
        *r.Add() = i;
    }
    // The ring holds as many elements as were asked for; no slot is lost to telling full from
    // empty.
    EXPECT_TRUE(r.IsFull());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), OldestToNewest(r));
    r.DeleteTail();
    EXPECT_FALSE(r.IsFull());
    *r.Add() = 4;
    EXPECT_EQ((std::vector<int>{2, 3, 4}), OldestToNewest(r));
    EXPECT_EQ((std::vector<int>{4, 3, 2}), NewestToOldest(r));
    EXPECT_EQ(nullptr, r.GetSucc(r.GetHead())) << "the newest has no successor";
    EXPECT_EQ(nullptr, r.GetPred(r.GetTail())) << "the oldest has no predecessor";
}

TEST(zRingBufferTest, KeepingTheNewestWrapsAroundTheBlockManyTimes)
{
    zRingBuffer<int> r(4);
    for (int i = 0; i < 50; i++)
    {
        // Room must be made before Add, which stops on a full ring. From the fifth value on, each
        // round drops one and adds one, so the last four of 0 to 49 remain.
        if (r.IsFull())
        {
            r.DeleteTail();
        }
        *r.Add() = i;
    }
    EXPECT_EQ((std::vector<int>{46, 47, 48, 49}), OldestToNewest(r));
    while (!r.IsEmpty())
    {
        r.DeleteTail();
    }
    EXPECT_EQ(nullptr, r.GetHead());
}

TEST(zRingBufferDeathTest, AddingToAFullRingOrDeletingFromAnEmptyOneStops)
{
    EXPECT_ENGINE_DEATH(
        {
            zRingBuffer<int> r(3);
            for (int i = 0; i < 4; i++)
            {
                r.Add();
            }
        },
        testenv::AssertionBanner + "!this->IsFull\\(\\)\nfile: util/zringbuffer.h\n");
    EXPECT_ENGINE_DEATH(
        {
            zRingBuffer<int> r(3);
            r.DeleteTail();
        },
        testenv::AssertionBanner + "!this->IsEmpty\\(\\)\nfile: util/zringbuffer.h\n");
    // A ring made without a size has no block yet, so Add stops at the check for it.
    EXPECT_ENGINE_DEATH(
        {
            zRingBuffer<int> r;
            r.Add();
        },
        testenv::AssertionBanner + "this->start\nfile: util/zringbuffer.h\n");
    // Null is what a walk ends with, so stepping on from it is an error and not an empty result.
    EXPECT_ENGINE_DEATH(
        {
            zRingBuffer<int> r(3);
            r.GetSucc(nullptr);
        },
        testenv::AssertionBanner + "e\nfile: util/zringbuffer.h\n");
}
