// The script actions over script tables of the test: RunActionScript through the action manager,
// SetBaseActionScript and SetForcedActionScript on Mara's action player, ExecuteForcedActions and
// RunBaseAction stepping it, AttachActionScript's arguments, and the "who" resolution.
#include <gtest/gtest.h>

#include "actions/script/attachactionscript.h"
#include "actions/script/executeforcedactions.h"
#include "actions/script/runactionscript.h"
#include "actions/script/runbaseaction.h"
#include "actions/script/setbaseactionscript.h"
#include "actions/script/setforcedactionscript.h"
#include "actions/sequenceaction.h"
#include "gametestclasses.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/scripttemplatemanager.h"
#include "managers/story/actionmanager.h"
#include "movementworld.h"
#include "properties/behaviour/actionplayerproperty.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "../managers/scripttables.h"

namespace
{
using Strings = std::vector<std::string>;

// Fixture for the script actions: a world whose tables hold two scripts, "wave" and "steps", and
// one character, Mara, who carries an action player. The tests build actions from command text and
// then read three things: the tags noted in RecordAction::executed, the lines on the console, and
// the pending, current and base action of the player.
class ScriptActionTest : public gametest::MovementWorldTest
{
protected:
    // Adds the two scripts to the world's statements. The two numbers of an ActionScript call come
    // back swapped at the start of its Statement call: "wave" is given 10, 1 and its statement
    // begins 1, 10. A statement whose numbers match no script or list entry would never be
    // reached.
    void AddTables(std::vector<std::string>& statements) override
    {
        scripttest::ScriptTables t(statements);
        t.ActionScript("wave", 10, 1);
        // One "Action" statement may hold several commands, parted by semicolons. They run from
        // left to right, so "wave" leaves w1, then w2.
        t.Statement(1, 10, "TestRecord tag=w1;TestRecord tag=w2", "Action");
        // a script of three steps, one per trigger
        t.ActionScript("steps", 20, 2);
        // Statement 20 does nothing itself: as a "List" it names statements 21 and 22 by their
        // GUID text, and their order here decides that s1 is recorded before s2.
        t.Statement(2, 20, scripttest::GuidText(21) + ";" + scripttest::GuidText(22), "List");
        t.Statement(2, 21, "TestRecord tag=s1", "Action");
        t.Statement(2, 22, "TestRecord tag=s2", "Action");
    }
    void SetUp() override
    {
        gametest::MovementWorldTest::SetUp();
        // The template and behaviour script managers are activated by hand, while the two below
        // are attached to the game server; TearDown has to undo each in its own way.
        this->templates = Managers::ScriptTemplateManager::Create();
        this->templates->OnActivate();
        this->scripts = Managers::BehaviourScriptManager::Create();
        this->scripts->OnActivate();
        this->globals = Managers::GlobalAttrsManager::Create();
        this->gameServer->AttachManager(this->globals);
        this->actions = Managers::ActionManager::Create();
        this->gameServer->AttachManager(this->actions);
        // The record is static and outlives a test, so tags left by an earlier one would spoil the
        // exact comparisons.
        storytest::RecordAction::executed.clear();
        // The player is made before Mara and handed to her, so the tests can ask this very
        // property without searching for it on her.
        this->player = Properties::ActionPlayerProperty::Create();
        this->mara = this->Being("Mara", 1.8f, 0, -2.6f, {this->player.get()});
    }
    void TearDown() override
    {
        // Mara and her player are let go first, then the managers in the reverse of their set-up
        // order, all before the base class takes down the world and the game server they were
        // attached to.
        this->mara = nullptr;
        this->player = nullptr;
        this->gameServer->RemoveManager(this->actions);
        this->gameServer->RemoveManager(this->globals);
        this->actions = nullptr;
        this->globals = nullptr;
        this->scripts->OnDeactivate();
        this->scripts = 0;
        this->templates->OnDeactivate();
        this->templates = 0;
        gametest::MovementWorldTest::TearDown();
    }

    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::BehaviourScriptManager> scripts;
    Ptr<Managers::GlobalAttrsManager> globals;
    Ptr<Managers::ActionManager> actions;
    Ptr<Properties::ActionPlayerProperty> player;
    Ptr<Game::Entity> mara;
};

//------------------------------------------------------------------------------
TEST_F(ScriptActionTest, RunActionScriptStartsTheScriptInTheActionManagerAndSaysSo)
{
    Ptr<Actions::Action> run = this->MakeAction("RunActionScript script=wave who=Mara");
    run->Execute();
    // No frame passes between Execute and this check: the script's instant actions have already
    // run inside the call.
    EXPECT_EQ((Strings{"w1", "w2"}), storytest::RecordAction::executed);
    EXPECT_EQ((Strings{"RunActionScript: script=wave"}), this->console->lines);
    Actions::Action* wrapper = static_cast<Actions::RunActionScript*>(run.get())->GetAction();
    ASSERT_NE(nullptr, wrapper);
    EXPECT_TRUE(wrapper->IsA(Actions::SequenceAction::RTTI));
}

TEST_F(ScriptActionTest, RunActionScriptWithoutAKnownScriptStops)
{
    // A command text without a script name stops while it is being read, before any Execute. The
    // action created directly below has skipped that reading, so Execute makes the same check
    // again.
    EXPECT_ENGINE_DEATH(this->MakeAction("RunActionScript who=Mara"), "RunActionScript action: missing script name");
    Ptr<Actions::RunActionScript> empty = Actions::RunActionScript::Create();
    EXPECT_ENGINE_DEATH(empty->Execute(), "RunActionScript action: missing script name");
    // The expected text is a regular expression, hence the escaped brackets and question mark.
    EXPECT_ENGINE_DEATH(this->MakeAction("RunActionScript script=nothing")->Execute(),
                        "Wrong number of scripts \\(missing\\?\\): nothing");
}

TEST_F(ScriptActionTest, RunActionScriptSavesItsScriptName)
{
    Ptr<Actions::Action> read = this->RoundTrip(this->MakeAction("RunActionScript script=wave who=Mara"));
    ASSERT_TRUE(read->IsA(Actions::RunActionScript::RTTI));
    EXPECT_STREQ("wave", static_cast<Actions::RunActionScript*>(read.get())->GetScript().Get());
    // The same entity, compared by pointer: the action read back finds Mara herself again and not
    // a copy.
    EXPECT_EQ(this->mara.get(), read->GetEntity());
}

//------------------------------------------------------------------------------
TEST_F(ScriptActionTest, ABaseActionScriptRunsOnRunBaseActionOnlyWhileNothingElseRuns)
{
    this->MakeAction("SetBaseActionScript who=Mara script=steps")->Execute();
    EXPECT_EQ((Strings{"SetBaseActionScript who=Mara script=steps"}), this->console->lines);
    this->player->OnBeginFrame();
    ASSERT_NE(nullptr, this->player->GetBaseAction());
    Ptr<Actions::RunBaseAction> step = Actions::RunBaseAction::Create();
    step->SetEntity(this->mara);
    // a running action holds the base action back
    Ptr<gametest::StepsAction> running = gametest::StepsAction::Create();
    // Far more steps than the test takes, so the action is still running when the base action gets
    // its turn.
    running->steps = 1000;
    running->SetEntity(this->mara);
    running->Execute();
    this->player->OnBeginFrame();
    step->Execute();
    EXPECT_TRUE(storytest::RecordAction::executed.empty());
    // A forced script without a name stops the running action at once, which clears the way for
    // the base action without another OnBeginFrame.
    this->MakeAction("SetForcedActionScript who=Mara")->Execute();
    // the script's instant actions all run in its one step, which finishes it
    step->Execute();
    EXPECT_EQ((Strings{"s1", "s2"}), storytest::RecordAction::executed);
    // A base action that has finished is gone; it does not start over.
    EXPECT_EQ(nullptr, this->player->GetBaseAction());
}

TEST_F(ScriptActionTest, AnEmptyBaseActionScriptClearsTheBaseAction)
{
    this->MakeAction("SetBaseActionScript who=Mara script=steps")->Execute();
    this->player->OnBeginFrame();
    ASSERT_NE(nullptr, this->player->GetBaseAction());
    // Drops the line of the first command, so that the comparison at the end sees the second one
    // alone.
    this->console->lines.clear();
    this->MakeAction("SetBaseActionScript who=Mara")->Execute();
    this->player->OnBeginFrame();
    EXPECT_EQ(nullptr, this->player->GetBaseAction());
    EXPECT_EQ((Strings{"SetBaseActionScript who=Mara script=empty"}), this->console->lines);
}

TEST_F(ScriptActionTest, ABaseActionScriptOfNobodyDoesNothingAndAnUnknownScriptStops)
{
    // A name that finds nobody is let pass in silence, without even a console line; leaving out
    // "who" altogether, as below, stops the engine.
    this->MakeAction("SetBaseActionScript who=Nobody script=steps")->Execute();
    EXPECT_TRUE(this->console->lines.empty());
    EXPECT_ENGINE_DEATH(this->MakeAction("SetBaseActionScript script=steps")->Execute(),
                        "SetBaseActionScript action: no entity set");
    EXPECT_ENGINE_DEATH(this->MakeAction("SetBaseActionScript who=Mara script=nothing")->Execute(),
                        "SetBaseActionScript::Execute invalid or duplicate script: nothing");
}

//------------------------------------------------------------------------------
TEST_F(ScriptActionTest, AForcedScriptWaitsUntilExecuteForcedActionsAppliesAndStepsIt)
{
    this->MakeAction("SetForcedActionScript who=Mara script=steps")->Execute();
    // Executing the command only leaves the script pending: nothing is current and nothing is
    // recorded yet.
    ASSERT_NE(nullptr, this->player->GetPendingAction());
    EXPECT_EQ(nullptr, this->player->GetCurrentAction());
    EXPECT_TRUE(storytest::RecordAction::executed.empty());
    // One call both makes the pending script current and steps it. Both its actions are instant,
    // so s1 and s2 are recorded before it returns.
    this->MakeAction("ExecuteForcedActions who=Mara")->Execute();
    EXPECT_EQ(nullptr, this->player->GetPendingAction());
    EXPECT_EQ((Strings{"s1", "s2"}), storytest::RecordAction::executed);
}

TEST_F(ScriptActionTest, AnEmptyForcedScriptStopsTheRunningAction)
{
    Ptr<gametest::StepsAction> running = gametest::StepsAction::Create();
    running->steps = 1000;
    running->SetEntity(this->mara);
    running->Execute();
    // The player takes up the executed action in OnBeginFrame; without this call there would be no
    // current action to stop.
    this->player->OnBeginFrame();
    ASSERT_EQ(running.get(), this->player->GetCurrentAction());
    this->MakeAction("SetForcedActionScript who=Mara")->Execute();
    EXPECT_EQ(nullptr, this->player->GetCurrentAction());
    EXPECT_EQ(nullptr, this->player->GetPendingAction());
}

//------------------------------------------------------------------------------
TEST_F(ScriptActionTest, AttachActionScriptCarriesSelfUnlessATargetIsGivenAndSavesItsFields)
{
    // Without createdOnTarget the field reads "Self", while targetEntity decides the action's
    // entity. The second command gives a target and a negative charge count, to show that both
    // survive saving.
    Ptr<Actions::Action> plain =
        this->MakeAction("AttachActionScript createdOnType=Look createdOnScript=wave createdOnCharges=2 targetEntity=Mara");
    Actions::AttachActionScript* attach = static_cast<Actions::AttachActionScript*>(plain.get());
    EXPECT_STREQ("Self", attach->GetCreatedOnTarget().Get());
    EXPECT_EQ(this->mara.get(), attach->GetEntity());

    Ptr<Actions::Action> read = this->RoundTrip(this->MakeAction(
        "AttachActionScript createdOnType=Look createdOnScript=wave createdOnCharges=-1 targetEntity=Mara "
        "createdOnTarget=Tobin"));
    ASSERT_TRUE(read->IsA(Actions::AttachActionScript::RTTI));
    Actions::AttachActionScript* back = static_cast<Actions::AttachActionScript*>(read.get());
    EXPECT_STREQ("Look", back->GetCreatedOnType().Get());
    EXPECT_STREQ("wave", back->GetCreatedOnScript().Get());
    EXPECT_EQ(-1, back->GetCreatedOnCharges());
    EXPECT_STREQ("Tobin", back->GetCreatedOnTarget().Get());
    EXPECT_EQ(this->mara.get(), back->GetEntity());

    // Only createdOnCharges is left out here, and it has no default: reading the command stops.
    EXPECT_ENGINE_DEATH(this->MakeAction("AttachActionScript createdOnType=Look createdOnScript=wave targetEntity=Mara"),
                        "AttachActionScript action: missing 'createdOnCharges'");
}

// The "executeafter=true" at the end of each command is the probe: if the flag is still false
// afterwards, reading broke off at the entity's name. With Nobody both kinds of action break off
// and have no entity. With two Twins both get an entity, but RunActionScript breaks off while
// AttachActionScript reads on.
TEST_F(ScriptActionTest, WhoFindingOneNoneOrSeveralDecidesTheEntityAndWhetherTheRestIsRead)
{
    // Two entities of one name make the lookup ambiguous.
    this->Named("Twin");
    this->Named("Twin");
    const struct
    {
        const char* cmd;
        bool hasEntity;
        bool executeAfter;
    } rows[] = {
        {"RunActionScript script=wave who=Mara executeafter=true", true, true},
        {"RunActionScript script=wave who=Nobody executeafter=true", false, false},
        {"RunActionScript script=wave who=Twin executeafter=true", true, false},
        {"AttachActionScript createdOnType=Look createdOnScript=wave createdOnCharges=1 targetEntity=Mara "
         "executeafter=true",
         true, true},
        {"AttachActionScript createdOnType=Look createdOnScript=wave createdOnCharges=1 targetEntity=Nobody "
         "executeafter=true",
         false, false},
        {"AttachActionScript createdOnType=Look createdOnScript=wave createdOnCharges=1 targetEntity=Twin "
         "executeafter=true",
         true, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        Ptr<Actions::Action> action = this->MakeAction(row.cmd);
        EXPECT_EQ(row.hasEntity, action->HasEntity());
        EXPECT_EQ(row.executeAfter, static_cast<Actions::VekAction*>(action.get())->GetExecuteAfter());
    }
}
}
