#pragma once
//------------------------------------------------------------------------------
//  Properties::BehaviourProperty: a character's command executor and the
//  runner of its behaviour state machine.
//
//  While the entity is active and its "Behaviour" names a machine, the
//  behaviour script manager builds that machine for the entity, which opens
//  it (entering its first state) and steps it once per begin-frame; it is
//  closed when the entity goes. Message::GetBehaviourInfo is answered with
//  the behaviour's name and the current state while the machine is open.
//
//  Requests reach a character as messages and become a sequence handed to
//  its action player (Actions::SendAction). So far: Actions::DoTurnTo,
//  which turns the character towards its target. Walking, animation sets,
//  pick-ups, level transfers and quitting follow with their actions.
//  Active in the live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/property.h"

namespace FSM
{
class StateMachine;
}

namespace Properties
{
class BehaviourProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(BehaviourProperty);

public:
    BehaviourProperty();
    ~BehaviourProperty() override;

    // Message::GetBehaviourInfo, Actions::DoTurnTo
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;
    // the live pool only
    int GetActiveEntityPools() const override;
    // "Behaviour"
    void SetupDefaultAttributes() override;
    // begin-frame
    void SetupCallbacks() override;
    // builds and opens the machine of "Behaviour" when it is not empty
    void OnActivate() override;
    // closes and releases the machine
    void OnDeactivate() override;
    // one step of the machine
    void OnBeginFrame() override;

    // null without a behaviour or while inactive
    FSM::StateMachine* GetStateMachine() const;

private:
    Ptr<FSM::StateMachine> stateMachine;
};
}
FOUNDATION_REGISTER_CLASS(Properties::BehaviourProperty);

namespace Attr
{
// the name of the entity's behaviour state machine (an "Id" of "_Script_StateMachines")
extern const StringAttributeDefinition Behaviour;
}
