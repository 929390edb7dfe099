/*
 * Tests the script server that makes command objects callable from Tcl, from registration through
 * a call to removal. A call's words are joined into one command text, parsed into name/value pairs
 * and passed to Execute, whose bool becomes the Tcl status. Most tests open the fixture's server
 * first, register a Record and then read back what it kept. Misuse, such as registering on a
 * closed server, is expected to end the process with a given assertion.
 */
#include "script/server.h"

#include <string>

#include <gtest/gtest.h>
#include <tcl.h>

#include "foundation/ptr.h"
#include "script/zscriptserver.h"
#include "scriptfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace scripttest
{
namespace
{
// Kept without the command line that follows it, so that it can be looked for at position 0 of the
// different error messages.
const char* const ParseError = "CmdLineArgs::Parse(): invalid command line ";

TEST_F(ScriptServerTest, ARegisteredCommandIsCalledFromTheEngineScriptServerWithOnePair)
{
    ASSERT_TRUE(this->server->Open());
    Ptr<Record> cmd = Record::Create();
    this->server->RegisterCommand(cmd);
    EXPECT_TRUE(this->server->CommandExists("Record"));

    zString result;
    EXPECT_TRUE(this->foundation->GetScriptServer()->Run("Record speed 5", result));
    EXPECT_EQ(1, cmd->calls);
    // A blank is put behind each word when they are joined, hence the one at the end. The name is
    // not counted as an argument, and "speed 5" is one pair.
    EXPECT_EQ("Record speed 5 ", cmd->cmdLine);
    EXPECT_EQ("Record", cmd->cmdName);
    EXPECT_EQ(1, cmd->numArgs);
}

// The words of a call are joined and parsed again as one command text.
TEST_F(ScriptServerTest, TheWordsOfACallAreParsedAsOneCommandText)
{
    ASSERT_TRUE(this->server->Open());
    Ptr<Record> cmd = Record::Create();
    this->server->RegisterCommand(cmd);
    // Tcl removes the outer braces before the words are joined. {"two words"} keeps its quotes and
    // stays one value, giving one pair; {1 b} arrives bare, so "a 1 b 2" gives the two pairs a=1
    // and b=2.
    const struct
    {
        const char* call;
        const char* cmdLine;
        int numArgs;
    } rows[] = {
        {"Record", "Record ", 0},
        {"Record a 1 b 2", "Record a 1 b 2 ", 2},
        {"Record a=1", "Record a=1 ", 1},                 // "=" splits the one word
        {"Record text {\"two words\"}", "Record text \"two words\" ", 1},
        {"Record a {1 b} 2", "Record a 1 b 2 ", 2},       // a word with a blank splits
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.call);
        std::string result;
        EXPECT_EQ(TCL_OK, this->Eval(row.call, &result)) << result;
        EXPECT_EQ(row.cmdLine, cmd->cmdLine);
        EXPECT_EQ(row.numArgs, cmd->numArgs);
    }
}

TEST_F(ScriptServerTest, ACallWhoseWordsDoNotPairUpIsATclErrorWithTheParsersMessage)
{
    ASSERT_TRUE(this->server->Open());
    Ptr<Record> cmd = Record::Create();
    this->server->RegisterCommand(cmd);
    // One, three and again three words follow the name, since {1 b} is rejoined as two. An odd
    // number leaves a name without its value.
    const char* calls[] = {"Record speed", "Record a 1 b", "Record a {1 b}"};
    for (const char* call : calls)
    {
        SCOPED_TRACE(call);
        std::string result;
        EXPECT_EQ(TCL_ERROR, this->Eval(call, &result));
        EXPECT_EQ(0u, result.find(ParseError)) << result;
        EXPECT_NE(std::string::npos, result.find("(must be command name, followed by name/value pairs!")) << result;
    }
    // Parsing comes before Execute, so a refused call never reaches the command.
    EXPECT_EQ(0, cmd->calls);

    // the console runs a typed line with script errors logged: the program goes on
    zScriptServer* scriptServer = this->foundation->GetScriptServer();
    // With this off, Run answers false and hands the message back in its result; with it on, the
    // same call ends the program, as the next test shows.
    scriptServer->SetFailOnError(false);
    zString result;
    EXPECT_FALSE(scriptServer->Run("Record speed", result));
    EXPECT_EQ(0, std::string(result.Get()).find(ParseError)) << result.Get();
    scriptServer->SetFailOnError(true);
    // The earlier error leaves nothing behind: the same command runs once its words pair up.
    EXPECT_TRUE(scriptServer->Run("Record speed 7", result));
    EXPECT_EQ(1, cmd->calls);
}

TEST_F(ScriptServerTest, ACallWhoseWordsDoNotPairUpStopsAScriptThatFailsOnErrors)
{
    ASSERT_TRUE(this->server->Open());
    this->server->RegisterCommand(Record::Create());
    zString result;
    // The expected text is a regular expression, so the parentheses of the message are escaped.
    EXPECT_ENGINE_DEATH(this->foundation->GetScriptServer()->Run("Record speed", result),
                        "Tcl error 'CmdLineArgs::Parse\\(\\): invalid command line Record speed");
}

TEST_F(ScriptServerTest, AFailingExecuteIsTclStatusOneWithAnEmptyResult)
{
    ASSERT_TRUE(this->server->Open());
    Ptr<Record> cmd = Record::Create();
    cmd->result = false;
    // what Execute leaves in the interpreter is no result of the command
    cmd->nested = "set leftover {text of another command}";
    this->server->RegisterCommand(cmd);
    // Starts out non-empty, so that the empty string below must have come from the interpreter.
    std::string result = "unset";
    EXPECT_EQ(TCL_ERROR, this->Eval("Record a 1", &result));
    // The nested "set" leaves its value as the interpreter's result. It has to be cleared after
    // Execute, or the caller would take it for this command's answer.
    EXPECT_EQ("", result);
    EXPECT_EQ(1, cmd->calls);

    cmd->result = true;
    EXPECT_EQ(TCL_OK, this->Eval("Record a 1", &result));
    EXPECT_EQ("", result);
}

TEST_F(ScriptServerTest, ANameCanBeRegisteredAgainOnlyAfterItWasUnregistered)
{
    ASSERT_TRUE(this->server->Open());
    Ptr<Record> first = Record::Create();
    this->server->RegisterCommand(first);
    EXPECT_ENGINE_DEATH(this->server->RegisterCommand(Record::Create()),
                        testenv::AssertionRegex("!this->CommandExists(cmd->GetCommandName())", "script/server.cc"));

    this->server->UnregisterCommand("Record");
    EXPECT_FALSE(this->server->CommandExists("Record"));
    EXPECT_FALSE(this->TclHasCommand("Record"));
    // The one count left is the test's own Ptr: unregistering gave up the server's.
    EXPECT_EQ(1, first->GetRefCount());

    Ptr<Record> second = Record::Create();
    this->server->RegisterCommand(second);
    EXPECT_EQ(TCL_OK, this->Eval("Record a 1"));
    // The first object shares the name but is no longer bound to it, so the call reaches the
    // second alone.
    EXPECT_EQ(0, first->calls);
    EXPECT_EQ(1, second->calls);
}

TEST_F(ScriptServerTest, CommandNamesCompareExactly)
{
    ASSERT_TRUE(this->server->Open());
    this->server->RegisterCommand(Record::Create());
    EXPECT_TRUE(this->server->CommandExists("Record"));
    EXPECT_FALSE(this->server->CommandExists("record"));
    // The lookup goes by the bare command name; the class name with its namespace is a different
    // string.
    EXPECT_FALSE(this->server->CommandExists("Probe::Record"));
    EXPECT_ENGINE_DEATH(this->server->UnregisterCommand("record"),
                        testenv::AssertionRegex("this->CommandExists(name)", "script/server.cc"));
}

TEST_F(ScriptServerTest, CloseRemovesEveryCommandFromTheInterpreterAndLetsThemGo)
{
    ASSERT_TRUE(this->server->Open());
    Ptr<Record> record = Record::Create();
    Ptr<Other> other = Other::Create();
    Ptr<Third> third = Third::Create();
    this->server->RegisterCommand(record);
    this->server->RegisterCommand(other);
    this->server->RegisterCommand(third);
    // One count is held by the test's Ptr and one by the server; after Close the same objects must
    // be back at 1.
    EXPECT_EQ(2, record->GetRefCount());

    this->server->Close();
    EXPECT_FALSE(this->server->IsOpen());
    for (const char* name : {"Record", "Other", "Third"})
    {
        EXPECT_FALSE(this->TclHasCommand(name)) << name;
    }
    EXPECT_EQ(1, record->GetRefCount());
    EXPECT_EQ(1, other->GetRefCount());
    EXPECT_EQ(1, third->GetRefCount());
    // closed and empty, it may go, or open again
    ASSERT_TRUE(this->server->Open());
    // Opening again starts with no commands: earlier registrations are not restored.
    EXPECT_FALSE(this->server->CommandExists("Record"));
}

TEST_F(ScriptServerTest, ACommandMayUnregisterItselfWhileItRuns)
{
    ASSERT_TRUE(this->server->Open());
    // A raw pointer on purpose of the case: the test holds no count, so the object may be gone
    // once the command has unregistered itself. The pointer is not used after the call.
    SelfRemover* cmd = SelfRemover::Create();
    this->server->RegisterCommand(cmd);
    EXPECT_EQ(TCL_OK, this->Eval("SelfRemover"));
    EXPECT_FALSE(this->server->CommandExists("SelfRemover"));
    EXPECT_FALSE(this->TclHasCommand("SelfRemover"));
}

TEST_F(ScriptServerTest, MisuseIsFatal)
{
    // The order matters here. The first two checks need the server as SetUp leaves it, not yet
    // open, and the third needs it to exist, as only one may. The checks after Open need it open.
    EXPECT_ENGINE_DEATH(this->server->RegisterCommand(Record::Create()),
                        testenv::AssertionRegex("this->IsOpen()", "script/server.cc"));
    EXPECT_ENGINE_DEATH(this->server->Close(), testenv::AssertionRegex("this->IsOpen()", "script/server.cc"));
    EXPECT_ENGINE_DEATH(Script::Server::Create(), testenv::AssertionRegex("0 == Singleton", "script/server.cc"));
    ASSERT_TRUE(this->server->Open());
    EXPECT_ENGINE_DEATH(this->server->Open(), testenv::AssertionRegex("!this->IsOpen()", "script/server.cc"));
    EXPECT_ENGINE_DEATH(this->server->RegisterCommand(nullptr), testenv::AssertionRegex("cmd", "script/server.cc"));
    EXPECT_ENGINE_DEATH(this->server->RegisterCommand(Deep::Create()),
                        testenv::AssertionRegex("tokens.Size() == 2", "script/command.cc"));
    // This would drop the fixture's only count while the server is open; it has to be closed
    // before it goes.
    EXPECT_ENGINE_DEATH(this->server->Release(), testenv::AssertionRegex("!this->IsOpen()", "script/server.cc"));
}

TEST_F(ScriptServerTest, OpenTakesTheInterpreterOfTheEnginesScriptServer)
{
    ASSERT_TRUE(this->server->Open());
    EXPECT_EQ(this->server, Script::Server::Instance());
    Ptr<Record> cmd = Record::Create();
    this->server->RegisterCommand(cmd);
    // the same interpreter the engine's scripts and console run in
    EXPECT_TRUE(this->TclHasCommand("Record"));
}

TEST(ScriptServerWithoutEngine, OpeningBeforeTheEngineIsUpIsFatal)
{
    // A plain TEST without the fixture, so no Foundation server exists. Creating the script server
    // works without one; Open is the step that asks for it, which is why the assertion is in
    // foundation/server.cc.
    Ptr<Script::Server> server = Script::Server::Create();
    EXPECT_ENGINE_DEATH(server->Open(), testenv::AssertionRegex("0 != Server::Singleton", "foundation/server.cc"));
}
}
}
