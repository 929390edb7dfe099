// The action manager: actions started under its hidden entity, stepped once per frame with the
// last moved into a finished one's place, saved in "ActionManagerActions" and read back.
#include "managers/story/actionmanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/behaviour/waitaction.h"
#include "actions/sequenceaction.h"
#include "file/zfileserver2.h"
#include "gametestclasses.h"
#include "gameworld.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/factorymanager.h"
#include "managers/globalattrsmanager.h"
#include "pelluvia/db2/serverfixture.h"
#include "pelluvia/managers/entityworld.h"
#include "story/actionreader.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;
using gametest::NoteAction;
using gametest::StepsAction;

// Starts actions through the manager, steps them by calling OnFrame() by hand, and reads which
// ones ran, in what order, from the static list NoteAction::notes. Saving goes through the global
// attributes manager: OnSave() leaves its text in one attribute there and OnLoad() reads it back,
// so a test can look at the text or put another in its place between the two calls. The fixture
// therefore attaches both managers to the game server, while the last test builds its own server
// and managers on the sample world to see the hidden entity being made.
class ActionManagerTest : public gametest::GameWorldTest
{
protected:
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        // The list is static and outlives a test, so labels left by an earlier test would show up
        // in this one's comparison.
        NoteAction::notes.clear();
        this->globals = Managers::GlobalAttrsManager::Create();
        this->gameServer->AttachManager(this->globals);
        this->manager = Managers::ActionManager::Create();
        this->gameServer->AttachManager(this->manager);
        this->tobin = this->Named("Tobin");
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp(), and before the base class takes down the
        // world: the action manager goes first because it saves into and loads from the global
        // attributes.
        this->gameServer->RemoveManager(this->manager);
        this->gameServer->RemoveManager(this->globals);
        this->manager = nullptr;
        this->globals = nullptr;
        this->tobin = nullptr;
        gametest::GameWorldTest::TearDown();
    }
    // a continuous action of the steps, noting its label in every step after the start
    Ptr<StepsAction> Steps(const char* label, int steps)
    {
        Ptr<StepsAction> action = StepsAction::Create();
        action->steps = steps;
        action->SetEntity(this->tobin);
        // The lambda outlives this call, so it captures a string of its own and not the caller's
        // pointer.
        std::string name = label;
        action->duringStep = [name] { NoteAction::notes.push_back(name); };
        return action;
    }
    Ptr<Actions::WaitAction> Wait(double seconds)
    {
        Ptr<Actions::WaitAction> wait = Actions::WaitAction::Create();
        wait->SetWaitTime(seconds);
        wait->SetEntity(this->tobin);
        return wait;
    }
    zString Saved() const
    {
        return this->globals->GetAttr(Attr::ActionManagerActions).GetString();
    }

    Ptr<Managers::GlobalAttrsManager> globals;
    Ptr<Managers::ActionManager> manager;
    Ptr<Game::Entity> tobin;
};

//------------------------------------------------------------------------------
TEST_F(ActionManagerTest, ActionsDoneAtOnceAreNotKept)
{
    Ptr<NoteAction> note = NoteAction::Make("A");
    note->SetEntity(this->tobin);
    // False means the action was already done when StartAction() returned. No OnFrame() is called
    // in this test, so all three notes, both parts of the sequence included, come from the starts
    // themselves.
    EXPECT_FALSE(this->manager->StartAction(note));
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    sequence->SetEntity(this->tobin);
    sequence->AppendAction(NoteAction::Make("B"));
    sequence->AppendAction(NoteAction::Make("C"));
    EXPECT_FALSE(this->manager->StartAction(sequence));
    EXPECT_EQ((Strings{"A", "B", "C"}), NoteAction::notes);
    EXPECT_EQ(0, this->manager->GetActions().Size());
}

TEST_F(ActionManagerTest, AFinishedActionsPlaceGoesToTheLastWhichRunsInTheSamePass)
{
    ASSERT_TRUE(this->manager->StartAction(Steps("A", 1)));
    ASSERT_TRUE(this->manager->StartAction(Steps("B", 9)));
    ASSERT_TRUE(this->manager->StartAction(Steps("C", 9)));
    this->manager->OnFrame();
    // The list starts as A, B, C. A ends in its single step, C moves from the end into place 0 and
    // is stepped there, then B at place 1 has its turn: A, C, B. Going on to place 1 without
    // looking at place 0 again would leave C out of this frame.
    EXPECT_EQ((Strings{"A", "C", "B"}), NoteAction::notes);
    NoteAction::notes.clear();
    this->manager->OnFrame();
    // The list is now C, B and neither is finished, so the pass follows the list as it stands.
    EXPECT_EQ((Strings{"C", "B"}), NoteAction::notes);
}

TEST_F(ActionManagerTest, AStepThatFlushesOrStartsActionsIsSurvived)
{
    Ptr<StepsAction> flusher = Steps("flush", 3);
    Managers::ActionManager* mgr = this->manager;
    // This empties the list while OnFrame() is still walking it. The flusher has three steps and
    // the other nine, so neither is finished after one frame, and an empty list afterwards comes
    // from the flush alone.
    flusher->duringStep = [mgr] { mgr->FlushActions(); };
    Ptr<StepsAction> other = Steps("other", 9);
    ASSERT_TRUE(this->manager->StartAction(flusher));
    ASSERT_TRUE(this->manager->StartAction(other));
    this->manager->OnFrame();
    EXPECT_EQ(0, this->manager->GetActions().Size());

    Ptr<StepsAction> starter = Steps("start", 1);
    Ptr<StepsAction> started = Steps("started", 9);
    // The captured Ptr keeps the second action alive until the step hands it to the manager.
    // StartAction() then adds to the list in the middle of the pass.
    starter->duringStep = [mgr, started] { mgr->StartAction(started); };
    ASSERT_TRUE(this->manager->StartAction(starter));
    this->manager->OnFrame();
    ASSERT_EQ(1, this->manager->GetActions().Size()) << "the finished starter went, what it started stays";
    // The starter had one step and is removed in this same frame, so the new action must end up at
    // place 0, still running with steps left of its nine.
    EXPECT_EQ(started.get(), this->manager->GetActions()[0].get());
}

TEST_F(ActionManagerTest, FinishTimedSequenceWithoutOneChangesNothing)
{
    ASSERT_TRUE(this->manager->StartAction(Steps("A", 9)));
    EXPECT_FALSE(this->manager->IsTimedSequenceRunning());
    // With no timed sequence running the call must leave ordinary actions alone: A stays in the
    // list.
    this->manager->FinishTimedSequence();
    EXPECT_EQ(1, this->manager->GetActions().Size());
}

//------------------------------------------------------------------------------
TEST_F(ActionManagerTest, NoActionsAreSavedAsZeroAndASeparatorAndLoadNothing)
{
    this->manager->OnSave();
    // The text begins with the count of actions, and the separator follows it even when no record
    // does.
    EXPECT_STREQ("0;", this->Saved().Get());
    this->manager->OnLoad();
    EXPECT_EQ(0, this->manager->GetActions().Size());
    // An attribute without text is read as no actions too, just like a count of zero.
    this->globals->SetAttr(Attr::Attribute(Attr::ActionManagerActions, zString()));
    this->manager->OnLoad();
    EXPECT_EQ(0, this->manager->GetActions().Size());
}

TEST_F(ActionManagerTest, RunningActionsComeBackFromASaveInTheirOrder)
{
    ASSERT_TRUE(this->manager->StartAction(Wait(3.0)));
    ASSERT_TRUE(this->manager->StartAction(Wait(5.0)));
    this->manager->OnSave();
    const zString saved = this->Saved();
    // rfind() with position 0 looks only at the start of the text, so this checks a prefix: the
    // count 2, then the class name that opens the first record.
    EXPECT_EQ(0, std::string(saved.Get()).rfind("2;Actions::WaitAction;", 0)) << saved.Get();

    this->gameServer->RemoveManager(this->manager);
    // Let go before Create(), as a direct assignment would make the new manager while the old one
    // is still held. The global attributes stay attached and carry the saved text over to the new
    // manager.
    this->manager = nullptr;
    this->manager = Managers::ActionManager::Create();
    this->gameServer->AttachManager(this->manager);
    this->manager->OnLoad();
    ASSERT_EQ(2, this->manager->GetActions().Size());
    EXPECT_DOUBLE_EQ(3.0, this->manager->GetActions()[0]->GetRemainingTime());
    EXPECT_EQ(this->tobin.get(), this->manager->GetActions()[1]->GetEntity()) << "the entity the record names";
    this->Advance(4.0);
    this->manager->OnFrame();
    // Four seconds are more than the first wait's three and less than the second's five, so
    // exactly one action is left.
    EXPECT_EQ(1, this->manager->GetActions().Size()) << "the 3 s wait ended";
}

TEST_F(ActionManagerTest, ADamagedRecordIsDroppedWithTheRestAndLogged)
{
    ASSERT_TRUE(this->manager->StartAction(Wait(3.0)));
    this->manager->OnSave();
    const std::string good = this->Saved().Get();
    // With a single action saved the text is "1;" and the record; dropping those two characters
    // leaves a record that the rows can put behind counts of their own.
    const std::string wait = good.substr(2);   // one record, without the count
    const struct
    {
        const char* name;
        std::string text;
        // The number of actions read before the damage. In the first row the count is 3 and the
        // second record is unknown, so the good third one is dropped with it and 1 is kept; a bad
        // count or a bad first record keeps 0.
        int kept;
    } rows[] = {
        {"an unknown class after a good record", "3;" + wait + "Actions::NoSuchThing;none*;" + wait, 1},
        {"fewer records than counted", "2;" + wait, 1},
        {"a negative count", "-1;", 0},
        {"a condition where an action belongs", "1;Conditions::True;none*;false;", 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        this->gameServer->RemoveManager(this->manager);
        this->manager = nullptr;
        // A new manager for each row, so that the size checked below counts only what this row's
        // text gave.
        this->manager = Managers::ActionManager::Create();
        this->gameServer->AttachManager(this->manager);
        // Emptied so that the message looked for below was logged by this row's load and not by an
        // earlier one.
        this->engineLog.text.clear();
        this->globals->SetAttr(Attr::Attribute(Attr::ActionManagerActions, zString(row.text.c_str())));
        this->manager->OnLoad();
        EXPECT_EQ(row.kept, this->manager->GetActions().Size());
        EXPECT_NE(std::string::npos, this->engineLog.text.find("'ActionManagerActions'")) << this->engineLog.text;
    }
}

//------------------------------------------------------------------------------
// On the sample world: the game's start makes the hidden entity from the sample's template.
class ActionManagerSampleTest : public db2test::ServerTest
{
};

TEST_F(ActionManagerSampleTest, TheGamesStartMakesTheHiddenEntityFromTheSampleTemplate)
{
    zFileServer2::Instance()->SetAssign("export", BRINHOLT_DATA_DIR "/export");
    zFileServer2::Instance()->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
    ASSERT_TRUE(this->server->NewGame(this->profile));
    Ptr<Game::Server> gameServer = Game::Server::Create();
    ASSERT_TRUE(gameServer->Open());
    Ptr<Managers::CategoryManager> categories = Managers::CategoryManager::Create();
    Ptr<Managers::EntityManager> entities = Managers::EntityManager::Create();
    Ptr<Managers::FactoryManager> factory = Managers::FactoryManager::Create();
    Ptr<Managers::ActionManager> actions = Managers::ActionManager::Create();
    gameServer->AttachManager(categories);
    gameServer->AttachManager(entities);
    gameServer->AttachManager(factory);
    gameServer->AttachManager(actions);
    // The creator is set on the class, not on this manager object, so it is set back to null at
    // the end; otherwise it would still be in place for later tests.
    Managers::EntityManager::SetEntityCreator(&entityworld::CreateBareEntity);
    categories->LoadInstances("cottage");

    actions->OnStart();
    Game::Entity* dummy = actions->GetActionDummy();
    ASSERT_NE(nullptr, dummy);
    EXPECT_STREQ("ActionDummy", dummy->GetCategory().Get());
    Ptr<NoteAction> note = NoteAction::Make("A");
    actions->StartAction(note);
    // The test gives the note no entity, and after StartAction() it carries the hidden one.
    EXPECT_EQ(dummy, note->GetEntity());

    // a second start takes the live one instead of adding a row
    Ptr<Game::Entity> first = dummy;
    actions->OnStart();
    // Because first holds a reference, the entity cannot be freed and its address used again, so
    // equal pointers do mean the same entity.
    EXPECT_EQ(first.get(), actions->GetActionDummy());

    entities->RemoveAllEntities();
    gameServer->Close();
    Managers::EntityManager::SetEntityCreator(nullptr);
}
}
