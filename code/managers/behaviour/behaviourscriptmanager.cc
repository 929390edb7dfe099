/*
 * Turns rows of the world database into action lists, condition trees and state machines.
 * Activation opens a reader per script and machine table and indexes names to row numbers. A load
 * looks the name up, moves the reader to that row and reads a block GUID and a start GUID;
 * ScriptTemplateManager supplies the block's rows, from which objects are created and then linked
 * by GUID. State machines go through the same two block loaders for their actions and transition
 * conditions. The indexes hold row numbers, not contents, so they are good only while their
 * readers stay open on the same data.
 */
#include "managers/behaviour/behaviourscriptmanager.h"

#include "actions/actionlist.h"
#include "actions/ifthenelseaction.h"
#include "actions/sequenceaction.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "fsm/state.h"
#include "fsm/statemachine.h"
#include "fsm/transition.h"
#include "kernel/zassert.h"
#include "attr/frameworkattributes.h"
#include "kernel/zlog.h"
#include "managers/logmanager.h"
#include "managers/scripttemplatemanager.h"
#include "managers/worlddatabase.h"
#include "story/and.h"
#include "story/not.h"
#include "story/or.h"
#include "story/storyattributes.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::BehaviourScriptManager, "Managers::BehaviourScriptManager", Game::Manager);

namespace Attr
{
const StringAttributeDefinition ScriptName("ScriptName", ReadOnly, zString());
// Statements are addressed by a pair of GUIDs: StatementBlock picks a group of rows in the
// statements table, StatementRef the row of that group the result starts from. The OnEntry,
// OnFrame and OnExit pairs below work the same way, one pair per state action.
const GuidAttributeDefinition StatementRef("StatementRef", ReadOnly, zGuid());
const GuidAttributeDefinition StatementBlock("StatementBlock", ReadOnly, zGuid());
// StatementBlockGUID is the column the rows of the statements table are grouped by, StatementGUID
// the identity of a single row. The StatementContent of "If" and list rows refers to other rows of
// the block by the latter.
const GuidAttributeDefinition StatementBlockGUID("StatementBlockGUID", ReadOnly, zGuid());
const GuidAttributeDefinition StatementGUID("StatementGUID", ReadOnly, zGuid());
const StringAttributeDefinition StatementContent("StatementContent", ReadOnly, zString());
const StringAttributeDefinition StatementType("StatementType", ReadOnly, zString());
const StringAttributeDefinition StartState("StartState", ReadOnly, zString());
const StringAttributeDefinition MachineName("MachineName", ReadOnly, zString());
const StringAttributeDefinition StateName("StateName", ReadOnly, zString());
const StringAttributeDefinition ToState("ToState", ReadOnly, zString());
const GuidAttributeDefinition OnEntryStatementRef("OnEntryStatementRef", ReadOnly, zGuid());
const GuidAttributeDefinition OnEntryStatementBlock("OnEntryStatementBlock", ReadOnly, zGuid());
const GuidAttributeDefinition OnFrameStatementRef("OnFrameStatementRef", ReadOnly, zGuid());
const GuidAttributeDefinition OnFrameStatementBlock("OnFrameStatementBlock", ReadOnly, zGuid());
const GuidAttributeDefinition OnExitStatementRef("OnExitStatementRef", ReadOnly, zGuid());
const GuidAttributeDefinition OnExitStatementBlock("OnExitStatementBlock", ReadOnly, zGuid());
}

namespace Managers
{
namespace
{
// The spelling has to match the database, since HasTable decides by it whether a table is opened
// at all. Mind the prefixes: "_Scripts_" for the script and block tables, "_Script_" for the three
// machine tables.
const char* const ActionScriptsTable = "_Scripts_ActionScripts";
const char* const ConditionScriptsTable = "_Scripts_ConditionScripts";
const char* const StatementsTable = "_Scripts_Statements";
const char* const ConditionsTable = "_Scripts_Conditions";
const char* const MachinesTable = "_Script_StateMachines";
const char* const StatesTable = "_Script_StateMachineStates";
const char* const TransitionsTable = "_Script_StateTransitions";

// The rows of a block of a table registered with the template manager, and the table's
// reader; the arguments must be set and the block must exist (the kind names it when not).
const zArray<int>& BlockRows(const zString& table, const zGuid& blockGuid, const zGuid& startId, const char* kind,
                             Db2::Reader*& dbReader)
{
    // The start GUID is just checked for being set here; whether it names a row of the block is
    // checked by the loaders once they have read the rows. The reader handed out belongs to the
    // template manager, so moving it leaves the script and machine readers of this class where
    // they are.
    z_assert(blockGuid.IsValid());
    z_assert(startId.IsValid());
    z_assert(table.IsValid());
    dbReader = ScriptTemplateManager::Instance()->GetReader(table);
    z_assert(dbReader != 0);
    z_assert2(ScriptTemplateManager::Instance()->HasBlock(table, blockGuid),
              (table + ": no " + kind + " block " + blockGuid.AsString()).Get());
    return ScriptTemplateManager::Instance()->GetBlock(table, blockGuid);
}

// the position of the GUID among the statements; -1 when it is not one of them
int FindStatement(const zDictionary<zGuid, int>& indices, const zString& guidText)
{
    // The GUID arrives as text because callers cut it out of a StatementContent field. The result
    // indexes statementList; callers assert on -1, so a reference that leaves the block stops the
    // load instead of being skipped.
    const zGuid guid = zGuid::FromString(guidText);
    const int at = indices.FindIndex(guid);
    return InvalidIndex == at ? -1 : indices.ValueAtIndex(at);
}
}

BehaviourScriptManager* BehaviourScriptManager::Singleton = 0;

//------------------------------------------------------------------------------
BehaviourScriptManager::BehaviourScriptManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

BehaviourScriptManager::~BehaviourScriptManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

BehaviourScriptManager* BehaviourScriptManager::Instance()
{
    z_assert2(0 != Singleton, "managers/behaviour/behaviourscriptmanager");
    return Singleton;
}

bool BehaviourScriptManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
//  Small worlds (the tests', a level without scripts) may lack any of the
//  tables: each missing one is logged and leaves its scripts empty.
//------------------------------------------------------------------------------
Ptr<Db2::Reader> BehaviourScriptManager::OpenReader(const char* table)
{
    if (!WorldDatabase::HasTable(table))
    {
        // The log lines carry the name "Managers::ScriptManager", not the class name, so search
        // the log for that.
        LogPrintf("Managers::ScriptManager: the world database has no table '%s'\n", table);
        return nullptr;
    }
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(table);
    reader->Open();
    z_assert(reader->IsOpen());
    return reader;
}

// Maps each script name to its row number. With the rows "A", "B", "A" the index becomes A to 0
// and B to 1, and row 2 is logged as a repeat of row 0. The index is cleared before the null test,
// so a missing table leaves it empty and not filled with the rows of an earlier one.
void BehaviourScriptManager::IndexNames(Db2::Reader* reader, const char* table, zDictionary<zString, int>& index)
{
    index.Clear();
    if (0 == reader)
    {
        return;
    }
    // first added, first kept: the later rows of a name are logged, never looked up
    zDictionary<zString, int> seen;
    for (int row = 0; row < reader->GetNumRows(); row++)
    {
        reader->SetToRow(row);
        const zString& name = reader->GetString(Attr::ScriptName);
        if (seen.Contains(name))
        {
            LogPrintf("Managers::ScriptManager: '%s' row %d repeats the script name '%s' of row %d; the first counts\n",
                      table, row, name.Get(), seen[name]);
            continue;
        }
        seen.Add(name, row);
        index.Add(name, row);
    }
}

// Opens and indexes the condition scripts, then the action scripts. The asserts demand that
// CloseScriptReaders ran before a second call, as ReloadScripts does. IndexNames takes a reader
// that may be null, when the table is missing.
void BehaviourScriptManager::OpenScriptReaders()
{
    z_assert(!this->canScriptDBReader.isvalid());
    this->canScriptDBReader = OpenReader(ConditionScriptsTable);
    IndexNames(this->canScriptDBReader.get_unsafe(), ConditionScriptsTable, this->canScripts);
    z_assert(!this->onScriptDBReader.isvalid());
    this->onScriptDBReader = OpenReader(ActionScriptsTable);
    IndexNames(this->onScriptDBReader.get_unsafe(), ActionScriptsTable, this->onScripts);
}

// Readers and name indexes go together: an index entry is a row number of its reader, so it means
// nothing once that is closed. The pointers are set to null, not merely closed, because
// OpenScriptReaders asserts that they are unset.
void BehaviourScriptManager::CloseScriptReaders()
{
    if (this->canScriptDBReader.isvalid())
    {
        this->canScriptDBReader->Close();
        this->canScriptDBReader = nullptr;
    }
    this->canScripts.Clear();
    if (this->onScriptDBReader.isvalid())
    {
        this->onScriptDBReader->Close();
        this->onScriptDBReader = nullptr;
    }
    this->onScripts.Clear();
}

// The machine index is built after its three readers are open, since it reads all of them. The
// block tables get no reader here: they are registered with the template manager, grouped by their
// block GUID column, and BlockRows fetches them from there. A table the world database lacks is
// not registered, so a script that refers to it fails in BlockRows.
void BehaviourScriptManager::OnActivate()
{
    this->OpenScriptReaders();
    z_assert(!this->stateMachineDBReader.isvalid());
    z_assert(!this->stateDBReader.isvalid());
    z_assert(!this->transitionDBReader.isvalid());
    this->stateMachineDBReader = OpenReader(MachinesTable);
    this->stateDBReader = OpenReader(StatesTable);
    this->transitionDBReader = OpenReader(TransitionsTable);
    this->IndexStateMachines();
    if (ScriptTemplateManager::HasInstance())
    {
        if (WorldDatabase::HasTable(ConditionsTable))
        {
            ScriptTemplateManager::Instance()->AddTable(ConditionsTable, Attr::ConditionBlockGUID);
        }
        if (WorldDatabase::HasTable(StatementsTable))
        {
            ScriptTemplateManager::Instance()->AddTable(StatementsTable, Attr::StatementBlockGUID);
        }
    }
    Game::Manager::OnActivate();
}

void BehaviourScriptManager::OnDeactivate()
{
    this->CloseScriptReaders();
    // the machine readers stay allocated until the manager goes
    if (this->stateDBReader.isvalid())
    {
        this->stateDBReader->Close();
    }
    if (this->stateMachineDBReader.isvalid())
    {
        this->stateMachineDBReader->Close();
    }
    if (this->transitionDBReader.isvalid())
    {
        this->transitionDBReader->Close();
    }
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
//  The three machine tables go together: without all three there are no
//  machines.
//------------------------------------------------------------------------------
void BehaviourScriptManager::IndexStateMachines()
{
    this->stateMachines.Clear();
    // The old index is already cleared at this point, so when one of the tables is missing
    // HasStateMachine answers false for every name.
    if (!this->stateMachineDBReader.isvalid() || !this->stateDBReader.isvalid() || !this->transitionDBReader.isvalid())
    {
        return;
    }
    z_assert(this->stateMachineDBReader->IsOpen() && this->stateDBReader->IsOpen() &&
             this->transitionDBReader->IsOpen());
    // startStates receives the same machine ids as stateMachines, in the same loop. A machine
    // found in one is therefore found in the other, which the second assert on the state rows
    // relies on.
    zDictionary<zString, zString> startStates;
    for (int row = 0; row < this->stateMachineDBReader->GetNumRows(); row++)
    {
        this->stateMachineDBReader->SetToRow(row);
        const zString& id = this->stateMachineDBReader->GetString(Attr::Id);
        if (startStates.Contains(id))
        {
            LogPrintf("Managers::ScriptManager: '%s' row %d repeats the machine '%s'; the first counts\n",
                      MachinesTable, row, id.Get());
            continue;
        }
        startStates.Add(id, this->stateMachineDBReader->GetString(Attr::StartState));
        this->stateMachines.Add(id, zArray<StateRecord>());
    }
    zDictionary<zString, zArray<int>> transitions;
    for (int row = 0; row < this->transitionDBReader->GetNumRows(); row++)
    {
        this->transitionDBReader->SetToRow(row);
        // Transitions are grouped under machine name, underscore, state name, and a state finds
        // its group by its own Id. For machine "Door" and state "Open" the key is "Door_Open", so
        // the state's Id must be spelled exactly so; with another Id the state is built without
        // transitions and nothing is logged. The key is a copy because Append changes it.
        zString key = this->transitionDBReader->GetString(Attr::MachineName);
        key.Append("_");
        key.Append(this->transitionDBReader->GetString(Attr::StateName));
        if (!transitions.Contains(key))
        {
            transitions.Add(key, zArray<int>());
        }
        transitions[key].Append(row);
    }
    for (int row = 0; row < this->stateDBReader->GetNumRows(); row++)
    {
        this->stateDBReader->SetToRow(row);
        // The record keeps row numbers only; names, GUIDs and targets are read when a machine is
        // created. That is why the state and transition readers have to stay open after indexing.
        StateRecord record;
        record.stateRow = row;
        const zString& id = this->stateDBReader->GetString(Attr::Id);
        if (transitions.Contains(id))
        {
            record.transitionRows = transitions[id];
        }
        const zString& machine = this->stateDBReader->GetString(Attr::MachineName);
        const int mIndex = this->stateMachines.FindIndex(machine);
        const int smrIndex = startStates.FindIndex(machine);
        // The tables are not symmetrical: a state of an unlisted machine fails the assert, while a
        // listed machine without states is kept with an empty record list.
        z_assert2(mIndex != InvalidIndex, "_Script_StateMachineStates: a state of a machine that is not listed");
        z_assert(smrIndex != InvalidIndex);
        record.isStartState = this->stateDBReader->GetString(Attr::StateName) == startStates.ValueAtIndex(smrIndex);
        this->stateMachines.ValueAtIndex(mIndex).Append(record);
    }
}

//------------------------------------------------------------------------------
bool BehaviourScriptManager::HasActionScript(const zString& name) const
{
    // Answers from the index alone. It says that a row has this name, not that its statement block
    // exists or can be built.
    return this->onScripts.Contains(name);
}

bool BehaviourScriptManager::HasConditionScript(const zString& name) const
{
    return this->canScripts.Contains(name);
}

bool BehaviourScriptManager::HasStateMachine(const zString& name) const
{
    return this->stateMachines.Contains(name);
}

// Picks one place for the message: the caller's log if given, else the LogManager, else the plain
// log. The description and source are used only with the LogManager; the caller's log gets the
// bare text as an entry of the section the loaders have opened.
void BehaviourScriptManager::ReportMissing(Util::InfoLog* log, const zString& text, const char* description,
                                           const char* source)
{
    if (0 != log)
    {
        log->AddEntry(text);
        return;
    }
    if (LogManager::HasInstance())
    {
        LogManager::Instance()->PutLogEntry(description, source, Util::InfoLog::Warning | Util::InfoLog::Programming,
                                            text);
        return;
    }
    LogPrintf("Managers::ScriptManager: %s\n", text.Get());
}

zArray<Ptr<Actions::Action>> BehaviourScriptManager::LoadActionScripts(const zArray<zString>& names,
                                                                      Util::InfoLog* log)
{
    zArray<Ptr<Actions::Action>> actions;
    if (0 != log)
    {
        log->BeginSection("<ScriptManager>");
    }
    // A missing script is reported and skipped, so the result can be shorter than the list of
    // names and positions need not match. For "A", "X", "B" with "X" unknown, the result has two
    // entries and the action of "B" is at index 1.
    for (int i = 0; i < names.Size(); i++)
    {
        const int index = this->onScripts.FindIndex(names[i]);
        if (InvalidIndex == index)
        {
            ReportMissing(log, zString("Action script '") + names[i] + "' does not exist!", "Loading of action script",
                          "Managers::ScriptManager::LoadActionScripts(const zArray<zString>&, bool)");
            continue;
        }
        this->onScriptDBReader->SetToRow(this->onScripts.ValueAtIndex(index));
        // copied: building the block moves no reader of ours, but keeps the code plain
        const zGuid block = this->onScriptDBReader->GetGuid(Attr::StatementBlock);
        // The start GUID comes from the Ref column, the block GUID from the Block column.
        // LoadStatementBlock takes the block first, and as both have the same type the compiler
        // would not notice a swap.
        const zGuid start = this->onScriptDBReader->GetGuid(Attr::StatementRef);
        Ptr<Actions::Action> action = this->LoadStatementBlock(StatementsTable, block, start);
        z_assert(action.isvalid());
        actions.Append(action);
    }
    if (0 != log)
    {
        log->EndSection("</ScriptManager>");
    }
    return actions;
}

//------------------------------------------------------------------------------
//  Without or-combine the first script's And collects the later scripts (all
//  must hold); with it every script is an alternative of one new Or.
//------------------------------------------------------------------------------
Ptr<Conditions::Condition> BehaviourScriptManager::LoadConditionScripts(const zArray<zString>& names, bool orCombine,
                                                                       Util::InfoLog* log)
{
    // a world without condition scripts has no reader: every name is then missing
    z_assert(!this->canScriptDBReader.isvalid() || this->canScriptDBReader->IsOpen());
    // Stays null when no name was found, with or-combine too, because the Or is created at the
    // first script that exists. Callers have to expect null.
    Ptr<Conditions::Condition> result;
    if (0 != log)
    {
        log->BeginSection("<ScriptManager>");
    }
    for (int i = 0; i < names.Size(); i++)
    {
        const int index = this->canScripts.FindIndex(names[i]);
        if (InvalidIndex == index)
        {
            ReportMissing(log, zString("Condition script '") + names[i] + "' does not exist!",
                          "Loading of conditions script",
                          "Managers::ScriptManager::LoadConditionScripts(const zArray<zString>&, bool)");
            continue;
        }
        this->canScriptDBReader->SetToRow(this->canScripts.ValueAtIndex(index));
        const zGuid block = this->canScriptDBReader->GetGuid(Attr::ConditionBlock);
        const zGuid start = this->canScriptDBReader->GetGuid(Attr::ConditionRef);
        Ptr<Conditions::Condition> condition = this->LoadConditionBlock(ConditionsTable, block, start);
        z_assert(condition.isvalid());
        // The Or has to exist before the first condition is stored. Otherwise the first script's
        // own And would become the result, and the later scripts would be added to that as further
        // demands.
        if (orCombine && !result.isvalid())
        {
            result = Conditions::Or::Create();
        }
        if (!result.isvalid())
        {
            // LoadConditionBlock wraps every block in a fresh And, so without or-combine the
            // result is that And, never the block's own root. Take script 1 as "a or b" and script
            // 2 as "c": the result is And(Or(a, b), And(c)). With or-combine it is Or(And(Or(a,
            // b)), And(c)). The test for Or therefore matches just the Or made above, not one that
            // came from the data.
            result = condition;
        }
        else if (result->IsA(Conditions::Or::RTTI))
        {
            static_cast<Conditions::Or*>(result.get())->AddCondition(condition);
        }
        else if (result->IsA(Conditions::And::RTTI))
        {
            static_cast<Conditions::And*>(result.get())->AddCondition(condition);
        }
        else
        {
            FatalError("ScriptManager->LoadCondition: Invalid Condition, must be Or or And");
        }
    }
    if (0 != log)
    {
        log->EndSection("</ScriptManager>");
    }
    return result;
}

// Wraps the action of one script in a new sequence. Unlike LoadActionScripts, it does not tolerate
// a missing script: the skipped name leaves an empty array and the size assert fails with the
// script's name, after the missing script has been reported.
Ptr<Actions::SequenceAction> BehaviourScriptManager::CreateSequenceFromScripts(const zString& scriptName)
{
    zArray<zString> names;
    names.Append(scriptName);
    zArray<Ptr<Actions::Action>> actions = this->LoadActionScripts(names);
    z_assert2(1 == actions.Size(), (zString("Wrong number of scripts (missing?): ") + scriptName).Get());
    Actions::Action* scriptAction = actions[0];
    z_assert(scriptAction);
    Ptr<Actions::SequenceAction> newAction = Actions::SequenceAction::Create();
    z_assert(newAction.isvalid());
    newAction->AppendAction(scriptAction);
    return newAction;
}

//------------------------------------------------------------------------------
//  Three passes over the block: read the rows, create one object per row
//  (a "Condition" row its whole condition block), link the objects by GUID.
//  Objects are linked, never copied, so a list named by two statements is
//  one list.
//------------------------------------------------------------------------------
Ptr<Actions::Action> BehaviourScriptManager::LoadStatementBlock(const zString& table, const zGuid& blockGuid,
                                                                const zGuid& startId)
{
    Db2::Reader* dbReader = 0;
    const zArray<int>& rows = BlockRows(table, blockGuid, startId, "statement", dbReader);

    zArray<Statement> statementList;
    // Maps a statement's GUID to its position in statementList, so the number stored is the size
    // before the append. All rows are read before any object is made; the later passes work from
    // these copies and do not need the reader's position.
    zDictionary<zGuid, int> statementListIndices;
    const char* emptyEntry = "ScriptManager: Cannot load script! Empty entry in table!!";
    for (int i = 0; i < rows.Size(); i++)
    {
        dbReader->SetToRow(rows[i]);
        Statement statement;
        statement.guid = dbReader->GetGuid(Attr::StatementGUID);
        statement.content = dbReader->GetString(Attr::StatementContent);
        statement.type = dbReader->GetString(Attr::StatementType);
        z_assert2(statement.guid.IsValid(), emptyEntry);
        z_assert2(statement.content.IsValid(), emptyEntry);
        z_assert2(statement.type.IsValid(), emptyEntry);
        statementListIndices.Add(statement.guid, statementList.Size());
        statementList.Append(statement);
    }

    // Creates the objects unlinked, because a row may refer to one further down. Take the rows r
    // (a list, content "i"), i ("If", content "c;t"), c ("Condition") and t ("Action"). This pass
    // makes an empty list for r, an empty if for i, and the finished condition c and action list
    // t. The next pass puts i into r, and c and t into i. With r as start GUID, the list of r is
    // returned.
    for (int i = 0; i < statementList.Size(); i++)
    {
        Statement& s = statementList[i];
        if (s.type == "Action")
        {
            zArray<Ptr<Actions::Action>> actions = Actions::Action::CreateActionListFromString(s.content);
            z_assert2(actions.Size() > 0, "Actions array is empty!");
            Ptr<Actions::ActionList> list = Actions::ActionList::Create();
            list->SetActions(actions);
            s.actionOrCondition.action = list.get();
        }
        else if (s.type == "Condition")
        {
            // built here, not in the link pass: an "If" may come before its condition in
            // the block's row order, and must not be linked to a stand-in
            const zArray<zString> blockAndStartId = s.content.Tokenize(";");
            // The content is "start;block": the start GUID comes first in the text but is the last
            // argument of LoadConditionBlock, hence the crossed indexes.
            z_assert(blockAndStartId.Size() == 2);
            s.actionOrCondition.condition = this->LoadConditionBlock(ConditionsTable, zGuid::FromString(blockAndStartId[1]),
                                                                     zGuid::FromString(blockAndStartId[0]));
        }
        else if (s.type == "If")
        {
            s.actionOrCondition.action = Actions::IfThenElseAction::Create();
        }
        else
        {
            // Any other type text counts as a list of statements; a misspelled type ends up here
            // too and is not reported as such.
            s.actionOrCondition.action = Actions::ActionList::Create();
        }
    }

    for (int i = 0; i < statementList.Size(); i++)
    {
        Statement& s = statementList[i];
        // These rows were finished in the pass above. Their content is action text or a pair of
        // GUIDs from the conditions table, so looking it up among the statements would fail the
        // asserts below.
        if (s.type == "Action" || s.type == "Condition")
        {
            continue;
        }
        z_assert(statementList[i].actionOrCondition.action.isvalid());
        const zArray<zString> contentElements = s.content.Tokenize(";");
        if (s.type == "If")
        {
            // The content is "condition;then" or "condition;then;else", each part the GUID of a
            // statement in this block. The first has to be a "Condition" row, the others rows that
            // hold an action; the asserts check this because the GUIDs themselves do not tell the
            // kinds apart. With two parts no else block is set.
            z_assert((contentElements.Size() == 2) || (contentElements.Size() == 3));
            Actions::IfThenElseAction* ifAction = static_cast<Actions::IfThenElseAction*>(s.actionOrCondition.action.get());
            int index = FindStatement(statementListIndices, contentElements[0]);
            z_assert(index != -1);
            z_assert(statementList[index].actionOrCondition.condition.isvalid());
            ifAction->SetCondition(statementList[index].actionOrCondition.condition);
            index = FindStatement(statementListIndices, contentElements[1]);
            z_assert(index != -1);
            z_assert(statementList[index].actionOrCondition.action.isvalid());
            ifAction->SetThenBlock(statementList[index].actionOrCondition.action);
            if (3 == contentElements.Size())
            {
                index = FindStatement(statementListIndices, contentElements[2]);
                z_assert(index != -1);
                z_assert(statementList[index].actionOrCondition.action.isvalid());
                ifAction->SetElseBlock(statementList[index].actionOrCondition.action);
            }
            continue;
        }
        z_assert(contentElements.Size() > 0);
        zArray<Ptr<Actions::Action>> listActions;
        // The list gets its actions in the order the GUIDs are named in the content, whatever the
        // order of the rows in the table. A reference to a "Condition" row fails here, as it has
        // no action.
        for (int e = 0; e < contentElements.Size(); e++)
        {
            const int index = FindStatement(statementListIndices, contentElements[e]);
            z_assert(index != -1);
            z_assert(statementList[index].actionOrCondition.action.isvalid());
            listActions.Append(statementList[index].actionOrCondition.action);
        }
        Actions::Action* newActionList = s.actionOrCondition.action;
        z_assert(newActionList->IsA(Actions::ActionList::RTTI));
        static_cast<Actions::ActionList*>(newActionList)->SetActions(listActions);
    }

    // The start has to be a row that became an ActionList, so an "Action" row or a list will do,
    // but a "Condition" row fails the assert before. The check on the GUID comes first because the
    // lookup after it takes the entry for granted.
    z_assert(statementListIndices.Contains(startId));
    const int index = statementListIndices[startId];
    z_assert(statementList[index].actionOrCondition.action.isvalid());
    z_assert(statementList[index].actionOrCondition.action->IsA(Actions::ActionList::RTTI));
    return statementList[index].actionOrCondition.action;
}

//------------------------------------------------------------------------------
Ptr<Conditions::Condition> BehaviourScriptManager::LoadConditionBlock(const zString& table, const zGuid& blockGuid,
                                                                     const zGuid& startId)
{
    Db2::Reader* dbReader = 0;
    const zArray<int>& rows = BlockRows(table, blockGuid, startId, "condition", dbReader);

    // One index serves contents, types and conditions alike: each row adds exactly one entry to
    // each of them, in the same order. A new condition type must keep to this, or the GUIDs would
    // lead to the wrong objects.
    zDictionary<zGuid, int> conditionGuids;
    zArray<zString> contents;
    zArray<zString> types;
    for (int i = 0; i < rows.Size(); i++)
    {
        dbReader->SetToRow(rows[i]);
        conditionGuids.Add(dbReader->GetGuid(Attr::ConditionGUID), contents.Size());
        contents.Append(dbReader->GetString(Attr::ConditionContent));
        types.Append(dbReader->GetString(Attr::ConditionType));
    }

    zArray<Ptr<Conditions::Condition>> conditions;
    for (int i = 0; i < contents.Size(); i++)
    {
        if (types[i] == "Atom")
        {
            zArray<Ptr<Conditions::Condition>> condition = Conditions::Condition::CreateConditionListFromString(contents[i]);
            // The text is parsed as a list, but the row's GUID can stand for one condition only.
            // No result fails here as well as several.
            z_assert2(condition.Size() == 1, "More than one element in atom condition");
            conditions.Append(condition[0]);
        }
        else if (types[i] == "Or")
        {
            conditions.Append(Conditions::Or::Create());
        }
        else if (types[i] == "Not")
        {
            conditions.Append(Conditions::Not::Create());
        }
        else
        {
            // As with the statements, any type text that is not known counts as the general case,
            // here an And.
            conditions.Append(Conditions::And::Create());
        }
    }

    for (int i = 0; i < contents.Size(); i++)
    {
        if (types[i] == "Atom")
        {
            continue;
        }
        const zArray<zString> condGuids = contents[i].Tokenize(";");
        zArray<Ptr<Conditions::Condition>> linked;
        for (int index = 0; index < condGuids.Size(); index++)
        {
            // Resolves each GUID to the object made in the pass above, so a condition may name
            // rows before or after its own. A GUID outside the block fails the assert.
            z_assert(conditionGuids.Contains(zGuid::FromString(condGuids[index])));
            linked.Append(conditions[conditionGuids[zGuid::FromString(condGuids[index])]]);
        }
        if (types[i] == "Or")
        {
            z_assert2(linked.Size() > 0, "Or condition has no content");
            static_cast<Conditions::Or*>(conditions[i].get())->SetConditions(linked);
        }
        else if (types[i] == "Not")
        {
            // only the first named condition is negated
            z_assert2(linked.Size() > 0, "Not condition has no content");
            static_cast<Conditions::Not*>(conditions[i].get())->SetCondition(linked[0]);
        }
        else
        {
            z_assert2(linked.Size() > 0, "And condition has no content");
            static_cast<Conditions::And*>(conditions[i].get())->SetConditions(linked);
        }
    }

    z_assert(conditionGuids.Contains(startId));
    // The extra And makes the return type uniform, whatever the start row is. LoadConditionScripts
    // depends on it: it adds later scripts to the first result, and without the wrapper a script
    // whose start row is an Or would take them as alternatives, while an "Atom" would run into its
    // FatalError.
    Ptr<Conditions::And> result = Conditions::And::Create();
    result->AddCondition(conditions[conditionGuids[startId]]);
    return result.get();
}

//------------------------------------------------------------------------------
Ptr<Actions::Action> BehaviourScriptManager::LoadOptionalStatements(const zGuid& ref, const zGuid& block)
{
    // Takes the start GUID first, the other way round from LoadStatementBlock. Both GUIDs must be
    // set; with one or both unset the result is an empty list, not null, so BuildState can call
    // SetEntity on it without a test.
    if (ref.IsValid() && block.IsValid())
    {
        return this->LoadStatementBlock(StatementsTable, block, ref);
    }
    return Actions::ActionList::Create();
}

Ptr<FSM::State> BehaviourScriptManager::BuildState(const StateRecord& record)
{
    z_assert(this->stateDBReader.isvalid() && this->stateDBReader->IsOpen());
    this->stateDBReader->SetToRow(record.stateRow);
    Ptr<FSM::State> state = FSM::State::Create();
    state->SetName(this->stateDBReader->GetString(Attr::StateName));
    // copied before the blocks are built: those read other tables only, but the GUIDs are
    // small and the order of reads then does not matter
    const zGuid entryRef = this->stateDBReader->GetGuid(Attr::OnEntryStatementRef);
    const zGuid entryBlock = this->stateDBReader->GetGuid(Attr::OnEntryStatementBlock);
    const zGuid frameRef = this->stateDBReader->GetGuid(Attr::OnFrameStatementRef);
    const zGuid frameBlock = this->stateDBReader->GetGuid(Attr::OnFrameStatementBlock);
    const zGuid exitRef = this->stateDBReader->GetGuid(Attr::OnExitStatementRef);
    const zGuid exitBlock = this->stateDBReader->GetGuid(Attr::OnExitStatementBlock);
    Ptr<Actions::Action> enter = this->LoadOptionalStatements(entryRef, entryBlock);
    // The entity is set on the top action of each block before the state receives it. It comes
    // from the member that CreateStateMachine fills, so BuildState must not be called before that.
    enter->SetEntity(this->stateMachineEntity);
    state->SetEnterAction(enter);
    Ptr<Actions::Action> frame = this->LoadOptionalStatements(frameRef, frameBlock);
    frame->SetEntity(this->stateMachineEntity);
    state->SetFrameAction(frame);
    Ptr<Actions::Action> exit = this->LoadOptionalStatements(exitRef, exitBlock);
    exit->SetEntity(this->stateMachineEntity);
    state->SetExitAction(exit);

    // Transitions are added in the order of their table rows, as IndexStateMachines collected
    // them. The target is passed on as a name; whether the machine has such a state is not checked
    // here.
    for (int i = 0; i < record.transitionRows.Size(); i++)
    {
        z_assert(this->transitionDBReader.isvalid() && this->transitionDBReader->IsOpen());
        this->transitionDBReader->SetToRow(record.transitionRows[i]);
        Ptr<FSM::Transition> transition = FSM::Transition::Create();
        transition->SetTargetState(this->transitionDBReader->GetString(Attr::ToState));
        const zGuid refGuid = this->transitionDBReader->GetGuid(Attr::ConditionRef);
        const zGuid blockGuid = this->transitionDBReader->GetGuid(Attr::ConditionBlock);
        const zGuid statementRef = this->transitionDBReader->GetGuid(Attr::StatementRef);
        const zGuid statementBlock = this->transitionDBReader->GetGuid(Attr::StatementBlock);
        // A condition is compulsory for a transition, whereas its statements are optional and
        // become an empty list when unset. A transition meant to fire at once still needs a
        // condition block.
        z_assert(refGuid.IsValid() && blockGuid.IsValid());
        Ptr<Conditions::Condition> condition = this->LoadConditionBlock(ConditionsTable, blockGuid, refGuid);
        z_assert(condition.isvalid());
        condition->SetEntity(this->stateMachineEntity);
        transition->SetCondition(condition);
        Ptr<Actions::Action> actionList = this->LoadOptionalStatements(statementRef, statementBlock);
        z_assert(actionList.isvalid());
        actionList->SetEntity(this->stateMachineEntity);
        transition->SetAction(actionList);
        z_assert(transition.isvalid());
        state->AddTransition(transition);
    }
    return state;
}

Ptr<FSM::StateMachine> BehaviourScriptManager::CreateStateMachine(const zString& stateMachineName, Game::Entity* entity)
{
    z_assert(stateMachineName.IsValid());
    z_assert(entity != 0);
    // Tells a world without machines, or a manager already deactivated, from a misspelled name,
    // which the assert on the index below reports.
    z_assert2(this->stateMachineDBReader.isvalid() && this->stateMachineDBReader->IsOpen(),
              "the world database has no state machines");
    // Handed to BuildState through this member instead of an argument, so it must be set before
    // the loop below. Nothing here resets it; the next call replaces it, and until then it still
    // refers to this entity.
    this->stateMachineEntity = entity;
    Ptr<FSM::StateMachine> machine = FSM::StateMachine::Create();
    machine->SetName(stateMachineName);
    machine->SetEntity(entity);
    const int index = this->stateMachines.FindIndex(stateMachineName);
    z_assert2(index != InvalidIndex, (zString("no state machine named '") + stateMachineName + "'").Get());
    // a copy: building the states must not depend on the index staying put
    const zArray<StateRecord> records = this->stateMachines.ValueAtIndex(index);
    for (int i = 0; i < records.Size(); i++)
    {
        Ptr<FSM::State> state = this->BuildState(records[i]);
        // Each call builds its own states, actions and conditions from the tables, so two entities
        // with the same machine name share none of these objects.
        z_assert(state.isvalid());
        machine->AddState(state);
    }
    return machine;
}

//------------------------------------------------------------------------------
void BehaviourScriptManager::ReloadScripts()
{
    // Close, reload, reopen, in this order: reopening rebuilds the name indexes, which is needed
    // because rows may have moved, and the block tables are fresh before a script can be loaded
    // again. Tables that were never registered are skipped. The machine readers and their index
    // are left alone, so changes to the three machine tables do not arrive this way, while
    // machines created afterwards do use the reloaded blocks.
    this->CloseScriptReaders();
    if (ScriptTemplateManager::HasInstance())
    {
        ScriptTemplateManager* templates = ScriptTemplateManager::Instance();
        if (templates->HasTable(ConditionsTable))
        {
            templates->ReloadTable(ConditionsTable);
        }
        if (templates->HasTable(StatementsTable))
        {
            templates->ReloadTable(StatementsTable);
        }
    }
    this->OpenScriptReaders();
}
}
