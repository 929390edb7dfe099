#pragma once
//------------------------------------------------------------------------------
//  Properties::ActionPlayerProperty: plays an entity's actions over frames.
//
//  An action handed to the entity in a Message::ActionStart waits as the
//  pending action; at the next begin-frame it becomes the current action (a
//  current action it replaces is retired without Finish: a newer order
//  simply takes over) and gets the entity. In that call and every later
//  begin-frame the current action is triggered once; when it answers false
//  it is dropped. Retired actions stay alive until the next hand-over, so an
//  action replaced from inside its own step is not destroyed under it.
//
//  Beside the current action it holds a base action (a background action
//  list); both are saved in the entity's "CurrAction" as action-reader text:
//  a bool and, when true, the base action's record, then a bool and the
//  current action's record. A damaged text is logged and the entity loads
//  idle; the rest of the game loads.
//
//  Asked the plain condition (Conditions::HasForcedAction and others with
//  the plain condition's id), it answers whether a current action runs.
//
//  Actions::SetBaseAction makes its action the pending base action;
//  Actions::RunBaseAction steps the base action once while no action is
//  current; Actions::ExecuteForcedActions applies the pending actions now
//  and steps the current one; Message::ActionStop finishes and drops the
//  current and the pending action.
//
//  Message::GetActionPlayerInfo is answered with the class name of the
//  child the running sequence is in ("" when idle; a current action that is
//  no sequence answers its own class name). A Message::ActionStart that cuts
//  the player character's animation short leaves AnimPlays towards Normal
//  and clears a half-started talk of the dialog manager; so does a talk
//  (a sequence ending in Actions::ForceDialog) replaced or stopped before
//  its dialog was forced.
//
//  "BaseActionScript" names a preset action script that becomes the base
//  action at the first activation; the name is then cleared, so a saved
//  game does not load it again. Active in the live pool only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"
#include "story/action.h"
#include "util/zarray.h"

namespace Properties
{
class ActionPlayerProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(ActionPlayerProperty);

public:
    ActionPlayerProperty();
    ~ActionPlayerProperty() override;

    // the plain Conditions::Condition, Message::GetActionPlayerInfo, Message::ActionStart,
    // Message::ActionStop and the base-action actions
    void SetupAcceptedMessages() override;
    // an ActionStart's action becomes the pending action; a plain condition is answered
    // with whether there is a current action; msg must not be null
    void HandleMessage(Message::Msg* msg) override;
    // the live pool only
    int GetActiveEntityPools() const override;
    // "BaseActionScript", "CurrAction", "BaseAction"
    void SetupDefaultAttributes() override;
    // begin-frame
    void SetupCallbacks() override;
    // the preset of "BaseActionScript" becomes the base action, once
    void OnActivate() override;
    // restores the actions from "CurrAction"; nothing may run yet
    void OnLoad() override;
    // hand-over, then the actions into "CurrAction"
    void OnSave() override;
    // hand-over, then one step of the current action
    void OnBeginFrame() override;

    // null when idle
    Actions::Action* GetCurrentAction() const;
    Actions::Action* GetBaseAction() const;
    // the action waiting for the next begin-frame; null when none
    Actions::Action* GetPendingAction() const;

    // the class name of what runs: the running child of a sequence; "" when idle
    zString GetRunningActionClass() const;

private:
    // an ActionStart over the player character's animation: AnimPlays left, talk start cleared
    void LeaveAnimPlays();
    // an action dropped before its end: a talk it was walking to is no longer starting
    void DropAction(Actions::Action* action) const;
    // pending actions take over; retired ones are released
    void HandOver();
    // Message::ActionStop: the current action finished and dropped, the pending one dropped
    void Stop();
    // Actions::RunBaseAction: one step of the base action while no action is current; a
    // finished base action is dropped
    void StepBaseAction();
    // the previous holder retires; a new action gets the entity
    void SetCurrentAction(Actions::Action* action);
    void SetBaseAction(Actions::Action* action);

    Ptr<Actions::Action> currAction;
    Ptr<Actions::Action> baseAction;
    zArray<Ptr<Actions::Action>> retiredActions;
    Ptr<Actions::Action> nextBaseAction;
    Ptr<Actions::Action> nextAction;
    bool clearBase = false;   // an Actions::ClearBaseAction came: the base action goes at the next frame
};

//------------------------------------------------------------------------------
inline Actions::Action* ActionPlayerProperty::GetCurrentAction() const
{
    return this->currAction.get_unsafe();
}

inline Actions::Action* ActionPlayerProperty::GetBaseAction() const
{
    return this->baseAction.get_unsafe();
}

inline Actions::Action* ActionPlayerProperty::GetPendingAction() const
{
    return this->nextAction.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Properties::ActionPlayerProperty);

namespace Attr
{
// the name of a preset action script that becomes the base action once per game
extern const StringAttributeDefinition BaseActionScript;
// the saved base and current action, as action-reader text
extern const StringAttributeDefinition CurrAction;
extern const StringAttributeDefinition BaseAction;
}
