// DoWait: a message to a named being and a console line; nothing for a name nobody has.
#include "actions/behaviour/dowait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/trigger/setactive.h"
#include "actions/vekaction.h"
#include "gametestclasses.h"
#include "managers/categorymanager.h"
#include "gameworld.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/console.h"

namespace
{
using Strings = std::vector<std::string>;

// Fixture for tests that build a wait from script text with Make, run it, and then look in two
// places for the effect: the messages collected in heard and the text in engineLog. It adds a
// category for entities without a name to the small world of its base class.
class DoWaitTest : public gametest::GameWorldTest
{
protected:
    // the hidden entity the action manager runs scripts on: a row without "Name"
    void AddTables(std::vector<std::string>& statements) override
    {
        // The last value of the category row is the name of the instance table created next, so
        // the two strings must stay the same.
        statements.push_back("INSERT INTO _Categories VALUES ('ActionDummy', 0, 0, '', '_Instance_ActionDummy')");
        statements.push_back("CREATE TABLE '_Instance_ActionDummy' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                             "\"_Level\" TEXT)");
    }
    // Makes the instance row first, then builds a live entity on that row's values and index, and
    // attaches it. Tests call it when they need it; SetUp does not.
    Ptr<Game::Entity> ActionDummy()
    {
        zGuid guid;
        // The table replaces a row whose Guid is already there, so a fresh one keeps a second call
        // from overwriting the first dummy's row.
        guid.Generate();
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::Guid, guid));
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs("ActionDummy", attrs);
        Ptr<Game::Entity> dummy = entityworld::CreateBareEntity("ActionDummy", entry.GetValues(), entry.GetRowIndex(),
                                                                Game::Entity::LivePool);
        this->entityManager->AttachEntity(dummy);
        // Guards the premise of the tests that use the dummy: with a name, they would no longer
        // cover the nameless case.
        EXPECT_FALSE(dummy->HasAttr(Attr::Name));
        return dummy;
    }
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        this->console = UI::Console::Create();
    }
    void TearDown() override
    {
        this->console = nullptr;
        gametest::GameWorldTest::TearDown();
    }
    // The cast is unchecked, so the text must begin with DoWait; another action's text would give
    // a pointer of the wrong type.
    Ptr<Actions::DoWait> Make(const char* text)
    {
        return static_cast<Actions::DoWait*>(Actions::Action::CreateActionFromString(text));
    }
    Ptr<UI::Console> console;
    // Hearing properties are given this list's address and add the message names to it, so it must
    // outlive them. Its order is the order of arrival.
    Strings heard;
};

TEST_F(DoWaitTest, ItIsSentToTheNamedBeingAndNotedOnTheConsole)
{
    Ptr<Game::Entity> mara =
        this->Named("Mara", {gametest::HearingProperty::Make(&this->heard, {&Actions::DoWait::Id})});
    Ptr<Actions::DoWait> wait = Make("DoWait who=Mara time=2.5 additive=true");
    EXPECT_TRUE(wait->IsAdditive());
    EXPECT_FALSE(wait->Trigger()) << "a one-shot";
    EXPECT_EQ(mara.get(), wait->GetEntity());
    EXPECT_EQ((Strings{"Actions::DoWait"}), this->heard);
    // The time is printed with six decimals, so 2.5 from the script becomes 2.500000.
    EXPECT_NE(std::string::npos, this->engineLog.text.find("The being who=Mara is waiting seconds=2.500000\n"))
        << this->engineLog.text;
}

// A script's DoWait without "who" runs on the hidden "ActionDummy", which has no name; so do the
// saved forms of the actions that fall back on their entity's name.
TEST_F(DoWaitTest, OnTheNamelessActionDummyItWaitsAndTheActionsThatNameTheirEntitySaveNoName)
{
    Ptr<Game::Entity> dummy = this->ActionDummy();
    Ptr<Actions::DoWait> wait = Make("DoWait time=1");
    // The text has no "who", so the entity must be set before Execute; without either, Execute
    // stops on an assertion, as a later test shows.
    wait->SetEntity(dummy);
    wait->Execute();
    EXPECT_NE(std::string::npos, this->engineLog.text.find("The being who= is waiting seconds=1.000000\n"))
        << this->engineLog.text;
    for (const char* cmd : {"DoTransfer", "DoMoveTo"})
    {
        SCOPED_TRACE(cmd);
        Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(cmd);
        ASSERT_TRUE(action.isvalid());
        action->SetEntity(dummy);
        Story::ActionReader writer;
        action->Write(writer);
        // A saved string ends in "*" and a field in ";", as in "Mara*;". An empty name therefore
        // leaves ";*;" in the text.
        EXPECT_NE(std::string::npos, std::string(writer.GetText().Get()).find(";*;")) << writer.GetText().Get();
    }
}

// The first row of a name may belong to an entity that is not live (asleep in this level): the
// one lookup by name, which every action uses, finds the live one after it.
TEST_F(DoWaitTest, TheLiveEntityOfANameIsFoundBehindARowOfItThatIsNotLive)
{
    // The sleeping entity gets its row before the live Mara is made; in the other order the lookup
    // would meet the live one first and prove nothing.
    zGuid guid;
    guid.Generate();
    zArray<Attr::Attribute> attrs;
    attrs.Append(Attr::Attribute(Attr::Guid, guid));
    attrs.Append(Attr::Attribute(Attr::Name, zString("Mara")));
    Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs("Item", attrs);
    Ptr<Game::Entity> asleep = entityworld::CreateBareEntity("Item", entry.GetValues(), entry.GetRowIndex(),
                                                             Game::Entity::SleepingPool);
    this->entityManager->AttachEntity(asleep);
    Ptr<Game::Entity> mara = this->Named(
        "Mara", {gametest::HearingProperty::Make(&this->heard, {&Actions::DoWait::Id, &Actions::SetActive::Id})});
    ASSERT_FALSE(asleep->IsLive());

    EXPECT_EQ(mara.get(), Actions::VekAction::FindLiveEntityByName("Mara"));
    Ptr<Actions::Action> wait = Actions::Action::CreateActionFromString("WaitAction who=Mara duration=1");
    ASSERT_TRUE(wait.isvalid());
    EXPECT_EQ(mara.get(), wait->GetEntity()) << "the wait takes its being as it is read";
    Make("DoWait who=Mara time=1")->Execute();
    Ptr<Actions::Action>(Actions::Action::CreateActionFromString("SetActive entity=Mara status=true"))->Execute();
    EXPECT_EQ((Strings{"Actions::DoWait", "Actions::SetActive"}), this->heard);
}

TEST_F(DoWaitTest, ANameNobodyHasDoesNothingAndPrintsNothing)
{
    // No entity is made in this test, so the name finds nobody and Execute must return quietly.
    Make("DoWait who=Nobody time=1")->Execute();
    EXPECT_EQ(std::string::npos, this->engineLog.text.find("is waiting"));
}

TEST_F(DoWaitTest, AnEmptyNameStopsAndNeitherNameNorEntityIsReported)
{
    // An empty "who" already stops while the text is read, whereas a missing one is accepted there
    // and stops only in Execute. The pattern is a regular expression, hence the escaped
    // parentheses.
    EXPECT_ENGINE_DEATH(Make("DoWait who=\"\""), "w.IsValid\\(\\)");
    Ptr<Actions::DoWait> nobody = Make("DoWait time=1");
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    EXPECT_FALSE(nobody->Validate(log));
    ASSERT_EQ(5, log->GetLines().Size());
    EXPECT_NE(nullptr, strstr(log->GetLines()[2].Get(), "No valid Who Name!"));
    EXPECT_ENGINE_DEATH(nobody->Execute(), "this->who.IsValid\\(\\)");
}

TEST_F(DoWaitTest, TheNameAndTimeAreSavedButNotAdditive)
{
    Ptr<Actions::DoWait> wait = Make("DoWait who=Mara time=1.5 additive=true");
    Story::ActionReader writer;
    wait->Write(writer);
    // The text ends with name and time and has no field for additive, so the true given here comes
    // back as false below.
    EXPECT_EQ("Actions::DoWait;none*;0.000000;Mara*;1.500000;", std::string(writer.GetText().Get()));
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Actions::Action> read = reader.ReadAction();
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    // The raw pointer borrows from read, which must stay in scope while back is used.
    Actions::DoWait* back = static_cast<Actions::DoWait*>(read.get());
    EXPECT_STREQ("Mara", back->GetWho().Get());
    EXPECT_DOUBLE_EQ(1.5, back->GetTime());
    EXPECT_FALSE(back->IsAdditive());
}
}
