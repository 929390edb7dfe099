#include "kernel/zassert.h"

#include <gtest/gtest.h>

#include "support/testenv.h"

TEST(AssertionTest, AFailedAssertionPrintsTheBannerAndStops)
{
    int* p = nullptr;
    EXPECT_ENGINE_DEATH(z_assert(0 != p),
                 "\\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nexpression: 0 != p\nfile: "
                 "tests/corvane2/kernel/zlog_test.cc\nline: [0-9]+\n");
}

TEST(AssertionTest, AProgrammersMessageComesBeforeTheExpression)
{
    EXPECT_ENGINE_DEATH(z_assert2(1 == 2, "numbers differ"),
                 "\\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nprogrammer says: numbers differ\n"
                 "expression: 1 == 2\nfile: [^\n]+\nline: [0-9]+\n");
}
