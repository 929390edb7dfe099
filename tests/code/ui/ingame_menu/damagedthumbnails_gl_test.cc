// Thumbnails the texture loader cannot read, in the player's save folder, on both load screens of
// the game's program on the built sample: one cut short as if the game ended while writing it, one
// that is no picture at all under a save's name, and stray ".dds" files without a save. The main
// menu's load screen and the in-game load/save window show, the slots of those saves show the
// empty picture (logged), and the player still loads a good save from each.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "application/vekloadsavescreenstate.h"
#include "code/application/vekapptest.h"
#include "file/zfileserver2.h"
#include "loader/userprofile.h"
#include "managers/interaction/userinteraction.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/story/vekoffmanager.h"
#include "support/testenv.h"
#include "ui/ingame_menu/saveslotlist.h"
#include "ui/ingame_menu/vekingameloadsave.h"
#include "ui/ingame_menu/vekingamemenu.h"
#include "ui/label.h"
#include "ui/menu/okcancelwindow.h"

namespace
{
using apptest::PressEscape;
using Managers::VekSaveGameManager;

class DamagedThumbnailsGlTest : public apptest::VekAppTest
{
protected:
    static std::string SaveFolder()
    {
        return zFileServer2::Instance()
            ->ManglePath(Application::App::Instance()->GetUserProfile()->GetSaveGameDirectory())
            .Get();
    }
    // "<save's base name>=<the base name of the picture its slot shows>" for every shown save,
    // in list order ("" for the empty picture)
    static std::vector<std::string> Shown(UI::SaveSlotList& list, UI::Window* window)
    {
        const char* const pictures[] = {"SaveGame", "SaveGame2", "SaveGame3", "SaveGame4"};
        std::vector<std::string> out;
        for (int i = 0; i < list.GetNumRecords(); i++)
        {
            const int slot = list.SlotOfRecord(i);
            if (slot < 0)
            {
                continue;
            }
            auto* picture = static_cast<UI::Label*>(Part(window, pictures[slot]));
            const std::string texture = picture ? picture->GetTexture().Get() : "(none)";
            const size_t slash = texture.rfind('/');
            const size_t dot = texture.rfind('.');
            const std::string save = list.GetRecord(i).fileName.Get();
            out.push_back(save.substr(0, save.size() - 3) + "=" +
                          (texture == UI::SaveSlotList::EmptyScreenshot ? ""
                                                                        : texture.substr(slash + 1, dot - slash - 1)));
        }
        return out;
    }
    // the check button of the slot that shows the save
    static UI::Element* ButtonOf(UI::SaveSlotList& list, UI::Window* window, const std::string& base)
    {
        const char* const buttons[] = {"CheckButton", "CheckButton1", "CheckButton2", "CheckButton3"};
        for (int i = 0; i < list.GetNumRecords(); i++)
        {
            if ((list.GetRecord(i).fileName.Get() == base + ".bh") && (list.SlotOfRecord(i) >= 0))
            {
                return Part(window, buttons[list.SlotOfRecord(i)]);
            }
        }
        return nullptr;
    }
    Application::VekLoadSaveScreenState* Screen()
    {
        return static_cast<Application::VekLoadSaveScreenState*>(this->app->FindStateHandlerByName("LoadSaveScreen"));
    }
    // the narrator's line at the arrival ended and play is normal: Escape opens the menu
    bool SettledIn()
    {
        return this->StepUntil(
            [] {
                return !Managers::VekOffManager::Instance()->IsOffTextShown() &&
                       Managers::UserInteraction::Instance()->IsInNormalState();
            },
            20.0);
    }
    // four saves of the cottage, newest first: one under a thumbnail that is no picture, one
    // under a thumbnail cut short, two good ones; and stray pictures without a save
    void MakeSaves()
    {
        VekSaveGameManager* saves = VekSaveGameManager::Instance();
        for (const std::string& base : {this->good[0], this->good[1], this->cut, this->foreign})
        {
            saves->TakeScreenshot();
            saves->CopyScreenshot((base + ".bh").c_str());
            ASSERT_TRUE(saves->SaveGame((base + ".bh").c_str())) << base;
        }
        const std::string pictures = SaveFolder() + "/screenshot/";
        const std::string whole = testenv::ReadFile(pictures + this->cut + ".dds");
        ASSERT_GT(whole.size(), 1000u);
        testenv::WriteFile(pictures + this->cut + ".dds", whole.substr(0, whole.size() / 2));
        testenv::WriteFile(pictures + this->foreign + ".dds", "this is no picture");
        testenv::WriteFile(pictures + "Stray.dds", whole.substr(0, 100));
        testenv::WriteFile(SaveFolder() + "/Stray.dds", "DDS ");
    }

    const std::string good[2] = {"The_Cottage2008Mar_01_12_00_00", "The_Cottage2008Mar_02_12_00_00"};
    const std::string cut = "The_Cottage2008Mar_03_12_00_00";
    const std::string foreign = "The_Cottage2008Mar_04_12_00_00";
};

TEST_F(DamagedThumbnailsGlTest, BothLoadScreensShowTheEmptyPictureForAnUnreadableThumbnailAndLoadAGoodSave)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    Click(Part(this->Menu()->GetWindow(), "NewGame"));
    ASSERT_TRUE(this->ArriveIn("cottage"));
    this->MakeSaves();
    this->app->RequestState("MainScreen");
    this->Step();
    ASSERT_STREQ("MainScreen", this->app->GetCurrentState().Get());
    const std::vector<std::string> expected = {this->foreign + "=", this->cut + "=",
                                               this->good[1] + "=" + this->good[1],
                                               this->good[0] + "=" + this->good[0]};

    // the main menu's load screen
    this->app->log.text.clear();
    Click(Part(this->Menu()->GetWindow(), "LoadGame"));
    this->Step();
    ASSERT_STREQ("LoadSaveScreen", this->app->GetCurrentState().Get());
    this->Step();
    EXPECT_EQ(expected, Shown(this->Screen()->GetSlotList(), this->Screen()->GetWindow()));
    const std::string& log = this->app->log.text;
    EXPECT_NE(std::string::npos, log.find(this->cut + ".dds' cannot be shown")) << log;
    EXPECT_NE(std::string::npos, log.find(this->foreign + ".dds' cannot be shown")) << log;
    EXPECT_EQ(4, this->Screen()->GetSlotList().GetNumRecords()) << "four saves listed, the strays are none";
    Click(ButtonOf(this->Screen()->GetSlotList(), this->Screen()->GetWindow(), this->good[1]));
    this->Step();
    Click(Part(this->Screen()->GetWindow(), "LoadGame"));
    EXPECT_STREQ((this->good[1] + ".bh").c_str(),
                 Application::VekGameStateHandler::FindGameState()->GetSaveGameName().Get());
    this->Step();
    ASSERT_TRUE(this->ArriveIn("cottage")) << "the good save loads";

    // the in-game load/save window
    ASSERT_TRUE(this->SettledIn());
    PressEscape();
    ASSERT_TRUE(this->StepUntil([] { return IngameMenu() && IngameMenu()->IsOpen(); }, 5.0)) << "Escape opens the menu";
    this->ClickOn(Part(IngameMenu(), "LoadGame"));
    ASSERT_NE(nullptr, LoadSave());
    ASSERT_TRUE(LoadSave()->IsOpen());
    std::vector<std::string> shown = Shown(LoadSave()->GetSlotList(), LoadSave());
    // an auto-save the load made may come first
    if (!shown.empty() && (shown[0].rfind("AutoSave", 0) == 0))
    {
        shown.erase(shown.begin());
    }
    EXPECT_EQ(std::vector<std::string>(expected.begin(), expected.begin() + int(shown.size())), shown);
    this->ClickOn(ButtonOf(LoadSave()->GetSlotList(), LoadSave(), this->good[0]));
    this->Step();
    this->ClickOn(Part(LoadSave(), "LoadGame"));
    this->Step();
    UI::OkCancelWindow* question = this->app->GetOkCancelWindow();
    ASSERT_TRUE(question->IsOpen()) << "loading asks first";
    // the level is made again from the save: Tobin is a new entity
    const int before = Tobin()->GetUniqueId();
    this->ClickOn(Part(question, "Ok"));
    ASSERT_TRUE(this->StepUntil([&] { return Tobin() && (Tobin()->GetUniqueId() != before); }, 20.0))
        << "the other good save loads";
    ASSERT_TRUE(this->ArriveIn("cottage"));
}
}
