#include "properties/behaviour/behaviourproperty.h"

#include "actions/behaviour/performmoveandturnto.h"
#include "actions/character/doturnto.h"
#include "actions/script/sendaction.h"
#include "actions/sequenceaction.h"
#include "fsm/statemachine.h"
#include "game/entity.h"
#include "kernel/zassert.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "msg/behaviour/getbehaviourinfo.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::BehaviourProperty, "Properties::BehaviourProperty", Game::Property);

namespace Attr
{
const StringAttributeDefinition Behaviour("Behaviour", ReadWrite, zString());
}

namespace Properties
{
BehaviourProperty::BehaviourProperty()
{
}

BehaviourProperty::~BehaviourProperty()
{
}

//------------------------------------------------------------------------------
void BehaviourProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::GetBehaviourInfo::Id);
    this->RegisterMessage(Actions::DoTurnTo::Id);
    Game::Property::SetupAcceptedMessages();
}

int BehaviourProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

void BehaviourProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::Behaviour);
}

void BehaviourProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, BeginFrame);
}

FSM::StateMachine* BehaviourProperty::GetStateMachine() const
{
    return this->stateMachine.get_unsafe();
}

//------------------------------------------------------------------------------
void BehaviourProperty::OnActivate()
{
    Game::Property::OnActivate();
    const zString behaviour = this->GetEntity()->GetString(Attr::Behaviour);
    if (behaviour.IsEmpty())
    {
        return;
    }
    this->stateMachine = Managers::BehaviourScriptManager::Instance()->CreateStateMachine(behaviour, this->GetEntity());
    z_assert(this->stateMachine.isvalid());
    // entering the first state may run actions that drop this property: held
    Ptr<BehaviourProperty> self(this);
    Ptr<FSM::StateMachine> machine = this->stateMachine;
    machine->Open();
}

void BehaviourProperty::OnDeactivate()
{
    if (this->stateMachine.isvalid())
    {
        Ptr<FSM::StateMachine> machine = this->stateMachine;
        this->stateMachine = 0;
        if (machine->IsOpen())
        {
            machine->Close();
        }
    }
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
//  The step may deactivate the entity (and release the machine here): both
//  are held for it.
//------------------------------------------------------------------------------
void BehaviourProperty::OnBeginFrame()
{
    if (!this->stateMachine.isvalid() || !this->stateMachine->IsOpen())
    {
        return;
    }
    Ptr<BehaviourProperty> self(this);
    Ptr<FSM::StateMachine> machine = this->stateMachine;
    machine->OnFrame();
}

//------------------------------------------------------------------------------
void BehaviourProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Message::GetBehaviourInfo::Id))
    {
        if (this->stateMachine.isvalid() && this->stateMachine->IsOpen())
        {
            Message::GetBehaviourInfo* info = static_cast<Message::GetBehaviourInfo*>(msg);
            info->SetBehaviour(this->GetEntity()->GetString(Attr::Behaviour));
            FSM::State* current = this->stateMachine->GetCurrentState();
            info->SetState(current ? current->GetName() : zString());
        }
        return;
    }
    if (msg->CheckId(Actions::DoTurnTo::Id))
    {
        Actions::DoTurnTo* request = static_cast<Actions::DoTurnTo*>(msg);
        Ptr<Game::Entity> target = request->GetTargetEntity();
        z_assert2(target.isvalid(), "0 != targetEntity");
        Ptr<Actions::PerformMoveAndTurnTo> turn = Actions::PerformMoveAndTurnTo::Create();
        turn->SetEntity(this->GetEntity());
        turn->SetTarget(request->GetTarget());
        turn->SetModal(true);
        turn->SetTurnOnly(true);
        Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
        sequence->AppendAction(turn, true);
        Ptr<Actions::SendAction> send = Actions::SendAction::Create();
        send->SetAction(sequence);
        send->SetReceiver(this->GetEntity());
        send->Execute();
        return;
    }
    Game::Property::HandleMessage(msg);
}
}
