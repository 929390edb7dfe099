#pragma once
//------------------------------------------------------------------------------
//  Properties::StateProperty: the state machine of a state object (a gate, a
//  chest, a lever) whose graphics and body exist once per named state.
//
//  The states come from the state nodes of the graphics resource, which the
//  state graphics utility hands over in Message::ConfigureStates; each node's
//  optional attributes give the state its sound ("ysSound"), how long it
//  lasts when entered on the way to another state ("ysTransitionTime") and
//  the transitions out of it ("ysTransitions", "T>B;T2 B2": to reach B from
//  here, pass through T).
//
//  Message::SwitchActiveState switches: through the transition state when
//  the current state has one for the target, the transition then running its
//  time of game time before the target follows (checked each begin-frame).
//  Each actual switch plays the state's sound at the entity, writes "State"
//  and tells the entity's other properties by InternalSwitchActiveState; once
//  the final state is reached the transform kept from load (or the last
//  SetTransform) is sent again, so the shown state takes the entity's place.
//  A name without a state is taken as it is, silently and at once. While the
//  entity is not active a switch only records the name.
//
//  "State" is written on every switch and restores the state at load: the
//  saved state is entered at once, with no transition (nothing is current
//  before it). A transition under way is saved too ("StateTarget", and the
//  seconds spent in "StateTransitionTime"): after a load its state is entered
//  again and the target follows when the rest of its time has run (a save
//  without "StateTarget" in a transition state that leads to one target only
//  goes on to it). Active in both pools, so a sleeping object keeps its states. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"
#include "mathlib/matrix44.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

class zSceneNode;

namespace Properties
{
class StateProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(StateProperty);

public:
    // what the scene node of one state says of it
    struct State
    {
        // the sound effect played as the state is entered; empty: none
        zString sound;
        // seconds the state lasts when entered as a transition state
        float transitionTime = 0.0f;
        // target state name -> the transition state passed on the way there
        zDictionary<zString, zString> transitions;
    };

    StateProperty();

    // SwitchActiveState, GetActiveState, ConfigureStates, ContainsState, SetTransform, then
    // the base's
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // the live and the sleeping pool
    int GetActiveEntityPools() const override;
    // "State", then the base's
    void SetupDefaultAttributes() override;
    // the begin-frame list
    void SetupCallbacks() override;
    // keeps "Transform" and enters the saved "State", going on to "StateTarget" when the
    // save was made during a transition
    void OnLoad() override;
    // the seconds of the running transition spent so far, into "StateTransitionTime"
    void OnSave() override;
    // ends a transition whose time has run out
    void OnBeginFrame() override;

    // the states, by name
    const zDictionary<zString, State>& GetStates() const;
    // the state entered last; empty before the first switch
    const zString& GetCurrentState() const;
    // the current state is a transition state on the way to GetTransitionTarget
    bool IsInTransition() const;
    const zString& GetTransitionTarget() const;

private:
    // one state record per node; a node named again replaces its record
    void ConfigureStates(zSceneNode* node);
    // the switch of SwitchActiveState
    void SwitchTo(const zString& requested);
    // the one state that transitions through transitionState lead to; empty when none or
    // several do
    zString OnlyTargetThrough(const zString& transitionState) const;
    // makes the state current: its sound, "State" and "StateTarget", the entity's other
    // properties told, and the kept transform sent once no transition runs
    void Enter(const zString& stateName);

    zDictionary<zString, State> states;
    bool inTransition;
    zString currentState;
    zString transitionTarget;
    double transitionStart;
    matrix44 storedTransform;
};

//------------------------------------------------------------------------------
inline const zDictionary<zString, StateProperty::State>& StateProperty::GetStates() const
{
    return this->states;
}

inline const zString& StateProperty::GetCurrentState() const
{
    return this->currentState;
}

inline bool StateProperty::IsInTransition() const
{
    return this->inTransition;
}

inline const zString& StateProperty::GetTransitionTarget() const
{
    return this->transitionTarget;
}
}
FOUNDATION_REGISTER_CLASS(Properties::StateProperty);

namespace Attr
{
// the state object's current state; written on every switch, entered again at load
extern const StringAttributeDefinition State;
// the state a running transition leads to, empty when none runs; written with "State"
extern const StringAttributeDefinition StateTarget;
// the seconds of the running transition spent when the game was saved
extern const FloatAttributeDefinition StateTransitionTime;
}
