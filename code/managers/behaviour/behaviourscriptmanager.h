#pragma once
//------------------------------------------------------------------------------
//  Managers::BehaviourScriptManager: turns the designers' named action
//  scripts of the world database into live actions on request, and holds the
//  hook user and hook target that script-hook actions set while their
//  scripts run.
//
//  An action script is a row of "_Scripts_ActionScripts" ("ScriptName",
//  "StatementRef", "StatementBlock"); its statements are the rows of
//  "_Scripts_Statements" of that block, read through the script template
//  manager. A statement of type "Action" holds action texts joined by ";";
//  a statement of another list type names other statements of its block by
//  GUID, run in that order. Every request builds new actions: nothing is
//  cached, so a script run twice starts fresh.
//
//  Conditions, branches and state machines in scripts come with the
//  condition scripts; a statement of type "If" or "Condition" is logged and
//  left out. Unknown script names are logged, never fatal: they come from
//  story data. Its texts call it "Managers::ScriptManager".
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"
#include "story/action.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zguid.h"
#include "util/zstring.h"

namespace Db2
{
class Reader;
}

namespace Managers
{
class BehaviourScriptManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(BehaviourScriptManager);

public:
    // fatal when one exists already
    BehaviourScriptManager();
    ~BehaviourScriptManager() override;
    // fatal when none exists
    static BehaviourScriptManager* Instance();
    static bool HasInstance();

    // registers "_Scripts_Statements" with the script template manager and reads the names of
    // the action scripts; a world without these tables has no scripts
    void OnActivate() override;
    void OnDeactivate() override;

    // the actions of the named scripts, in order (one action list per script); unknown names
    // are logged and left out
    zArray<Ptr<Actions::Action>> LoadActionScripts(const zArray<zString>& names);
    bool HasActionScript(const zString& name) const;

    void SetHookUser(Game::Entity* e);
    Game::Entity* GetHookUser() const;
    void ClearHookUser();
    void SetHookTarget(Game::Entity* e);
    Game::Entity* GetHookTarget() const;
    void ClearHookTarget();

private:
    // the statement of the block with the GUID as one action; null when it is missing or
    // unsupported (logged); depth guards against statements naming each other in a loop
    Ptr<Actions::Action> BuildStatement(const zGuid& block, const zGuid& statement, int depth);

    static BehaviourScriptManager* Singleton;

    zDictionary<zString, int> onScripts;   // script name -> row in the action-script reader
    Ptr<Db2::Reader> onScriptDBReader;
    Ptr<Game::Entity> hookTarget;
    Ptr<Game::Entity> hookUser;
};

//------------------------------------------------------------------------------
inline void BehaviourScriptManager::SetHookUser(Game::Entity* e)
{
    this->hookUser = e;
}

inline Game::Entity* BehaviourScriptManager::GetHookUser() const
{
    return this->hookUser.get_unsafe();
}

inline void BehaviourScriptManager::ClearHookUser()
{
    this->hookUser = nullptr;
}

inline void BehaviourScriptManager::SetHookTarget(Game::Entity* e)
{
    this->hookTarget = e;
}

inline Game::Entity* BehaviourScriptManager::GetHookTarget() const
{
    return this->hookTarget.get_unsafe();
}

inline void BehaviourScriptManager::ClearHookTarget()
{
    this->hookTarget = nullptr;
}
}
FOUNDATION_REGISTER_CLASS(Managers::BehaviourScriptManager);

namespace Attr
{
extern const StringAttributeDefinition ScriptName;
extern const GuidAttributeDefinition StatementRef;
extern const GuidAttributeDefinition StatementBlock;
extern const GuidAttributeDefinition StatementBlockGUID;
extern const GuidAttributeDefinition StatementGUID;
extern const StringAttributeDefinition StatementContent;
extern const StringAttributeDefinition StatementType;
}
