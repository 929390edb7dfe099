#include "managers/cutscene/vekcutscenemanager.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekCutsceneManager, "Managers::VekCutsceneManager", Game::Manager);

namespace Managers
{
VekCutsceneManager* VekCutsceneManager::Singleton = 0;

//------------------------------------------------------------------------------
VekCutsceneManager::VekCutsceneManager() :
    isPlaying(false),
    isIngame(false),
    isPaused(false),
    currentName("[NONE]"),
    fadeOutTime(0.0f),
    fadeOutPending(false),
    lastCameraTransformValid(false)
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
void VekCutsceneManager::StartCutscene(const zString& name, bool ingame)
{
    if (this->isPlaying)
    {
        this->FinishCutscene();
    }
    this->currentName = name;
    this->isIngame = ingame;
    this->isPaused = false;
    this->isPlaying = true;
}

//------------------------------------------------------------------------------
void VekCutsceneManager::FinishCutscene()
{
    this->isPlaying = false;
    this->isPaused = false;
}

//------------------------------------------------------------------------------
bool VekCutsceneManager::IsCutscenePlaying() const
{
    return this->isPlaying;
}

bool VekCutsceneManager::IsCutscenePaused() const
{
    return this->isIngame && this->isPaused;
}

//------------------------------------------------------------------------------
void VekCutsceneManager::PauseCutscene()
{
    if (this->isPlaying && this->isIngame)
    {
        this->isPaused = true;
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

//------------------------------------------------------------------------------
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
void VekCutsceneManager::SetIngameCutscene(Actions::Action* cutscene)
{
    this->ingameCutscene = cutscene;
}

Actions::Action* VekCutsceneManager::GetIngameCutscene() const
{
    z_assert(this->ingameCutscene.isvalid());
    return this->ingameCutscene.get_unsafe();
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
