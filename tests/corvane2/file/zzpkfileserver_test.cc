/*
 * Mounts zpk archives written on the fly and reads them back through the file server's usual
 * interface, where archived and loose files share one path space. A test builds the bytes with
 * ZpkWriter, mounts them with ParseArchive(), then opens, lists or looks up paths below the folder
 * the archive lies in. The archive's root directory becomes a subfolder there: "export" in
 * "tst:export.zpk" answers as "tst:export". Further tests cover mount order, remounting under open
 * files, damaged archives and reading from two threads.
 */
#include "file/zzpkfileserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "file/zdirectory.h"
#include "file/zzpkfile.h"
#include "filetest.h"
#include "fixtures/zpkwriter.h"
#include "support/enginedeath.h"

using filetest::ReadAll;
using filetest::Walk;
using fixtures::ZpkWriter;
using kerneltest::CaptureOutput;

namespace
{
// Fixture that puts the archive server in place of the default one before each test. File and
// directory objects must come from fs() after that swap, since several tests cast them to
// zZpkFile.
class ZpkTest : public filetest::FileTest
{
protected:
    void SetUp() override
    {
        // The base class has to run first: the lines below already use the ks it provides.
        filetest::FileTest::SetUp();
        this->ks->ReplaceFileServer("zzpkfileserver");
        this->zpk = zZpkFileServer::Instance();
        ASSERT_NE(nullptr, this->zpk);
    }

    // writes the archive to the test folder and mounts it; the log of the mounting
    bool Mount(const ZpkWriter& writer, const std::string& name, std::string* log = nullptr)
    {
        // A failed write is recorded with EXPECT_TRUE because gtest's ASSERT macros return without
        // a value and so cannot stand in a function that returns bool. The mount is still tried
        // and its result returned.
        EXPECT_TRUE(writer.Write(this->Path(name)));
        bool result = false;
        // The archive is named through the assign although it was written by its disk path; both
        // reach the same file. Capturing the output also keeps the mounting messages out of the
        // test's own output.
        std::string out = CaptureOutput([&] { result = this->zpk->ParseArchive(("tst:" + name).c_str()); });
        if (log)
        {
            *log = out;
        }
        return result;
    }

    // an archive with the root directory "export": a/b.txt, a/c.txt, top.txt, an empty dir
    static ZpkWriter ExportArchive(const std::string& bText = "archived b")
    {
        ZpkWriter w;
        w.BeginDir("export");
        w.BeginDir("a");
        w.AddFile("b.txt", bText);
        // 95 bytes is a size the read test counts on: from position 90 only 5 are left.
        w.AddFile("c.txt", std::string(95, 'c'));
        w.EndDir();
        w.AddFile("top.txt", "top");
        w.BeginDir("empty");
        w.EndDir();
        w.EndDir();
        return w;
    }

    // Borrowed from the server's Instance() in SetUp(); the fixture does not delete it.
    zZpkFileServer* zpk = nullptr;
};

}

TEST_F(ZpkTest, AnArchiveAnswersUntilALooseFileOverridesIt)
{
    ASSERT_TRUE(this->Mount(ExportArchive(), "export.zpk"));
    EXPECT_EQ("archived b", ReadAll("tst:export/a/b.txt"));
    EXPECT_TRUE(this->fs()->FileExists("tst:export/a/b.txt"));
    // A directory in the archive is no file: the two queries must keep the kinds apart, as they
    // would on disk.
    EXPECT_FALSE(this->fs()->FileExists("tst:export/a"));
    EXPECT_TRUE(this->fs()->DirectoryExists("tst:export/a"));

    // The loose file appears after the mount, so the choice between disk and archive has to be
    // made at each open and cannot be settled while mounting.
    std::filesystem::create_directories(this->Path("export/a"));
    ASSERT_TRUE(testenv::WriteFile(this->Path("export/a/b.txt"), "loose b"));
    EXPECT_EQ("loose b", ReadAll("tst:export/a/b.txt"));
    // the other archived files still answer
    EXPECT_EQ("top", ReadAll("tst:export/top.txt"));
}

TEST_F(ZpkTest, ThePartBehindTheRootPathIgnoresCaseButTheRootPathDoesNot)
{
    ASSERT_TRUE(this->Mount(ExportArchive(), "export.zpk"));
    const std::string upper = this->dir + "/Export/A/B.TXT";
    EXPECT_EQ("archived b", ReadAll(upper.c_str()));
    EXPECT_EQ("archived b", ReadAll((this->dir + "\\export\\a\\b.txt").c_str()));
    // Only the root path changes case here, while "/export/a/b.txt" keeps its spelling, so a null
    // result can come only from the comparison of the root. FindTocEntry() is asked directly,
    // which leaves the disk out of the answer.
    std::string otherRoot = this->dir;
    for (char& c : otherRoot)
    {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(nullptr, this->zpk->FindTocEntry((otherRoot + "/export/a/b.txt").c_str()));
    // an archive in a folder does not answer for a sibling folder that begins alike
    EXPECT_EQ(nullptr, this->zpk->FindTocEntry((this->dir + "x/export/a/b.txt").c_str()));
}

TEST_F(ZpkTest, DotAndDotDotPartsResolveInsideTheArchive)
{
    ASSERT_TRUE(this->Mount(ExportArchive(), "export.zpk"));
    // Resolved step by step, "./a/../a/b.txt" stays in export, enters a, goes back up to export,
    // enters a again and finds b.txt.
    EXPECT_EQ("archived b", ReadAll("tst:export/./a/../a/b.txt"));
    EXPECT_EQ("top", ReadAll("tst:export/a/../top.txt"));
    // Climbing out of the archive's root directory fails even when the path comes straight back
    // in. The next three lookups fail as well: a file used as a directory, a root name the archive
    // does not have, and the bare folder the archive lies in.
    EXPECT_EQ(nullptr, this->zpk->FindTocEntry((this->dir + "/export/../export/top.txt").c_str()));
    EXPECT_EQ(nullptr, this->zpk->FindTocEntry((this->dir + "/export/top.txt/x").c_str()));
    EXPECT_EQ(nullptr, this->zpk->FindTocEntry((this->dir + "/other/top.txt").c_str()));
    EXPECT_EQ(nullptr, this->zpk->FindTocEntry(this->dir.c_str()));
}

TEST_F(ZpkTest, ReadsStopAtTheEndOfTheArchivedFile)
{
    ASSERT_TRUE(this->Mount(ExportArchive(), "export.zpk"));
    zFile* file = this->fs()->NewFileObject();
    ASSERT_TRUE(file->Open("tst:export/a/c.txt", "rb"));
    // The cast needs the object to come from the archive server that SetUp() installed.
    // IsZpkFile() then tells whether this particular open landed in an archive or on disk.
    EXPECT_TRUE(static_cast<zZpkFile*>(file)->IsZpkFile());
    EXPECT_EQ(95, file->GetSize());
    EXPECT_EQ(0u, file->GetLastWriteTime());
    // 95 - 90 leaves 5 bytes, so a request for 100 returns 5 and the next one 0. More bytes may
    // follow in the archive itself, so the limit has to come from the entry's size and not from
    // the end of the archive file.
    ASSERT_TRUE(file->Seek(90, zFile::START));
    char buf[100];
    EXPECT_EQ(5, file->Read(buf, 100));
    EXPECT_EQ(0, file->Read(buf, 100));
    EXPECT_TRUE(file->Eof());
    file->Close();
    file->Release();
}

TEST_F(ZpkTest, SeeksAreClampedToTheArchivedFile)
{
    ASSERT_TRUE(this->Mount(ExportArchive(), "export.zpk"));
    zFile* file = this->fs()->NewFileObject();
    ASSERT_TRUE(file->Open("tst:export/top.txt", "r"));
    // top.txt has 3 bytes. END + 5 would be 8 and is held at 3; from there CURRENT - 10 would be
    // -7 and is held at 0. Both seeks still report success.
    EXPECT_TRUE(file->Seek(5, zFile::END));
    EXPECT_EQ(3, file->Tell());
    EXPECT_TRUE(file->Seek(-10, zFile::CURRENT));
    EXPECT_EQ(0, file->Tell());
    // Moving to 2 first makes the next check meaningful: the unknown origin 9 must bring the
    // position back to 0, and its offset of 1 is not applied.
    EXPECT_TRUE(file->Seek(2, zFile::START));
    EXPECT_TRUE(file->Seek(1, 9));  // any other origin: the start
    EXPECT_EQ(0, file->Tell());
    char buf[4] = {};
    EXPECT_EQ(3, file->Read(buf, 3));
    EXPECT_STREQ("top", buf);
    file->Close();
    file->Release();
}

TEST_F(ZpkTest, APositionedReadIsForTheArchiveNotForAnArchivedFile)
{
    ASSERT_TRUE(this->Mount(ExportArchive(), "export.zpk"));
    zFile* file = this->fs()->NewFileObject();
    ASSERT_TRUE(file->Open("tst:export/a/c.txt", "rb"));
    // Guards the death check below: had the open landed on a disk file, ReadAt() would be allowed
    // and the test would examine the wrong case.
    ASSERT_TRUE(static_cast<zZpkFile*>(file)->IsZpkFile());
    char buf[8] = {};
    // the archived file has no descriptor: read by position it would answer nothing, unnoticed
    EXPECT_ENGINE_DEATH(file->ReadAt(buf, 4, 2), testenv::AssertionMsgRegex("zFile::ReadAt() needs a disk file",
                                                                             "this->handle >= 0", "file/zfile.cc"));
    file->Close();
    file->Release();
}

TEST_F(ZpkTest, WritingGoesToDiskWhenTheFolderExistsElseItIsFatal)
{
    ASSERT_TRUE(this->Mount(ExportArchive(), "export.zpk"));
    zFile* file = this->fs()->NewFileObject();
    // Opening for writing succeeds on the archived entry when the disk has no folder to hold a new
    // file. The failure comes only with the first Write(), so a successful open does not prove
    // that the file can be written.
    ASSERT_TRUE(file->Open("tst:export/top.txt", "w"));  // no folder export on disk
    EXPECT_TRUE(static_cast<zZpkFile*>(file)->IsZpkFile());
    EXPECT_ENGINE_DEATH(file->Write("x", 1), "zZpkFile: Writing to zpk files not supported!");
    file->Close();

    // With the folder present, the same path and mode now create a loose file. It starts with size
    // 0, so nothing of the archived "top" is carried over, and the archive itself is left
    // unchanged.
    std::filesystem::create_directories(this->Path("export"));
    ASSERT_TRUE(file->Open("tst:export/top.txt", "w"));
    EXPECT_FALSE(static_cast<zZpkFile*>(file)->IsZpkFile());
    EXPECT_EQ(0, file->GetSize());
    EXPECT_EQ(1, file->Write("x", 1));
    file->Close();
    file->Release();
    EXPECT_EQ("x", testenv::ReadFile(this->Path("export/top.txt")));
}

TEST_F(ZpkTest, ArchiveDirectoriesListInTableOrder)
{
    ASSERT_TRUE(this->Mount(ExportArchive(), "export.zpk"));
    zDirectory* dir = this->fs()->NewDirectoryObject();
    ASSERT_TRUE(dir->Open("tst:export"));
    const std::string e = this->dir + "/export/";
    // The order is that of the BeginDir() and AddFile() calls in ExportArchive(), not
    // alphabetical: "empty/" comes after "top.txt". Walk() marks directories with a trailing
    // slash.
    EXPECT_EQ(Walk(dir), (std::vector<std::string>{e + "a/", e + "top.txt", e + "empty/"}));
    dir->Close();
    // An empty directory opens like any other but has no first entry to move to, whereas a file's
    // path is refused by Open() altogether.
    ASSERT_TRUE(dir->Open("tst:export/empty"));
    EXPECT_TRUE(dir->IsEmpty());
    EXPECT_FALSE(dir->SetToFirstEntry());
    dir->Close();
    EXPECT_FALSE(dir->Open("tst:export/top.txt"));
    delete dir;

    std::vector<std::string> files;
    // ListFiles() gives back full paths with the assign resolved, not bare names, so the expected
    // strings start with the test folder.
    zArray<zString> listed = this->fs()->ListFiles("tst:export/a");
    for (int i = 0; i < listed.Size(); i++)
    {
        files.push_back(listed[i].Get());
    }
    EXPECT_EQ(files, (std::vector<std::string>{e + "a/b.txt", e + "a/c.txt"}));
}

// An archive whose root directory carries its own file name stands in the folder listing for
// that directory: the file "pack.zpk" is listed as the archive's folder "pack.zpk". Only the
// extension "zpk", compared exactly, is looked up in the archives.
TEST_F(ZpkTest, AZpkFileNamingAnArchiveDirectoryIsListedAsThatDirectory)
{
    std::filesystem::create_directories(this->Path("packs"));
    // All three are valid archives and all three mount, whatever their extension. The names differ
    // only to show which of them the folder listing swaps for a directory.
    for (const char* name : {"pack.zpk", "pack.zip", "upper.ZPK"})
    {
        ZpkWriter w;
        w.BeginDir(name);
        w.AddFile("inside.txt", "inside");
        w.EndDir();
        ASSERT_TRUE(this->Mount(w, std::string("packs/") + name)) << name;
    }
    zDirectory* dir = this->fs()->NewDirectoryObject();
    ASSERT_TRUE(dir->Open("tst:packs"));
    std::vector<std::string> listed = Walk(dir);
    // The order in which a disk folder lists its entries is not fixed, so the result is sorted
    // before it is compared.
    std::sort(listed.begin(), listed.end());
    const std::string p = this->dir + "/packs/";
    EXPECT_EQ(listed, (std::vector<std::string>{p + "pack.zip", p + "pack.zpk/", p + "upper.ZPK"}));
    dir->Close();
    // the stand-in opens on the archive's folder
    ASSERT_TRUE(dir->Open("tst:packs/pack.zpk"));
    EXPECT_EQ(Walk(dir), (std::vector<std::string>{p + "pack.zpk/inside.txt"}));
    dir->Close();
    delete dir;
}

TEST_F(ZpkTest, NamesStoredWithCapitalsAreFound)
{
    ZpkWriter w;
    w.BeginDir("Export");
    w.AddFile("ReadMe.TXT", "capitals");
    w.EndDir();
    ASSERT_TRUE(this->Mount(w, "caps.zpk"));
    // Stored and requested names both ignore case: "ReadMe.TXT" is found by an all-lower and by an
    // all-upper path, and the directory "Export" likewise.
    EXPECT_EQ("capitals", ReadAll("tst:export/readme.txt"));
    EXPECT_EQ("capitals", ReadAll("tst:EXPORT/README.TXT"));
}

TEST_F(ZpkTest, ArchivesAnswerInMountOrderAndAMountAgainReplacesTheOldOne)
{
    // Both archives hold export/a/b.txt, and the one mounted earlier wins. Mounting 1.zpk again
    // turns the order 1, 2 into 2, 1, so "second" answers and "first again" stays hidden behind
    // it.
    ASSERT_TRUE(this->Mount(ExportArchive("first"), "1.zpk"));
    ASSERT_TRUE(this->Mount(ExportArchive("second"), "2.zpk"));
    EXPECT_EQ("first", ReadAll("tst:export/a/b.txt"));
    ASSERT_TRUE(this->Mount(ExportArchive("first again"), "1.zpk"));
    // re-mounted, 1.zpk now comes after 2.zpk
    EXPECT_EQ("second", ReadAll("tst:export/a/b.txt"));
}

// A file or directory open on an archive keeps the archive it was opened on: mounting
// the archive again (or ending the server) leaves it reading the old table and handles.
TEST_F(ZpkTest, FilesOpenOnAnArchiveOutliveItsRemount)
{
    ASSERT_TRUE(this->Mount(ExportArchive("before the remount"), "1.zpk"));
    zFile* file = this->fs()->NewFileObject();
    ASSERT_TRUE(file->Open("tst:export/a/b.txt", "rb"));
    zDirectory* dir = this->fs()->NewDirectoryObject();
    ASSERT_TRUE(dir->Open("tst:export/a"));

    // the new archive replaces the old file (as a copy tool does), so the old handles still
    // read the old bytes
    ASSERT_TRUE(ExportArchive("after").Write(this->Path("1.zpk.new")));
    // Writing straight to 1.zpk would change the bytes under the handles still open on it. The
    // rename gives the name to a new file and leaves the old one readable through those handles.
    std::filesystem::rename(this->Path("1.zpk.new"), this->Path("1.zpk"));
    CaptureOutput([&] { ASSERT_TRUE(this->zpk->ParseArchive("tst:1.zpk")); });
    EXPECT_EQ("after", ReadAll("tst:export/a/b.txt"));
    // "before the remount" has 18 characters and the new entry "after" has 5, so the size alone
    // shows which table the open file uses.
    EXPECT_EQ(18, file->GetSize());
    std::string text(18, '\0');
    EXPECT_EQ(18, file->Read(text.data(), 18));
    EXPECT_EQ("before the remount", text);
    // The directory object was opened before the remount too, so walking it now exercises the old
    // table after the server has replaced it.
    EXPECT_EQ((std::vector<std::string>{this->dir + "/export/a/b.txt", this->dir + "/export/a/c.txt"}), Walk(dir));
    file->Close();
    dir->Close();

    // open across the end of the server: the file still reads, and closes later
    ASSERT_TRUE(file->Open("tst:export/top.txt", "rb"));
    // The file is open while the server that mounted its archive is replaced. Size, reading and
    // closing must therefore work from what the file itself holds on to, without asking a server.
    this->ks->ReplaceFileServer("zfileserver2");
    EXPECT_EQ(3, file->GetSize());
    char top[3];
    EXPECT_EQ(3, file->Read(top, 3));
    EXPECT_EQ("top", std::string(top, 3));
    file->Close();
    file->Release();
    delete dir;
}

TEST_F(ZpkTest, ParseDirectoryMountsEveryArchiveOfAFolder)
{
    std::filesystem::create_directories(this->Path("packs"));
    // b.zpk is written before a.zpk, yet the log below must name a.zpk first. Mounting by name
    // gives a fixed order, which matters because the earlier mount wins when two archives hold the
    // same path.
    ASSERT_TRUE(ExportArchive().Write(this->Path("packs/b.zpk")));
    ZpkWriter other;
    other.BeginDir("data");
    other.AddFile("d.txt", "data file");
    other.EndDir();
    ASSERT_TRUE(other.Write(this->Path("packs/a.zpk")));
    ASSERT_TRUE(testenv::WriteFile(this->Path("packs/notes.txt"), "not an archive"));
    // The content is no archive, so trying to mount this file would add an error to the log, which
    // is compared in full below.
    ASSERT_TRUE(testenv::WriteFile(this->Path("packs/upper.ZPK"), "extension compares exactly"));

    int count = 0;
    std::string log = CaptureOutput([&] { count = this->zpk->ParseDirectory("tst:packs", "zpk"); });
    EXPECT_EQ(2, count);
    EXPECT_EQ("*** Reading zpk file '" + this->dir + "/packs/a.zpk'\n*** Reading zpk file '" + this->dir +
                  "/packs/b.zpk'\n",
              log);
    EXPECT_EQ("data file", ReadAll("tst:packs/data/d.txt"));
    EXPECT_EQ("top", ReadAll("tst:packs/export/top.txt"));

    // An existing folder without archives and a missing folder both give 0; only the missing one
    // is logged.
    std::filesystem::create_directories(this->Path("none"));
    EXPECT_EQ(0, this->zpk->ParseDirectory("tst:none", "zpk"));
    log = CaptureOutput([&] { count = this->zpk->ParseDirectory("tst:missing", "zpk"); });
    EXPECT_EQ(0, count);
    EXPECT_EQ("zZpkFileServer::ParseDirectory(): could not open dir '" + this->dir + "/missing'\n", log);
}

TEST_F(ZpkTest, ParseDirectoryIsAScriptCommand)
{
    std::filesystem::create_directories(this->Path("packs"));
    ASSERT_TRUE(ExportArchive().Write(this->Path("packs/e.zpk")));
    zRoot* server = this->ks->Lookup("/sys/servers/file2");
    // -1 is no possible result of a successful call, so a command that never ran cannot pass for
    // one that found nothing.
    int count = -1;
    CaptureOutput([&] {
        kerneltest::Call(
            server, kerneltest::FindProto(server, "parsedirectory"),
            [](zCmd* cmd) {
                // The arguments go in by position, folder first and extension second, as in the
                // direct call to ParseDirectory().
                cmd->In()->SetS("tst:packs");
                cmd->In()->SetS("zpk");
            },
            [&](zCmd* cmd) { count = cmd->Out()->GetI(); });
    });
    EXPECT_EQ(1, count);
}

// Only an archive without a readable header or root directory is refused whole.
TEST_F(ZpkTest, ArchivesWithoutAHeaderOrARootAreRefusedWithALoggedReason)
{
    struct Damage
    {
        const char* label;
        std::string bytes;
        const char* reason;
    };
    const std::string good = ExportArchive().Bytes();
    std::string badMagic = good;
    badMagic[0] = 'X';
    ZpkWriter longName;
    // 511 bytes is the longest name accepted, so 512 is the first length refused. As this is the
    // root, the whole archive goes with it; the same name on a subdirectory costs only that
    // subdirectory.
    longName.BeginDir(std::string(512, 'n'));
    longName.AddFile("inside.txt", "x");
    ZpkWriter noDir;
    noDir.AddFile("loose.txt", "x");
    ZpkWriter empty;
    ZpkWriter slashRoot;
    slashRoot.BeginDir("ex/port");

    // The cut at 12 + 8 + 2 + 3 = 25 bytes falls inside the root's own record, so no root
    // directory has been read yet and the mount fails. A cut further on, once the root is known,
    // still mounts.
    const Damage cases[] = {
        {"bad magic", badMagic, "Error reading header in zpk file"},
        {"header cut off", good.substr(0, 6), "Error reading header in zpk file"},
        {"table cut inside the root's record", good.substr(0, 12 + 8 + 2 + 3), "table of contents is cut off"},
        {"512-byte root name", longName.Bytes(), "directory name longer than 511 bytes"},
        {"file outside a directory", noDir.Bytes(), "file outside any directory, entry 'loose.txt'"},
        {"no entries", empty.Bytes(), "no root directory"},
        {"separator in the root's name", slashRoot.Bytes(), "invalid directory name, entry 'ex/port'"},
    };
    int n = 0;
    for (const Damage& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string name = "bad" + std::to_string(n++) + ".zpk";
        ASSERT_TRUE(testenv::WriteFile(this->Path(name), c.bytes));
        std::string log;
        // Starts as true so that the check below passes only if ParseArchive() really returned
        // false.
        bool mounted = true;
        log = CaptureOutput([&] { mounted = this->zpk->ParseArchive(("tst:" + name).c_str()); });
        EXPECT_FALSE(mounted);
        EXPECT_NE(std::string::npos, log.find(c.reason)) << log;
        // Two messages are expected for each case: the specific reason, and this closing line that
        // names the archive by its resolved disk path.
        EXPECT_NE(std::string::npos,
                  log.find("zZpkFileWrapper: could not parse table of contents in file '" + this->Path(name) + "'!\n"))
            << log;
    }
    // nothing of them answers, and a good archive beside them still mounts
    EXPECT_EQ("<missing>", ReadAll("tst:export/a/b.txt"));
    EXPECT_TRUE(this->Mount(ExportArchive(), "good.zpk"));
    EXPECT_EQ("archived b", ReadAll("tst:export/a/b.txt"));
}

// A damaged entry costs itself (a directory with what it holds): every sound entry before
// and after it reads, and each one left out has its own log line.
TEST_F(ZpkTest, DamagedEntriesAreLeftOutAndTheSoundOnesStayReadable)
{
    ZpkWriter w;
    w.BeginDir("export");
    w.AddFile("first.txt", "first");
    // These records name data that is not there: one starts at 1000, far beyond the few bytes
    // stored, the other claims 0xFFFFFFF0 bytes from 0. Adding a base of 16 or more to that length
    // in 32 bits would wrap round to a small number, so the bounds check must not rely on such a
    // sum.
    w.AddFileRecord("far.txt", 1000, 10);
    w.AddFileRecord("huge.txt", 0, 0xFFFFFFF0u);
    w.AddFileRecord("../../escape.txt", 0, 1);
    w.AddFileRecord(std::string(600, 'f'), 0, 1);
    // Leaving out a directory must also consume its contents and its end mark. Otherwise
    // in-long.txt would land in export, or the end mark would close export too early and misplace
    // everything after it.
    w.BeginDir(std::string(512, 'n'));
    w.AddFile("in-long.txt", "x");
    w.EndDir();
    w.BeginDir("..");
    w.AddFile("in-dotdot.txt", "x");
    w.EndDir();
    // 15 more levels fill the 16 the table holds; the 17th goes with what it holds
    for (int i = 1; i < 16; i++)
    {
        w.BeginDir("d" + std::to_string(i));
    }
    w.AddFile("level16.txt", "sixteen");
    w.BeginDir("d16");
    // A directory nested in the one left out: its end mark must not be taken for the end of d16,
    // or level17.txt would turn up in d15. after.txt then checks that reading resumes in d15.
    w.BeginDir("inner");
    w.AddFile("level18.txt", "x");
    w.EndDir();
    w.AddFile("level17.txt", "x");
    w.EndDir();
    w.AddFile("after.txt", "after the deep one");
    for (int i = 1; i < 16; i++)
    {
        w.EndDir();
    }
    w.AddFile("last.txt", "last");
    w.EndDir();
    // An archive has one root directory. A second one is left out with its contents, while the
    // first stays mounted.
    w.BeginDir("second");
    w.AddFile("in-second.txt", "x");
    w.EndDir();
    std::string log;
    ASSERT_TRUE(this->Mount(w, "partly.zpk", &log));

    std::string deep = "tst:export";
    for (int i = 1; i < 16; i++)
    {
        deep += "/d" + std::to_string(i);
    }
    EXPECT_EQ("first", ReadAll("tst:export/first.txt"));
    EXPECT_EQ("last", ReadAll("tst:export/last.txt"));
    EXPECT_EQ("sixteen", ReadAll((deep + "/level16.txt").c_str()));
    EXPECT_EQ("after the deep one", ReadAll((deep + "/after.txt").c_str()));
    // left out: not there at all, never an empty file
    for (const std::string& name : {std::string("tst:export/far.txt"), std::string("tst:export/huge.txt"),
                                    deep + "/d16/level17.txt", deep + "/d16/inner/level18.txt",
                                    std::string("tst:second/in-second.txt")})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(this->fs()->FileExists(name.c_str()));
        EXPECT_EQ("<missing>", ReadAll(name.c_str()));
    }
    EXPECT_FALSE(this->fs()->DirectoryExists((deep + "/d16").c_str()));

    // Begins with the quote that closes the entry's name. For the two names that are too long the
    // expected line therefore reads "entry ''": the name itself is not printed.
    const std::string archive = "' left out of '" + this->Path("partly.zpk") + "'\n";
    for (const std::string& line : {
             "zZpkToc: file entry outside the archive, entry 'far.txt" + archive,
             "zZpkToc: file entry outside the archive, entry 'huge.txt" + archive,
             "zZpkToc: invalid file name, entry '../../escape.txt" + archive,
             "zZpkToc: file name longer than 511 bytes, entry '" + archive,
             "zZpkToc: directory name longer than 511 bytes, entry '" + archive,
             "zZpkToc: invalid directory name, entry '.." + archive,
             "zZpkToc: directories nested deeper than 16 levels, entry 'd16" + archive,
             "zZpkToc: second root directory, entry 'second" + archive,
         })
    {
        EXPECT_NE(std::string::npos, log.find(line)) << line << "\nin\n" << log;
    }
    // That message belongs to archives refused whole; here the mount succeeded, so it must not
    // appear.
    EXPECT_EQ(std::string::npos, log.find("could not parse")) << log;
}

// A table cut short keeps the entries before the cut; so does an archive whose last
// file's data is cut: only that file goes.
TEST_F(ZpkTest, ACutArchiveKeepsWhatLiesBeforeTheCut)
{
    const std::string good = ExportArchive().Bytes();
    // the head of the record behind "a/b.txt" is cut in two
    ZpkWriter front;
    // Rebuilds the table of ExportArchive() up to and including the record of b.txt, only to
    // measure its length. Offset and size can be 0 because they do not alter how long the record
    // is.
    front.BeginDir("export");
    front.BeginDir("a");
    front.AddFileRecord("b.txt", 0, 0);
    // Taking off the 8 bytes gives the end of b.txt's record; 4 more reach halfway into the head
    // of the record for c.txt.
    const size_t cut = front.Bytes().size() - 8 + 4;  // the data block's head of front is 8 bytes
    ASSERT_TRUE(testenv::WriteFile(this->Path("cut.zpk"), good.substr(0, cut)));
    std::string log = CaptureOutput([&] { EXPECT_TRUE(this->zpk->ParseArchive("tst:cut.zpk")); });
    EXPECT_NE(std::string::npos, log.find("table of contents is cut off")) << log;
    EXPECT_TRUE(this->fs()->DirectoryExists("tst:export/a"));
    // the data block lies behind the cut, so the one file record read has no bytes here
    EXPECT_NE(std::string::npos, log.find("file entry outside the archive, entry 'b.txt'")) << log;
    // Both files are gone, for different reasons: b.txt has a record but no data, while the record
    // of c.txt was never read completely.
    EXPECT_FALSE(this->fs()->FileExists("tst:export/a/b.txt"));
    EXPECT_FALSE(this->fs()->FileExists("tst:export/a/c.txt"));

    // all records there, the last file's bytes not: the others read
    ASSERT_TRUE(testenv::WriteFile(this->Path("short.zpk"), good.substr(0, good.size() - 1)));
    log = CaptureOutput([&] { EXPECT_TRUE(this->zpk->ParseArchive("tst:short.zpk")); });
    EXPECT_NE(std::string::npos, log.find("file entry outside the archive, entry 'top.txt'")) << log;
    EXPECT_EQ("archived b", ReadAll("tst:export/a/b.txt"));
    EXPECT_EQ(std::string(95, 'c'), ReadAll("tst:export/a/c.txt"));
    EXPECT_FALSE(this->fs()->FileExists("tst:export/top.txt"));
}

TEST_F(ZpkTest, AMissingArchiveIsNotMounted)
{
    EXPECT_FALSE(this->zpk->ParseArchive("tst:missing.zpk"));
    EXPECT_FALSE(this->fs()->FileExists("tst:export/top.txt"));
}

TEST_F(ZpkTest, AnUnbalancedEndOfDirectoryIsIgnored)
{
    ZpkWriter w;
    w.BeginDir("export");
    w.EndDir();
    // This end mark comes when export is already closed. It must neither fail the mount nor
    // disturb the root directory that was read.
    w.EndDir();
    ASSERT_TRUE(this->Mount(w, "unbalanced.zpk"));
    EXPECT_TRUE(this->fs()->DirectoryExists("tst:export"));
}

TEST_F(ZpkTest, CopyChecksumAndLinesWorkOnArchivedFiles)
{
    ZpkWriter w;
    w.BeginDir("export");
    w.AddFile("lines.txt", "one\r\ntwo\nthree");
    w.EndDir();
    ASSERT_TRUE(this->Mount(w, "lines.zpk"));
    zFile* file = this->fs()->NewFileObject();
    ASSERT_TRUE(file->Open("tst:export/lines.txt", "r"));
    // Lines are split at "\n" only, so the "\r" of the first one stays in the text, and the last
    // line counts although nothing ends it.
    EXPECT_EQ(filetest::Lines(file, 64), (std::vector<std::string>{"one\r", "two", "three"}));
    file->Close();
    file->Release();

    EXPECT_TRUE(this->fs()->CopyFile("tst:export/lines.txt", "tst:copy.txt"));
    // Read straight from the disk, which shows that the copy is a real loose file with its line
    // ends unchanged. The two checksums then compare the archive's reading path with the disk's.
    EXPECT_EQ("one\r\ntwo\nthree", testenv::ReadFile(this->Path("copy.txt")));
    uint32_t archived = 0, copied = 0;
    EXPECT_TRUE(this->fs()->Checksum("tst:export/lines.txt", archived));
    EXPECT_TRUE(this->fs()->Checksum("tst:copy.txt", copied));
    EXPECT_EQ(copied, archived);
}

TEST_F(ZpkTest, TwoThreadsReadOneArchiveAtOnce)
{
    ZpkWriter w;
    w.BeginDir("export");
    std::string first(200000, 'a'), second(200000, 'b');
    // Lower case repeating every 13 bytes against upper case repeating every 17: a block taken
    // from the other file, or from a wrong position, shows up in the comparison.
    for (size_t i = 0; i < first.size(); i++)
    {
        first[i] = static_cast<char>('a' + i % 13);
        second[i] = static_cast<char>('A' + i % 17);
    }
    w.AddFile("first.bin", first);
    w.AddFile("second.bin", second);
    w.EndDir();
    ASSERT_TRUE(this->Mount(w, "threads.zpk"));
    zFile* files[2] = {this->fs()->NewFileObject(), this->fs()->NewFileObject()};
    ASSERT_TRUE(files[0]->Open("tst:export/first.bin", "rb"));
    ASSERT_TRUE(files[1]->Open("tst:export/second.bin", "rb"));
    std::string got[2];
    // Each thread touches only its own file object and string, so what they share is the archive
    // behind them. With 97-byte blocks a file takes 2061 full reads and one of 83, which gives the
    // threads many chances to interleave.
    auto reader = [&](int i) {
        char buf[97];
        for (int n; (n = files[i]->Read(buf, sizeof(buf))) > 0;)
        {
            got[i].append(buf, static_cast<size_t>(n));
        }
    };
    std::thread t0(reader, 0), t1(reader, 1);
    // Both threads must have ended before got is read and the files are closed.
    t0.join();
    t1.join();
    // EXPECT_TRUE on a comparison keeps 200000-character strings out of the failure message, which
    // EXPECT_EQ would print.
    EXPECT_TRUE(got[0] == first);
    EXPECT_TRUE(got[1] == second);
    for (zFile* f : files)
    {
        f->Close();
        f->Release();
    }
}
