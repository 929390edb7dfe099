#include "managers/cutscene/vekcutscenemanager.h"

#include "actions/script/runactionscript.h"
#include "attr/frameworkattributes.h"
#include "db2/reader.h"
#include "file/zfileserver2.h"
#include "game/guitimesource.h"
#include "input2/inputserver.h"
#include "input2/keyboard.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/story/actionmanager.h"
#include "managers/timemanager.h"
#include "managers/variables/vektimermanager.h"
#include "ui/console.h"
#include "vfx/guieffect.h"
#include "vfx/server.h"
#include "video/zvideoserver.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekCutsceneManager, "Managers::VekCutsceneManager", Game::Manager);

namespace Attr
{
const StringAttributeDefinition FinishActions("FinishActions", ReadOnly, zString());
}

namespace Managers
{
VekCutsceneManager* VekCutsceneManager::Singleton = 0;

namespace
{
const char* const CutsceneTable = "_Template_CutScenes";
const char* const ManagerCutsceneTimer = "globalCutscene";
// the game state of a playing cut-scene, and the one left behind
const int CutsceneState = 6;
const int DefaultState = 0;
}

//------------------------------------------------------------------------------
VekCutsceneManager::VekCutsceneManager() :
    currentIndex(-1),
    isPlaying(false),
    isIngame(false),
    startPending(false),
    currentName("[NONE]"),
    lastCameraTransformValid(false),
    ingameScript("[NONE]"),
    fadeOutTime(0.0f),
    fadeOutPending(false),
    finishing(false),
    leaving(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekCutsceneManager::~VekCutsceneManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekCutsceneManager* VekCutsceneManager::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

bool VekCutsceneManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekCutsceneManager::OnActivate()
{
    Game::Manager::OnActivate();
    this->timeSource = Game::CutsceneTimeSource::Create();
    z_assert2(TimeManager::HasInstance(), "timeManager");
    TimeManager::Instance()->AttachTimeSource(this->timeSource);
}

void VekCutsceneManager::OnDeactivate()
{
    if (this->IsCutscenePlaying())
    {
        // the world goes with the managers: a script not begun yet is not begun now
        this->startPending = false;
        this->FinishCutscene();
    }
    z_assert2(TimeManager::HasInstance(), "timeManager");
    if (this->timeSource.isvalid())
    {
        TimeManager::Instance()->RemoveTimeSource(this->timeSource);
    }
    this->timeSource = 0;
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
//  The rows are appended: a second load keeps the first's, and a lookup
//  finds the first row of an id. The table is the game's own data: a row
//  without one of its columns stops the program.
//------------------------------------------------------------------------------
void VekCutsceneManager::OnLoad()
{
    Game::Manager::OnLoad();
    Ptr<Db2::Reader> dbReader = Db2::Reader::Create();
    dbReader->SetTableName(CutsceneTable);
    dbReader->Open();
    for (int row = 0; row < dbReader->GetNumRows(); row++)
    {
        dbReader->SetToRow(row);
        CutsceneEntry entry;
        z_assert(dbReader->HasAttr(Attr::Id));
        entry.id = dbReader->GetString(Attr::Id);
        z_assert(dbReader->HasAttr(Attr::Name));
        entry.name = dbReader->GetString(Attr::Name);
        z_assert(dbReader->HasAttr(Attr::FinishActions));
        // one action per part, so that blank parts between the ";" make none
        const zArray<zString> parts = dbReader->GetString(Attr::FinishActions).Tokenize(";");
        for (int i = 0; i < parts.Size(); i++)
        {
            zString part = parts[i];
            part.Trim(" \t\r\n");
            if (part.IsEmpty())
            {
                continue;
            }
            zArray<Ptr<Actions::Action>> made = Actions::Action::CreateActionListFromString(part);
            for (int k = 0; k < made.Size(); k++)
            {
                made[k]->AssertValid();
                entry.finishActions.Append(made[k]);
            }
        }
        this->cutScenes.Append(entry);
    }
    dbReader->Close();
}

//------------------------------------------------------------------------------
void VekCutsceneManager::StartCutscene(const zString& name, bool ingame)
{
    SetCameraTransitions(false);
    CloseWindowsOverTheGame();
    this->finishing = false;
    this->currentName = name;
    if (this->IsCutscenePlaying())
    {
        this->FinishCutscene();
        // the old scene's end left the guard set; the new scene must be finishable
        this->finishing = false;
    }
    if (UserInteraction::HasInstance())
    {
        UserInteraction::Instance()->SetGameState(CutsceneState, false);
    }
    if (ingame)
    {
        this->StartIngameCutscene(name);
        return;
    }

    this->currentIndex = -1;
    for (int i = 0; i < this->cutScenes.Size(); i++)
    {
        if (this->cutScenes[i].id == name)
        {
            this->currentIndex = i;
            break;
        }
    }
    z_assert2(this->currentIndex >= 0, "UNKNOWN CUTSCENE ID!!!");
    TimeManager::Instance()->Pause();
    // a movie that cannot play leaves the video server idle: the next frame ends the scene
    this->PlayMovie(this->cutScenes[this->currentIndex]);
    this->isPlaying = true;
}

//------------------------------------------------------------------------------
//  A scene is there to be watched: the windows a player may have opened on
//  the way to it (Tobin still walking to where it begins) would hide it to
//  its end. They close before the scene's state is set, so that each leaves
//  its own game state first.
//------------------------------------------------------------------------------
void VekCutsceneManager::CloseWindowsOverTheGame()
{
    VekInventoryManager::PutAwayWhatLiesOverPlay();
}

//------------------------------------------------------------------------------
void VekCutsceneManager::StartIngameCutscene(const zString& name)
{
    z_assert(!this->ingameCutscene.isvalid());
    VekTimerManager::Instance()->AddTimer(ManagerCutsceneTimer, true);
    if (this->timeSource.isvalid())
    {
        this->timeSource->Continue();
    }
    this->isPlaying = true;
    this->isIngame = true;
    this->ingameCutscene = Game::Cutscene::Create();
    this->ingameScript = name;
    this->startPending = true;
}

//------------------------------------------------------------------------------
bool VekCutsceneManager::PlayMovie(const CutsceneEntry& entry)
{
    zString file;
    file.Format("movies:%s", entry.name.Get());
    if (!zVideoServer::HasInstance())
    {
        LogPrintf("VekCutsceneManager: no video server to play '%s' of cut-scene '%s'\n", file.Get(), entry.id.Get());
        return false;
    }
    if (!zFileServer2::Instance()->FileExists(file))
    {
        LogPrintf("VekCutsceneManager: movie '%s' of cut-scene '%s' not found; the cut-scene ends\n", file.Get(),
                  entry.id.Get());
        return false;
    }
    zVideoServer* video = zVideoServer::Instance();
    video->SetEnableScaling(true);
    if (!video->PlayFile(file.Get()))
    {
        LogPrintf("VekCutsceneManager: movie '%s' of cut-scene '%s' cannot be played; the cut-scene ends\n",
                  file.Get(), entry.id.Get());
        return false;
    }
    return true;
}

void VekCutsceneManager::StopMovie()
{
    if (zVideoServer::HasInstance() && zVideoServer::Instance()->IsPlaying())
    {
        zVideoServer::Instance()->Stop();
    }
    ShowBlackScreen();
}

//------------------------------------------------------------------------------
//  Covers the screen after a movie until the camera manager's next fade-in
//  removes the effect by its name.
//------------------------------------------------------------------------------
void VekCutsceneManager::ShowBlackScreen()
{
    if (!VFX::Server::HasInstance() || !Game::GuiTimeSource::HasInstance())
    {
        return;
    }
    Ptr<VFX::GuiEffect> effect = VFX::GuiEffect::Create();
    effect->SetResourceName("gui/black_screen");
    effect->SetName("blackscreen");
    effect->SetDuration(100.0);
    effect->SetTimeSource(Game::GuiTimeSource::Instance());
    VFX::Server::Instance()->AttachEffect(effect.get());
}

//------------------------------------------------------------------------------
void VekCutsceneManager::OnFrame()
{
    Game::Manager::OnFrame();
    // held: what runs below may take this manager off the game server
    Ptr<VekCutsceneManager> self(this);
    if (this->startPending)
    {
        this->RunIngameScript();
    }
    if (!this->isPlaying)
    {
        return;
    }
    if (this->cameraEntity.isvalid() && this->cameraEntity->HasAttr(Attr::Transform))
    {
        this->SetLastCameraTransform(this->cameraEntity->GetMatrix44(Attr::Transform));
    }
    if (this->isIngame)
    {
        z_assert(this->ingameCutscene.isvalid());
        if (!ActionManager::Instance()->IsTimedSequenceRunning())
        {
            if (this->fadeOutPending && VekCameraManager::HasInstance() &&
                !VekCameraManager::Instance()->IsFading())
            {
                this->fadeOutPending = false;
            }
            this->FinishCutscene();
        }
        return;
    }
    if (zVideoServer::HasInstance() && zVideoServer::Instance()->IsPlaying())
    {
        if (this->SkipKeyWentDown())
        {
            this->StopMovie();
        }
        return;
    }
    this->EndVideo();
    LeaveCutsceneState();
}

//------------------------------------------------------------------------------
bool VekCutsceneManager::SkipKeyWentDown() const
{
    Input2::Keyboard* keyboard =
        Input2::InputServer::HasInstance() ? Input2::InputServer::Instance()->GetKeyboard() : 0;
    return (0 != keyboard) && (keyboard->KeyDown(Input2::Escape) || keyboard->KeyDown(Input2::Space));
}

//------------------------------------------------------------------------------
//  The script's opening (up to its first mark) runs inside this call, and
//  names the participants before the cut-scene starts.
//------------------------------------------------------------------------------
void VekCutsceneManager::RunIngameScript()
{
    Ptr<Actions::RunActionScript> run = Actions::RunActionScript::Create();
    run->SetScript(this->ingameScript);
    run->SetUseTimedSequence(true);
    run->Execute();
    if (UI::Console::HasInstance())
    {
        UI::Console::Instance()->Printf("CUTSCENEMANAGER: Start Cutscene %s", this->ingameScript.Get());
    }
    // the opening may have finished the scene already
    if (this->ingameCutscene.isvalid())
    {
        this->ingameCutscene->Start();
    }
    this->startPending = false;
}

//------------------------------------------------------------------------------
void VekCutsceneManager::EndVideo()
{
    TimeManager::Instance()->Continue();
    this->isPlaying = false;
    z_assert2((this->currentIndex >= 0) && (this->currentIndex < this->cutScenes.Size()),
              "UNKNOWN CUTSCENE INDEX!!!");
    // a copy: a finish action may start another cut-scene
    const zArray<Ptr<Actions::Action>> actions = this->cutScenes[this->currentIndex].finishActions;
    this->HandOver(actions);
}

//------------------------------------------------------------------------------
void VekCutsceneManager::FinishCutscene()
{
    if (this->finishing)
    {
        return;
    }
    this->finishing = true;
    Ptr<VekCutsceneManager> self(this);
    if (this->startPending && ActionManager::HasInstance())
    {
        // ended before its first frame (the game left in the frame it began): its script
        // runs now, so that its whole time line and what it hands on at its end still happen
        this->RunIngameScript();
    }
    if (this->isIngame && ActionManager::HasInstance())
    {
        ActionManager::Instance()->FinishTimedSequence();
    }
    if (this->isPlaying && this->isIngame)
    {
        TimeManager::Instance()->Continue();
        this->isPlaying = false;
        this->startPending = false;
        if (UI::Console::HasInstance())
        {
            UI::Console::Instance()->Printf("CUTSCENEMANAGER: Finish Cutscene");
        }
        Ptr<Game::Cutscene> ending = this->ingameCutscene;
        ending->Finish();
        this->ingameCutscene = 0;
        this->isIngame = false;
        this->currentName = "";
        if (!this->deferredActions.IsEmpty())
        {
            const zArray<Ptr<Actions::Action>> deferred = this->deferredActions;
            this->deferredActions.Clear();
            this->HandOver(deferred);
        }
    }
    else if (this->isPlaying)
    {
        this->StopMovie();
        this->EndVideo();
    }
    SetCameraTransitions(true);
    LeaveCutsceneState();
}

//------------------------------------------------------------------------------
void VekCutsceneManager::LeaveCutscene()
{
    if (!this->IsCutscenePlaying())
    {
        return;
    }
    Ptr<VekCutsceneManager> self(this);
    this->leaving = true;
    this->FinishCutscene();
    this->leaving = false;
}

//------------------------------------------------------------------------------
//  What a scene hands on at its end is the story going on in front of the
//  player (the story's closing line, a fade back into play): run while the
//  game is being left, it would be shown to nobody, and the game taken up
//  again would go on after it. Kept untriggered with the action manager's
//  running actions, it is saved with the game and runs in its first frame.
//------------------------------------------------------------------------------
void VekCutsceneManager::HandOver(const zArray<Ptr<Actions::Action>>& actions) const
{
    const bool keep = this->leaving && ActionManager::HasInstance();
    for (int i = 0; i < actions.Size(); i++)
    {
        if (keep)
        {
            ActionManager::Instance()->KeepAction(actions[i]);
        }
        else
        {
            actions[i]->Execute();
        }
    }
}

void VekCutsceneManager::SetCameraTransitions(bool enabled)
{
    if (VekCameraManager::HasInstance())
    {
        VekCameraManager::Instance()->SetTransitionsEnabled(enabled);
    }
}

void VekCutsceneManager::LeaveCutsceneState()
{
    if (UserInteraction::HasInstance())
    {
        UserInteraction::Instance()->ResetGameState(DefaultState, CutsceneState);
    }
}

//------------------------------------------------------------------------------
bool VekCutsceneManager::IsCutscenePlaying() const
{
    return this->isPlaying;
}

bool VekCutsceneManager::IsCutscenePaused() const
{
    return this->isIngame && this->ingameCutscene.isvalid() && this->ingameCutscene->IsPaused();
}

void VekCutsceneManager::PauseCutscene()
{
    if (this->isPlaying && this->isIngame && this->ingameCutscene.isvalid())
    {
        this->ingameCutscene->Pause();
    }
}

void VekCutsceneManager::ContinueCutscene()
{
    if (this->isPlaying && this->isIngame && this->ingameCutscene.isvalid())
    {
        this->ingameCutscene->Continue();
    }
}

Game::Cutscene* VekCutsceneManager::GetIngameCutscene() const
{
    z_assert(this->ingameCutscene.isvalid());
    return this->ingameCutscene.get_unsafe();
}

void VekCutsceneManager::ExecuteParticipantsForcedActions()
{
    if (this->ingameCutscene.isvalid())
    {
        Ptr<Game::Cutscene> cutscene = this->ingameCutscene;
        cutscene->ExecuteForcedActions();
    }
}

//------------------------------------------------------------------------------
const zString& VekCutsceneManager::GetCurrentName() const
{
    return this->currentName;
}

bool VekCutsceneManager::IsIngame() const
{
    return this->isIngame;
}

//------------------------------------------------------------------------------
void VekCutsceneManager::SetCameraEntity(Game::Entity* entity)
{
    this->cameraEntity = entity;
}

Game::Entity* VekCutsceneManager::GetCameraEntity() const
{
    return this->cameraEntity.get_unsafe();
}

void VekCutsceneManager::SetFadeOut(float seconds)
{
    this->fadeOutPending = true;
    this->fadeOutTime = seconds;
}

bool VekCutsceneManager::IsFadeOutPending() const
{
    return this->fadeOutPending;
}

float VekCutsceneManager::GetFadeOutTime() const
{
    return this->fadeOutTime;
}

//------------------------------------------------------------------------------
void VekCutsceneManager::SetDeferredActions(const zArray<Ptr<Actions::Action>>& actions)
{
    this->deferredActions = actions;
}

const zArray<Ptr<Actions::Action>>& VekCutsceneManager::GetDeferredActions() const
{
    return this->deferredActions;
}
}
