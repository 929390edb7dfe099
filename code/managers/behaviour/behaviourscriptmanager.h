#pragma once
//------------------------------------------------------------------------------
//  Managers::BehaviourScriptManager: turns the designers' behaviour scripts
//  of the world database into live objects on request, and holds the hook
//  user and hook target that script-hook actions set while their scripts
//  run.
//
//  - Action scripts ("_Scripts_ActionScripts") are statement blocks of
//    "_Scripts_Statements"; one becomes an Actions::ActionList, with
//    Actions::IfThenElseAction branches where the block has "If" rows.
//  - Condition scripts ("_Scripts_ConditionScripts") are condition blocks
//    of "_Scripts_Conditions"; one becomes a tree of And, Or, Not and plain
//    conditions, topped by an And.
//  - State machines ("_Script_StateMachines", "_Script_StateMachineStates",
//    "_Script_StateTransitions") become closed FSM::StateMachine objects;
//    a state receives the transitions whose "MachineName" + "_" +
//    "StateName" equals its "Id".
//
//  Every request builds new objects from the rows: nothing built is cached,
//  so a script run twice starts fresh. Inside one block an object named by
//  two statements is shared, not copied. Blocks are read through the script
//  template manager, which must be active.
//
//  The rows are the program's own data: a malformed row (an empty column, a
//  GUID that is not in its block, a start that is not an action list) stops
//  the program. A script name the tables do not have is not fatal: it is
//  reported to the caller's log, or to the log manager, and skipped. A
//  world database without one of the script tables simply has none of its
//  scripts (logged once). A name listed twice: the first row counts, the
//  others are logged. Its texts call it "Managers::ScriptManager".
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"
#include "story/action.h"
#include "story/condition.h"
#include "util/infolog.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zguid.h"
#include "util/zstring.h"

namespace Db2
{
class Reader;
}
namespace FSM
{
class StateMachine;
class State;
}
namespace Actions
{
class SequenceAction;
}

namespace Managers
{
class BehaviourScriptManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(BehaviourScriptManager);

public:
    // one statement while its block is built
    struct Statement
    {
        zGuid guid;
        zString content;
        zString type;
        struct
        {
            Ptr<Actions::Action> action;            // none for "Condition"
            Ptr<Conditions::Condition> condition;   // only for "Condition"
        } actionOrCondition;
    };
    // one state of a machine, in table order
    struct StateRecord
    {
        bool isStartState = false;   // kept for the data; a machine opens in its first state
        int stateRow = 0;            // row in "_Script_StateMachineStates"
        zArray<int> transitionRows;  // rows in "_Script_StateTransitions", in table order
    };

    // fatal when one exists already
    BehaviourScriptManager();
    ~BehaviourScriptManager() override;
    // fatal when none exists
    static BehaviourScriptManager* Instance();
    static bool HasInstance();

    // opens the readers, indexes the script names and the machines, registers the block
    // tables with the script template manager
    void OnActivate() override;
    // closes the readers
    void OnDeactivate() override;

    // one action list per name found, in the order of the names; a missing name goes to the
    // log (may be null: then to the log manager) and is skipped
    zArray<Ptr<Actions::Action>> LoadActionScripts(const zArray<zString>& names, Util::InfoLog* log = 0);
    // all found scripts combined into one condition (see the .cc); null when none is found
    Ptr<Conditions::Condition> LoadConditionScripts(const zArray<zString>& names, bool orCombine,
                                                   Util::InfoLog* log = 0);
    bool HasActionScript(const zString& name) const;
    bool HasConditionScript(const zString& name) const;
    bool HasStateMachine(const zString& name) const;
    // exactly one action script, wrapped in a new sequence; a missing script is fatal
    Ptr<Actions::SequenceAction> CreateSequenceFromScripts(const zString& scriptName);
    // the named machine (non-empty, indexed) for the entity (not null), closed: the caller
    // opens, steps and closes it
    Ptr<FSM::StateMachine> CreateStateMachine(const zString& stateMachineName, Game::Entity* entity);
    // rereads the action and condition script tables and their blocks; the machines' index
    // stays as it was
    void ReloadScripts();

    // the hook entities, null when unset; the manager never reads them itself
    Game::Entity* GetTargetEntity() const;
    Game::Entity* GetUserEntity() const;
    void SetTargetEntity(Game::Entity* e);
    void SetUserEntity(Game::Entity* e);
    void ClearHookEntities();

    // the start statement's action list of the block of the statement table
    Ptr<Actions::Action> LoadStatementBlock(const zString& table, const zGuid& blockGuid, const zGuid& startId);
    // an And over the start condition of the block of the condition table
    Ptr<Conditions::Condition> LoadConditionBlock(const zString& table, const zGuid& blockGuid, const zGuid& startId);

private:
    // a new open reader of the table, or null (logged) when the world database lacks it
    static Ptr<Db2::Reader> OpenReader(const char* table);
    // reader, name index: first row of a name wins, later ones are logged
    static void IndexNames(Db2::Reader* reader, const char* table, zDictionary<zString, int>& index);
    void OpenScriptReaders();
    void CloseScriptReaders();
    void IndexStateMachines();
    // the state of the record, its actions and transitions
    Ptr<FSM::State> BuildState(const StateRecord& record);
    // the list of a (ref, block) pair, or a new empty list when either is unset
    Ptr<Actions::Action> LoadOptionalStatements(const zGuid& ref, const zGuid& block);
    // "Action script '<name>' does not exist!" and its condition twin
    static void ReportMissing(Util::InfoLog* log, const zString& text, const char* description, const char* source);

    static BehaviourScriptManager* Singleton;

    zDictionary<zString, zArray<StateRecord>> stateMachines;
    zDictionary<zString, int> onScripts;    // action-script name -> row
    zDictionary<zString, int> canScripts;   // condition-script name -> row
    Ptr<Db2::Reader> stateMachineDBReader;
    Ptr<Db2::Reader> stateDBReader;
    Ptr<Db2::Reader> transitionDBReader;
    Ptr<Db2::Reader> onScriptDBReader;
    Ptr<Db2::Reader> canScriptDBReader;
    Ptr<Game::Entity> stateMachineEntity;   // of the machine built last
    Ptr<Game::Entity> hookTarget;
    Ptr<Game::Entity> hookUser;
};

//------------------------------------------------------------------------------
inline Game::Entity* BehaviourScriptManager::GetTargetEntity() const
{
    return this->hookTarget.get_unsafe();
}

inline Game::Entity* BehaviourScriptManager::GetUserEntity() const
{
    return this->hookUser.get_unsafe();
}

inline void BehaviourScriptManager::SetTargetEntity(Game::Entity* e)
{
    this->hookTarget = e;
}

inline void BehaviourScriptManager::SetUserEntity(Game::Entity* e)
{
    this->hookUser = e;
}

inline void BehaviourScriptManager::ClearHookEntities()
{
    this->hookTarget = nullptr;
    this->hookUser = nullptr;
}
}

namespace Attr
{
extern const StringAttributeDefinition ScriptName;
extern const GuidAttributeDefinition StatementRef;
extern const GuidAttributeDefinition StatementBlock;
extern const GuidAttributeDefinition StatementBlockGUID;
extern const GuidAttributeDefinition StatementGUID;
extern const StringAttributeDefinition StatementContent;
extern const StringAttributeDefinition StatementType;
extern const StringAttributeDefinition StartState;
extern const StringAttributeDefinition MachineName;
extern const StringAttributeDefinition StateName;
extern const StringAttributeDefinition ToState;
extern const GuidAttributeDefinition OnEntryStatementRef;
extern const GuidAttributeDefinition OnEntryStatementBlock;
extern const GuidAttributeDefinition OnFrameStatementRef;
extern const GuidAttributeDefinition OnFrameStatementBlock;
extern const GuidAttributeDefinition OnExitStatementRef;
extern const GuidAttributeDefinition OnExitStatementBlock;
}
