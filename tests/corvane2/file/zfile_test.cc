/*
 * Tests reading, writing and positioning through the file object that the file server hands out. A
 * file is opened by an assign or native name, used, closed and finally released, and the same
 * object may be opened again after Close. Expected failures such as a missing file come back as
 * false, while misuse such as reading a closed file is an assertion. Line reading is driven by a
 * table of contents and buffer sizes, the rest by single tests that compare with the bytes on
 * disk.
 */
#include "file/zfile.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "filetest.h"
#include "support/enginedeath.h"

using filetest::FileTest;
using filetest::Lines;
using filetest::ReadAll;

namespace
{
// One row of the line-reading table: the file's bytes, the buffer size passed to GetS and the
// pieces expected back.
struct LineCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* label;
    std::string content;
    // Includes the terminating zero: a size of 4 returns at most three characters at a time.
    int bufSize;
    std::vector<std::string> lines;
};

class FileLineTest : public FileTest, public testing::WithParamInterface<LineCase>
{
};

// In LongLineComesInPieces the buffer fills with "abc" and then "def". The line feed is still
// unread, so a third call returns an empty piece. The rows with 256 and 300 characters put the
// line feed right at, or beyond, a 256-byte step while the caller's buffer is large enough for the
// whole line.
const LineCase lineCases[] = {
    {"CarriageReturnStaysInTheLine", "ab\r\ncd", 64, {"ab\r", "cd"}},
    {"LongLineComesInPieces", "abcdef\n", 4, {"abc", "def", ""}},
    {"EmptyFileHasNoLine", "", 64, {}},
    {"LineFeedOnAChunkBoundary", std::string(256, 'x') + "\nnext\n", 2048, {std::string(256, 'x'), "next"}},
    {"LineAcrossChunks", std::string(300, 'y') + "\nz", 2048, {std::string(300, 'y'), "z"}},
    {"EmptyLinesBetween", "a\n\n\nb\n", 8, {"a", "", "", "b"}},
};
}

TEST_P(FileLineTest, GetSReturnsEachLineWithoutItsLineFeed)
{
    const LineCase& c = GetParam();
    ASSERT_TRUE(testenv::WriteFile(this->Path("lines.txt"), c.content));
    zFile* file = this->fs()->NewFileObject();
    ASSERT_TRUE(file->Open("tst:lines.txt", "r"));
    // A last line without a line feed is still returned ("cd", "z"), while a line feed at the very
    // end adds no extra empty line.
    EXPECT_EQ(Lines(file, c.bufSize), c.lines);
    file->Close();
    file->Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, FileLineTest, testing::ValuesIn(lineCases),
                         [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.label); });

TEST_F(FileTest, OpenForWritingTruncatesAndOpenForReadingAMissingFileFails)
{
    ASSERT_TRUE(testenv::WriteFile(this->Path("old.txt"), "0123456789"));
    zFile* file = this->fs()->NewFileObject();
    ASSERT_TRUE(file->Open("tst:old.txt", "w"));
    // The ten old bytes are gone on opening, before anything is written.
    EXPECT_EQ(0, file->GetSize());
    EXPECT_TRUE(file->PutS("abc"));
    file->Close();
    EXPECT_EQ("abc", testenv::ReadFile(this->Path("old.txt")));

    EXPECT_FALSE(file->Open("tst:missing.txt", "r"));
    EXPECT_FALSE(file->IsOpen());
    file->Release();
}

TEST_F(FileTest, AModeWithReadAndWriteOpensBothWaysAndTruncates)
{
    ASSERT_TRUE(testenv::WriteFile(this->Path("rw.txt"), "old contents"));
    zFile* file = this->fs()->NewFileObject();
    ASSERT_TRUE(file->Open("tst:rw.txt", "rw"));
    EXPECT_EQ(0, file->GetSize());
    EXPECT_EQ(5, file->Write("hello", 5));
    // Back to offset 1 of "hello": seven bytes are asked for and the four remaining ones arrive.
    // The zeroed buffer terminates the string.
    EXPECT_TRUE(file->Seek(1, zFile::START));
    char buf[8] = {};
    EXPECT_EQ(4, file->Read(buf, 7));
    EXPECT_STREQ("ello", buf);
    file->Close();
    file->Release();
}

TEST_F(FileTest, SeekTellAndEofFollowThePosition)
{
    ASSERT_TRUE(testenv::WriteFile(this->Path("s.bin"), "0123456789"));
    zFile* file = this->fs()->NewFileObject();
    ASSERT_TRUE(file->Open("tst:s.bin", "rb"));
    EXPECT_TRUE(file->Seek(0, zFile::END));
    // True directly after the seek. No read has to fail first, as it would with feof.
    EXPECT_TRUE(file->Eof());
    EXPECT_EQ(10, file->Tell());
    // 10 - 4 = 6, so the next byte read is '6' and the position moves on to 7.
    EXPECT_TRUE(file->Seek(-4, zFile::CURRENT));
    EXPECT_FALSE(file->Eof());
    char c = 0;
    EXPECT_EQ(1, file->Read(&c, 1));
    EXPECT_EQ('6', c);
    EXPECT_FALSE(file->Seek(-1, zFile::START));
    EXPECT_FALSE(file->Seek(0, 7));  // no such origin
    // Neither refused seek moved the position.
    EXPECT_EQ(7, file->Tell());
    file->Close();
    file->Release();
}

TEST_F(FileTest, AppendFileCopiesTheOtherFilesBytesAndNothingForAnEmptyOne)
{
    ASSERT_TRUE(testenv::WriteFile(this->Path("src.txt"), "payload"));
    ASSERT_TRUE(testenv::WriteFile(this->Path("empty.txt"), ""));
    zFile* src = this->fs()->NewFileObject();
    zFile* empty = this->fs()->NewFileObject();
    zFile* dst = this->fs()->NewFileObject();
    ASSERT_TRUE(src->Open("tst:src.txt", "rb"));
    ASSERT_TRUE(empty->Open("tst:empty.txt", "rb"));
    ASSERT_TRUE(dst->Open("tst:dst.txt", "wb"));
    EXPECT_TRUE(dst->PutS("head:"));
    // The result is the number of bytes copied: 0 for the empty file, 7 for "payload".
    EXPECT_EQ(0, dst->AppendFile(empty));
    EXPECT_EQ(7, dst->AppendFile(src));
    // Closed before the comparison, so that the written bytes have reached the file.
    dst->Close();
    EXPECT_EQ("head:payload", testenv::ReadFile(this->Path("dst.txt")));
    for (zFile* f : {src, empty, dst})
    {
        // The target is closed already, which leaves the two sources for this loop.
        if (f->IsOpen())
        {
            f->Close();
        }
        f->Release();
    }
}

TEST_F(FileTest, ExistsLooksAtFilesOnlyAndLeavesTheObjectAlone)
{
    ASSERT_TRUE(testenv::WriteFile(this->Path("here.txt"), "x"));
    zFile* file = this->fs()->NewFileObject();
    ASSERT_TRUE(file->Open("tst:here.txt", "r"));
    // The question is asked through an object that is open, and the query must not close or
    // replace its file.
    EXPECT_TRUE(file->Exists("tst:here.txt"));
    EXPECT_FALSE(file->Exists("tst:nothere.txt"));
    EXPECT_FALSE(file->Exists(this->dir.c_str()));  // a folder is no file
    EXPECT_TRUE(file->IsOpen());
    file->Close();
    file->Release();
}

TEST_F(FileTest, NamesWithAnotherCaseAndBackslashesOpenTheFileOnDisk)
{
    std::filesystem::create_directories(this->Path("Data/Sub"));
    ASSERT_TRUE(testenv::WriteFile(this->Path("Data/Sub/File.TXT"), "found"));
    EXPECT_EQ("found", ReadAll("tst:data\\sub\\file.txt"));
    EXPECT_EQ("found", ReadAll("tst:DATA/SUB/FILE.txt"));
    // assign names are object names: they stay case-sensitive
    EXPECT_EQ("<missing>", ReadAll("TST:Data/Sub/File.TXT"));
}

TEST_F(FileTest, WriteTimeIsAWindowsFileTimeOfTheLastWrite)
{
    ASSERT_TRUE(testenv::WriteFile(this->Path("t.txt"), "x"));
    zFile* file = this->fs()->NewFileObject();
    ASSERT_TRUE(file->Open("tst:t.txt", "r"));
    // A Windows file time counts steps of 100 nanoseconds from 1601. 11644473600 is the number of
    // seconds from there to 1970, and 10000000 steps make a second.
    const uint64_t now = (static_cast<uint64_t>(time(nullptr)) + 11644473600ULL) * 10000000ULL;
    // The tolerance of 600e7 steps is 600 seconds. It absorbs the time between writing and asking,
    // and the rounding to double.
    EXPECT_NEAR(static_cast<double>(file->GetLastWriteTime()), static_cast<double>(now), 600e7);
    file->Close();
    file->Release();
}

TEST_F(FileTest, AnUndefinedAssignNeverCreatesAFile)
{
    zFile* file = this->fs()->NewFileObject();
    EXPECT_FALSE(file->Open("nosuch:a.txt", "w"));
    EXPECT_FALSE(file->IsOpen());
    // Expanding an unknown assign yields this text, which is a legal relative name on Linux. Open
    // has to refuse it, or a file would appear in the working directory.
    EXPECT_FALSE(std::filesystem::exists("<unknown_assign>a.txt"));
    file->Release();
}

TEST_F(FileTest, BrokenPreconditionsAreAssertions)
{
    ASSERT_TRUE(testenv::WriteFile(this->Path("p.txt"), "x"));
    zFile* file = this->fs()->NewFileObject();
    char buf[4];
    EXPECT_ENGINE_DEATH(file->Read(buf, 1), testenv::AssertionRegex("this->IsOpen()", "file/zfile.cc"));
    EXPECT_ENGINE_DEATH(file->Open("", "r"), testenv::AssertionRegex("fileName.IsValid()", "file/zfile.cc"));
    EXPECT_ENGINE_DEATH(file->Open("tst:p.txt", ""), testenv::AssertionRegex("accessMode.IsValid()", "file/zfile.cc"));
    // Opened for the checks below: a second Open needs an open file to fail on.
    ASSERT_TRUE(file->Open("tst:p.txt", "r"));
    EXPECT_ENGINE_DEATH(file->Open("tst:p.txt", "r"), testenv::AssertionRegex("!this->IsOpen()", "file/zfile.cc"));
    // A buffer of one byte has room for the terminating zero only, so reading could never advance.
    EXPECT_ENGINE_DEATH(file->GetS(buf, 1), testenv::AssertionRegex("bufSize > 1", "file/zfile.cc"));
    EXPECT_ENGINE_DEATH(file->GetS(nullptr, 4), testenv::AssertionRegex("buf", "file/zfile.cc"));
    file->Close();
    file->Release();
}
