#pragma once
//------------------------------------------------------------------------------
//  Properties::ScriptProperty: the on-action and can-action scripts that
//  level designers attach to an entity per kind of action (an action
//  class, such as Actions::Look).
//
//  Bindings, built once as the entity is loaded:
//  - "ScriptPreset": the rows of "_VEK_Preset" of that "PresetName" bind
//    "CanAction" or "OnAction" scripts ("PresetScriptName", comma
//    separated) to the action "PresetActionName" (without "Actions::").
//  - "ScriptOverride": "type:action:scripts;" entries; "on" replaces the
//    on-action scripts of the action, "can" its can-action condition.
//  - "LimitedScript": "action:script:charges[:target];" entries: on-action
//    scripts that run "charges" times (negative: always). They are used up
//    as they run, and the attribute is rewritten each time, so a saved game
//    keeps the charges left.
//  Entries that do not split as they must, actions the factory does not
//  know and scripts the world does not have are logged and skipped.
//
//  Messages: Message::OnAction and Message::CanAction answer (OR) whether
//  the entity has such scripts for the carried action's class;
//  Message::EvalCanAction evaluates the condition (AND); and
//  Message::ExecuteOnAction runs the static scripts, then the limited ones.
//  While a condition or script runs for a script-hook action, the behaviour
//  script manager's hook user and target are the action's; they are put
//  back afterwards.
//
//  Actions::AttachActionScript hands the hook target a limited record for
//  the action class in a Message::NewActionScript; an entity with a script
//  property takes that record among its own limited scripts (and into its
//  "LimitedScript"), so the attached script runs on its next such action.
//  Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/property.h"
#include "msg/behaviour/newactionscript.h"
#include "story/action.h"
#include "story/condition.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

namespace Properties
{
class ScriptProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(ScriptProperty);

public:
    // one limited on-action script: its name, target text, charges and sequence
    using LimitedScriptRecord = Message::NewActionScript::Script;

    ScriptProperty();
    ~ScriptProperty() override;

    // the four script messages, Actions::AttachActionScript, Message::NewActionScript
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;
    // "ScriptPreset", "ScriptOverride", "LimitedScript"
    void SetupDefaultAttributes() override;
    // builds the bindings when any of the three attributes is set
    void OnLoad() override;

    // the bindings of an action class ("Actions::Look")
    bool HasOnActionScripts(const zString& actionClass) const;
    bool HasCanActionScript(const zString& actionClass) const;
    // null without records of the class
    const zArray<LimitedScriptRecord>* GetLimitedScripts(const zString& actionClass) const;
    // the limited records as "LimitedScript" text ("Look:bell:2;Combine:x:-1:Self;")
    zString LimitedScriptsToString() const;

    // "Actions::" + name when the factory knows that class (and, when asked, it is a game
    // action), else empty (logged)
    static zString ResolveActionClass(const zString& name, bool gameActionOnly);

private:
    // the script-hook action's user and target become the hook entities
    static void SetHookEntities(Actions::Action* action);
    void EvalCanAction(Message::Msg* msg);
    void ExecuteOnAction(Message::Msg* msg);
    void AttachActionScript(Message::Msg* msg);
    // appends a record of the class, with the sequence of its script; false (logged) when the
    // world has no such script
    bool AddLimitedScript(const zString& actionClass, const zString& script, const zString& target, int charges);
    void AppendLimitedScript(const zString& actionClass, const LimitedScriptRecord& record);
    // the text replaces "LimitedScript"
    void WriteLimitedScripts();

    zDictionary<zString, Ptr<Conditions::Condition>> canActionScripts;
    zDictionary<zString, zArray<Ptr<Actions::Action>>> onActionScripts;
    zDictionary<zString, zArray<LimitedScriptRecord>> limitedScripts;
};
}
FOUNDATION_REGISTER_CLASS(Properties::ScriptProperty);

namespace Attr
{
// a preset name of "_VEK_Preset"
extern const StringAttributeDefinition ScriptPreset;
// "type:action:scripts;" entries that override the preset
extern const StringAttributeDefinition ScriptOverride;
// "action:script:charges[:target];" entries of the limited scripts
extern const StringAttributeDefinition LimitedScript;
// the columns of "_VEK_Preset"
extern const StringAttributeDefinition PresetName;
extern const StringAttributeDefinition PresetActionName;
extern const StringAttributeDefinition PresetType;
extern const StringAttributeDefinition PresetScriptName;
}
