// The developers' save under a typed-in name in the game's program, on the built sample: the
// state added to the application as a program that wants it adds it, entered from a running
// game; its "Save Game" file dialog clicked with the window system's mouse. OK with the proposed
// name saves and prints "Saving game: "; Cancel and Escape save nothing; all three lead back to
// the state's cancel target.
#include <gtest/gtest.h>
#include <SDL.h>

#include <string>

#include "application/veksavescreenstate.h"
#include "code/application/vekapptest.h"
#include "file/zfileserver2.h"
#include "foundation/factory.h"
#include "gui/zguifiledialog.h"
#include "loader/server.h"
#include "loader/userprofile.h"
#include "managers/savegamemanager.h"
#include "ui/menu/okcancelwindow.h"
#include "ui/menu/savegameuserinterface.h"

namespace
{
class SaveScreenTest : public apptest::VekAppTest
{
protected:
    // a new game from the main menu, then the save state added under "SaveScreen" and entered
    void EnterFromAGame()
    {
        this->Open();
        ASSERT_TRUE(this->StepUntil("MainScreen"));
        Click(Part(this->Menu()->GetWindow(), "NewGame"));
        // the game an earlier start of the test left is asked about before it is replaced
        UI::OkCancelWindow* question = this->app->GetOkCancelWindow();
        if (question->IsAsking())
        {
            Click(Part(question, "Ok"));
        }
        ASSERT_TRUE(this->StepUntil("Game", 5));
        this->Step();
        this->state = Application::VekSaveScreenState::Create();
        this->state->SetName("SaveScreen");
        this->app->AddStateHandler(this->state);
        this->app->RequestState("SaveScreen");
        this->Step();
        ASSERT_STREQ("SaveScreen", this->app->GetCurrentState().Get());
        ASSERT_NE(nullptr, this->Dialog());
        this->Step();
    }
    zGuiFileDialog* Dialog() const
    {
        UI::SaveGameUserInterface* ui = this->state->GetSaveInterface();
        return ui ? static_cast<zGuiFileDialog*>(ui->GetEngineWindow()) : nullptr;
    }
    // the window system's mouse clicks the middle of the engine widget
    void ClickOn(zGuiWidget* w)
    {
        ASSERT_NE(nullptr, w);
        this->ClickOnScreen(w->GetScreenSpaceRect().midpoint());
    }
    static std::string SavePath(const char* name)
    {
        return Loader::Server::Instance()->GetUserProfile()->GetSaveGamePath(name).Get();
    }
    bool Saved() const
    {
        return this->app->log.text.find("Saving game: ") != std::string::npos;
    }

    Ptr<Application::VekSaveScreenState> state;
};

TEST(SaveScreenState, IsMadeByNameButOffersItselfNowhere)
{
    EXPECT_TRUE(Foundation::Factory::Instance()->ClassExists("Application::VekSaveScreenState"));
    EXPECT_FALSE(Foundation::Factory::Instance()->ClassExists("UI::SaveGameUserInterface"));
    Ptr<Application::VekSaveScreenState> state = Application::VekSaveScreenState::Create();
    EXPECT_STREQ("MainScreen", state->GetCancelState().Get());
    EXPECT_STREQ("gui/black_screen", state->GetResourceName().Get());
}

// The dialog proposes "Default Savegame" in the profile's save folder; its OK saves the running
// game under that name with the dialog's extension, says so on the console, and the state goes
// back to its cancel target.
TEST_F(SaveScreenTest, OkWithTheProposedNameSavesTheGameAndReturnsToTheCancelTarget)
{
    this->EnterFromAGame();
    zGuiFileDialog* dialog = this->Dialog();
    EXPECT_STREQ("Save Game", dialog->GetTitle());
    EXPECT_TRUE(dialog->GetSaveMode());
    EXPECT_STREQ("*.kq", dialog->GetPattern());
    EXPECT_EQ(Loader::Server::Instance()->GetUserProfile()->GetSaveGameDirectory(), zString(dialog->GetDirectory()));
    ASSERT_NE(nullptr, dialog->GetTextEntry());
    EXPECT_STREQ("Default Savegame", dialog->GetTextEntry()->GetText());
    ASSERT_FALSE(zFileServer2::Instance()->FileExists(SavePath("Default Savegame.kq").c_str()));

    this->ClickOn(dialog->GetOkButton());
    EXPECT_NE(std::string::npos, this->app->log.text.find("Saving game: Default Savegame.kq")) << this->app->log.text;
    ASSERT_TRUE(zFileServer2::Instance()->FileExists(SavePath("Default Savegame.kq").c_str()));
    zString reason;
    EXPECT_TRUE(Managers::SaveGameManager::CheckGameFile(SavePath("Default Savegame.kq").c_str(), reason))
        << "the save is a whole game: " << reason.Get();
    EXPECT_TRUE(this->StepUntil("MainScreen", 200)) << "back once the dialog has gone";
    EXPECT_EQ(nullptr, this->state->GetSaveInterface());
}

// Cancel and Escape: nothing is saved, and the state goes back to its cancel target.
TEST_F(SaveScreenTest, CancelAndEscapeSaveNothingAndReturnToTheCancelTarget)
{
    for (const char* way : {"Cancel", "Escape"})
    {
        SCOPED_TRACE(way);
        this->EnterFromAGame();
        if (std::string(way) == "Cancel")
        {
            this->ClickOn(this->Dialog()->GetCancelButton());
        }
        else
        {
            apptest::PressEscape();
        }
        EXPECT_TRUE(this->StepUntil("MainScreen", 200));
        EXPECT_FALSE(this->Saved()) << this->app->log.text;
        EXPECT_FALSE(zFileServer2::Instance()->FileExists(SavePath("Default Savegame.kq").c_str()));
        EXPECT_EQ(nullptr, this->state->GetSaveInterface()) << "the dialog went with the state";
        this->Restart();
        this->state = nullptr;
    }
}
}
