/*
 * Sets up a game whose world database has empty task, action and condition tables, and gives tests
 * helpers to fill them and to read back what was stored. Tests name every GUID by a small number:
 * G makes the object, GuidLiteral the SQL text and Text the printed form. The Add helpers write
 * through the server's open database, while Rows reads the profile's database file over a
 * connection of its own. StoredState relies on Rows printing blobs exactly as GuidLiteral writes
 * them.
 */
#include "storytablesfixture.h"

#include <sqlite3.h>

#include <cstdio>

#include "db2/sqlite3command.h"
#include "db2/valuetable.h"
#include "storytestclasses.h"

namespace storytablestest
{
void StoryTablesTest::SetUp()
{
    db2test::ServerTest::SetUp();
    // These records are static and outlive a test, so each test has to start by clearing what the
    // one before left.
    storytest::RecordAction::executed.clear();
    storytest::RecordAction::onExecute = nullptr;
    storytest::SwitchCondition::values.clear();
    storytest::SwitchCondition::asked.clear();
    std::vector<std::string> statements = TaskTableStatements();
    // Gets the list before RunOn executes it, so that tables added to it are in the world database
    // when NewGame starts the game.
    this->AddTables(statements);
    RunOn(Native("export:db/world.db4"), statements);
    ASSERT_TRUE(this->server->NewGame(this->profile));
}

void StoryTablesTest::TearDown()
{
    // Cleared before the server goes down, so that nothing run there or later can call back into a
    // test that has ended.
    storytest::RecordAction::onExecute = nullptr;
    db2test::ServerTest::TearDown();
}

// The number fills the last two bytes, high byte first: 258 ends in 01 02. 0 stands for no GUID
// and gives the default one, matching the NULL of GuidLiteral.
zGuid StoryTablesTest::G(int n)
{
    if (0 == n)
    {
        return zGuid();
    }
    unsigned char bytes[16] = {0x5A};
    bytes[14] = static_cast<unsigned char>(n >> 8);
    bytes[15] = static_cast<unsigned char>(n);
    return zGuid(bytes, sizeof(bytes));
}

// The three condition tables share one layout, as do the two action tables, so AddCondition and
// AddActions work with the table's name alone. A task inserted with a GUID already present
// replaces the old row.
std::vector<std::string> TaskTableStatements()
{
    const std::string conditionColumns =
        " (\"ConditionBlockGUID\" BLOB, \"ConditionGUID\" BLOB, \"ConditionType\" TEXT, \"ConditionContent\" TEXT)";
    const std::string actionColumns = " (\"TaskGUID\" BLOB, \"ActionContent\" TEXT)";
    return {
        "CREATE TABLE '_Story_Tasks' ( \"TaskGUID\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"TaskId\" TEXT,"
        "\"TaskParentGuid\" BLOB,\"TaskTitle\" TEXT,\"TaskTitleLocaId\" BLOB,\"TaskOpenText\" TEXT,"
        "\"TaskOpenTextLocaId\" BLOB,\"TaskCloseText\" TEXT,\"TaskCloseTextLocaId\" BLOB,\"TaskFailedText\" TEXT,"
        "\"TaskFailedTextLocaId\" BLOB,\"TaskTargetEntity\" TEXT,\"OpenConditionBlock\" BLOB,"
        "\"CloseConditionBlock\" BLOB,\"OpenConditionRef\" BLOB,\"CloseConditionRef\" BLOB,\"TaskState\" TEXT)",
        "CREATE TABLE '_Story_TaskOpenActions'" + actionColumns,
        "CREATE TABLE '_Story_TaskCloseActions'" + actionColumns,
        "CREATE TABLE '_Story_TaskOpenConditions'" + conditionColumns,
        "CREATE TABLE '_Story_TaskCloseConditions'" + conditionColumns,
        "CREATE TABLE '_Conditions'" + conditionColumns};
}

std::string GuidLiteral(int n)
{
    if (0 == n)
    {
        return "NULL";
    }
    char hex[8];
    // Four digits hold numbers up to 65535; larger ones wrap, just as the two bytes in G do. 258
    // gives "0102".
    std::snprintf(hex, sizeof(hex), "%04X", n & 0xffff);
    // 14 bytes, then the number's two
    return "X'5A" + std::string(26, '0') + std::string(hex) + "'";
}

std::string StoryTablesTest::Literal(int n)
{
    return GuidLiteral(n);
}

std::string StoryTablesTest::Text(int n)
{
    return G(n).AsString().Get();
}

// Joins the printed GUIDs with ";" between them and none at the ends; an empty vector gives an
// empty string.
std::string StoryTablesTest::Texts(const std::vector<int>& ns)
{
    std::string text;
    for (size_t i = 0; i < ns.size(); i++)
    {
        text += (i ? ";" : "") + Text(ns[i]);
    }
    return text;
}

void StoryTablesTest::Execute(const std::string& sql)
{
    Ptr<Db2::ValueTable> none = Db2::ValueTable::Create();
    Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
    EXPECT_TRUE(cmd->CompileAndExecute(this->server->GetDatabase(), sql.c_str(), none)) << cmd->GetError().Get();
}

// The parameters pair block and reference for opening, then for closing, but the table has both
// blocks first and then both references, so the statement reorders them. A 0 for parent, block or
// reference is stored as NULL.
std::string TaskRow(int guid, const std::string& id, int parent, const std::string& state, int openBlock, int openRef,
                    int closeBlock, int closeRef, const std::string& target)
{
    // VALUES names no columns, so the order must follow CREATE TABLE exactly. The title's text id
    // is the task's number plus 10000, so task 1 gets 10001; it stays apart from task GUIDs as
    // long as those numbers are below 10000.
    return "INSERT INTO _Story_Tasks VALUES (" + GuidLiteral(guid) + ", '" + id + "', " + GuidLiteral(parent) +
           ", 'Title " + id + "', " + GuidLiteral(guid + 10000) + ", 'Open " + id + "', NULL, 'Close " + id +
           "', NULL, 'Failed " + id + "', NULL, '" + target + "', " + GuidLiteral(openBlock) + ", " +
           GuidLiteral(closeBlock) + ", " + GuidLiteral(openRef) + ", " + GuidLiteral(closeRef) + ", '" + state + "')";
}

void StoryTablesTest::AddTask(int guid, const std::string& id, int parent, const std::string& state, int openBlock,
                              int openRef, int closeBlock, int closeRef)
{
    // The target is made from the id, so task "A" gets "TargetA"; TaskRow itself takes any target.
    this->Execute(TaskRow(guid, id, parent, state, openBlock, openRef, closeBlock, closeRef, "Target" + id));
}

void StoryTablesTest::AddCondition(const std::string& table, int block, int node, const std::string& type,
                                   const std::string& content)
{
    this->Execute("INSERT INTO " + table + " VALUES (" + Literal(block) + ", " + Literal(node) + ", '" + type +
                  "', '" + content + "')");
}

void StoryTablesTest::AddActions(const std::string& table, int task, const std::string& content)
{
    this->Execute("INSERT INTO " + table + " VALUES (" + Literal(task) + ", '" + content + "')");
}

// Returns every value as text, in the order of insertion for rows simply appended. NULL becomes
// the word "NULL", so it looks the same as a text with those four letters.
std::vector<std::vector<std::string>> StoryTablesTest::Rows(const std::string& table)
{
    sqlite3* db = nullptr;
    // A separate connection sees only what the server has committed, which makes this a test of
    // what is stored and not of what is held in memory.
    EXPECT_EQ(SQLITE_OK, sqlite3_open(Native(this->profile->GetDatabasePath()).c_str(), &db));
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT * FROM '" + table + "' ORDER BY rowid";
    EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr)) << sql;
    while (SQLITE_ROW == sqlite3_step(stmt))
    {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(stmt); c++)
        {
            const int type = sqlite3_column_type(stmt, c);
            if (SQLITE_NULL == type)
            {
                row.push_back("NULL");
            }
            else if (SQLITE_BLOB == type)
            {
                const unsigned char* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, c));
                std::string hex = "X'";
                for (int b = 0; b < sqlite3_column_bytes(stmt, c); b++)
                {
                    char two[3];
                    // Upper-case digits, as in GuidLiteral; lower-case ones would make the
                    // comparison in StoredState fail for numbers such as 10, "000A".
                    std::snprintf(two, sizeof(two), "%02X", bytes[b]);
                    hex += two;
                }
                row.push_back(hex + "'");
            }
            else
            {
                row.push_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            }
        }
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

std::string StoryTablesTest::StoredState(int task)
{
    for (const std::vector<std::string>& row : this->Rows("_Story_Tasks"))
    {
        if (row[0] == Literal(task))
        {
            // TaskState is the last column of _Story_Tasks and TaskGUID the first; a column added
            // at either end would break this lookup.
            return row.back();
        }
    }
    // Cannot be mistaken for an empty state, which comes back as "".
    return "(no row)";
}
}
