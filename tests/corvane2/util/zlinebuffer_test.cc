/*
 * Tests a text buffer made of a ring of 256 fixed-length lines, where Put writes to the head line
 * and moves on at a newline or when the line is full. GetLines collects the filled lines from
 * newest to oldest, while GetLine takes a slot number in the ring, not an age.
 */
#include "util/zlinebuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/testenv.h"

namespace
{
// the non-empty lines, newest first
std::vector<std::string> Lines(const zLineBuffer& buffer, int maxCount = 1000)
{
    // GetLines fills in pointers and returns how many it wrote; the entries past count stay null
    // and must not become strings.
    std::vector<const char*> array(static_cast<size_t>(maxCount));
    int count = buffer.GetLines(array.data(), maxCount);
    return std::vector<std::string>(array.begin(), array.begin() + count);
}
}

TEST(LineBufferTest, AFreshBufferHasNoLines)
{
    zLineBuffer buffer;
    EXPECT_TRUE(Lines(buffer).empty());
    EXPECT_STREQ("", buffer.GetLine(0));
}

TEST(LineBufferTest, TextWithoutNewlineStaysOnTheCurrentLine)
{
    zLineBuffer buffer;
    buffer.Put("abc");
    EXPECT_EQ(std::vector<std::string>{"abc"}, Lines(buffer));
    buffer.Put("def");
    EXPECT_EQ(std::vector<std::string>{"abcdef"}, Lines(buffer));
    EXPECT_EQ(0, buffer.GetHeadLine());
}

TEST(LineBufferTest, ANewlineLeavesAnEmptyCurrentLineAboveIt)
{
    zLineBuffer buffer;
    buffer.Put("abc\n");
    EXPECT_EQ(1, buffer.GetHeadLine());
    // Slot 1 is the new head. It is still empty, so GetLines leaves it out.
    EXPECT_STREQ("", buffer.GetLine(1));
    EXPECT_EQ(std::vector<std::string>{"abc"}, Lines(buffer));
}

TEST(LineBufferTest, LongTextIsCutIntoLinesOf79Characters)
{
    zLineBuffer buffer;
    buffer.Put(std::string(200, 'x').c_str());
    std::vector<std::string> lines = Lines(buffer);
    ASSERT_EQ(3u, lines.size());
    // 200 characters split into 79 + 79 + 42, and the unfinished rest comes first because it is
    // the newest.
    EXPECT_EQ(42u, lines[0].size());
    EXPECT_EQ(79u, lines[1].size());
    EXPECT_EQ(79u, lines[2].size());
}

TEST(LineBufferTest, ACarriageReturnRestartsTheLine)
{
    zLineBuffer buffer;
    buffer.Put("12345\rab");
    EXPECT_EQ(std::vector<std::string>{"ab"}, Lines(buffer));
}

TEST(LineBufferTest, TheRingKeepsTheNewest255LinesBesideTheCurrentOne)
{
    zLineBuffer buffer;
    for (int i = 1; i <= 300; i++)
    {
        buffer.Put(("line " + std::to_string(i) + "\n").c_str());
    }
    std::vector<std::string> lines = Lines(buffer);
    ASSERT_EQ(255u, lines.size());
    EXPECT_EQ("line 300", lines.front());
    EXPECT_EQ("line 46", lines.back());
    EXPECT_EQ((buffer.GetHeadLine() + 1) % zLineBuffer::Z_NUM_LINES, buffer.GetTailLine());
}

TEST(LineBufferTest, GetLinesStopsAtTheCountAskedFor)
{
    zLineBuffer buffer;
    buffer.Put("one\ntwo\nthree\n");
    EXPECT_EQ((std::vector<std::string>{"three", "two"}), Lines(buffer, 2));
}

TEST(LineBufferTest, ALineIndexOutsideTheRingIsFatal)
{
    zLineBuffer buffer;
    EXPECT_ENGINE_DEATH(buffer.GetLine(-1), "expression: l >= 0\nfile: util/zlinebuffer.h\n");
    EXPECT_ENGINE_DEATH(buffer.GetLine(256), "expression: l < Z_NUM_LINES\n");
}
