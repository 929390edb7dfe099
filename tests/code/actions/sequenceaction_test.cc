// Sequences and action lists: children stepped in turn across frames, lists unfolded on append,
// the state-machine hooks, saving.
#include "actions/sequenceaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/actionlist.h"
#include "actions/character/domovestop.h"
#include "actions/behaviour/waitaction.h"
#include "actions/fsmaction.h"
#include "gametestclasses.h"
#include "gameworld.h"
#include "properties/behaviour/actionplayerproperty.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;
using gametest::NoteAction;

Ptr<Actions::Action> Wait(double seconds)
{
    Ptr<Actions::WaitAction> wait = Actions::WaitAction::Create();
    wait->SetWaitTime(seconds);
    // Ptr counts its references inside the object, so the new Ptr made from the raw pointer shares
    // the count and the action outlives the local wait.
    return wait.get();
}

Ptr<Actions::Action> Note(const char* label)
{
    return NoteAction::Make(label).get();
}

Ptr<Actions::ActionList> List(const std::vector<Ptr<Actions::Action>>& actions)
{
    zArray<Ptr<Actions::Action>> array;
    for (const Ptr<Actions::Action>& a : actions)
    {
        array.Append(a);
    }
    Ptr<Actions::ActionList> list = Actions::ActionList::Create();
    list->SetActions(array);
    return list;
}

// The cast is unchecked: every child has to be a NoteAction, so sequences with waits in them must
// not be passed here.
Strings LabelsOf(Actions::SequenceAction* sequence)
{
    Strings labels;
    for (int i = 0; i < sequence->GetActions().Size(); i++)
    {
        labels.push_back(static_cast<NoteAction*>(sequence->GetActions()[i].get())->label.Get());
    }
    return labels;
}

class SequenceActionTest : public gametest::GameWorldTest
{
protected:
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        // The notes are static and would otherwise carry over from the test before. infos is not
        // cleared here; the test that reads it does so itself.
        NoteAction::notes.clear();
    }
};

//------------------------------------------------------------------------------
// One frame of a run: game time passes by advance, then one Trigger.
struct Frame
{
    double advance;
    bool running;
    // Everything noted since the row began, not just in this frame.
    Strings notesSoFar;
};

struct RunRow
{
    const char* name;
    // A function and not a ready list, so that each row's actions are made fresh when the row
    // runs, inside the test's world and with no state from another row.
    std::function<std::vector<Ptr<Actions::Action>>()> children;
    std::vector<Frame> frames;
};

// In the second row time stands at 0, 0.5, 1.0, 2.5 and 3.0 at the five triggers. The first wait
// ends at 1.0, where A runs and the second wait starts in the same Trigger; that one ends at 3.0,
// two seconds later, and with it the sequence.
TEST_F(SequenceActionTest, ChildrenRunInTurnAndTheNextStartsInTheFrameTheLastEnds)
{
    const RunRow rows[] = {
        {"three one-shots finish in the first frame",
         [] { return std::vector<Ptr<Actions::Action>>{Note("A"), Note("B"), Note("C")}; },
         {{0.0, false, {"A", "B", "C"}}}},
        {"wait 1 s, A, wait 2 s: A and the second wait in the frame the first ends",
         [] { return std::vector<Ptr<Actions::Action>>{Wait(1.0), Note("A"), Wait(2.0)}; },
         {{0.0, true, {}}, {0.5, true, {}}, {0.5, true, {"A"}}, {1.5, true, {"A"}}, {0.5, false, {"A"}}}},
        {"a wait of no time never starts: the next child runs at once",
         [] { return std::vector<Ptr<Actions::Action>>{Wait(0.0), Note("A"), Wait(1.0)}; },
         {{0.0, true, {"A"}}, {1.0, false, {"A"}}}},
        {"a nested sequence runs as one child",
         [] {
             Ptr<Actions::SequenceAction> inner = Actions::SequenceAction::Create();
             inner->AppendAction(Wait(1.0));
             inner->AppendAction(Note("inner"));
             return std::vector<Ptr<Actions::Action>>{inner.get(), Note("after")};
         },
         {{0.0, true, {}}, {1.0, false, {"inner", "after"}}}},
    };
    for (const RunRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        NoteAction::notes.clear();
        Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
        // The children have no entity of their own; the sequence hands them its own as they start.
        sequence->SetEntity(this->AttachNew());
        for (const Ptr<Actions::Action>& child : row.children())
        {
            sequence->AppendAction(child);
        }
        int frame = 0;
        for (const Frame& f : row.frames)
        {
            SCOPED_TRACE(frame++);
            // The clock moves before the trigger, so a wait sees its full time passed in the same
            // frame.
            this->Advance(f.advance);
            EXPECT_EQ(f.running, sequence->Trigger());
            EXPECT_EQ(f.notesSoFar, NoteAction::notes);
        }
        // Finished, the sequence is idle again, which the index -1 stands for.
        EXPECT_FALSE(sequence->IsRunning());
        EXPECT_EQ(-1, sequence->GetCurrentIndex());
    }
}

//------------------------------------------------------------------------------
// A child's step that stops its being's running action finishes the sequence it is part of: the
// rest of the script runs once, never again from the first child.
TEST_F(SequenceActionTest, AStopOfTheBeingInsideItsOwnSequenceRunsEveryChildOnce)
{
    Ptr<Properties::ActionPlayerProperty> player = Properties::ActionPlayerProperty::Create();
    Ptr<Game::Entity> tobin = this->Named("Tobin", {player.get()});
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    sequence->SetEntity(tobin);
    sequence->AppendAction(Note("A"));
    sequence->AppendAction(MakeAction("DoMoveStop"));
    sequence->AppendAction(Note("B"));
    // Hands the sequence to Tobin's player, which runs it from its next frame on. DoMoveStop then
    // stops the very action it is a child of. Three frames are run so that a restart would show as
    // a second A.
    sequence->Execute();
    for (int frame = 0; frame < 3; frame++)
    {
        this->Advance(0.1);
        player->OnBeginFrame();
    }
    EXPECT_EQ((Strings{"A", "B"}), NoteAction::notes);
    EXPECT_FALSE(player->GetCurrentAction()) << "stopped, the sequence is no longer Tobin's action";
    EXPECT_FALSE(sequence->IsRunning());
}

TEST_F(SequenceActionTest, AChildThatFinishesItsSequenceInItsStepDoesNotStartItOver)
{
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    Actions::SequenceAction* raw = sequence.get();
    Ptr<gametest::StepsAction> finisher = gametest::StepsAction::Create();
    finisher->steps = 1;
    // Captures the bare pointer. A Ptr would make a ring, sequence to finisher to function and
    // back to the sequence, that no count ever lets go.
    finisher->duringStep = [raw] { raw->Finish(); };
    sequence->SetEntity(this->AttachNew());
    sequence->AppendAction(Note("A"));
    sequence->AppendAction(finisher);
    sequence->AppendAction(Wait(1.0));
    sequence->AppendAction(Note("B"));
    ASSERT_TRUE(sequence->Trigger());
    this->Advance(0.1);
    EXPECT_TRUE(sequence->Trigger()) << "the wait after the finishing child runs";
    // Index 2 is the wait, behind A and the finisher. Had the Finish inside the step sent the
    // sequence back to its first child, A would be noted twice and the finisher started twice.
    EXPECT_EQ(2, sequence->GetCurrentIndex());
    EXPECT_TRUE(sequence->IsRunning()) << "a running child keeps its sequence running";
    this->Advance(1.0);
    EXPECT_FALSE(sequence->Trigger());
    EXPECT_EQ((Strings{"A", "B"}), NoteAction::notes);
    EXPECT_EQ(1, finisher->starts);
}

//------------------------------------------------------------------------------
TEST_F(SequenceActionTest, AppendedActionListsUnfoldAndMarkTheirLastChildEffective)
{
    // effective is the index that an appended list marks: its last action after unfolding, so [C,
    // [D, E]] becomes C, D, E with 2. A plain action marks nothing and leaves the -1 of a new
    // sequence.
    const struct
    {
        const char* name;
        std::function<Ptr<Actions::Action>()> appended;
        Strings children;
        int effective;
    } rows[] = {
        {"[A, B]", [] { return Ptr<Actions::Action>(List({Note("A"), Note("B")}).get()); },
         {"A", "B"}, 1},
        {"[C, [D, E]]",
         [] {
             return Ptr<Actions::Action>(
                 List({Note("C"), List({Note("D"), Note("E")}).get()}).get());
         },
         {"C", "D", "E"}, 2},
        {"a plain action is appended unmarked", [] { return Note("F"); },
         {"F"}, -1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
        sequence->AppendAction(row.appended());
        EXPECT_EQ(row.children, LabelsOf(sequence));
        EXPECT_EQ(row.effective, sequence->GetEffectiveIndex());
    }
}

TEST_F(SequenceActionTest, AppendActionsUnfoldsEachAndAppendChildrenOfMarksEveryChild)
{
    zArray<Ptr<Actions::Action>> actions;
    actions.Append(Note("A").get());
    // A takes index 0, then the list unfolds to 1 and 2, and its last child C becomes the
    // effective one.
    actions.Append(List({Note("B"), Note("C")}).get());
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    sequence->AppendActions(actions);
    EXPECT_EQ((Strings{"A", "B", "C"}), LabelsOf(sequence));
    EXPECT_EQ(2, sequence->GetEffectiveIndex());
}

//------------------------------------------------------------------------------
TEST_F(SequenceActionTest, ResetGoesBackToTheFirstChildWithoutANewStartAndSkipsContinuousChildren)
{
    Ptr<gametest::StepsAction> walk =
        static_cast<gametest::StepsAction*>(Actions::Action::CreateActionFromString("TestSteps steps=5"));
    EXPECT_FALSE(walk->IsA(Actions::FSMAction::RTTI)) << "a continuous action is no FSMAction by type";
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    sequence->SetEntity(this->AttachNew());
    sequence->AppendAction(Note("A"));
    sequence->AppendAction(walk);
    ASSERT_TRUE(sequence->Trigger());
    ASSERT_EQ(1, sequence->GetCurrentIndex());

    // A is done and the walk is running when the reset comes. It sets the index back to 0 and
    // nothing more for these children, so the next Trigger notes A again and then finds the walk
    // still running: one start, and its first step done.
    sequence->Reset();
    EXPECT_EQ(0, sequence->GetCurrentIndex());
    EXPECT_TRUE(sequence->IsRunning()) << "running and the start time are left alone";
    EXPECT_TRUE(walk->IsRunning()) << "a continuous child's own reset is not called";

    EXPECT_TRUE(sequence->Trigger());
    EXPECT_EQ((Strings{"A", "A"}), NoteAction::notes) << "child 0 stepped again";
    EXPECT_EQ(1, walk->starts) << "the sequence did not start anew and the walk went on";
    EXPECT_EQ(1, walk->stepsDone);
}

TEST_F(SequenceActionTest, TheStateMachineHooksReachOnlyTheStateMachineActionChildren)
{
    Ptr<gametest::HooksAction> hooks = gametest::HooksAction::Create();
    Ptr<gametest::StepsAction> walk =
        static_cast<gametest::StepsAction*>(Actions::Action::CreateActionFromString("TestSteps steps=5"));
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    sequence->SetEntity(this->AttachNew());
    sequence->AppendAction(walk);
    sequence->AppendAction(hooks);
    // The walk is child 0 and goes on running, so hooks is never the current child. It still gets
    // both signals, in order, and the leave and the reset: the calls go out to the state machine
    // children whichever child is running.
    ASSERT_TRUE(sequence->Trigger());
    sequence->Signal(7);
    sequence->Signal(8);
    sequence->OnStateLeave();
    sequence->Reset();
    EXPECT_EQ((std::vector<int>{7, 8}), hooks->signals);
    EXPECT_EQ(1, hooks->leaves);
    EXPECT_EQ(1, hooks->resets);
    EXPECT_TRUE(walk->IsRunning()) << "the continuous child heard none of them";
}

TEST_F(SequenceActionTest, PassEntityToCurrentActionGivesTheRunningChildTheSequencesEntity)
{
    Ptr<gametest::StepsAction> walk =
        static_cast<gametest::StepsAction*>(Actions::Action::CreateActionFromString("TestSteps steps=5"));
    Ptr<Game::Entity> tobin = this->Named("Tobin");
    Ptr<Game::Entity> mara = this->Named("Mara");
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    sequence->SetEntity(tobin);
    sequence->AppendAction(walk);
    sequence->PassEntityToCurrentAction();   // idle: nothing to pass
    EXPECT_FALSE(walk->HasEntity());
    ASSERT_TRUE(sequence->Trigger());
    // The walk got Tobin when it started. Changing the sequence's entity leaves a running child
    // with the old one until PassEntityToCurrentAction is called, so whoever changes it in mid-run
    // has to make that call too.
    sequence->SetEntity(mara);
    EXPECT_EQ(tobin.get(), walk->GetEntity()) << "SetEntity does not reach the children";
    sequence->PassEntityToCurrentAction();
    EXPECT_EQ(mara.get(), walk->GetEntity());
}

//------------------------------------------------------------------------------
TEST_F(SequenceActionTest, ARunningSequenceRoundTripsWithItsChildrenAndIndices)
{
    Ptr<Game::Entity> tobin = this->Named("Tobin");
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    sequence->SetEntity(tobin);
    sequence->AppendAction(Note("A"));
    sequence->AppendAction(List({Wait(2.0), Note("B")}));
    // The list unfolds, so the children are A, the wait and B. A runs at once and the wait begins,
    // which gives index 1; the effective index is 2, the last child of the list.
    ASSERT_TRUE(sequence->Trigger());
    ASSERT_EQ(1, sequence->GetCurrentIndex());
    Story::ActionReader writer;
    sequence->Write(writer);

    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Actions::Action> read = reader.ReadAction();
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    Actions::SequenceAction* back = static_cast<Actions::SequenceAction*>(read.get());
    ASSERT_EQ(3, back->GetActions().Size());
    EXPECT_TRUE(back->GetActions()[1]->IsA(Actions::WaitAction::RTTI));
    EXPECT_EQ(1, back->GetCurrentIndex());
    EXPECT_EQ(2, back->GetEffectiveIndex());
    EXPECT_TRUE(back->GetCurrentActionName().IsEmpty()) << "not saved";
    EXPECT_TRUE(back->IsRunning());

    NoteAction::notes.clear();
    // The wait has kept its start time through the save, so the two seconds since then end it. A
    // wait that started anew in the Trigger below would still be running.
    this->Advance(2.0);
    EXPECT_FALSE(back->Trigger()) << "the restored wait ends and B runs";
    EXPECT_EQ((Strings{"B"}), NoteAction::notes);
}

TEST_F(SequenceActionTest, AnActionListExecutesItsActionsTogetherAndIsSavedWithoutThem)
{
    Ptr<Actions::ActionList> list = List({Note("A"), Note("B")});
    Ptr<Game::Entity> tobin = this->Named("Tobin");
    // Unlike a sequence, a list passes its entity on to its actions at once, before any of them
    // has run.
    list->SetEntity(tobin);
    EXPECT_EQ(tobin.get(), list->GetActions()[1]->GetEntity());
    EXPECT_FALSE(list->Trigger()) << "triggered, it executes once and is done";
    EXPECT_EQ((Strings{"A", "B"}), NoteAction::notes);

    Story::ActionReader writer;
    list->Write(writer);
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Actions::Action> read = reader.ReadAction();
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    // Only the list's own fields are written, so what comes back is empty and would stop at
    // AssertValid, as the next test shows.
    EXPECT_EQ(0, static_cast<Actions::ActionList*>(read.get())->GetActions().Size());
}

TEST_F(SequenceActionTest, AnEmptyActionListStopsWhenAsserted)
{
    Ptr<Actions::ActionList> list = Actions::ActionList::Create();
    EXPECT_ENGINE_DEATH(list->AssertValid(), "this->actionlist.Size\\(\\) > 0");
}

TEST_F(SequenceActionTest, ASavedSequenceWithIndicesPastItsChildrenIsRefused)
{
    // The text holds one child, so the two limits differ: the current index may be 1, just past
    // the last child, but not 2, while the effective index has to name a child or be -1, so 1 is
    // refused there. Below -1 both are refused.
    const struct
    {
        const char* indices;   // currAction;effectiveAction
        bool accepted;
    } rows[] = {
        {"0;0;", true}, {"1;-1;", true}, {"2;0;", false}, {"0;1;", false}, {"-2;0;", false}, {"0;-2;", false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.indices);
        // The 1 after true is the number of children, which the indices are checked against; it
        // has to match the single TestNote record at the end.
        const std::string text = std::string("Actions::SequenceAction;none*;0.000000;true;1;") + row.indices +
                                 "Actions::TestNote;none*;0.000000;A*;";
        Story::ActionReader reader;
        reader.SetText(text.c_str());
        Ptr<Actions::Action> read = reader.ReadAction();
        EXPECT_EQ(row.accepted, !reader.HasFailed()) << reader.GetFailure().Get();
    }
}

TEST_F(SequenceActionTest, ShowActionInfoGoesToTheEffectiveOrTheLastChild)
{
    NoteAction::infos.clear();
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    sequence->ShowActionInfo();
    EXPECT_TRUE(NoteAction::infos.empty()) << "empty: nothing to ask";

    sequence->AppendAction(Note("A"));
    // The second argument marks this child as the effective one. C is appended afterwards without
    // it and leaves the mark alone, so B stays the one that is asked.
    sequence->AppendAction(Note("B"), true);
    sequence->AppendAction(Note("C"));
    sequence->ShowActionInfo();
    EXPECT_EQ((std::vector<std::string>{"B"}), NoteAction::infos) << "the effective child, not the first or last";

    NoteAction::infos.clear();
    Ptr<Actions::SequenceAction> plain = Actions::SequenceAction::Create();
    plain->AppendAction(Note("A"));
    plain->AppendAction(Note("B"));
    plain->ShowActionInfo();
    EXPECT_EQ((std::vector<std::string>{"B"}), NoteAction::infos) << "no effective child: the last";
}
}
