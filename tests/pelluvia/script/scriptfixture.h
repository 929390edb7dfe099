#pragma once
// The script server over a running engine: a Foundation server opened on an empty program
// folder (no start-up script), and the commands the tests register.
#include <string>

#include <gtest/gtest.h>

#include "foundation/server.h"
#include "script/command.h"
#include "script/server.h"

struct Tcl_Interp;

namespace scripttest
{
// Keeps what Execute received, and answers with a set result.
class Record : public Script::Command
{
    FOUNDATION_DECLARE_CLASS(Record);

public:
    bool Execute(const Util::CmdLineArgs& args) override;

    bool result = true;      // what Execute returns
    std::string nested;      // Tcl run inside Execute, when not empty
    int calls = 0;
    std::string cmdLine;     // the last call's command text
    std::string cmdName;
    int numArgs = 0;
};

// A second command class, for registering several.
class Other : public Script::Command
{
    FOUNDATION_DECLARE_CLASS(Other);
};

// A third, named with the base's name for the command test's table.
class Third : public Script::Command
{
    FOUNDATION_DECLARE_CLASS(Third);
};

// Named with two namespace levels: not a valid script command.
class Deep : public Script::Command
{
    FOUNDATION_DECLARE_CLASS(Deep);
};

// Unregisters itself while it runs.
class SelfRemover : public Script::Command
{
    FOUNDATION_DECLARE_CLASS(SelfRemover);

public:
    bool Execute(const Util::CmdLineArgs& args) override;
    int calls = 0;
};

class ScriptServerTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // evaluates Tcl directly in the interpreter: the status, the result in *result
    int Eval(const std::string& script, std::string* result = nullptr);
    // whether the interpreter knows a command of that name
    bool TclHasCommand(const char* name);

    Foundation::Server* foundation = nullptr;
    Script::Server* server = nullptr;  // held by the test through a count of 1
    Tcl_Interp* interp = nullptr;
};
}
