#pragma once
//------------------------------------------------------------------------------
//  The command texts a world database ships, read straight from its file, and
//  the check that each creates its action or condition without stopping the
//  program. The framework's tests read the story tables; the game's, which
//  link every class, read every column that holds commands.
//------------------------------------------------------------------------------
#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

namespace storytest
{
using Strings = std::vector<std::string>;

// One command text of a database: where it stands, and whether it is an action.
struct StoredCommand
{
    std::string table;
    long long row;   // the row's rowid
    std::string text;
    bool isAction;
};

// One action list of a database, where it stands.
struct StoredList
{
    std::string table;
    long long row;
    std::string text;
};

// which columns ReadCommandTexts reads
enum CommandColumns
{
    StoryColumns,       // "ActionContent" and "ConditionContent"
    EveryCommandColumn  // those, the statements of the action scripts, and the action and
                        // condition lists of triggers, close-ups, combinations, hot-spots and
                        // cut-scenes, and the triggers' filters
};

// a small world database file of its own (in a fresh folder named after the label), made by
// the statements
std::string MakeDatabase(const std::string& label, const Strings& statements);
// the values of a query's rows, column by column; NULL reads as ""
Strings Query(sqlite3* db, const std::string& sql, int columns);
// the command texts of every table of the database file
void ReadCommandTexts(const std::string& path, CommandColumns which, std::vector<StoredList>& lists,
                      std::vector<StoredCommand>& commands);
// true when creating the object in a child process ends normally: its own reading of its
// arguments may stop the program too, which no check short of running it finds
bool CreatesWithoutStopping(const StoredCommand& command);
// Each line names table and row of a text that would stop the program and why; the classes
// the factory does not know are listed apart.
void CheckCommands(const std::vector<StoredCommand>& commands, Strings& problems, std::set<std::string>& unknown);
// the lines, each on its own indented line
std::string Joined(const Strings& lines);
}
