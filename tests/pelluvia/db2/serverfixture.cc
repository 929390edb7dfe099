/*
 * Builds a small SQLite world file and a server around it for each test, and takes them down
 * again. Setup writes the file through a raw SQLite connection that is closed before the server is
 * created, while Stored reads back through the server's own database, so a test has to open that
 * first.
 */
#include "serverfixture.h"

#include <sqlite3.h>

#include "db2/database.h"
#include "db2/sqlite3command.h"
#include "db2/valuetable.h"
#include "file/zfileserver2.h"
#include "support/testenv.h"

namespace db2test
{
void ServerTest::SetUp()
{
    kerneltest::KernelTest::SetUp();
    zFileServer2* fileServer = zFileServer2::Instance();
    fileServer->SetAssign("user", testenv::MakeTempDir("user").c_str());
    this->exportDir = testenv::MakeTempDir("export");
    fileServer->SetAssign("export", this->exportDir.c_str());
    // SQLite creates a missing file but not a missing folder, so the folder has to exist before
    // RunOn opens the path.
    fileServer->MakePath("export:db");
    RunOn(Native("export:db/world.db4"),
          {"CREATE TABLE 'W' ( \"AnimIndex\" INTEGER PRIMARY KEY ON CONFLICT REPLACE,\"Name\" TEXT)",
           "INSERT INTO W VALUES (1, 'Tobin'), (2, 'Mara')"});
    Loader::UserProfile::SetApplicationNames("V", "A");
    this->server = Db2::Server::Create();
    this->profile = Loader::UserProfile::Create();
    this->profile->SetName("default");
}

void ServerTest::TearDown()
{
    if (this->server->IsOpen())
    {
        this->server->CloseDatabase();
    }
    // Both references are dropped while the kernel is still up; the base teardown comes last.
    this->profile = 0;
    this->server = 0;
    kerneltest::KernelTest::TearDown();
}

void ServerTest::RunOn(const std::string& nativePath, const std::vector<std::string>& statements)
{
    sqlite3* db = nullptr;
    // A failed open returns from this function only, and the caller carries on.
    ASSERT_EQ(SQLITE_OK, sqlite3_open(nativePath.c_str(), &db)) << nativePath;
    for (const std::string& sql : statements)
    {
        char* error = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error)) << sql << ": " << error;
        // After a success the pointer is still null, which sqlite3_free accepts.
        sqlite3_free(error);
    }
    sqlite3_close(db);
}

std::vector<std::string> ServerTest::Stored(const char* table)
{
    Ptr<Db2::ValueTable> rows = Db2::ValueTable::Create();
    Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
    std::string sql = std::string("SELECT \"AnimIndex\",\"Name\" FROM \"") + table + "\" ORDER BY \"AnimIndex\"";
    EXPECT_TRUE(cmd->CompileAndExecute(this->server->GetDatabase(), sql.c_str(), rows)) << cmd->GetError().Get();
    std::vector<std::string> result;
    for (int row = 0; row < rows->GetNumRows(); row++)
    {
        // Getters take the column first, then the row: key 1 with "Tobin" gives "1:Tobin".
        result.push_back(std::to_string(rows->GetInt(0, row)) + ":" + rows->GetString(1, row).Get());
    }
    return result;
}

std::string ServerTest::Native(const zString& path)
{
    return zFileServer2::Instance()->ManglePath(path).Get();
}
}
