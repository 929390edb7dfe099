// RunScript over script tables of the test: the name is looked up with ".xml" for its extension,
// the tables are read again first, an unknown name answers false with "Error: Unknown Script.".
#include <gtest/gtest.h>

#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/scripttemplatemanager.h"
#include "managers/story/actionmanager.h"
#include "recordingconsole.h"
#include "gameworld.h"
#include "scripts/runscript.h"
#include "scripttables.h"
#include "storytestclasses.h"

namespace
{
using Strings = std::vector<std::string>;

// Fixture that hands the world its script rows in AddTables and brings up the managers a script
// run passes through in SetUp. The tests send a command line through Run and read the effect from
// RecordAction's list of tags, the console's lines and the engine log.
class RunScriptTest : public gametest::GameWorldTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        // The two numbers tie the rows together: script 10 names statement 1, and statement 1
        // points back to script 10.
        scripttest::ScriptTables t(statements);
        t.ActionScript("x.xml", 10, 1);
        t.Statement(1, 10, "TestRecord tag=x", "Action");
        // Stored without an extension, so a lookup of "plain.xml" misses this row. Its statement
        // is still of use: the "late.xml" row added in a later test points to the same two ids.
        t.ActionScript("plain", 20, 2);
        t.Statement(2, 20, "TestRecord tag=plain", "Action");
    }
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        this->console = new gametest::RecordingConsole;
        this->templates = Managers::ScriptTemplateManager::Create();
        this->templates->OnActivate();
        this->scripts = Managers::BehaviourScriptManager::Create();
        this->scripts->OnActivate();
        this->globals = Managers::GlobalAttrsManager::Create();
        this->gameServer->AttachManager(this->globals);
        this->actions = Managers::ActionManager::Create();
        this->gameServer->AttachManager(this->actions);
        // the hidden entity that runs the action manager's actions, as a level brings it
        this->Named("ActionDummy")->SetCategory("ActionDummy");
        this->actions->OnStart();
        // The list is static and outlives a test, so tags left by an earlier one would otherwise
        // count here.
        storytest::RecordAction::executed.clear();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the attached managers leave the game server first,
        // then the script and template managers are deactivated, and the base fixture goes last.
        this->gameServer->RemoveManager(this->actions);
        this->gameServer->RemoveManager(this->globals);
        this->actions = nullptr;
        this->globals = nullptr;
        this->scripts->OnDeactivate();
        this->scripts = 0;
        this->templates->OnDeactivate();
        this->templates = 0;
        this->console = nullptr;
        gametest::GameWorldTest::TearDown();
    }
    // Makes a new command for each line, so no parsed argument carries over from one call to the
    // next. The answer is Execute's own.
    bool Run(const char* line)
    {
        Ptr<Script::RunScript> cmd = Script::RunScript::Create();
        return cmd->Execute(Util::CmdLineArgs(line));
    }

    Ptr<gametest::RecordingConsole> console;
    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::BehaviourScriptManager> scripts;
    Ptr<Managers::GlobalAttrsManager> globals;
    Ptr<Managers::ActionManager> actions;
};

TEST_F(RunScriptTest, ANameWithOrWithoutAnExtensionRunsItsXmlScript)
{
    for (const char* line : {"RunScript s=x.txt", "RunScript s=x", "RunScript s=x.xml"})
    {
        SCOPED_TRACE(line);
        // Without this the second spelling would find {"x", "x"} in place of {"x"}.
        storytest::RecordAction::executed.clear();
        EXPECT_TRUE(this->Run(line));
        EXPECT_EQ((Strings{"x"}), storytest::RecordAction::executed);
    }
    EXPECT_EQ("RunActionScript: script=x.xml", this->console->lines.back());
}

TEST_F(RunScriptTest, AnUnknownNameIsAnErrorInTheLog)
{
    // A row called "plain" does exist, so this fails because of the added extension and not for
    // want of a similar name.
    EXPECT_FALSE(this->Run("RunScript s=plain")) << "looked up as plain.xml";
    EXPECT_FALSE(this->Run("RunScript s=nothing"));
    EXPECT_TRUE(storytest::RecordAction::executed.empty());
    EXPECT_TRUE(this->engineLog.Contains("Error: Unknown Script."));
}

TEST_F(RunScriptTest, ScriptsAddedSinceActivationAreFound)
{
    // The row goes in after SetUp has activated the managers, so it is found only if the tables
    // are read again.
    this->RunOnFile({"INSERT INTO _Scripts_ActionScripts VALUES ('late.xml', " + scripttest::GuidSql(20) + ", " +
                     scripttest::GuidSql(2) + ")"});
    EXPECT_TRUE(this->Run("RunScript s=late"));
    // The recorded word is the statement's tag, not the script's name: "late.xml" carries ids 20
    // and 2, the same as "plain".
    EXPECT_EQ((Strings{"plain"}), storytest::RecordAction::executed);
}
}
