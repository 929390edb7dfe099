// DoAction and CheckCondition called from Tcl: the words of the call become the story object's
// command text (a quoted value with blanks stays whole), an unknown class answers false, a
// failed validation answers false with the report in the log manager and a line in the log.
#include <gtest/gtest.h>
#include <tcl.h>

#include <map>
#include <string>

#include "managers/logmanager.h"
#include "scriptfixture.h"
#include "scripts/checkcondition.h"
#include "scripts/doaction.h"
#include "story/action.h"
#include "storytestclasses.h"

namespace scriptcommandtest
{
// Keeps the arguments it was given and notes its execution; needs no entity.
class ProbeAction : public Actions::Action
{
    FOUNDATION_DECLARE_CLASS(ProbeAction);

public:
    // Starts from an empty map, so it holds the last call's values alone. The count covers
    // arguments of other names too, which shows up a word passed on by mistake.
    void ParseArgs(const Util::CmdLineArgs& args) override
    {
        received.clear();
        numArgs = args.GetNumArgs();
        for (const char* name : {"who", "text"})
        {
            // An argument that was not given leaves no key, which keeps it apart from one given as
            // an empty string.
            if (args.HasArg(name))
            {
                // The std::string takes its own copy of the text, so it stays valid after the
                // arguments are gone.
                received[name] = args.GetStringArg(name).Get();
            }
        }
    }
    void Execute() override { executions++; }

    // Static because the command creates the action itself and the test never holds a pointer to
    // that object.
    static std::map<std::string, std::string> received;   // "who" and "text"
    static int numArgs;
    static int executions;
};
std::map<std::string, std::string> ProbeAction::received;
int ProbeAction::numArgs = 0;
int ProbeAction::executions = 0;
}
FOUNDATION_REGISTER_CLASS(scriptcommandtest::ProbeAction);
// Registered with the "Actions::" prefix, while a script writes action=TestCommandProbe without
// it.
FOUNDATION_IMPLEMENT_CLASS(scriptcommandtest::ProbeAction, "Actions::TestCommandProbe", Actions::Action);

namespace
{
using scriptcommandtest::ProbeAction;

// Fixture with an open script server that knows both commands. Eval runs a line of Tcl and gives
// back its result code, where a command's true arrives as TCL_OK and its false as TCL_ERROR.
class ScriptCommandTest : public scripttest::ScriptServerTest
{
protected:
    void SetUp() override
    {
        scripttest::ScriptServerTest::SetUp();
        // A fatal failure here ends SetUp and keeps the test body from running against a closed
        // server.
        ASSERT_TRUE(this->server->Open());
        Ptr<Script::Command> doAction = Script::DoAction::Create();
        this->server->RegisterCommand(doAction);
        Ptr<Script::Command> checkCondition = Script::CheckCondition::Create();
        this->server->RegisterCommand(checkCondition);
        ProbeAction::received.clear();
        ProbeAction::executions = 0;
        storytest::RecordAction::executed.clear();
    }
};

TEST_F(ScriptCommandTest, DoActionWithTheClassAloneCreatesValidatesAndExecutesIt)
{
    EXPECT_EQ(TCL_OK, this->Eval("DoAction action=TestCommandProbe"));
    EXPECT_EQ(1, ProbeAction::executions);
    // The action= word picks the class and is not counted among the action's own arguments.
    EXPECT_EQ(0, ProbeAction::numArgs);
}

TEST_F(ScriptCommandTest, TheActionsArgumentsArriveWithAQuotedValueWhole)
{
    // Tcl strips the braces and passes their content on as one word, quotation marks included.
    // Bare quotation marks would be removed by Tcl itself, and the command text would then hold
    // three loose words. The line also mixes both forms of an argument, name=value and name
    // followed by value.
    EXPECT_EQ(TCL_OK, this->Eval("DoAction action=TestCommandProbe who=Mara text {\"the old gate\"}"));
    EXPECT_EQ(1, ProbeAction::executions);
    EXPECT_EQ((std::map<std::string, std::string>{{"who", "Mara"}, {"text", "the old gate"}}), ProbeAction::received);
    EXPECT_EQ(2, ProbeAction::numArgs);
}

TEST_F(ScriptCommandTest, AnUnknownClassAnswersFalseAndDoesNothing)
{
    EXPECT_EQ(TCL_ERROR, this->Eval("DoAction action=NoSuchAction who=Mara"));
    EXPECT_EQ(TCL_ERROR, this->Eval("CheckCondition condition=NoSuchCondition"));
    EXPECT_EQ(0, ProbeAction::executions);
}

TEST_F(ScriptCommandTest, CheckConditionAnswersTheConditionsValue)
{
    EXPECT_EQ(TCL_OK, this->Eval("CheckCondition condition=True"));
    // A condition that is false gives the same code as an unknown class, so a script cannot tell
    // the two apart by the code alone.
    EXPECT_EQ(TCL_ERROR, this->Eval("CheckCondition condition=False"));
    EXPECT_EQ(TCL_OK, this->Eval("CheckCondition condition=TestAnswer answer=true tag {\"a tag\"}"));
    EXPECT_EQ(TCL_ERROR, this->Eval("CheckCondition condition=TestAnswer answer=false"));
}

TEST_F(ScriptCommandTest, AFailedValidationIsNotExecutedAndIsReportedToTheLogManager)
{
    Ptr<Managers::LogManager> logs = Managers::LogManager::Create();
    // Activated before the commands run, so that the manager is there to take their reports.
    logs->OnActivate();
    EXPECT_EQ(TCL_ERROR, this->Eval("DoAction action=TestRecord tag=x valid=false"));
    EXPECT_TRUE(storytest::RecordAction::executed.empty());
    // The answer is set to true so that the error can come only from the failed validation, not
    // from the condition's value.
    EXPECT_EQ(TCL_ERROR, this->Eval("CheckCondition condition=TestAnswer answer=true tag=y valid=false"));
    zArray<Ptr<Util::InfoLog>> reports = logs->GetLogs();
    // Fatal on a wrong count, since both entries are indexed below. They stand in the order of the
    // calls: the action's report first, then the condition's.
    ASSERT_EQ(2, reports.Size());
    EXPECT_STREQ("Assertion of Action", reports[0]->GetDescription().Get());
    EXPECT_STREQ("Script::DoAction::Execute()", reports[0]->GetSource().Get());
    EXPECT_EQ(Util::InfoLog::Error, reports[0]->GetLogLevel());
    // Searches for the part that carries the tag, x, and leaves the rest of the XML open.
    EXPECT_NE(std::string::npos, std::string(reports[0]->AsXml().Get()).find("x is invalid"));
    EXPECT_STREQ("Assertion of Condition", reports[1]->GetDescription().Get());
    EXPECT_STREQ("Script::CheckCondition::Execute()", reports[1]->GetSource().Get());
    logs->OnDeactivate();
}
}
