#include "application/vekgamestatehandler.h"

#include "application/app.h"
#include "application/vekapp.h"
#include "attr/frameworkattributes.h"
#include "db2/column.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "game/guitimesource.h"
#include "game/server.h"
#include "input2/inputserver.h"
#include "input2/key.h"
#include "input2/keyboard.h"
#include "kernel/zlog.h"
#include "loader/userprofile.h"
#include "loader/vekserver.h"
#include "managers/anim/vekanimscriptmanager.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/dialogmanager.h"
#include "managers/effects/vekeffectsmanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/layermanager.h"
#include "managers/location/veklocationmanager.h"
#include "managers/location/veklocationsetupmanager.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/logmanager.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "managers/player/vekexitmanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/player/waypointmanager.h"
#include "managers/scripttemplatemanager.h"
#include "managers/setupmanager.h"
#include "managers/story/actionmanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekjournalmanager.h"
#include "managers/story/vekoffmanager.h"
#include "managers/story/vekquestmanager.h"
#include "managers/timemanager.h"
#include "managers/variables/countermanager.h"
#include "managers/variables/vekrandomnumbermanager.h"
#include "managers/variables/vektimermanager.h"
#include "ui/console.h"
#include "ui/consoleimpl.h"
#include "ui/examineobjectinterface.h"
#include "ui/ingame_menu/vekingamemenu.h"
#include "ui/menu/questionwindow.h"
#include "ui/server.h"
#include "ui/vekmainuiembedded.h"
#include "ui/vekjournalui.h"
#include "ui/vekwindow.h"
#include "vfx/guieffect.h"
#include "vfx/server.h"

FOUNDATION_IMPLEMENT_CLASS(Application::VekGameStateHandler, "Application::VekGameStateHandler",
                           Application::GameStateHandler);

namespace Attr
{
// a level row's loading screen (a GUI resource name)
const StringAttributeDefinition LoadingScreen("LoadingScreen", ReadOnly, zString());
}

namespace
{
const char* const StateProfilerNames[] = {"profVEK.State.OnFrame", "profVEK.State.EvaluateTransitions"};
const char* const HandlerGameStateName = "Game";
const char* const HandlerLevelsTable = "_Instance_Levels";
// the loading steps every level takes besides its counted rows
const int BaseLoadingSteps = 41;

Db2::Database* OpenDatabase()
{
    Db2::Server* db = Db2::Server::HasInstance() ? Db2::Server::Instance() : 0;
    return (db && db->IsOpen()) ? db->GetDatabase() : 0;
}
}

namespace Application
{
const char* const VekGameStateHandler::CountedInstanceTables[] = {
    "_Instance__Environment", "_Instance_AmbienceBubble", "_Instance_AnimSetObject", "_Instance_AnimationsMarker",
    "_Instance_Camera", "_Instance_CameraMarker", "_Instance_CameraTrigger", "_Instance_ClickExit",
    "_Instance_ClickTrigger", "_Instance_CollideObject", "_Instance_CutsceneCamera", "_Instance_Entry",
    "_Instance_Exit", "_Instance_Item", "_Instance_LabyrinthTrigger", "_Instance_Light", "_Instance_LookAtItem",
    "_Instance_NPC", "_Instance_PC", "_Instance_PathWaypoint", "_Instance_PositionMarker",
    "_Instance_SkinedMeshes", "_Instance_SoundObject", "_Instance_StateObject", "_Instance_TimedTrigger",
    "_Instance_Trigger"};
const int VekGameStateHandler::NumCountedInstanceTables =
    sizeof(CountedInstanceTables) / sizeof(CountedInstanceTables[0]);

//------------------------------------------------------------------------------
VekGameStateHandler::VekGameStateHandler() :
    startFlag(false)
{
    this->InitStateProfilers();
    // the state machines and actions write their traces there
    if (!UI::Console::HasInstance())
    {
        this->console = UI::Console::Create();
    }
}

VekGameStateHandler::~VekGameStateHandler()
{
}

void VekGameStateHandler::InitStateProfilers()
{
    for (int i = 0; i < NumStateProfilers; i++)
    {
        this->stateProfilers[i].Initialize(StateProfilerNames[i]);
    }
}

//------------------------------------------------------------------------------
VekGameStateHandler* VekGameStateHandler::FindGameState()
{
    if (!App::HasInstance())
    {
        return 0;
    }
    StateHandler* handler = App::Instance()->FindStateHandlerByName(HandlerGameStateName);
    if ((0 == handler) || !handler->IsA(VekGameStateHandler::RTTI))
    {
        return 0;
    }
    return static_cast<VekGameStateHandler*>(handler);
}

zProfiler* VekGameStateHandler::FindStateProfiler(StateProfiler which)
{
    VekGameStateHandler* game = FindGameState();
    return game ? &game->stateProfilers[which] : 0;
}

//------------------------------------------------------------------------------
void VekGameStateHandler::ChooseSetupMode(const zString& prevState)
{
    const int mode = this->GetSetupMode();
    const bool dropTables = (prevState == "MainScreen") || (prevState == "LoadSaveScreen") ||
                            ((prevState == HandlerGameStateName) && ((mode == LoadSaveGame) || (mode == LoadLevel)));
    if (dropTables && Managers::ScriptTemplateManager::HasInstance())
    {
        Managers::ScriptTemplateManager::Instance()->CloseAllTables();
    }
    if (prevState == "MainScreen")
    {
        return;
    }
    if (prevState == "LoadSaveScreen")
    {
        this->SetSetupMode(LoadSaveGame);
    }
    else if (prevState == "IntroMovieVozedidov")
    {
        this->SetLevelName("wahlraum");
    }
    else if ((prevState == HandlerGameStateName) && ((mode == LoadSaveGame) || (mode == LoadLevel)))
    {
        // a load from inside the game keeps its mode
    }
    else
    {
        this->SetSetupMode(NewGame);
    }
}

//------------------------------------------------------------------------------
//  The HUD is made anew at every entry; without a UI server (a game run
//  headless) there is none.
//------------------------------------------------------------------------------
void VekGameStateHandler::OpenMainUI()
{
    this->CloseMainUI();
    if (!UI::Server::HasInstance())
    {
        return;
    }
    this->mainUI = UI::VekMainUIEmbedded::Create();
    if (!this->mainUI->IsOpen())
    {
        this->mainUI->Open();
    }
    if (!this->ingameMenu.isvalid())
    {
        this->ingameMenu = UI::VekIngameMenu::Create();
    }
}

void VekGameStateHandler::CloseMainUI()
{
    if (this->ingameMenu.isvalid() && this->ingameMenu->IsOpen())
    {
        this->ingameMenu->Close();
    }
    if (this->mainUI.isvalid() && this->mainUI->IsOpen())
    {
        this->mainUI->Close();
    }
    this->mainUI = nullptr;
}

//------------------------------------------------------------------------------
void VekGameStateHandler::OnStateEnter(const zString& prevState)
{
    this->ChooseSetupMode(prevState);
    if (Managers::MouseCursorManager::HasInstance())
    {
        Managers::MouseCursorManager::Instance()->SetCursor(0);
    }
    const int mode = this->GetSetupMode();
    if (mode == NewGame)
    {
        if (VekApp::HasInstance())
        {
            VekApp::Instance()->SetCurrentLevel(this->GetLevelName());
        }
        if (Loader::VekServer::HasInstance())
        {
            Loader::VekServer::Instance()->SetProgressResource(Loader::VekServer::LoadingScreenResource);
        }
    }
    else if (mode != EmptyWorld)
    {
        this->PrepareLevelLoad();
    }
    this->OpenMainUI();
    // the names are inputs of this enter alone: the framework forgets them as it ends
    const zString saveGame = this->GetSaveGameName();
    GameStateHandler::OnStateEnter(prevState);
    // a story that ended is over only until the player starts again: "Continue" offers the new
    // game once it is left. A new game refused (its file could not be written) leaves the
    // profile's game, ended or not, as it was
    if ((mode == NewGame) && !this->IsGameRefused() && VekApp::HasInstance())
    {
        VekApp::Instance()->ClearGameOver();
    }

    Managers::TimeManager::Instance()->Update();
    if (Game::GuiTimeSource::HasInstance())
    {
        Game::GuiTimeSource::Instance()->Reset();
    }
    // a continued or loaded game fades in; a new game's first level brings its own fade
    if (((mode == LoadSaveGame) || (mode == ContinueGame)) && VFX::Server::HasInstance() &&
        Game::GuiTimeSource::HasInstance())
    {
        Ptr<VFX::GuiEffect> effect = VFX::GuiEffect::Create();
        effect->SetResourceName("gui/fadein");
        effect->SetName("fadein");
        effect->SetDuration(2.0);
        effect->SetTimeSource(Game::GuiTimeSource::Instance());
        VFX::Server::Instance()->AttachEffect(effect.get());
    }
    // a save refused here had passed its check before the game was left (the copy over the
    // current game fell short): the player is back in the game they left and is told so. Sent
    // back to a menu, the load/save screen tells them
    if (this->IsGameRefused() && (mode == LoadSaveGame) && (prevState == HandlerGameStateName))
    {
        Managers::VekSaveGameManager::TellSaveUnreadable(saveGame);
    }
    // a level the game changed to (a door, a chapter) comes out of the dark the change went
    // into: the fade starts on the clock of the level's first frame, dark when it is drawn
    if ((mode == LoadLevel) && Managers::VekCameraManager::HasInstance())
    {
        Managers::VekCameraManager::Instance()->DoFadeIn(VekLocationManager::ArrivalFadeIn);
    }
    this->startFlag = false;
}

//------------------------------------------------------------------------------
//  A damaged or missing database is not the end of the program: the pre-scan
//  is skipped, and the framework's load, which fails on the same file,
//  returns the player to where they came from with the reason logged.
//  Tables and columns a database lacks count as empty. The file looked at is
//  only read: for a load it is the save itself, which must stay as it was
//  whatever the load comes to (the setting's layers go into the copy that
//  becomes the current game, in OnLoadBefore).
//------------------------------------------------------------------------------
bool VekGameStateHandler::PrepareLevelLoad()
{
    const int mode = this->GetSetupMode();
    Db2::Server* db = Db2::Server::Instance();
    if (mode != LoadLevel)
    {
        if (db->IsOpen())
        {
            db->CloseDatabase();
        }
        Loader::UserProfile* profile = App::Instance()->GetUserProfile();
        zString path;
        if (profile)
        {
            path = (mode == ContinueGame) ? profile->GetDatabasePath()
                                          : Managers::VekSaveGameManager::GetSavePath(this->GetSaveGameName());
        }
        if (path.IsEmpty() || !db->OpenDatabaseToRead(path))
        {
            LogPrintf("VekGameStateHandler: the game '%s' cannot be opened (dbOpened), nothing is prepared\n",
                      path.Get());
            if (db->IsOpen())
            {
                db->CloseDatabase();
            }
            return false;
        }
    }
    Db2::Database* database = OpenDatabase();
    if (!database)
    {
        LogPrintf("VekGameStateHandler: no open game to prepare the level of\n");
        return false;
    }
    VekApp* app = VekApp::HasInstance() ? VekApp::Instance() : 0;

    zString currentLevel;
    if (database->HasTable("_Globals"))
    {
        Ptr<Db2::Reader> globals = Db2::Reader::Create();
        globals->SetTableName("_Globals");
        if (globals->Open())
        {
            if ((globals->GetNumRows() > 0) && globals->HasAttr(Attr::CurrentLevel))
            {
                globals->SetToRow(0);
                currentLevel = globals->GetString(Attr::CurrentLevel);
            }
            globals->Close();
        }
    }
    const bool fromGame = (mode == ContinueGame) || (mode == LoadSaveGame);
    const zString level = fromGame ? currentLevel : this->GetLevelName();
    if (fromGame && app)
    {
        app->SetCurrentLevel(level);
    }

    if (database->HasTable(HandlerLevelsTable))
    {
        Ptr<Db2::Reader> row = Db2::Reader::Create();
        row->SetTableName(HandlerLevelsTable);
        row->AddFilterAttribute(Attr::Attribute(Attr::Id, level));
        if (row->Open())
        {
            if ((row->GetNumRows() > 0) && row->HasAttr(Attr::LoadingScreen) && Loader::VekServer::HasInstance())
            {
                row->SetToRow(0);
                this->ShowLoadingScreen(level, row->GetString(Attr::LoadingScreen));
            }
            row->Close();
        }
    }

    const int steps = this->CountLoadingSteps(level);
    if (app)
    {
        app->SetCurrentLevel(level);
        app->SetLoadingSteps(steps);
    }
    if (mode != LoadLevel)
    {
        db->CloseDatabase();
    }
    return true;
}

//------------------------------------------------------------------------------
//  A level row without a loading screen would leave the loader a window
//  without a resource to open: the game's own screen stands in, and the
//  lack is told once per level.
//------------------------------------------------------------------------------
void VekGameStateHandler::ShowLoadingScreen(const zString& level, const zString& resource)
{
    if (resource.IsValid())
    {
        Loader::VekServer::Instance()->SetProgressResource(resource);
        return;
    }
    if (this->levelsWithoutLoadingScreen.FindIndex(level) < 0)
    {
        this->levelsWithoutLoadingScreen.Append(level);
        LogPrintf("VekGameStateHandler: the level '%s' names no 'LoadingScreen'; the game's own loading screen '%s' "
                  "shows\n",
                  level.Get(), Loader::VekServer::LoadingScreenResource);
    }
    Loader::VekServer::Instance()->SetProgressResource(Loader::VekServer::LoadingScreenResource);
}

//------------------------------------------------------------------------------
int VekGameStateHandler::CountLoadingSteps(const zString& level) const
{
    Db2::Database* database = OpenDatabase();
    const zString setting = VekApp::HasInstance() ? VekApp::Instance()->GetGraphicsSetting() : zString("High");
    int steps = BaseLoadingSteps;
    for (int t = 0; t < NumCountedInstanceTables; t++)
    {
        if (!database || !database->HasTable(CountedInstanceTables[t]))
        {
            continue;
        }
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName(CountedInstanceTables[t]);
        reader->AddFilterAttribute(Attr::Attribute(Attr::Level_, level));
        if (!reader->Open())
        {
            continue;
        }
        const bool hasLayers = reader->HasAttr(Attr::Layers_);
        for (int row = 0; row < reader->GetNumRows(); row++)
        {
            reader->SetToRow(row);
            const zString layers = hasLayers ? reader->GetString(Attr::Layers_) : zString();
            if (layers.IsEmpty() || layers.FindStringIndex(setting, 0) >= 0)
            {
                steps++;
            }
        }
        reader->Close();
    }
    return steps;
}

//------------------------------------------------------------------------------
//  The user-interaction manager is made first: the others read its game
//  state as they are made. The order of attachment is the order of their
//  frames, loads and saves.
//------------------------------------------------------------------------------
void VekGameStateHandler::CreateGameManagers()
{
    Ptr<Game::Manager> userInteraction = Managers::UserInteraction::Create();
    Ptr<Game::Manager> dialog = Managers::VekDialogManager::Create();
    Ptr<Game::Manager> quest = Managers::VekQuestManager::Create();
    Ptr<Game::Manager> location = VekLocationManager::Create();
    Ptr<Game::Manager> pc = Managers::VekPcManager::Create();
    Ptr<Game::Manager> input = Managers::VekInputManager::Create();
    Ptr<Game::Manager> inventory = Managers::VekInventoryManager::Create();
    Ptr<Game::Manager> exits = Managers::VekExitManager::Create();
    Ptr<Game::Manager> camera = Managers::VekCameraManager::Create();
    Ptr<Game::Manager> combine = Managers::VekCombineManager::Create();
    Ptr<Game::Manager> random = Managers::VekRandomNumberManager::Create();
    Ptr<Game::Manager> timer = Managers::VekTimerManager::Create();
    Ptr<Game::Manager> counter = Managers::CounterManager::Create();
    Ptr<Game::Manager> safe = Managers::VekSafeMinigameManager::Create();
    Ptr<Game::Manager> off = Managers::VekOffManager::Create();
    Ptr<Game::Manager> cutscene = Managers::VekCutsceneManager::Create();
    Ptr<Game::Manager> journal = Managers::VekJournalManager::Create();
    Ptr<Game::Manager> behaviour = Managers::BehaviourScriptManager::Create();
    Ptr<Game::Manager> waypoint = Managers::WaypointManager::Create();
    Ptr<Game::Manager> action = Managers::ActionManager::Create();
    Ptr<Game::Manager> log = Managers::LogManager::Create();
    Ptr<Game::Manager> anim = Managers::VekAnimScriptManager::Create();
    Ptr<Game::Manager> effects = Managers::VekEffectsManager::Create();
    Ptr<Game::Manager> locationSetup = VekLocationSetupManager::Create();

    const Ptr<Game::Manager> attachOrder[] = {dialog, quest, location, pc, input, userInteraction, combine, inventory,
                                              exits, camera, random, timer, counter, safe, off, cutscene, journal,
                                              behaviour, waypoint, action, log, anim, effects, locationSetup};
    const Ptr<Game::Manager> leaveOrder[] = {dialog, quest, userInteraction, location, pc, input, inventory, exits,
                                             camera, combine, random, timer, counter, safe, off, cutscene, journal,
                                             behaviour, waypoint, action, log, anim, effects, locationSetup};
    Game::Server* gameServer = Game::Server::Instance();
    for (const Ptr<Game::Manager>& manager : attachOrder)
    {
        this->gameManagers.Append(manager);
        gameServer->AttachManager(manager);
    }
    for (const Ptr<Game::Manager>& manager : leaveOrder)
    {
        this->removeOrder.Append(manager);
    }
}

//------------------------------------------------------------------------------
//  The open database is the current game here (a loaded save's copy, never
//  the save). A new game keeps the layers its world was made with.
//------------------------------------------------------------------------------
void VekGameStateHandler::WriteGraphicsLayers()
{
    const int mode = this->GetSetupMode();
    Db2::Database* database = OpenDatabase();
    if (((mode != ContinueGame) && (mode != LoadSaveGame) && (mode != LoadLevel)) || !database ||
        !database->HasTable(HandlerLevelsTable))
    {
        return;
    }
    zArray<zString> present;
    Ptr<Db2::Reader> levels = Db2::Reader::Create();
    levels->SetTableName(HandlerLevelsTable);
    if (levels->Open())
    {
        for (int row = 0; row < levels->GetNumRows(); row++)
        {
            levels->SetToRow(row);
            const zString id = levels->GetString(Attr::Id);
            if (id.IsValid() && (present.FindIndex(id) < 0))
            {
                present.Append(id);
            }
        }
        levels->Close();
    }
    const zString setting = VekApp::HasInstance() ? VekApp::Instance()->GetGraphicsSetting() : zString("High");
    for (const zString& id : present)
    {
        Managers::LayerManager::WriteLevelLayers(id, setting);
    }
}

//------------------------------------------------------------------------------
//  Called before each level load; the managers of a level are made for it
//  and go when the state is left.
//------------------------------------------------------------------------------
void VekGameStateHandler::OnLoadBefore()
{
    GameStateHandler::OnLoadBefore();
    this->WriteGraphicsLayers();
    // the chapter of the level about to load: the location set-ups of its group apply as it starts
    if (VekApp::HasInstance() && Managers::SetupManager::HasInstance())
    {
        VekApp::Instance()->SetCurrentLevel(Managers::SetupManager::Instance()->GetCurrentLevel());
    }
    if (this->gameManagers.IsEmpty())
    {
        this->CreateGameManagers();
    }
}

void VekGameStateHandler::OnLoadAfter()
{
}

//------------------------------------------------------------------------------
//  Escape backs out one step at a time: an open question, the in-game menu's
//  sub-window and then the menu itself; in play the safe's lock (as a click
//  on the door off the wheels leaves it), then an item hung at the cursor (as
//  a right click gives it up, with a walk to use it), then the journal, the
//  quest log or the examine window; else it opens the in-game menu. A talk
//  and a cut-scene keep the key (a cut-scene's own skip reads it). The sound
//  answers the key even when the menu does not open (input stifled, a
//  combination under way): the player hears that the key was taken.
//------------------------------------------------------------------------------
bool VekGameStateHandler::HandleEscape()
{
    if (this->startFlag)
    {
        return false;
    }
    // an open question (the load/save window's) is answered, not left standing over the game
    if (UI::QuestionWindow::CancelAsking())
    {
        return true;
    }
    if (this->ingameMenu.isvalid() && this->ingameMenu->IsOpen())
    {
        UI::VekWindow::PlayInterfaceSound("Back Button");
        if (!this->ingameMenu->CloseSubWindow())
        {
            this->ingameMenu->Close();
        }
        return true;
    }
    if (Managers::VekCutsceneManager::HasInstance() && Managers::VekCutsceneManager::Instance()->IsCutscenePlaying())
    {
        return false;
    }
    if (Managers::DialogManager::HasInstance() && Managers::DialogManager::Instance()->IsDialogActive())
    {
        return false;
    }
    if (Managers::VekSafeMinigameManager::HasInstance() && Managers::VekSafeMinigameManager::Instance()->LeaveLock())
    {
        UI::VekWindow::PlayInterfaceSound("Back Button");
        return true;
    }
    if (Managers::MouseCursorManager::HasInstance() && Managers::MouseCursorManager::Instance()->IsItemCursorActive())
    {
        UI::VekWindow::PlayInterfaceSound("Back Button");
        Managers::VekCombineManager::GiveUpHeldItem();
        return true;
    }
    if (UI::VekJournalUI::HasInstance() && UI::VekJournalUI::Instance()->IsOpen())
    {
        UI::VekWindow::PlayInterfaceSound("Back Button");
        UI::VekJournalUI::Instance()->Close();
        return true;
    }
    // the quest log, opened by L, is put away as the journal is
    if (Managers::VekQuestManager::HasInstance() && Managers::VekQuestManager::Instance()->IsQuestLogOpen())
    {
        UI::VekWindow::PlayInterfaceSound("Back Button");
        Managers::VekQuestManager::Instance()->CloseQuestLog();
        return true;
    }
    if (UI::ExamineObjectInterface::HasInstance() && UI::ExamineObjectInterface::Instance()->IsOpen())
    {
        // as a click off the picture: "Back Button", the closing script, closed next frame
        UI::ExamineObjectInterface::Instance()->CloseByClick();
        return true;
    }
    if (!this->ingameMenu.isvalid())
    {
        return false;
    }
    UI::VekWindow::PlayInterfaceSound("Back Button");
    this->ingameMenu->Toggle();
    return true;
}

//------------------------------------------------------------------------------
zString VekGameStateHandler::OnFrame()
{
    if (Input2::InputServer::HasInstance())
    {
        const Input2::Keyboard* keyboard = Input2::InputServer::Instance()->GetKeyboard();
        if (keyboard && keyboard->KeyDown(Input2::Escape))
        {
            this->HandleEscape();
        }
        if (keyboard && keyboard->KeyDown(Input2::F9) && UI::ConsoleImpl::HasInstance())
        {
            UI::ConsoleImpl* console = UI::ConsoleImpl::Instance();
            if (console->IsVisible())
            {
                console->Hide();
            }
            else
            {
                console->Show();
            }
            // a player's log tells what was on the screen
            LogPrintf("VekGameStateHandler: F9 %s the console\n", console->IsVisible() ? "shows" : "hides");
        }
    }
    return GameStateHandler::OnFrame();
}

//------------------------------------------------------------------------------
void VekGameStateHandler::QuitToMainScreen()
{
    if (VekApp::HasInstance())
    {
        VekApp::Instance()->SetGameOver(true);
    }
    App* application = App::Instance();
    application->RequestState(application->FindStateHandlerByName("MainScreen") ? "MainScreen" : "Exit");
}

//------------------------------------------------------------------------------
//  A cut-scene under way when the game is left (its window closed, the
//  program quit) ends first as a skip ends it, in the whole world; what it
//  hands on at its end (the story's next steps, shown to the player) is
//  kept with the game untouched, and runs when "Continue" takes the game up
//  after the scene. Ended later, as its manager goes, the scene's end would
//  reach a world half taken down, and the kept game would hold the scene's
//  time line without its end.
//------------------------------------------------------------------------------
void VekGameStateHandler::OnStateLeave(const zString& nextState)
{
    if (Managers::VekCutsceneManager::HasInstance())
    {
        Managers::VekCutsceneManager::Instance()->LeaveCutscene();
    }
    GameStateHandler::OnStateLeave(nextState);
    this->CloseMainUI();
    if (Managers::VekInventoryManager::HasInstance() && Managers::VekInventoryManager::Instance()->IsInventoryOpen())
    {
        Managers::VekInventoryManager::Instance()->CloseInventory();
    }
    if (Managers::VekJournalManager::HasInstance() && Managers::VekJournalManager::Instance()->IsJournalOpen())
    {
        Managers::VekJournalManager::Instance()->CloseJournal();
    }
    Game::Server* gameServer = Game::Server::Instance();
    for (int i = 0; i < this->removeOrder.Size(); i++)
    {
        gameServer->RemoveManager(this->removeOrder[i]);
    }
    this->removeOrder.Clear();
    this->gameManagers.Clear();
}
}
