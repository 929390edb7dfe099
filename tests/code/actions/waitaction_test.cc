// The wait action the wait for a condition builds on: a wait of game time, or a permanent one,
// counted down between steps and restored with the time it had left.
#include "actions/behaviour/waitaction.h"

#include <gtest/gtest.h>

#include "gameworld.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
// Time stands still here until a test calls Advance, and each Trigger is one step of the action,
// so the step at which a wait ends can be worked out exactly.
class WaitActionTest : public gametest::GameWorldTest
{
protected:
    Ptr<Actions::WaitAction> Make(const char* text)
    {
        Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(text);
        EXPECT_TRUE(action->IsInstanceOf(Actions::WaitAction::RTTI));
        return static_cast<Actions::WaitAction*>(action.get());
    }
};

TEST_F(WaitActionTest, AWaitOfOneAndAHalfSecondsSteppedEveryFourTenthsEndsAtOnePointSix)
{
    // The first Trigger starts the wait and takes nothing off. The four steps then leave 1.1, 0.7,
    // 0.3 and less than zero, so the fourth one, at 1.6 seconds, returns false. A wait therefore
    // ends on the first step at or after its time, not in between.
    Ptr<Actions::WaitAction> wait = Make("WaitAction duration=1.5");
    wait->SetEntity(this->AttachNew());
    ASSERT_TRUE(wait->Trigger());
    const bool expected[] = {true, true, true, false};
    for (bool stillWaiting : expected)
    {
        this->Advance(0.4);
        SCOPED_TRACE(this->clock->GetTime());
        EXPECT_EQ(stillWaiting, wait->Trigger());
    }
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_DOUBLE_EQ(1.5, wait->GetRemainingTime()) << "finished: ready to run again";
}

TEST_F(WaitActionTest, ANoTimeWaitDoesNotStartAndAPermanentOneRunsUntilFinished)
{
    // With no time to wait, the very first Trigger returns false and the action is never running.
    Ptr<Actions::WaitAction> none = Make("WaitAction duration=0");
    none->SetEntity(this->AttachNew());
    EXPECT_FALSE(none->Trigger());
    EXPECT_FALSE(none->IsRunning());

    // The duration is given but has no effect beside permanent=true: the wait time is 0, and after
    // 40 seconds in four steps the wait still runs. Finish is what ends it.
    Ptr<Actions::WaitAction> ever = Make("WaitAction duration=3 permanent=true");
    EXPECT_EQ(0.0, ever->GetWaitTime());
    ever->SetEntity(this->AttachNew());
    for (int step = 0; step < 4; step++)
    {
        this->Advance(10.0);
        EXPECT_TRUE(ever->Trigger());
    }
    ever->Finish();
    EXPECT_FALSE(ever->IsRunning());
}

TEST_F(WaitActionTest, WhoNamesTheEntityAndWithoutMatchTheRestIsNotRead)
{
    // Two entities share the name, so the pointer comparison tells which of them was taken.
    Ptr<Game::Entity> tobin = this->Named("Tobin");
    this->Named("Tobin");
    Ptr<Actions::WaitAction> found = Make("WaitAction duration=1 who=Tobin track=3");
    EXPECT_EQ(tobin.get(), found->GetEntity()) << "the first of the name";
    EXPECT_EQ(3, found->GetTrack());
    // Both texts say track=3, so the -1 here shows that reading ended at the name without a match.
    Ptr<Actions::WaitAction> missing = Make("WaitAction duration=1 who=Nobody track=3");
    EXPECT_FALSE(missing->HasEntity());
    EXPECT_EQ(-1, missing->GetTrack());
}

TEST_F(WaitActionTest, AMissingDurationStopsTheProgram)
{
    // The duration is required even for a permanent wait, which makes no use of it.
    EXPECT_ENGINE_DEATH(Make("WaitAction permanent=true"),
                        "CmdLine: arg 'duration' not found in line 'WaitAction permanent=true'!");
}

TEST_F(WaitActionTest, AWaitSavedWithTimeLeftResumesWithItCountedFromTheLoad)
{
    Ptr<Game::Entity> tobin = this->Named("Tobin");
    Ptr<Actions::WaitAction> wait = Make("WaitAction duration=2");
    wait->SetEntity(tobin);
    ASSERT_TRUE(wait->Trigger());
    // The step after this takes the 1.25 seconds off, so 0.75 of 2 seconds are left, and the
    // record holds both the full wait time and the rest.
    this->Advance(1.25);
    ASSERT_TRUE(wait->Trigger());
    Story::ActionReader writer;
    wait->Write(writer);
    EXPECT_EQ("Actions::WaitAction;" + GuidOf(tobin) + "*;0.750000;true;2.000000;0.750000;false;",
              std::string(writer.GetText().Get()));

    // The long gap between saving and loading must not count. Half a second after the load 0.25
    // seconds are left, and the next half second ends the wait.
    this->Advance(100.0);
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Actions::Action> read = reader.ReadAction();
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    Actions::WaitAction* back = static_cast<Actions::WaitAction*>(read.get());
    this->Advance(0.5);
    EXPECT_TRUE(back->Trigger());
    EXPECT_DOUBLE_EQ(0.25, back->GetRemainingTime());
    this->Advance(0.5);
    EXPECT_FALSE(back->Trigger());
}
}
