/*
 * Checks the directory object that lists a folder: opening by assign or native path, walking the
 * entries in order, and closing. The file server creates the objects but the tests delete them,
 * and an open one should be closed before that.
 */
#include "file/zdirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "filetest.h"
#include "support/enginedeath.h"

using filetest::FileTest;
using filetest::Walk;
using kerneltest::CaptureOutput;


TEST_F(FileTest, AnEmptyFolderOpensEmpty)
{
    std::filesystem::create_directories(this->Path("empty"));
    zDirectory* dir = this->fs()->NewDirectoryObject();
    ASSERT_TRUE(dir->Open("tst:empty"));
    EXPECT_TRUE(dir->IsOpen());
    EXPECT_TRUE(dir->IsEmpty());
    // An empty folder has no current entry, which is why Walk asks IsEmpty before it reads a name.
    EXPECT_FALSE(dir->SetToFirstEntry());
    dir->Close();
    EXPECT_FALSE(dir->IsOpen());
    delete dir;
}

TEST_F(FileTest, AFolderWithOneFileYieldsItsFullNameAndThenNothing)
{
    ASSERT_TRUE(testenv::WriteFile(this->Path("one.txt"), "x"));
    zDirectory* dir = this->fs()->NewDirectoryObject();
    ASSERT_TRUE(dir->Open("tst:"));
    ASSERT_FALSE(dir->IsEmpty());
    // Open already stands on the first entry, so no SetToFirstEntry is needed before reading it.
    EXPECT_EQ(this->Path("one.txt"), dir->GetEntryName().Get());
    EXPECT_EQ(zDirectory::FILE, dir->GetEntryType());
    EXPECT_FALSE(dir->SetToNextEntry());
    dir->Close();
    delete dir;
}

TEST_F(FileTest, AFilesNameDoesNotOpenAsAFolder)
{
    ASSERT_TRUE(testenv::WriteFile(this->Path("file.txt"), "x"));
    zDirectory* dir = this->fs()->NewDirectoryObject();
    EXPECT_FALSE(dir->Open("tst:file.txt"));
    EXPECT_FALSE(dir->IsOpen());
    // A failed Open leaves the object closed and usable for another attempt.
    EXPECT_FALSE(dir->Open("tst:missing"));
    EXPECT_FALSE(dir->IsOpen());
    delete dir;
}

TEST_F(FileTest, EntriesComeSortedWithFullSlashNamesHiddenOnesIncluded)
{
    std::filesystem::create_directories(this->Path("Sub/inner"));
    for (const char* name : {"b.txt", ".hidden", "a.txt"})
    {
        ASSERT_TRUE(testenv::WriteFile(this->Path(std::string("Sub/") + name), "x"));
    }
    zDirectory* dir = this->fs()->NewDirectoryObject();
    // given with backslashes and in another case, named with slashes as given
    std::string given = this->dir + "\\sub";
    ASSERT_TRUE(dir->Open(given.c_str()));
    const std::string base = this->dir + "/sub/";
    // Files and folders are sorted together, so inner/ comes last by its name. The entries "." and
    // ".." do not appear, and the folder keeps the spelling "sub" although it is "Sub" on disk.
    EXPECT_EQ(Walk(dir), (std::vector<std::string>{base + ".hidden", base + "a.txt", base + "b.txt", base + "inner/"}));
    // a second walk starts over
    ASSERT_TRUE(dir->SetToFirstEntry());
    EXPECT_EQ(base + ".hidden", dir->GetEntryName().Get());
    dir->Close();
    delete dir;
}

TEST_F(FileTest, DestroyingAnOpenDirectoryWarnsAndClosesIt)
{
    zDirectory* dir = this->fs()->NewDirectoryObject();
    ASSERT_TRUE(dir->Open("tst:"));
    // The delete runs inside the capture, and the warning has to be the whole output.
    EXPECT_EQ("Warning: Directory destroyed before closing\n", CaptureOutput([&] { delete dir; }));
}

TEST_F(FileTest, UsingAClosedDirectoryIsAnAssertion)
{
    zDirectory* dir = this->fs()->NewDirectoryObject();
    EXPECT_ENGINE_DEATH(dir->Close(), testenv::AssertionRegex("this->IsOpen()", "file/zdirectory.cc"));
    EXPECT_ENGINE_DEATH(dir->IsEmpty(), testenv::AssertionRegex("this->IsOpen()", "file/zdirectory.cc"));
    // An empty name is a broken precondition, unlike a missing folder, which just makes Open
    // return false.
    EXPECT_ENGINE_DEATH(dir->Open(""), testenv::AssertionRegex("dirName.IsValid()", "file/zdirectory.cc"));
    delete dir;
}
