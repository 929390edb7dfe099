#include "properties/behaviour/actionplayerproperty.h"

#include "actions/script/clearbaseaction.h"
#include "actions/script/executeforcedactions.h"
#include "actions/script/runbaseaction.h"
#include "actions/script/setbaseaction.h"
#include "actions/vekaction.h"
#include "game/entity.h"
#include "msg/behaviour/actionstart.h"
#include "msg/behaviour/actionstop.h"
#include "story/actionreader.h"
#include "story/condition.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::ActionPlayerProperty, "Properties::ActionPlayerProperty", Game::Property);

namespace Attr
{
const StringAttributeDefinition BaseActionScript("BaseActionScript", ReadWrite, zString());
const StringAttributeDefinition CurrAction("CurrAction", ReadWrite, zString());
const StringAttributeDefinition BaseAction("BaseAction", ReadWrite, zString());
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
    this->RegisterMessage(Message::ActionStart::Id);
    this->RegisterMessage(Conditions::Condition::Id);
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
    if (msg->CheckId(Message::ActionStart::Id))
    {
        // an earlier pending action is released unrun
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
//  Stopping finishes the running action (a continuous one lets go of its
//  being) and drops it with the pending one; it retires rather than dies,
//  as the stop may come from inside its own step.
//------------------------------------------------------------------------------
void ActionPlayerProperty::Stop()
{
    this->nextAction = 0;
    if (!this->currAction.isvalid())
    {
        return;
    }
    Ptr<Actions::Action> stopped = this->currAction;
    this->SetCurrentAction(0);
    if (stopped->IsA(Actions::VekAction::RTTI))
    {
        static_cast<Actions::VekAction*>(stopped.get())->Finish();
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
