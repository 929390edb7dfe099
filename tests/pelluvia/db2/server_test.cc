/*
 * Tests how the server makes, saves, loads and reopens games, with real files and SQLite. Many
 * tests close the database, change its file through a separate connection, open it again and
 * compare the rows of table W, written as "key:name". Refused saves are checked for their log text
 * and for the current game staying as it was. The last two tests fork a child that works on the
 * files and kill it, then check what the parent can still open.
 */
#include "db2/server.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "db2/database.h"
#include "db2/sqlite3command.h"
#include "db2/sqlite3database.h"
#include "file/zfileserver2.h"
#include "serverfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;

class DbServerTest : public db2test::ServerTest
{
protected:
    // changes the open game: Tobin becomes the given name
    void Rename(const char* name)
    {
        // The change goes through a connection of its own, so the server gives up the file first.
        // Afterwards the game is open again, as the callers expect.
        this->server->CloseDatabase();
        // The name is put into the SQL text as it is, so it must hold no apostrophe.
        RunOn(Native(this->profile->GetDatabasePath()),
              {std::string("UPDATE W SET Name='") + name + "' WHERE AnimIndex=1"});
        ASSERT_TRUE(this->server->OpenCurrentGame(this->profile));
    }
};

TEST_F(DbServerTest, TheProfilesPathsFollowVendorApplicationAndProfileName)
{
    EXPECT_STREQ("user:V/A", Loader::UserProfile::GetProfileRootDirectory().Get());
    EXPECT_STREQ("user:V/A/profiles/default", this->profile->GetProfileDirectory().Get());
    EXPECT_STREQ("user:V/A/profiles/default/world.db4", this->profile->GetDatabasePath().Get());
    EXPECT_STREQ("user:V/A/profiles/default/save", this->profile->GetSaveGameDirectory().Get());
    // Only builds the path: no save of that name exists here, and nothing is appended to the name.
    EXPECT_STREQ("user:V/A/profiles/default/save/S", this->profile->GetSaveGamePath("S").Get());
}

TEST_F(DbServerTest, EachNewGameIsAFreshCopyOfTheWorld)
{
    ASSERT_TRUE(this->server->NewGame(this->profile));
    EXPECT_TRUE(this->server->HasCurrentGame(this->profile));
    // Marks the running game. The second NewGame must lose the mark, which shows that it copies
    // the world again and does not keep the game already there.
    this->Rename("Changed");
    EXPECT_EQ((Strings{"1:Changed", "2:Mara"}), this->Stored("W"));
    ASSERT_TRUE(this->server->NewGame(this->profile));
    EXPECT_EQ((Strings{"1:Tobin", "2:Mara"}), this->Stored("W"));
    // the shipped world is never written
    this->server->CloseDatabase();
    RunOn(Native("export:db/world.db4"), {});
}

TEST_F(DbServerTest, SavesReplaceTheirFileAndLoadBack)
{
    ASSERT_TRUE(this->server->NewGame(this->profile));
    // Three names tell the outcomes apart. Second overwrites First in the same slot, and Third
    // exists only in the running game, so reading First would mean that the save was not replaced
    // and Third that the load changed nothing.
    this->Rename("First");
    ASSERT_TRUE(this->server->SaveGame(this->profile, "slot 1"));
    this->Rename("Second");
    ASSERT_TRUE(this->server->SaveGame(this->profile, "slot 1"));
    this->Rename("Third");
    // A successful load also leaves the game open, so the rows can be read at once.
    ASSERT_TRUE(this->server->LoadGame(this->profile, "slot 1"));
    EXPECT_EQ((Strings{"1:Second", "2:Mara"}), this->Stored("W"));
    // no half-written copy stays beside the save
    std::vector<std::string> files;
    // The whole folder is listed, so any other file left there, whatever its name, fails the test.
    for (const zString& f : zFileServer2::Instance()->ListFiles(this->profile->GetSaveGameDirectory()))
    {
        files.push_back(f.ExtractFileName().Get());
    }
    EXPECT_EQ((Strings{"slot 1"}), files);
}

TEST_F(DbServerTest, WithoutACurrentGameASaveFailsAndMakesOnlyTheSaveFolder)
{
    // No game was started in this test, so there is nothing to copy; the folder is made all the
    // same.
    EXPECT_FALSE(this->server->SaveGame(this->profile, "S"));
    zFileServer2* fileServer = zFileServer2::Instance();
    EXPECT_TRUE(fileServer->DirectoryExists(this->profile->GetSaveGameDirectory()));
    // SQLite can create a file that it is asked to open, so this makes sure the failed save left
    // no empty database behind as the current game.
    EXPECT_FALSE(fileServer->FileExists(this->profile->GetDatabasePath()));
    EXPECT_TRUE(fileServer->ListFiles(this->profile->GetSaveGameDirectory()).IsEmpty());
}

TEST_F(DbServerTest, AnUnknownSaveLeavesNoDatabaseOpenAndTheCurrentGameAsItWas)
{
    ASSERT_TRUE(this->server->NewGame(this->profile));
    this->Rename("Playing");
    EXPECT_FALSE(this->server->LoadGame(this->profile, "never saved"));
    // The game that was open before the failed load is closed, not kept open: a caller who wants
    // to go on has to open the current game again.
    EXPECT_FALSE(this->server->IsOpen());
    EXPECT_EQ(nullptr, this->server->GetDatabase());
    ASSERT_TRUE(this->server->OpenCurrentGame(this->profile));
    EXPECT_EQ((Strings{"1:Playing", "2:Mara"}), this->Stored("W"));
}

TEST_F(DbServerTest, DamagedOrEditedSavesAreRefusedAndLoggedAndTheCurrentGameKept)
{
    ASSERT_TRUE(this->server->NewGame(this->profile));
    this->Rename("Playing");
    ASSERT_TRUE(this->server->SaveGame(this->profile, "good"));
    // The bytes of a sound save are the raw material for the cases below, which cut, overwrite or
    // edit them.
    std::string good = testenv::ReadFile(Native(this->profile->GetSaveGamePath("good")));
    ASSERT_GT(good.size(), 1024u);

    struct Case
    {
        const char* label;
        std::string bytes;            // the save's bytes, or empty for an edit of the good save
        std::vector<std::string> edit;
        const char* logged;
    };
    // Only 64 bytes from offset 4096 on are changed. The file's header and start stay whole, so it
    // still looks like a database and the damage shows only when the pages themselves are checked.
    std::string pageDamaged = good;
    // the first table's page, after the schema's
    for (size_t i = 4096; i < 4096 + 64; i++)
    {
        pageDamaged[i] = char(0xA5);
    }
    // The first three cases are broken as files. The others are sound SQLite files with content
    // the engine cannot use: SQLite keeps the text 'soon' even in a REAL column, and X'0000' is
    // two bytes where three floats need twelve.
    for (const Case& c :
         {Case{"not a database", "these are not the bytes of a database file", {}, "refusing save"},
          Case{"cut short", good.substr(0, 1500), {}, "refusing save"},
          Case{"a damaged page", pageDamaged, {}, "refusing save"},
          Case{"text in a float column", "", {"CREATE TABLE X (\"Time\" REAL)", "INSERT INTO X VALUES ('soon')"},
               "wrong type"},
          Case{"a short vector", "", {"CREATE TABLE V (\"Center\" BLOB)", "INSERT INTO V VALUES (X'0000')"},
               "wrong type"},
          Case{"an unknown attribute type",
               "",
               {"CREATE TABLE \"_Attributes\" (\"AttrName\" TEXT, \"AttrType\" TEXT, \"AttrReadWrite\" INTEGER)",
                "INSERT INTO \"_Attributes\" VALUES ('Odd', 'quaternion', 0)"},
               "unknown type 'quaternion'"},
          Case{"an attribute without a name",
               "",
               {"CREATE TABLE \"_Attributes\" (\"AttrName\" TEXT, \"AttrType\" TEXT, \"AttrReadWrite\" INTEGER)",
                "INSERT INTO \"_Attributes\" VALUES ('', 'int', 0)"},
               "a row without a name"}})
    {
        std::string path = Native(this->profile->GetSaveGamePath("bad"));
        if (c.bytes.empty())
        {
            // Each edit starts from the good bytes again, so a table made by one case is not there
            // for the next; two of the cases create the same table.
            ASSERT_TRUE(testenv::WriteFile(path, good));
            RunOn(path, c.edit);
        }
        else
        {
            ASSERT_TRUE(testenv::WriteFile(path, c.bytes));
        }
        // Starts as true, so only an actual refusal by LoadGame can make it false.
        bool loaded = true;
        std::string log = kerneltest::CaptureOutput([&] { loaded = this->server->LoadGame(this->profile, "bad"); });
        EXPECT_FALSE(loaded) << c.label;
        EXPECT_NE(std::string::npos, log.find(c.logged)) << c.label << ": " << log;
        EXPECT_FALSE(this->server->IsOpen()) << c.label;
        // The refused load left nothing open. Opening the current game here allows the check below
        // and gives the next case an open game to start from.
        ASSERT_TRUE(this->server->OpenCurrentGame(this->profile)) << c.label;
        EXPECT_EQ((Strings{"1:Playing", "2:Mara"}), this->Stored("W")) << c.label;
    }
}

// A save looked at where it lies (before it is loaded) is read and never written: a change tried
// through it fails and its file keeps its bytes. A damaged one is refused as the game's database
// would be.
TEST_F(DbServerTest, ASaveOpenedToBeReadIsReadAndNeverWritten)
{
    ASSERT_TRUE(this->server->NewGame(this->profile));
    this->Rename("Saved");
    ASSERT_TRUE(this->server->SaveGame(this->profile, "S"));
    // Closed so that the save is opened next by OpenDatabaseToRead alone.
    this->server->CloseDatabase();
    const std::string path = Native(this->profile->GetSaveGamePath("S"));
    const std::string bytes = testenv::ReadFile(path);

    ASSERT_TRUE(this->server->OpenDatabaseToRead(this->profile->GetSaveGamePath("S")));
    EXPECT_EQ((Strings{"1:Saved", "2:Mara"}), this->Stored("W"));
    Ptr<Db2::Sqlite3Command> change = Db2::Sqlite3Command::Create();
    // The refused change comes back as false and does not stop the program.
    EXPECT_FALSE(change->CompileAndExecute(this->server->GetDatabase(), "UPDATE W SET Name='Changed'", 0));
    // The command goes before the database is closed, because SQLite does not fully close a
    // connection that still has unfinalized statements.
    change = 0;
    this->server->CloseDatabase();
    // Compared as a plain truth value, so a failure does not print the bytes of the whole file.
    EXPECT_TRUE(bytes == testenv::ReadFile(path)) << "the save is as it was";

    // The same cut as in the test of damaged saves, but the log speaks of a database here, not of
    // a save.
    ASSERT_TRUE(testenv::WriteFile(path, bytes.substr(0, 1500)));
    bool opened = true;
    const std::string log = kerneltest::CaptureOutput(
        [&] { opened = this->server->OpenDatabaseToRead(this->profile->GetSaveGamePath("S")); });
    EXPECT_FALSE(opened);
    EXPECT_NE(std::string::npos, log.find("refusing database")) << log;
    EXPECT_FALSE(this->server->IsOpen());
}

TEST_F(DbServerTest, NamesThatAreNoPlainFileNamesAreRefused)
{
    ASSERT_TRUE(this->server->NewGame(this->profile));
    // Refused are empty names, separators, colons, control characters and names with two dots in a
    // row, even in the middle as in "a..b". Single dots pass, also in front, as do spaces,
    // apostrophes and letters outside ASCII.
    for (const char* name : {"", ".", "..", "../escape", "a/b", "a\\b", "c:d", "x\ny", "tab\there", "...", "a..b"})
    {
        EXPECT_FALSE(Db2::Server::IsValidFileName(name)) << name;
        // SaveGame has to refuse the name by itself and log it, whether or not its caller asked
        // IsValidFileName before.
        std::string log = kerneltest::CaptureOutput([&] { EXPECT_FALSE(this->server->SaveGame(this->profile, name)); });
        EXPECT_NE(std::string::npos, log.find("is no valid save name")) << name;
    }
    for (const char* name : {"slot 1", "Tobin's save", "2026-12-15 04.00", ".hidden", "ä"})
    {
        EXPECT_TRUE(Db2::Server::IsValidFileName(name)) << name;
    }
    EXPECT_FALSE(zFileServer2::Instance()->FileExists("user:V/A/profiles/escape"));
}

// A save killed at any moment leaves the previous save whole: the child saves over and over
// (each time with new content) and is killed at a random point; the save must then load
// and hold one of the versions the child wrote.
TEST_F(DbServerTest, ASaveKilledAtAnyMomentLeavesTheLastSaveLoadable)
{
    ASSERT_TRUE(this->server->NewGame(this->profile));
    // enough rows that a copy takes a while
    std::vector<std::string> fill = {"CREATE TABLE F (\"AnimIndex\" INTEGER, \"Name\" TEXT)", "BEGIN"};
    for (int i = 0; i < 20000; i++)
    {
        // The inserts stand between BEGIN and COMMIT, since a commit for each of the 20000 rows
        // would be very slow.
        fill.push_back("INSERT INTO F VALUES (" + std::to_string(i) + ", 'row of filler text for the copy')");
    }
    fill.push_back("COMMIT");
    this->server->CloseDatabase();
    RunOn(Native(this->profile->GetDatabasePath()), fill);
    ASSERT_TRUE(this->server->OpenCurrentGame(this->profile));
    // Made before the first kill, so a child that dies before finishing any save still leaves one
    // to load.
    ASSERT_TRUE(this->server->SaveGame(this->profile, "S"));
    // Closed before the fork, because an SQLite connection must not be carried over into a child
    // process. The child's SaveGame therefore works from the game's file, with no database open.
    this->server->CloseDatabase();

    // The fixed seed gives the same waits on every run, though where in a save the kill lands
    // still depends on the system.
    std::mt19937 random(20261215);
    for (int round = 0; round < 12; round++)
    {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (0 == child)
        {
            // Has no end of its own, so the child never reaches the parent's checks. Each turn
            // gives row 1 a new name, such as "v3.7" for round 3 and turn 7, and saves it.
            for (int i = 0;; i++)
            {
                RunOn(Native(this->profile->GetDatabasePath()),
                      {"UPDATE W SET Name='v" + std::to_string(round) + "." + std::to_string(i) + "' WHERE AnimIndex=1"});
                this->server->SaveGame(this->profile, "S");
            }
        }
        // Waits from 2000 to 41999 microseconds, about 2 to 42 milliseconds, so the kills fall at
        // different points of the work.
        usleep(2000 + random() % 40000);
        kill(child, SIGKILL);
        int status = 0;
        // Once this returns the child is gone and nothing else writes to the files. The status
        // then confirms that a signal ended it and that it did not leave by itself.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        zString error;
        // Checked on its own before the load, because this call gives the reason in its error
        // text.
        ASSERT_TRUE(Db2::Sqlite3Database::CheckFile(this->profile->GetSaveGamePath("S"), error))
            << "round " << round << ": " << error.Get();
        ASSERT_TRUE(this->server->LoadGame(this->profile, "S")) << "round " << round;
        Strings rows = this->Stored("W");
        ASSERT_EQ(2u, rows.size());
        // Any round's version will do, as the kill may come before this round's first save; Tobin
        // is still there if no child has finished one. Searching backwards from position 0 makes
        // rfind a test of how the text starts.
        EXPECT_TRUE(rows[0] == "1:Tobin" || rows[0].rfind("1:v", 0) == 0) << rows[0];
        // The next round forks again, and no connection may be open then.
        this->server->CloseDatabase();
    }
}

// A program killed in the middle of a commit to the current game leaves a hot journal beside
// it. "Continue" must roll it back and open the game as the last finished commit left it.
TEST_F(DbServerTest, ContinuingAfterACrashInTheMiddleOfACommitKeepsTheLastCommit)
{
    ASSERT_TRUE(this->server->NewGame(this->profile));
    // The child opens its own connection, and none may cross the fork.
    this->server->CloseDatabase();
    const std::string dbPath = Native(this->profile->GetDatabasePath());
    int progress[2];
    // Made before the fork, so that both processes hold its ends: the child writes one letter for
    // each step and the parent reads them.
    ASSERT_EQ(0, pipe(progress));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (0 == child)
    {
        // the child: three commits reported one by one, then a big transaction that spills
        // its changes into the file (a tiny cache) and is killed before its commit ends
        close(progress[0]);
        sqlite3* db = nullptr;
        sqlite3_open(dbPath.c_str(), &db);
        // With room for hardly any pages, SQLite has to write changed pages to the file before the
        // commit, and must first put their old content into the journal.
        sqlite3_exec(db, "PRAGMA cache_size=1", nullptr, nullptr, nullptr);
        for (int i = 1; i <= 3; i++)
        {
            std::string sql = "UPDATE W SET Name='saved " + std::to_string(i) + "' WHERE AnimIndex=1";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
            (void)!write(progress[1], "c", 1);
        }
        // Everything from here on stays uncommitted, so neither the name 'half written' nor the
        // table F may be seen after the recovery.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "UPDATE W SET Name='half written' WHERE AnimIndex=1", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE F (\"AnimIndex\" INTEGER, \"Name\" TEXT)", nullptr, nullptr, nullptr);
        for (int i = 0; i < 5000; i++)
        {
            std::string sql = "INSERT INTO F VALUES (" + std::to_string(i) + ", 'filler that makes the cache spill')";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        (void)!write(progress[1], "k", 1);
        // The transaction has to stay open until the kill, since an orderly exit could roll it
        // back and remove the journal. The loop is there because pause returns after a handled
        // signal.
        for (;;)
        {
            pause();
        }
    }
    // While the parent held the writing end open, the read below would wait for ever if the child
    // died early.
    close(progress[1]);
    std::string reported;
    char c = 0;
    // Ends at the letter 'k', sent after the last insert, or when the pipe closes. The kill
    // therefore comes only when the big transaction has been written as far as it goes.
    while ((c != 'k') && (1 == read(progress[0], &c, 1)))
    {
        reported += c;
    }
    close(progress[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Three commits and the finished inserts; a shorter text means that the child stopped on the
    // way.
    ASSERT_EQ("ccck", reported);
    // Without a journal there would be nothing to roll back, and the checks below would pass
    // without testing the recovery.
    ASSERT_TRUE(std::filesystem::exists(dbPath + "-journal")) << "the kill must leave a hot journal";

    ASSERT_TRUE(this->server->HasCurrentGame(this->profile));
    // SQLite finds the journal when it first reads the file and puts the old pages back, which
    // undoes the spilled changes.
    ASSERT_TRUE(this->server->OpenCurrentGame(this->profile));
    // The third commit is the last finished one, so its name is expected and not the one from the
    // open transaction.
    EXPECT_EQ((Strings{"1:saved 3", "2:Mara"}), this->Stored("W"));
    EXPECT_FALSE(this->server->GetDatabase()->HasTable("F"));
}
}
