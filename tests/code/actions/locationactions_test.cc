// The chapter and quit actions on the entity tests' small world: a chapter started by a story
// text is always "wendmoor_all", one read back from a save keeps its level; the quit leaves the
// game for the main screen, or ends the program when there is none.
#include <gtest/gtest.h>

#include <string>

#include "actions/location/doquit.h"
#include "actions/location/startchapter.h"
#include "application/vekapp.h"
#include "application/vekgamestatehandler.h"
#include "gamestateapp.h"
#include "gameworld.h"
#include "managers/categorymanager.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/player/vekpcmanager.h"
#include "recordingconsole.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
class LocationActionsTest : public gametest::GameWorldTest
{
protected:
    void TearDown() override
    {
        this->pcs = 0;
        this->slots = 0;
        this->console = 0;
        delete this->app;
        this->app = nullptr;
        gametest::GameWorldTest::TearDown();
    }
    // an application whose state "Game" is the game's handler
    Application::VekGameStateHandler* EnterGame() { return gametest::MakeGameApp(this->app); }

    Application::VekApp* app = nullptr;
    Ptr<Managers::VekSaveGameManager> slots;
    Ptr<Managers::VekPcManager> pcs;
    Ptr<gametest::RecordingConsole> console;
};

TEST_F(LocationActionsTest, AChapterFromAStoryTextStartsWendmoorAndASavedOneItsOwnLevel)
{
    Application::VekGameStateHandler* game = this->EnterGame();
    this->slots = Managers::VekSaveGameManager::Create();
    this->pcs = Managers::VekPcManager::Create();
    // the player character: a row of its own with an entry
    zArray<Attr::Attribute> attrs;
    attrs.Append(Attr::Attribute(Attr::Name, zString("Tobin")));
    attrs.Append(Attr::Attribute(Attr::CurrentEntry, zString("kitchen")));
    Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs("Item", attrs);
    Ptr<Game::Entity> tobin =
        entityworld::CreateBareEntity("Item", entry.GetValues(), entry.GetRowIndex(), Game::Entity::LivePool);
    this->entityManager->AttachEntity(tobin);
    this->pcs->SetPcEntity(tobin);

    Ptr<Actions::Action> fromText = MakeAction("StartChapter");
    ASSERT_TRUE(fromText->IsA(Actions::StartChapter::RTTI));
    fromText->Execute();
    EXPECT_STREQ("wendmoor_all", game->GetLevelName().Get());
    EXPECT_STREQ("defaultSettings_kap3", tobin->GetString(Attr::CurrentEntry).Get());
    EXPECT_TRUE(this->slots->IsChapterStartPending());

    // a chapter action of another level exists only as a saved one read back
    Story::ActionReader writer;
    fromText->Write(writer);
    std::string text = writer.GetText().Get();
    const size_t at = text.find("wendmoor_all");
    ASSERT_NE(std::string::npos, at) << text;
    text.replace(at, 12, "portsend");
    Story::ActionReader reader;
    reader.SetText(text.c_str());
    Ptr<Actions::Action> saved = reader.ReadAction();
    ASSERT_TRUE(saved.isvalid()) << reader.GetFailure().Get();
    saved->Execute();
    EXPECT_STREQ("portsend", game->GetLevelName().Get());
    EXPECT_STREQ("defaultSettings_kap2", tobin->GetString(Attr::CurrentEntry).Get());
}

TEST_F(LocationActionsTest, QuittingSetsTheGameOverAndGoesToTheMainScreenOrEnds)
{
    this->console = new gametest::RecordingConsole;
    this->EnterGame();
    Ptr<Actions::Action> quit = MakeAction("DoQuit");
    quit->Execute();
    EXPECT_TRUE(this->app->IsGameOver());
    EXPECT_STREQ("Exit", this->app->GetRequestedState().Get()) << "no main screen: a \"-level\" run ends";
    ASSERT_FALSE(this->console->lines.empty());
    EXPECT_EQ("The application go's to mainscreen", this->console->lines.back());

    Ptr<Application::VekGameStateHandler> menu = Application::VekGameStateHandler::Create();
    menu->SetName("MainScreen");
    this->app->AddStateHandler(menu);
    quit->Execute();
    EXPECT_STREQ("MainScreen", this->app->GetRequestedState().Get());
}

TEST_F(LocationActionsTest, QuittingNeedsTheGameState)
{
    this->app = new Application::VekApp();
    Ptr<Actions::Action> quit = MakeAction("DoQuit");
    EXPECT_ENGINE_DEATH(quit->Execute(), "gameState");
}
}
