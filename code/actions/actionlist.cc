/*
 * Treats a group of actions as one: validation, assertion, entity and execution are each passed on
 * to the members in list order. Execute works on a copy of the array, because running a member can
 * change or drop the list itself. The list must hold at least one action before it is validated or
 * executed.
 */
#include "actions/actionlist.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ActionList, "Actions::ActionList", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ActionList);

namespace Actions
{
//------------------------------------------------------------------------------
ActionList::ActionList()
{
}

ActionList::~ActionList()
{
}

//------------------------------------------------------------------------------
bool ActionList::Validate(Ptr<Util::InfoLog> log)
{
    z_assert(this->actionlist.Size() > 0);
    bool valid = true;
    for (int i = 0; i < this->actionlist.Size(); i++)
    {
        // The member's Validate stands left of && so that it still runs, and logs, after an
        // earlier one has failed.
        valid = this->actionlist[i]->Validate(log) && valid;
    }
    return valid;
}

void ActionList::AssertValid()
{
    z_assert(this->actionlist.Size() > 0);
    for (int i = 0; i < this->actionlist.Size(); i++)
    {
        this->actionlist[i]->AssertValid();
    }
}

void ActionList::SetEntity(Game::Entity* v)
{
    VekAction::SetEntity(v);
    for (int i = 0; i < this->actionlist.Size(); i++)
    {
        this->actionlist[i]->SetEntity(v);
    }
}

//------------------------------------------------------------------------------
//  An executed action may drop this list or the entity: both the list's
//  actions and the entity are held for the call.
//------------------------------------------------------------------------------
void ActionList::Execute()
{
    const zArray<Ptr<Action>> actions = this->actionlist;
    if (this->HasEntity())
    {
        Ptr<Game::Entity> target = this->entity;
        for (int i = 0; i < actions.Size(); i++)
        {
            actions[i]->SetEntity(target);
        }
    }
    // Comes after the entity is handed out, since a member's own AssertValid may demand one.
    this->AssertValid();
    for (int i = 0; i < actions.Size(); i++)
    {
        actions[i]->Execute();
    }
}
}
