/*
 * Checks how a script command gets its name from the name its class is registered under, and what
 * the base class does by itself. The part behind a single "::" is the command name, a second level
 * trips an assertion, and the base Execute reports success. These tests open no engine.
 */
#include "script/command.h"

#include <gtest/gtest.h>

#include "foundation/ptr.h"
#include "scriptfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace scripttest
{
namespace
{
TEST(ScriptCommand, TheCommandNameIsTheClassNameWithoutItsNamespace)
{
    const struct
    {
        Script::Command* cmd;
        const char* name;
    } rows[] = {
        {Record::Create(), "Record"},
        {Third::Create(), "Third"},
        {Script::Command::Create(), "Command"},
    };
    for (const auto& row : rows)
    {
        Ptr<Script::Command> cmd = row.cmd;
        EXPECT_STREQ(row.name, cmd->GetCommandName().Get()) << cmd->GetRtti()->GetName().Get();
    }
}

TEST(ScriptCommand, AClassNameWithTwoNamespaceLevelsHasNoCommandName)
{
    // Deep is registered as "Probe::Deep::Record", which splits into three tokens where exactly
    // two are required.
    Ptr<Script::Command> cmd = Deep::Create();
    EXPECT_ENGINE_DEATH(cmd->GetCommandName(), testenv::AssertionRegex("tokens.Size() == 2", "script/command.cc"));
}

TEST(ScriptCommand, TheBaseExecuteSucceedsWithoutDoingAnything)
{
    Ptr<Script::Command> cmd = Script::Command::Create();
    EXPECT_TRUE(cmd->Execute(Util::CmdLineArgs("Command a 1")));
    EXPECT_STREQ("Script::Command", Script::Command::RTTI.GetName().Get());
    EXPECT_TRUE(cmd->IsA(Foundation::RefCounted::RTTI));
}
}
}
