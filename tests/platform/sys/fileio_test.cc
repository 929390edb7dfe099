#include "platform/sys/fileio.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/testenv.h"

namespace
{
std::vector<std::string> Names(const std::vector<platform::FolderEntry>& entries)
{
    std::vector<std::string> names;
    for (const platform::FolderEntry& e : entries)
    {
        names.push_back(e.name + (e.isFolder ? "/" : ""));
    }
    return names;
}
}

TEST(FileIoTest, NamesInAnotherCaseResolveComponentByComponent)
{
    std::string dir = testenv::MakeTempDir("case");
    ASSERT_TRUE(platform::MakeFolder(dir + "/Export"));
    ASSERT_TRUE(testenv::WriteFile(dir + "/Export/Wall.DDS", "x"));

    EXPECT_EQ(platform::ResolvePath(dir + "/export/wall.dds"), dir + "/Export/Wall.DDS");
    EXPECT_EQ(platform::ResolvePath(dir + "/EXPORT//WALL.dds"), dir + "/Export/Wall.DDS");
    EXPECT_EQ(platform::ResolvePath(dir + "/export/missing.dds"), "");
    EXPECT_EQ(platform::ResolveNewPath(dir + "/export/New.txt"), dir + "/Export/New.txt");
    EXPECT_EQ(platform::ResolveNewPath(dir + "/nofolder/New.txt"), "");
}

TEST(FileIoTest, AnExactMatchWinsOverOneInAnotherCase)
{
    std::string dir = testenv::MakeTempDir("exact");
    ASSERT_TRUE(testenv::WriteFile(dir + "/a.txt", "lower"));
    ASSERT_TRUE(testenv::WriteFile(dir + "/A.txt", "upper"));
    ASSERT_TRUE(testenv::WriteFile(dir + "/B.txt", "b1"));
    ASSERT_TRUE(testenv::WriteFile(dir + "/b.TXT", "b2"));

    EXPECT_EQ(platform::ResolvePath(dir + "/A.txt"), dir + "/A.txt");
    EXPECT_EQ(platform::ResolvePath(dir + "/a.txt"), dir + "/a.txt");
    // no exact match: the first in byte order, every time
    EXPECT_EQ(platform::ResolvePath(dir + "/b.txt"), dir + "/B.txt");
}

// Folder listings used for matches in another case are kept only while the folder is
// unchanged: an entry added, removed or renamed later is seen at once, whether the folder
// changed just now or long before the listing was taken.
TEST(FileIoTest, MatchesInAnotherCaseSeeEveryChangeOfTheFolder)
{
    std::string dir = testenv::MakeTempDir("listing");
    ASSERT_TRUE(testenv::WriteFile(dir + "/First.txt", "1"));
    for (bool settled : {false, true})
    {
        SCOPED_TRACE(settled ? "folder changed long ago" : "folder changed just now");
        if (settled)
        {
            // the folder's time a minute back: its listing is kept from now on
            struct timespec times[2];
            clock_gettime(CLOCK_REALTIME, &times[0]);
            times[0].tv_sec -= 60;
            times[1] = times[0];
            ASSERT_EQ(0, utimensat(AT_FDCWD, dir.c_str(), times, 0));
        }
        EXPECT_EQ(platform::ResolvePath(dir + "/first.txt"), dir + "/First.txt");
        EXPECT_EQ(platform::ResolvePath(dir + "/second.txt"), "");
        ASSERT_TRUE(testenv::WriteFile(dir + "/Second.txt", "2"));
        EXPECT_EQ(platform::ResolvePath(dir + "/second.txt"), dir + "/Second.txt");
        int fd = platform::OpenFile(dir + "/SECOND.TXT", platform::FileRead);
        EXPECT_GE(fd, 0);
        platform::CloseFile(fd);
        ASSERT_EQ(0, rename((dir + "/Second.txt").c_str(), (dir + "/Third.txt").c_str()));
        EXPECT_EQ(platform::ResolvePath(dir + "/second.txt"), "");
        EXPECT_EQ(platform::ResolvePath(dir + "/third.TXT"), dir + "/Third.txt");
        ASSERT_EQ(0, unlink((dir + "/Third.txt").c_str()));
        EXPECT_EQ(platform::ResolvePath(dir + "/third.txt"), "");
        EXPECT_LT(platform::OpenFile(dir + "/third.txt", platform::FileRead), 0);
    }
}

// A name found missing through a folder whose listing stands is answered from memory while
// that folder is unchanged; an entry made in it, in any case, is seen on the next try.
TEST(FileIoTest, MissingNamesAreSeenOnceTheyAppear)
{
    struct Case
    {
        const char* what;
        const char* asked;     // below the folder
        const char* madeDir;   // made below the folder afterwards ("" for none)
        const char* madeFile;  // made below the folder afterwards
        const char* found;     // what the asked name resolves to then
    };
    const Case cases[] = {
        {"a file in the folder", "small.bin", "", "SMALL.bin", "SMALL.bin"},
        {"a folder and a file below it", "export/small.bin", "Export", "Export/Small.BIN", "Export/Small.BIN"},
        {"the exact name", "export/small.bin", "export", "export/small.bin", "export/small.bin"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string dir = testenv::MakeTempDir("missing");
        // the folder's time a minute back: its listing stands from now on
        struct timespec times[2];
        clock_gettime(CLOCK_REALTIME, &times[0]);
        times[0].tv_sec -= 60;
        times[1] = times[0];
        ASSERT_EQ(0, utimensat(AT_FDCWD, dir.c_str(), times, 0));
        const std::string asked = dir + "/" + c.asked;
        for (int round = 0; round < 2; round++)
        {
            EXPECT_EQ(platform::ResolvePath(asked), "");
            EXPECT_LT(platform::OpenFile(asked, platform::FileRead), 0);
        }
        if (*c.madeDir)
        {
            ASSERT_TRUE(platform::MakeFolder(dir + "/" + c.madeDir));
        }
        ASSERT_TRUE(testenv::WriteFile(dir + "/" + c.madeFile, "x"));
        EXPECT_EQ(platform::ResolvePath(asked), dir + "/" + c.found);
        int fd = platform::OpenFile(asked, platform::FileRead);
        EXPECT_GE(fd, 0);
        platform::CloseFile(fd);
    }
}

// A miss below a folder reached by a match in another case is not remembered: a folder made
// later under the exact name leads elsewhere without touching the folder that was listed.
TEST(FileIoTest, MissesBehindAMatchInAnotherCaseAreLookedUpAgain)
{
    std::string dir = testenv::MakeTempDir("missingcase");
    ASSERT_TRUE(platform::MakeFolder(dir + "/Export"));
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 60;
    times[1] = times[0];
    ASSERT_EQ(0, utimensat(AT_FDCWD, (dir + "/Export").c_str(), times, 0));
    ASSERT_EQ(0, utimensat(AT_FDCWD, dir.c_str(), times, 0));
    EXPECT_EQ(platform::ResolvePath(dir + "/export/SMALL.bin"), "");
    // made with the system's call: the layer's own treats "export" as "Export"
    ASSERT_EQ(0, mkdir((dir + "/export").c_str(), 0755));
    ASSERT_TRUE(testenv::WriteFile(dir + "/export/small.bin", "x"));
    EXPECT_EQ(platform::ResolvePath(dir + "/export/SMALL.bin"), dir + "/export/small.bin");
}

// A file opened under its exact name, or a name in another case, is a regular file that
// reads; a folder or a missing name does not open.
TEST(FileIoTest, OpeningForReadingTakesRegularFilesUnderAnyCase)
{
    std::string dir = testenv::MakeTempDir("openread");
    ASSERT_TRUE(platform::MakeFolder(dir + "/Sub"));
    ASSERT_TRUE(testenv::WriteFile(dir + "/Sub/Data.bin", "abc"));
    for (const std::string& name : {dir + "/Sub/Data.bin", dir + "/sub/data.BIN"})
    {
        SCOPED_TRACE(name);
        int fd = platform::OpenFile(name, platform::FileRead);
        ASSERT_GE(fd, 0);
        char buf[3];
        EXPECT_EQ(3, platform::ReadFile(fd, buf, 3));
        EXPECT_EQ("abc", std::string(buf, 3));
        platform::CloseFile(fd);
    }
    EXPECT_LT(platform::OpenFile(dir + "/Sub", platform::FileRead), 0);
    EXPECT_LT(platform::OpenFile(dir + "/sub", platform::FileRead), 0);
    EXPECT_LT(platform::OpenFile(dir + "/Sub/none.bin", platform::FileRead), 0);
}

TEST(FileIoTest, ReadWriteSeekAndSizeWorkOnAnOpenFile)
{
    std::string path = testenv::MakeTempDir("rw") + "/f.bin";
    int fd = platform::OpenFile(path, platform::FileWrite);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(platform::WriteFile(fd, "hello world", 11), 11);
    platform::CloseFile(fd);

    fd = platform::OpenFile(path, platform::FileRead);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(platform::GetFileSize(fd), 11);
    EXPECT_EQ(platform::SeekFile(fd, -5, platform::SeekEnd), 6);
    char buf[16] = {};
    EXPECT_EQ(platform::ReadFile(fd, buf, 16), 5);
    EXPECT_STREQ(buf, "world");
    char at[6] = {};
    EXPECT_EQ(platform::ReadFileAt(fd, at, 5, 0), 5);
    EXPECT_STREQ(at, "hello");
    EXPECT_EQ(platform::SeekFile(fd, 0, platform::SeekCurrent), 11);  // ReadFileAt left it
    EXPECT_EQ(platform::SeekFile(fd, -1, platform::SeekStart), -1);
    platform::CloseFile(fd);
}

TEST(FileIoTest, WriteTimeIsAWindowsFileTime)
{
    std::string path = testenv::MakeTempDir("time") + "/f.txt";
    ASSERT_TRUE(testenv::WriteFile(path, "x"));
    struct timespec times[2] = {{0, 0}, {86400, 5000}};  // one day after 1970-01-01
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    int fd = platform::OpenFile(path, platform::FileRead);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(platform::GetFileWriteTime(fd), (11644473600ULL + 86400ULL) * 10000000ULL + 50ULL);
    platform::CloseFile(fd);
}

TEST(FileIoTest, OnlyRegularFilesOpenAsFiles)
{
    std::string dir = testenv::MakeTempDir("kinds");
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
    EXPECT_EQ(platform::OpenFile(dir, platform::FileRead), -1);
    EXPECT_EQ(platform::OpenFile(dir + "/pipe", platform::FileRead), -1);
    EXPECT_EQ(platform::OpenFile(dir + "/missing", platform::FileRead), -1);
    EXPECT_FALSE(platform::IsFile(dir));
    EXPECT_TRUE(platform::IsFolder(dir));
    EXPECT_FALSE(platform::IsFile(dir + "/pipe"));
}

TEST(FileIoTest, WritingOverAnExistingFileTruncatesIt)
{
    std::string path = testenv::MakeTempDir("trunc") + "/f.txt";
    ASSERT_TRUE(testenv::WriteFile(path, "0123456789"));
    int fd = platform::OpenFile(path, platform::FileRead | platform::FileWrite);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(platform::GetFileSize(fd), 0);
    platform::CloseFile(fd);
}

TEST(FileIoTest, FolderListingsAreSortedAndSkipTheDotEntries)
{
    std::string dir = testenv::MakeTempDir("list");
    for (const char* name : {"b.txt", ".hidden", "A.txt", "a.txt"})
    {
        ASSERT_TRUE(testenv::WriteFile(dir + "/" + name, "x"));
    }
    ASSERT_TRUE(platform::MakeFolder(dir + "/sub"));
    ASSERT_EQ(symlink((dir + "/sub").c_str(), (dir + "/link").c_str()), 0);

    std::vector<platform::FolderEntry> entries;
    ASSERT_TRUE(platform::ListFolder(dir, entries));
    EXPECT_EQ(Names(entries), (std::vector<std::string>{".hidden", "A.txt", "a.txt", "b.txt", "link/", "sub/"}));
    EXPECT_FALSE(platform::ListFolder(dir + "/a.txt", entries));
    EXPECT_TRUE(entries.empty());
}

TEST(FileIoTest, ReadOnlyMarkIsSetClearedAndTrueForAMissingFile)
{
    std::string path = testenv::MakeTempDir("ro") + "/f.txt";
    EXPECT_TRUE(platform::IsReadOnly(path));
    ASSERT_TRUE(testenv::WriteFile(path, "x"));
    EXPECT_FALSE(platform::IsReadOnly(path));
    EXPECT_TRUE(platform::SetReadOnly(path, true));
    EXPECT_TRUE(platform::IsReadOnly(path));
    EXPECT_TRUE(platform::SetReadOnly(path, false));
    EXPECT_FALSE(platform::IsReadOnly(path));
}

TEST(FileIoTest, RemovingFilesAndFoldersKeepsTheirKindsApart)
{
    std::string dir = testenv::MakeTempDir("rm");
    ASSERT_TRUE(platform::MakeFolder(dir + "/Sub"));
    ASSERT_TRUE(testenv::WriteFile(dir + "/Sub/f.txt", "x"));
    EXPECT_FALSE(platform::RemoveFile(dir + "/sub"));
    EXPECT_FALSE(platform::RemoveFolder(dir + "/sub"));  // not empty
    EXPECT_TRUE(platform::RemoveFile(dir + "/SUB/F.TXT"));
    EXPECT_TRUE(platform::RemoveFolder(dir + "/sub"));
    EXPECT_FALSE(platform::IsFolder(dir + "/Sub"));
}
