//------------------------------------------------------------------------------
//  physics/stateentity.cc
//------------------------------------------------------------------------------
#include "physics/stateentity.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Physics::StateEntity, "Physics::StateEntity", Physics::Entity);

namespace Physics
{
StateEntity::StateEntity() = default;

StateEntity::~StateEntity() = default;

//------------------------------------------------------------------------------
void StateEntity::OnActivate()
{
    z_assert(!this->IsActive());
    // Later activations reuse the loaded composites but still start again in state 0, whichever
    // state was current before.
    if (this->composites.Size() == 0)
    {
        this->composites = LoadComposites(this->resourceName);
    }
    this->active = true;
    // without its file (logged by the loading) the entity has no state and runs without
    // physics, as a plain entity does
    if (this->composites.Size() > 0)
    {
        this->SwitchToState(0);
    }
}

// Searches in file order as loaded, so of two composites with the same name the first one is
// found.
int StateEntity::FindStateIndex(const zString& stateName) const
{
    for (int i = 0; i < this->composites.Size(); i++)
    {
        if (this->composites[i]->GetName() == stateName)
        {
            return i;
        }
    }
    return -1;
}

void StateEntity::SetState(const zString& stateName)
{
    // An unknown name would give index -1 below, so it is stopped here.
    z_assert2(this->HasState(stateName), stateName.Get());
    this->SwitchToState(this->FindStateIndex(stateName));
}

Composite* StateEntity::GetStateComposite(const zString& stateName) const
{
    z_assert2(this->HasState(stateName), stateName.Get());
    // The entity's list keeps its own reference to the composite; the caller gets a plain pointer.
    return this->composites[this->FindStateIndex(stateName)];
}

void StateEntity::SwitchToState(int index)
{
    // The transform is read before the old composite goes and set again once the new one is
    // attached, so the new state appears in the same place.
    const matrix44 m = this->GetTransform();
    // On the first switch there is no composite to detach yet.
    if (this->composite.isvalid())
    {
        this->DetachComposite();
    }
    this->SetComposite(this->composites[index]);
    this->AttachComposite();
    this->SetTransform(m);
}
}
