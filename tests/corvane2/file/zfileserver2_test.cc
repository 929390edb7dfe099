/*
 * Tests the file server's named path prefixes and the file operations that accept them. SetAssign
 * stores a prefix as an object in the kernel's tree, and ManglePath replaces prefixes until a
 * native path with forward slashes remains. The later tests pass such names to queries, copies,
 * deletions and listings and compare with the real folder. Since the prefixes live in the tree,
 * they survive a change of server, and the script commands work on the same set.
 */
#include "file/zfileserver2.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "file/zfilenode.h"
#include "filetest.h"
#include "kernel/zenv.h"
#include "platform/sys/sysfolders.h"
#include "support/enginedeath.h"
#include "util/zcrc.h"

using filetest::FileTest;
using filetest::ReadAll;
using kerneltest::CaptureOutput;

namespace
{
// Copies the engine's string array into standard strings, so that gtest can compare and print
// whole listings.
std::vector<std::string> Strings(const zArray<zString>& names)
{
    std::vector<std::string> out;
    for (int i = 0; i < names.Size(); i++)
    {
        out.push_back(names[i].Get());
    }
    return out;
}

// An input and the path expected for it, used for ManglePath as well as for HomeFolderOf.
struct MangleCase
{
    const char* name;
    const char* expected;
};
}

TEST_F(FileTest, ManglePathExpandsAssignsAsTheyAreDefined)
{
    this->fs()->SetAssign("base", "C:/Game");
    // An assign may be built on another. "textures:wall.dds" first becomes
    // "base:export/textures/wall.dds" and then "C:/Game/export/textures/wall.dds".
    this->fs()->SetAssign("textures", "base:export/textures/");
    this->fs()->SetAssign("data", "C:\\Game\\data\\\\");
    // Storing only tidies the end: the two trailing backslashes become one slash. The backslashes
    // inside stay until ManglePath converts them.
    EXPECT_STREQ("C:\\Game\\data/", this->fs()->GetAssign("data").Get());

    // A single letter before the colon is left alone like a drive, so "a:b" is not an unknown
    // assign. An empty prefix is kept too. "Base" fails because assign names are case-sensitive,
    // and a trailing slash is dropped from the result, so "base:" gives "C:/Game".
    const MangleCase cases[] = {
        {"nosuch:a.txt", "<unknown_assign>a.txt"},
        {"a:b", "a:b"},
        {":x", ":x"},
        {"Base:x", "<unknown_assign>x"},
        {"data:x", "C:/Game/data/x"},
        {"textures:wall.dds", "C:/Game/export/textures/wall.dds"},
        {"base:", "C:/Game"},
        {"C:\\Data\\", "C:/Data"},
        {"plain\\name/", "plain/name"},
        {"/srv/a:b/c.txt", "/srv/a:b/c.txt"},  // a colon inside a native folder name
    };
    for (const MangleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.expected, this->fs()->ManglePath(c.name).Get());
    }
}

TEST_F(FileTest, AssignsThatReferToEachOtherStopWithALoggedError)
{
    // These two lead from one to the other and back, and the third leads straight to itself. Plain
    // repeated expansion would not end.
    this->fs()->SetAssign("ping", "pong:x");
    this->fs()->SetAssign("pong", "ping:y");
    this->fs()->SetAssign("self", "self:");
    for (const char* name : {"ping:file.txt", "self:file.txt"})
    {
        SCOPED_TRACE(name);
        zString result;
        std::string log = CaptureOutput([&] { result = this->fs()->ManglePath(name); });
        EXPECT_NE(std::string::npos, log.find("refers to itself")) << log;
        // Only the 16 characters of the marker are compared, as the rest of the name is not what
        // this test is about.
        EXPECT_EQ(0, std::strncmp(result.Get(), "<unknown_assign>", 16)) << result.Get();
        // Captured because the lookup expands the name again and may log again. A cyclic name
        // counts as a missing file.
        CaptureOutput([&] { EXPECT_FALSE(this->fs()->FileExists(name)); });
    }
}

TEST_F(FileTest, TheServerSetsHomeBinUserAndTemp)
{
    const std::string exeFolder = platform::ExecutableFolder();
    EXPECT_EQ(std::string(zFileServer2::HomeFolderOf(platform::ExecutablePath().c_str()).Get()),
              this->fs()->GetAssign("home").Get());
    EXPECT_EQ(exeFolder + "/", this->fs()->GetAssign("bin").Get());
    // Both variables have to be set when the tests run, since a std::string cannot be built from
    // the null pointer getenv returns otherwise.
    EXPECT_EQ(std::string(std::getenv("XDG_DATA_HOME")) + "/", this->fs()->GetAssign("user").Get());
    EXPECT_EQ(std::string(std::getenv("TMPDIR")) + "/", this->fs()->GetAssign("temp").Get());
    // An undefined assign gives the marker text, not an empty string.
    EXPECT_STREQ("<unknown_assign>", this->fs()->GetAssign("nosuch").Get());
    // the assigns are zenv objects of the tree
    zRoot* home = this->ks->Lookup("/sys/share/assigns/home");
    ASSERT_NE(nullptr, home);
    EXPECT_TRUE(home->IsInstanceOf("zenv"));
}

TEST_F(FileTest, HomeIsTwoLevelsUpOnlyFromAFolderNamedWin32)
{
    // From "/opt/game/bin/win32/brinholt" the file name, "win32" and "bin" are removed. Otherwise
    // the executable's own folder is the result. The folder name is compared whole and without
    // regard to case, so "win32x" does not count, and "/win32" has only the root above it, where
    // the climb stops.
    const MangleCase cases[] = {
        {"/opt/game/bin/win32/brinholt", "/opt/game/"},
        {"/opt/game/bin/WIN32/brinholt", "/opt/game/"},
        {"C:\\Game\\bin\\Win32\\app.exe", "C:/Game/"},
        {"/opt/game/brinholt", "/opt/game/"},
        {"/opt/win32x/brinholt", "/opt/win32x/"},
        {"/win32/brinholt", "/"},
    };
    for (const MangleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.expected, zFileServer2::HomeFolderOf(c.name).Get());
    }
}

TEST_F(FileTest, AssignsOutliveTheServerThatIsReplaced)
{
    this->fs()->SetAssign("proj", "/srv/project");
    this->ks->ReplaceFileServer("zzpkfileserver");
    EXPECT_TRUE(this->ks->Lookup("/sys/servers/file2")->IsInstanceOf("zzpkfileserver"));
    // fs() asks for the current instance on each call, so this already goes to the new server. A
    // pointer kept from before the replacement would not.
    EXPECT_STREQ("/srv/project/", this->fs()->GetAssign("proj").Get());
    EXPECT_STREQ("/srv/project/x", this->fs()->ManglePath("proj:x").Get());
}

TEST_F(FileTest, NamesThatCannotBeAssignsAreRefused)
{
    // The capture keeps messages about the refused names out of the test output. An assign becomes
    // an object name in the tree, where a slash or ".." would be read as a path.
    CaptureOutput([&] {
        EXPECT_FALSE(this->fs()->SetAssign("", "/x"));
        EXPECT_FALSE(this->fs()->SetAssign("a/b", "/x"));
        EXPECT_FALSE(this->fs()->SetAssign("..", "/x"));
    });
    // The refusal comes before anything is created: not even the first part of "a/b" is left in
    // the tree.
    EXPECT_EQ(nullptr, this->ks->Lookup("/sys/share/assigns/a"));
}

TEST_F(FileTest, ReadOnlyMarkIsTrueForAMissingFileAndFollowsSetFileReadOnly)
{
    // A missing file reports as read-only, so a false result also tells that the file is there.
    EXPECT_TRUE(this->fs()->IsFileReadOnly("tst:missing.txt"));
    ASSERT_TRUE(testenv::WriteFile(this->Path("f.txt"), "x"));
    EXPECT_FALSE(this->fs()->IsFileReadOnly("tst:f.txt"));
    this->fs()->SetFileReadOnly("tst:f.txt", true);
    EXPECT_TRUE(this->fs()->IsFileReadOnly("tst:F.TXT"));
    this->fs()->SetFileReadOnly("tst:f.txt", false);
    EXPECT_FALSE(this->fs()->IsFileReadOnly("tst:f.txt"));
}

TEST_F(FileTest, MakePathCreatesTheMissingFoldersFromTheOutermostIn)
{
    // A folder that already exists counts as success.
    EXPECT_TRUE(this->fs()->MakePath("tst:"));
    EXPECT_TRUE(this->fs()->MakePath("tst:a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(this->Path("a/b/c")));
    // an existing folder in another case is used, not doubled
    std::filesystem::create_directories(this->Path("Upper"));
    // The existing "Upper" is found in spite of the case, and only x is created below it.
    EXPECT_TRUE(this->fs()->MakePath("tst:upper\\x"));
    EXPECT_TRUE(std::filesystem::is_directory(this->Path("Upper/x")));
    EXPECT_FALSE(std::filesystem::exists(this->Path("upper")));
    // nothing is created for a name whose assign is not defined
    EXPECT_FALSE(this->fs()->MakePath("nosuch:a/b"));
}

TEST_F(FileTest, CopyFileOverAReadOnlyTargetSucceedsAndLeavesItWritable)
{
    ASSERT_TRUE(testenv::WriteFile(this->Path("src.txt"), "new"));
    ASSERT_TRUE(testenv::WriteFile(this->Path("dst.txt"), "old contents"));
    this->fs()->SetFileReadOnly("tst:dst.txt", true);
    EXPECT_TRUE(this->fs()->CopyFile("tst:src.txt", "tst:dst.txt"));
    EXPECT_EQ("new", testenv::ReadFile(this->Path("dst.txt")));
    // The mark has to be cleared for the copy to write, and it is not put back afterwards.
    EXPECT_FALSE(this->fs()->IsFileReadOnly("tst:dst.txt"));
}

TEST_F(FileTest, CopyingAFileOntoItselfKeepsItsContents)
{
    ASSERT_TRUE(testenv::WriteFile(this->Path("same.txt"), "keep me"));
    // Opening a target for writing empties it. When source and target are one file, that would
    // destroy the bytes before they are read.
    EXPECT_TRUE(this->fs()->CopyFile("tst:same.txt", "tst:same.txt"));
    EXPECT_EQ("keep me", testenv::ReadFile(this->Path("same.txt")));
}

TEST_F(FileTest, CopyFileFromAMissingSourceIsFatal)
{
    // A missing source ends the program with this message instead of returning false, so callers
    // have to check for existence first.
    EXPECT_ENGINE_DEATH(this->fs()->CopyFile("tst:missing.txt", "tst:dst.txt"),
                        "zFileServer2::CopyFile\\(tst:missing.txt, tst:dst.txt\\): could not open source file!");
}

TEST_F(FileTest, ChecksumIsTheCrcOfTheWholeFileAndFalseForAMissingOne)
{
    const std::string bytes = "123456789";
    ASSERT_TRUE(testenv::WriteFile(this->Path("crc.bin"), bytes));
    // Starts at a value other than 0, so that the last check proves that a failed call writes 0
    // into it.
    uint32_t crc = 1;
    EXPECT_TRUE(this->fs()->Checksum("tst:crc.bin", crc));
    // The expected value comes from the engine's own CRC class over the same nine bytes.
    EXPECT_EQ(zCrc().Checksum(reinterpret_cast<const unsigned char*>(bytes.data()), 9), crc);
    EXPECT_FALSE(this->fs()->Checksum("tst:missing.bin", crc));
    EXPECT_EQ(0u, crc);
}

TEST_F(FileTest, QueriesByNameSeeFilesAndFolders)
{
    ASSERT_TRUE(testenv::WriteFile(this->Path("q.txt"), "12345"));
    std::filesystem::create_directories(this->Path("sub"));
    EXPECT_TRUE(this->fs()->FileExists("tst:q.txt"));
    EXPECT_FALSE(this->fs()->FileExists("tst:sub"));
    EXPECT_TRUE(this->fs()->DirectoryExists("tst:sub"));
    EXPECT_FALSE(this->fs()->DirectoryExists("tst:q.txt"));
    EXPECT_EQ(5, this->fs()->GetFileSize("tst:q.txt"));
    EXPECT_EQ(0, this->fs()->GetFileSize("tst:missing.txt"));
    EXPECT_NE(0u, this->fs()->GetFileWriteTime("tst:q.txt"));
    EXPECT_EQ(0u, this->fs()->GetFileWriteTime("tst:missing.txt"));
    // The path leads out of sub again to q.txt, which is a file. The call has to refuse it and
    // leave it in place, as the next deletion shows.
    EXPECT_FALSE(this->fs()->DeleteDirectory("tst:sub/..//q.txt"));
    EXPECT_TRUE(this->fs()->DeleteFile("tst:Q.TXT"));
    // The file went with the line above, so deleting it again reports false.
    EXPECT_FALSE(this->fs()->DeleteFile("tst:q.txt"));
    EXPECT_TRUE(this->fs()->DeleteDirectory("tst:sub"));
    EXPECT_FALSE(this->fs()->DirectoryExists("tst:sub"));
    EXPECT_ENGINE_DEATH(this->fs()->FileExists(""), testenv::AssertionRegex("pathName != 0", "file/zfileserver2.cc"));
}

TEST_F(FileTest, ListingsGiveFullNamesOfOneKindInSortedOrder)
{
    std::filesystem::create_directories(this->Path("d/b_dir"));
    std::filesystem::create_directories(this->Path("d/a_dir"));
    for (const char* name : {"z.txt", "a.txt", "m.dat"})
    {
        ASSERT_TRUE(testenv::WriteFile(this->Path(std::string("d/") + name), "x"));
    }
    const std::string d = this->dir + "/d/";
    EXPECT_EQ(Strings(this->fs()->ListFiles("tst:d")), (std::vector<std::string>{d + "a.txt", d + "m.dat", d + "z.txt"}));
    EXPECT_EQ(Strings(this->fs()->ListMatchingFiles("tst:d", "*.txt")), (std::vector<std::string>{d + "a.txt", d + "z.txt"}));
    EXPECT_EQ(Strings(this->fs()->ListDirectories("tst:d")), (std::vector<std::string>{d + "a_dir", d + "b_dir"}));
    EXPECT_EQ(Strings(this->fs()->ListMatchingDirectories("tst:d", "*b_*")), (std::vector<std::string>{d + "b_dir"}));
    // A folder that does not exist gives an empty list and no error.
    EXPECT_TRUE(Strings(this->fs()->ListFiles("tst:missing")).empty());
}

TEST_F(FileTest, FileNodesWriteTextAndASecondOfOneNameIsFatal)
{
    zFileNode* node = this->fs()->CreateFileNode("report");
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(node, this->ks->Lookup("/sys/share/files/report"));
    // Opening for writing does not create missing folders. The node stays closed and can be opened
    // again with another name.
    EXPECT_FALSE(node->Open("tst:nofolder/x.txt", "w"));
    EXPECT_FALSE(node->IsOpen());
    ASSERT_TRUE(node->Open("tst:report.txt", "w"));
    EXPECT_TRUE(node->PutS("line one"));
    EXPECT_TRUE(node->PutS(", more"));
    node->Close();
    EXPECT_EQ("line one, more", testenv::ReadFile(this->Path("report.txt")));
    // The name is taken as long as the first node exists in the tree, even though its file is
    // closed.
    EXPECT_ENGINE_DEATH(this->fs()->CreateFileNode("report"), "zFileServer2: file node 'report' exists!");
}

TEST_F(FileTest, ScriptCommandsSetAndExpandAssigns)
{
    zRoot* server = this->ks->Lookup("/sys/servers/file2");
    // Calls the command as a script would: the first function fills the input arguments in order,
    // prefix before path, and the second reads the results, of which setassign has none to check.
    kerneltest::Call(
        server, kerneltest::FindProto(server, "setassign"),
        [](zCmd* cmd) {
            cmd->In()->SetS("gfxlib");
            cmd->In()->SetS("/srv/gfx");
        },
        [](zCmd*) {});
    std::string mangled;
    // Expands with the assign set by the previous command, which shows that both commands share
    // the server's state.
    kerneltest::Call(
        server, kerneltest::FindProto(server, "manglepath"), [](zCmd* cmd) { cmd->In()->SetS("gfxlib:a.z2"); },
        [&](zCmd* cmd) { mangled = cmd->Out()->GetS(); });
    EXPECT_EQ("/srv/gfx/a.z2", mangled);
    ASSERT_TRUE(testenv::WriteFile(this->Path("e.txt"), "x"));
    bool exists = false;
    kerneltest::Call(
        server, kerneltest::FindProto(server, "fileexists"), [](zCmd* cmd) { cmd->In()->SetS("tst:e.txt"); },
        [&](zCmd* cmd) { exists = cmd->Out()->GetB(); });
    EXPECT_TRUE(exists);
}
