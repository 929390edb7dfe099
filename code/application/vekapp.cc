#include "application/vekapp.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "game/server.h"
#include "game/vekserver.h"
#include "game/vekuserprofile.h"
#include "loader/userprofile.h"
#include "loader/vekserver.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/location/veksavegamemanager.h"
#include "script/server.h"
#include "scripts/checkcondition.h"
#include "scripts/doaction.h"
#include "scripts/runscript.h"

namespace Application
{
VekApp* VekApp::Singleton = 0;
const char* const VekApp::ShowHotspotsKey = "ShowHotspots";
const char* const VekApp::LevelList[] = {"kestrel", "portsend", "wendmoor_all", "k4insel_intro", "k4insel",
                                         "k5insel_fort", "k5insel_wendmoor", "k6insel", "k6_abspann"};
const int VekApp::NumLevels = sizeof(VekApp::LevelList) / sizeof(VekApp::LevelList[0]);

//------------------------------------------------------------------------------
VekApp::VekApp() :
    showHotspots(true),
    paused(false),
    currentLevelIndex(-1)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
VekApp::~VekApp()
{
    z_assert(Singleton == this);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekApp* VekApp::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool VekApp::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekApp::SetupFromProfile()
{
    App::SetupFromProfile();
    Loader::UserProfile* profile = this->GetUserProfile();
    if (!profile || !profile->IsLoaded())
    {
        return;
    }
    zStream& stream = profile->GetStream();
    if (stream.IsNewFile())
    {
        Game::VekUserProfile::SetDefaults(profile);
    }
    if (stream.HasAttr(ShowHotspotsKey))
    {
        this->showHotspots = stream.GetBool(ShowHotspotsKey);
    }
    if (stream.HasAttr("ScreenWidth") && stream.HasAttr("ScreenHeight") && (stream.GetInt("ScreenWidth") > 0) &&
        (stream.GetInt("ScreenHeight") > 0))
    {
        this->screenWidth = stream.GetInt("ScreenWidth");
        this->screenHeight = stream.GetInt("ScreenHeight");
    }
    if (stream.HasAttr("GraphicsSetting"))
    {
        this->graphicsSetting = stream.GetString("GraphicsSetting");
    }
    if (stream.HasAttr("ApplicationRestartCounter"))
    {
        this->restartCounter = stream.GetInt("ApplicationRestartCounter");
    }
}

//------------------------------------------------------------------------------
//  The settings go in while the audio manager still holds the volumes.
//------------------------------------------------------------------------------
void VekApp::Close()
{
    Loader::UserProfile* profile = this->GetUserProfile();
    if (profile && profile->IsLoaded())
    {
        Game::VekUserProfile::WriteSettings(profile, this->screenWidth, this->screenHeight, this->showHotspots,
                                            this->graphicsSetting, this->gameOver);
    }
    App::Close();
}

//------------------------------------------------------------------------------
Loader::Server* VekApp::CreateLoaderServer() const
{
    return Loader::VekServer::Create();
}

Game::Server* VekApp::CreateGameServer() const
{
    return Game::VekServer::Create();
}

//------------------------------------------------------------------------------
void VekApp::ShowOkCancelWindow(int kind)
{
    static const char* const TextIds[NumOkCancelKinds] = {"start_new_game", "delete_save_game",
                                                          "override_save_game", "load_the_game",
                                                          "restart_game", "low_memory_status"};
    z_assert((kind >= 0) && (kind < NumOkCancelKinds));
    this->okCancelKind = kind;
    LogPrintf("VekApp::ShowOkCancelWindow(): %s\n", TextIds[kind]);
}

//------------------------------------------------------------------------------
void VekApp::SetPaused(bool b)
{
    this->paused = b;
    if (Managers::UserInteraction::HasInstance())
    {
        Managers::UserInteraction::Instance()->SetGameState(
            b ? Managers::UserInteraction::GamePaused : Managers::UserInteraction::Normal, true);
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
}

namespace Application
{
//------------------------------------------------------------------------------
void VekApp::SetupGameSubsystem()
{
    App::SetupGameSubsystem();
    this->audioManager = Managers::VekAudioManager::Create();
    this->GetGameServer()->AttachManager(this->audioManager);
    this->audioManager->ApplyProfileVolumes();
    this->mouseCursorManager = Managers::MouseCursorManager::Create();
    this->GetGameServer()->AttachManager(this->mouseCursorManager);
    this->saveGameManager = Managers::VekSaveGameManager::Create();
    this->GetGameServer()->AttachManager(this->saveGameManager);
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
}

//------------------------------------------------------------------------------
void VekApp::CleanupGameSubsystem()
{
    if (this->saveGameManager.isvalid())
    {
        this->GetGameServer()->RemoveManager(this->saveGameManager);
        this->saveGameManager = 0;
    }
    if (this->mouseCursorManager.isvalid())
    {
        this->GetGameServer()->RemoveManager(this->mouseCursorManager);
        this->mouseCursorManager = 0;
    }
    if (this->audioManager.isvalid())
    {
        this->GetGameServer()->RemoveManager(this->audioManager);
        this->audioManager = 0;
    }
    App::CleanupGameSubsystem();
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

//------------------------------------------------------------------------------
zString VekApp::GetNextLevel() const
{
    if ((this->currentLevelIndex < 0) || (this->currentLevelIndex + 1 >= NumLevels))
    {
        return zString("gameFinished");
    }
    return zString(LevelList[this->currentLevelIndex + 1]);
}
}
