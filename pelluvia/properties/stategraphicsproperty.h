#pragma once
//------------------------------------------------------------------------------
//  Properties::StateGraphicsProperty: the graphics of a state object (the
//  garden gate: closed, opening, open): one set of graphics entities per
//  state, of which the active state's set is in the graphics level.
//
//  The states come from the entity's state physics property, which must be
//  activated before this one: one set per state composite of its body, made
//  from the "Graphics" resource's state nodes. An entity without such a body
//  (no physics property, no "Physics", a missing composite) has no states and
//  shows nothing (logged). Activation shows the first state by name.
//
//  Messages:
//  - InternalSwitchActiveState takes the active set out and puts the named
//    state's in; a name without a state changes nothing.
//  - UpdateTransform places the active set at its bodies (the matrix is not
//    used: the body has been moved already).
//  - GfxSetVisible false takes every set out of the level and clears the
//    visible flags; true sets the flags and puts the active set back (only
//    that one: showing every state would show the gate shut and open at
//    once). While hidden a state switch changes the active state only.
//  - GfxGetGraphicsEntities answers every state's set, by state name.
//
//  Its type record names GraphicsProperty as its parent, so a search for a
//  GraphicsProperty finds it; it is no GraphicsProperty in C++, so such a
//  find must never be cast: ask by GfxGetGraphicsEntities instead.
//  Live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "properties/abstractgraphicsproperty.h"
#include "util/stategfxutil.h"
#include "util/zstring.h"

namespace Properties
{
class StateGraphicsProperty : public AbstractGraphicsProperty
{
    FOUNDATION_DECLARE_CLASS(StateGraphicsProperty);

public:
    StateGraphicsProperty();
    // fatal while graphics entities remain (deactivate first)
    ~StateGraphicsProperty() override;

    // InternalSwitchActiveState, UpdateTransform, GfxSetVisible, GfxGetGraphicsEntities, then
    // the base's
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // the base's, then declares "Graphics"
    void SetupDefaultAttributes() override;
    // the base's, then SetupGraphicsEntity
    void OnActivate() override;
    // takes every state's graphics entities out of the level and lets them go, then the base's
    void OnDeactivate() override;

    //--- virtual operations after the abstract graphics property's ----------------------------
    // makes the sets of every state and shows the first
    virtual void SetupGraphicsEntity();

    // the state whose set is shown; empty when none
    const zString& GetActiveState() const;
    // the sets, by state name
    const Util::StateGfxUtil::StateGraphics& GetStates() const;
    // between GfxSetVisible false and GfxSetVisible true
    bool IsHidden() const;

private:
    // puts the named state's set in the level in place of the active one; nothing for a name
    // without a state
    void SwitchActiveState(const zString& stateName);
    // places the active set where the body's bodies are
    void UpdateStateTransforms();
    void SetVisible(bool visible);

    Util::StateGfxUtil::StateGraphics states;
    zString activeState;
    bool hidden;
};

//------------------------------------------------------------------------------
inline const zString& StateGraphicsProperty::GetActiveState() const
{
    return this->activeState;
}

inline const Util::StateGfxUtil::StateGraphics& StateGraphicsProperty::GetStates() const
{
    return this->states;
}

inline bool StateGraphicsProperty::IsHidden() const
{
    return this->hidden;
}
}
FOUNDATION_REGISTER_CLASS(Properties::StateGraphicsProperty);
