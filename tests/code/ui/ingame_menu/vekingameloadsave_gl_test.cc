// Saving and loading from the paused game, in the game's own program on the built data folder,
// played with the window system's key and mouse events: Escape opens the in-game menu, its
// "LoadGame" the load/save window. A new save is listed first (second under the auto-save) with a
// picture of the scene; one opening of the menu saves once; an overwrite asks first and keeps the
// old save when the new one cannot be written; a delete needs no main menu; closing shows the
// menu again. A save made in the garden, loaded from the main menu's load screen, puts Tobin back
// where he stood with what he carried, and one made in the middle of a walk lets him walk on.
#include <SDL.h>
#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "actions/savegame/autosavegame.h"
#include "application/guistatehandler.h"
#include "attr/frameworkattributes.h"
#include "code/application/vekapptest.h"
#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "game/entity.h"
#include "game/gametimesource.h"
#include "gfx2/zgfxserver2.h"
#include "graphics/cameraentity.h"
#include "graphics/server.h"
#include "loader/server.h"
#include "locale/zlocaleserver.h"
#include "loader/userprofile.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/setupmanager.h"
#include "managers/story/vekoffmanager.h"
#include "support/testenv.h"
#include "ui/checkbutton.h"
#include "ui/ingame_menu/vekingameloadsave.h"
#include "ui/ingame_menu/vekingamemenu.h"
#include "ui/menu/okcancelwindow.h"
#include "ui/textlabel.h"

namespace
{
using apptest::PressEscape;

class IngameLoadSaveGlTest : public apptest::VekAppTest
{
protected:
    // a game started in the garden without the main menu
    void StartInTheGardenLevel()
    {
        this->Open({"-level", "garden"});
        ASSERT_TRUE(this->ArriveIn("garden"));
        this->SettleIn();
    }
    // the narrator's line at the arrival ended (Escape would only skip it) and play is normal
    void SettleIn()
    {
        ASSERT_TRUE(this->StepUntil(
            [] {
                return !Managers::VekOffManager::Instance()->IsOffTextShown() &&
                       Managers::UserInteraction::Instance()->IsInNormalState();
            },
            20.0))
            << "play never became normal: game state " << Managers::UserInteraction::Instance()->GetGameState();
    }
    // a new game from the main menu, then the garden
    void StartInTheGardenFromTheMenu()
    {
        this->Open();
        ASSERT_TRUE(this->StepUntil([&] { return this->app->GetCurrentState() == "MainScreen"; }, 20.0));
        this->ClickOn(Part(this->Menu()->GetWindow(), "NewGame"));
        ASSERT_TRUE(this->ArriveIn("cottage"));
        ASSERT_TRUE(this->LoadLevel("garden"));
        ASSERT_TRUE(this->ArriveIn("garden"));
        this->SettleIn();
    }
    // Escape on the window system's keyboard, and the frames until the game state took it
    void PressEscapeAndStep()
    {
        PressEscape();
        this->Step();
        this->Step();
    }
    // Escape, then the menu's "LoadGame": the load/save window open over the hidden menu
    void OpenLoadSave()
    {
        this->PressEscapeAndStep();
        // in a "-level" run the first Escape after the arrival is not taken (seen with the
        // menu's own checks all allowing it); the player's second press opens the menu
        if (!IngameMenu()->IsOpen())
        {
            this->Step();
            this->PressEscapeAndStep();
        }
        ASSERT_NE(nullptr, IngameMenu());
        ASSERT_TRUE(IngameMenu()->IsOpen())
            << "Escape opens the in-game menu; game state " << Managers::UserInteraction::Instance()->GetGameState()
            << ", may open " << UI::VekIngameMenu::CanOpen() << ", state " << this->app->GetCurrentState().Get()
            << ", chapter starting " << Application::VekGameStateHandler::FindGameState()->GetStartFlag()
            << ", cut-scene " << Managers::VekCutsceneManager::Instance()->IsCutscenePlaying();
        this->ClickOn(Part(IngameMenu(), "LoadGame"));
        ASSERT_NE(nullptr, LoadSave());
        ASSERT_TRUE(LoadSave()->IsOpen());
        EXPECT_FALSE(IngameMenu()->IsShown()) << "the menu hides under the window";
    }
    // a game in the garden with one save, made in the load/save window, which stays open
    void StartInTheGardenWithOneSave()
    {
        this->StartInTheGardenLevel();
        this->OpenLoadSave();
        this->ClickLoadSave("SaveButton");
        ASSERT_EQ(1u, this->Saves().size());
    }
    // the window and the menu closed, then both opened again: a new opening of the menu, whose
    // picture makes one save
    void OpenLoadSaveAnew()
    {
        this->ClickLoadSave("Cancel");
        this->PressEscapeAndStep();
        ASSERT_FALSE(IngameMenu()->IsOpen());
        this->OpenLoadSave();
    }
    // a new game from the main menu, then the garden, Tobin carrying the rusty key; where he stands
    void StartInTheGardenWithTheKey(vector3& stood)
    {
        this->StartInTheGardenFromTheMenu();
        Game::Entity* key = Managers::EntityManager::Instance()->GetEntityByName("Rusty Key", true);
        ASSERT_NE(nullptr, key);
        Managers::VekInventoryManager::Instance()->AddItem(key);
        stood = PositionOf(Tobin());
    }
    void ClickLoadSave(const char* name)
    {
        ASSERT_NE(nullptr, LoadSave());
        this->ClickOn(Part(LoadSave(), name));
        this->Step();
    }
    // the OK of the open question; it closes unless the answer asks another
    void AnswerOk(bool closes = true)
    {
        UI::OkCancelWindow* question = this->app->GetOkCancelWindow();
        ASSERT_TRUE(question->IsOpen());
        this->ClickOn(Part(question, "Ok"));
        this->Step();
        this->Step();
        EXPECT_EQ(!closes, question->IsOpen());
    }
    // a folder where a load writes its copy over the running game, so that the copy fails after
    // the save passed its check; its path, for the test to remove it
    std::string BlockTheCopyOverTheGame()
    {
        const std::string blocked =
            std::string(zFileServer2::Instance()->ManglePath(this->app->GetUserProfile()->GetDatabasePath()).Get()) +
            ":part";
        EXPECT_TRUE(std::filesystem::create_directory(blocked));
        return blocked;
    }
    std::string SaveFolder() const
    {
        return zFileServer2::Instance()
            ->ManglePath(Loader::Server::Instance()->GetUserProfile()->GetSaveGameDirectory())
            .Get();
    }
    // the save files of the folder, sorted
    std::vector<std::string> Saves() const
    {
        std::vector<std::string> out;
        if (std::filesystem::exists(this->SaveFolder()))
        {
            for (const auto& f : std::filesystem::directory_iterator(this->SaveFolder()))
            {
                if (f.is_regular_file() && (f.path().extension() == ".bh"))
                {
                    out.push_back(f.path().filename().string());
                }
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // the records of the open window, in list order
    static std::vector<std::string> Listed()
    {
        std::vector<std::string> out;
        UI::SaveSlotList& list = LoadSave()->GetSlotList();
        for (int i = 0; i < list.GetNumRecords(); i++)
        {
            out.push_back(list.GetRecord(i).fileName.Get());
        }
        return out;
    }
    // the saves of after that were not there before
    static std::vector<std::string> Added(const std::vector<std::string>& before, const std::vector<std::string>& after)
    {
        std::vector<std::string> out;
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(out));
        return out;
    }
    // the share of the thumbnail's pixels that are not black (uncompressed 32-bit or DXT1 colours)
    static double LitShare(const std::string& dds)
    {
        if ((dds.size() < 128) || (dds.compare(0, 4, "DDS ") != 0))
        {
            return 0.0;
        }
        const std::string fourCC = dds.substr(84, 4);
        int lit = 0;
        int all = 0;
        if (fourCC == std::string(4, '\0'))
        {
            for (size_t i = 128; i + 3 < dds.size(); i += 4, all++)
            {
                const int sum = (unsigned char)dds[i] + (unsigned char)dds[i + 1] + (unsigned char)dds[i + 2];
                lit += sum > 24 ? 1 : 0;
            }
        }
        else
        {
            const size_t block = (fourCC == "DXT1") ? 8 : 16;
            const size_t colours = (fourCC == "DXT1") ? 0 : 8;
            for (size_t i = 128; i + block <= dds.size(); i += block, all++)
            {
                const int c0 = (unsigned char)dds[i + colours] | ((unsigned char)dds[i + colours + 1] << 8);
                lit += (c0 & 0xE79C) ? 1 : 0;
            }
        }
        return all ? double(lit) / all : 0.0;
    }
    // a click on the ground some three metres from Tobin (found by the mouse ray over a grid of
    // the screen); the point clicked in target
    bool ClickGroundAwayFromTobin(vector3& target)
    {
        const vector3 from = PositionOf(Tobin());
        float best = 1.0f;
        vector2 bestAt(-1.0f, -1.0f);
        for (int y = 5; y < 21; y++)
        {
            for (int x = 2; x < 15; x++)
            {
                const vector2 at(x / 16.0f, y / 24.0f);
                apptest::PushMouseMove(at);
                this->Step();
                Managers::EnvQueryManager* query = Managers::EnvQueryManager::Instance();
                if (query->HasMouseIntersection() && !Managers::EnvQueryManager::IsMouseOverGui() &&
                    !Managers::UserInteraction::Instance()->GetEntityUnderMouse() &&
                    (fabsf(Flat(query->GetMousePos3d(), from) - 3.0f) < best))
                {
                    best = fabsf(Flat(query->GetMousePos3d(), from) - 3.0f);
                    bestAt = at;
                    target = query->GetMousePos3d();
                }
            }
        }
        if (bestAt.x < 0.0f)
        {
            ADD_FAILURE() << "no ground some three metres from Tobin on the screen";
            return false;
        }
        this->ClickOnScreen(bestAt);
        return true;
    }
};

TEST_F(IngameLoadSaveGlTest, ANewSaveIsListedFirstOrSecondUnderTheAutoSave)
{
    this->StartInTheGardenLevel();
    for (bool withAutoSave : {false, true})
    {
        SCOPED_TRACE(withAutoSave ? "with an auto-save" : "without an auto-save");
        if (withAutoSave)
        {
            Ptr<Actions::AutosaveGame> autosave = Actions::AutosaveGame::Create();
            autosave->Execute();
        }
        const std::vector<std::string> before = this->Saves();
        this->OpenLoadSave();
        // one second later than any save before it: every save has a name of its own
        SDL_Delay(1100);
        this->ClickLoadSave("SaveButton");
        const std::vector<std::string> added = Added(before, this->Saves());
        ASSERT_EQ(1u, added.size());
        const std::vector<std::string> listed = Listed();
        ASSERT_GE(listed.size(), withAutoSave ? 2u : 1u);
        EXPECT_EQ(added[0], listed[withAutoSave ? 1 : 0]);
        if (withAutoSave)
        {
            EXPECT_EQ(0u, listed[0].rfind("AutoSave", 0)) << listed[0];
        }
        this->ClickLoadSave("Cancel");
        this->PressEscapeAndStep();
        ASSERT_FALSE(IngameMenu()->IsOpen());
    }
}

// One opening of the menu saves once; a second "Save" saves nothing, and the window's title says
// how to save again; the menu closed and opened again saves anew.
TEST_F(IngameLoadSaveGlTest, ASecondSaveInOneOpeningOfTheMenuSavesNothingAndSaysHowToSaveAgain)
{
    // the title's text as it reads on the screen (the label localizes its key)
    const auto title = [] {
        auto* label = static_cast<UI::TextLabel*>(Part(LoadSave(), "title"));
        return std::string(label ? zLocaleServer::Instance()->GetLocaleText(label->GetText()).Get() : "(no title)");
    };
    const std::string note = "To save again, close the menu and open it again.";
    this->StartInTheGardenLevel();
    const std::vector<std::string> before = this->Saves();
    this->OpenLoadSave();
    EXPECT_EQ("Saved games", title());
    this->ClickLoadSave("SaveButton");
    EXPECT_EQ("Saved games", title()) << "the first save says nothing more";
    SDL_Delay(1100);
    this->ClickLoadSave("SaveButton");
    EXPECT_EQ(1u, Added(before, this->Saves()).size());
    EXPECT_EQ(note, title());
    EXPECT_NE(std::string::npos, this->app->log.text.find(note));
    // the window left and opened again from the still open menu cannot save either, and says so
    this->ClickLoadSave("Cancel");
    ASSERT_TRUE(IngameMenu()->IsShown()) << "closing the window shows the menu again";
    this->ClickOn(Part(IngameMenu(), "LoadGame"));
    EXPECT_EQ("Saved games", title());
    SDL_Delay(1100);
    this->ClickLoadSave("SaveButton");
    EXPECT_EQ(1u, Added(before, this->Saves()).size());
    EXPECT_EQ(note, title());
    // as the note says: the menu closed and opened again saves once more
    this->OpenLoadSaveAnew();
    this->ClickLoadSave("SaveButton");
    EXPECT_EQ(2u, Added(before, this->Saves()).size());
    EXPECT_EQ("Saved games", title());
}

TEST_F(IngameLoadSaveGlTest, AnOverwriteAsksFirstAndKeepsTheOldSaveWhenTheNewOneCannotBeWritten)
{
    this->StartInTheGardenWithOneSave();
    const std::string first = this->Saves()[0];
    this->ClickLoadSave("Cancel");
    this->PressEscapeAndStep();

    // a write that falls short: the old save stays, listed and loadable
    this->OpenLoadSave();
    this->ClickLoadSave("CheckButton");
    ASSERT_TRUE(LoadSave()->GetSlotList().IsSlotSelected());
    SDL_Delay(1100);
    this->ClickLoadSave("SaveButton");
    EXPECT_EQ(UI::OkCancelWindow::OverrideSaveGameKind, this->app->GetOkCancelWindow()->GetKind());
    EXPECT_EQ(first, this->Saves()[0]) << "nothing is written before the answer";
    const std::string bytes = testenv::ReadFile(this->SaveFolder() + "/" + first);
    // the new save's name taken by a folder: the new save cannot be written
    UI::SaveSlotList& list = LoadSave()->GetSlotList();
    list.SetClock([] {
        std::tm t{};
        t.tm_year = 2031 - 1900;
        t.tm_mon = 2;
        t.tm_mday = 3;
        t.tm_hour = 4;
        return t;
    });
    const std::string blocked =
        std::string(list.MakeBaseName(list.GetPlaceText("", Level()), list.GetDateString()).Get()) + ".bh";
    std::filesystem::create_directories(this->SaveFolder() + "/" + blocked);
    this->AnswerOk(false);
    std::filesystem::remove(this->SaveFolder() + "/" + blocked);
    EXPECT_EQ(std::vector<std::string>{first}, this->Saves());
    EXPECT_EQ(bytes, testenv::ReadFile(this->SaveFolder() + "/" + first));
    EXPECT_EQ(std::vector<std::string>{first}, Listed());
    EXPECT_EQ(UI::OkCancelWindow::GameNotKeptUnwritableKind, this->app->GetOkCancelWindow()->GetKind())
        << "told why: the save's place cannot be written";
    this->AnswerOk();
    this->ClickLoadSave("Cancel");
    this->PressEscapeAndStep();

    // a fresh opening: the overwrite replaces the old save by a new one
    this->OpenLoadSave();
    this->ClickLoadSave("CheckButton");
    SDL_Delay(1100);
    this->ClickLoadSave("SaveButton");
    this->AnswerOk();
    ASSERT_EQ(1u, this->Saves().size());
    EXPECT_NE(first, this->Saves()[0]);
    EXPECT_FALSE(std::filesystem::exists(this->SaveFolder() + "/screenshot/" + first.substr(0, first.size() - 3) + ".dds"));
}

TEST_F(IngameLoadSaveGlTest, ADeleteAsksFirstAndNeedsNoMainMenu)
{
    this->StartInTheGardenLevel();
    ASSERT_EQ(nullptr, this->app->FindStateHandlerByName("LoadSaveScreen")) << "a \"-level\" run has no load screen";
    this->OpenLoadSave();
    this->ClickLoadSave("SaveButton");
    ASSERT_EQ(1u, this->Saves().size());
    this->ClickLoadSave("CheckButton");
    this->ClickLoadSave("Delete");
    EXPECT_EQ(UI::OkCancelWindow::DeleteSaveGameKind, this->app->GetOkCancelWindow()->GetKind());
    this->AnswerOk();
    EXPECT_TRUE(this->Saves().empty());
    EXPECT_TRUE(Listed().empty());
}

// Escape while the window's question is open ("Delete this saved game?", "Overwrite this saved
// game?") answers it as Cancel: the window and the menu under it stay, and the next question's OK
// acts. A question still open when the window closes goes with it.
TEST_F(IngameLoadSaveGlTest, EscapeAnswersTheWindowsQuestionAsCancelAndNoQuestionOutlivesTheWindow)
{
    this->StartInTheGardenWithOneSave();
    UI::OkCancelWindow* question = this->app->GetOkCancelWindow();
    for (const char* button : {"Delete", "SaveButton"})
    {
        SCOPED_TRACE(button);
        // each question in an opening of its own: an overwrite needs the opening's picture
        this->OpenLoadSaveAnew();
        this->ClickLoadSave("CheckButton");
        ASSERT_TRUE(LoadSave()->GetSlotList().IsSlotSelected());
        this->ClickLoadSave(button);
        ASSERT_TRUE(question->IsOpen());
        PressEscape();
        ASSERT_TRUE(this->StepUntil([&] { return !question->IsOpen(); }, 10.0)) << "Escape answers the question";
        ASSERT_NE(nullptr, LoadSave());
        EXPECT_TRUE(LoadSave()->IsOpen()) << "the window stays";
        EXPECT_TRUE(IngameMenu()->IsOpen()) << "the menu stays under it";
        EXPECT_EQ(1u, this->Saves().size()) << "Cancel keeps the save";
        this->Step();
        EXPECT_TRUE(LoadSave()->GetSlotList().GetCaption(0)->IsVisible()) << "the captions come back";
    }
    // the question asked again is answered by its OK
    ASSERT_TRUE(LoadSave()->GetSlotList().IsSlotSelected());
    this->ClickLoadSave("Delete");
    this->AnswerOk();
    EXPECT_TRUE(this->Saves().empty());

    // a question left open as the menu closes under it closes with the window
    this->OpenLoadSaveAnew();
    this->ClickLoadSave("SaveButton");
    ASSERT_EQ(1u, this->Saves().size());
    this->ClickLoadSave("CheckButton");
    this->ClickLoadSave("Delete");
    ASSERT_TRUE(question->IsOpen());
    IngameMenu()->Close();
    EXPECT_FALSE(question->IsOpen());
    EXPECT_EQ(1u, this->Saves().size());
}

// The window at the width a player plays at, its frames read back
class IngameLoadSaveFramesGlTest : public IngameLoadSaveGlTest
{
protected:
    void SetUp() override
    {
        apptest::TestVekApp::Width = 1024;
        IngameLoadSaveGlTest::SetUp();
    }
    void TearDown() override
    {
        IngameLoadSaveGlTest::TearDown();
        apptest::TestVekApp::Width = 320;
    }
    // the pixels of the frame drawn next within the element's rectangle that are near the
    // captions' light ink (0.95, 0.9, 0.8)
    int InkIn(UI::Element* e)
    {
        const int w = zGfxServer2::Instance()->GetDisplayMode().GetWidth();
        const int h = zGfxServer2::Instance()->GetDisplayMode().GetHeight();
        std::vector<uint32_t> picture;
        this->Step([&picture, w, h] { picture = d3d9rsrc::ReadRenderTarget(nullptr, w, h); });
        const rectangle r = e->GetScreenSpaceRect();
        int ink = 0;
        for (int y = std::max(0, int(r.lo.y * float(h))); y < std::min(h, int(r.hi.y * float(h))); y++)
        {
            for (int x = std::max(0, int(r.lo.x * float(w))); x < std::min(w, int(r.hi.x * float(w))); x++)
            {
                const uint32_t c = picture[size_t(y * w + x)];
                ink += (int((c >> 16) & 0xff) > 170 && int((c >> 8) & 0xff) > 160 && int(c & 0xff) > 140) ? 1 : 0;
            }
        }
        return ink;
    }
};

// Each question the window asks over its list ("Load this game?", "Overwrite this saved game?",
// "Delete this saved game?") leaves the rows readable: every filled row keeps its place and date,
// and the first row, which the question's panel does not cover, is written in the frame as it was
// before the question.
TEST_F(IngameLoadSaveFramesGlTest, TheRowsStayReadableWhileTheWindowAsks)
{
    this->StartInTheGardenWithOneSave();
    UI::OkCancelWindow* question = this->app->GetOkCancelWindow();
    const struct
    {
        const char* button;
        int kind;
    } asks[] = {{"LoadGame", UI::OkCancelWindow::LoadTheGameKind},
                {"SaveButton", UI::OkCancelWindow::OverrideSaveGameKind},
                {"Delete", UI::OkCancelWindow::DeleteSaveGameKind}};
    for (const auto& ask : asks)
    {
        SCOPED_TRACE(ask.button);
        // each in an opening of its own: an overwrite needs the opening's picture
        this->OpenLoadSaveAnew();
        UI::SaveSlotList& list = LoadSave()->GetSlotList();
        ASSERT_TRUE(list.GetCaption(0)->IsVisible());
        const int before = this->InkIn(list.GetCaption(0));
        ASSERT_GT(before, 100) << "the first row's place and date are written";
        this->ClickLoadSave("CheckButton");
        this->ClickLoadSave(ask.button);
        ASSERT_TRUE(question->IsOpen());
        ASSERT_EQ(ask.kind, question->GetKind());
        EXPECT_TRUE(list.GetCaption(0)->IsVisible()) << "the place and date stay";
        const int asking = this->InkIn(list.GetCaption(0));
        EXPECT_GT(asking, before * 9 / 10) << "written in the frame while the question is up";
        PressEscape();
        ASSERT_TRUE(this->StepUntil([&] { return !question->IsOpen(); }, 10.0));
        EXPECT_EQ(1u, this->Saves().size());
    }
}

// A save chosen, then an empty row: the empty row is chosen instead, and "Save" saves a new save
// into the list without asking, the save chosen before untouched.
TEST_F(IngameLoadSaveGlTest, AnEmptyRowChosenAfterASaveMakesSaveANewSaveWithoutAsking)
{
    this->StartInTheGardenWithOneSave();
    const std::string first = this->Saves()[0];
    const std::string bytes = testenv::ReadFile(this->SaveFolder() + "/" + first);
    this->OpenLoadSaveAnew();
    UI::SaveSlotList& list = LoadSave()->GetSlotList();
    this->ClickLoadSave("CheckButton");
    ASSERT_TRUE(list.IsSlotSelected());
    this->ClickLoadSave("CheckButton1");
    EXPECT_FALSE(list.IsSlotSelected()) << "the save is no longer chosen";
    EXPECT_TRUE(list.GetCheckButton(1)->IsChecked()) << "the empty row looks chosen";
    EXPECT_FALSE(list.GetCheckButton(0)->IsChecked());
    SDL_Delay(1100);
    this->ClickLoadSave("SaveButton");
    EXPECT_FALSE(this->app->GetOkCancelWindow()->IsOpen()) << "nothing to ask";
    ASSERT_TRUE(this->StepUntil([this] { return this->Saves().size() == 2u; }, 10.0)) << "a new save";
    EXPECT_EQ(bytes, testenv::ReadFile(this->SaveFolder() + "/" + first)) << "the chosen one untouched";
    EXPECT_EQ(2u, Listed().size());
}

// The whole round: the garden, Escape, "Save", quit to the main menu, its load screen, the slot.
TEST_F(IngameLoadSaveGlTest, ASaveMadeInTheGardenLoadsFromTheMainMenuWithTobinWhereHeStoodCarryingWhatHeCarried)
{
    vector3 stood;
    this->StartInTheGardenWithTheKey(stood);

    this->PressEscapeAndStep();
    ASSERT_TRUE(IngameMenu()->IsOpen());
    const double time = Game::GameTimeSource::Instance()->GetTime();
    for (int i = 0; i < 5; i++)
    {
        this->Step();
    }
    EXPECT_EQ(time, Game::GameTimeSource::Instance()->GetTime()) << "the game time stands while the menu is open";
    this->ClickOn(Part(IngameMenu(), "LoadGame"));
    ASSERT_NE(nullptr, LoadSave());
    this->ClickLoadSave("SaveButton");
    ASSERT_EQ(1u, this->Saves().size());
    const std::string save = this->Saves()[0];
    const std::string picture =
        testenv::ReadFile(this->SaveFolder() + "/screenshot/" + save.substr(0, save.size() - 3) + ".dds");
    EXPECT_GT(LitShare(picture), 0.25) << "the thumbnail shows the garden";

    this->ClickLoadSave("Cancel");
    ASSERT_TRUE(IngameMenu()->IsShown());
    this->ClickOn(Part(IngameMenu(), "Quit"));
    ASSERT_TRUE(this->StepUntil([&] { return this->app->GetCurrentState() == "MainScreen"; }, 20.0));
    this->ClickOn(Part(this->Menu()->GetWindow(), "LoadGame"));
    ASSERT_TRUE(this->StepUntil([&] { return this->app->GetCurrentState() == "LoadSaveScreen"; }, 5.0));
    auto* screen = static_cast<Application::GuiStateHandler*>(this->app->FindStateHandlerByName("LoadSaveScreen"));
    this->ClickOn(Part(screen->GetWindow(), "CheckButton"));
    this->ClickOn(Part(screen->GetWindow(), "LoadGame"));
    ASSERT_TRUE(this->ArriveIn("garden"));
    EXPECT_LT(Flat(stood, PositionOf(Tobin())), 0.05f) << "Tobin stands where he stood";
    EXPECT_TRUE(Managers::VekInventoryManager::Instance()->HasItemNamed("Rusty Key")) << "he carries the key";
}

// Saved in the middle of a walk and loaded again from the in-game window: he walks on from where
// the save caught him.
TEST_F(IngameLoadSaveGlTest, ASaveMadeInTheMiddleOfAWalkLoadsWithTobinWalkingOn)
{
    this->StartInTheGardenFromTheMenu();
    const vector3 start = PositionOf(Tobin());
    vector3 target;
    ASSERT_TRUE(this->ClickGroundAwayFromTobin(target));
    ASSERT_TRUE(this->StepUntil([&] { return Flat(start, PositionOf(Tobin())) > 0.8f; }, 10.0)) << "he sets off";
    this->OpenLoadSave();
    const vector3 caught = PositionOf(Tobin());
    ASSERT_GT(Flat(caught, target), 1.0f) << "still on his way";
    for (int i = 0; i < 5; i++)
    {
        this->Step();
    }
    EXPECT_LT(Flat(caught, PositionOf(Tobin())), 0.01f) << "he stands still while the menu is open";
    this->ClickLoadSave("SaveButton");
    ASSERT_EQ(1u, this->Saves().size());

    this->ClickLoadSave("CheckButton");
    this->ClickLoadSave("LoadGame");
    EXPECT_EQ(UI::OkCancelWindow::LoadTheGameKind, this->app->GetOkCancelWindow()->GetKind());
    this->AnswerOk();
    ASSERT_TRUE(this->ArriveIn("garden"));
    // he walks on while the picture fades in, the farther the slower the machine's frames: still
    // nearer where the save caught him than where he set off (0.8 m) or where he goes (1 m)
    EXPECT_LT(Flat(caught, PositionOf(Tobin())), 0.4f) << "loaded where the save caught him";
    const float left = Flat(caught, target);
    EXPECT_TRUE(this->StepUntil([&] { return Flat(PositionOf(Tobin()), target) < left - 0.8f; }, 15.0))
        << "he walks on towards " << target.x << " " << target.z << "; he stands at " << PositionOf(Tobin()).x
        << " " << PositionOf(Tobin()).z;
}

// Saves that cannot be read, picked in the window over the paused game; each made from the real
// save the window has just written. A copy cut short as a full disk leaves one is listed as
// damaged, and "Load" tells at once that it cannot be read; one whose header hides the cut is
// asked about and told of after the OK; and a whole save whose copy over the running game falls
// short (a folder stands where the copy is written) is told of in the game it left. The message
// shows its OK alone, and OK or Escape answers it. Each time the game goes on where it was: in the
// garden, Tobin where he stood with the key he carried, the real save untouched; the first two
// leave the window open as it was, with the game never left. The world the program leaves at its
// end holds the same.
TEST_F(IngameLoadSaveGlTest, ASaveThatCannotBeReadIsToldOfAndTheGameGoesOnWhereItWas)
{
    vector3 stood;
    this->StartInTheGardenWithTheKey(stood);
    this->OpenLoadSave();
    this->ClickLoadSave("SaveButton");
    ASSERT_EQ(1u, this->Saves().size());
    const std::string whole = this->SaveFolder() + "/" + this->Saves()[0];
    const std::string wholeBytes = testenv::ReadFile(whole);
    // dated later than the real save: listed before it
    ASSERT_TRUE(apptest::CutShortCopy(whole, this->SaveFolder() + "/The_Garden2099Jan_01_12_00_00.bh",
                                      apptest::Cut::Seen));
    ASSERT_TRUE(apptest::CutShortCopy(whole, this->SaveFolder() + "/The_Garden2099Jan_02_12_00_00.bh",
                                      apptest::Cut::Hidden));
    this->ClickLoadSave("Cancel");
    this->PressEscapeAndStep();
    ASSERT_FALSE(IngameMenu()->IsOpen());

    UI::OkCancelWindow* message = this->app->GetOkCancelWindow();
    const auto levelsSetUp = [this] {
        size_t n = 0;
        for (size_t at = this->app->log.text.find("is set up"); at != std::string::npos;
             at = this->app->log.text.find("is set up", at + 1))
        {
            n++;
        }
        return n;
    };
    // the game as it goes on after the message has gone
    const auto goesOnWhereItWas = [&] {
        EXPECT_STREQ("Game", this->app->GetCurrentState().Get());
        EXPECT_STREQ("garden", Level().Get());
        EXPECT_LT(Flat(stood, PositionOf(Tobin())), 0.05f) << "Tobin stands where he stood";
        EXPECT_TRUE(Managers::VekInventoryManager::Instance()->HasItemNamed("Rusty Key")) << "he carries the key";
    };
    const auto answer = [&](bool byEscape) {
        ASSERT_TRUE(message->IsOpen());
        EXPECT_STREQ("This saved game cannot be read. It may be damaged or incomplete.", message->GetText().Get());
        ASSERT_NE(nullptr, Part(message, "Cancel"));
        EXPECT_FALSE(Part(message, "Cancel")->IsVisible()) << "a message asks nothing: OK alone";
        if (byEscape)
        {
            this->PressEscapeAndStep();
        }
        else
        {
            this->ClickOn(Part(message, "Ok"));
        }
        ASSERT_TRUE(this->StepUntil([&] { return !message->IsOpen(); }, 5.0)) << "the answer closes it";
    };

    struct Row
    {
        const char* what;
        const char* slot;   // the list: the hidden cut, the seen cut, the real save
        bool asked;         // "Load" asks "load_the_game" first
        bool byEscape;      // the message answered by Escape, else by its OK
    };
    const Row rows[] = {
        {"cut short where the list sees it", "CheckButton1", false, false},
        {"cut short where only the load sees it", "CheckButton", true, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const size_t setUpBefore = levelsSetUp();
        this->OpenLoadSave();
        UI::SaveSlotList& list = LoadSave()->GetSlotList();
        ASSERT_EQ(3, list.GetNumRecords());
        EXPECT_STREQ("The Garden\nDamaged save", list.GetCaption(1)->GetText().Get()) << "the list sees one cut";
        EXPECT_FALSE(list.GetRecord(0).damaged) << "the header hides the other";
        this->ClickLoadSave(row.slot);
        this->ClickLoadSave("LoadGame");
        if (row.asked)
        {
            EXPECT_EQ(UI::OkCancelWindow::LoadTheGameKind, message->GetKind());
            this->AnswerOk(false);
        }
        answer(row.byEscape);
        goesOnWhereItWas();
        EXPECT_EQ(wholeBytes, testenv::ReadFile(whole)) << "the real save is as it was";
        EXPECT_EQ(setUpBefore, levelsSetUp()) << "the game was never left";
        ASSERT_TRUE(LoadSave()->IsOpen()) << "the window stays";
        this->Step();
        EXPECT_TRUE(list.GetCaption(0)->IsVisible()) << "the captions are back";
        this->ClickLoadSave("Cancel");
        this->PressEscapeAndStep();
        ASSERT_FALSE(IngameMenu()->IsOpen());
    }

    // a whole save whose copy over the running game cannot be written: the game it left comes back
    const std::string blocked = this->BlockTheCopyOverTheGame();
    this->OpenLoadSave();
    this->ClickLoadSave("CheckButton2");
    this->ClickLoadSave("LoadGame");
    this->AnswerOk(false);
    ASSERT_TRUE(this->StepUntil([&] { return message->IsOpen(); }, 30.0)) << "the player is told";
    ASSERT_TRUE(this->ArriveIn("garden"));
    answer(false);
    goesOnWhereItWas();
    this->SettleIn();
    // once the copy can be written, the real save loads
    std::filesystem::remove(blocked);
    this->OpenLoadSave();
    this->ClickLoadSave("CheckButton2");
    this->ClickLoadSave("LoadGame");
    this->AnswerOk();
    ASSERT_TRUE(this->ArriveIn("garden"));
    EXPECT_FALSE(message->IsOpen());
    goesOnWhereItWas();

    // the world the program leaves
    this->CloseApp();
    EXPECT_EQ("garden", this->LeftGameValue("SELECT CurrentLevel FROM _Globals"));
    EXPECT_EQ("1", this->LeftGameValue("SELECT Inventory FROM _Instance_Item WHERE Id = 'rusty_key'"));
}

// Loading a save reads it and never writes it. A save made just after a new game's start, whose
// levels name no graphics layers yet, is loaded in the game twice: once refused after its check (a
// folder stands where the copy over the running game is written), once loaded. The save's file is
// byte for byte as it was after each; the game it was loaded into got the setting's layers.
TEST_F(IngameLoadSaveGlTest, LoadingASaveInTheGameLeavesItsFileAsItWas)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil([&] { return this->app->GetCurrentState() == "MainScreen"; }, 20.0));
    this->ClickOn(Part(this->Menu()->GetWindow(), "NewGame"));
    ASSERT_TRUE(this->ArriveIn("cottage"));
    this->SettleIn();
    this->OpenLoadSave();
    this->ClickLoadSave("SaveButton");
    ASSERT_EQ(1u, this->Saves().size());
    const std::string save = this->SaveFolder() + "/" + this->Saves()[0];
    const std::string saveBytes = testenv::ReadFile(save);
    UI::OkCancelWindow* message = this->app->GetOkCancelWindow();

    const std::string blocked = this->BlockTheCopyOverTheGame();
    this->ClickLoadSave("CheckButton");
    this->ClickLoadSave("LoadGame");
    this->AnswerOk(false);
    ASSERT_TRUE(this->StepUntil([&] { return message->IsOpen(); }, 30.0)) << "the player is told";
    ASSERT_TRUE(this->ArriveIn("cottage"));
    EXPECT_TRUE(saveBytes == testenv::ReadFile(save)) << "a load refused after its check leaves the save as it was";
    this->ClickOn(Part(message, "Ok"));
    ASSERT_TRUE(this->StepUntil([&] { return !message->IsOpen(); }, 5.0));
    this->SettleIn();

    std::filesystem::remove(blocked);
    this->OpenLoadSave();
    this->ClickLoadSave("CheckButton");
    this->ClickLoadSave("LoadGame");
    this->AnswerOk();
    ASSERT_TRUE(this->ArriveIn("cottage"));
    EXPECT_TRUE(saveBytes == testenv::ReadFile(save)) << "loading a save leaves it as it was";
    const std::string setting = this->app->GetGraphicsSetting().Get();
    this->CloseApp();
    EXPECT_EQ(setting, this->LeftGameValue("SELECT _Layers FROM _Instance_Levels WHERE Id = 'cottage'"))
        << "the loaded game holds the setting's layers";
}
}
