#include "dialogtablesfixture.h"

#include "story/storyattributes.h"

namespace dialogtablestest
{
void DialogTablesTest::AddTables(std::vector<std::string>& statements)
{
    const std::string optional =
        this->optionalColumns ? "\"TakeShortText\" TEXT,\"TakeShortTextLocaId\" BLOB,\"TakeSound\" TEXT,"
                                "\"TakeSoundActiv\" INTEGER,\"TakeTimeStamp\" INTEGER,"
                              : "";
    statements.push_back("CREATE TABLE '_Story_Dialogs' ( \"DialogGUID\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                         "\"DialogId\" TEXT,\"DialogName\" TEXT,\"DialogSpeaker\" TEXT,\"DialogGroup\" TEXT,"
                         "\"DialogLocked\" INTEGER,\"DialogAsConversation\" INTEGER)");
    if (this->statusTable)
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
}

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
    this->Execute("INSERT INTO _Story_Dialogs VALUES (" + Literal(guid) + ", '" + id + "', 'Name " + id + "', '" +
                  speaker + "', 'Group', " + (locked ? "1" : "0") + ", " + (asConversation ? "1" : "0") + ")");
}

void DialogTablesTest::AddTake(int dialog, int guid, const std::string& id, const std::string& type,
                               const std::string& speaker, const std::string& text, int guard,
                               const std::string& shortText, const std::string& sound, bool soundActiv)
{
    const std::string head = "INSERT INTO _Story_DialogTakes VALUES (" + Literal(dialog) + ", " + Literal(guid) +
                             ", '" + id + "', '" + type + "', '" + speaker + "', '', '" + text + "', NULL, ";
    const std::string guardCells = Literal(guard) + ", " + Literal(guard) + ")";
    if (this->optionalColumns)
    {
        this->Execute(head + "'" + shortText + "', NULL, '" + sound + "', " + (soundActiv ? "1" : "0") + ", 7, " +
                      guardCells);
    }
    else
    {
        this->Execute(head + guardCells);
    }
}

void DialogTablesTest::AddChild(int parent, const std::string& childId, int position)
{
    this->Execute("INSERT INTO _Story_DialogTakeChildMapping VALUES (" + Literal(parent) + ", '" + childId + "', " +
                  std::to_string(position) + ")");
}

void DialogTablesTest::AddTakeActions(int take, const std::string& content)
{
    this->AddActions("_Story_DialogActions", take, content);
}

void DialogTablesTest::AddGuard(int block, const std::string& name)
{
    this->AddCondition("_Story_DialogConditions", block, block, "Atom", "TestSwitch name=" + name);
}

void DialogTablesTest::AddStatus(int take, const std::string& dialogId, const std::string& takeId, bool status)
{
    if (!this->statusTable)
    {
        return;
    }
    this->Execute("INSERT INTO _Story_DialogTakeStatus VALUES (" + Literal(take) + ", " + (status ? "1" : "0") +
                  ", '" + dialogId + "', '" + takeId + "')");
}

void DialogTablesTest::Register()
{
    this->templates->AddTable("_Story_DialogActions", Attr::TakeGUID);
    this->templates->AddTable("_Story_DialogConditions", Attr::ConditionBlockGUID);
    this->templates->AddTable("_Story_DialogTakeChildMapping", Attr::TakeGUID);
    this->templates->AddTable("_Story_DialogTakes", Attr::DialogGUID);
}
}
