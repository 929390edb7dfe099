#include "util/zstack.h"

#include <gtest/gtest.h>

#include "support/testenv.h"

TEST(zStackTest, ValuesComeOffInReverseOrderThenNull)
{
    int p = 1, q = 2;
    zStack<int*> s;
    EXPECT_TRUE(s.IsEmpty());
    s.Push(&p);
    s.Push(&q);
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_EQ(&q, s.Top());
    EXPECT_EQ(&q, s.Pop());
    EXPECT_EQ(&p, s.Top());
    EXPECT_EQ(&p, s.Pop());
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(nullptr, s.Pop());
}

TEST(zStackTest, TopCanBeChangedInPlace)
{
    zStack<int> s;
    s.Push(5);
    s.Top() = 7;
    EXPECT_EQ(7, s.Pop());
    EXPECT_EQ(0, s.Pop());
}

// counts its live copies: each node holds one, so a node freed is a copy gone
struct CountedCopy
{
    static inline int live = 0;
    CountedCopy() { live++; }
    CountedCopy(const CountedCopy&) { live++; }
    CountedCopy& operator=(const CountedCopy&) = default;
    ~CountedCopy() { live--; }
};

TEST(zStackTest, AStackDestroyedWithValuesFreesItsNodes)
{
    // the list's own emptiness check at its end must pass too
    {
        zStack<CountedCopy> s;
        for (int i = 0; i < 100; i++)
        {
            s.Push(CountedCopy());
        }
        EXPECT_EQ(100, CountedCopy::live);
    }
    EXPECT_EQ(0, CountedCopy::live) << "nodes left behind by the destroyed stack";
}

TEST(zStackDeathTest, TheTopOfAnEmptyStackStops)
{
    EXPECT_ENGINE_DEATH(
        {
            zStack<int*> s;
            s.Top();
        },
        "\\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nexpression: sn\nfile: util/zstack.h\n");
}
