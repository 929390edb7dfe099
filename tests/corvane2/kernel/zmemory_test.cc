/*
 * Checks the copy and string helpers: which bytes arrive, and which arguments stop the program.
 */
#include "kernel/zmemory.h"

#include <cstring>

#include <gtest/gtest.h>

#include "support/enginedeath.h"
#include "support/testenv.h"

TEST(MemCopyTest, CopiesTheBytes)
{
    const char from[] = "abcdef";
    char to[8] = {};
    // Six letters and the terminator.
    zMemCopy(to, from, 7);
    EXPECT_STREQ("abcdef", to);
}

TEST(MemCopyTest, ACountOfZeroChecksNothing)
{
    // Null or identical pointers pass when there is nothing to copy; the next test shows them
    // failing with a count of 1.
    zMemCopy(nullptr, nullptr, 0);
    char same[4] = "abc";
    zMemCopy(same, same, 0);
    EXPECT_STREQ("abc", same);
}

TEST(MemCopyTest, ANullOrIdenticalSourceOrDestinationIsFatalInThisOrder)
{
    char buffer[4] = "abc";
    struct Row
    {
        void* to;
        const void* from;
        const char* expression;
    } rows[] = {
        {nullptr, nullptr, "0 != from"},
        {buffer, nullptr, "0 != from"},
        {nullptr, buffer, "0 != to"},
        {buffer, buffer, "from != to"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.expression);
        EXPECT_ENGINE_DEATH(zMemCopy(row.to, row.from, 1),
                            testenv::AssertionRegex(row.expression, "kernel/zmemory.h"));
    }
}

TEST(MemCopyTest, OverlappingRangesAreCopiedIntact)
{
    char text[] = "0123456789";
    // The target starts inside the source. A plain forward copy would overwrite "2" before reading
    // it and give "0101010189".
    zMemCopy(text + 2, text, 6);
    EXPECT_STREQ("0101234589", text);
    char back[] = "0123456789";
    zMemCopy(back, back + 2, 6);
    EXPECT_STREQ("2345676789", back);
}

TEST(StrDupTest, CopiesTheTextWithItsTerminatorIntoAPlainBlock)
{
    char* copy = StrDup("a text");
    EXPECT_STREQ("a text", copy);
    char* empty = StrDup("");
    EXPECT_STREQ("", empty);
    // The caller owns the copies and returns them with zMemFree, which also accepts null.
    zMemFree(copy);
    zMemFree(empty);
    zMemFree(nullptr);
}

TEST(StrDupTest, ANullTextIsFatal)
{
    EXPECT_ENGINE_DEATH(StrDup(nullptr), testenv::AssertionRegex("0 != from", "kernel/zmemory.cc"));
}
