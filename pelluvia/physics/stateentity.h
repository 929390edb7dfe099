#pragma once
//------------------------------------------------------------------------------
//  Physics::StateEntity: a physics entity with one composite per named state
//  (a door open or shut, a switch up or down), of which one is current.
//
//  All composites of its composite file are loaded on the first activation;
//  a state's name is its composite's name. Switching keeps the transform:
//  the current composite is detached and the new one attached in its place,
//  also when switching to the state that is current already (which restarts
//  it). Main thread only.
//------------------------------------------------------------------------------
#include "physics/entity.h"

namespace Physics
{
class StateEntity : public Entity
{
    FOUNDATION_DECLARE_CLASS(Physics::StateEntity);

public:
    StateEntity();
    ~StateEntity() override;

    // loads the states when there are none yet and switches to the first; without
    // resourceName, or when the file gives no composite, logged and without any state (it
    // runs without physics, and HasState is false for every name)
    void OnActivate() override;

    // index of the state of that name (exact), or -1
    int FindStateIndex(const zString& stateName) const;
    bool HasState(const zString& stateName) const;
    // fatal for a name no state has
    void SetState(const zString& stateName);
    int GetNumStates() const;
    // the composite of a named state; fatal for a name no state has
    Composite* GetStateComposite(const zString& stateName) const;

private:
    void SwitchToState(int index);

    zArray<Ptr<Composite>> composites;
};

//------------------------------------------------------------------------------
inline int StateEntity::GetNumStates() const
{
    return this->composites.Size();
}

inline bool StateEntity::HasState(const zString& stateName) const
{
    return -1 != this->FindStateIndex(stateName);
}
}
