/*
 * Plays, tracks and stops the game's sound cues in three subsystems (dialog, effect, music), each
 * with its own volume and enabled flag. Requests come as messages or direct calls; a cue starts at
 * once in PlaySound, or waits in a queue that OnFrame works off. Music and endlessly looping cues
 * enter their subsystem's list and stay there until stopped, while the others go to a shared
 * one-shot list that OnFrame clears of ended cues. Both lists and the three volume examples hold
 * engine references that have to be given back with Release. The subsystem states are set up in
 * OnActivate and dropped in OnDeactivate, so playing a cue or changing a volume needs an active
 * manager.
 */
#include "managers/audio/vekaudiomanager.h"

#include <cmath>

#include "actions/audio/playsound.h"
#include "actions/audio/stopsound.h"
#include "actions/trigger/setactive.h"
#include "attr/frameworkattributes.h"
#include "audio/entity.h"
#include "audio3/zxactsound3.h"
#include "audio3/zxactsoundserver3.h"
#include "game/inputtimesource.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "loader/server.h"
#include "loader/userprofile.h"
#include "managers/entitymanager.h"
#include "properties/audio/soundobjectproperty.h"
#include "resource/zresource.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekAudioManager, "Managers::VekAudioManager", Game::Manager);

namespace Managers
{
VekAudioManager* VekAudioManager::Singleton = 0;
const char* const VekAudioManager::ChapterJingle = "kapiteljingle";

namespace
{
// the engine loop count of a cue that loops endlessly
const int EndlessLoop = 255;
// the cues the options' volume sliders play as examples
const char* const SpeechExampleCue = "d_k00_hollisdane_hotspot_2";
const char* const EffectExampleCue = "pickup_axt";
const char* const MusicExampleCue = "Title Theme";

// the engine category whose master volume a subsystem drives
int EngineCategoryOf(int subsystem)
{
    // Whatever is neither dialog nor effect lands on the music category. SetSubsystemVolume
    // therefore goes through the range check of StateOf before it asks for the engine category.
    switch (subsystem)
    {
        case VekAudioManager::DialogSubsystem:
            return zAudioServer3::Speech;
        case VekAudioManager::EffectSubsystem:
            return zAudioServer3::Effect;
        default:
            return zAudioServer3::Music;
    }
}

// a volume of the user profile; the file is the user's to edit, so a text that is no number is
// taken as full volume rather than stopping the program
float ProfileVolume(Loader::UserProfile* profile, const char* key)
{
    // a profile that could not be read, or one that never stored the volume: the default
    if (!profile->IsLoaded() || !profile->GetStream().HasAttr(key))
    {
        return 1.0f;
    }
    const zString text = profile->GetStream().GetString(key);
    const float volume = text.AsFloat();
    // A number outside 0 to 1 passes, since SetSubsystemVolume clamps it later: "2.5" leaves here
    // as 2.5 and ends as 1.0, while "loud" is logged and gives 1.0 at once.
    if (!text.IsValidFloat() || !std::isfinite(volume))
    {
        LogPrintf("VekAudioManager: %s: %s '%s' is no number; 1.0 is taken\n", profile->GetProfileFilePath().Get(),
                  key, text.Get());
        return 1.0f;
    }
    return volume;
}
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

// After OnDeactivate the lists and examples are empty, so nothing is released twice here. The
// current dialog is not released: it is a second pointer to a cue whose reference one of the lists
// holds.
VekAudioManager::~VekAudioManager()
{
    z_assert(Singleton);
    // a manager dropped without deactivation still gives its engine references back
    this->StopAllSounds();
    Forget(this->speechExample.get_unsafe());
    Forget(this->effectExample.get_unsafe());
    Forget(this->musicExample.get_unsafe());
    for (int i = 0; i < this->oneShots.Size(); i++)
    {
        Forget(this->oneShots[i].get_unsafe());
    }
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
    // Folds the category numbers 0 to 7 into the three subsystems; 3 and anything outside gives
    // InvalidCategory. OnFrame and HandleMessage pass a subsystem number where PlaySound takes a
    // category, so each subsystem's own number has to map to itself here.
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

// The counterpart of SubsystemOf for category names as text, such as those in PlaySound messages:
// "GuiAtmo" gives the music subsystem, "GuiEffect" the effect one. An unknown name gives
// InvalidCategory, which HandleMessage asserts against.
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

// The three names are more than log text: IsSubsystemBusy looks for entities whose SoundSubsystem
// attribute equals them, so a changed name here would no longer match the world's sound objects.
const char* VekAudioManager::GetSubsystemName(int category)
{
    switch (SubsystemOf(category))
    {
        case DialogSubsystem:
            return "Dialog";
        case EffectSubsystem:
            return "Effect";
        case MusicSubsystem:
            return "Music";
        default:
            return "Invalid Subsystem Category given!";
    }
}

const char* VekAudioManager::GetCategoryName(int category)
{
    return GetSubsystemName(category);
}

//------------------------------------------------------------------------------
VekAudioManager::SubsystemState& VekAudioManager::StateOf(int subsystem)
{
    // The array is empty while the manager is inactive, so this also catches calls made before
    // OnActivate or after OnDeactivate.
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
void VekAudioManager::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::PlaySound::Id);
    this->RegisterMessage(Actions::StopSound::Id);
    Game::Manager::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void VekAudioManager::OnActivate()
{
    Game::Manager::OnActivate();
    zAudioServer3* server = zAudioServer3::Instance();
    // the manager asks its sounds for XACT cue lengths and loop counts
    z_assert(server->IsA("zxactsoundserver3"));
    this->audioServer.set(static_cast<zXACTSoundServer3*>(server));
    // Each activation starts from default states. Volumes and enabled flags set earlier are gone
    // until ApplyProfileVolumes or another setter is called again.
    this->subsystems.Clear();
    for (int i = 0; i < 3; i++)
    {
        // The position in the array is the subsystem number that StateOf indexes with.
        this->subsystems.Append(SubsystemState());
    }
}

void VekAudioManager::OnDeactivate()
{
    // Has to come before the subsystem list is cleared below: the tracked references are reachable
    // only through it and would otherwise never be released.
    this->StopAllSounds();
    // the examples play only while the options are open; they go with the sound server
    this->StopVolumeExamples();
    for (int i = 0; i < this->oneShots.Size(); i++)
    {
        // One-shots are released without a Stop, unlike the tracked cues above.
        Forget(this->oneShots[i].get_unsafe());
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

// Stops before releasing, because the sound may be gone once its last reference is given back.
// Null is accepted, so callers can pass on whatever an emptied reference yields.
void VekAudioManager::StopAndForget(zSound3* sound)
{
    if (sound)
    {
        static_cast<zXACTSound3*>(sound)->Stop();
        Forget(sound);
    }
}

// Compares with the file name, which NewSound sets to the cue name. Emptied references are
// skipped; the first match wins, and -1 means none.
int VekAudioManager::FindTracked(const zArray<zRef<zSound3>>& sounds, const zString& cueName)
{
    for (int i = 0; i < sounds.Size(); i++)
    {
        zSound3* sound = sounds[i].get_unsafe();
        if (sound && (sound->GetFilename() == cueName))
        {
            return i;
        }
    }
    return -1;
}

void VekAudioManager::ReleaseEndedOneShots()
{
    // The index advances only when nothing was erased, since erasing moves the next entry into the
    // current place.
    for (int i = 0; i < this->oneShots.Size();)
    {
        zSound3* sound = this->oneShots[i].get_unsafe();
        // an ended cue is unloaded by the sound server; one still preparing is not playing yet
        if ((0 == sound) || (zResource::Unloaded == sound->GetState()))
        {
            this->oneShots.Erase(i);
            Forget(sound);
        }
        else
        {
            i++;
        }
    }
}

// The caller gets the reference and has to store it in a list or example, or release it as
// GetCueDuration does.
zXACTSound3* VekAudioManager::NewSound(const zString& cueName) const
{
    zSound3* newSound = this->audioServer->NewSound();
    z_assert(newSound);
    newSound->SetFilename(cueName);
    // the XACT server makes XACT sounds: their loop counts and durations come from the cue
    return static_cast<zXACTSound3*>(newSound);
}

//------------------------------------------------------------------------------
void VekAudioManager::Enqueue(int subsystem, const zString& cueName, float delay)
{
    DelayedSound delayed;
    delayed.subsystem = subsystem;
    // Kept as an absolute time on the input clock, the one OnFrame compares with: a delay of 2.5
    // asked for at 10.0 falls due at 12.5.
    delayed.startTime = InputTime() + delay;
    delayed.cueName = cueName;
    this->delayedSounds.Append(delayed);
    this->hasDelayedSounds = true;
}

// Does nothing when the subsystem is disabled or the cue is already tracked in it. A delayed
// request is tested here and again when it falls due, because OnFrame comes back through this
// method with delay 0.
void VekAudioManager::PlaySound(int category, const zString& cueName, float delay, Game::Entity* entity)
{
    z_assert(this->audioServer.isvalid());
    const int subsystem = SubsystemOf(category);
    // Tested before StateOf, so this placeholder name is accepted even with a category that has no
    // subsystem.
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
        this->Enqueue(subsystem, cueName, delay);
        return;
    }

    zXACTSound3* newSound = this->NewSound(cueName);
    if (entity)
    {
        newSound->SetTransform(entity->GetMatrix44(Attr::Transform));
        newSound->SetVolume(0.99f);
    }
    newSound->SetAmbient(true);
    // Decides who ends the cue. Tracked cues stay until a stop call and block a second start of
    // the same name; a one-shot is dropped once it has ended and may overlap with itself. A music
    // cue is tracked whatever its loop count, an effect only with 255.
    if ((EndlessLoop == newSound->GetLoopCount()) || (MusicSubsystem == subsystem))
    {
        state.sounds.Append(zRef<zSound3>(newSound));
    }
    else
    {
        this->oneShots.Append(zRef<zSound3>(newSound));
    }
    if (DialogSubsystem == subsystem)
    {
        // Overwritten by each new dialog cue and not reset when the cue ends, so the getter tells
        // the length of the last line started, not the time left.
        this->currentDialogDuration = newSound->GetDuration();
        this->currentDialog.set(newSound);
    }
    else if (EffectSubsystem == subsystem)
    {
        this->currentEffectDuration = newSound->GetDuration();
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
            // Entries are tested in the order they were queued, not by start time, and at most one
            // starts per frame. Of two cues due at 12.5, the second starts a frame later at the
            // earliest.
            if (this->delayedSounds[i].startTime <= now)
            {
                // Copied before the erase, which removes the array's own entry; the queue and its
                // flag are up to date before PlaySound runs.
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
void VekAudioManager::OnLoad()
{
    // False before the first activation, when there are no subsystem states yet. Only tracked
    // effects are stopped on a load; music, dialog and one-shots are left alone.
    if (EffectSubsystem < this->subsystems.Size())
    {
        zArray<zRef<zSound3>>& sounds = this->subsystems[EffectSubsystem].sounds;
        for (int i = 0; i < sounds.Size();)
        {
            zSound3* sound = sounds[i].get_unsafe();
            // The chapter jingle is spared so that it plays on across the level load.
            if (sound && (sound->GetFilename() == ChapterJingle))
            {
                i++;
                continue;
            }
            // Taken out of the list first, so that the array no longer refers to the sound when it
            // is released.
            sounds.Erase(i);
            StopAndForget(sound);
        }
    }
    Game::Manager::OnLoad();
}

//------------------------------------------------------------------------------
void VekAudioManager::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Actions::StopSound::Id))
    {
        Actions::StopSound* stop = static_cast<Actions::StopSound*>(msg);
        // Cues of sound objects in the world belong to their entity and are passed on to it; the
        // others are handled by the manager's own lists.
        if (stop->IsSoundObject())
        {
            this->ForwardToSoundObject(msg, stop->GetSoundName());
        }
        else
        {
            this->StopSoundByName(stop->GetSoundName());
        }
        return;
    }
    if (msg->CheckId(Actions::PlaySound::Id))
    {
        Actions::PlaySound* play = static_cast<Actions::PlaySound*>(msg);
        if (play->IsSoundObject())
        {
            this->ForwardToSoundObject(msg, play->GetSoundName());
            return;
        }
        const int subsystem = CategoryToChannel(play->GetSubsystem());
        z_assert(subsystem != this->InvalidCategory);
        if (play->GetDelay() > 0.0f)
        {
            // Queued without a look at the enabled flag; PlaySound tests it when the cue falls
            // due.
            this->Enqueue(subsystem, play->GetSoundName(), play->GetDelay());
        }
        else
        {
            this->PlaySound(subsystem, play->GetSoundName(), 0.0f, 0);
        }
        return;
    }
    Game::Manager::HandleMessage(msg);
}

void VekAudioManager::ForwardToSoundObject(Message::Msg* msg, const zString& cueName)
{
    // The entity is found by its CueName attribute and gets the very message that came in. With no
    // such entity the message is logged and dropped.
    Ptr<Game::Entity> entity =
        EntityManager::Instance()->GetEntityByAttr(Attr::Attribute(Attr::CueName, cueName), true, false);
    if (!entity.isvalid())
    {
        LogMessage("VekAudioManager: no sound object plays the cue '%s'", cueName.Get());
        return;
    }
    entity->HandleMessage(msg);
}

//------------------------------------------------------------------------------
void VekAudioManager::StopSound(int category, const zString& cueName)
{
    // Finds tracked cues only: a one-shot of this name plays on to its end. A category without a
    // subsystem fails the assertion in StateOf.
    zArray<zRef<zSound3>>& sounds = this->StateOf(SubsystemOf(category)).sounds;
    const int index = FindTracked(sounds, cueName);
    if (index >= 0)
    {
        zSound3* sound = sounds[index].get_unsafe();
        sounds.Erase(index);
        StopAndForget(sound);
    }
}

// Searches the subsystems in index order and stops the first match only. One-shots are not
// searched, so false can also mean that a cue of this name is playing as one.
bool VekAudioManager::StopSoundByName(const zString& cueName)
{
    z_assert(this->audioServer.isvalid());
    for (int s = 0; s < this->subsystems.Size(); s++)
    {
        zArray<zRef<zSound3>>& sounds = this->subsystems[s].sounds;
        const int index = FindTracked(sounds, cueName);
        if (index >= 0)
        {
            zSound3* sound = sounds[index].get_unsafe();
            sounds.Erase(index);
            this->audioServer->StopSound(sound);
            Forget(sound);
            return true;
        }
    }
    return false;
}

void VekAudioManager::StopSpeech()
{
    z_assert(this->audioServer.isvalid());
    // Only the latest dialog cue is stopped. Its reference stays in the list that holds it, and is
    // given back from there.
    if (this->currentDialog.isvalid())
    {
        this->audioServer->StopSound(this->currentDialog.get());
    }
}

void VekAudioManager::StopAllSounds()
{
    for (int s = 0; s < this->subsystems.Size(); s++)
    {
        zArray<zRef<zSound3>>& sounds = this->subsystems[s].sounds;
        // taken out first: the references must not see the array while sounds die
        zArray<zRef<zSound3>> stopping = sounds;
        sounds.Clear();
        for (int i = 0; i < stopping.Size(); i++)
        {
            StopAndForget(stopping[i].get_unsafe());
        }
    }
}

// Reaches the tracked effects only; one-shot effects run on during a pause.
void VekAudioManager::PauseEffectSounds(bool pause)
{
    zArray<zRef<zSound3>>& sounds = this->StateOf(EffectSubsystem).sounds;
    for (int i = 0; i < sounds.Size(); i++)
    {
        zSound3* sound = sounds[i].get_unsafe();
        if (!sound)
        {
            continue;
        }
        if (pause)
        {
            sound->Pause();
        }
        else
        {
            // the engine's start resumes a paused cue
            sound->Start();
        }
    }
}

//------------------------------------------------------------------------------
zSound3* VekAudioManager::GetSound(int category, const zString& cueName) const
{
    const int subsystem = SubsystemOf(category);
    // Unlike StateOf, this takes an invalid category or an inactive manager as "not found", so
    // IsSoundPlaying can be asked at any time.
    if ((subsystem < 0) || (subsystem >= this->subsystems.Size()))
    {
        return 0;
    }
    const zArray<zRef<zSound3>>& sounds = this->subsystems[subsystem].sounds;
    const int index = FindTracked(sounds, cueName);
    return (index >= 0) ? sounds[index].get_unsafe() : 0;
}

zSound3* VekAudioManager::FindSoundInCategory(int category, const zString& cueName) const
{
    return this->GetSound(category, cueName);
}

// True means tracked, not audible: a paused cue counts, a one-shot never does.
bool VekAudioManager::IsSoundPlaying(int category, const zString& cueName) const
{
    return 0 != this->GetSound(category, cueName);
}

bool VekAudioManager::IsCategoryEnabled(const zString& categoryName) const
{
    return this->StateOf(CategoryToChannel(categoryName)).enabled;
}

// The effective volume, 0 while the subsystem is disabled. GetSubsystemVolume gives the stored
// value regardless of the flag.
float VekAudioManager::GetVolume(int category) const
{
    const SubsystemState& state = this->StateOf(SubsystemOf(category));
    return state.enabled ? state.volume : 0.0f;
}

bool VekAudioManager::IsSubsystemBusy(int category) const
{
    const int subsystem = SubsystemOf(category);
    // Dialog is never reported as busy, and neither is a category without a subsystem.
    if ((EffectSubsystem != subsystem) && (MusicSubsystem != subsystem))
    {
        return false;
    }
    if (!this->StateOf(subsystem).sounds.IsEmpty())
    {
        return true;
    }
    // The manager's own list is empty here, so what is left are the world's sound objects of this
    // subsystem. Only active ones whose sound is playing count.
    const zArray<Ptr<Game::Entity>> objects = EntityManager::Instance()->GetEntitiesByAttr(
        Attr::Attribute(Attr::SoundSubsystem, zString(GetSubsystemName(subsystem))), true, false);
    for (int i = 0; i < objects.Size(); i++)
    {
        Game::Entity* object = objects[i].get_unsafe();
        if (!object->HasAttr(Attr::Active) || !object->GetBool(Attr::Active))
        {
            continue;
        }
        Properties::SoundObjectProperty* soundProp = static_cast<Properties::SoundObjectProperty*>(
            object->FindProperty(Properties::SoundObjectProperty::RTTI));
        z_assert(soundProp);
        Audio::Entity* sound = soundProp->GetSound();
        if (sound && sound->IsPlaying())
        {
            return true;
        }
    }
    return false;
}

float VekAudioManager::GetCueDuration(const zString& cueName) const
{
    // A sound is made only to be asked for its length: it is never started or put into a list, and
    // its reference is given back right away.
    zXACTSound3* probe = this->NewSound(cueName);
    const float duration = probe->GetDuration();
    probe->Release();
    return duration;
}

float VekAudioManager::GetCurrentDialogDuration() const
{
    z_assert(this->currentDialogDuration != -1.0f);
    return this->currentDialogDuration;
}

float VekAudioManager::GetCurrentEffectDuration() const
{
    z_assert(this->currentEffectDuration != -1.0f);
    return this->currentEffectDuration;
}

const zArray<VekAudioManager::DelayedSound>& VekAudioManager::GetDelayedSounds() const
{
    return this->delayedSounds;
}

//------------------------------------------------------------------------------
void VekAudioManager::SetSubsystemVolume(int subsystem, float volume)
{
    if (volume < 0.0f)
    {
        volume = 0.0f;
    }
    else if (volume > 1.0f)
    {
        volume = 1.0f;
    }
    this->StateOf(subsystem).volume = volume;
    this->audioServer->SetMasterVolume(EngineCategoryOf(subsystem), volume);
}

void VekAudioManager::ActivateSubsystemWithVolume(int subsystem, float volume)
{
    z_assert(this->audioServer.isvalid());
    // Tested before the clamp, because a NaN compares false with both bounds and would reach the
    // engine unchanged. Infinities are also replaced by 1.0 here, not clamped.
    if (!std::isfinite(volume))
    {
        LogPrintf("VekAudioManager::ActivateSubsystemWithVolume: the volume of subsystem %d is no number; "
                  "1.0 is taken\n",
                  subsystem);
        volume = 1.0f;
    }
    // The master volume has to be set before the cues restart below, or they would start with the
    // old one.
    this->SetSubsystemVolume(subsystem, volume);
    SubsystemState& state = this->StateOf(subsystem);
    // the tracked cues start anew so that they take the new volume
    for (int i = 0; i < state.sounds.Size(); i++)
    {
        zXACTSound3* sound = static_cast<zXACTSound3*>(state.sounds[i].get_unsafe());
        if (sound)
        {
            sound->Stop();
            sound->Start();
        }
    }
    if (0.0f == volume)
    {
        // speech still plays at volume 0: the story waits for spoken lines to end
        if (DialogSubsystem != subsystem)
        {
            // Keeps new cues from starting, as PlaySound returns early for a disabled subsystem.
            // The cues already tracked stay in the list, and a later call with 0.3, say, enables
            // the subsystem again.
            state.enabled = false;
        }
    }
    else
    {
        state.enabled = true;
    }
}

void VekAudioManager::ApplyProfileVolumes()
{
    Loader::UserProfile* userProfile =
        Loader::Server::HasInstance() ? Loader::Server::Instance()->GetUserProfile() : 0;
    // A user profile is required: the fallback to 1.0 covers a profile that is not loaded or lacks
    // a value, not a loader server without one.
    z_assert(userProfile);
    this->ActivateSubsystemWithVolume(MusicSubsystem, ProfileVolume(userProfile, "MusicVolume"));
    this->ActivateSubsystemWithVolume(EffectSubsystem, ProfileVolume(userProfile, "EffectVolume"));
    this->ActivateSubsystemWithVolume(DialogSubsystem, ProfileVolume(userProfile, "SpeechVolume"));
}

void VekAudioManager::RestartExample(zRef<zSound3>& example, const char* cueName)
{
    // An example made earlier is started again from the beginning, so repeated slider moves use
    // one sound and not a new one each time.
    if (example.isvalid())
    {
        static_cast<zXACTSound3*>(example.get())->Stop();
        example->Start();
        return;
    }
    zXACTSound3* sound = this->NewSound(cueName);
    // The example keeps the reference until LetGoOfExamples. It is in no subsystem list, so
    // StopAllSounds and IsSubsystemBusy do not see it.
    example.set(sound);
    z_assert(example.isvalid());
    sound->SetAmbient(true);
    sound->Start();
}

void VekAudioManager::PlayVolumeExample(int subsystem, float volume)
{
    z_assert(this->audioServer.isvalid());
    this->SetSubsystemVolume(subsystem, volume);
    if (DialogSubsystem == subsystem)
    {
        this->RestartExample(this->speechExample, SpeechExampleCue);
        return;
    }
    if (EffectSubsystem == subsystem)
    {
        // Effects already tracked, or played by a sound object, serve as the example themselves.
        // Otherwise each call restarts the example cue, whereas the music example below is left
        // running.
        if (!this->IsSubsystemBusy(EffectSubsystem))
        {
            this->RestartExample(this->effectExample, EffectExampleCue);
        }
        return;
    }
    // while any music is tracked (the title theme among it) or a music object plays, the music
    // itself is the example; a running example keeps playing
    if (this->IsSubsystemBusy(MusicSubsystem) || this->musicExample.isvalid())
    {
        return;
    }
    this->RestartExample(this->musicExample, MusicExampleCue);
}

float VekAudioManager::GetSubsystemVolume(int subsystem) const
{
    return this->StateOf(subsystem).volume;
}

void VekAudioManager::LetGoOfExamples(bool stop)
{
    zRef<zSound3>* examples[3] = {&this->speechExample, &this->effectExample, &this->musicExample};
    for (zRef<zSound3>* example : examples)
    {
        // The pointer is fetched before the reference is cleared, as it could not be reached
        // afterwards. With the reference empty, the next RestartExample makes a new sound.
        zSound3* sound = example->get_unsafe();
        example->set(0);
        if (stop)
        {
            StopAndForget(sound);
        }
        else
        {
            Forget(sound);
        }
    }
}

// Gives the references back without a Stop; StopVolumeExamples is the one that ends the cues
// first.
void VekAudioManager::ForgetVolumeExamples()
{
    this->LetGoOfExamples(false);
}

void VekAudioManager::StopVolumeExamples()
{
    this->LetGoOfExamples(true);
}

// Sets the flag alone: the stored volume stays, and cues already running are not stopped.
void VekAudioManager::SetSubsystemEnabled(int subsystem, bool enabled)
{
    this->StateOf(subsystem).enabled = enabled;
}
}
