/*
 * Checks the kernel's string helpers: wildcard matching and bucket hashing from tables, bounded
 * copying and appending on small local buffers. A failed table row does not stop its loop, and a
 * trace names the row, so one run reports each row that fails. The two buffer functions treat lack
 * of room differently: the copy cuts the text and terminates it, while the append stops the
 * program.
 */
#include "kernel/zstrutil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/testenv.h"

namespace
{
struct MatchCase
{
    const char* text;
    const char* pattern;
    bool matches;
};

// Some rows fix less obvious rules. A range works in both directions, so "[c-a]" takes "b". An
// unclosed set still matches a character it lists, as "[a" does with "a", but the unfinished range
// "[a-" does not match "b". A backslash makes the next character literal, and a pattern that ends
// in one matches none of the texts tried here.
const MatchCase matchCases[] = {
    {"gfx_frame", "gfx*", true},
    {"gfx", "gfx*", true},
    {"gf", "gfx*", false},
    {"", "*", true},
    {"", "?", false},
    {"a", "?", true},
    {"ab", "?", false},
    {"b", "[a-c]", true},
    {"b", "[c-a]", true},
    {"d", "[a-c]", false},
    {"a", "[a-c]", true},
    {"c", "[c-a]", true},
    {"x", "[xyz]", true},
    {"w", "[xyz]", false},
    {"ab", "[a-c]b", true},
    {"b", "[a-", false},
    {"b", "[a", false},
    {"a", "[a", true},
    {"ab", "[a", false},
    {"", "[a-c]", false},
    {"a*", "a\\*", true},
    {"ab", "a\\*", false},
    {"a", "a\\*", false},
    {"a", "a\\", false},
    {"a\\", "a\\", false},
    {"", "\\", false},
    {"abc", "abc", true},
    {"abc", "abd", false},
    {"abc", "ab", false},
    {"ab", "abc", false},
    {"", "", true},
    {"a", "", false},
    {"abcbcd", "a*bcd", true},
    {"abcbce", "a*bcd", false},
    {"axyzb", "a*b", true},
    {"", "**", true},
    {"abc", "a**c", true},
    {"abc", "*c", true},
    {"abc", "*b", false},
    {"Gfx", "gfx", false},
    {"\xe0", "[\xe0-\xf0]", true},
    // bytes above 127 are negative as signed bytes: they sort below "a"
    {"\xe0", "[\x01-\x7f]", false},
    {"\xe0", "[\x80-a]", true},
};

struct HashCase
{
    const char* name;
    int buckets;
    int bucket;
};

// Each byte is multiplied by its position, counted from 1, and the sum is taken modulo the
// buckets: "ab" gives 1 * 97 + 2 * 98 = 293, and 293 % 64 = 37. Bytes count as unsigned, so 0xff
// adds 255 and not -1.
const HashCase hashCases[] = {
    {"ab", 64, 37},
    {"", 64, 0},
    {"a", 1, 0},
    {"a", 7, 97 % 7},
    {"\xff\xff", 1000, (255 + 2 * 255) % 1000},
};
}

TEST(MatchPatternTest, PatternsMatchTheWholeTextAsTheTableSays)
{
    for (const MatchCase& c : matchCases)
    {
        SCOPED_TRACE(std::string("text '") + c.text + "', pattern '" + c.pattern + "'");
        EXPECT_EQ(c.matches, MatchPattern(c.text, c.pattern));
    }
}

TEST(HashStringTest, TheHashIsThePositionWeightedByteSumModuloTheBucketCount)
{
    for (const HashCase& c : hashCases)
    {
        SCOPED_TRACE(std::string("name '") + c.name + "'");
        EXPECT_EQ(c.bucket, HashString(c.name, c.buckets));
    }
}

TEST(HashStringTest, ALongNameOfHighBytesStillMapsToAValidBucket)
{
    // 100000 bytes of 255 overflow a signed 32-bit sum; the unsigned sum wraps instead.
    std::string name(100000, '\xff');
    uint32_t sum = 0;
    for (uint32_t i = 0; i < name.size(); i++)
    {
        // The full sum would be about 1.275 * 10^12, far above 2^32. The sum here wraps in the
        // same way as the one in the hash, so the buckets can be compared exactly.
        sum += (i + 1) * 255u;
    }
    for (int buckets : {1, 7, 64, 1021})
    {
        int bucket = HashString(name.c_str(), buckets);
        // A sum that turned negative could give a negative remainder, which is no valid index into
        // a table of buckets.
        EXPECT_GE(bucket, 0);
        EXPECT_LT(bucket, buckets);
        EXPECT_EQ(static_cast<int>(sum % static_cast<uint32_t>(buckets)), bucket);
    }
}

TEST(StrNCpyTest, ALongSourceIsCutAndTerminated)
{
    std::string source(600, 'x');
    char buffer[512];
    // With the buffer full of '#', a zero in the last byte can only come from the copy.
    std::memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(buffer, StrNCpy(buffer, source.c_str(), sizeof(buffer)));
    EXPECT_EQ(511u, std::strlen(buffer));
    EXPECT_EQ(0, buffer[511]);
}

TEST(StrNCpyTest, AShortSourceIsCopiedAndTheRestZeroFilled)
{
    char buffer[8];
    std::memset(buffer, '#', sizeof(buffer));
    StrNCpy(buffer, "abc", sizeof(buffer));
    EXPECT_STREQ("abc", buffer);
    for (size_t i = 3; i < sizeof(buffer); i++)
    {
        EXPECT_EQ(0, buffer[i]) << "byte " << i;
    }
}

TEST(StrNCpyTest, ASourceOfExactlyTheBufferSizeLosesItsLastCharacter)
{
    char buffer[4];
    // Four characters and a terminator need 5 bytes, so the "d" gives way to the terminator.
    StrNCpy(buffer, "abcd", sizeof(buffer));
    EXPECT_STREQ("abc", buffer);
}

TEST(StrCatTest, AppendingReturnsTheBytesAddedWithTheTerminator)
{
    char buffer[16] = "abc";
    // Three characters plus the terminator make 4. By the same count an empty text adds 1, not 0.
    EXPECT_EQ(4u, StrCat(buffer, "def", sizeof(buffer)));
    EXPECT_STREQ("abcdef", buffer);
    EXPECT_EQ(1u, StrCat(buffer, "", sizeof(buffer)));
    EXPECT_STREQ("abcdef", buffer);
}

TEST(StrCatTest, TheLastByteOfTheBufferMustStaySpare)
{
    // 3 + 3 + 1 bytes fit a buffer of 8, not one of 7
    char big[8] = "abc";
    EXPECT_EQ(4u, StrCat(big, "def", sizeof(big)));
    char small[7] = "abc";
    // The comparison is strict: 7 < 8 holds for the big buffer, but 7 < 7 fails here, even though
    // the seven bytes would just fill the array.
    EXPECT_ENGINE_DEATH(StrCat(small, "def", sizeof(small)),
                        "\\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nexpression: l < dest_size\n");
}
