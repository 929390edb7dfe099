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
//  Orders reach a character as messages and become a sequence handed to
//  its action player (Actions::SendAction, taken over at the next frame):
//  - Message::GotoPosition (a click on the ground) and Actions::DoMoveTo:
//    a turn towards the path (its third point, or its last of fewer) and a
//    walk. A click is dropped while the character is busy (its action
//    player runs an animation, or the player character follows a path),
//    in AnimPlays, while a remark of the off-voice is shown (the tooltip of
//    the thing under the mouse is none), or off the navigation map; during
//    a talk's start it cancels the talk and stops the player.
//  - Actions::DoTurnTo: a turn to the target.
//  - Actions::DoPickUp: the item's anim-set object plays its "ScriptState",
//    whose hot spots are set to take the item (PickUp) and to run the
//    pick-up's "actions".
//  - Actions::DoAnimSet: a marker's animation, the being put at its stop
//    marker. Actions::DoAnimSetEx: a state of an anim-set object's script
//    (walking and turning to its marker first) or of an anim script, with
//    the states that follow it, "loop" times.
//  - Actions::SetBaseAnim: stop, and the base animation.
//  - Actions::DoTransfer: the exit's level and entry, carried out behind a
//    fade-out of 2 s to black (a second order to the same entry meanwhile is
//    ignored; a fade already running ends first). Into another level the
//    screen stays black until that level fades itself in; a transfer within
//    the level fades back in over 1.5 s. Actions::DoQuit: back to the main
//    screen once a fade-out of 0.3 s has begun.
//  Level data an order needs and does not find (an item without graphics,
//  an anim-set object or marker of nobody, a state the object has no
//  markers or script for, an empty next state) is logged and the order
//  dropped. Active in the live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/property.h"
#include "mathlib/vector3.h"
#include "util/zstring.h"

namespace FSM
{
class StateMachine;
}
namespace Actions
{
class Action;
class DoAnimSet;
class DoAnimSetEx;
class DoMoveTo;
class DoPickUp;
class DoTransfer;
class PerformGoto;
class SequenceAction;
}
namespace Message
{
class GotoPosition;
}

namespace Properties
{
class BehaviourProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(BehaviourProperty);

public:
    BehaviourProperty();
    ~BehaviourProperty() override;

    // the ten orders and questions above
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;
    // the live pool only
    int GetActiveEntityPools() const override;
    // "Behaviour", "TransferLevel", "TransferEntry"
    void SetupDefaultAttributes() override;
    // a transfer under way into "TransferLevel" and "TransferEntry" (both empty without one)
    void OnSave() override;
    // a transfer saved under way is made again, its fade-out first
    void OnLoad() override;
    // begin-frame
    void SetupCallbacks() override;
    // builds and opens the machine of "Behaviour" when it is not empty
    void OnActivate() override;
    // closes and releases the machine
    void OnDeactivate() override;
    // one step of the machine, then a pending transfer or quit
    void OnBeginFrame() override;

    // null without a behaviour or while inactive
    FSM::StateMachine* GetStateMachine() const;
    // the action player runs what blocks a click
    bool IsBusy();
    bool IsTransferPending() const;
    bool IsQuitPending() const;
    // "notSet" when no transfer is pending
    const zString& GetTargetLevel() const;
    const zString& GetTargetEntry() const;

private:
    void OnGotoPosition(Message::GotoPosition* msg);
    void OnDoMoveTo(Actions::DoMoveTo* request);
    void OnDoPickUp(Actions::DoPickUp* request);
    void OnDoAnimSet(Actions::DoAnimSet* request);
    void OnDoAnimSetEx(Actions::DoAnimSetEx* request);
    void OnDoTransfer(Actions::DoTransfer* request);
    void OnDoQuit();
    // a turn to the path's turn point and the walk, sent; nothing without path points
    void TurnThenWalk(Actions::PerformGoto* walk, const vector3& pathGoal, bool run);
    // the pending transfer's fade-out and, once the screen is dark, the transfer itself
    void StepTransfer();
    // the sequence to the own entity's action player
    void Send(Actions::SequenceAction* sequence);
    // a message to the own entity
    void SendToSelf(Message::Msg* msg);

    Ptr<FSM::StateMachine> stateMachine;
    bool transferPending;
    bool transferFadeStarted;
    bool quitPending;
    zString targetLevel;
    zString targetEntry;
};

//------------------------------------------------------------------------------
inline bool BehaviourProperty::IsTransferPending() const
{
    return this->transferPending;
}

inline bool BehaviourProperty::IsQuitPending() const
{
    return this->quitPending;
}

inline const zString& BehaviourProperty::GetTargetLevel() const
{
    return this->targetLevel;
}

inline const zString& BehaviourProperty::GetTargetEntry() const
{
    return this->targetEntry;
}
}
FOUNDATION_REGISTER_CLASS(Properties::BehaviourProperty);

namespace Attr
{
// the name of the entity's behaviour state machine (an "Id" of "_Script_StateMachines")
extern const StringAttributeDefinition Behaviour;
}
