#include "properties/behaviour/actionplayerproperty.h"

#include "actions/actionlist.h"
#include "actions/behaviour/continuousaction.h"
#include "actions/dialog/forcedialog.h"
#include "actions/script/clearbaseaction.h"
#include "actions/script/executeforcedactions.h"
#include "actions/script/runbaseaction.h"
#include "actions/script/setbaseaction.h"
#include "actions/sequenceaction.h"
#include "actions/vekaction.h"
#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "kernel/zlog.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/story/vekdialogmanager.h"
#include "msg/behaviour/actionstart.h"
#include "msg/behaviour/actionstop.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "ui/console.h"
#include "story/actionreader.h"
#include "story/condition.h"

namespace
{
// the running child names of an animation the player character must not be torn out of silently
const char* const PlayAnimationExClass = "Actions::PlayAnimationEx";
const char* const PlayAnimationClass = "Actions::PlayAnimation";
}

FOUNDATION_IMPLEMENT_CLASS(Properties::ActionPlayerProperty, "Properties::ActionPlayerProperty", Game::Property);

namespace Attr
{
const StringAttributeDefinition BaseActionScript("BaseActionScript", ReadOnly, zString());
const StringAttributeDefinition CurrAction("CurrAction", ReadOnly, zString());
const StringAttributeDefinition BaseAction("BaseAction", ReadOnly, zString());
}

namespace Properties
{
//------------------------------------------------------------------------------
ActionPlayerProperty::ActionPlayerProperty()
{
}

ActionPlayerProperty::~ActionPlayerProperty()
{
}

//------------------------------------------------------------------------------
void ActionPlayerProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Conditions::Condition::Id);
    this->RegisterMessage(Message::GetActionPlayerInfo::Id);
    this->RegisterMessage(Message::ActionStart::Id);
    this->RegisterMessage(Actions::ClearBaseAction::Id);
    this->RegisterMessage(Actions::SetBaseAction::Id);
    this->RegisterMessage(Actions::RunBaseAction::Id);
    this->RegisterMessage(Actions::ExecuteForcedActions::Id);
    this->RegisterMessage(Message::ActionStop::Id);
    Game::Property::SetupAcceptedMessages();
}

void ActionPlayerProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Message::GetActionPlayerInfo::Id))
    {
        static_cast<Message::GetActionPlayerInfo*>(msg)->SetActionClass(this->GetRunningActionClass());
        return;
    }
    if (msg->CheckId(Message::ActionStart::Id))
    {
        this->LeaveAnimPlays();
        // an earlier pending action is released unrun
        this->DropAction(this->nextAction.get_unsafe());
        this->nextAction = static_cast<Message::ActionStart*>(msg)->GetAction();
        return;
    }
    if (msg->CheckId(Actions::ClearBaseAction::Id))
    {
        // the running base action may be the one that sent this: it goes at the next frame
        this->nextBaseAction = 0;
        this->clearBase = true;
        return;
    }
    if (msg->CheckId(Actions::SetBaseAction::Id))
    {
        this->nextBaseAction = static_cast<Actions::SetBaseAction*>(msg)->GetAction();
        return;
    }
    if (msg->CheckId(Message::ActionStop::Id))
    {
        this->Stop();
        return;
    }
    if (msg->CheckId(Actions::ExecuteForcedActions::Id))
    {
        // the frame's own step, now: hand-over, then one step of the current action. The
        // sender may be the running action, which the hand-over retires: held until the
        // message is done
        Ptr<Actions::Action> running = this->currAction;
        zArray<Ptr<Actions::Action>> retired = this->retiredActions;
        this->OnBeginFrame();
        return;
    }
    if (msg->CheckId(Actions::RunBaseAction::Id))
    {
        this->StepBaseAction();
        return;
    }
    if (msg->CheckId(Conditions::Condition::Id))
    {
        // the plain question: is the entity running an action of its own (the base action
        // is background and does not count)
        static_cast<Conditions::Condition*>(msg)->SetResult(this->currAction.isvalid());
        return;
    }
    Game::Property::HandleMessage(msg);
}

//------------------------------------------------------------------------------
//  A sequence names the child it is in ("" before its first); any other
//  action stands for itself, so that a bare animation still counts as one.
//------------------------------------------------------------------------------
zString ActionPlayerProperty::GetRunningActionClass() const
{
    if (!this->currAction.isvalid())
    {
        return zString();
    }
    if (this->currAction->IsA(Actions::SequenceAction::RTTI))
    {
        return static_cast<Actions::SequenceAction*>(this->currAction.get())->GetCurrentActionName();
    }
    return zString(this->currAction->GetRtti()->GetName());
}

//------------------------------------------------------------------------------
//  A new order that cuts the player character's animation short would leave
//  the game in AnimPlays (the animation's own end resets it) and a talk it
//  was walking to half started: both are undone here.
//------------------------------------------------------------------------------
void ActionPlayerProperty::LeaveAnimPlays()
{
    const zString running = this->GetRunningActionClass();
    if ((running != PlayAnimationExClass && running != PlayAnimationClass) || this->GetEntity()->GetCategory() != "PC")
    {
        return;
    }
    if (Managers::UserInteraction::HasInstance())
    {
        Managers::UserInteraction::Instance()->ResetGameState(Managers::UserInteraction::Normal,
                                                              Managers::UserInteraction::AnimPlays);
    }
    if (UI::Console::HasInstance())
    {
        UI::Console::Instance()->Print("ActionPlayerProperty:: reset game animPlays state!!");
    }
    if (Managers::VekDialogManager::HasInstance())
    {
        Managers::VekDialogManager::Instance()->SetDialogStarting(false);
        Managers::VekDialogManager::Instance()->SetDialogStartCancelled(false);
    }
}

//------------------------------------------------------------------------------
//  A talk is a walk to the speaker ending in Actions::ForceDialog; the
//  dialog manager counts it as starting from when it is handed over. A talk
//  replaced or stopped before its ForceDialog ran never starts the dialog:
//  the manager must not go on waiting for it (it would hold the next click).
//------------------------------------------------------------------------------
void ActionPlayerProperty::DropAction(Actions::Action* action) const
{
    if (0 == action || !action->IsA(Actions::SequenceAction::RTTI) || !Managers::VekDialogManager::HasInstance() ||
        !Managers::VekDialogManager::Instance()->IsDialogStarting())
    {
        return;
    }
    const Actions::SequenceAction* sequence = static_cast<Actions::SequenceAction*>(action);
    const zArray<Ptr<Actions::Action>>& children = sequence->GetActions();
    for (int i = (sequence->GetCurrentIndex() < 0) ? 0 : sequence->GetCurrentIndex(); i < children.Size(); i++)
    {
        if (children[i]->IsA(Actions::ForceDialog::RTTI))
        {
            Managers::VekDialogManager::Instance()->SetDialogStarting(false);
            return;
        }
    }
}

//------------------------------------------------------------------------------
int ActionPlayerProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

void ActionPlayerProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::BaseActionScript);
    this->GetEntity()->AddAttr(Attr::CurrAction);
    this->GetEntity()->AddAttr(Attr::BaseAction);
}

void ActionPlayerProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, BeginFrame);
}

//------------------------------------------------------------------------------
//  The preset becomes the base action once per game: the name is cleared
//  whether it loaded or not, and the saved game keeps it cleared. A preset
//  that does not start with an action list is a broken script table; it is
//  logged and the entity runs without a base action.
//------------------------------------------------------------------------------
void ActionPlayerProperty::OnActivate()
{
    Game::Property::OnActivate();
    const zString preset = this->GetEntity()->GetString(Attr::BaseActionScript);
    if (preset.IsEmpty())
    {
        return;
    }
    this->GetEntity()->SetString(Attr::BaseActionScript, zString());
    if (!Managers::BehaviourScriptManager::HasInstance())
    {
        return;
    }
    zArray<zString> names;
    names.Append(preset);
    const zArray<Ptr<Actions::Action>> presetActions =
        Managers::BehaviourScriptManager::Instance()->LoadActionScripts(names);
    if (presetActions.Size() == 0)
    {
        return;
    }
    if (!presetActions[0]->IsA(Actions::ActionList::RTTI))
    {
        LogPrintf("ActionPlayerProperty: the preset action script '%s' of '%s' is no action list; no base action\n",
                 preset.Get(), this->GetEntity()->GetString(Attr::Name).Get());
        return;
    }
    Ptr<Actions::SequenceAction> sequenceAction = Actions::SequenceAction::Create();
    sequenceAction->AppendAction(presetActions[0]);
    this->SetBaseAction(sequenceAction);
}

//------------------------------------------------------------------------------
void ActionPlayerProperty::SetCurrentAction(Actions::Action* action)
{
    if (this->currAction.isvalid())
    {
        this->retiredActions.Append(this->currAction);
    }
    this->currAction = action;
    if (0 != action)
    {
        action->SetEntity(this->GetEntity());
    }
}

void ActionPlayerProperty::SetBaseAction(Actions::Action* action)
{
    if (this->baseAction.isvalid())
    {
        this->retiredActions.Append(this->baseAction);
    }
    this->baseAction = action;
    if (0 != action)
    {
        action->SetEntity(this->GetEntity());
    }
}

void ActionPlayerProperty::HandOver()
{
    if (this->nextAction.isvalid())
    {
        Ptr<Actions::Action> next = this->nextAction;
        this->nextAction = 0;
        this->DropAction(this->currAction.get_unsafe());
        this->SetCurrentAction(next);
    }
    if (this->clearBase)
    {
        this->clearBase = false;
        this->SetBaseAction(0);
    }
    if (this->nextBaseAction.isvalid())
    {
        Ptr<Actions::Action> next = this->nextBaseAction;
        this->nextBaseAction = 0;
        this->SetBaseAction(next);
    }
    this->retiredActions.Clear();
}

//------------------------------------------------------------------------------
//  The step may remove this property or its entity, or hand the entity a new
//  action: both are held, and only the action that was stepped is dropped.
//------------------------------------------------------------------------------
void ActionPlayerProperty::OnBeginFrame()
{
    Ptr<ActionPlayerProperty> self(this);
    this->HandOver();
    if (!this->currAction.isvalid())
    {
        return;
    }
    Ptr<Game::Entity> entity = this->GetEntity();
    Ptr<Actions::Action> stepped = this->currAction;
    if (!stepped->Trigger() && (this->currAction == stepped))
    {
        this->currAction = 0;
    }
}

//------------------------------------------------------------------------------
//  Stopping drops the running and the pending action and finishes each that
//  is continuous (it lets go of its being; a sequence finishes its running
//  child); they retire rather than die, as the stop may come from inside
//  their own step. The base action stays.
//------------------------------------------------------------------------------
void ActionPlayerProperty::Stop()
{
    Ptr<Actions::Action> stopped[2] = {this->currAction, this->nextAction};
    if (this->nextAction.isvalid())
    {
        this->retiredActions.Append(this->nextAction);
        this->nextAction = 0;
    }
    this->SetCurrentAction(0);
    for (Ptr<Actions::Action>& action : stopped)
    {
        if (!action.isvalid())
        {
            continue;
        }
        this->DropAction(action);
        // a plain action has nothing to let go of: it is simply dropped
        if (action->IsA(Actions::ContinuousAction::RTTI))
        {
            static_cast<Actions::ContinuousAction*>(action.get())->Finish();
        }
    }
}

void ActionPlayerProperty::StepBaseAction()
{
    if (this->currAction.isvalid() || !this->baseAction.isvalid())
    {
        return;
    }
    Ptr<ActionPlayerProperty> self(this);
    Ptr<Actions::Action> stepped = this->baseAction;
    if (!stepped->Trigger() && (this->baseAction == stepped))
    {
        this->SetBaseAction(0);
    }
}

//------------------------------------------------------------------------------
void ActionPlayerProperty::OnSave()
{
    this->HandOver();
    Story::ActionReader writer;
    writer.WriteBool(this->baseAction.isvalid());
    if (this->baseAction.isvalid())
    {
        this->baseAction->Write(writer);
    }
    writer.WriteBool(this->currAction.isvalid());
    if (this->currAction.isvalid())
    {
        this->currAction->Write(writer);
    }
    this->GetEntity()->SetString(Attr::CurrAction, writer.GetText());
    Game::Property::OnSave();
}

//------------------------------------------------------------------------------
//  "CurrAction" comes from a saved game on disk: a text that cannot be read
//  is logged and the entity starts idle rather than with half its actions.
//------------------------------------------------------------------------------
void ActionPlayerProperty::OnLoad()
{
    z_assert(!this->currAction.isvalid());
    Game::Property::OnLoad();
    const zString saved = this->GetEntity()->GetString(Attr::CurrAction);
    if (saved.IsEmpty())
    {
        return;
    }
    Story::ActionReader reader;
    reader.SetText(saved);
    Ptr<Actions::Action> base;
    Ptr<Actions::Action> current;
    if (reader.ReadBool())
    {
        base = reader.ReadAction();
    }
    if (reader.ReadBool())
    {
        current = reader.ReadAction();
    }
    if (reader.HasFailed())
    {
        reader.LogDropped(this->GetEntity(), Attr::CurrAction.GetName());
        return;
    }
    this->SetBaseAction(base.get_unsafe());
    this->SetCurrentAction(current.get_unsafe());
}
}
