#pragma once
//------------------------------------------------------------------------------
//  Actions::ActionList: a plain list of actions executed together.
//
//  Executed, it gives its entity (when it has one) to every action, asserts
//  the list usable and executes them in order, all in one call; triggered,
//  it does that once and is done. Appended to an Actions::SequenceAction it
//  is unfolded into the sequence's children and not kept itself.
//
//  Only the game action's part is saved: the listed actions are not, so a
//  list read back is empty.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "util/zarray.h"

namespace Actions
{
class ActionList : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ActionList);
    MESSAGE_DECLARE_ID;

public:
    ActionList();
    ~ActionList() override;

    // "this->actionlist.Size() > 0", then every action's report; true when all pass
    bool Validate(Ptr<Util::InfoLog> log) override;
    // not empty, then every action's AssertValid
    void AssertValid() override;
    // its own entity and every action's
    void SetEntity(Game::Entity* v) override;
    // the entity to every action, AssertValid, every action executed in order
    void Execute() override;

    const zArray<Ptr<Action>>& GetActions() const;
    // replaces the list by a copy of the array
    void SetActions(const zArray<Ptr<Action>>& actions);

private:
    zArray<Ptr<Action>> actionlist;
};

//------------------------------------------------------------------------------
inline const zArray<Ptr<Action>>& ActionList::GetActions() const
{
    return this->actionlist;
}

inline void ActionList::SetActions(const zArray<Ptr<Action>>& actions)
{
    this->actionlist = actions;
}
}
FOUNDATION_REGISTER_CLASS(Actions::ActionList);
