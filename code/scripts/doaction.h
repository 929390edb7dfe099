#pragma once
//------------------------------------------------------------------------------
//  Script::DoAction: the script command "DoAction": executes one action
//  given as "action=<class without Actions::>" and the action's own
//  arguments, e.g. "DoAction action=SetBaseActionScript who=Mara script=x".
//  False when the factory has no such class (nothing else happens) or the
//  action fails its validation (then it is not executed, see
//  Script::StoryCommandLine); true once it was executed.
//
//  It can run any action class, with any arguments: only the program's own
//  engine scripts and the developer console reach it.
//------------------------------------------------------------------------------
#include "script/command.h"

namespace Script
{
class DoAction : public Command
{
    FOUNDATION_DECLARE_CLASS(DoAction);

public:
    DoAction();
    ~DoAction() override;

    bool Execute(const Util::CmdLineArgs& args) override;
};
}
