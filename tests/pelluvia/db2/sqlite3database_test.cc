#include "db2/sqlite3database.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "attr/frameworkattributes.h"
#include "corvane2/kernel/kernelfixture.h"
#include "db2/sqlite3command.h"
#include "db2/sqlite3factory.h"
#include "db2/valuetable.h"
#include "file/zfileserver2.h"
#include "file/zwritefailure.h"
#include "db2/table.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
// a kernel (for the file server), a private folder behind "tst:", and a database on a file there
class Sqlite3DatabaseTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        kerneltest::KernelTest::SetUp();
        zFileServer2::Instance()->SetAssign("tst", testenv::MakeTempDir("sqlite").c_str());
        // the tables found on open come from the factory
        this->factory = Db2::Sqlite3Factory::Create();
    }

    void TearDown() override
    {
        this->factory = 0;
        kerneltest::KernelTest::TearDown();
    }

    Ptr<Db2::Sqlite3Database> Create(const char* name, int accessMode = Db2::Database::ReadWriteCreate)
    {
        Ptr<Db2::Sqlite3Database> db = Db2::Sqlite3Database::Create();
        db->SetFilename(name);
        db->SetAccessMode(accessMode);
        return db;
    }

    // runs a statement that must succeed
    void Run(Db2::Database* db, const char* sql, Db2::ValueTable* result = nullptr)
    {
        Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
        ASSERT_TRUE(cmd->CompileAndExecute(db, sql, result)) << sql << ": " << cmd->GetError().Get();
    }

    Ptr<Db2::Sqlite3Factory> factory;
};

TEST_F(Sqlite3DatabaseTest, AMissingFileFailsAndLeavesTheDatabaseClosed)
{
    Ptr<Db2::Sqlite3Database> db = this->Create("tst:db/missing.db4", Db2::Database::ReadWriteExisting);
    EXPECT_FALSE(db->Open());
    EXPECT_FALSE(db->IsOpen());
    EXPECT_EQ(nullptr, db->GetSqliteHandle());
    EXPECT_STREQ("Sqlite3Database::Open(): DB file 'tst:db/missing.db4' doesn't exist!\n", db->GetError().Get());
    EXPECT_FALSE(zFileServer2::Instance()->FileExists("tst:db/missing.db4"));
}

TEST_F(Sqlite3DatabaseTest, AFileThatIsNoDatabaseFailsWithSqlitesReasonAndStaysClosed)
{
    std::string path = zFileServer2::Instance()->ManglePath("tst:text.db4").Get();
    ASSERT_TRUE(testenv::WriteFile(path, std::string(4096, 'x')));
    Ptr<Db2::Sqlite3Database> db = this->Create("tst:text.db4", Db2::Database::ReadWriteExisting);
    EXPECT_FALSE(db->Open());
    EXPECT_FALSE(db->IsOpen());
    EXPECT_EQ(nullptr, db->GetSqliteHandle());
    EXPECT_STREQ("file is not a database", db->GetError().Get());
    // it can be opened again once it is one
    ASSERT_TRUE(testenv::WriteFile(path, ""));
    EXPECT_TRUE(db->Open());
    db->Close();
}

// A file cut short, as a full disk leaves one: a look at its header alone tells where the header
// counts more pages than the file holds; where the cut hides behind a header that counts just the
// pages kept, only the whole check finds the table's pages missing.
TEST_F(Sqlite3DatabaseTest, AFileCutShortIsSeenByItsHeaderOrElseByTheWholeCheck)
{
    Ptr<Db2::Sqlite3Database> db = this->Create("tst:whole.db4");
    ASSERT_TRUE(db->Open()) << db->GetError().Get();
    this->Run(db, "CREATE TABLE \"T\" (\"Name\" TEXT)");
    this->Run(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                  "INSERT INTO \"T\" SELECT printf('%0200d', i) FROM n");
    db->Close();
    zFileServer2* fs = zFileServer2::Instance();
    const std::string bytes = testenv::ReadFile(fs->ManglePath("tst:whole.db4").Get());
    ASSERT_GT(bytes.size(), 100u);
    const size_t pageSize = (size_t((unsigned char)bytes[16]) << 8) | (unsigned char)bytes[17];
    ASSERT_GT(pageSize, 0u);
    const size_t kept = bytes.size() / pageSize / 2;
    ASSERT_GT(kept, 2u);
    zString error;
    EXPECT_TRUE(Db2::Sqlite3Database::LooksWhole("tst:whole.db4", error)) << error.Get();
    EXPECT_TRUE(Db2::Sqlite3Database::CheckFile("tst:whole.db4", error)) << error.Get();

    // cut in the middle of a page
    ASSERT_TRUE(testenv::WriteFile(fs->ManglePath("tst:seen.db4").Get(), bytes.substr(0, kept * pageSize + 77)));
    EXPECT_FALSE(Db2::Sqlite3Database::LooksWhole("tst:seen.db4", error));
    EXPECT_NE(std::string::npos, std::string(error.Get()).find("cut short")) << error.Get();

    // cut at a page's end, the header's page count (big-endian at 28) made the pages kept
    std::string hidden = bytes.substr(0, kept * pageSize);
    for (int i = 0; i < 4; i++)
    {
        hidden[28 + i] = char((kept >> (8 * (3 - i))) & 0xFF);
    }
    ASSERT_TRUE(testenv::WriteFile(fs->ManglePath("tst:hidden.db4").Get(), hidden));
    EXPECT_TRUE(Db2::Sqlite3Database::LooksWhole("tst:hidden.db4", error)) << error.Get();
    EXPECT_FALSE(Db2::Sqlite3Database::CheckFile("tst:hidden.db4", error));
    EXPECT_NE(std::string::npos, std::string(error.Get()).find("malformed")) << error.Get();

    // no database at all, or too short for a header
    ASSERT_TRUE(testenv::WriteFile(fs->ManglePath("tst:text.db4").Get(), std::string(4096, 'x')));
    EXPECT_FALSE(Db2::Sqlite3Database::LooksWhole("tst:text.db4", error));
    ASSERT_TRUE(testenv::WriteFile(fs->ManglePath("tst:short.db4").Get(), bytes.substr(0, 99)));
    EXPECT_FALSE(Db2::Sqlite3Database::LooksWhole("tst:short.db4", error));
}

TEST_F(Sqlite3DatabaseTest, CreateModeMakesTheFolderAndTheFile)
{
    Ptr<Db2::Sqlite3Database> db = this->Create("tst:new/folder/world.db4");
    ASSERT_TRUE(db->Open()) << db->GetError().Get();
    EXPECT_NE(nullptr, db->GetSqliteHandle());
    this->Run(db, "CREATE TABLE \"T\" (\"Name\" TEXT)");
    db->Close();
    EXPECT_TRUE(zFileServer2::Instance()->FileExists("tst:new/folder/world.db4"));
    EXPECT_TRUE(db->GetSynchronous());
}

// A synchronous database (the default: the current game, committed at every door) syncs the
// journal's header as well as its pages, so that a power cut during a commit leaves the last
// whole save; an asynchronous one syncs nothing.
TEST_F(Sqlite3DatabaseTest, ASynchronousDatabaseSyncsFullyAndAnAsynchronousOneNotAtAll)
{
    for (const bool synchronous : {true, false})
    {
        SCOPED_TRACE(synchronous ? "synchronous" : "asynchronous");
        Ptr<Db2::Sqlite3Database> db = this->Create(synchronous ? "tst:sync.db4" : "tst:async.db4");
        db->SetSynchronous(synchronous);
        ASSERT_TRUE(db->Open()) << db->GetError().Get();
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db->GetSqliteHandle(), "PRAGMA synchronous", -1, &statement, nullptr));
        ASSERT_EQ(SQLITE_ROW, sqlite3_step(statement));
        EXPECT_EQ(synchronous ? 2 : 0, sqlite3_column_int(statement, 0)) << "2 is FULL, 0 OFF";
        sqlite3_finalize(statement);
        db->Close();
    }
}

// A database opened only to be read (a save looked at before it is loaded) cannot change its
// file: a change through it fails and the file keeps its bytes.
TEST_F(Sqlite3DatabaseTest, ADatabaseOpenedToBeReadCannotChangeItsFile)
{
    Ptr<Db2::Sqlite3Database> made = this->Create("tst:kept.db4");
    ASSERT_TRUE(made->Open()) << made->GetError().Get();
    this->Run(made, "CREATE TABLE \"T\" (\"Name\" TEXT)");
    this->Run(made, "INSERT INTO \"T\" VALUES ('a')");
    made->Close();
    const std::string path = zFileServer2::Instance()->ManglePath("tst:kept.db4").Get();
    const std::string bytes = testenv::ReadFile(path);

    Ptr<Db2::Sqlite3Database> db = this->Create("tst:kept.db4", Db2::Database::ReadOnly);
    ASSERT_TRUE(db->Open()) << db->GetError().Get();
    EXPECT_TRUE(db->HasTable("T")) << "it reads";
    Ptr<Db2::ValueTable> names = Db2::ValueTable::Create();
    this->Run(db, "SELECT \"Name\" FROM \"T\"", names);
    EXPECT_EQ(1, names->GetNumRows());
    Ptr<Db2::Sqlite3Command> change = Db2::Sqlite3Command::Create();
    EXPECT_FALSE(change->CompileAndExecute(db, "UPDATE \"T\" SET \"Name\" = 'b'", 0));
    change = 0;
    db->Close();
    EXPECT_TRUE(bytes == testenv::ReadFile(path)) << "the file is as it was";
}

TEST_F(Sqlite3DatabaseTest, EveryTypeIsBoundStoredAndReadBackByAttribute)
{
    Ptr<Db2::Sqlite3Database> db = this->Create("tst:types.db4");
    ASSERT_TRUE(db->Open());
    this->Run(db, "CREATE TABLE \"T\" (\"AnimIndex\" INTEGER, \"Time\" REAL, \"Collide\" INTEGER, \"Center\" BLOB,"
                  " \"TestVector4Attr\" BLOB, \"Name\" TEXT, \"Transform\" BLOB, \"Guid\" BLOB)");
    Ptr<Db2::Sqlite3Command> insert = Db2::Sqlite3Command::Create();
    ASSERT_TRUE(insert->Compile(db, "INSERT INTO \"T\" VALUES (:AnimIndex,:Time,:Collide,:Center,:TestVector4Attr,"
                                    ":Name,:Transform,:Guid)", nullptr));
    matrix44 m;
    m.m[3][2] = 7.0f;
    zGuid guid;
    guid.Generate();
    insert->BindInt(Attr::AttrId(Attr::AnimIndex), -3);
    insert->BindFloat(Attr::AttrId(Attr::Time), 1.25f);
    insert->BindBool(Attr::AttrId(Attr::Collide), true);
    insert->BindVector3(Attr::AttrId(Attr::Center), vector3(1.0f, 2.0f, 3.0f));
    insert->BindVector4(zString("TestVector4Attr"), vector4(4.0f, 5.0f, 6.0f, 7.0f));
    insert->BindString(5, "Tobin's \"key\"");
    insert->BindMatrix44(Attr::AttrId(Attr::Transform), m);
    insert->BindGuid(Attr::AttrId(Attr::Guid), guid);
    ASSERT_TRUE(insert->Execute()) << insert->GetError().Get();

    Ptr<Db2::ValueTable> rows = Db2::ValueTable::Create();
    this->Run(db, "SELECT * FROM \"T\"", rows);
    ASSERT_EQ(1, rows->GetNumRows());
    ASSERT_EQ(8, rows->GetNumColumns());
    EXPECT_EQ(-3, rows->GetInt(0, 0));
    EXPECT_FLOAT_EQ(1.25f, rows->GetFloat(1, 0));
    EXPECT_TRUE(rows->GetBool(2, 0));
    EXPECT_TRUE(rows->GetVector3(3, 0) == vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(rows->GetVector4(4, 0) == vector4(4.0f, 5.0f, 6.0f, 7.0f));
    EXPECT_STREQ("Tobin's \"key\"", rows->GetString(5, 0).Get());
    EXPECT_TRUE(rows->GetMatrix44(6, 0) == m);
    EXPECT_TRUE(rows->GetGuid(7, 0) == guid);
    // rows read from the file are not changes to write back
    EXPECT_EQ(0, rows->GetNewRowIndices().Size());
    EXPECT_EQ(0, rows->GetModifiedRows().Size());
    EXPECT_TRUE(rows->GetTrackModifications());
    insert = 0;   // a statement still prepared would keep the file from closing
    db->Close();
}

TEST_F(Sqlite3DatabaseTest, NullReadsTheDefaultAndAnEmptyBlobBindsNullAfterABlob)
{
    Attr::AttributeDefinitionBase::RegisterDynamicAttribute("SqliteBlobProbe", Attr::BlobType, Attr::ReadOnly);
    Ptr<Db2::Sqlite3Database> db = this->Create("tst:nulls.db4");
    ASSERT_TRUE(db->Open());
    this->Run(db, "CREATE TABLE \"T\" (\"AnimIndex\" INTEGER, \"RelVelocity\" REAL, \"SqliteBlobProbe\" BLOB)");
    Ptr<Db2::Sqlite3Command> insert = Db2::Sqlite3Command::Create();
    ASSERT_TRUE(insert->Compile(db, "INSERT INTO \"T\" (\"AnimIndex\",\"SqliteBlobProbe\") VALUES (?,?)", nullptr));
    unsigned char bytes[2] = {1, 2};
    insert->BindInt(0, 1);
    insert->BindBlob(1, zBlob(bytes, 2));
    ASSERT_TRUE(insert->Execute());
    insert->BindInt(0, 2);
    insert->BindBlob(1, zBlob());
    ASSERT_TRUE(insert->Execute());

    Ptr<Db2::ValueTable> rows = Db2::ValueTable::Create();
    this->Run(db, "SELECT \"AnimIndex\",\"RelVelocity\",\"SqliteBlobProbe\" FROM \"T\" ORDER BY \"AnimIndex\"", rows);
    ASSERT_EQ(2, rows->GetNumRows());
    EXPECT_FLOAT_EQ(1.0f, rows->GetFloat(1, 0));   // NULL: RelVelocity's default
    EXPECT_EQ(2, rows->GetBlob(2, 0).Size());
    EXPECT_FALSE(rows->GetBlob(2, 1).IsValid());
    Ptr<Db2::ValueTable> nulls = Db2::ValueTable::Create();
    this->Run(db, "SELECT \"AnimIndex\" FROM \"T\" WHERE \"SqliteBlobProbe\" IS NULL", nulls);
    ASSERT_EQ(1, nulls->GetNumRows());
    EXPECT_EQ(2, nulls->GetInt(0, 0));
    insert = 0;
    db->Close();
}

TEST_F(Sqlite3DatabaseTest, OneStatementPerTextAndSqlErrorsComeBackAsText)
{
    Ptr<Db2::Sqlite3Database> db = this->Create("tst:statements.db4");
    ASSERT_TRUE(db->Open());
    Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
    EXPECT_TRUE(cmd->Compile(db, "CREATE TABLE \"T\" (\"Name\" TEXT)", nullptr));
    EXPECT_ENGINE_DEATH(cmd->Compile(db, "CREATE TABLE \"U\" (\"Name\" TEXT); ", nullptr),
                        testenv::EscapeRegex("Sqlite3Command::Compile(): Only one SQL statement allowed (cmd: "
                                             "CREATE TABLE \"U\" (\"Name\" TEXT); )"));
    EXPECT_FALSE(cmd->Compile(db, "SELEKT nothing", nullptr));
    EXPECT_NE(std::string::npos, std::string(cmd->GetError().Get()).find("syntax error"));
    EXPECT_FALSE(cmd->IsValid());
    db->Close();
}

TEST_F(Sqlite3DatabaseTest, AStoredValueOfAnotherStorageClassIsFatal)
{
    Ptr<Db2::Sqlite3Database> db = this->Create("tst:storage.db4");
    ASSERT_TRUE(db->Open());
    this->Run(db, "CREATE TABLE \"T\" (\"Time\", \"AnimIndex\")");
    this->Run(db, "INSERT INTO \"T\" VALUES (3, 'three')");
    Ptr<Db2::ValueTable> time = Db2::ValueTable::Create();
    EXPECT_ENGINE_DEATH(this->Run(db, "SELECT \"Time\" FROM \"T\"", time),
                        testenv::AssertionRegex("SQLITE_FLOAT == sqliteColumnType", "db2/sqlite3command.cc"));
    Ptr<Db2::ValueTable> index = Db2::ValueTable::Create();
    EXPECT_ENGINE_DEATH(this->Run(db, "SELECT \"AnimIndex\" FROM \"T\"", index),
                        testenv::AssertionRegex("SQLITE_INTEGER == sqliteColumnType", "db2/sqlite3command.cc"));
    db->Close();
}

TEST_F(Sqlite3DatabaseTest, AnUnknownWildcardNameIsFatal)
{
    Ptr<Db2::Sqlite3Database> db = this->Create("tst:wildcards.db4");
    ASSERT_TRUE(db->Open());
    Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
    ASSERT_TRUE(cmd->Compile(db, "SELECT :Name", nullptr));
    EXPECT_EQ(0, cmd->IndexOf(zString("Name")));
    EXPECT_ENGINE_DEATH(cmd->IndexOf(zString("Time")),
                        testenv::AssertionMsgRegex("Invalid wildcard name.", "0 != index", "db2/sqlite3command.cc"));
    cmd = 0;
    db->Close();
}

TEST_F(Sqlite3DatabaseTest, TheAttributeCatalogueDefinesNewNamesAndLeavesDefinedOnesAlone)
{
    Ptr<Db2::Sqlite3Database> db = this->Create("tst:catalogue.db4");
    ASSERT_TRUE(db->Open());
    this->Run(db, "CREATE TABLE \"_Attributes\" (\"AttrName\" TEXT, \"AttrType\" TEXT, \"AttrReadWrite\" INTEGER,"
                  " \"AttrDynamic\" INTEGER)");
    this->Run(db, "INSERT INTO \"_Attributes\" VALUES ('SqliteGlow', 'color', 1, 1), ('SqliteCount', 'int', 0, 1),"
                  " ('Transform', 'string', 0, 1)");
    db->Close();

    testing::internal::CaptureStdout();
    ASSERT_TRUE(db->Open());
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Attr::Vector4Type, Attr::AttrId("SqliteGlow").GetValueType());
    EXPECT_EQ(Attr::ReadWrite, Attr::AttrId("SqliteGlow").GetAccessMode());
    EXPECT_EQ(Attr::IntType, Attr::AttrId("SqliteCount").GetValueType());
    EXPECT_EQ(Attr::Matrix44Type, Attr::AttrId("Transform").GetValueType());
    EXPECT_NE(std::string::npos, log.find("'Transform'"));
    db->Close();
    // opening again registers nothing and stops at nothing
    ASSERT_TRUE(db->Open());
    db->Close();
}

TEST_F(Sqlite3DatabaseTest, AttachedFilesAreReachedByTheirPathBoundAsAValue)
{
    Ptr<Db2::Sqlite3Database> other = this->Create("tst:it's \"other\".db4");
    ASSERT_TRUE(other->Open());
    this->Run(other, "CREATE TABLE \"T\" (\"Name\" TEXT)");
    this->Run(other, "INSERT INTO \"T\" VALUES ('Mara')");
    other->Close();

    Ptr<Db2::Sqlite3Database> db = this->Create("tst:main.db4");
    ASSERT_TRUE(db->Open());
    EXPECT_TRUE(db->AttachDatabase("tst:it's \"other\".db4", "save game"));
    Ptr<Db2::ValueTable> rows = Db2::ValueTable::Create();
    this->Run(db, "SELECT \"Name\" FROM \"save game\".\"T\"", rows);
    ASSERT_EQ(1, rows->GetNumRows());
    EXPECT_STREQ("Mara", rows->GetString(0, 0).Get());
    db->DetachDatabase("save game");
    rows = 0;
    db->Close();
}

TEST_F(Sqlite3DatabaseTest, AttachingAMissingFileOrDetachingAnUnknownNameIsFatal)
{
    Ptr<Db2::Sqlite3Database> db = this->Create("tst:main.db4");
    ASSERT_TRUE(db->Open());
    EXPECT_ENGINE_DEATH(db->AttachDatabase("tst:missing.db4", "x"),
                        testenv::EscapeRegex("Sqlite3Database::AttachDatabase: file 'tst:missing.db4' doesn't exist!"));
    EXPECT_ENGINE_DEATH(db->DetachDatabase("save game"),
                        testenv::EscapeRegex("Sqlite3Database::DetachDatabase(save game) failed with sqlite error:"));
    db->Close();
}

TEST_F(Sqlite3DatabaseTest, TransactionsBracketStatementsAlsoAfterASchemaChange)
{
    Ptr<Db2::Sqlite3Database> db = this->Create("tst:transactions.db4");
    ASSERT_TRUE(db->Open());
    EXPECT_TRUE(db->BeginTransaction());
    this->Run(db, "CREATE TABLE \"T\" (\"Name\" TEXT)");
    EXPECT_TRUE(db->EndTransaction());
    EXPECT_TRUE(db->BeginTransaction());
    this->Run(db, "INSERT INTO \"T\" VALUES ('Tobin')");
    EXPECT_TRUE(db->EndTransaction());
    Ptr<Db2::ValueTable> rows = Db2::ValueTable::Create();
    this->Run(db, "SELECT \"Name\" FROM \"T\"", rows);
    EXPECT_EQ(1, rows->GetNumRows());
    db->Close();
}

// A write that brings its own transaction (a table's commit) inside a larger one (the world's save)
// joins it: another reader of the file sees none of it until the outermost end, then all of it.
TEST_F(Sqlite3DatabaseTest, ATransactionInsideAnotherJoinsItAndOnlyTheOutermostEndCommits)
{
    Ptr<Db2::Sqlite3Database> db = this->Create("tst:nested.db4");
    ASSERT_TRUE(db->Open());
    this->Run(db, "CREATE TABLE \"T\" (\"Name\" TEXT)");
    const std::string path = zFileServer2::Instance()->ManglePath("tst:nested.db4").Get();
    sqlite3* reader = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr));
    const auto rowsSeen = [reader] {
        sqlite3_stmt* stmt = nullptr;
        int n = -1;
        if ((SQLITE_OK == sqlite3_prepare_v2(reader, "SELECT COUNT(*) FROM \"T\"", -1, &stmt, nullptr)) &&
            (SQLITE_ROW == sqlite3_step(stmt)))
        {
            n = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
        return n;
    };

    EXPECT_TRUE(db->BeginTransaction());
    this->Run(db, "INSERT INTO \"T\" VALUES ('Tobin')");
    EXPECT_TRUE(db->BeginTransaction());
    this->Run(db, "INSERT INTO \"T\" VALUES ('Mara')");
    EXPECT_TRUE(db->EndTransaction());
    EXPECT_EQ(0, rowsSeen()) << "the inner end commits nothing";
    this->Run(db, "INSERT INTO \"T\" VALUES ('Keeper')");
    EXPECT_TRUE(db->EndTransaction());
    EXPECT_EQ(3, rowsSeen()) << "the outermost end commits it all";

    // and a transaction of its own commits at its end as ever
    EXPECT_TRUE(db->BeginTransaction());
    this->Run(db, "DELETE FROM \"T\"");
    EXPECT_TRUE(db->EndTransaction());
    EXPECT_EQ(0, rowsSeen());
    sqlite3_close(reader);
    db->Close();
}

TEST_F(Sqlite3DatabaseTest, IdentifiersAreQuotedWithInnerQuotesDoubled)
{
    EXPECT_STREQ("\"plain\"", Db2::Sqlite3Database::QuoteIdentifier("plain").Get());
    EXPECT_STREQ("\"a\"\"b\"", Db2::Sqlite3Database::QuoteIdentifier("a\"b").Get());
}

// Another program holding the file's write lock: a lock held briefly is waited out, one kept
// makes the statement fail, naming the file, after a few seconds rather than minutes.
TEST_F(Sqlite3DatabaseTest, AFileLockedByAnotherConnectionIsWaitedForAFewSecondsAtMost)
{
    Ptr<Db2::Sqlite3Database> db = this->Create("tst:locked.db4");
    ASSERT_TRUE(db->Open());
    this->Run(db, "CREATE TABLE \"T\" (\"Name\" TEXT)");
    const std::string path = zFileServer2::Instance()->ManglePath("tst:locked.db4").Get();
    sqlite3* other = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &other));

    // held for a moment: the insert waits and succeeds
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr));
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    this->Run(db, "INSERT INTO \"T\" VALUES ('Tobin')");
    release.join();

    // kept: the insert fails with the file's name, and the game is not held for minutes
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr));
    Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
    ASSERT_TRUE(cmd->Compile(db, "INSERT INTO \"T\" VALUES ('Mara')", nullptr));
    const auto start = std::chrono::steady_clock::now();
    bool executed = true;
    std::string log = kerneltest::CaptureOutput([&] { executed = cmd->Execute(); });
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(executed);
    EXPECT_LT(waited, 20.0) << "a locked file must not freeze the game";
    EXPECT_NE(std::string::npos, log.find("'tst:locked.db4' stays locked")) << log;
    EXPECT_NE(std::string::npos, std::string(cmd->GetError().Get()).find("stays locked"));

    // released: the same command works again
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(cmd->Execute()) << cmd->GetError().Get();
    Ptr<Db2::ValueTable> rows = Db2::ValueTable::Create();
    this->Run(db, "SELECT \"Name\" FROM \"T\"", rows);
    EXPECT_EQ(2, rows->GetNumRows());
    cmd = 0;
    db->Close();
}
}

// A file that takes no more bytes, as a full disk is to the program: the file-size limit with
// its signal ignored makes every write that would grow a file fail (EFBIG), without root or a
// small disk. Put back as the guard goes.
class FullDisk
{
public:
    FullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &this->before);
        this->handler = signal(SIGXFSZ, SIG_IGN);
        struct rlimit none = this->before;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &this->before);
        signal(SIGXFSZ, this->handler);
    }

private:
    struct rlimit before;
    sighandler_t handler;
};

// A game's save pass on a full disk: its table's commit inside the save's transaction does not
// reach the file, the whole transaction is rolled back and answered false, nothing stops the
// program, the failure is noted as a full disk, and the file keeps what it had. The values stay
// marked changed: moved into memory, the same pass written again is taken, and a copy of the
// game in memory is written whole once the disk takes it (never a part of it before).
TEST_F(Sqlite3DatabaseTest, AWriteTheDiskDoesNotTakeIsRolledBackAndGoesOnInMemory)
{
    Ptr<Db2::Sqlite3Database> db = this->Create("tst:full.db4");
    ASSERT_TRUE(db->Open());
    Ptr<Db2::Table> table = this->factory->CreateTable();
    table->SetName("T");
    table->AddColumn(Db2::Column(Attr::Id, Db2::Column::Primary));
    table->AddColumn(Db2::Column(Attr::Name, Db2::Column::Default));
    db->AddTable(table);
    Ptr<Db2::ValueTable> values = this->factory->CreateValueTable();
    values->BeginAddColumns();
    values->AddColumn(Attr::Id, false);
    values->AddColumn(Attr::Name, false);
    values->EndAddColumns();
    const int row = values->AddRow();
    values->SetString(0, row, "tobin");
    values->SetString(1, row, "at the cottage");
    table->SetValueTable(values);
    table->CommitChanges(true, true);
    ASSERT_FALSE(values->IsModified());
    const std::string path = zFileServer2::Instance()->ManglePath("tst:full.db4").Get();
    const std::string before = testenv::ReadFile(path);
    zWriteFailure::Take();

    values->SetString(1, row, "in the garden");
    {
        FullDisk full;
        EXPECT_TRUE(db->BeginTransaction());
        table->CommitChanges(true, true);
        EXPECT_FALSE(db->EndTransaction()) << "the save is answered as not made";
        EXPECT_EQ(zWriteFailure::DiskFull, zWriteFailure::Take());
        EXPECT_TRUE(values->IsModified()) << "what was not written stays to be written";
        EXPECT_FALSE(db->WriteCopy("tst:copy.db4"));
        EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
        EXPECT_FALSE(std::filesystem::exists(zFileServer2::Instance()->ManglePath("tst:copy.db4:part").Get()))
            << "no part of a copy is left";

        ASSERT_TRUE(db->MoveIntoMemory());
        EXPECT_TRUE(db->IsInMemory());
        EXPECT_TRUE(db->BeginTransaction());
        table->CommitChanges(true, true);
        EXPECT_TRUE(db->EndTransaction()) << "the game in memory takes it";
        EXPECT_FALSE(values->IsModified());
    }
    EXPECT_EQ(before, testenv::ReadFile(path)) << "the file keeps the game it had";
    Ptr<Db2::ValueTable> rows = Db2::ValueTable::Create();
    this->Run(db, "SELECT \"Name\" FROM \"T\"", rows);
    ASSERT_EQ(1, rows->GetNumRows());
    EXPECT_STREQ("in the garden", rows->GetString(0, 0).Get());

    ASSERT_TRUE(db->WriteCopy("tst:copy.db4"));
    sqlite3* copy = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(zFileServer2::Instance()->ManglePath("tst:copy.db4").Get(), &copy,
                                         SQLITE_OPEN_READONLY, nullptr));
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(copy, "SELECT \"Name\" FROM \"T\"", -1, &stmt, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(stmt));
    EXPECT_STREQ("in the garden", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(copy);
    table->ReleaseValueTable();
    db->Close();
}
