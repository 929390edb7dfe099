// The main menu's "Continue" on a profile whose game cannot be read, in the game's program on the
// built sample, played with the window system's mouse and keys: the player is told in the game's
// message window, the menu stays, the damaged game is left as it was, and "New Game" and a save
// still start a game. A game whose level is not the one Tobin stands in goes on where he stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "application/guistatehandler.h"
#include "code/application/vekapptest.h"
#include "file/zfileserver2.h"
#include "loader/userprofile.h"
#include "managers/location/veksavegamemanager.h"
#include "support/testenv.h"
#include "ui/menu/okcancelwindow.h"

namespace
{
const char* const Unreadable =
    "The game to continue cannot be read. It may be damaged or incomplete. Load a saved game or start a new one.";

class ContinueGameTest : public apptest::VekAppTest
{
protected:
    std::string World() const
    {
        return zFileServer2::Instance()->ManglePath(this->app->GetUserProfile()->GetDatabasePath()).Get();
    }
    UI::Element* MenuPart(const char* name) { return Part(this->Menu()->GetWindow(), name); }
    // "Continue" clicked, the message seen over the menu and answered by OK or Escape; the menu is
    // there after it with "Continue" still offered, and the game's file holds the same bytes
    void ContinueIsToldOf(bool byEscape)
    {
        const std::string damaged = testenv::ReadFile(this->World());
        UI::OkCancelWindow* message = this->app->GetOkCancelWindow();
        ASSERT_TRUE(this->MenuPart("continuegame")->IsEnabled()) << "the game is there, so it is offered";
        this->ClickOn(this->MenuPart("continuegame"));
        EXPECT_EQ(UI::OkCancelWindow::GameUnreadableKind, message->GetKind());
        EXPECT_STREQ("MainScreen", this->app->GetCurrentState().Get());
        EXPECT_STREQ("", this->app->GetRequestedState().Get()) << "the game state is not entered";
        this->AnswerMessage(Unreadable, byEscape);
        EXPECT_STREQ("MainScreen", this->app->GetCurrentState().Get()) << "the menu stays";
        EXPECT_TRUE(this->Menu()->GetWindow()->IsOpen());
        EXPECT_TRUE(this->MenuPart("continuegame")->IsEnabled());
        EXPECT_TRUE(damaged == testenv::ReadFile(this->World())) << "the damaged game is left as it was";
    }
};

// A real profile made by a short run: a new game begun from the menu, saved once, left for the
// menu; the program ends. Its "world.db4" is then cut short, as a full disk leaves a file. In the
// next run "Continue" is told of, answered once by OK and once by Escape; "New Game", asked about
// and confirmed, starts a game in the cottage. Cut short again, the game is told of once more, and the save loads from the load
// screen.
TEST_F(ContinueGameTest, AGameCutShortIsToldOfAndNewGameAndASaveStillStartAGame)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    this->ClickOn(this->MenuPart("NewGame"));
    ASSERT_TRUE(this->ArriveIn("cottage"));
    const char* const save = "The_Cottage2008Mar_05_12_00_00.bh";
    ASSERT_TRUE(Managers::VekSaveGameManager::Instance()->SaveGame(save));
    this->app->RequestState("MainScreen");
    this->Step();
    ASSERT_STREQ("MainScreen", this->app->GetCurrentState().Get());
    const std::string world = this->World();
    this->Restart();
    ASSERT_TRUE(apptest::CutShortCopy(world, world, apptest::Cut::Seen));

    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    this->ContinueIsToldOf(false);
    this->ContinueIsToldOf(true);
    EXPECT_TRUE(this->app->log.Contains("cannot be continued: database disk image is malformed")) << this->app->log.text;
    // the game that cannot be read is still the menu's to continue: "New Game" asks before it
    // replaces it
    this->ClickOn(this->MenuPart("NewGame"));
    UI::OkCancelWindow* question = this->app->GetOkCancelWindow();
    ASSERT_TRUE(question->IsAsking());
    EXPECT_EQ(Application::VekApp::StartNewGame, this->app->GetOkCancelKind());
    this->ClickOn(Part(question, "Ok"));
    ASSERT_TRUE(this->ArriveIn("cottage")) << "New Game starts a game";
    this->app->RequestState("MainScreen");
    this->Step();
    ASSERT_STREQ("MainScreen", this->app->GetCurrentState().Get());

    ASSERT_TRUE(apptest::CutShortCopy(world, world, apptest::Cut::Seen));
    this->ContinueIsToldOf(false);
    this->ClickOn(this->MenuPart("LoadGame"));
    ASSERT_TRUE(this->StepUntil("LoadSaveScreen", 5));
    this->Step();
    auto* screen = static_cast<Application::GuiStateHandler*>(this->app->FindStateHandlerByName("LoadSaveScreen"));
    this->ClickOn(Part(screen->GetWindow(), "CheckButton"));
    this->ClickOn(Part(screen->GetWindow(), "LoadGame"));
    EXPECT_TRUE(this->ArriveIn("cottage")) << "the save loads";
}

// The game an earlier program left when it was killed just after the cottage door: Tobin's row is
// in the garden beside the garden's own Tobin, marked as the one who came, while the game still
// names the cottage, where nobody stands now. "Continue" goes on in the garden with the Tobin who
// came, and the game's file names the garden from then on.
TEST_F(ContinueGameTest, AGameThatNamesTheLevelTobinHadLeftGoesOnWhereHeStands)
{
    this->Open();
    ASSERT_TRUE(this->LeaveANewGameForTheMenu());
    ASSERT_TRUE(this->ChangeTheLeftGame(
        "UPDATE _Instance_PC SET _Level = 'garden', TransferredPC = 1, "
        "Transform = (SELECT Transform FROM _Instance_PC WHERE Id = 'tobin_garden') WHERE Id = 'tobin'"));
    ASSERT_EQ("cottage", this->LeftGameValue("SELECT CurrentLevel FROM _Globals"));
    this->ClickOn(this->MenuPart("continuegame"));
    ASSERT_TRUE(this->ArriveIn("garden")) << this->app->log.text;
    EXPECT_STREQ("tobin", Tobin()->GetString(Attr::Id).Get()) << "the Tobin who came is the player";
    EXPECT_EQ("garden", this->LeftGameValue("SELECT CurrentLevel FROM _Globals")) << "the file is mended";
    EXPECT_TRUE(this->app->log.Contains("the game names the level 'cottage', but its player stands in 'garden'"))
        << this->app->log.text;
}

// A game without Tobin in any level cannot be continued: "Continue" tells the player so over the
// menu, which stays, and the file is left as it was.
TEST_F(ContinueGameTest, AGameWithoutTobinInAnyLevelIsToldOf)
{
    this->Open();
    ASSERT_TRUE(this->LeaveANewGameForTheMenu());
    ASSERT_TRUE(this->ChangeTheLeftGame("DELETE FROM _Instance_PC"));
    this->ContinueIsToldOf(false);
    EXPECT_TRUE(this->app->log.Contains("cannot be continued: no player character (category 'PC') stands in any level"))
        << this->app->log.text;
}
}
