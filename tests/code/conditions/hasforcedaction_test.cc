// HasForcedAction: the entity's action player answers whether a current action runs; no entity
// answers false with one logged line.
#include "conditions/behaviour/hasforcedaction.h"

#include <gtest/gtest.h>

#include <string>

#include "conditions/fsmcondition.h"
#include "gametestclasses.h"
#include "gameworld.h"
#include "msg/behaviour/actionstart.h"
#include "properties/behaviour/actionplayerproperty.h"
#include "support/testenv.h"

namespace
{
// Asks the condition about entities in a test world while the test drives the action player by
// hand. Tobin() stores the player it gives to the entity, so a test can step that same player and
// then read Evaluate(). It therefore has to run before a test touches this->player. Make() builds
// the condition from text, the way the other condition tests do.
class HasForcedActionTest : public gametest::GameWorldTest
{
protected:
    Ptr<Game::Entity> Tobin()
    {
        this->player = Properties::ActionPlayerProperty::Create();
        return this->Named("Tobin", {this->player.get()});
    }
    Ptr<Conditions::HasForcedAction> Make(const char* text)
    {
        // The cast is unchecked, so the text has to start with HasForcedAction; another
        // condition's text would be handled as the wrong type.
        return static_cast<Conditions::HasForcedAction*>(Conditions::Condition::CreateConditionFromString(text));
    }
    Ptr<Properties::ActionPlayerProperty> player;
};

TEST_F(HasForcedActionTest, TrueOnlyWhileTheNamedEntitysPlayerRunsACurrentAction)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<Conditions::HasForcedAction> busy = Make("HasForcedAction who=Tobin");
    EXPECT_EQ(tobin.get(), busy->GetEntity());
    EXPECT_FALSE(busy->Evaluate()) << "idle";

    // With two steps the action becomes current on the first OnBeginFrame and is gone after the
    // third, so both edges of the answer can be seen.
    Ptr<Actions::Action> walk = Actions::Action::CreateActionFromString("TestSteps steps=2");
    Ptr<Message::ActionStart> msg = Message::ActionStart::Create();
    msg->SetAction(walk);
    // Handling the message only queues the action; the player takes it up at its next
    // OnBeginFrame, hence the false just below.
    tobin->HandleMessage(msg);
    EXPECT_FALSE(busy->Evaluate()) << "a pending action is no current one yet";
    this->player->OnBeginFrame();
    EXPECT_TRUE(busy->Evaluate());
    this->player->OnBeginFrame();
    this->player->OnBeginFrame();
    EXPECT_FALSE(busy->Evaluate()) << "done and dropped";
}

TEST_F(HasForcedActionTest, ABaseActionAloneDoesNotCount)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    // a base action restored from a save, no current one
    tobin->SetString(Attr::CurrAction, "true;Actions::TestSteps;none*;0.000000;false;false;");
    // OnLoad builds the base action from the attribute text, so the attribute must be set first.
    this->player->OnLoad();
    // Without this check the false below would also come from a load that restored nothing.
    ASSERT_NE(nullptr, this->player->GetBaseAction());
    EXPECT_FALSE(Make("HasForcedAction who=Tobin")->Evaluate());
}

TEST_F(HasForcedActionTest, AnEntityWithoutPlayerKeepsTheAnswerAndAnUnknownNameKeepsTheEntity)
{
    Ptr<Game::Entity> mara = this->Named("Mara");
    Ptr<Conditions::HasForcedAction> asked = Make("HasForcedAction who=Nobody");
    EXPECT_EQ(nullptr, asked->GetEntity());
    // The answer is seeded with true because a false could not be told from a player that answered
    // no.
    asked->SetResult(true);
    EXPECT_TRUE(asked->Evaluate(mara)) << "nobody answered: the last answer stays";
}

TEST_F(HasForcedActionTest, WithoutEntityBothStateMachineConditionsAnswerFalseAndLogOnce)
{
    Ptr<Conditions::HasForcedAction> forced = Make("HasForcedAction");
    Ptr<Conditions::FSMCondition> plain = Conditions::FSMCondition::Create();
    // Three rounds give a repeated log line the chance to show up.
    for (int i = 0; i < 3; i++)
    {
        EXPECT_FALSE(forced->Evaluate());
        EXPECT_FALSE(plain->Evaluate());
    }
    const std::string log = this->engineLog.text;
    for (const char* line : {"Conditions::HasForcedAction: no entity to ask, answering false\n",
                             "Conditions::FSMCondition: no entity to ask, answering false\n"})
    {
        SCOPED_TRACE(line);
        const size_t first = log.find(line);
        // This has to stop the test: with npos, first + 1 would wrap to 0 and the second search
        // would start at the beginning again.
        ASSERT_NE(std::string::npos, first) << log;
        EXPECT_EQ(std::string::npos, log.find(line, first + 1)) << "once per condition";
    }
}

TEST_F(HasForcedActionTest, AStateMachineConditionIsAnsweredByThePlayerLikeThePlainOne)
{
    Ptr<Game::Entity> tobin = this->Tobin();
    Ptr<Conditions::FSMCondition> plain = Conditions::FSMCondition::Create();
    // None of these calls may leave a true answer behind; the Evaluate after them still has to be
    // false.
    plain->Signal(3);
    plain->Reset();
    plain->OnStateLeave();
    EXPECT_FALSE(plain->Evaluate(tobin));
    Ptr<Message::ActionStart> msg = Message::ActionStart::Create();
    msg->SetAction(Actions::Action::CreateActionFromString("TestSteps steps=5"));
    tobin->HandleMessage(msg);
    this->player->OnBeginFrame();
    // No entity is passed here, so the true answer shows that the condition kept tobin from the
    // earlier Evaluate call.
    EXPECT_TRUE(plain->Evaluate());
}
}
