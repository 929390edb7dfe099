// The script branch: the condition asked on every step, the branch it picks stepped, the branch
// left behind finished, the report, saving.
#include "actions/ifthenelseaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/behaviour/waitaction.h"
#include "gametestclasses.h"
#include "gameworld.h"
#include "story/actionreader.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;
using gametest::NoteAction;

// Steps a script branch against a condition whose answer the test can flip between steps, and
// reads the outcome from Trigger's result (true while work remains), the labels in
// NoteAction::notes and whether the wait still runs. SetUp makes the condition and the wait, and
// Make builds each branch around these same two objects, so a test that calls Make twice shares
// them between its branches. Game time moves only through Advance, which keeps the 5 s wait
// pending until a test lets it pass.
class IfThenElseActionTest : public gametest::GameWorldTest
{
protected:
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        // The list is static and outlives a test, so labels left by an earlier one would spoil the
        // comparisons.
        NoteAction::notes.clear();
        this->test = storytest::AnswerCondition::Make(true, "key found");
        this->wait = Actions::WaitAction::Create();
        this->wait->SetWaitTime(5.0);
    }
    // then: [wait 5 s, "then"]; else, when asked for: ["else"]
    Ptr<Actions::IfThenElseAction> Make(bool withElse)
    {
        Ptr<Actions::IfThenElseAction> branch = Actions::IfThenElseAction::Create();
        branch->SetCondition(this->test);
        Ptr<Actions::SequenceAction> then = Actions::SequenceAction::Create();
        // The wait comes first, so the note behind it is not reached in the first step: a test can
        // flip the condition while the branch is half done.
        then->AppendAction(this->wait);
        then->AppendAction(NoteAction::Make("then"));
        branch->SetThenBlock(then);
        if (withElse)
        {
            branch->SetElseBlock(NoteAction::Make("else"));
        }
        // Named gives the entity a GUID of its own, by which the save tests' text can name it.
        branch->SetEntity(this->Named("Mara"));
        return branch;
    }
    Ptr<storytest::AnswerCondition> test;
    Ptr<Actions::WaitAction> wait;
};

TEST_F(IfThenElseActionTest, AFalseConditionWithoutElseEndsAtOnceAndExecutesNothing)
{
    this->test->answer = false;
    Ptr<Actions::IfThenElseAction> branch = Make(false);
    EXPECT_FALSE(branch->Trigger());
    // The state tells which side the condition picked, even when no block was given for that side.
    EXPECT_EQ(Actions::IfThenElseAction::ITS_ELSE, branch->GetCurrentState());
    branch->Execute();
    EXPECT_TRUE(NoteAction::notes.empty());
    EXPECT_FALSE(this->wait->IsRunning());
}

TEST_F(IfThenElseActionTest, ExecuteRunsThePickedBranchWhole)
{
    Ptr<Actions::IfThenElseAction> branch = Make(true);
    // The answer changes after the branch is built and before it runs, so "else" can only come
    // from asking the condition during Execute.
    this->test->answer = false;
    branch->Execute();
    EXPECT_EQ((Strings{"else"}), NoteAction::notes);
}

TEST_F(IfThenElseActionTest, AFlipWhileThenWaitsRunsElseNextStepAndFinishesThen)
{
    Ptr<Actions::IfThenElseAction> branch = Make(true);
    ASSERT_TRUE(branch->Trigger());
    EXPECT_EQ(Actions::IfThenElseAction::ITS_THEN, branch->GetCurrentState());
    ASSERT_TRUE(this->wait->IsRunning());

    this->test->answer = false;
    // One second of five has passed, so the wait cannot have run out by itself: if it no longer
    // runs below, leaving the branch has finished it. That "then" is missing from the notes shows
    // that finishing a branch does not run the rest of it.
    this->Advance(1.0);
    EXPECT_FALSE(branch->Trigger()) << "else runs and is done";
    EXPECT_EQ((Strings{"else"}), NoteAction::notes);
    EXPECT_FALSE(this->wait->IsRunning()) << "the branch left behind is finished, not left started";
    EXPECT_FALSE(branch->GetThenBlock()->IsRunning());
}

TEST_F(IfThenElseActionTest, AFlipWithoutElseEndsTheActionAndFinishesThen)
{
    Ptr<Actions::IfThenElseAction> branch = Make(false);
    ASSERT_TRUE(branch->Trigger());
    this->test->answer = false;
    // No time has passed since the first step, so here too the wait ends only because its branch
    // is left. With no else to run, the action is done in the same step.
    EXPECT_FALSE(branch->Trigger());
    EXPECT_FALSE(this->wait->IsRunning());
}

TEST_F(IfThenElseActionTest, ThenRunsToItsEndWhileTheConditionHolds)
{
    Ptr<Actions::IfThenElseAction> branch = Make(true);
    ASSERT_TRUE(branch->Trigger());
    // Exactly the wait's length. The next step ends the wait, goes on to the note within the same
    // step and reports that nothing is left.
    this->Advance(5.0);
    EXPECT_FALSE(branch->Trigger());
    EXPECT_EQ((Strings{"then"}), NoteAction::notes);
    // The two calls of Trigger make two evaluations; a branch that asked only at its start would
    // give 1.
    EXPECT_EQ(2, this->test->evaluations) << "asked on every step";
}

//------------------------------------------------------------------------------
TEST_F(IfThenElseActionTest, ValidateReportsAMissingConditionInsideTheClassSection)
{
    Ptr<Actions::IfThenElseAction> branch = Actions::IfThenElseAction::Create();
    // The then block is given so that the condition is the only thing missing and the log holds
    // exactly one message between the section's two lines.
    branch->SetThenBlock(NoteAction::Make("then"));
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    EXPECT_FALSE(branch->Validate(log));
    Strings lines;
    for (int i = 0; i < log->GetLines().Size(); i++)
    {
        lines.push_back(log->GetLines()[i].Get());
    }
    ASSERT_EQ(3u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("<Actions::IfThenElseAction>"));
    EXPECT_NE(std::string::npos, lines[1].find("No condition assigned!"));
    EXPECT_NE(std::string::npos, lines[2].find("</Actions::IfThenElseAction>"));

    Ptr<Util::InfoLog> clean = Util::InfoLog::Create();
    EXPECT_TRUE(Make(true)->Validate(clean));
    EXPECT_FALSE(clean->HasEntries()) << "empty sections vanish";
}

TEST_F(IfThenElseActionTest, TriggerWithoutConditionStops)
{
    Ptr<Actions::IfThenElseAction> branch = Actions::IfThenElseAction::Create();
    branch->SetThenBlock(NoteAction::Make("then"));
    // Validate reports the same omission and goes on; a step cannot pick a side without a
    // condition and stops on the assertion.
    EXPECT_ENGINE_DEATH(branch->Trigger(), "this->condition != 0");
}

//------------------------------------------------------------------------------
TEST_F(IfThenElseActionTest, SavedAfterTheFirstStepItKeepsTheBranchAndTheElseFlag)
{
    for (bool withElse : {true, false})
    {
        SCOPED_TRACE(withElse);
        Ptr<Actions::IfThenElseAction> branch = Make(withElse);
        // One step is needed before saving: it picks the then side and starts the wait, which
        // gives the text a state and a running sequence to keep.
        ASSERT_TRUE(branch->Trigger());
        Story::ActionReader writer;
        branch->Write(writer);
        Story::ActionReader reader;
        reader.SetText(writer.GetText());
        Ptr<Actions::Action> read = reader.ReadAction();
        ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
        Actions::IfThenElseAction* back = static_cast<Actions::IfThenElseAction*>(read.get());
        EXPECT_EQ(Actions::IfThenElseAction::ITS_THEN, back->GetCurrentState());
        EXPECT_EQ(withElse, back->HasElse());
        ASSERT_NE(nullptr, back->GetCondition());
        // the block given was a sequence: it is the then sequence's one child
        ASSERT_EQ(1, back->GetThenBlock()->GetActions().Size());
        // The two children are the wait and the note that Make appended.
        EXPECT_EQ(2, static_cast<Actions::SequenceAction*>(back->GetThenBlock()->GetActions()[0].get())
                         ->GetActions()
                         .Size());
        EXPECT_TRUE(back->GetThenBlock()->IsRunning());
        // The next round's Make puts this same wait into a new branch, so it must not go in still
        // running from this round.
        this->wait->Finish();
    }
}

TEST_F(IfThenElseActionTest, ADamagedSavedBranchIsRefused)
{
    Ptr<Actions::IfThenElseAction> branch = Make(false);
    Story::ActionReader writer;
    branch->Write(writer);
    // The undamaged text is kept apart, since each row replaces its part in a fresh copy.
    const std::string good = writer.GetText().Get();
    const struct
    {
        const char* name;
        std::string from;
        std::string to;
    } rows[] = {
        {"a branch out of range", "0.000000;0;", "0.000000;7;"},
        {"a then part that is no sequence", "Actions::SequenceAction;", "Actions::TestNote;"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::string text = good;
        const size_t at = text.find(row.from);
        // Without this check a changed save format would leave the text undamaged, and the row
        // would no longer test what its name says.
        ASSERT_NE(std::string::npos, at) << text;
        text.replace(at, row.from.size(), row.to);
        Story::ActionReader reader;
        reader.SetText(text.c_str());
        // The returned action does not matter here; the reader's failure flag carries the verdict.
        reader.ReadAction();
        EXPECT_TRUE(reader.HasFailed());
    }
}
}
