#pragma once
//------------------------------------------------------------------------------
//  Script::Command: a framework command that scripts and the console call.
//
//  A command is registered with the script server (Script::Server) under the
//  name of its class without the namespace: the class "Script::DoAction" is
//  the script command "DoAction". Its words arrive as one command text (the
//  command name followed by name/value pairs, see Util::CmdLineArgs), so a
//  call reads "DoAction action GotoEntity entity Tobin".
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "util/cmdlineargs.h"
#include "util/zstring.h"

namespace Script
{
class Command : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Command);

public:
    Command();
    ~Command() override;

    //--- virtual operations after the root's --------------------------------------
    // runs the command with its parsed words; false reports a failure to the caller (a
    // script error). The base does nothing and succeeds
    virtual bool Execute(const Util::CmdLineArgs& args);

    // the class name without its namespace; fatal unless the class name is exactly
    // "Namespace::Class"
    zString GetCommandName() const;
};
}
