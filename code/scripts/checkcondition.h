#pragma once
//------------------------------------------------------------------------------
//  Script::CheckCondition: the script command "CheckCondition": evaluates
//  one condition given as "condition=<class without Conditions::>" and the
//  condition's own arguments, e.g. "CheckCondition condition=True". The
//  answer is the condition's; false when the factory has no such class or
//  the condition fails its validation (then it is not evaluated). The
//  condition has an entity only when its own arguments name one.
//------------------------------------------------------------------------------
#include "script/command.h"

namespace Script
{
class CheckCondition : public Command
{
    FOUNDATION_DECLARE_CLASS(CheckCondition);

public:
    CheckCondition();
    ~CheckCondition() override;

    bool Execute(const Util::CmdLineArgs& args) override;
};
}
