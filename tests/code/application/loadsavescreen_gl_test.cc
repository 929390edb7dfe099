// The main menu's load/save screen in the game's program on the built sample, driven by the UI's
// input events as a player drives it: saves made in the cottage list four at a time, newest
// first after the auto-save; the scroll buttons page; "Delete" asks first and OK deletes the save
// and its thumbnail; "LoadGame" loads the selected save into the game; the events without a
// selection, Cancel and Escape (which answers an open question as its Cancel).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "application/vekloadsavescreenstate.h"
#include "code/application/vekapptest.h"
#include "file/zfileserver2.h"
#include "loader/userprofile.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/setupmanager.h"
#include "ui/checkbutton.h"
#include "ui/event.h"
#include "ui/label.h"
#include "ui/menu/okcancelwindow.h"
#include "ui/textlabel.h"

namespace
{
using apptest::PressEscape;
using Managers::VekSaveGameManager;

class LoadSaveScreenTest : public apptest::VekAppTest
{
protected:
    Application::VekLoadSaveScreenState* Screen()
    {
        return static_cast<Application::VekLoadSaveScreenState*>(this->app->FindStateHandlerByName("LoadSaveScreen"));
    }
    UI::Element* ScreenPart(const char* name) { return Part(this->Screen()->GetWindow(), name); }
    UI::SaveSlotList& Slots() { return this->Screen()->GetSlotList(); }
    static std::string Native(const zString& path) { return zFileServer2::Instance()->ManglePath(path).Get(); }
    static std::string SaveFolder()
    {
        return Native(Application::App::Instance()->GetUserProfile()->GetSaveGameDirectory());
    }

    // a new game from the menu, then a save with its thumbnail of the cottage under each base
    // name, then back to the menu
    void PlayAndSave(const std::vector<std::string>& baseNames)
    {
        ASSERT_TRUE(this->StepUntil("MainScreen"));
        Click(Part(this->Menu()->GetWindow(), "NewGame"));
        this->Step();
        ASSERT_STREQ("Game", this->app->GetCurrentState().Get());
        this->Step();
        VekSaveGameManager* saves = VekSaveGameManager::Instance();
        for (const std::string& base : baseNames)
        {
            saves->TakeScreenshot();
            saves->CopyScreenshot((base + ".bh").c_str());
            ASSERT_TRUE(saves->SaveGame((base + ".bh").c_str())) << base;
            ASSERT_TRUE(std::filesystem::exists(SaveFolder() + "/screenshot/" + base + ".dds")) << base;
        }
        this->app->RequestState("MainScreen");
        this->Step();
        ASSERT_STREQ("MainScreen", this->app->GetCurrentState().Get());
    }
    // the menu's load button, then the screen's first frame
    void OpenScreen()
    {
        Click(Part(this->Menu()->GetWindow(), "LoadGame"));
        this->Step();
        ASSERT_STREQ("LoadSaveScreen", this->app->GetCurrentState().Get());
        this->Step();
    }
    // the base names the four slots show, by their pictures ("" for an empty slot)
    std::vector<std::string> Shown()
    {
        std::vector<std::string> out;
        for (const char* name : {"SaveGame", "SaveGame2", "SaveGame3", "SaveGame4"})
        {
            auto* picture = static_cast<UI::Label*>(this->ScreenPart(name));
            const std::string texture = picture ? picture->GetTexture().Get() : "(none)";
            const size_t slash = texture.rfind('/');
            const size_t dot = texture.rfind('.');
            out.push_back(texture == UI::SaveSlotList::EmptyScreenshot ? ""
                                                                       : texture.substr(slash + 1, dot - slash - 1));
        }
        return out;
    }
    bool CaptionShown(const char* name)
    {
        UI::Element* caption = this->ScreenPart(name);
        return caption && caption->IsVisible();
    }
    UI::OkCancelWindow* Question() { return this->app->GetOkCancelWindow(); }

    // an auto-save and five saves, made on five days of March 2008 in the sample's English
    const std::vector<std::string> bases = {"AutoSave2008Mar_09_08_00_00",    "The_Cottage2008Mar_01_12_00_00",
                                            "The_Cottage2008Mar_05_12_00_00", "The_Garden2008Mar_03_12_00_00",
                                            "The_Cottage2008Mar_02_12_00_00", "The_Garden2008Mar_04_12_00_00"};
};

// The player's way through the screen: the slots list four saves, page, one is deleted after the
// question, another loads into the game.
TEST_F(LoadSaveScreenTest, TheMenusLoadScreenPagesDeletesAfterAskingAndLoadsASaveIntoTheGame)
{
    this->Open();
    this->PlayAndSave(this->bases);
    this->OpenScreen();
    EXPECT_EQ((std::vector<std::string>{"AutoSave2008Mar_09_08_00_00", "The_Cottage2008Mar_05_12_00_00",
                                        "The_Garden2008Mar_04_12_00_00", "The_Garden2008Mar_03_12_00_00"}),
              this->Shown());
    auto* caption = static_cast<UI::TextLabel*>(this->ScreenPart("TextLabel2"));
    ASSERT_NE(nullptr, caption);
    EXPECT_STREQ("The Cottage\n05 Mar 2008 12:00:00", caption->GetText().Get());
    EXPECT_TRUE(this->CaptionShown("TextLabel4"));

    // paging: two further down is the end of six saves
    Click(this->ScreenPart("ScrollDown"));
    this->Step();
    EXPECT_EQ((std::vector<std::string>{"The_Cottage2008Mar_05_12_00_00", "The_Garden2008Mar_04_12_00_00",
                                        "The_Garden2008Mar_03_12_00_00", "The_Cottage2008Mar_02_12_00_00"}),
              this->Shown());
    Click(this->ScreenPart("ScrollDown"));
    this->Step();
    Click(this->ScreenPart("ScrollDown"));
    this->Step();
    EXPECT_EQ((std::vector<std::string>{"The_Garden2008Mar_04_12_00_00", "The_Garden2008Mar_03_12_00_00",
                                        "The_Cottage2008Mar_02_12_00_00", "The_Cottage2008Mar_01_12_00_00"}),
              this->Shown());

    Click(this->ScreenPart("ScrollUp"));
    this->Step();
    EXPECT_EQ(1, this->Slots().GetScrollPosition());
    Click(this->ScreenPart("ScrollDown"));
    this->Step();

    // the last slot's save, deleted after the question; Cancel first keeps it
    Click(this->ScreenPart("CheckButton3"));
    this->Step();
    ASSERT_TRUE(this->Slots().IsSlotSelected());
    EXPECT_TRUE(static_cast<UI::CheckButton*>(this->ScreenPart("CheckButton3"))->IsChecked());
    Click(this->ScreenPart("Delete"));
    ASSERT_TRUE(this->Question()->IsOpen());
    EXPECT_STREQ("Delete this saved game?", this->Question()->GetText().Get());
    EXPECT_TRUE(this->CaptionShown("TextLabel")) << "the rows stay readable around the question";
    // the scroll buttons wait for the answer
    Ptr<UI::Event> scroll = UI::Event::Create();
    scroll->SetEventName("ScrollUp");
    this->Screen()->OnEvent(scroll);
    EXPECT_EQ(2, this->Slots().GetScrollPosition());
    Click(Part(this->Question(), "Cancel"));
    this->Step();
    this->Step();
    this->Step();
    EXPECT_FALSE(this->Question()->IsOpen());
    EXPECT_TRUE(this->CaptionShown("TextLabel"));
    EXPECT_TRUE(std::filesystem::exists(SaveFolder() + "/The_Cottage2008Mar_01_12_00_00.bh"));

    Click(this->ScreenPart("Delete"));
    ASSERT_TRUE(this->Question()->IsOpen());
    Click(Part(this->Question(), "Ok"));
    this->Step();
    this->Step();
    this->Step();
    EXPECT_FALSE(this->Question()->IsOpen());
    EXPECT_FALSE(std::filesystem::exists(SaveFolder() + "/The_Cottage2008Mar_01_12_00_00.bh"));
    EXPECT_FALSE(std::filesystem::exists(SaveFolder() + "/screenshot/The_Cottage2008Mar_01_12_00_00.dds"));
    EXPECT_TRUE(std::filesystem::exists(SaveFolder() + "/The_Cottage2008Mar_02_12_00_00.bh"));
    EXPECT_EQ(5, this->Slots().GetNumRecords());
    EXPECT_EQ(0, this->Slots().GetScrollPosition()) << "the list shows from its first record again";
    EXPECT_EQ("AutoSave2008Mar_09_08_00_00", this->Shown()[0]);
    EXPECT_FALSE(this->Slots().IsSlotSelected());
    EXPECT_TRUE(this->CaptionShown("TextLabel"));

    // the second slot's save loads into the game
    Click(this->ScreenPart("CheckButton1"));
    this->Step();
    Click(this->ScreenPart("LoadGame"));
    EXPECT_STREQ("Game", this->app->GetRequestedState().Get());
    Application::VekGameStateHandler* game = Application::VekGameStateHandler::FindGameState();
    EXPECT_STREQ("The_Cottage2008Mar_05_12_00_00.bh", game->GetSaveGameName().Get());
    this->Step();
    ASSERT_STREQ("Game", this->app->GetCurrentState().Get());
    EXPECT_EQ(Application::GameStateHandler::LoadSaveGame, game->GetSetupMode());
    EXPECT_STREQ("cottage", Managers::SetupManager::Instance()->GetCurrentLevel().Get());
    EXPECT_EQ(0, this->Slots().GetNumRecords()) << "leaving the screen forgets the list";
    this->Step();
    EXPECT_STREQ("Game", this->app->GetCurrentState().Get()) << "a refused save would lead back to the screen";
}

// Without a selection "LoadGame" loads nothing and leaves an ended game ended, and the temporary
// screenshot goes; "Delete" does nothing; the screen shows no "SaveGame" button, having no game
// to save; Escape and "Cancel" lead back to the menu.
TEST_F(LoadSaveScreenTest, WithoutASelectionTheButtonsOnlyDropTheScreenshot)
{
    this->Open();
    this->PlayAndSave({this->bases[1]});
    this->OpenScreen();
    Loader::UserProfile* profile = this->app->GetUserProfile();
    profile->GetStream().SetBool("GameOver", true);
    this->app->SetGameOver(true);
    VekSaveGameManager::Instance()->TakeScreenshot();
    const std::string screenshot = Native(VekSaveGameManager::Instance()->GetScreenshotFileName());
    ASSERT_TRUE(std::filesystem::exists(screenshot));

    ASSERT_NE(nullptr, this->ScreenPart("SaveButton"));
    EXPECT_FALSE(this->ScreenPart("SaveButton")->IsVisible()) << "the main menu's screen cannot save";
    Click(this->ScreenPart("Delete"));
    EXPECT_FALSE(this->Question()->IsOpen()) << "nothing selected, nothing to ask";
    Click(this->ScreenPart("LoadGame"));
    EXPECT_STREQ("", this->app->GetRequestedState().Get());
    EXPECT_TRUE(profile->GetStream().GetBool("GameOver")) << "no save was handed over";
    EXPECT_TRUE(this->app->IsGameOver());
    EXPECT_FALSE(std::filesystem::exists(screenshot));
    this->Step();
    EXPECT_STREQ("LoadSaveScreen", this->app->GetCurrentState().Get());
    EXPECT_EQ(1, this->Slots().GetNumRecords());

    PressEscape();
    this->Step();
    this->Step();
    EXPECT_STREQ("MainScreen", this->app->GetCurrentState().Get());
    this->OpenScreen();

    // Escape while the delete question is open answers it as Cancel: the screen stays, the save
    // too, and the next Escape leaves
    Click(this->ScreenPart("CheckButton"));
    Click(this->ScreenPart("Delete"));
    ASSERT_TRUE(this->Question()->IsOpen());
    PressEscape();
    ASSERT_TRUE(this->StepUntil([&] { return !this->Question()->IsOpen(); }, 10.0));
    EXPECT_STREQ("LoadSaveScreen", this->app->GetCurrentState().Get());
    EXPECT_TRUE(std::filesystem::exists(SaveFolder() + "/" + this->bases[1] + ".bh"));
    this->Step();
    EXPECT_TRUE(this->CaptionShown("TextLabel")) << "the captions come back after the answer";
    PressEscape();
    this->Step();
    this->Step();
    EXPECT_STREQ("MainScreen", this->app->GetCurrentState().Get());
    this->OpenScreen();
    Click(this->ScreenPart("Cancel"));
    this->Step();
    EXPECT_STREQ("MainScreen", this->app->GetCurrentState().Get());
}

// An empty save folder: four empty pictures, no captions, and no save to select: a click on an
// empty row chooses it, no save.
TEST_F(LoadSaveScreenTest, AnEmptySaveFolderShowsFourEmptySlotsWithNoSaveToChoose)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    this->OpenScreen();
    EXPECT_EQ((std::vector<std::string>{"", "", "", ""}), this->Shown());
    EXPECT_FALSE(this->CaptionShown("TextLabel"));
    Click(this->ScreenPart("CheckButton"));
    this->Step();
    EXPECT_FALSE(this->Slots().IsSlotSelected());
    EXPECT_TRUE(static_cast<UI::CheckButton*>(this->ScreenPart("CheckButton"))->IsChecked()) << "the row is chosen";
    Click(this->ScreenPart("Delete"));
    EXPECT_FALSE(this->Question()->IsOpen()) << "no save chosen, nothing to ask";
}

// A save written into the list by the screen (the overwrite's new save): named after the place of
// the level the game was left in (not after the door it last came through) and the moment, with
// the temporary screenshot as its thumbnail, a save the game loads.
TEST_F(LoadSaveScreenTest, ASaveIntoASlotIsNamedAfterTheLevelTheGameWasLeftInAndLoads)
{
    this->Open();
    this->PlayAndSave({this->bases[1]});
    this->OpenScreen();
    VekSaveGameManager* saves = VekSaveGameManager::Instance();
    saves->SetEntry("garden_door");
    // the temporary screenshot the in-game menu would have taken
    const std::string screenshot = Native(saves->GetScreenshotFileName());
    std::filesystem::create_directories(std::filesystem::path(screenshot).parent_path());
    std::filesystem::copy_file(SaveFolder() + "/screenshot/" + this->bases[1] + ".dds", screenshot);
    UI::SaveSlotList& slots = this->Slots();
    slots.SetClock([] {
        std::tm t{};
        t.tm_mday = 6;
        t.tm_mon = 2;
        t.tm_year = 108;
        t.tm_hour = 10;
        return t;
    });
    const zString written = this->Screen()->SaveIntoSlot(0);
    EXPECT_STREQ("The_Cottage2008Mar_06_10_00_00.bh", written.Get());
    EXPECT_TRUE(std::filesystem::exists(SaveFolder() + "/The_Cottage2008Mar_06_10_00_00.bh"));
    ASSERT_EQ(2, slots.GetNumRecords());
    EXPECT_STREQ(written.Get(), slots.GetRecord(0).fileName.Get());
    EXPECT_STREQ("2008Mar_06_10_00_00", slots.GetRecord(0).dateText.Get());
    EXPECT_EQ("The_Cottage2008Mar_06_10_00_00", this->Shown()[0]);
    EXPECT_FALSE(std::filesystem::exists(screenshot)) << "the save took it";

    // listed afresh, it is what the game loads
    Click(this->ScreenPart("Cancel"));
    this->Step();
    this->OpenScreen();
    EXPECT_EQ("The_Cottage2008Mar_06_10_00_00", this->Shown()[0]);
    EXPECT_FALSE(slots.GetRecord(0).damaged);
    Click(this->ScreenPart("CheckButton"));
    Click(this->ScreenPart("LoadGame"));
    this->Step();
    this->Step();
    EXPECT_STREQ("Game", this->app->GetCurrentState().Get());
}

// Saves that cannot be read, picked in the screen with the window system's mouse; each made from
// a real save of the cottage. A copy cut short as a full disk leaves one is listed as damaged, one
// whose header hides the cut is not; "LoadGame" on either tells that it cannot be read, in the
// game's message window with OK alone (answered by OK or Escape), and the screen stays with its
// list, the captions shown under the message. So does a whole save whose copy over the profile's
// game cannot be written (a folder stands where the copy is written): the game refuses it, and
// the screen it comes back to tells. The profile's game stays as it was, and the real save loads
// once the copy can be written; its file is byte for byte as it was, refused or loaded.
TEST_F(LoadSaveScreenTest, ASaveThatCannotBeReadIsToldOfAndTheScreenStaysWithTheGameAsItWas)
{
    this->Open();
    this->PlayAndSave({this->bases[1]});
    const std::string whole = SaveFolder() + "/" + this->bases[1] + ".bh";
    // dated later than the real save: listed before it
    ASSERT_TRUE(apptest::CutShortCopy(whole, SaveFolder() + "/The_Cottage2099Jan_01_12_00_00.bh",
                                      apptest::Cut::Seen));
    ASSERT_TRUE(apptest::CutShortCopy(whole, SaveFolder() + "/The_Cottage2099Jan_02_12_00_00.bh",
                                      apptest::Cut::Hidden));
    const std::string world = Native(this->app->GetUserProfile()->GetDatabasePath());
    const std::string worldBytes = testenv::ReadFile(world);
    const std::string wholeBytes = testenv::ReadFile(whole);
    this->ClickOn(Part(this->Menu()->GetWindow(), "LoadGame"));
    ASSERT_TRUE(this->StepUntil("LoadSaveScreen", 5));
    this->Step();
    ASSERT_EQ(3, this->Slots().GetNumRecords());
    EXPECT_FALSE(this->Slots().GetRecord(0).damaged) << "the header hides one cut";
    EXPECT_TRUE(this->Slots().GetRecord(1).damaged) << "the list sees the other";
    auto* seen = static_cast<UI::TextLabel*>(this->ScreenPart("TextLabel2"));
    ASSERT_NE(nullptr, seen);
    EXPECT_STREQ("The Cottage\nDamaged save", seen->GetText().Get());

    UI::OkCancelWindow* message = this->Question();
    // the message over the screen, answered; the screen stays with its list
    const auto told = [&](bool byEscape) {
        EXPECT_TRUE(this->CaptionShown("TextLabel")) << "the captions stay shown under it";
        this->AnswerMessage("This saved game cannot be read. It may be damaged or incomplete.", byEscape);
        EXPECT_STREQ("LoadSaveScreen", this->app->GetCurrentState().Get()) << "the answer leaves the screen be";
        EXPECT_EQ(3, this->Slots().GetNumRecords());
        EXPECT_TRUE(this->CaptionShown("TextLabel")) << "and after it";
    };
    struct Row
    {
        const char* what;
        const char* slot;
        bool byEscape;
    };
    const Row rows[] = {
        {"cut short where the list sees it", "CheckButton1", true},
        {"cut short where only the load sees it", "CheckButton", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        this->ClickOn(this->ScreenPart(row.slot));
        this->ClickOn(this->ScreenPart("LoadGame"));
        EXPECT_STREQ("LoadSaveScreen", this->app->GetCurrentState().Get()) << "the game is not entered";
        told(row.byEscape);
        EXPECT_EQ(worldBytes, testenv::ReadFile(world)) << "the profile's game is as it was";
        EXPECT_EQ(wholeBytes, testenv::ReadFile(whole)) << "the real save is as it was";
    }

    // the real save, whose copy over the profile's game cannot be written
    const std::string blocked = world + ":part";
    ASSERT_TRUE(std::filesystem::create_directory(blocked));
    this->ClickOn(this->ScreenPart("CheckButton2"));
    this->ClickOn(this->ScreenPart("LoadGame"));
    ASSERT_TRUE(this->StepUntil(
        [&] { return (this->app->GetCurrentState() == "LoadSaveScreen") && message->IsOpen(); }, 30.0))
        << "back on the screen, told; state " << this->app->GetCurrentState().Get();
    told(false);
    EXPECT_EQ(worldBytes, testenv::ReadFile(world)) << "the profile's game is as it was";
    EXPECT_TRUE(wholeBytes == testenv::ReadFile(whole)) << "a load refused past its check leaves the save as it was";
    std::filesystem::remove(blocked);
    this->ClickOn(this->ScreenPart("CheckButton2"));
    this->ClickOn(this->ScreenPart("LoadGame"));
    EXPECT_TRUE(this->ArriveIn("cottage")) << "the real save loads";
    EXPECT_TRUE(wholeBytes == testenv::ReadFile(whole)) << "loading a save leaves it as it was";
}

// The in-game window names the screen's pending action with either name; only "Delete" and
// "Save" are actions.
TEST_F(LoadSaveScreenTest, ThePendingActionTakesDeleteAndSaveUnderBothNames)
{
    this->Open();
    Application::VekLoadSaveScreenState* screen = this->Screen();
    ASSERT_NE(nullptr, screen);
    screen->SetNewState("Save");
    EXPECT_STREQ("Save", screen->GetPendingAction().Get());
    screen->SetPendingAction("Delete");
    EXPECT_STREQ("Delete", screen->GetPendingAction().Get());
}
}
