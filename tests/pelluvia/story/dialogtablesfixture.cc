/*
 * Builds the dialog tables as SQL text and fills them for tests. The functions in sql only return
 * statements and touch no database, so other fixtures can use them too; the Add methods of the
 * fixture pass their result to Execute. The inserts name no columns, so their values must follow
 * the column order in Tables, and optionalColumns must be the same for the table and its rows. A
 * test sets the two flags before SetUp, adds rows, and then calls Register to have the manager
 * read them.
 */
#include "dialogtablesfixture.h"

#include "story/storyattributes.h"

namespace dialogtablestest
{
namespace sql
{
using storytablestest::GuidLiteral;

std::vector<std::string> Tables(bool optionalColumns, bool statusTable)
{
    // These five columns sit between TakeLocaId and ConditionRef. Take writes five values at the
    // same place, so a change here needs the same change there.
    const std::string optional =
        optionalColumns ? "\"TakeShortText\" TEXT,\"TakeShortTextLocaId\" BLOB,\"TakeSound\" TEXT,"
                          "\"TakeSoundActiv\" INTEGER,\"TakeTimeStamp\" INTEGER,"
                        : "";
    std::vector<std::string> statements;
    // The GUID is the key, and a second row with the same GUID replaces the first instead of
    // failing. The take, child, action and condition tables have no key, so their rows add up.
    statements.push_back("CREATE TABLE '_Story_Dialogs' ( \"DialogGUID\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                         "\"DialogId\" TEXT,\"DialogName\" TEXT,\"DialogSpeaker\" TEXT,\"DialogGroup\" TEXT,"
                         "\"DialogLocked\" INTEGER,\"DialogAsConversation\" INTEGER)");
    if (statusTable)
    {
        statements.push_back("CREATE TABLE '_Story_DialogTakeStatus' ( \"TakeGUID\" BLOB PRIMARY KEY ON CONFLICT "
                             "REPLACE,\"TakeStatus\" INTEGER,\"DialogId\" TEXT,\"TakeId\" TEXT)");
    }
    statements.push_back("CREATE TABLE '_Story_DialogTakes' ( \"DialogGUID\" BLOB,\"TakeGUID\" BLOB,\"TakeId\" "
                         "TEXT,\"TakeType\" TEXT,\"TakeSpeaker\" TEXT,\"TakeEmote\" TEXT,\"TakeText\" TEXT,"
                         "\"TakeLocaId\" BLOB," +
                         optional + "\"ConditionRef\" BLOB,\"ConditionBlock\" BLOB)");
    statements.push_back("CREATE TABLE '_Story_DialogTakeChildMapping' ( \"TakeGUID\" BLOB,\"TakeChildId\" TEXT,"
                         "\"TakeChildPosition\" INTEGER)");
    statements.push_back("CREATE TABLE '_Story_DialogActions' ( \"TakeGUID\" BLOB,\"ActionContent\" TEXT)");
    statements.push_back("CREATE TABLE '_Story_DialogConditions' ( \"ConditionBlockGUID\" BLOB,"
                         "\"ConditionGUID\" BLOB,\"ConditionType\" TEXT,\"ConditionContent\" TEXT)");
    return statements;
}

std::string Dialog(int guid, const std::string& id, const std::string& speaker, bool locked, bool asConversation)
{
    return "INSERT INTO _Story_Dialogs VALUES (" + GuidLiteral(guid) + ", '" + id + "', 'Name " + id + "', '" +
           speaker + "', 'Group', " + (locked ? "1" : "0") + ", " + (asConversation ? "1" : "0") + ")";
}

std::string Take(bool optionalColumns, int dialog, int guid, const std::string& id, const std::string& type,
                 const std::string& speaker, const std::string& text, int guard, const std::string& shortText,
                 const std::string& sound, bool soundActiv)
{
    const std::string head = "INSERT INTO _Story_DialogTakes VALUES (" + GuidLiteral(dialog) + ", " +
                             GuidLiteral(guid) + ", '" + id + "', '" + type + "', '" + speaker + "', '', '" + text +
                             "', NULL, ";
    // The one guard number fills both ConditionRef and ConditionBlock. Guard does the same with
    // its two GUIDs, so a take with guard 101 finds the row of Guard(101, "yes").
    const std::string guardCells = GuidLiteral(guard) + ", " + GuidLiteral(guard) + ")";
    if (optionalColumns)
    {
        return head + "'" + shortText + "', NULL, '" + sound + "', " + (soundActiv ? "1" : "0") + ", 7, " + guardCells;
    }
    return head + guardCells;
}

// The parent is given by GUID but the child by its id. Nothing is checked here, so a test can
// write a child that names no take.
std::string Child(int parent, const std::string& childId, int position)
{
    return "INSERT INTO _Story_DialogTakeChildMapping VALUES (" + GuidLiteral(parent) + ", '" + childId + "', " +
           std::to_string(position) + ")";
}

std::string TakeActions(int take, const std::string& content)
{
    return "INSERT INTO _Story_DialogActions VALUES (" + GuidLiteral(take) + ", '" + content + "')";
}

std::string Guard(int block, const std::string& name)
{
    return "INSERT INTO _Story_DialogConditions VALUES (" + GuidLiteral(block) + ", " + GuidLiteral(block) +
           ", 'Atom', 'TestSwitch name=" + name + "')";
}

// The status comes last in the arguments but second in the table, after the take GUID.
std::string Status(int take, const std::string& dialogId, const std::string& takeId, bool status)
{
    return "INSERT INTO _Story_DialogTakeStatus VALUES (" + GuidLiteral(take) + ", " + (status ? "1" : "0") + ", '" +
           dialogId + "', '" + takeId + "')";
}
}

// Appends to the list, so statements already in it are kept. Both flags are read here; changing
// them later leaves the tables as they are.
void DialogTablesTest::AddTables(std::vector<std::string>& statements)
{
    for (const std::string& statement : sql::Tables(this->optionalColumns, this->statusTable))
    {
        statements.push_back(statement);
    }
}

// The base sets up first and the manager is made after it; TearDown goes the other way and
// releases the manager before the base cleans up.
void DialogTablesTest::SetUp()
{
    storytablestest::StoryTablesTest::SetUp();
    this->templates = Managers::ScriptTemplateManager::Create();
}

void DialogTablesTest::TearDown()
{
    this->templates = 0;
    storytablestest::StoryTablesTest::TearDown();
}

void DialogTablesTest::AddDialog(int guid, const std::string& id, const std::string& speaker, bool locked,
                                 bool asConversation)
{
    this->Execute(sql::Dialog(guid, id, speaker, locked, asConversation));
}

void DialogTablesTest::AddTake(int dialog, int guid, const std::string& id, const std::string& type,
                               const std::string& speaker, const std::string& text, int guard,
                               const std::string& shortText, const std::string& sound, bool soundActiv)
{
    this->Execute(sql::Take(this->optionalColumns, dialog, guid, id, type, speaker, text, guard, shortText, sound,
                            soundActiv));
}

void DialogTablesTest::AddChild(int parent, const std::string& childId, int position)
{
    this->Execute(sql::Child(parent, childId, position));
}

void DialogTablesTest::AddTakeActions(int take, const std::string& content)
{
    this->Execute(sql::TakeActions(take, content));
}

void DialogTablesTest::AddGuard(int block, const std::string& name)
{
    this->Execute(sql::Guard(block, name));
}

void DialogTablesTest::AddStatus(int take, const std::string& dialogId, const std::string& takeId, bool status)
{
    // Without the table this does nothing, so AddTalk works with both layouts.
    if (this->statusTable)
    {
        this->Execute(sql::Status(take, dialogId, takeId, status));
    }
}

// Uses the GUIDs g to g+5 for the takes, and g for the dialog as well. Two talks in one database
// therefore need numbers at least 6 apart: with 100 and 106 the takes are 100 to 105 and 106 to
// 111.
void DialogTablesTest::AddTalk(int g, const std::string& id, bool locked, const std::string& speaker)
{
    this->AddDialog(g, id, speaker, locked);
    const std::pair<const char*, const char*> takes[] = {{"start", "StartState"}, {"hello", "Take"},
                                                         {"gate", "Response"},    {"bye", "Response"},
                                                         {"rusted", "Take"},      {"key", "Response"}};
    for (int i = 0; i < 6; i++)
    {
        const std::string takeId = takes[i].first;
        // Takes 2, 3 and 5 are the responses and get "Tobin"; the others have an empty speaker
        // cell. The text is the dialog id and the take id, such as "Talk hello", and "start" has
        // none.
        this->AddTake(g, g + i, takeId, takes[i].second, i == 2 || i == 3 || i == 5 ? "Tobin" : "",
                      i ? id + " " + takeId : "");
        this->AddStatus(g + i, id, takeId);
        if (i)
        {
            // The tag holds a space between the two ids, so it is put in quotes to stay one value.
            this->AddTakeActions(g + i, "TestRecord tag=\"" + id + " " + takeId + "\"");
        }
    }
    this->AddChild(g, "hello", 1);
    this->AddChild(g + 1, "gate", 1);
    this->AddChild(g + 1, "bye", 2);
    this->AddChild(g + 2, "rusted", 1);
    this->AddChild(g + 4, "key", 1);
}

void DialogTablesTest::Register()
{
    // The second argument is the column that rows are looked up by: actions and children by their
    // take, conditions by their block, takes by their dialog.
    this->templates->AddTable("_Story_DialogActions", Attr::TakeGUID);
    this->templates->AddTable("_Story_DialogConditions", Attr::ConditionBlockGUID);
    this->templates->AddTable("_Story_DialogTakeChildMapping", Attr::TakeGUID);
    this->templates->AddTable("_Story_DialogTakes", Attr::DialogGUID);
}
}
