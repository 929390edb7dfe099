// The action player: the hand-over at begin-frame, one step per frame, dropping finished and
// replaced actions, and the actions saved in "CurrAction" and restored from it.
#include "properties/behaviour/actionplayerproperty.h"

#include <gtest/gtest.h>

#include "actions/behaviour/waitforcondition.h"
#include "gametestclasses.h"
#include "gameworld.h"
#include "msg/behaviour/actionstart.h"
#include "story/actionreader.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;
using storytest::AnswerCondition;

class ActionPlayerTest : public gametest::GameWorldTest
{
protected:
    // Tobin, with an action player
    Ptr<Game::Entity> Tobin()
    {
        this->player = Properties::ActionPlayerProperty::Create();
        return this->Named("Tobin", {this->player.get()});
    }
    Ptr<gametest::StepsAction> Steps(int steps)
    {
        Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(zString("TestSteps steps=") + zString::FromInt(steps));
        return static_cast<gametest::StepsAction*>(action.get());
    }
    void Post(Game::Entity* entity, Actions::Action* action)
    {
        Ptr<Message::ActionStart> msg = Message::ActionStart::Create();
        msg->SetAction(action);
        entity->HandleMessage(msg);
    }

    Ptr<Properties::ActionPlayerProperty> player;
};

//------------------------------------------------------------------------------
TEST_F(ActionPlayerTest, APostedActionWaitsForTheNextBeginFrameThenStepsEveryFrame)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<gametest::StepsAction> walk = Steps(2);
    walk->SetEntity(tobin);
    walk->Execute();
    EXPECT_EQ(walk.get(), this->player->GetPendingAction());
    EXPECT_EQ(nullptr, this->player->GetCurrentAction());
    EXPECT_EQ(0, walk->starts) << "it does not run in the frame it arrives";

    this->player->OnBeginFrame();
    EXPECT_EQ(walk.get(), this->player->GetCurrentAction());
    EXPECT_EQ(nullptr, this->player->GetPendingAction());
    EXPECT_EQ(1, walk->starts) << "taken over and started in the same call";
    this->player->OnBeginFrame();
    EXPECT_EQ(1, walk->stepsDone);
    this->player->OnBeginFrame();
    EXPECT_EQ(nullptr, this->player->GetCurrentAction()) << "dropped when its step answers false";
    EXPECT_EQ(1, walk->finishes);
    this->player->OnBeginFrame();
    EXPECT_EQ(2, walk->stepsDone) << "not stepped again";
}

TEST_F(ActionPlayerTest, ThePlayerGivesTheActionItsEntity)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<gametest::StepsAction> walk = Steps(3);
    Post(tobin, walk);
    EXPECT_FALSE(walk->HasEntity());
    this->player->OnBeginFrame();
    EXPECT_EQ(tobin.get(), walk->GetEntity());
}

TEST_F(ActionPlayerTest, AReplacedActionIsDroppedWithoutFinishAndTheSecondOfOneFrameRuns)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<gametest::StepsAction> first = Steps(9);
    Post(tobin, first);
    this->player->OnBeginFrame();
    ASSERT_TRUE(first->IsRunning());

    Ptr<gametest::StepsAction> unrun = Steps(9);
    Ptr<gametest::StepsAction> second = Steps(9);
    Post(tobin, unrun);
    Post(tobin, second);
    EXPECT_EQ(1, unrun->GetRefCount()) << "the earlier waiting action is released";
    this->player->OnBeginFrame();
    EXPECT_EQ(second.get(), this->player->GetCurrentAction());
    EXPECT_EQ(0, first->finishes) << "a replaced action is not told that it ends";
    EXPECT_TRUE(first->IsRunning());
    EXPECT_EQ(0, unrun->starts);
    EXPECT_EQ(1, second->starts);
}

TEST_F(ActionPlayerTest, AStepThatRemovesTheEntityOrReplacesItselfIsSurvived)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<gametest::StepsAction> walk = Steps(9);
    Ptr<gametest::StepsAction> next = Steps(9);
    walk->duringStep = [&] { Post(tobin, next); };
    Post(tobin, walk);
    this->player->OnBeginFrame();
    this->player->OnBeginFrame();
    EXPECT_EQ(walk.get(), this->player->GetCurrentAction()) << "the new one waits for the next frame";
    this->player->OnBeginFrame();
    EXPECT_EQ(next.get(), this->player->GetCurrentAction());

    // the last step takes the entity, and with it the action player, out of the world
    Ptr<gametest::StepsAction> leave = Steps(1);
    leave->duringStep = [&] { this->entityManager->RemoveEntity(tobin); };
    Post(tobin, leave);
    Properties::ActionPlayerProperty* raw = this->player.get();
    this->player = nullptr;
    walk = nullptr;
    raw->OnBeginFrame();
    raw->OnBeginFrame();
    EXPECT_FALSE(tobin->IsActive());
    EXPECT_EQ(1, leave->finishes);
}

//------------------------------------------------------------------------------
TEST_F(ActionPlayerTest, ContinuousActionsReachThePlayerThroughTheirEntity)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<Actions::WaitForCondition> wait = Actions::WaitForCondition::Create();
    Ptr<AnswerCondition> oiled = AnswerCondition::Make(false, "oiled");
    wait->SetCondition(oiled);
    wait->SetEntity(tobin);
    wait->Execute();
    this->player->OnBeginFrame();
    this->player->OnBeginFrame();
    EXPECT_EQ(1, oiled->evaluations);
    oiled->answer = true;
    this->player->OnBeginFrame();
    EXPECT_EQ(nullptr, this->player->GetCurrentAction());
}

//------------------------------------------------------------------------------
TEST_F(ActionPlayerTest, SavedWhileTobinWaitsTheWaitResumesAfterLoading)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<Actions::WaitForCondition> wait = Actions::WaitForCondition::Create();
    wait->SetCondition(AnswerCondition::Make(false, "oiled"));
    wait->SetEntity(tobin);
    wait->Execute();
    this->player->OnBeginFrame();
    this->Advance(1.0);
    this->player->OnBeginFrame();
    tobin->OnSave();
    const zString saved = tobin->GetString(Attr::CurrAction);
    EXPECT_EQ("false;true;Actions::WaitForCondition;" + GuidOf(tobin) +
                  "*;-1.000000;true;true;Conditions::TestAnswer;none*;false;false;oiled*;",
              std::string(saved.Get()));

    // the game loads the save: Tobin's row holds the text, the key has been oiled meanwhile
    Ptr<Properties::ActionPlayerProperty> loaded = Properties::ActionPlayerProperty::Create();
    Ptr<Game::Entity> again = this->Named("Tobin again", {loaded.get()});
    again->SetString(Attr::CurrAction, zString(saved).Get());
    zString answered = saved;
    answered.Substitute("false;oiled", "true;oiled");
    again->SetString(Attr::CurrAction, answered);
    again->OnLoad();
    Actions::Action* current = loaded->GetCurrentAction();
    ASSERT_NE(nullptr, current);
    ASSERT_TRUE(current->IsInstanceOf(Actions::WaitForCondition::RTTI));
    EXPECT_EQ(again.get(), current->GetEntity()) << "the player's entity";
    EXPECT_TRUE(static_cast<Actions::WaitForCondition*>(current)->IsRunning());
    loaded->OnBeginFrame();
    EXPECT_EQ(nullptr, loaded->GetCurrentAction()) << "resumed: the first step asks and ends the wait";
}

TEST_F(ActionPlayerTest, AnIdlePlayerSavesTwoFalseFlagsAndLoadsIdle)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    tobin->OnSave();
    EXPECT_STREQ("false;false;", tobin->GetString(Attr::CurrAction).Get());
    Ptr<Properties::ActionPlayerProperty> loaded = Properties::ActionPlayerProperty::Create();
    Ptr<Game::Entity> again = this->Named("Mara", {loaded.get()});
    again->SetString(Attr::CurrAction, tobin->GetString(Attr::CurrAction));
    again->OnLoad();
    EXPECT_EQ(nullptr, loaded->GetCurrentAction());
    EXPECT_EQ(nullptr, loaded->GetBaseAction());
}

TEST_F(ActionPlayerTest, ADamagedCurrActionIsLoggedAndThatEntityLoadsIdle)
{
    const struct
    {
        const char* text;
        const char* failure;
    } rows[] = {
        {"false;true;Actions::WaitForCondition;none*;0.000000;true;false;",
         "wait for condition: no condition to wait for"},
        {"false;true;Actions::WaitForCondition;none*;0.000000;true;true;Conditions::TestAnswer;",
         "action reader: no tokens left"},
        {"false;true;Actions::Nonsense;none*;", "action reader: unknown class"},
        {"true;Actions::TestSteps;none*;0.000000;true;true;Actions::TestSteps;bad*;0.000000;true;",
         "action reader: entity token is no GUID"},
        {"perhaps;", "Invalid string value for bool!"},
    };
    Ptr<Game::Entity> other = this->Tobin();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        this->engineLog.text.clear();
        Ptr<Properties::ActionPlayerProperty> loaded = Properties::ActionPlayerProperty::Create();
        Ptr<Game::Entity> mara = this->Named("Mara", {loaded.get()});
        mara->SetString(Attr::CurrAction, row.text);
        mara->OnLoad();
        EXPECT_EQ(nullptr, loaded->GetCurrentAction());
        EXPECT_EQ(nullptr, loaded->GetBaseAction());
        EXPECT_TRUE(this->engineLog.Contains("action reader: dropped the saved objects of entity 'Mara'"))
            << this->engineLog.text;
        EXPECT_TRUE(this->engineLog.Contains(std::string("in attribute 'CurrAction': ") + row.failure))
            << this->engineLog.text;
        loaded->OnBeginFrame();
    }
    // the rest of the game loads: an entity whose text is sound gets its action
    other->SetString(Attr::CurrAction, "false;true;Actions::TestSteps;none*;0.000000;false;");
    other->OnLoad();
    ASSERT_NE(nullptr, this->player->GetCurrentAction());
    EXPECT_TRUE(this->player->GetCurrentAction()->IsInstanceOf(gametest::StepsAction::RTTI));
    EXPECT_EQ(other.get(), this->player->GetCurrentAction()->GetEntity());
}

TEST_F(ActionPlayerTest, LoadingOverARunningActionStopsTheProgram)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Post(tobin, Steps(5));
    this->player->OnBeginFrame();
    EXPECT_ENGINE_DEATH(this->player->OnLoad(),
                        testenv::AssertionRegex("!this->currAction.isvalid()",
                                                "code/properties/behaviour/actionplayerproperty.cc"));
}
}
