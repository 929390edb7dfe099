// The behaviour property on the entity tests' small world with a machine of the test's script
// tables: the machine of "Behaviour" opens with the entity, steps each frame and closes with it;
// the behaviour question is answered only while it is open; a turn request becomes a turn
// sequence for the action player.
#include <gtest/gtest.h>

#include "actions/behaviour/performmoveandturnto.h"
#include "actions/sequenceaction.h"
#include "fsm/state.h"
#include "fsm/statemachine.h"
#include "gameworld.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/scripttemplatemanager.h"
#include "msg/behaviour/getbehaviourinfo.h"
#include "properties/behaviour/actionplayerproperty.h"
#include "properties/behaviour/behaviourproperty.h"
#include "recordingconsole.h"
#include "scripttables.h"
#include "storytestclasses.h"

namespace
{
// Fixture that gives each test its own entity, Mara, carrying both the behaviour property and the
// action player property, so a request handled by the one can be seen arriving at the other.
class BehaviourPropertyTest : public gametest::GameWorldTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        scripttest::ScriptTables t(statements);
        // The switch named "go" is the only condition in these tables: once it is true, the
        // transition from idle to busy can be taken.
        t.ConditionScript("go", 101, 100);
        t.Condition(100, 101, "TestSwitch name=go", "Atom");
        t.Machine("M", "idle");
        t.State("M_idle", "M", "idle");
        t.State("M_busy", "M", "busy");
        t.Transition("M", "idle", "busy", 101, 100);
    }
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        this->console = new gametest::RecordingConsole;
        this->templates = Managers::ScriptTemplateManager::Create();
        this->templates->OnActivate();
        this->scripts = Managers::BehaviourScriptManager::Create();
        this->scripts->OnActivate();
        // The switch values are static and outlive a test, so a "go" left true by an earlier test
        // would let the machine leave idle too soon.
        storytest::SwitchCondition::values.clear();
        this->behaviour = Properties::BehaviourProperty::Create();
        this->player = Properties::ActionPlayerProperty::Create();
        // Mara starts with no behaviour named, so a test that wants a machine has to call Behave
        // first.
        this->mara = this->Named("Mara", {this->behaviour.get(), this->player.get()});
    }
    void TearDown() override
    {
        // The entity and its properties are let go while both managers are still active; the
        // managers then go down in the reverse order of SetUp.
        this->mara = 0;
        this->behaviour = 0;
        this->player = 0;
        this->scripts->OnDeactivate();
        this->scripts = 0;
        this->templates->OnDeactivate();
        this->templates = 0;
        this->console = 0;
        gametest::GameWorldTest::TearDown();
    }
    // the behaviour named, taken up as the entity is activated again
    void Behave(const char* name)
    {
        this->behaviour->OnDeactivate();
        this->mara->SetString(Attr::Behaviour, name);
        this->behaviour->OnActivate();
    }
    // Asks through the entity rather than the property and reads the reply out of the same message
    // object. A pair of empty strings means that nobody answered.
    std::pair<std::string, std::string> Info()
    {
        Ptr<Message::GetBehaviourInfo> info = Message::GetBehaviourInfo::Create();
        this->mara->HandleMessage(info);
        return {info->GetBehaviour().Get(), info->GetState().Get()};
    }

    Ptr<gametest::RecordingConsole> console;
    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::BehaviourScriptManager> scripts;
    Ptr<Properties::BehaviourProperty> behaviour;
    Ptr<Properties::ActionPlayerProperty> player;
    Ptr<Game::Entity> mara;
};

TEST_F(BehaviourPropertyTest, WithoutABehaviourThereIsNoMachineAndNoAnswer)
{
    EXPECT_EQ(nullptr, this->behaviour->GetStateMachine());
    EXPECT_EQ(std::make_pair(std::string(), std::string()), this->Info());
    // A frame without a machine has to pass quietly; there is nothing to compare, the test only
    // has to get through the call.
    this->behaviour->OnBeginFrame();
}

TEST_F(BehaviourPropertyTest, TheMachineOfTheBehaviourOpensStepsEachFrameAndClosesWithTheEntity)
{
    this->Behave("M");
    ASSERT_NE(nullptr, this->behaviour->GetStateMachine());
    EXPECT_TRUE(this->behaviour->GetStateMachine()->IsOpen());
    EXPECT_EQ(std::make_pair(std::string("M"), std::string("idle")), this->Info());
    // Set only after the machine has opened in idle, so the single frame that follows accounts for
    // the move to busy.
    storytest::SwitchCondition::values["go"] = true;
    this->behaviour->OnBeginFrame();
    EXPECT_EQ(std::make_pair(std::string("M"), std::string("busy")), this->Info());
    // This reference keeps the machine alive after the property has dropped it, so that IsOpen can
    // still be asked below.
    Ptr<FSM::StateMachine> machine = this->behaviour->GetStateMachine();
    this->behaviour->OnDeactivate();
    EXPECT_FALSE(machine->IsOpen());
    EXPECT_EQ(nullptr, this->behaviour->GetStateMachine());
    EXPECT_EQ(std::make_pair(std::string(), std::string()), this->Info());
    // active again, without a behaviour, for the entity's own removal
    this->mara->SetString(Attr::Behaviour, "");
    this->behaviour->OnActivate();
}

TEST_F(BehaviourPropertyTest, ATurnRequestBecomesATurnSequenceForTheActionPlayer)
{
    Ptr<Game::Entity> tobin = this->Named("Tobin");
    Ptr<Actions::Action> turn = this->MakeAction("DoTurnTo who=Mara target=Tobin");
    turn->Execute();
    // No frame is run between Execute and this check, so the sequence must already be pending when
    // Execute returns.
    Actions::Action* pending = this->player->GetPendingAction();
    ASSERT_NE(nullptr, pending);
    // The type check must stop the test on failure, because the static_cast below relies on it.
    ASSERT_TRUE(pending->IsA(Actions::SequenceAction::RTTI));
    const zArray<Ptr<Actions::Action>>& steps = static_cast<Actions::SequenceAction*>(pending)->GetActions();
    // An assertion rather than an expectation, since steps[0] is read next and an empty sequence
    // has no such element.
    ASSERT_EQ(1, steps.Size());
    EXPECT_TRUE(steps[0]->IsA(Actions::PerformMoveAndTurnTo::RTTI));
}
}
