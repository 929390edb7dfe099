/*
 * Reads the action and condition texts out of a SQLite world database and tries whether each can
 * become its object. ReadCommandTexts picks columns by name in every table and appends whole
 * action lists to one vector and single commands to another. CheckCommands then examines each
 * command's text and, if that passes, lets CreatesWithoutStopping build the object in a forked
 * child, so that an abort ends the child and not the test run. Between the helpers, rows travel as
 * one flat vector of strings that is walked in steps of the column count.
 */
#include "samplecommandtexts.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "story/action.h"
#include "story/commandtext.h"
#include "story/condition.h"
#include "support/testenv.h"

namespace storytest
{
namespace
{
// the columns that hold a ";"-separated list of action texts wherever they stand
const char* const ActionListColumns[] = {"EnterActions",        "InsideActions",       "LeaveActions",
                                         "LeftClickActions",    "RightClickActions",   "DoubleClickActions",
                                         "CloseUpEnterActions", "CloseUpLeaveActions", "HotSpotActions",
                                         "CombineActions",      "FinishActions"};
// the columns that hold a ";"-separated list of condition texts (a trigger's filter is one)
const char* const ConditionListColumns[] = {"CombineConditions", "EntityFilter"};

// Expects rowid and text in turns, as a two-column Query returns them. Every piece of a split text
// keeps the rowid of its row: "TestPrint id=b;Vanish what=key" in row 2 gives one StoredList and
// two StoredCommands, all with row 2.
void AddList(const std::string& table, const Strings& rows, bool isAction, std::vector<StoredList>& lists,
             std::vector<StoredCommand>& commands)
{
    for (size_t i = 0; i < rows.size(); i += 2)
    {
        const long long row = std::atoll(rows[i].c_str());
        if (isAction)
        {
            // Only action lists are also kept whole, for rules that look at several commands of
            // one list together; condition lists leave just their pieces.
            lists.push_back({table, row, rows[i + 1]});
        }
        const zArray<zString> pieces = Story::CommandText::SplitList(rows[i + 1].c_str());
        for (int p = 0; p < pieces.Size(); p++)
        {
            commands.push_back({table, row, pieces[p].Get(), isAction});
        }
    }
}
}

//------------------------------------------------------------------------------
std::string MakeDatabase(const std::string& label, const Strings& statements)
{
    const std::string path = testenv::MakeTempDir(label) + "/world.db4";
    sqlite3* db = nullptr;
    // EXPECT and not ASSERT, because the bare return inside ASSERT does not compile in a function
    // that returns a value.
    EXPECT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    for (const std::string& sql : statements)
    {
        char* error = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error)) << sql << ": " << error;
        // Freed only after the message above could print it; after a successful statement the
        // pointer is still null, which sqlite3_free accepts.
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return path;
}

Strings Query(sqlite3* db, const std::string& sql, int columns)
{
    Strings values;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr)) << sql;
    // A statement that failed to prepare leaves stmt null; stepping it yields no row, so the
    // result is empty and the failed expectation above is what reports it.
    while (SQLITE_ROW == sqlite3_step(stmt))
    {
        for (int c = 0; c < columns; c++)
        {
            const unsigned char* text = sqlite3_column_text(stmt, c);
            // The text belongs to SQLite and lasts only until the next step or finalize, so it is
            // copied into a string here.
            values.push_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    sqlite3_finalize(stmt);
    return values;
}

//------------------------------------------------------------------------------
//  "ActionContent" holds action lists, "ConditionContent" one condition text
//  where the row is an atom (a table without "ConditionType" has only atoms);
//  a statement of an action script is an action list where its type is
//  "Action" (the other types hold the guids of other statements).
//------------------------------------------------------------------------------
void ReadCommandTexts(const std::string& path, CommandColumns which, std::vector<StoredList>& lists,
                      std::vector<StoredCommand>& commands)
{
    sqlite3* db = nullptr;
    // Read-only, so that a wrong path is an error instead of a new empty database. ASSERT leaves
    // the function at once, with both vectors as they were.
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)) << path;
    for (const std::string& table : Query(db, "SELECT name FROM sqlite_master WHERE type = 'table'", 1))
    {
        Strings columnInfo = Query(db, "PRAGMA table_info('" + table + "')", 2);
        std::set<std::string> columns;
        // The first two columns of table_info are the column's number and its name, so the names
        // stand at the odd indexes: "0", "TaskGUID", "1", "ActionContent" gives the two names at 1
        // and 3.
        for (size_t i = 1; i < columnInfo.size(); i += 2)
        {
            columns.insert(columnInfo[i]);
        }
        const std::string from = " FROM '" + table + "'";
        if (columns.count("ActionContent"))
        {
            AddList(table, Query(db, "SELECT rowid, ActionContent" + from, 2), true, lists, commands);
        }
        if (columns.count("ConditionContent"))
        {
            const std::string atoms = columns.count("ConditionType") ? " WHERE ConditionType = 'Atom'" : "";
            Strings rows = Query(db, "SELECT rowid, ConditionContent" + from + atoms, 2);
            // An atom is one command and is stored unsplit, unlike the lists that go through
            // AddList. An "And" row never gets here, because the WHERE clause drops it.
            for (size_t i = 0; i < rows.size(); i += 2)
            {
                commands.push_back({table, std::atoll(rows[i].c_str()), rows[i + 1], false});
            }
        }
        if (StoryColumns == which)
        {
            continue;
        }
        // Both columns must exist, since the query reads one and filters by the other.
        if (columns.count("StatementContent") && columns.count("StatementType"))
        {
            AddList(table, Query(db, "SELECT rowid, StatementContent" + from + " WHERE StatementType = 'Action'", 2),
                    true, lists, commands);
        }
        for (const char* column : ActionListColumns)
        {
            // The test has to come before the query: SQLite may take a double-quoted name that
            // matches no column as a string literal, and would then return the column's name as
            // the text of every row.
            if (columns.count(column))
            {
                AddList(table, Query(db, std::string("SELECT rowid, \"") + column + "\"" + from, 2), true, lists,
                        commands);
            }
        }
        for (const char* column : ConditionListColumns)
        {
            if (columns.count(column))
            {
                AddList(table, Query(db, std::string("SELECT rowid, \"") + column + "\"" + from, 2), false, lists,
                        commands);
            }
        }
    }
    sqlite3_close(db);
}

//------------------------------------------------------------------------------
bool CreatesWithoutStopping(const StoredCommand& command)
{
    // Empties the buffers before the fork, so that the child does not start with a copy of output
    // still waiting to be written.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (0 == child)
    {
        testenv::IgnoreLeaksFromHere();
        // Sends the child's output away, so that the message of an expected stop does not clutter
        // the test's own output.
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        if (command.isAction)
        {
            Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(command.text.c_str());
        }
        else
        {
            Ptr<Conditions::Condition> condition = Conditions::Condition::CreateConditionFromString(command.text.c_str());
        }
        // Ends the child without exit handlers or static destructors, which belong to the test
        // program it was copied from. Reaching this line is what counts as success.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal, as abort does, fails the first test; one that left by itself
    // with another code than 0 fails the second.
    return WIFEXITED(status) && (0 == WEXITSTATUS(status));
}

//------------------------------------------------------------------------------
void CheckCommands(const std::vector<StoredCommand>& commands, Strings& problems, std::set<std::string>& unknown)
{
    for (const StoredCommand& command : commands)
    {
        // The column decides the prefix, so an action's name in a condition column is looked up as
        // a condition: "TestPrint id=c" there becomes "Conditions::TestPrint" and is reported as
        // unknown.
        const char* prefix = command.isAction ? "Actions::" : "Conditions::";
        const Foundation::Rtti& base = command.isAction ? Actions::Action::RTTI : Conditions::Condition::RTTI;
        zString className;
        const Story::CommandText::Problem problem =
            Story::CommandText::Check(command.text.c_str(), prefix, base, className);
        std::string where = command.table + " row " + std::to_string(command.row) + ": ";
        if (Story::CommandText::NoProblem != problem)
        {
            problems.push_back(where + Story::CommandText::Describe(problem, command.text.c_str(), className).Get());
            if (Story::CommandText::UnknownClass == problem)
            {
                // A set, so a class missing in many rows is listed once here, while problems gets
                // a line for each text.
                unknown.insert(className.Get());
            }
        }
        else if (!CreatesWithoutStopping(command))
        {
            // Reached only by texts that passed Check, which also spares the others a child
            // process.
            problems.push_back(where + "'" + command.text + "' stops the program reading its arguments");
        }
    }
}

// Each line brings its own leading line break, so the result can follow a heading directly and is
// empty when there are no lines.
std::string Joined(const Strings& lines)
{
    std::string text;
    for (const std::string& line : lines)
    {
        text += "\n  " + line;
    }
    return text;
}
}
