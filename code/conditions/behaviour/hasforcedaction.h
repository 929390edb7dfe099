#pragma once
//------------------------------------------------------------------------------
//  Conditions::HasForcedAction: whether an entity's action player is running
//  an action (its current action; a base action does not count).
//
//  Command text: "who" (optional): the first loaded, live entity of that
//  "Name" becomes the entity; none of that name leaves the entity as it was.
//  Asked, it is sent to its entity with the plain condition's message id,
//  which the action player answers; an entity without an action player
//  leaves the answer as it was. Without an entity it answers false and logs
//  that once.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class HasForcedAction : public Condition
{
    FOUNDATION_DECLARE_CLASS(HasForcedAction);

public:
    HasForcedAction();
    ~HasForcedAction() override;

    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    using Condition::Evaluate;

private:
    bool missingEntityLogged;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::HasForcedAction);
