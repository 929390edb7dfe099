#include "managers/audio/vekaudiomanager.h"

#include "attr/frameworkattributes.h"
#include "audio3/zsound3.h"
#include "audio3/zxactsound3.h"
#include "game/inputtimesource.h"
#include "kernel/zassert.h"
#include "resource/zresource.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekAudioManager, "Managers::VekAudioManager", Game::Manager);

namespace Managers
{
VekAudioManager* VekAudioManager::Singleton = 0;

namespace
{
// the engine loop count of a cue that loops endlessly
const int EndlessLoop = 255;
}

//------------------------------------------------------------------------------
VekAudioManager::VekAudioManager() :
    currentDialogDuration(0.0f),
    currentEffectDuration(0.0f),
    hasDelayedSounds(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekAudioManager::~VekAudioManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

VekAudioManager* VekAudioManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekAudioManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
int VekAudioManager::SubsystemOf(int category)
{
    switch (category)
    {
        case 0:
            return DialogSubsystem;
        case 1:
        case 7:
            return EffectSubsystem;
        case 2:
        case 4:
        case 5:
        case 6:
            return MusicSubsystem;
        default:
            return InvalidCategory;
    }
}

int VekAudioManager::CategoryToChannel(const zString& categoryName)
{
    if (categoryName == "Dialog")
    {
        return DialogSubsystem;
    }
    if ((categoryName == "Effect") || (categoryName == "GuiEffect"))
    {
        return EffectSubsystem;
    }
    if ((categoryName == "Music") || (categoryName == "Ambient") || (categoryName == "Atmo") ||
        (categoryName == "GuiAtmo"))
    {
        return MusicSubsystem;
    }
    return InvalidCategory;
}

//------------------------------------------------------------------------------
VekAudioManager::SubsystemState& VekAudioManager::StateOf(int subsystem)
{
    z_assert((subsystem >= 0) && (subsystem < this->subsystems.Size()));
    return this->subsystems[subsystem];
}

const VekAudioManager::SubsystemState& VekAudioManager::StateOf(int subsystem) const
{
    z_assert((subsystem >= 0) && (subsystem < this->subsystems.Size()));
    return this->subsystems[subsystem];
}

float VekAudioManager::InputTime()
{
    return float(Game::InputTimeSource::Instance()->GetTime());
}

//------------------------------------------------------------------------------
void VekAudioManager::OnActivate()
{
    Game::Manager::OnActivate();
    this->audioServer.set(zAudioServer3::Instance());
    this->subsystems.Clear();
    for (int i = 0; i < 3; i++)
    {
        this->subsystems.Append(SubsystemState());
    }
}

void VekAudioManager::OnDeactivate()
{
    this->StopAllSounds();
    for (int i = 0; i < this->oneShots.Size(); i++)
    {
        this->Forget(this->oneShots[i].get_unsafe());
    }
    this->oneShots.Clear();
    this->subsystems.Clear();
    this->audioServer.set(0);
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
void VekAudioManager::Forget(zSound3* sound)
{
    if (sound)
    {
        sound->Release();
    }
}

void VekAudioManager::ReleaseEndedOneShots()
{
    for (int i = 0; i < this->oneShots.Size();)
    {
        zSound3* sound = this->oneShots[i].get_unsafe();
        // an ended cue is unloaded by the sound server; one still preparing is not playing yet
        if ((0 == sound) || (zResource::Unloaded == sound->GetState()))
        {
            this->oneShots.Erase(i);
            this->Forget(sound);
        }
        else
        {
            i++;
        }
    }
}

//------------------------------------------------------------------------------
void VekAudioManager::PlaySound(int category, const zString& cueName, float delay, Game::Entity* entity)
{
    z_assert(this->audioServer.isvalid());
    const int subsystem = SubsystemOf(category);
    if (cueName == "dummy")
    {
        return;
    }
    SubsystemState& state = this->StateOf(subsystem);
    if (!state.enabled || this->IsSoundPlaying(category, cueName))
    {
        return;
    }
    if (delay > 0.0f)
    {
        DelayedSound delayed;
        delayed.subsystem = subsystem;
        delayed.startTime = InputTime() + delay;
        delayed.cueName = cueName;
        this->delayedSounds.Append(delayed);
        this->hasDelayedSounds = true;
        return;
    }

    zSound3* newSound = this->audioServer->NewSound();
    z_assert(newSound);
    newSound->SetFilename(cueName);
    if (entity)
    {
        newSound->SetTransform(entity->GetMatrix44(Attr::Transform));
        newSound->SetVolume(0.99f);
    }
    // the sound server makes every game cue an XACT sound; its loop count and duration come
    // from the cue
    zXACTSound3* xactSound = static_cast<zXACTSound3*>(newSound);
    newSound->SetAmbient(true);
    if ((EndlessLoop == xactSound->GetLoopCount()) || (MusicSubsystem == subsystem))
    {
        state.sounds.Append(zRef<zSound3>(newSound));
    }
    else
    {
        this->oneShots.Append(zRef<zSound3>(newSound));
    }
    if (DialogSubsystem == subsystem)
    {
        this->currentDialogDuration = xactSound->GetDuration();
    }
    else if (EffectSubsystem == subsystem)
    {
        this->currentEffectDuration = xactSound->GetDuration();
    }
    this->audioServer->StartSound(newSound);
}

//------------------------------------------------------------------------------
void VekAudioManager::OnFrame()
{
    this->ReleaseEndedOneShots();
    if (this->hasDelayedSounds)
    {
        const float now = InputTime();
        for (int i = 0; i < this->delayedSounds.Size(); i++)
        {
            if (this->delayedSounds[i].startTime <= now)
            {
                const DelayedSound due = this->delayedSounds[i];
                this->delayedSounds.Erase(i);
                this->hasDelayedSounds = !this->delayedSounds.IsEmpty();
                this->PlaySound(due.subsystem, due.cueName, 0.0f, 0);
                return;
            }
        }
    }
    Game::Manager::OnFrame();
}

//------------------------------------------------------------------------------
void VekAudioManager::StopAllSounds()
{
    for (int s = 0; s < this->subsystems.Size(); s++)
    {
        zArray<zRef<zSound3>>& sounds = this->subsystems[s].sounds;
        for (int i = 0; i < sounds.Size(); i++)
        {
            zSound3* sound = sounds[i].get_unsafe();
            if (sound)
            {
                static_cast<zXACTSound3*>(sound)->Stop();
                this->Forget(sound);
            }
        }
        sounds.Clear();
    }
}

bool VekAudioManager::IsSoundPlaying(int category, const zString& cueName) const
{
    const SubsystemState& state = this->StateOf(SubsystemOf(category));
    for (int i = 0; i < state.sounds.Size(); i++)
    {
        zSound3* sound = state.sounds[i].get_unsafe();
        if (sound && (sound->GetFilename() == cueName))
        {
            return true;
        }
    }
    return false;
}

bool VekAudioManager::IsCategoryEnabled(const zString& categoryName) const
{
    return this->StateOf(CategoryToChannel(categoryName)).enabled;
}

void VekAudioManager::SetSubsystemEnabled(int subsystem, bool enabled)
{
    this->StateOf(subsystem).enabled = enabled;
}

float VekAudioManager::GetVolume(int category) const
{
    const SubsystemState& state = this->StateOf(SubsystemOf(category));
    return state.enabled ? state.volume : 0.0f;
}

float VekAudioManager::GetCurrentEffectDuration() const
{
    z_assert(this->currentEffectDuration != -1.0f);
    return this->currentEffectDuration;
}
}
