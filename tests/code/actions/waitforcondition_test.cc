// Waiting for a condition: its one required argument, one evaluation per step, the time waited
// counted negative, and its saved form with the condition tree.
#include "actions/behaviour/waitforcondition.h"

#include <gtest/gtest.h>

#include "gameworld.h"
#include "story/actionreader.h"
#include "story/and.h"
#include "story/not.h"
#include "story/or.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using storytest::AnswerCondition;

// The tests step the wait by hand with Trigger and read the counter in AnswerCondition, which
// tells how often the wait has asked its condition.
class WaitForConditionTest : public gametest::GameWorldTest
{
protected:
    // Reading a wait from text demands a condition. Tests that need one without it, or with a
    // condition tree built by hand, use Create instead.
    Ptr<Actions::WaitForCondition> Make(const char* text)
    {
        Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(text);
        EXPECT_TRUE(action->IsInstanceOf(Actions::WaitForCondition::RTTI));
        return static_cast<Actions::WaitForCondition*>(action.get());
    }
};

//------------------------------------------------------------------------------
TEST_F(WaitForConditionTest, TheConditionComesFromItsCommandTextAndTheWaitHasNoLimit)
{
    // The inner quotes make the whole condition command, spaces included, one argument of the
    // wait. The values duration=5 and permanent=false contradict what is expected below, so the
    // test would notice if they were read.
    Ptr<Actions::WaitForCondition> wait = Make("WaitForCondition condition=\"TestAnswer answer=false tag=oiled\" "
                                               "executeafter=on track=2 duration=5 permanent=false");
    ASSERT_NE(nullptr, wait->GetCondition());
    EXPECT_TRUE(wait->GetCondition()->IsInstanceOf(AnswerCondition::RTTI));
    EXPECT_STREQ("oiled", static_cast<AnswerCondition*>(wait->GetCondition())->tag.Get());
    EXPECT_TRUE(wait->GetExecuteAfter());
    EXPECT_EQ(2, wait->GetTrack());
    EXPECT_TRUE(wait->IsPermanent()) << "the wait action's own arguments are not read";
    EXPECT_EQ(0.0, wait->GetWaitTime());
    EXPECT_EQ(0.0, wait->GetDuration());
    EXPECT_TRUE(wait->Validate(Util::InfoLog::Create()));
}

TEST_F(WaitForConditionTest, AMissingConditionStopsTheProgram)
{
    // The program stops while the action is being made, so a wait read from text has a condition
    // from the start.
    EXPECT_ENGINE_DEATH(Make("WaitForCondition track=1"),
                        "CmdLine: arg 'condition' not found in line 'WaitForCondition track=1'!");
}

//------------------------------------------------------------------------------
TEST_F(WaitForConditionTest, AnAlreadyTrueConditionEndsTheWaitAtTheSecondStep)
{
    Ptr<Actions::WaitForCondition> wait = Make("WaitForCondition condition=\"TestAnswer answer=true\"");
    wait->SetEntity(this->AttachNew());
    // A plain pointer is enough here, because the wait holds the condition for as long as the test
    // looks at it.
    AnswerCondition* condition = static_cast<AnswerCondition*>(wait->GetCondition());
    EXPECT_TRUE(wait->Trigger()) << "the first step only starts";
    // The condition is true from the beginning, yet the starting step does not ask it. A wait thus
    // takes at least two steps, whatever the answer.
    EXPECT_EQ(0, condition->evaluations);
    EXPECT_TRUE(wait->IsRunning());
    EXPECT_FALSE(wait->Trigger());
    EXPECT_EQ(1, condition->evaluations);
    EXPECT_FALSE(wait->IsRunning());
}

TEST_F(WaitForConditionTest, EachStepAsksOnceAndTheDurationCountsTheTimeWaitedNegative)
{
    Ptr<Actions::WaitForCondition> wait = Actions::WaitForCondition::Create();
    // The test shares this condition object with the wait, so it can change the answer later and
    // read the counter while the wait is using it.
    Ptr<AnswerCondition> oiled = AnswerCondition::Make(false, "oiled");
    wait->SetCondition(oiled);
    wait->SetEntity(this->AttachNew());
    // Time that passes before the start must not count as waited: the first value checked below is
    // -0.5, not -10.5.
    this->Advance(10.0);
    ASSERT_TRUE(wait->Trigger());
    for (int step = 1; step <= 3; step++)
    {
        this->Advance(0.5);
        EXPECT_TRUE(wait->Trigger());
        EXPECT_EQ(step, oiled->evaluations);
        // The duration starts at the wait time of 0 and each step takes off the time since the
        // last one, giving -0.5, -1.0 and -1.5. Negative it does not mean expired: only the
        // condition ends this wait.
        EXPECT_DOUBLE_EQ(-0.5 * step, wait->GetDuration());
    }
    oiled->answer = true;
    this->Advance(0.25);
    EXPECT_FALSE(wait->Trigger()) << "the step on which it is first true is the last";
    EXPECT_EQ(4, oiled->evaluations);
    // With 1.75 seconds waited, the duration would stand at -1.75. Finishing puts it back to 0, so
    // the action could start afresh.
    EXPECT_EQ(0.0, wait->GetDuration()) << "finished: back to the wait time";
}

TEST_F(WaitForConditionTest, AWaitWithoutConditionWaitsOnWhenItIsMadeInCode)
{
    // Create goes round the command text and its required argument. Without a condition there is
    // nothing that could turn true, so the steps after the start keep returning true.
    Ptr<Actions::WaitForCondition> wait = Actions::WaitForCondition::Create();
    wait->SetEntity(this->AttachNew());
    for (int step = 0; step < 3; step++)
    {
        EXPECT_TRUE(wait->Trigger());
    }
}

//------------------------------------------------------------------------------
TEST_F(WaitForConditionTest, ItIsSavedWithItsConditionTreeAndResumesWhereItWas)
{
    Ptr<Game::Entity> tobin = this->Named("Tobin");
    // The tree is built to be false: neither side of the Or is true, and the Not turns a true
    // answer into false. The And fails on both branches, so the wait is still running when it is
    // saved.
    Ptr<Conditions::Or> either = Conditions::Or::Create();
    either->AddCondition(AnswerCondition::Make(false, "key found"));
    either->AddCondition(AnswerCondition::Make(false, "gate open"));
    Ptr<Conditions::Not> notYet = Conditions::Not::Create();
    notYet->SetCondition(AnswerCondition::Make(true, "mara talks"));
    Ptr<Conditions::And> all = Conditions::And::Create();
    all->AddCondition(either);
    all->AddCondition(notYet);

    Ptr<Actions::WaitForCondition> wait = Actions::WaitForCondition::Create();
    wait->SetCondition(all);
    // A named entity is needed because the record identifies it by its guid, and reading finds it
    // again through that.
    wait->SetEntity(tobin);
    ASSERT_TRUE(wait->Trigger());
    this->Advance(2.0);
    ASSERT_TRUE(wait->Trigger());
    Story::ActionReader writer;
    wait->Write(writer);
    const std::string guid = GuidOf(tobin);
    // After the class, the entity and the -2 seconds waited come two flags: the wait is running,
    // and a condition follows. The tree is then written depth first, parent before children. And
    // and Or give the number of their children, here 2, before listing them, while Not has a
    // single child and writes no number.
    EXPECT_EQ("Actions::WaitForCondition;" + guid + "*;-2.000000;true;true;Conditions::And;none*;false;2;"
              "Conditions::Or;none*;false;2;Conditions::TestAnswer;none*;false;false;key found*;"
              "Conditions::TestAnswer;none*;false;false;gate open*;Conditions::Not;none*;false;"
              "Conditions::TestAnswer;none*;false;true;mara talks*;",
              std::string(writer.GetText().Get()));

    // Time between saving and loading is not counted. One second after the load the duration is
    // -3, the saved -2 less one, and not -8.
    this->Advance(5.0);
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Actions::Action> read = reader.ReadAction();
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    Actions::WaitForCondition* back = static_cast<Actions::WaitForCondition*>(read.get());
    ASSERT_NE(nullptr, back->GetCondition());
    EXPECT_TRUE(back->GetCondition()->IsInstanceOf(Conditions::And::RTTI));
    EXPECT_TRUE(back->IsRunning());
    this->Advance(1.0);
    EXPECT_TRUE(back->Trigger()) << "resumed, not restarted: the step asks at once";
    EXPECT_DOUBLE_EQ(-3.0, back->GetDuration()) << "the time waited goes on from the load";
}

TEST_F(WaitForConditionTest, ARecordWithoutConditionIsRefusedAsDamaged)
{
    Story::ActionReader reader;
    // The last field says that no condition follows. The wait refuses that itself, with its own
    // message, and the failed token index counts from zero: class 0, entity 1, duration 2, running
    // 3, this flag 4.
    reader.SetText("Actions::WaitForCondition;none*;0.000000;true;false;");
    EXPECT_FALSE(reader.ReadAction().isvalid());
    EXPECT_TRUE(reader.HasFailed());
    EXPECT_STREQ("wait for condition: no condition to wait for", reader.GetFailure().Get());
    EXPECT_EQ(4, reader.GetFailedTokenIndex());
    EXPECT_STREQ("false", reader.GetFailedToken().Get());
}

TEST_F(WaitForConditionTest, ARecordCutShortOrWithABrokenConditionReadsAsAFailure)
{
    // In order: the condition flag is missing, is no bool word, promises a condition that never
    // comes, is followed by an unknown class, and is followed by a class that is an action and not
    // a condition.
    const char* texts[] = {
        "Actions::WaitForCondition;none*;0.000000;true;",
        "Actions::WaitForCondition;none*;0.000000;true;maybe;",
        "Actions::WaitForCondition;none*;0.000000;true;true;",
        "Actions::WaitForCondition;none*;0.000000;true;true;Conditions::Nonsense;none*;false;",
        "Actions::WaitForCondition;none*;0.000000;true;true;Actions::WaitAction;none*;0.000000;",
    };
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        Story::ActionReader reader;
        reader.SetText(text);
        // A damaged record must come back as an empty pointer with the failure noted in the
        // reader. Unlike a command text without its required argument, it does not stop the
        // program.
        EXPECT_FALSE(reader.ReadAction().isvalid());
        EXPECT_TRUE(reader.HasFailed());
    }
}
}
