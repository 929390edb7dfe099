// The game's program in one process, on the built sample, driven by the UI's input events as a
// player drives it: the intro movie goes on to the main menu; "New game" starts a new game in
// the sample's first level; the game left, "Continue" is on; "Quit" asks first, Cancel keeps the
// program, OK ends it; the questions close in their second frame after the answer; the pre-scan
// of a continued game reads only what the database has.
#include <gtest/gtest.h>
#include <SDL.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "application/statehandler.h"
#include "application/vekapp.h"
#include "application/vekgamestatehandler.h"
#include "application/vekmainscreenstate.h"
#include "application/vekokcancelstate.h"
#include "game/manager.h"
#include "game/vekserver.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/dialogmanager.h"
#include "managers/story/vekjournalmanager.h"
#include "resource/zresource.h"
#include "resource/zresourceserver.h"
#include "managers/entitymanager.h"
#include "managers/layermanager.h"
#include "shadow2/zshadowserver2.h"
#include "managers/inventory/vekinventorymanager.h"
#include "attr/frameworkattributes.h"
#include "db2/server.h"
#include "game/entity.h"
#include "file/zfileserver2.h"
#include "foundation/server.h"
#include "kernel/zkernelserver.h"
#include "loader/userprofile.h"
#include "managers/setupmanager.h"
#include "support/capturinglog.h"
#include "support/testenv.h"
#include "ui/canvas.h"
#include "ui/consoleimpl.h"
#include "ui/menu/okcancelwindow.h"
#include "ui/menu/quitgamewindow.h"
#include "ui/server.h"
#include "ui/textlabel.h"
#include "gui/zguitextview.h"
#include "code/application/vekapptest.h"

namespace
{
using apptest::TestVekApp;
using apptest::VekAppTest;

TEST_F(VekAppTest, TheIntroLeadsToTheMenuWhoseNewGameQuitQuestionAndOkEndTheProgram)
{
    this->Open();
    EXPECT_STREQ("QuorrelCutScene", this->app->GetCurrentState().Get());
    // the table holds the states that exist, in the order they were registered
    std::vector<std::string> names;
    for (int i = 0; i < this->app->GetNumStateHandlers(); i++)
    {
        names.push_back(this->app->GetStateHandlerAt(i)->GetName().Get());
    }
    EXPECT_EQ((std::vector<std::string>{"PublisherCutScene", "QuorrelCutScene", "Game", "MainScreen", "CreditsScreen",
                                        "OptionsScreen", "EndScreen", "LoadSaveScreen"}),
              names);
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    UI::Element* cont = this->Menu()->GetContinueButton();
    ASSERT_NE(nullptr, cont);
    EXPECT_FALSE(cont->IsEnabled()) << "a first start has no game to continue";

    Click(Part(this->Menu()->GetWindow(), "NewGame"));
    EXPECT_STREQ("Game", this->app->GetRequestedState().Get());
    this->Step();
    ASSERT_STREQ("Game", this->app->GetCurrentState().Get());
    EXPECT_STREQ("cottage", Managers::SetupManager::Instance()->GetCurrentLevel().Get())
        << "the sample's profile names its first level";
    Application::VekGameStateHandler* game = Application::VekGameStateHandler::FindGameState();
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(24, game->GetGameManagers().Size());
    for (int i = 0; i < 5; i++)
    {
        this->Step();
    }
    // leaving the game saves it: the menu offers to continue it
    this->app->RequestState("MainScreen");
    this->Step();
    ASSERT_STREQ("MainScreen", this->app->GetCurrentState().Get());
    EXPECT_EQ(0, game->GetGameManagers().Size()) << "the level's managers went with it";
    EXPECT_TRUE(this->Menu()->GetContinueButton()->IsEnabled());

    // "Quit" asks first; Cancel keeps the program and closes the question in its second frame
    UI::QuitGameWindow* quit = this->app->GetQuitGameWindow();
    ASSERT_NE(nullptr, quit);
    Click(Part(this->Menu()->GetWindow(), "Quit"));
    ASSERT_TRUE(quit->IsOpen());
    Click(Part(quit, "Cancel"));
    EXPECT_TRUE(quit->IsOpen()) << "not inside the answer's own event";
    this->Step();
    EXPECT_TRUE(quit->IsOpen()) << "one more frame";
    this->Step();
    EXPECT_FALSE(quit->IsOpen());
    EXPECT_STREQ("MainScreen", this->app->GetCurrentState().Get());

    Click(Part(this->Menu()->GetWindow(), "Quit"));
    ASSERT_TRUE(quit->IsOpen());
    Click(Part(quit, "Ok"));
    EXPECT_STREQ("Exit", this->app->GetRequestedState().Get());
    this->Step();
    EXPECT_STREQ("Exit", this->app->GetCurrentState().Get());
}

TEST_F(VekAppTest, ContinueGoesOnWithTheGameThatWasLeft)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    Click(Part(this->Menu()->GetWindow(), "NewGame"));
    this->Step();
    ASSERT_STREQ("Game", this->app->GetCurrentState().Get());
    this->app->RequestState("MainScreen");
    this->Step();
    ASSERT_TRUE(this->Menu()->GetContinueButton()->IsEnabled());
    Click(this->Menu()->GetContinueButton());
    this->Step();
    ASSERT_STREQ("Game", this->app->GetCurrentState().Get());
    EXPECT_EQ(Application::GameStateHandler::ContinueGame, Application::VekGameStateHandler::FindGameState()->GetSetupMode());
    EXPECT_STREQ("cottage", Managers::SetupManager::Instance()->GetCurrentLevel().Get());
}

TEST_F(VekAppTest, TheStoryQuittingToTheMenuTurnsContinueOffUntilANewGame)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    Click(Part(this->Menu()->GetWindow(), "NewGame"));
    this->Step();
    Application::VekGameStateHandler::FindGameState()->QuitToMainScreen();
    EXPECT_STREQ("MainScreen", this->app->GetRequestedState().Get());
    this->Step();
    EXPECT_TRUE(this->app->IsGameOver());
    EXPECT_FALSE(this->Menu()->GetContinueButton()->IsEnabled());
    Click(Part(this->Menu()->GetWindow(), "NewGame"));
    EXPECT_TRUE(this->app->IsGameOver()) << "the story stays ended until the new game is made";
    this->Step();
    EXPECT_FALSE(this->app->IsGameOver()) << "a new game, once made, is not over";
    this->app->RequestState("MainScreen");
    this->Step();
    EXPECT_TRUE(this->Menu()->GetContinueButton()->IsEnabled());
}

TEST_F(VekAppTest, ALevelAloneGivesOnlyTheGameWhoseQuitToTheMenuEndsTheProgram)
{
    this->Open({"-level", "cottage"});
    ASSERT_EQ(1, this->app->GetNumStateHandlers());
    EXPECT_STREQ("Game", this->app->GetCurrentState().Get());
    this->Step();
    Application::VekGameStateHandler::FindGameState()->QuitToMainScreen();
    EXPECT_STREQ("Exit", this->app->GetRequestedState().Get());
}

// A profile without the game's keys (a first run refused at its start-up writes one as it closes)
// gets the defaults of the keys it lacks and keeps those it has: a new game starts in the
// sample's first level, not in the story's own, which the sample's world does not have.
TEST_F(VekAppTest, AProfileLackingKeysGetsTheirDefaultsAndKeepsItsOwn)
{
    const std::string folder = this->ProfilePath().substr(0, this->ProfilePath().rfind('/'));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(testenv::WriteFile(this->ProfilePath(),
                                   "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Profile ShowHotspots=\"false\" />\n"));
    this->Open();
    EXPECT_FALSE(this->app->GetShowHotspots()) << "its own key kept";
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    Click(Part(this->Menu()->GetWindow(), "NewGame"));
    this->Step();
    ASSERT_STREQ("Game", this->app->GetCurrentState().Get());
    EXPECT_STREQ("cottage", Managers::SetupManager::Instance()->GetCurrentLevel().Get());
    this->Restart();
    const std::string text = testenv::ReadFile(this->ProfilePath());
    EXPECT_NE(std::string::npos, text.find("StartLevel=\"cottage\"")) << text;
    EXPECT_NE(std::string::npos, text.find("ShowHotspots=\"false\"")) << text;
}

// A level named on the command line is set up once: the profile's graphics setting is in place
// before the level loads, so applying it does not load the level a second time after arriving.
TEST_F(VekAppTest, ALevelNamedOnTheCommandLineIsSetUpOnce)
{
    for (const char* level : {"cottage", "garden"})
    {
        SCOPED_TRACE(level);
        this->Restart();
        this->Open({"-level", level});
        ASSERT_TRUE(this->ArriveIn(level));
        const int tobin = Tobin()->GetUniqueId();
        for (int i = 0; i < 60; i++)
        {
            this->Step();
        }
        EXPECT_STREQ("Game", this->app->GetCurrentState().Get());
        ASSERT_NE(nullptr, Tobin());
        EXPECT_EQ(tobin, Tobin()->GetUniqueId()) << "the level was loaded again, with a new Tobin";
    }
}

// Each question's OK does what its kind asks; Cancel on the restart question puts the graphics
// setting back.
TEST_F(VekAppTest, TheQuestionsAnswerByKind)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    UI::OkCancelWindow* question = this->app->GetOkCancelWindow();
    ASSERT_NE(nullptr, question);
    struct Case
    {
        int kind;
        const char* text;
        const char* requested;  // after OK
    };
    const Case cases[] = {
        {Application::VekApp::StartNewGame, "Start a new game?", "Game"},
        {Application::VekApp::DeleteSaveGame, "Delete this saved game?", ""},
        {Application::VekApp::OverrideSaveGame, "Overwrite this saved game?", ""},
        {Application::VekApp::LoadTheGame, "Load this game?", ""},
        {Application::VekApp::RestartGame, "The new settings take effect", "Exit"},
        {Application::VekApp::LowMemoryStatus, "The game could not be saved", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        this->app->ShowOkCancelWindow(c.kind);
        ASSERT_TRUE(question->IsOpen());
        UI::Element* label = Part(question, "TextLabel");
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(0, question->GetText().FindStringIndex(c.text, 0)) << question->GetText().Get();
        Click(Part(question, "Ok"));
        EXPECT_STREQ(c.requested, this->app->GetRequestedState().Get());
        this->app->RequestState("");
        this->Step();
        this->Step();
        EXPECT_FALSE(question->IsOpen());
        EXPECT_STREQ("MainScreen", this->app->GetCurrentState().Get());
    }
    this->app->ApplyDisplaySettings(320, 240, "High");
    EXPECT_FALSE(question->IsOpen()) << "nothing changed, nothing to restart for";
    this->app->ApplyDisplaySettings(320, 240, "Low");
    ASSERT_TRUE(question->IsOpen());
    Click(Part(question, "Cancel"));
    EXPECT_STREQ("High", this->app->GetGraphicsSetting().Get());
    EXPECT_STREQ("", this->app->GetRequestedState().Get());
}

// The console shows only as many of the latest lines as its view holds, and only while shown;
// what was printed while it was hidden shows from the moment it is shown.
TEST_F(VekAppTest, TheConsoleShowsTheLastLinesThatFit)
{
    this->Open();
    UI::ConsoleImpl* console = this->app->GetConsole();
    ASSERT_NE(nullptr, console);
    EXPECT_FALSE(console->IsVisible());
    console->Printf("%s", "printed while hidden");
    EXPECT_EQ(0, console->GetLines().Size());
    zGuiTextView* view = console->GetTextView();
    view->ValidateFont();
    const float h = view->GetLineHeight();
    view->SetRect(rectangle(vector2(0.0f, 0.1f), vector2(1.0f, 0.1f + 5.5f * h)));
    ASSERT_EQ(5, view->GetNumVisibleLines());
    console->Show();
    ASSERT_GE(console->GetLines().Size(), 1);
    EXPECT_STREQ("printed while hidden", console->GetLines()[console->GetLines().Size() - 1].Get());
    EXPECT_EQ(console->GetLines().Size(), view->GetNumLines());
    for (int i = 1; i <= 7; i++)
    {
        console->Printf("line %d", i);
    }
    ASSERT_EQ(5, console->GetLines().Size());
    EXPECT_STREQ("line 3", console->GetLines()[0].Get());
    EXPECT_STREQ("line 7", console->GetLines()[4].Get());
    EXPECT_EQ(5, view->GetNumLines());
}

// A continued game whose database lacks most of what the pre-scan reads: the missing tables
// count nothing, and the pre-scan only reads the file. Once the game is open, every level row it
// has gets the graphics setting, none is added.
TEST_F(VekAppTest, ThePreScanReadsOnlyWhatTheGameHas)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    const zString path = this->app->GetUserProfile()->GetDatabasePath();
    const std::string file = zFileServer2::Instance()->ManglePath(path).Get();
    zFileServer2::Instance()->MakePath(this->app->GetUserProfile()->GetProfileDirectory());
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
    const char* sql =
        "CREATE TABLE _Instance_Levels (Id TEXT PRIMARY KEY, _Layers TEXT, LoadingScreen TEXT);"
        "INSERT INTO _Instance_Levels VALUES ('kestrel', '', 'gui/loadingscreen');"
        "INSERT INTO _Instance_Levels VALUES ('cottage', 'Low', '');"
        "CREATE TABLE _Globals (CurrentLevel TEXT);"
        "INSERT INTO _Globals VALUES ('kestrel');"
        "CREATE TABLE _Instance_Item (Id TEXT, _Level TEXT, _Layers TEXT);"
        "INSERT INTO _Instance_Item VALUES ('a', 'kestrel', 'High;UltraHigh');"
        "INSERT INTO _Instance_Item VALUES ('b', 'kestrel', 'Low');"
        "INSERT INTO _Instance_Item VALUES ('c', 'kestrel', '');"
        "INSERT INTO _Instance_Item VALUES ('d', 'portsend', '');";
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
    sqlite3_close(db);

    const std::string made = testenv::ReadFile(file);
    Application::VekGameStateHandler* game = Application::VekGameStateHandler::FindGameState();
    game->SetSetupMode(Application::GameStateHandler::ContinueGame);
    ASSERT_TRUE(game->PrepareLevelLoad());
    EXPECT_EQ(0, this->app->GetCurrentLevelIndex()) << "kestrel";
    EXPECT_EQ(41 + 2, this->app->GetLoadingSteps()) << "the High and the unlayered row";
    EXPECT_TRUE(made == testenv::ReadFile(file)) << "the pre-scan only reads";
    ASSERT_TRUE(Db2::Server::Instance()->OpenDatabase(path));
    game->WriteGraphicsLayers();
    Db2::Server::Instance()->CloseDatabase();

    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "SELECT Id, _Layers FROM _Instance_Levels ORDER BY Id", -1, &stmt,
                                            nullptr));
    std::vector<std::string> rows;
    while (SQLITE_ROW == sqlite3_step(stmt))
    {
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + "=" +
                       reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ((std::vector<std::string>{"cottage=High", "kestrel=High"}), rows);
}

// A continued game that cannot be opened, asked of the game state without the menu's check (as
// after a check the file passed): logged, and the game state sends the player back to the menu
// instead of stopping the program; the menu tells the player that the game cannot be read.
TEST_F(VekAppTest, ADamagedGameToContinueReturnsToTheMenu)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    const zString path = this->app->GetUserProfile()->GetDatabasePath();
    zFileServer2::Instance()->MakePath(this->app->GetUserProfile()->GetProfileDirectory());
    testenv::WriteFile(zFileServer2::Instance()->ManglePath(path).Get(), "this is no database");
    Application::VekGameStateHandler::FindGameState()->SetSetupMode(Application::GameStateHandler::ContinueGame);
    this->app->RequestState("Game");
    this->Step();
    ASSERT_TRUE(this->StepUntil("MainScreen", 5));
    EXPECT_NE(std::string::npos, this->app->log.text.find("dbOpened")) << this->app->log.text;
    UI::OkCancelWindow* message = this->app->GetOkCancelWindow();
    EXPECT_TRUE(message->IsOpen());
    EXPECT_EQ(UI::OkCancelWindow::GameUnreadableKind, message->GetKind());
    // the menu entered again another way has nothing to tell
    Click(Part(message, "Ok"));
    ASSERT_TRUE(this->StepUntil([&] { return !message->IsOpen(); }, 5.0));
    Click(Part(this->Menu()->GetWindow(), "Credits"));
    ASSERT_TRUE(this->StepUntil("CreditsScreen", 5));
    this->app->RequestState("MainScreen");
    this->Step();
    ASSERT_STREQ("MainScreen", this->app->GetCurrentState().Get());
    EXPECT_FALSE(message->IsOpen());
}
}

namespace
{
using apptest::PressEscape;

using apptest::LiveSounds;

// Escape during play closes the journal with the "Back Button" sound; while a chapter starts, a
// cut-scene plays or a dialog runs it does nothing and plays nothing.
TEST_F(VekAppTest, EscapeClosesTheJournalButDoesNothingSilentlyWhileAChapterStartsACutScenePlaysOrADialogRuns)
{
    this->Open({"-level", "cottage"});
    this->Step();
    Managers::VekJournalManager* journal = Managers::VekJournalManager::Instance();
    Application::VekGameStateHandler* game = Application::VekGameStateHandler::FindGameState();
    Managers::VekCutsceneManager* cutscenes = Managers::VekCutsceneManager::Instance();
    Managers::DialogManager* dialogs = Managers::DialogManager::Instance();
    struct Case
    {
        const char* name;
        std::function<void()> begin;
        std::function<void()> end;
        bool escapeWorks;
    };
    const Case cases[] = {
        {"a chapter starts", [&] { game->SetStartFlag(true); }, [&] { game->SetStartFlag(false); }, false},
        {"a cut-scene plays", [&] { cutscenes->StartCutscene("GateOpens", true); },
         [&] { cutscenes->FinishCutscene(); }, false},
        {"a dialog runs", [&] { ASSERT_TRUE(dialogs->StartDialog("Mara")); }, [&] { dialogs->EndDialog(); }, false},
        {"nothing else", [] {}, [] {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.begin();
        this->Step();
        journal->OpenJournal();
        ASSERT_TRUE(journal->IsJournalOpen());
        ASSERT_EQ(0, LiveSounds("Back Button"));
        EXPECT_EQ(c.name == std::string("a cut-scene plays"), cutscenes->IsCutscenePlaying());
        EXPECT_EQ(c.name == std::string("a dialog runs"), dialogs->IsDialogActive());
        PressEscape();
        // the frame takes the key in, the game state's next frame answers it
        this->Step();
        this->Step();
        EXPECT_EQ(!c.escapeWorks, journal->IsJournalOpen());
        EXPECT_EQ(c.escapeWorks ? 1 : 0, LiveSounds("Back Button"));
        EXPECT_STREQ("Game", this->app->GetCurrentState().Get()) << "Escape does not leave the game";
        c.end();
        journal->CloseJournal();
        // the button's sound ends before the next case
        for (int i = 0; (i < 200) && (LiveSounds("Back Button") > 0); i++)
        {
            SDL_Delay(10);
            this->Step();
        }
    }
}

// In a menu state with OK and cancel, Escape is the cancel button.
TEST_F(VekAppTest, EscapeInAnOkCancelScreenGoesToItsCancelState)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    Click(Part(this->Menu()->GetWindow(), "Options"));
    this->Step();
    ASSERT_STREQ("OptionsScreen", this->app->GetCurrentState().Get()) << "the menu's Options button leads there";
    this->Step();
    PressEscape();
    this->Step();
    EXPECT_STREQ("MainScreen", this->app->GetCurrentState().Get());
}
}

namespace
{
Game::Entity* FindEntityById(const char* id)
{
    for (Game::Entity* e : Managers::EntityManager::Instance()->GetEntities())
    {
        if (e->HasAttr(Attr::Id) && (e->GetString(Attr::Id) == id))
        {
            return e;
        }
    }
    return nullptr;
}

// Every level gets managers of its own: the inventory taken in one level is the next level's
// inventory, read back from the game, with its bar.
TEST_F(VekAppTest, TheNextLevelsManagersKeepTheCarriedItemsAndTheBar)
{
    this->Open({"-level", "cottage"});
    this->Step();
    Managers::VekInventoryManager* before = Managers::VekInventoryManager::Instance();
    Game::Entity* can = FindEntityById("oil_can");
    ASSERT_NE(nullptr, can);
    before->AddItem(can);
    ASSERT_TRUE(before->HasItemNamed("Oil Can"));

    Application::VekGameStateHandler* game = Application::VekGameStateHandler::FindGameState();
    ASSERT_TRUE(this->LoadLevel("cottage"));
    this->Step();
    Managers::VekInventoryManager* after = Managers::VekInventoryManager::Instance();
    EXPECT_EQ(24, game->GetGameManagers().Size());
    EXPECT_TRUE(after->HasItemNamed("Oil Can")) << "carried into the level loaded next";
    ASSERT_NE(nullptr, after->GetInventoryUI()) << "the bar is the new manager's";
    after->OpenInventory();
    EXPECT_TRUE(after->IsInventoryOpen());
    EXPECT_EQ(1, after->GetNumVisibleItems());
}
}

namespace
{
// The graphics setting turns its layer on and the others off, with the shadows it draws; a
// setting the game does not know changes nothing.
TEST_F(VekAppTest, TheGraphicsSettingChoosesLayersAndShadows)
{
    this->Open();
    Managers::LayerManager* layers = Managers::LayerManager::Instance();
    zShadowServer2* shadows = zShadowServer2::Instance();
    struct Case
    {
        const char* setting;
        bool low, high, ultra, shadows;
    };
    const Case cases[] = {
        {"Low", true, false, false, false},
        {"High", false, true, false, true},
        {"UltraHigh", false, false, true, true},
        {"Medium", false, false, true, true},  // unknown: as UltraHigh left it
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setting);
        this->app->SetGraphicsSetting(c.setting);
        this->app->ApplyGraphicsSetting();
        EXPECT_EQ(c.low, layers->IsLayerActive("Low"));
        EXPECT_EQ(c.high, layers->IsLayerActive("High"));
        EXPECT_EQ(c.ultra, layers->IsLayerActive("UltraHigh"));
        EXPECT_EQ(c.shadows, shadows->GetEnableShadows());
    }
}
}

namespace
{
// the game's managers of a level, in the order the game state attaches them and in the order it
// removes them, each name with the sign the recording server notes it with
std::vector<std::string> Signed(const char* sign, const std::vector<const char*>& names)
{
    std::vector<std::string> out;
    for (const char* name : names)
    {
        out.push_back(std::string(sign) + " " + name);
    }
    return out;
}

// Before every level load the game state attaches its managers in the game's order (the dialog
// first, the user interaction after the input), and leaving the state removes them in the
// order of the leave (the user interaction third), so each level gets managers of its own.
TEST_F(VekAppTest, TheLevelsManagersAreAttachedAndRemovedInTheGamesTwoOrders)
{
    const std::vector<std::string> attached = Signed(
        "+", {"Managers::VekDialogManager", "Managers::VekQuestManager", "VekLocationManager", "Managers::VekPcManager",
              "Managers::VekInputManager", "Managers::UserInteraction", "Managers::VekCombineManager",
              "Managers::VekInventoryManager", "Managers::VekExitManager", "Managers::VekCameraManager",
              "Managers::VekRandomNumberManager", "Managers::VekTimerManager", "Managers::CounterManager",
              "Managers::VekSafeMinigameManager", "Managers::VekOffManager", "Managers::VekCutsceneManager",
              "Managers::VekJournalManager", "Managers::BehaviourScriptManager", "Managers::WaypointManager",
              "Managers::ActionManager", "Managers::LogManager", "Managers::VekAnimScriptManager",
              "Managers::VekEffectsManager", "VekLocationSetupManager"});
    const std::vector<std::string> removed = Signed(
        "-", {"Managers::VekDialogManager", "Managers::VekQuestManager", "Managers::UserInteraction",
              "VekLocationManager", "Managers::VekPcManager", "Managers::VekInputManager",
              "Managers::VekInventoryManager", "Managers::VekExitManager", "Managers::VekCameraManager",
              "Managers::VekCombineManager", "Managers::VekRandomNumberManager", "Managers::VekTimerManager",
              "Managers::CounterManager", "Managers::VekSafeMinigameManager", "Managers::VekOffManager",
              "Managers::VekCutsceneManager", "Managers::VekJournalManager", "Managers::BehaviourScriptManager",
              "Managers::WaypointManager", "Managers::ActionManager", "Managers::LogManager",
              "Managers::VekAnimScriptManager", "Managers::VekEffectsManager", "VekLocationSetupManager"});
    // the notes of one round of the level's managers: from the last note of the sign for the
    // dialog's on, those of the sign for the level's managers (the program's own stay)
    const auto round = [&](const std::vector<std::string>& log, const std::vector<std::string>& levels) {
        std::vector<std::string> out;
        const auto from = std::find(log.rbegin(), log.rend(), levels.front());
        for (auto it = (from == log.rend()) ? log.end() : from.base() - 1; it != log.end(); ++it)
        {
            if (std::find(levels.begin(), levels.end(), *it) != levels.end())
            {
                out.push_back(*it);
            }
        }
        return out;
    };

    this->Open({"-level", "cottage"});
    this->Step();
    ASSERT_STREQ("Game", this->app->GetCurrentState().Get());
    EXPECT_EQ(attached, round(this->app->ManagerLog(), attached));

    ASSERT_TRUE(this->LoadLevel("cottage"));
    const std::vector<std::string> change = this->app->ManagerLog();
    EXPECT_EQ(removed, round(change, removed));
    EXPECT_EQ(attached, round(change, attached));
    const auto firstAttach = std::find(change.begin(), change.end(), attached.front());
    const auto lastRemove = std::find(change.begin(), change.end(), removed.back());
    EXPECT_LT(lastRemove - change.begin(), firstAttach - change.begin()) << "the old level's go before the new ones come";
}
}
