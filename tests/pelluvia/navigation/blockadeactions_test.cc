// The blockade actions, Actions::ActivateBlockade and Actions::DeactivateBlockade, on entities
// of a small world: each runs alike, so every case runs for both.
#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "navigation/activateblockade.h"
#include "navigation/deactivateblockade.h"
#include "pelluvia/managers/entityworld.h"
#include "pelluvia/story/storytestclasses.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;

// Each name serves twice: as the command word of an action text and, behind "Actions::", as the
// class name expected in logs and saved records.
const char* const Commands[] = {"ActivateBlockade", "DeactivateBlockade"};

// Loads a small level and fills it with named entities whose property notes, in one shared list,
// what they are sent. A test makes an action from text, executes it and reads that list.
class BlockadeActionsTest : public entityworld::EntityWorldTest
{
protected:
    void SetUp() override
    {
        entityworld::EntityWorldTest::SetUp();
        this->LoadLevel("cottage");
    }

    // an attached entity of the name that notes what it is sent
    Ptr<Game::Entity> Named(const char* name, bool answering = true)
    {
        // Without the property the entity can still be found by name, but nothing it is sent shows
        // up in the list.
        std::vector<Game::Property*> props;
        if (answering)
        {
            props.push_back(storytest::AnsweringProperty::Make(&this->heard, true));
        }
        Ptr<Game::Entity> entity = this->MakeEntity(props);
        entity->SetString(Attr::Name, name);
        this->entityManager->AttachEntity(entity);
        return entity;
    }

    static Ptr<Actions::Action> Make(const char* command, const char* objectName)
    {
        // The name goes into the text as it is, so one with a space must bring its own quotes.
        return Actions::Action::CreateActionFromString(zString(command) + " objectName=" + objectName);
    }

    // Filled through the pointer handed to each answering property; a test that runs several
    // commands has to clear it in between.
    Strings heard;
};

TEST_F(BlockadeActionsTest, EachIsAnActionOfItsOwnClassAndId)
{
    Ptr<Actions::Action> activate = Make("ActivateBlockade", "Gate");
    Ptr<Actions::Action> deactivate = Make("DeactivateBlockade", "Gate");
    EXPECT_TRUE(activate->IsInstanceOf(Actions::ActivateBlockade::RTTI));
    EXPECT_TRUE(deactivate->IsInstanceOf(Actions::DeactivateBlockade::RTTI));
    // GetParent gives the direct base, so neither class may derive from the other.
    EXPECT_EQ(&Actions::Action::RTTI, Actions::ActivateBlockade::RTTI.GetParent());
    EXPECT_EQ(&Actions::Action::RTTI, Actions::DeactivateBlockade::RTTI.GetParent());
    EXPECT_EQ(&Actions::ActivateBlockade::Id, activate->GetId());
    EXPECT_EQ(&Actions::DeactivateBlockade::Id, deactivate->GetId());
    EXPECT_STREQ("Gate", static_cast<Actions::ActivateBlockade*>(activate.get())->GetObjectName().Get());
}

TEST_F(BlockadeActionsTest, EveryLiveEntityOfTheNameGetsTheAction)
{
    for (const char* command : Commands)
    {
        SCOPED_TRACE(command);
        this->heard.clear();
        Ptr<Game::Entity> first = this->Named("Gate");
        Ptr<Game::Entity> other = this->Named("Bench");
        Ptr<Game::Entity> plain = this->Named("Gate", false);
        Ptr<Game::Entity> second = this->Named("Gate");
        Ptr<Game::Entity> sleeping = this->Named("Gate");
        // This gate has an answering property too, so a third entry would appear if sleeping
        // entities were reached.
        this->entityManager->MakeEntitySleeping(sleeping);

        Ptr<Actions::Action> action = Make(command, "Gate");
        action->Execute();
        const std::string expected = std::string("Actions::") + command + " Gate";
        EXPECT_EQ((Strings{expected, expected}), this->heard) << "the two live gates with a property that hears";
        // The plain gate was attached between the two, so this holds only if second is visited
        // after both.
        EXPECT_EQ(second.get(), action->GetEntity()) << "the last one found is the action's entity";
        // Without this the second command would also find the gates of the first pass, and four
        // entries would be heard instead of two.
        this->entityManager->RemoveAllEntities();
    }
}

TEST_F(BlockadeActionsTest, NoEntityOfTheNameMeansNothingHappens)
{
    // The bench can hear, so an action sent to the wrong name would leave an entry.
    this->Named("Bench");
    for (const char* command : Commands)
    {
        Ptr<Actions::Action> action = Make(command, "Gate");
        action->Execute();
        EXPECT_FALSE(action->HasEntity()) << command;
    }
    EXPECT_TRUE(this->heard.empty());
}

TEST_F(BlockadeActionsTest, TheObjectNameIsSavedAfterTheActionsRecord)
{
    for (const char* command : Commands)
    {
        SCOPED_TRACE(command);
        Story::ActionReader writer;
        // The inner quotes keep the two words together as one argument; they are not part of the
        // name and do not appear in the saved text.
        Make(command, "\"Garden Gate\"")->Write(writer);
        // The fields shared with the base action come first and the object name is added last.
        // Both text values after the class name end in '*', the number does not, and ';' closes
        // each field.
        EXPECT_EQ(zString("Actions::") + command + ";none*;0.000000;Garden Gate*;", writer.GetText());
        Story::ActionReader reader;
        reader.SetText(writer.GetText());
        Ptr<Actions::Action> read = reader.ReadAction();
        // Asserted rather than expected, because the lines below dereference the action.
        ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
        EXPECT_EQ(zString("Actions::") + command, read->GetRtti()->GetName());
        // Writing the restored action again and comparing the texts covers every saved field at
        // once, without a getter for each.
        Story::ActionReader again;
        read->Write(again);
        EXPECT_EQ(writer.GetText(), again.GetText());
    }
}

TEST(BlockadeActionsDeathTest, ATextWithoutObjectNameStops)
{
    for (const char* command : Commands)
    {
        SCOPED_TRACE(command);
        // Argument names are case-sensitive: "objectname" does not count as "objectName", so the
        // argument is reported missing although a value was given.
        EXPECT_ENGINE_DEATH(Actions::Action::CreateActionFromString(zString(command) + " objectname=Gate"),
                            testenv::EscapeRegex("Missing argument: 'objectName'"));
    }
}
}
