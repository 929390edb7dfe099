#pragma once
//------------------------------------------------------------------------------
//  Script::RunScript: the script command "RunScript": runs the action script
//  "s" through an Actions::RunActionScript, after rereading the script
//  tables so that edited scripts take effect. The name is looked up with
//  its extension replaced by ".xml" ("x.txt" and "x" both look up "x.xml").
//  An unknown name writes "Error: Unknown Script." to the engine log and
//  answers false.
//------------------------------------------------------------------------------
#include "script/command.h"

namespace Script
{
class RunScript : public Command
{
    FOUNDATION_DECLARE_CLASS(RunScript);

public:
    RunScript();
    ~RunScript() override;

    bool Execute(const Util::CmdLineArgs& args) override;
};
}
