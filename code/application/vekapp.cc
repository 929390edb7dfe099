#include "application/vekapp.h"

#include <utility>
#include <vector>

#include "application/generatenavigationmap.h"
#include "application/inputscriptplayer.h"
#include "application/playvideohandler.h"
#include "application/vekgamestatehandler.h"
#include "application/vekloadsavescreenstate.h"
#include "application/vekmainscreenstate.h"
#include "application/vekoptionsscreenstate.h"
#include "file/zfileserver2.h"
#include "file/zwritefailure.h"
#include "foundation/server.h"
#include "game/server.h"
#include "game/vekserver.h"
#include "game/vekuserprofile.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "loader/userprofile.h"
#include "loader/vekserver.h"
#include "locale/zlocaleserver.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/categorymanager.h"
#include "managers/debugmanager.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "managers/factorymanager.h"
#include "managers/focusmanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/layermanager.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/savegamemanager.h"
#include "managers/scripttemplatemanager.h"
#include "managers/setupmanager.h"
#include "misc/zcaptureserver.h"
#include "scene/zsceneserver.h"
#include "script/server.h"
#include "script/zscriptserver.h"
#include "scripts/checkcondition.h"
#include "scripts/doaction.h"
#include "scripts/runscript.h"
#include "shadow2/zshadowserver2.h"
#include "ui/consoleimpl.h"
#include "ui/menu/okcancelwindow.h"
#include "ui/menu/quitgamewindow.h"
#include "util/zstream.h"

namespace Application
{
VekApp* VekApp::Singleton = 0;
const char* const VekApp::ShowHotspotsKey = "ShowHotspots";
const char* const VekApp::LevelList[] = {"kestrel", "portsend", "wendmoor_all", "k4insel_intro", "k4insel",
                                         "k5insel_fort", "k5insel_wendmoor", "k6insel", "k6_abspann"};
const int VekApp::NumLevels = sizeof(VekApp::LevelList) / sizeof(VekApp::LevelList[0]);
const char* const VekApp::MainScreenResource = "gui/brinholt_menue";
const char* const VekApp::PublisherMovie = "movies:lumenreel_logo.avi";
const char* const VekApp::IntroMovie = "movies:quorrel.mpg";
const char* const VekApp::CreditsMovie = "movies:credit.avi";
const char* const VekApp::OptionsResource = "gui/options";
const char* const VekApp::EndScreenResource = "gui/endscreen";

namespace
{
const char* const GameState = "Game";
const char* const MainScreenState = "MainScreen";
const char* const ExitState = "Exit";
const char* const GenerateNavMapState = "GenerateNavMap";
// the level the story starts in, when the profile names none
const char* const StoryStartLevel = "wahlraum";
// the content's own profile defaults, over the game's
const char* const ContentProfileDefaults = "data:tables/profile.xml";
const char* const ProfileKeys[] = {"MusicVolume", "EffectVolume", "SpeechVolume", "ScreenWidth", "ScreenHeight",
                                   "ShowHotspots", "GraphicsSetting", "StartLevel", "CurrentLevel",
                                   "ApplicationRestartCounter", "GameOver", "FullScreen"};

// the layers a graphics setting turns on, and whether it draws shadows
struct GraphicsLevel
{
    const char* setting;
    bool shadows;
};
const GraphicsLevel GraphicsLevels[] = {{"Low", false}, {"High", true}, {"UltraHigh", true}};
}

//------------------------------------------------------------------------------
VekApp::VekApp() :
    screenWidth(1024),
    screenHeight(768),
    showHotspots(true),
    graphicsSetting("High"),
    chosenGraphicsSetting("High"),
    profileFound(false),
    profileFullscreen(false),
    settingsSaved(false),
    ingameMenuOpen(false),
    graphicsSettingChanged(false),
    loadingSteps(59),
    currentLevelIndex(-1),
    restartCounter(0),
    gameOver(false),
    okCancelKind(-1),
    quitAfterFrames(0),
    screenshotAtQuit(false),
    frameCount(0),
    numMainLoopPasses(0)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekApp::~VekApp()
{
    z_assert(Singleton == this);
    Singleton = 0;
}

VekApp* VekApp::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekApp::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
zString VekApp::GetAppName() const
{
    return "Brinholt";
}

zString VekApp::GetVendorName() const
{
    return "Larkspan Interactive";
}

//------------------------------------------------------------------------------
//  The build number is empty in this edition, hence the two points.
//------------------------------------------------------------------------------
zString VekApp::GetAppVersion() const
{
    zString version("0");
    version.Append(".");
    version.Append("1");
    version.Append(".");
    version.Append("");
    version.Append(".");
    version.Append("2008-02-21-14.51.34");
    version.Append("-");
    version.Append("Release");
    return version;
}

Loader::Server* VekApp::CreateLoaderServer() const
{
    return Loader::VekServer::Create();
}

Game::Server* VekApp::CreateGameServer() const
{
    return Game::VekServer::Create();
}

//------------------------------------------------------------------------------
//  A file an older program left after a door may name the level Tobin had
//  just left: a game is set up where he stands.
//------------------------------------------------------------------------------
zString VekApp::FindPlayerLevel(Db2::Database* db, const zString& savedLevel, zString& reason) const
{
    return Managers::VekPcManager::FindPcLevel(db, savedLevel, reason);
}

//------------------------------------------------------------------------------
//  The framework opens the servers, managers and states (the game's scene
//  settings go in before the first state, see SetupStateHandlers); the
//  question windows come last.
//------------------------------------------------------------------------------
bool VekApp::Open()
{
    if (!App::Open())
    {
        return false;
    }
    this->okCancelWindow = UI::OkCancelWindow::Create();
    this->quitGameWindow = UI::QuitGameWindow::Create();
    return true;
}

//------------------------------------------------------------------------------
//  The settings go in while the audio manager still holds the volumes. Every
//  way out of the program writes them here alike: the options' choices as
//  chosen (a declined restart included), and the end of the story whichever
//  run reached it.
//------------------------------------------------------------------------------
void VekApp::Close()
{
    // a script the program ended before its last step failed at the step it was at
    if (this->inputScript)
    {
        this->inputScript->OnProgramEnd();
    }
    this->PutSettings();
    if (this->okCancelWindow.isvalid())
    {
        this->okCancelWindow->Dismiss(true);
        this->okCancelWindow = 0;
    }
    if (this->quitGameWindow.isvalid())
    {
        this->quitGameWindow->Dismiss(true);
        this->quitGameWindow = 0;
    }
    App::Close();
}

//------------------------------------------------------------------------------
void VekApp::PutSettings()
{
    Loader::UserProfile* profile = this->GetUserProfile();
    if (profile && profile->IsLoaded())
    {
        Game::VekUserProfile::SaveSettings(profile, this->screenWidth, this->screenHeight, this->showHotspots,
                                           this->chosenGraphicsSetting, this->HasGameEnded());
    }
}

//------------------------------------------------------------------------------
//  Written when accepted, as the current game is at its writes: a program
//  killed after the options' OK keeps them. The write at exit still comes,
//  for the end of the story and the restart counter.
//------------------------------------------------------------------------------
bool VekApp::WriteSettings()
{
    Loader::UserProfile* profile = this->GetUserProfile();
    if (!profile || !profile->IsLoaded())
    {
        return false;
    }
    this->PutSettings();
    if (profile->GetStream().Save())
    {
        return true;
    }
    this->TellWriteFailure(true);
    return false;
}

//------------------------------------------------------------------------------
bool VekApp::TellWriteFailure(bool settings)
{
    const zWriteFailure::Kind failure = zWriteFailure::Take();
    if (zWriteFailure::None == failure)
    {
        return false;
    }
    const bool full = zWriteFailure::DiskFull == failure;
    const int kind = settings ? (full ? SettingsNotKeptDiskFull : SettingsNotKeptUnwritable)
                              : (full ? GameNotKeptDiskFull : GameNotKeptUnwritable);
    LogPrintf("VekApp: the player is told that %s could not be written (%s)\n", settings ? "the settings" : "the game",
              UI::OkCancelWindow::KindKey(kind));
    this->ShowOkCancelWindow(kind);
    return true;
}

//------------------------------------------------------------------------------
//  The profile's screen size; the window or the whole screen is the command
//  line's to choose after it.
//------------------------------------------------------------------------------
void VekApp::SetupFromProfile()
{
    App::SetupFromProfile();
    Loader::UserProfile* profile = this->GetUserProfile();
    this->profileFound = profile && profile->IsLoaded() && !profile->GetStream().IsNewFile();
    if (!this->profileFound)
    {
        return;
    }
    // a size the display cannot take (none, negative, past 16 bits) keeps the default
    int width = 0;
    if (Game::VekUserProfile::ReadInt(profile, "ScreenWidth", width) && (width > 0) && (width <= 0xffff))
    {
        this->screenWidth = width;
    }
    int height = 0;
    if (Game::VekUserProfile::ReadInt(profile, "ScreenHeight", height) && (height > 0) && (height <= 0xffff))
    {
        this->screenHeight = height;
    }
    this->GetDisplayMode().SetWidth(static_cast<unsigned short>(this->screenWidth));
    this->GetDisplayMode().SetHeight(static_cast<unsigned short>(this->screenHeight));
    Game::VekUserProfile::ReadBool(profile, "FullScreen", this->profileFullscreen);
}

//------------------------------------------------------------------------------
//  A forced full screen on a desktop takes the player's screen away, and CI,
//  the README's captures and the navigation-map build run in a window: the
//  whole screen only when "-fullscreen" or the profile asks for it.
//------------------------------------------------------------------------------
void VekApp::SetupFromCmdLineArgs()
{
    App::SetupFromCmdLineArgs();
    if (this->profileFullscreen)
    {
        this->GetDisplayMode().SetType(zDisplayMode2::Fullscreen);
    }
    const zCmdLineArgs& args = this->GetCmdLineArgs();
    const int frames = args.GetIntArg("-quitafter", 0);
    if (frames > 0)
    {
        this->quitAfterFrames = frames;
    }
    else if (args.HasArg("-quitafter"))
    {
        LogPrintf("Application: -quitafter refused: it needs a number of frames above 0\n");
    }
    this->screenshotAtQuit = args.GetBoolArg("-screenshot");
    // the play-through is read whole before anything opens: a malformed line ends the program
    // before it starts, naming the file and the line
    if (args.HasArg("-inputscript"))
    {
        this->inputScript = std::make_unique<InputScriptPlayer>();
        const zString path = args.GetStringArg("-inputscript", zString());
        if (path.IsEmpty())
        {
            LogPrintf("Application: -inputscript refused: it needs a file\n");
        }
        this->inputScript->Load(path.IsEmpty() ? std::string() : std::string(path.Get()));
    }
}

//------------------------------------------------------------------------------
bool VekApp::CheckStartupConditions()
{
    if (this->inputScript && (this->inputScript->GetExitCode() != InputScriptPlayer::Played))
    {
        return false;
    }
    return App::CheckStartupConditions();
}

//------------------------------------------------------------------------------
int VekApp::GetExitCode() const
{
    if (this->HasStartFailed())
    {
        return 1;
    }
    if (this->inputScript)
    {
        return this->inputScript->GetExitCode();
    }
    return (this->navMapGenerator.isvalid() && !this->navMapGenerator->IsMapWritten()) ? 1 : 0;
}

//------------------------------------------------------------------------------
//  The game's managers come after the framework's and run in attach order:
//  the time manager first (the framework's), then these.
//------------------------------------------------------------------------------
void VekApp::AttachFrameworkManagers()
{
    Game::Server* game = this->GetGameServer();
    game->AttachManager(Managers::CategoryManager::Instance());
    game->AttachManager(Managers::ScriptTemplateManager::Instance());
    game->AttachManager(this->GetDebugManager());
    game->AttachManager(Managers::GlobalAttrsManager::Instance());
    game->AttachManager(Managers::EntityManager::Instance());
    game->AttachManager(Managers::EnvQueryManager::Instance());
    game->AttachManager(Managers::FocusManager::Instance());
    game->AttachManager(Managers::SaveGameManager::Instance());
    game->AttachManager(Managers::SetupManager::Instance());
    game->AttachManager(Managers::FactoryManager::Instance());
    game->AttachManager(Managers::LayerManager::Instance());
    LogStep("framework managers attached");
    this->audioManager = Managers::VekAudioManager::Create();
    this->mouseCursorManager = Managers::MouseCursorManager::Create();
    this->saveGameManager = Managers::VekSaveGameManager::Create();
    game->AttachManager(this->audioManager);
    game->AttachManager(this->mouseCursorManager);
    game->AttachManager(this->saveGameManager);
    LogStep("game managers attached");
}

//------------------------------------------------------------------------------
void VekApp::SetupGameSubsystem()
{
    App::SetupGameSubsystem();
    this->console = UI::ConsoleImpl::Create();
    this->console->Hide();
    zLocaleServer* locale = zLocaleServer::Instance();
    if (locale && zFileServer2::Instance()->FileExists("tables:locale.xml"))
    {
        locale->AddLocaleTable("tables:locale.xml", "Text");
    }
    this->WriteProfileDefaults();
    this->ReadProfileSettings();
    this->audioManager->ApplyProfileVolumes();
    // the story's commands for engine scripts and the console, in this order; the script
    // server drops them when it closes
    Script::Server* scripts = this->GetScriptServer();
    if (scripts && scripts->IsOpen())
    {
        Ptr<Script::Command> doAction = Script::DoAction::Create();
        scripts->RegisterCommand(doAction);
        Ptr<Script::Command> checkCondition = Script::CheckCondition::Create();
        scripts->RegisterCommand(checkCondition);
        Ptr<Script::Command> runScript = Script::RunScript::Create();
        scripts->RegisterCommand(runScript);
    }
    LogStep("game subsystem set up");
}

//------------------------------------------------------------------------------
void VekApp::CleanupGameSubsystem()
{
    this->console = 0;
    Game::Server* game = this->GetGameServer();
    if (this->saveGameManager.isvalid())
    {
        game->RemoveManager(this->saveGameManager);
        this->saveGameManager = 0;
    }
    if (this->mouseCursorManager.isvalid())
    {
        game->RemoveManager(this->mouseCursorManager);
        this->mouseCursorManager = 0;
    }
    if (this->audioManager.isvalid())
    {
        game->RemoveManager(this->audioManager);
        this->audioManager = 0;
    }
    App::CleanupGameSubsystem();
}

//------------------------------------------------------------------------------
//  The sample names its own first level; a content's file that cannot be
//  read leaves the game's defaults. A profile found keeps every key it has:
//  only the missing ones get their defaults. A profile left without keys (the
//  first run refused its start-up, and the empty profile was written as it
//  closed) would otherwise start a new game in the story's own first level,
//  which the sample's world does not have.
//------------------------------------------------------------------------------
void VekApp::WriteProfileDefaults()
{
    Loader::UserProfile* profile = this->GetUserProfile();
    if (!profile || !profile->IsLoaded())
    {
        return;
    }
    zStream& stream = profile->GetStream();
    std::vector<std::pair<const char*, zString>> kept;
    for (const char* key : ProfileKeys)
    {
        if (stream.HasAttr(key))
        {
            kept.emplace_back(key, stream.GetString(key));
        }
    }
    Game::VekUserProfile::SetDefaults(profile);
    if (zFileServer2::Instance()->FileExists(ContentProfileDefaults))
    {
        zStream defaults(ContentProfileDefaults);
        if (defaults.Open(zStream::Read))
        {
            for (const char* key : ProfileKeys)
            {
                if (defaults.HasAttr(key))
                {
                    stream.SetString(key, defaults.GetString(key));
                }
            }
            defaults.Close();
        }
        else
        {
            LogPrintf("Application: '%s' cannot be read, the game's profile defaults stay\n", ContentProfileDefaults);
        }
    }
    for (const auto& key : kept)
    {
        stream.SetString(key.first, key.second);
    }
}

//------------------------------------------------------------------------------
void VekApp::ReadProfileSettings()
{
    Loader::UserProfile* profile = this->GetUserProfile();
    if (!profile || !profile->IsLoaded())
    {
        return;
    }
    Game::VekUserProfile::ReadBool(profile, ShowHotspotsKey, this->showHotspots);
    zStream& stream = profile->GetStream();
    if (stream.HasAttr("GraphicsSetting"))
    {
        this->graphicsSetting = stream.GetString("GraphicsSetting");
        this->chosenGraphicsSetting = this->graphicsSetting;
    }
    this->graphicsSettingChanged = true;
    Game::VekUserProfile::ReadInt(profile, "ApplicationRestartCounter", this->restartCounter);
}

//------------------------------------------------------------------------------
zString VekApp::GetProfileStartLevel()
{
    Loader::UserProfile* profile = App::HasInstance() ? App::Instance()->GetUserProfile() : 0;
    if (profile && profile->IsLoaded() && profile->GetStream().HasAttr("StartLevel"))
    {
        const zString level = profile->GetStream().GetString("StartLevel");
        if (level.IsValid())
        {
            return level;
        }
    }
    return zString(StoryStartLevel);
}

//------------------------------------------------------------------------------
//  Navigation maps are made by the build, which runs the program once per
//  level: generating ends the program instead of going on to play.
//------------------------------------------------------------------------------
void VekApp::SetupStateHandlers()
{
    // The profile's graphics setting chooses the layers the first level loads with. A level
    // named on the command line is entered below, at once: applied after it, the new layers
    // would load that level a second time right after it arrived.
    zSceneServer* scene = zSceneServer::InstanceIfAny();
    if (scene)
    {
        scene->SetClipPlaneFencing(false);
        scene->SetOcclusionQuery(false);
    }
    this->ApplyGraphicsSetting();
    if (scene)
    {
        scene->SetOcclusionQuery(true);
    }
    const zString level = this->GetStartupLevel();
    if (level.IsValid() && this->GetCmdLineArgs().GetBoolArg("-genNavMap"))
    {
        GenerateNavigationMap* generate = GenerateNavigationMap::Create();
        generate->SetName(GenerateNavMapState);
        generate->SetLevelName(level);
        generate->SetExitState(ExitState);
        this->navMapGenerator = generate;
        this->AddStateHandler(generate);
        this->SetState(GenerateNavMapState);
    }
    else if (level.IsValid())
    {
        this->AddGameState(level, ExitState);
        this->SetState(GameState);
    }
    else
    {
        this->AddVideoState("PublisherCutScene", PublisherMovie, "QuorrelCutScene");
        this->AddVideoState("QuorrelCutScene", IntroMovie, MainScreenState);
        this->AddGameState(zString(), MainScreenState);
        this->AddMainScreenState();
        this->AddVideoState("CreditsScreen", CreditsMovie, MainScreenState);
        this->AddOptionsScreenState("OptionsScreen", OptionsResource);
        this->AddOptionsScreenState("EndScreen", EndScreenResource);
        this->AddLoadSaveScreenState();
        this->SetState("QuorrelCutScene");
    }
}

//------------------------------------------------------------------------------
void VekApp::AddVideoState(const zString& name, const zString& movie, const zString& nextState)
{
    PlayVideoHandler* video = PlayVideoHandler::Create();
    video->SetName(name);
    video->SetVideoFileName(movie);
    video->SetEnableScaling(true);
    video->SetNextState(nextState);
    this->AddStateHandler(video);
}

VekGameStateHandler* VekApp::AddGameState(const zString& level, const zString& exitState)
{
    VekGameStateHandler* game = VekGameStateHandler::Create();
    game->SetName(GameState);
    game->SetSetupMode(GameStateHandler::NewGame);
    game->SetLevelName(level);
    game->SetExitState(exitState);
    this->AddStateHandler(game);
    return game;
}

void VekApp::AddMainScreenState()
{
    VekMainScreenState* menu = VekMainScreenState::Create();
    menu->SetName(MainScreenState);
    menu->SetResourceName(MainScreenResource);
    menu->SetNewGameState(GameState);
    menu->SetContinueState(GameState);
    menu->SetLoadState("LoadSaveScreen");
    menu->SetSaveState(zString());
    menu->SetOptionsState("OptionsScreen");
    menu->SetCreditsState("CreditsScreen");
    this->AddStateHandler(menu);
}

void VekApp::AddOptionsScreenState(const zString& name, const zString& resource)
{
    VekOptionsScreenState* options = VekOptionsScreenState::Create();
    options->SetName(name);
    options->SetResourceName(resource);
    options->SetOkState(MainScreenState);
    options->SetCancelState(MainScreenState);
    this->AddStateHandler(options);
}

void VekApp::AddLoadSaveScreenState()
{
    VekLoadSaveScreenState* loadSave = VekLoadSaveScreenState::Create();
    loadSave->SetName("LoadSaveScreen");
    loadSave->SetResourceName("gui/loadgame");
    loadSave->SetOkState(MainScreenState);
    loadSave->SetCancelState(MainScreenState);
    this->AddStateHandler(loadSave);
}

//------------------------------------------------------------------------------
//  The quit goes the way a script's quit goes: the current state sees it in
//  its next frame and returns its exit state, so the world is left (and
//  saved) as when the player quits.
//------------------------------------------------------------------------------
void VekApp::OnFrame()
{
    this->numMainLoopPasses++;
    // a write of the game that failed (a door's, a new game's) is told once a message can show:
    // not over a movie, and not in place of a question the player is answering
    if ((zWriteFailure::None != zWriteFailure::Peek()) && this->okCancelWindow.isvalid() &&
        !this->okCancelWindow->IsOpen() && this->GetCurrentState().IsValid() &&
        !this->GetCurrentStateHandler()->IsA(PlayVideoHandler::RTTI))
    {
        this->TellWriteFailure(false);
    }
    if (this->inputScript)
    {
        this->inputScript->OnFrame();
    }
    // a movie's passes are not counted: it plays until it ends, however many passes that takes
    if ((this->quitAfterFrames <= 0) || !this->GetCurrentState().IsValid() ||
        this->GetCurrentStateHandler()->IsA(PlayVideoHandler::RTTI))
    {
        return;
    }
    this->frameCount++;
    if (this->frameCount != this->quitAfterFrames)
    {
        return;
    }
    if (this->screenshotAtQuit)
    {
        zCaptureServer* capture = zCaptureServer::Instance();
        if (capture && capture->SaveScreenshot())
        {
            LogPrintf("Application: screenshot saved below '%s'\n", capture->GetBaseDirectory().Get());
        }
        else
        {
            LogPrintf("Application: the screenshot could not be saved\n");
        }
    }
    zString where;
    where.Format("state '%s'", this->GetCurrentState().Get());
    const zString level =
        Managers::SetupManager::HasInstance() ? Managers::SetupManager::Instance()->GetCurrentLevel() : zString();
    if (level.IsValid())
    {
        where.Append(", level '");
        where.Append(level);
        where.Append("'");
    }
    LogPrintf("Application: quitting after %d frames, in %s\n", this->frameCount, where.Get());
    Foundation::Server::Instance()->GetScriptServer()->SetQuitRequested(true);
}

//------------------------------------------------------------------------------
//  Managers call this also in tests without an opened application: then
//  there is no window, and the question is only remembered.
//------------------------------------------------------------------------------
void VekApp::ShowOkCancelWindow(int kind)
{
    this->okCancelKind = kind;
    if (!this->okCancelWindow.isvalid())
    {
        const char* key = UI::OkCancelWindow::KindKey(kind);
        LogPrintf("VekApp::ShowOkCancelWindow(): %s (no window yet)\n", key ? key : "<unknown kind>");
        return;
    }
    this->okCancelWindow->SetKind(kind);
    this->okCancelWindow->Open();
}

void VekApp::ShowQuitGameWindow()
{
    z_assert2(this->quitGameWindow.isvalid(), "this->quitGameWindow");
    this->quitGameWindow->Open();
}

UI::OkCancelWindow* VekApp::GetOkCancelWindow() const
{
    return this->okCancelWindow.get_unsafe();
}

UI::QuitGameWindow* VekApp::GetQuitGameWindow() const
{
    return this->quitGameWindow.get_unsafe();
}

UI::ConsoleImpl* VekApp::GetConsole() const
{
    return this->console.get_unsafe();
}

//------------------------------------------------------------------------------
void VekApp::SetIngameMenuOpen(bool b)
{
    this->ingameMenuOpen = b;
    if (Managers::UserInteraction::HasInstance())
    {
        Managers::UserInteraction::Instance()->SetGameState(
            b ? Managers::UserInteraction::GamePaused : Managers::UserInteraction::Normal, true);
    }
}

//------------------------------------------------------------------------------
bool VekApp::HasGameEnded() const
{
    bool ended = this->gameOver;
    if (!ended)
    {
        Game::VekUserProfile::ReadBool(this->GetUserProfile(), Game::VekUserProfile::GameOverKey, ended);
    }
    return ended;
}

void VekApp::ClearGameOver()
{
    this->gameOver = false;
    Loader::UserProfile* profile = this->GetUserProfile();
    if (profile && profile->IsLoaded() && profile->GetStream().HasAttr(Game::VekUserProfile::GameOverKey))
    {
        profile->GetStream().SetBool(Game::VekUserProfile::GameOverKey, false);
    }
}

//------------------------------------------------------------------------------
void VekApp::SetShowHotspots(bool b)
{
    this->showHotspots = b;
    Loader::UserProfile* profile = this->GetUserProfile();
    if (profile && profile->IsLoaded())
    {
        profile->GetStream().SetBool(ShowHotspotsKey, b);
    }
}

//------------------------------------------------------------------------------
void VekApp::SetGraphicsSetting(const zString& setting)
{
    this->graphicsSetting = setting;
    this->chosenGraphicsSetting = setting;
    this->graphicsSettingChanged = true;
}

void VekApp::RestorePreviousGraphicsSetting()
{
    this->graphicsSetting = this->previousGraphicsSetting;
}

//------------------------------------------------------------------------------
//  The display that runs stays as it is: the new size takes effect at the
//  next start, through the profile. A choice the next start takes already
//  (a restart declined before, a window the command line sized) is not
//  asked about again.
//------------------------------------------------------------------------------
void VekApp::ApplyDisplaySettings(int width, int height, const zString& setting)
{
    const zDisplayMode2& running = this->GetDisplayMode();
    const bool sizeChanged = ((running.GetWidth() != width) || (running.GetHeight() != height)) &&
                             ((this->screenWidth != width) || (this->screenHeight != height));
    const bool levelChanged = (this->graphicsSetting != setting) && (this->chosenGraphicsSetting != setting);
    const bool changed = sizeChanged || levelChanged;
    this->screenWidth = width;
    this->screenHeight = height;
    this->previousGraphicsSetting = this->graphicsSetting;
    this->graphicsSetting = setting;
    this->chosenGraphicsSetting = setting;
    if (changed)
    {
        this->ShowOkCancelWindow(RestartGame);
    }
}

//------------------------------------------------------------------------------
void VekApp::ApplyGraphicsSetting()
{
    if (!this->graphicsSettingChanged)
    {
        return;
    }
    const GraphicsLevel* chosen = 0;
    for (const GraphicsLevel& level : GraphicsLevels)
    {
        if (this->graphicsSetting == level.setting)
        {
            chosen = &level;
        }
    }
    if (chosen && Managers::LayerManager::HasInstance())
    {
        Managers::LayerManager* layers = Managers::LayerManager::Instance();
        for (const GraphicsLevel& level : GraphicsLevels)
        {
            if (&level == chosen)
            {
                layers->ActivateLayer(level.setting);
            }
            else
            {
                layers->DeactivateLayer(level.setting);
            }
        }
        zShadowServer2* shadows = zShadowServer2::InstanceIfAny();
        if (shadows)
        {
            shadows->SetEnableShadows(chosen->shadows);
        }
    }
    else if (!chosen)
    {
        LogPrintf("Application: graphics setting '%s' unknown, layers and shadows stay\n",
                  this->graphicsSetting.Get());
    }
    if (Managers::LayerManager::HasInstance())
    {
        Managers::LayerManager::Instance()->ApplyLayers();
    }
    this->graphicsSettingChanged = false;
}

//------------------------------------------------------------------------------
void VekApp::SetCurrentLevel(const zString& name)
{
    for (int i = 0; i < NumLevels; i++)
    {
        if (name == LevelList[i])
        {
            this->currentLevelIndex = i;
            return;
        }
    }
}

zString VekApp::GetNextLevelName() const
{
    if ((this->currentLevelIndex < 0) || (this->currentLevelIndex + 1 >= NumLevels))
    {
        return zString("gameFinished");
    }
    return zString(LevelList[this->currentLevelIndex + 1]);
}
}
