// The action classes that find their parties by name, saved while they wait in a running sequence: the sequence
// [WaitAction 1 s, X] is saved during the wait and read back, as a save and a load carry it. What
// the pending action needs (the names of its being, target, marker, exit or item) must come back:
// the action read back answers its validation as the one saved did, writes the same record, and
// the sequence then runs to its end without stopping the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "actions/behaviour/waitaction.h"
#include "actions/interaction/combine.h"
#include "actions/inventory/pickup.h"
#include "actions/sequenceaction.h"
#include "foundation/factory.h"
#include "gameworld.h"
#include "recordingconsole.h"
#include "util/infolog.h"

namespace
{
// The command text each class is made from, as a story table would hold it; a class not named
// here takes no arguments and is made by the factory. The names are of nobody in this world:
// the actions are to run, and a name of nobody leaves an action without effect.
const std::map<std::string, std::string> CommandTexts = {
    {"ActivateCharLight", "ActivateCharLight lightItem=Lantern hardpoint=hand_r attachTo=Nobody activate=false"},
    {"ActivateHotspotForEntity", "ActivateHotspotForEntity entity=Nobody status=false"},
    {"ChangeAnimState", "ChangeAnimState who=Nobody state=Idle new=Idle_Alternative"},
    {"ChangeSkin", "ChangeSkin who=Nobody skin=winter"},
    {"ChangeState", "ChangeState entity=Nobody state=open"},
    {"Combine", "Combine item=Nobody"},
    {"DeactivateBlockade", "DeactivateBlockade objectName=Nobody"},
    {"DoAnimSet", "DoAnimSet who=Nobody marker=FlowerBedKneel"},
    {"DoAnimSetEx", "DoAnimSetEx who=Nobody set=KneelSet state=Kneel loop=2 dist=0.5"},
    {"DoMoveStop", "DoMoveStop who=Nobody"},
    {"DoMoveTo", "DoMoveTo who=Nobody to=Mara dist=1.00"},
    {"DoPickUp", "DoPickUp who=Nobody item=Nothing additive=true forced=false"},
    {"DoPlugItem", "DoPlugItem who=Nobody item=Nothing hardpoint=hand_l"},
    {"DoStop", "DoStop who=Nobody additive=true"},
    {"DoTransfer", "DoTransfer who=Nobody exit=GardenDoor forced=true additive=false"},
    {"DoTransform", "DoTransform who=Nobody target=Nothing"},
    {"DoTurnTo", "DoTurnTo who=Nobody target=Nothing"},
    {"DoUnplugItem", "DoUnplugItem who=Nobody item=Nothing hardpoint=hand_l"},
    {"DoWait", "DoWait who=Nobody time=2.5"},
    {"EnableRunning", "EnableRunning who=Nobody status=false"},
    {"ExecuteForcedActions", "ExecuteForcedActions who=Nobody"},
    {"MoveStop", "MoveStop who=Nobody"},
    {"MoveToPosition", "MoveToPosition who=Nobody target=Mara dist=0.7 fast=true keep=false additive=true"},
    {"PerformGoto", "PerformGoto target=Nobody"},
    {"PerformTurnTo", "PerformTurnTo target=Nobody"},
    {"ResetAnimStates", "ResetAnimStates who=Nobody"},
    {"SetOverlayAnim", "SetOverlayAnim who=Nobody anim=Talk baseAnim=Gehen duration=0"},
    {"SetRunSpeed", "SetRunSpeed who=Nobody speed=2.75"},
    {"SetRunning", "SetRunning who=Nobody"},
    {"SetWalkSpeed", "SetWalkSpeed who=Nobody speed=1.5"},
    {"SetWalking", "SetWalking who=Nobody"},
    {"WaitAction", "WaitAction duration=1"},
    {"WaitForCondition", "WaitForCondition condition=True"},
};

// the validation's answer and lines
std::string Validation(Actions::Action* action)
{
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    std::string text = action->Validate(log) ? "valid" : "invalid";
    for (int i = 0; i < log->GetLines().Size(); i++)
    {
        text += std::string("\n") + log->GetLines()[i].Get();
    }
    return text;
}

zString Written(Actions::Action* action)
{
    Story::ActionReader writer;
    action->Write(writer);
    return writer.GetText();
}

class PendingActionSaveTest : public gametest::GameWorldTest
{
protected:
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        this->console = new gametest::RecordingConsole;
    }
    void TearDown() override
    {
        this->console = 0;
        gametest::GameWorldTest::TearDown();
    }
    Ptr<gametest::RecordingConsole> console;
};

// Each class of the table above is made from its text and waits in the sequence; it comes back
// from the save valid as it was, writes what it wrote, and runs after the load.
TEST_F(PendingActionSaveTest, APendingActionOfEachClassComesBackFromASaveAndRuns)
{
    Foundation::Factory* factory = Foundation::Factory::Instance();
    for (const auto& row : CommandTexts)
    {
        const std::string className = "Actions::" + row.first;
        SCOPED_TRACE(className);
        // a stop names the class it happened with
        fprintf(stderr, "pending save: %s\n", className.c_str());
        const Foundation::Rtti* rtti = factory->FindClass(className.c_str());
        ASSERT_NE(nullptr, rtti) << "the table names a class that is not registered";
        Ptr<Actions::Action> pending = Actions::Action::CreateActionFromString(row.second.c_str());
        const std::string validation = Validation(pending);
        EXPECT_EQ("valid", validation) << "the table's text is sound";

        Ptr<Game::Entity> runner = this->Named("Runner");
        Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
        Ptr<Actions::WaitAction> wait = Actions::WaitAction::Create();
        wait->SetWaitTime(1.0);
        sequence->AppendAction(wait);
        sequence->AppendAction(pending);
        sequence->SetEntity(runner);
        ASSERT_TRUE(sequence->Trigger()) << "the wait runs";
        this->Advance(0.5);
        ASSERT_TRUE(sequence->Trigger());

        // saved mid-wait and loaded
        const zString saved = Written(sequence);
        Story::ActionReader reader;
        reader.SetText(saved);
        Ptr<Actions::Action> read = reader.ReadAction();
        ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get() << "\n" << saved.Get();
        EXPECT_STREQ(saved.Get(), Written(read).Get()) << "read back, it writes what was saved";
        Ptr<Actions::SequenceAction> loaded = static_cast<Actions::SequenceAction*>(read.get());
        ASSERT_EQ(2, loaded->GetActions().Size());
        Actions::Action* child = loaded->GetActions()[1];
        EXPECT_TRUE(child->IsInstanceOf(*rtti));
        EXPECT_EQ(validation, Validation(child)) << "what the action needs came back with it";

        // the load goes on: the wait ends and the pending action runs
        bool running = true;
        for (int frame = 0; running && (frame < 50); frame++)
        {
            this->Advance(0.25);
            running = loaded->Trigger();
        }
        EXPECT_FALSE(running) << "the sequence ends";
        this->entityManager->RemoveEntity(runner);
    }
}

// A pick-up or a combination saved before it ran keeps the item it is for (their running needs
// the inventory's managers, tested with them).
TEST_F(PendingActionSaveTest, APickUpAndACombineKeepTheirItemAcrossASave)
{
    Ptr<Actions::Action> pickUp = this->RoundTrip(Actions::Action::CreateActionFromString("PickUp item=Letter"));
    ASSERT_TRUE(pickUp.isvalid());
    EXPECT_STREQ("Letter", static_cast<Actions::PickUp*>(pickUp.get())->GetItemName().Get());
    Ptr<Actions::Action> combine = this->RoundTrip(Actions::Action::CreateActionFromString("Combine item=Letter"));
    ASSERT_TRUE(combine.isvalid());
    EXPECT_STREQ("Letter", static_cast<Actions::Combine*>(combine.get())->GetWith().Get());
}
}
