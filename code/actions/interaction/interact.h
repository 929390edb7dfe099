#pragma once
//------------------------------------------------------------------------------
//  Actions::Interact: collects the choices an entity offers the player.
//  Handed to the entity, each of its interaction properties appends its
//  choice (a label and the action that carries it out); the caller then
//  offers them. An entity without interaction properties offers none. The
//  choices live only while the caller shows them: nothing more is saved.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "managers/interaction/userinteractionitem.h"
#include "util/zarray.h"

namespace Actions
{
class Interact : public VekAction
{
    FOUNDATION_DECLARE_CLASS(Interact);
    MESSAGE_DECLARE_ID;

public:
    Interact();
    ~Interact() override;

    // appends a choice (not null)
    void AddInteractionItem(Managers::UserInteractionItem* item);
    // in the order the properties added them
    const zArray<Ptr<Managers::UserInteractionItem>>& GetItems() const;

private:
    zArray<Ptr<Managers::UserInteractionItem>> items;
};

//------------------------------------------------------------------------------
inline const zArray<Ptr<Managers::UserInteractionItem>>& Interact::GetItems() const
{
    return this->items;
}
}
FOUNDATION_REGISTER_CLASS(Actions::Interact);
