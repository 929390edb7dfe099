#pragma once
//------------------------------------------------------------------------------
//  Managers::VekAudioManager: the game's one place to play and stop sound
//  cues, grouped into three sound subsystems: dialog (0), effect (1) and
//  music (2), each with a switch, a volume and the sounds it tracks.
//
//  A cue's category code names its subsystem: 0 dialog; 1 and 7 (GUI
//  effects) effect; 2, 4, 5, 6 music; anything else none (InvalidCategory).
//  The names the sound objects and actions carry map likewise
//  (CategoryToChannel): "Dialog"; "Effect", "GuiEffect"; "Music",
//  "Ambient", "Atmo", "GuiAtmo".
//
//  A started sound is tracked by its subsystem when its cue loops endlessly
//  or it is music: such a cue is never started twice and stays tracked until
//  it is stopped, also after it ended by itself. One-shot dialog and effect
//  cues are fire-and-forget; the manager keeps the duration of the last one
//  and the last dialog sound, for the windows and the off-voice. Every cue
//  plays without 3D positioning (ambient). A cue with a delay waits in a
//  queue measured on the input time source; one due cue starts per frame.
//
//  The volumes come from the user profile (ApplyProfileVolumes) and drive
//  the engine's master volumes: dialog on Speech, effect on Effect, music on
//  Music. A volume of 0 switches effects or music off; dialog keeps playing.
//
//  It sits on the engine's XACT sound server, which it takes on activation.
//  Sounds it made hold one engine reference each, given back when they are
//  stopped or, for one-shot cues, once they have ended.
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "game/entity.h"
#include "game/manager.h"
#include "kernel/zref.h"

class zSound3;
class zXACTSound3;
class zXACTSoundServer3;

namespace Managers
{
class VekAudioManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekAudioManager);

public:
    // subsystem indexes; InvalidCategory shares their code space
    enum Subsystem
    {
        DialogSubsystem = 0,
        EffectSubsystem = 1,
        MusicSubsystem = 2,
        InvalidCategory = 8,
    };

    // a cue waiting for its start time (seconds on the input time source)
    struct DelayedSound
    {
        int subsystem = 0;
        float startTime = 0.0f;
        zString cueName;
    };

    // fatal when one exists already
    VekAudioManager();
    ~VekAudioManager() override;
    // fatal when none exists
    static VekAudioManager* Instance();
    static bool HasInstance();

    //--- Game::Manager ----------------------------------------------------------------
    // the sound actions Actions::PlaySound and Actions::StopSound
    void SetupAcceptedMessages() override;
    // plays, queues or stops the action's cue, or hands a sound object's action to its entity
    void HandleMessage(Message::Msg* msg) override;
    // takes the engine's XACT sound server; the three subsystems switched on at full volume
    void OnActivate() override;
    // stops every tracked sound and drops the subsystems; the queue stays
    void OnDeactivate() override;
    // starts the first due queued cue, at most one per frame
    void OnFrame() override;
    // a level or game was loaded: every tracked effect but the chapter jingle is stopped
    void OnLoad() override;

    //--- playing and stopping -------------------------------------------------------------
    // plays the cue of the category's subsystem at once (delay 0 or less) or queues it; with an
    // entity the sound takes its "Transform". "dummy", a switched-off subsystem and a cue the
    // subsystem tracks already play nothing
    void PlaySound(int category, const zString& cueName, float delay, Game::Entity* entity);
    // stops the first tracked sound of the cue in the category's subsystem at once
    void StopSound(int category, const zString& cueName);
    // stops the first tracked sound of the cue, looked for in dialog, effect, music, with its
    // release phase; false when none is tracked
    bool StopSoundByName(const zString& cueName);
    // stops the dialog sound started last, with its release phase
    void StopSpeech();
    // stops every tracked sound of the three subsystems at once
    void StopAllSounds();
    // pauses (true) or resumes (false) every tracked effect sound
    void PauseEffectSounds(bool pause);

    //--- queries ----------------------------------------------------------------------------
    // the category's subsystem tracks a sound of the cue
    bool IsSoundPlaying(int category, const zString& cueName) const;
    // the first tracked sound of the cue in the category's subsystem; null for none and for a
    // code of no subsystem. Valid until the sound is stopped
    zSound3* GetSound(int category, const zString& cueName) const;
    zSound3* FindSoundInCategory(int category, const zString& cueName) const;
    // the switch of the subsystem the category name maps to
    bool IsCategoryEnabled(const zString& categoryName) const;
    // the subsystem's volume while it is switched on, else 0
    float GetVolume(int category) const;
    // effect or music: a tracked sound, or a live, active sound object of the subsystem
    // that plays; false for dialog
    bool IsSubsystemBusy(int category) const;
    // the cue's length in milliseconds, -1 when it cannot be prepared
    float GetCueDuration(const zString& cueName) const;
    // milliseconds of the dialog / effect cue started last; fatal when it had none (-1)
    float GetCurrentDialogDuration() const;
    float GetCurrentEffectDuration() const;
    // the sounds waiting for their time, in queue order
    const zArray<DelayedSound>& GetDelayedSounds() const;

    //--- volumes ----------------------------------------------------------------------------
    // stores the volume (clamped to 0..1), sets the engine master volume, restarts the
    // tracked sounds and switches the subsystem (0, 1 or 2) by it; a volume that is no number
    // is taken as 1.0, logged
    void ActivateSubsystemWithVolume(int subsystem, float volume);
    // the user profile's "MusicVolume", "EffectVolume" and "SpeechVolume", in this order
    void ApplyProfileVolumes();
    // the options sliders' feedback: the volume without switching, and an example cue
    void PlayVolumeExample(int subsystem, float volume);
    // switches a subsystem (0, 1 or 2) on or off
    void SetSubsystemEnabled(int subsystem, bool enabled);
    // the volume into the subsystem (0, 1 or 2, clamped to 0..1) and its engine master volume,
    // without switching it or restarting its sounds: what a cancelled options screen puts back
    void SetSubsystemVolume(int subsystem, float volume);
    // the subsystem's stored volume, also while it is switched off
    float GetSubsystemVolume(int subsystem) const;
    // the options opened: the example sounds are let go without being stopped
    void ForgetVolumeExamples();
    // the options closed: the example sounds stop at once and are let go
    void StopVolumeExamples();

    //--- names --------------------------------------------------------------------------------
    // the subsystem index of a category code, InvalidCategory for none
    static int SubsystemOf(int category);
    // the subsystem index of a category name, InvalidCategory for an unknown name
    static int CategoryToChannel(const zString& categoryName);
    // "Dialog", "Effect" or "Music"; "Invalid Subsystem Category given!" for a code of none
    static const char* GetSubsystemName(int category);
    static const char* GetCategoryName(int category);

    // the cue of the chapter jingle the loading screen plays over a load
    static const char* const ChapterJingle;

private:
    struct SubsystemState
    {
        bool enabled = true;
        float volume = 1.0f;
        zArray<zRef<zSound3>> sounds;
    };

    // the subsystem's record; the index must be 0, 1 or 2
    SubsystemState& StateOf(int subsystem);
    const SubsystemState& StateOf(int subsystem) const;
    static float InputTime();
    void Enqueue(int subsystem, const zString& cueName, float delay);
    // a new engine sound of the cue, with our reference; fatal when the server makes none
    zXACTSound3* NewSound(const zString& cueName) const;
    // empties the example records, stopping their sounds at once first when stop is set
    void LetGoOfExamples(bool stop);
    // stops the example sound at once and starts it anew, or makes it of the cue and starts it
    void RestartExample(zRef<zSound3>& example, const char* cueName);
    // the action goes to the live entity whose "CueName" is the cue; logged when there is none
    void ForwardToSoundObject(Message::Msg* msg, const zString& cueName);

    // gives back the engine reference of a sound the manager made
    static void Forget(zSound3* sound);
    // stops it at once, then Forget; nothing for null
    static void StopAndForget(zSound3* sound);
    // the index of the first sound of the cue, -1 for none
    static int FindTracked(const zArray<zRef<zSound3>>& sounds, const zString& cueName);
    // gives back the references of one-shot cues that have ended
    void ReleaseEndedOneShots();

    static VekAudioManager* Singleton;

    zArray<DelayedSound> delayedSounds;
    zRef<zXACTSoundServer3> audioServer;
    zArray<SubsystemState> subsystems;
    float currentDialogDuration;
    zRef<zSound3> currentDialog;  // one of oneShots or a tracked sound; never cleared by us
    float currentEffectDuration;
    bool hasDelayedSounds;
    // each holds one engine reference of ours while set
    zRef<zSound3> speechExample;
    zRef<zSound3> effectExample;
    zRef<zSound3> musicExample;
    // one-shot cues still playing: untracked, but their engine references are ours
    zArray<zRef<zSound3>> oneShots;
};
}
