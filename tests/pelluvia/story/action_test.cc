// Story actions on entities of a small world: executing, stepping, the entity they need.
#include "story/action.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "foundation/factory.h"
#include "pelluvia/managers/entityworld.h"
#include "story/actionreader.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;

// Entities in these tests carry a property that is given the address of the list below and adds
// the class name of each action it receives, so a test can see what was sent and in which order.
class StoryActionTest : public entityworld::EntityWorldTest
{
protected:
    Strings heard;
};

TEST_F(StoryActionTest, TriggerExecutesOnceAndAnswersFalse)
{
    Ptr<Game::Entity> entity = this->AttachNew({storytest::AnsweringProperty::Make(&this->heard, true)});
    Ptr<Actions::Action> action = Actions::Action::Create();
    action->SetEntity(entity);
    // The answer is false although the entity did receive the action, as the next line checks; it
    // does not tell whether the action ran.
    EXPECT_FALSE(action->Trigger());
    EXPECT_EQ((Strings{"Actions::Action"}), this->heard);
    action->Execute();
    EXPECT_EQ((Strings{"Actions::Action", "Actions::Action"}), this->heard) << "an action may run again";
}

TEST_F(StoryActionTest, AClassWithoutAnIdOfItsOwnIsSentUnderItsBasesId)
{
    Ptr<Game::Entity> entity = this->AttachNew({storytest::AnsweringProperty::Make(&this->heard, true)});
    // The text names the class without "Actions::", which is put in front when the class is looked
    // up.
    Ptr<Actions::Action> action = Actions::Action::CreateActionFromString("TestArgs a=1");
    // Ids are compared by address. TestArgs declares none, so GetId gives the base's object, and a
    // receiver that accepts the base's id gets this action too. Its class name, seen below, is
    // still its own.
    EXPECT_EQ(&Actions::Action::Id, action->GetId());
    action->SetEntity(entity);
    action->Execute();
    EXPECT_EQ((Strings{"Actions::TestArgs"}), this->heard);
}

TEST_F(StoryActionTest, TheDefaultsAreValidWithoutEntityAndNoDuration)
{
    Ptr<Actions::Action> action = Actions::Action::Create();
    EXPECT_FALSE(action->HasEntity());
    EXPECT_EQ(0.0, action->GetDuration());
    EXPECT_TRUE(action->Validate(Util::InfoLog::Create()));
    EXPECT_TRUE(action->IsA(Message::Msg::RTTI));
    EXPECT_STREQ("Actions::Action", action->GetRtti()->GetName().Get());
}

TEST_F(StoryActionTest, AnActionWithoutEntityIsSavedAsNoneAndReadsBackWithout)
{
    // The cast is unchecked and holds because the text names TestArgs.
    Ptr<storytest::ArgsAction> action =
        static_cast<storytest::ArgsAction*>(Actions::Action::CreateActionFromString("TestArgs duration=1.5"));
    Story::ActionReader writer;
    action->Write(writer);
    // A missing entity is written as the word none with the "*" that marks a text, so the duration
    // stays the third token. 1.5 is written with six decimals.
    EXPECT_STREQ("Actions::TestArgs;none*;1.500000;", writer.GetText().Get());

    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Actions::Action> read = reader.ReadAction();
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    EXPECT_TRUE(read->IsInstanceOf(storytest::ArgsAction::RTTI));
    EXPECT_FALSE(read->HasEntity());
    EXPECT_EQ(1.5, read->GetDuration());
}

TEST_F(StoryActionTest, AnActionsEntityIsSavedByItsGuid)
{
    // The level has to be loaded first, as it brings the letter into the world.
    this->LoadLevel("cottage");
    Game::Entity* letter = this->entityManager->GetEntityByName("Letter", false);
    Ptr<Actions::Action> action = Actions::Action::Create();
    action->SetEntity(letter);
    Story::ActionReader writer;
    action->Write(writer);
    // The expected GUID is taken from the entity's attribute instead of being spelled out, so the
    // test does not depend on the level's data.
    const zString guid = letter->GetGuid(Attr::Guid).AsString();
    EXPECT_EQ(zString("Actions::Action;") + guid + "*;0.000000;", writer.GetText());

    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Actions::Action> read = reader.ReadAction();
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    // The same pointer comes back: reading the GUID finds the live entity and makes no second one.
    EXPECT_EQ(letter, read->GetEntity());
}

// Every class registered under "Actions::" is an action and is made as one by its name; the one
// exception is the test class that exists to be refused as no story object.
TEST_F(StoryActionTest, EveryActionClassRegisteredIsAnAction)
{
    Foundation::Factory* factory = Foundation::Factory::Instance();
    const zArray<zString> names = factory->GetClassNames();
    std::vector<std::string> actions;
    for (int i = 0; i < names.Size(); i++)
    {
        const std::string name = names[i].Get();
        // Searching backwards from position 0 can match at the very start only, so this is a
        // prefix test: "Actions::Action" gives 0, a name from another namespace gives npos.
        if (0 != name.rfind("Actions::", 0))
        {
            continue;
        }
        SCOPED_TRACE(name);
        const Foundation::Rtti* rtti = factory->FindClass(names[i]);
        ASSERT_NE(nullptr, rtti);
        // Left out before anything is created, because the checks below would fail for it; it must
        // be registered and yet not derive from the action class.
        if (name == "Actions::TestNoStoryObject")
        {
            EXPECT_FALSE(rtti->IsDerivedFrom(Actions::Action::RTTI));
            continue;
        }
        EXPECT_TRUE(rtti->IsDerivedFrom(Actions::Action::RTTI));
        // The Ptr holds the count, so each object is let go at the end of its turn.
        Ptr<Foundation::RefCounted> object = factory->Create(names[i]);
        ASSERT_TRUE(object.isvalid());
        EXPECT_TRUE(object->IsA(Actions::Action::RTTI));
        EXPECT_EQ(name, object->GetRtti()->GetName().Get());
        actions.push_back(name);
    }
    // the framework's action and the story tests' own are all among them
    for (const char* expected : {"Actions::Action", "Actions::TestPrint", "Actions::TestArgs", "Actions::TestRecord"})
    {
        // Without this the loop would also pass if no action class had been registered at all.
        EXPECT_NE(actions.end(), std::find(actions.begin(), actions.end(), expected)) << expected;
    }
}

TEST(StoryActionDeathTest, GetEntityWithoutEntityStopsNamingTheClass)
{
    // Making an action from text needs no world; the entity is first missed when somebody asks for
    // it.
    Ptr<Actions::Action> action = Actions::Action::CreateActionFromString("TestArgs a=1");
    EXPECT_ENGINE_DEATH(action->GetEntity(),
                        testenv::AssertionMsgRegex("No Entity Set in Action: Actions::TestArgs", "HasEntity()",
                                                   "story/action.cc"));
}

TEST(StoryActionDeathTest, ExecutingWithoutEntityAndSettingNoneAreAssertions)
{
    // An action without entity may be created, validated and saved, but not executed, and
    // SetEntity does not take null as a way to clear it.
    Ptr<Actions::Action> action = Actions::Action::Create();
    EXPECT_ENGINE_DEATH(action->Execute(), testenv::AssertionRegex("HasEntity()", "story/action.cc"));
    EXPECT_ENGINE_DEATH(action->SetEntity(nullptr), testenv::AssertionRegex("v != 0", "story/action.cc"));
}
}
