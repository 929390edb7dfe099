/*
 * Sets up a new game database with clocks for manager tests and reads or changes its tables by
 * plain SQL. Run and Rows work on the server's open database, past the manager under test, so a
 * test can prepare rows or check what was saved. Both report a failing statement as a test failure
 * but let the test go on.
 */
#include "gamedbfixture.h"

#include "db2/sqlite3command.h"
#include "db2/valuetable.h"

namespace gamedbtest
{
void GameDbTest::SetUp()
{
    db2test::ServerTest::SetUp();
    ASSERT_TRUE(this->server->NewGame(this->profile));
    this->systemTime = Game::SystemTimeSource::Create();
    this->gameTime = Game::GameTimeSource::Create();
    this->ks->SetLogHandler(&this->log);
}

void GameDbTest::TearDown()
{
    // The log is a member of the fixture, so the kernel must stop using it before the fixture is
    // destroyed.
    this->ks->SetLogHandler(nullptr);
    this->systemTime = 0;
    this->gameTime = 0;
    db2test::ServerTest::TearDown();
}

void GameDbTest::PassSystemTime(double seconds)
{
    // the base's update: the system source's own also sets the clocks of servers not made here
    this->systemTime->Game::TimeSource::UpdateTime(seconds);
}

void GameDbTest::PassGameTime(double seconds)
{
    this->gameTime->UpdateTime(seconds);
}

// Sorting is by the text of the expression, not by number: "bell:10" comes before "bell:9".
std::vector<std::string> GameDbTest::Rows(const char* table, const char* expression)
{
    Ptr<Db2::ValueTable> rows = Db2::ValueTable::Create();
    Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
    // the result is read by the column's name: the text goes by the name of the string "Id"
    const std::string sql = std::string("SELECT (") + expression + ") AS \"Id\" FROM \"" + table + "\" ORDER BY 1";
    EXPECT_TRUE(cmd->CompileAndExecute(this->server->GetDatabase(), sql.c_str(), rows)) << cmd->GetError().Get();
    std::vector<std::string> result;
    for (int row = 0; row < rows->GetNumRows(); row++)
    {
        result.push_back(rows->GetString(0, row).Get());
    }
    return result;
}

void GameDbTest::Run(const char* sql)
{
    Ptr<Db2::ValueTable> rows = Db2::ValueTable::Create();
    Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
    EXPECT_TRUE(cmd->CompileAndExecute(this->server->GetDatabase(), sql, rows)) << sql << ": " << cmd->GetError().Get();
}
}

namespace gamedbtest
{
std::vector<std::string> GameDbTest::AsText(const Managers::NamedNumberTable::Numbers& numbers)
{
    std::vector<std::string> text;
    for (int i = 0; i < numbers.Size(); i++)
    {
        text.push_back(std::string(numbers.KeyAtIndex(i).Get()) + ":" + std::to_string(numbers.ValueAtIndex(i)));
    }
    return text;
}

void GameDbTest::Reopen()
{
    // The server can open the current game anew only once the old connection is closed; a failed
    // opening ends this function at once, but not the calling test.
    this->server->CloseDatabase();
    ASSERT_TRUE(this->server->OpenCurrentGame(this->profile));
}
}
