#include "application/gamestatehandler.h"

#include <limits>

#include "application/app.h"
#include "audio/server.h"
#include "file/zfileserver2.h"
#include "foundation/server.h"
#include "game/server.h"
#include "gfx2/zfont2.h"
#include "gfx2/zgfxserver2.h"
#include "graphics/server.h"
#include "input2/inputhandler.h"
#include "input2/inputserver.h"
#include "kernel/zlog.h"
#include "loader/server.h"
#include "managers/enventitymanager.h"
#include "managers/focusmanager.h"
#include "managers/posteffectmanager.h"
#include "managers/savegamemanager.h"
#include "managers/setupmanager.h"
#include "managers/timemanager.h"
#include "managers/vegetationmanager.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector4.h"
#include "misc/zcaptureserver.h"
#include "navigation/server.h"
#include "particle/zparticleserver2.h"
#include "physics/server.h"
#include "script/zscriptserver.h"
#include "ui/server.h"
#include "vfx/server.h"
#include "video/zvideoserver.h"

FOUNDATION_IMPLEMENT_CLASS(Application::GameStateHandler, "Application::GameStateHandler", Application::StateHandler);

namespace
{
// The statistics variables of the frame profilers, in FrameProfiler order. The trailing
// blanks belong to the names: tools that read the statistics look them up as they are.
const char* const FrameProfilerNames[] = {
    "profPellu.Frame ",
    "profPellu.Frame.Time.Update",
    "profPellu.Frame.Video.Trigger",
    "profPellu.Frame.Script.Trigger",
    "profPellu.Frame.Audio ",
    "profPellu.Frame.Audio.BeginScene",
    "profPellu.Frame.Audio.EndScene",
    "profPellu.Frame.Navigation ",
    "profPellu.Frame.Navigation.OnBeginFrame",
    "profPellu.Frame.Navigation.OnEndFrame",
    "profPellu.Frame.Game.OnFrame ",
    "profPellu.Frame.VFX ",
    "profPellu.Frame.VFX.BeginScene",
    "profPellu.Frame.VFX.ParticleServer2.Trigger",
    "profPellu.Frame.VFX.EndScene",
    "profPellu.Frame.Render ",
    "profPellu.Frame.Render.Graphics.Trigger",
    "profPellu.Frame.Render.Graphics.BeginRender",
    "profPellu.Frame.Render.UI.Render",
    "profPellu.Frame.Render.Graphics.Render",
    "profPellu.Frame.Render.Graphics.RenderDebug",
    "profPellu.Frame.Render.Graphics.EndRender",
    "profPellu.Frame.PostEffects",
};

const char* const EffectTable = "data:tables/effects.xml";

// Takes the player's input of the loading time from every handler after it. Focus changes
// go on: whether the window is in front is a fact about now, not a stale command.
class LoadingInputSink : public Input2::InputHandler
{
public:
    bool OnEvent(const Input2::InputEvent& inputEvent) override
    {
        const Input2::InputEvent::Type type = inputEvent.GetType();
        return (Input2::InputEvent::AppObtainFocus == type) || (Input2::InputEvent::AppLoseFocus == type);
    }
};

// white, top left, unclipped, tabs expanded: the flags the version line has always used (202)
const unsigned int VersionTextFlags = zFont2::Top | zFont2::Left | zFont2::NoClip | zFont2::ExpandTabs;
}

namespace Application
{
GameStateHandler::GameStateHandler() :
    setupMode(EmptyWorld),
    exitState("Exit"),
    debugRenderFlags(0),
    gameRefused(false)
{
    static_assert(sizeof(FrameProfilerNames) / sizeof(FrameProfilerNames[0]) == NumFrameProfilers,
                  "one statistics name per frame profiler");
    for (int i = 0; i < NumFrameProfilers; i++)
    {
        this->profilers[i].Initialize(FrameProfilerNames[i]);
    }
}

GameStateHandler::~GameStateHandler() = default;

//------------------------------------------------------------------------------
void GameStateHandler::OnStateEnter(const zString& prevState)
{
    Managers::TimeManager::Instance()->Reset();
    Managers::TimeManager::Instance()->Update();
    StateHandler::OnStateEnter(prevState);

    this->OpenEffects();

    Game::Server* gameServer = Game::Server::Instance();
    this->postEffectManager = Managers::PostEffectManager::Create();
    this->envEntityManager = Managers::EnvEntityManager::Create();
    this->vegetationManager = Managers::VegetationManager::Create();
    gameServer->AttachManager(this->postEffectManager);
    gameServer->AttachManager(this->envEntityManager);
    gameServer->AttachManager(this->vegetationManager);

    this->gameRefused = !this->SetupWorldByMode();
    if (this->gameRefused)
    {
        this->SetupWorldAfterRefusal(prevState);
    }

    // names are inputs of this one set-up; entering again repeats the mode without them
    this->levelName.Delete();
    this->saveGameName.Delete();

    this->DiscardLoadingInput();

    // input and camera focus are set before the first frame runs
    Managers::FocusManager::Instance()->OnFrame();
}

//------------------------------------------------------------------------------
//  Clicks and keys of the loading time belong to nothing the player saw. The
//  window's pump hands each event to the input handlers at once, so while it
//  empties the window here a sink in front of every handler keeps them; the
//  reset after it then clears what the handlers hold (buttons, captures).
//------------------------------------------------------------------------------
void GameStateHandler::DiscardLoadingInput()
{
    Input2::InputServer* inputServer = Input2::InputServer::Instance();
    Ptr<Input2::InputHandler> sink = new LoadingInputSink;
    inputServer->AttachInputHandler(std::numeric_limits<int>::min(), sink);
    Graphics::Server::Instance()->Trigger();
    inputServer->RemoveInputHandler(sink);
    inputServer->Reset();
}

//------------------------------------------------------------------------------
void GameStateHandler::OpenEffects()
{
    zParticleServer2::Instance()->Open();
    VFX::Server* vfxServer = VFX::Server::Instance();
    vfxServer->Open();
    if (zFileServer2::Instance()->FileExists(EffectTable))
    {
        vfxServer->LoadEffectBank(EffectTable);
    }
    else
    {
        LogPrintf("Warning: %s doesn't exist!\n", EffectTable);
    }
}

//------------------------------------------------------------------------------
bool GameStateHandler::SetupWorldByMode()
{
    Managers::SaveGameManager* saveGames = Managers::SaveGameManager::Instance();
    switch (this->setupMode)
    {
        case EmptyWorld:
            Managers::SetupManager::Instance()->SetupEmptyWorld();
            return true;
        case NewGame:
            // an empty name turns the override off: the database's start level
            saveGames->SetStartLevelOverride(this->levelName);
            return saveGames->NewGame();
        case ContinueGame:
            // the profile's game may have gone since the menu offered it
            if (!saveGames->CurrentGameExists())
            {
                LogPrintf("GameStateHandler: there is no current game to continue\n");
                return false;
            }
            return saveGames->ContinueGame();
        case LoadSaveGame:
            return saveGames->LoadGame(this->saveGameName);
        case LoadLevel:
            this->LoadLevelWithProgress();
            return true;
        default:
            // a mode nobody defined is a fault of the caller; an empty world keeps the
            // frame drawable, so the program goes on and the log says why nothing loaded
            LogPrintf("GameStateHandler: unknown set-up mode %d, an empty world is built\n", this->setupMode);
            Managers::SetupManager::Instance()->SetupEmptyWorld();
            return true;
    }
}

//------------------------------------------------------------------------------
//  A refused game (already logged) leaves the player where they were. Coming
//  from the game itself (loading from inside it), that is the game they left,
//  which leaving saved into the current game. Coming from another state (a
//  menu), the empty world keeps this state whole until its first frame sends
//  the player back there.
//------------------------------------------------------------------------------
void GameStateHandler::SetupWorldAfterRefusal(const zString& prevState)
{
    Managers::SaveGameManager* saveGames = Managers::SaveGameManager::Instance();
    if ((prevState == this->GetName()) && saveGames->CurrentGameExists() && saveGames->ContinueGame())
    {
        return;
    }
    Managers::SetupManager::Instance()->SetupEmptyWorld();
    if (prevState.IsValid() && (prevState != this->GetName()))
    {
        this->returnState = prevState;
    }
}

//------------------------------------------------------------------------------
//  A level inside the game that is open already (a chapter change): the
//  database stays, only the level changes, so the state is told before and
//  after just as the save-game manager tells it for a whole game.
//------------------------------------------------------------------------------
void GameStateHandler::LoadLevelWithProgress()
{
    Loader::Server::Instance()->OpenProgressIndicator();
    Managers::SetupManager::Instance()->SetCurrentLevel(this->levelName);
    Managers::SaveGameManager::SetupWorldBehindProgress(this);
}

//------------------------------------------------------------------------------
void GameStateHandler::OnStateLeave(const zString& nextState)
{
    this->returnState.Delete();
    // left with a change of level asked for (a door, a chapter): the player character belongs
    // to that level now, and the game's file goes there in the same write as the world, also
    // when the program ends before it gets there
    if ((LoadLevel == this->setupMode) && this->levelName.IsValid())
    {
        Managers::SetupManager::Instance()->CleanupWorldForLevel(this->levelName);
    }
    else
    {
        Managers::SetupManager::Instance()->CleanupWorld();
    }

    Game::Server* gameServer = Game::Server::Instance();
    gameServer->RemoveManager(this->vegetationManager);
    gameServer->RemoveManager(this->envEntityManager);
    gameServer->RemoveManager(this->postEffectManager);
    this->vegetationManager = 0;
    this->envEntityManager = 0;
    this->postEffectManager = 0;

    VFX::Server::Instance()->Close();
    zParticleServer2::Instance()->Close();

    StateHandler::OnStateLeave(nextState);
}

//------------------------------------------------------------------------------
zString GameStateHandler::OnFrame()
{
    if (this->returnState.IsValid())
    {
        // the game asked for was refused: nothing of it runs
        const zString state = this->returnState;
        this->returnState.Delete();
        return state;
    }

    zProfiler* prof = this->profilers;
    Input2::InputServer* inputServer = Input2::InputServer::Instance();
    Graphics::Server* graphicsServer = Graphics::Server::Instance();
    Audio::Server* audioServer = Audio::Server::Instance();
    Navigation::Server* navigationServer = Navigation::Server::Instance();
    VFX::Server* vfxServer = VFX::Server::Instance();

    prof[ProfFrame].Start();
    prof[ProfAudio].ResetAccumulator();
    prof[ProfNavigation].ResetAccumulator();
    prof[ProfVFX].ResetAccumulator();

    prof[ProfTimeUpdate].Start();
    Managers::TimeManager::Instance()->Update();
    prof[ProfTimeUpdate].Stop();

    prof[ProfVideoTrigger].Start();
    zVideoServer::Instance()->Trigger();
    prof[ProfVideoTrigger].Stop();

    prof[ProfGraphicsTrigger].Start();
    inputServer->BeginFrame();
    const bool windowOpen = graphicsServer->Trigger();
    inputServer->Trigger();
    prof[ProfGraphicsTrigger].Stop();

    prof[ProfScriptTrigger].Start();
    const bool running = Foundation::Server::Instance()->GetScriptServer()->Trigger();
    prof[ProfScriptTrigger].Stop();

    prof[ProfAudio].Start();
    prof[ProfAudioBeginScene].Start();
    audioServer->BeginScene();
    prof[ProfAudioBeginScene].Stop();
    prof[ProfAudio].StopAndAccumulate();

    prof[ProfNavigation].Start();
    prof[ProfNavigationBeginFrame].Start();
    navigationServer->OnBeginFrame();
    prof[ProfNavigationBeginFrame].Stop();
    prof[ProfNavigation].StopAndAccumulate();

    prof[ProfGameFrame].Start();
    Game::Server::Instance()->OnFrame();
    prof[ProfGameFrame].Stop();

    prof[ProfNavigation].Start();
    prof[ProfNavigationEndFrame].Start();
    navigationServer->OnEndFrame();
    prof[ProfNavigationEndFrame].Stop();
    prof[ProfNavigation].StopAndAccumulate();

    prof[ProfAudio].Start();
    prof[ProfAudioEndScene].Start();
    audioServer->EndScene();
    prof[ProfAudioEndScene].Stop();
    prof[ProfAudio].StopAndAccumulate();

    prof[ProfVFX].Start();
    prof[ProfVFXBeginScene].Start();
    vfxServer->BeginFrame();
    prof[ProfVFXBeginScene].Stop();
    prof[ProfParticleTrigger].Start();
    zParticleServer2::Instance()->Trigger();
    prof[ProfParticleTrigger].Stop();
    prof[ProfVFX].StopAndAccumulate();

    prof[ProfRender].Start();
    prof[ProfGraphicsBeginRender].Start();
    const bool rendering = graphicsServer->BeginRender();
    prof[ProfGraphicsBeginRender].Stop();
    if (rendering)
    {
        prof[ProfUIRender].Start();
        UI::Server::Instance()->Render();
        prof[ProfUIRender].Stop();

        prof[ProfGraphicsRender].Start();
        graphicsServer->Render();
        prof[ProfGraphicsRender].Stop();

        prof[ProfGraphicsRenderDebug].Start();
        this->RenderDebug();
        prof[ProfGraphicsRenderDebug].Stop();

        prof[ProfGraphicsEndRender].Start();
        graphicsServer->EndRender();
        prof[ProfGraphicsEndRender].Stop();
    }

    // also after a frame that could not be drawn: effects keep their time and the input
    // frame opened above must end before the next one begins
    prof[ProfVFX].Start();
    prof[ProfVFXEndScene].Start();
    vfxServer->EndFrame();
    prof[ProfVFXEndScene].Stop();
    prof[ProfVFX].StopAndAccumulate();

    inputServer->EndFrame();
    prof[ProfRender].Stop();
    prof[ProfFrame].Stop();

    if (windowOpen && running)
    {
        return this->GetName();
    }
    return this->exitState;
}

//------------------------------------------------------------------------------
void GameStateHandler::RenderDebug()
{
    const int flags = this->debugRenderFlags;
    if (flags & DebugGraphics)
    {
        Graphics::Server::Instance()->RenderDebug();
    }
    if (flags & DebugPhysics)
    {
        Physics::Server::Instance()->RenderDebug();
    }
    if (flags & DebugNavigation)
    {
        Navigation::Server::Instance()->RenderDebug();
    }
    if (flags & DebugGame)
    {
        Game::Server::Instance()->RenderDebug();
    }
    if (flags & DebugUI)
    {
        UI::Server::Instance()->RenderDebug();
    }
    if (flags & DebugAudio)
    {
        Audio::Server::Instance()->RenderDebug();
    }
    // a recorded frame sequence says which build it shows; the screen during play does not
    zCaptureServer* captureServer = zCaptureServer::Instance();
    if (captureServer && captureServer->IsCapturing())
    {
        this->RenderVersionInfo();
    }
}

//------------------------------------------------------------------------------
void GameStateHandler::RenderVersionInfo()
{
    App* app = App::Instance();
    zString text;
    text.Format("%s Version: %s", app->GetAppName().Get(), app->GetAppVersion().Get());
    zGfxServer2::Instance()->DrawText(text.Get(), vector4(1.0f, 1.0f, 1.0f, 1.0f),
                                      rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)), VersionTextFlags,
                                      false);
}
}
