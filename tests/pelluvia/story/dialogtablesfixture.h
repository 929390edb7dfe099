#pragma once
// The story tables' fixture with the dialog tables in the open game's database:
// "_Story_Dialogs", "_Story_DialogTakeStatus", "_Story_DialogTakes" (with or without its optional
// columns), "_Story_DialogTakeChildMapping", "_Story_DialogActions" and
// "_Story_DialogConditions", and a script-template manager. Rows are added first; Register then
// has the manager read the four take tables, as the dialog manager's activation does.
#include <string>
#include <vector>

#include "managers/scripttemplatemanager.h"
#include "storytablesfixture.h"

namespace dialogtablestest
{
// The dialog tables' statements and rows as SQL, for any fixture's world database. GUIDs are
// numbered as storytablestest::GuidLiteral makes them.
namespace sql
{
// the six tables; optionalColumns: "_Story_DialogTakes" with TakeShortText, TakeSound,
// TakeSoundActiv and TakeTimeStamp; statusTable: with "_Story_DialogTakeStatus"
std::vector<std::string> Tables(bool optionalColumns = true, bool statusTable = true);
std::string Dialog(int guid, const std::string& id, const std::string& speaker, bool locked = false,
                   bool asConversation = false);
// "" speaker and text are empty cells; the guard, when not 0, is a block of that number whose
// start node is the same number
std::string Take(bool optionalColumns, int dialog, int guid, const std::string& id, const std::string& type,
                 const std::string& speaker = "", const std::string& text = "", int guard = 0,
                 const std::string& shortText = "", const std::string& sound = "", bool soundActiv = true);
std::string Child(int parent, const std::string& childId, int position);
std::string TakeActions(int take, const std::string& content);
// a guard: block n, one atom "TestSwitch name=<name>"
std::string Guard(int block, const std::string& name);
std::string Status(int take, const std::string& dialogId, const std::string& takeId, bool status = false);
}

class DialogTablesTest : public storytablestest::StoryTablesTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void AddTables(std::vector<std::string>& statements) override;
    // a row of "_Story_Dialogs"
    void AddDialog(int guid, const std::string& id, const std::string& speaker, bool locked = false,
                   bool asConversation = false);
    // a row of "_Story_DialogTakes"; "" speaker and text are empty cells; the guard, when not 0,
    // is a block of that number whose start node is the same number
    void AddTake(int dialog, int guid, const std::string& id, const std::string& type,
                 const std::string& speaker = "", const std::string& text = "", int guard = 0,
                 const std::string& shortText = "", const std::string& sound = "", bool soundActiv = true);
    // a row of "_Story_DialogTakeChildMapping"
    void AddChild(int parent, const std::string& childId, int position);
    // a row of "_Story_DialogActions"
    void AddTakeActions(int take, const std::string& content);
    // a guard: block n, one atom "TestSwitch name=<name>"
    void AddGuard(int block, const std::string& name);
    // a row of "_Story_DialogTakeStatus", when there is the table
    void AddStatus(int take, const std::string& dialogId, const std::string& takeId, bool status = false);
    // a dialog of the speaker with status rows: start(g) -> hello(g+1) -> {gate(g+2) -> rusted(g+4)
    // -> key(g+5); bye(g+3)}; gate, bye and key are Tobin's; every take but start has the action
    // "TestRecord tag=\"<id> <take>\""
    void AddTalk(int g, const std::string& id, bool locked = false, const std::string& speaker = "Mara");
    // the script-template manager reads the four take tables now
    void Register();

    Ptr<Managers::ScriptTemplateManager> templates;
    // false before SetUp: "_Story_DialogTakes" without TakeShortText, TakeSound, TakeSoundActiv
    // and TakeTimeStamp
    bool optionalColumns = true;
    // false before SetUp: no "_Story_DialogTakeStatus"
    bool statusTable = true;
};
}
