// Continuous actions: posted to the entity's action player in a Message::ActionStart, started by
// their first step at the game time, running saved and restored, the state-machine hooks.
#include "actions/behaviour/continuousaction.h"

#include <gtest/gtest.h>

#include "actions/fsmaction.h"
#include "actions/sequenceaction.h"
#include "gametestclasses.h"
#include "storytestclasses.h"
#include "gameworld.h"
#include "msg/behaviour/actionstart.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;

// notes the action each Message::ActionStart carries
class StartListener : public Game::Property
{
public:
    // The vector belongs to the caller and must outlive the property, which keeps a bare pointer
    // to it. The object comes from a plain new, so OnCreated is called here by hand after the
    // pointer is set.
    static StartListener* Make(std::vector<Actions::Action*>* started)
    {
        StartListener* prop = new StartListener;
        prop->started = started;
        prop->OnCreated();
        return prop;
    }
    // Answers with the base's type information: to type checks this listener is a plain
    // Game::Property.
    const Foundation::Rtti* GetRtti() const override { return &Game::Property::RTTI; }
    void SetupAcceptedMessages() override { this->RegisterMessage(Message::ActionStart::Id); }
    void HandleMessage(Message::Msg* msg) override
    {
        // The cast needs no id check because ActionStart is the one message registered above. The
        // pointer is stored without a reference, so the test has to keep the action alive.
        this->started->push_back(static_cast<Message::ActionStart*>(msg)->GetAction());
    }
    std::vector<Actions::Action*>* started = nullptr;
};

class ContinuousActionTest : public gametest::GameWorldTest
{
protected:
    // Class names of the messages a HearingProperty has received, in order; the tests hand it this
    // list.
    Strings heard;
};

//------------------------------------------------------------------------------
TEST_F(ContinuousActionTest, ExecutePostsTheActionInAnActionStartToItsEntity)
{
    std::vector<Actions::Action*> started;
    Ptr<Game::Entity> entity = this->AttachNew({StartListener::Make(&started)});
    Ptr<Actions::ContinuousAction> action = Actions::ContinuousAction::Create();
    action->SetEntity(entity);
    action->Execute();
    // One entry with the same pointer: the action itself is posted, exactly once, and not a copy.
    EXPECT_EQ((std::vector<Actions::Action*>{action.get()}), started);
    EXPECT_FALSE(action->IsRunning()) << "posting starts nothing";
}

TEST_F(ContinuousActionTest, ExecuteOnAnEntityWithoutActionPlayerDoesNothing)
{
    // The entity does have a property, one that listens for the ids a plain action would be sent
    // under. The empty list below therefore shows that a continuous action does not fall back to
    // being sent directly.
    Ptr<Game::Entity> entity = this->AttachNew(
        {gametest::HearingProperty::Make(&this->heard, {&Actions::VekAction::Id, &Actions::Action::Id})});
    Ptr<gametest::StepsAction> action =
        static_cast<gametest::StepsAction*>(Actions::Action::CreateActionFromString("TestSteps"));
    action->SetEntity(entity);
    action->Execute();
    EXPECT_TRUE(this->heard.empty()) << "no property takes the game action's id or the action itself";
    // The remaining reference is the test's own Ptr.
    EXPECT_EQ(1, action->GetRefCount()) << "nobody kept it";
    EXPECT_EQ(0, action->starts);
}

TEST_F(ContinuousActionTest, ExecuteWithoutEntityStopsTheProgram)
{
    Ptr<Actions::ContinuousAction> action = Actions::ContinuousAction::Create();
    EXPECT_ENGINE_DEATH(action->Execute(),
                        testenv::AssertionRegex("HasEntity()", "code/actions/behaviour/continuousaction.cc"));
}

//------------------------------------------------------------------------------
TEST_F(ContinuousActionTest, TheBareClassStopsAtItsFirstTriggerWithoutStarting)
{
    Ptr<Actions::ContinuousAction> action = Actions::ContinuousAction::Create();
    action->SetEntity(this->AttachNew());
    // Time moves away from zero first; had Trigger started the action, the start time below would
    // be 3.0 and not 0.0.
    this->Advance(3.0);
    EXPECT_FALSE(action->Trigger());
    EXPECT_FALSE(action->IsRunning());
    EXPECT_EQ(0.0, action->GetStartTime());
}

TEST_F(ContinuousActionTest, StartStampsTheGameTimeAndAnswersOnStart)
{
    // With steps=2 the action takes three triggers: the first starts it and does no step, the
    // second does step one and asks for more, the third does step two, finishes and answers false.
    Ptr<gametest::StepsAction> action =
        static_cast<gametest::StepsAction*>(Actions::Action::CreateActionFromString("TestSteps steps=2"));
    action->SetEntity(this->AttachNew());
    this->Advance(2.5);
    EXPECT_TRUE(action->Trigger()) << "the first step starts";
    EXPECT_TRUE(action->IsRunning());
    // 2.5 has an exact binary form, so the doubles can be compared with plain equality.
    EXPECT_EQ(2.5, action->GetStartTime());
    EXPECT_EQ(1, action->starts);
    EXPECT_EQ(0, action->stepsDone);
    EXPECT_TRUE(action->Trigger());
    EXPECT_FALSE(action->Trigger());
    EXPECT_FALSE(action->IsRunning());
    EXPECT_EQ(1, action->finishes);
}

TEST_F(ContinuousActionTest, StartWithoutEntityStopsTheProgram)
{
    // Start has an entity check of its own, with a different condition from the one Execute stops
    // on, so calling Start directly is tested apart.
    Ptr<Actions::ContinuousAction> action = Actions::ContinuousAction::Create();
    EXPECT_ENGINE_DEATH(action->Start(),
                        testenv::AssertionRegex("this->GetEntity() != 0", "code/actions/behaviour/continuousaction.cc"));
}

TEST_F(ContinuousActionTest, FinishAndResetEndTheRunResetAlsoTheStartTime)
{
    Ptr<Actions::ContinuousAction> action = Actions::ContinuousAction::Create();
    action->SetEntity(this->AttachNew());
    this->Advance(1.0);
    // Called directly, Start answers true and stamps the time even for the bare class, whose
    // Trigger would stop without starting.
    EXPECT_TRUE(action->Start());
    action->Finish();
    EXPECT_FALSE(action->IsRunning());
    // Finish leaves the stamp of the ended run readable; Reset further down puts it back to zero.
    EXPECT_EQ(1.0, action->GetStartTime());
    // Started again so that Reset has a run to end.
    EXPECT_TRUE(action->Start());
    action->Reset();
    EXPECT_FALSE(action->IsRunning());
    EXPECT_EQ(0.0, action->GetStartTime());
    // On an action that is not running, the two state-machine hooks must not set it going.
    action->Signal(7);
    action->OnStateLeave();
    EXPECT_FALSE(action->IsRunning());
}

//------------------------------------------------------------------------------
TEST_F(ContinuousActionTest, RunningSurvivesARoundTripTheStartTimeDoesNot)
{
    Ptr<Game::Entity> tobin = this->Named("Tobin");
    Ptr<gametest::StepsAction> action =
        static_cast<gametest::StepsAction*>(Actions::Action::CreateActionFromString("TestSteps steps=5 track=2"));
    action->SetEntity(tobin);
    // The clock stands at 4.0 when the action starts, so a start time that did get saved would be
    // seen both in the text and after loading.
    this->Advance(4.0);
    // The action has to be running before it is written, as the running flag is what the round
    // trip is about.
    ASSERT_TRUE(action->Trigger());
    Story::ActionReader writer;
    action->Write(writer);
    // The record holds the class, the entity's guid, a number and the running flag. Neither the
    // start time 4.0 nor the arguments steps=5 and track=2 appear in it.
    EXPECT_EQ("Actions::TestSteps;" + GuidOf(tobin) + "*;0.000000;true;", std::string(writer.GetText().Get()));

    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Actions::Action> read = reader.ReadAction();
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    gametest::StepsAction* back = static_cast<gametest::StepsAction*>(read.get());
    EXPECT_TRUE(back->IsRunning());
    EXPECT_EQ(0.0, back->GetStartTime());
    EXPECT_EQ(tobin.get(), back->GetEntity());
    // The track was 2 before saving; it is not in the record, so the loaded action has its
    // default.
    EXPECT_EQ(-1, back->GetTrack());
    EXPECT_TRUE(back->Trigger()) << "a restored running action steps on";
    // Because the running flag came back as true, Trigger goes straight to a step and does not
    // start the action a second time.
    EXPECT_EQ(0, back->starts);
    EXPECT_EQ(1, back->stepsDone);
}

TEST_F(ContinuousActionTest, NoContinuousActionIsAStateMachineActionByType)
{
    Ptr<Actions::Action> fsm = Actions::Action::CreateActionFromString("FSMAction");
    Ptr<Actions::Action> continuous = Actions::ContinuousAction::Create();
    Ptr<Actions::Action> steps = Actions::Action::CreateActionFromString("TestSteps");
    // The checks run both ways: the state-machine action passes the test for its own type, and the
    // continuous ones fail it although they share VekAction as a base.
    EXPECT_TRUE(fsm->IsA(Actions::FSMAction::RTTI));
    EXPECT_FALSE(continuous->IsA(Actions::FSMAction::RTTI));
    EXPECT_FALSE(steps->IsA(Actions::FSMAction::RTTI));
    EXPECT_TRUE(steps->IsA(Actions::ContinuousAction::RTTI));
    EXPECT_TRUE(continuous->IsA(Actions::VekAction::RTTI));
}

TEST_F(ContinuousActionTest, AStateMachineActionExecutesOnceAndIgnoresItsHooks)
{
    Ptr<Game::Entity> entity =
        this->AttachNew({gametest::HearingProperty::Make(&this->heard, {&Actions::VekAction::Id})});
    Ptr<Actions::FSMAction> action =
        static_cast<Actions::FSMAction*>(Actions::Action::CreateActionFromString("FSMAction"));
    action->SetEntity(entity);
    // The hooks are called before the action has run, and the empty list after them shows that
    // none of them sends it.
    action->Signal(3);
    action->Reset();
    action->OnStateLeave();
    EXPECT_TRUE(this->heard.empty());
    // False means done: the single trigger sends the action to its entity and asks for no further
    // one.
    EXPECT_FALSE(action->Trigger());
    EXPECT_EQ((Strings{"Actions::FSMAction"}), this->heard);
}

//------------------------------------------------------------------------------
TEST_F(ContinuousActionTest, ASequenceRunsItsChildrenInTurnAndSumsTheirDurations)
{
    // This property takes in CheckedAction alone, so the other children of the sequence leave
    // nothing in the list.
    Ptr<Game::Entity> entity =
        this->AttachNew({gametest::HearingProperty::Make(&this->heard, {&gametest::CheckedAction::Id})});
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    Ptr<gametest::StepsAction> walk =
        static_cast<gametest::StepsAction*>(Actions::Action::CreateActionFromString("TestSteps steps=1"));
    Ptr<storytest::ArgsAction> first =
        static_cast<storytest::ArgsAction*>(Actions::Action::CreateActionFromString("TestArgs duration=1.5"));
    Ptr<storytest::ArgsAction> last =
        static_cast<storytest::ArgsAction*>(Actions::Action::CreateActionFromString("TestArgs duration=2"));
    // The walk is the one child with an entity before it is appended; the sequence picks it up
    // from there.
    walk->SetEntity(entity);
    sequence->AppendAction(first);
    sequence->AppendAction(walk);
    sequence->AppendAction(Actions::Action::CreateActionFromString("TestChecked who=Tobin"));
    sequence->AppendAction(last);
    EXPECT_EQ(entity.get(), sequence->GetEntity()) << "taken from the first child that had one";
    // 1.5 from the first child and 2 from the last; the walk and the checked action add nothing.
    EXPECT_EQ(3.5, sequence->GetDuration());
    EXPECT_EQ(3.5, sequence->GetRemainingTime()) << "one virtual under both names";

    // A child that is done does not end the frame: the sequence moves on within the same call
    // until a child asks for another trigger, here the walk at index 1.
    EXPECT_TRUE(sequence->Trigger()) << "the first child is done at once, the walk starts";
    EXPECT_EQ(1, sequence->GetCurrentIndex());
    EXPECT_STREQ("Actions::TestSteps", sequence->GetCurrentActionName().Get());
    EXPECT_EQ(2.0, sequence->GetDuration()) << "the finished child no longer counts";
    // With steps=1 this trigger does the walk's last step. The checked action and the last child
    // then run at once, and the index falls back to -1 as nothing is left.
    EXPECT_FALSE(sequence->Trigger()) << "the walk ends, the rest runs in the same frame";
    EXPECT_EQ((Strings{"Actions::TestChecked"}), this->heard);
    EXPECT_EQ(-1, sequence->GetCurrentIndex());
}

TEST_F(ContinuousActionTest, FinishingASequenceFinishesItsRunningChildFirst)
{
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    // Nine steps keep the walk running when Finish arrives after a single trigger.
    Ptr<gametest::StepsAction> walk =
        static_cast<gametest::StepsAction*>(Actions::Action::CreateActionFromString("TestSteps steps=9"));
    // The walk gets no entity of its own, and a continuous action cannot start without one, so it
    // has to come from the sequence.
    sequence->SetEntity(this->AttachNew());
    sequence->AppendAction(walk);
    ASSERT_TRUE(sequence->Trigger());
    sequence->Finish();
    EXPECT_EQ(1, walk->finishes);
    EXPECT_FALSE(walk->IsRunning());
    EXPECT_FALSE(sequence->IsRunning());
}
}
