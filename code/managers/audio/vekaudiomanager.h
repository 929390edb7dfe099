#pragma once
//------------------------------------------------------------------------------
//  Managers::VekAudioManager: the game's one place to play and stop sound
//  cues, grouped into three sound subsystems: dialog (0), effect (1) and
//  music (2), each with a switch and the sounds it tracks.
//
//  A cue's category code names its subsystem: 0 dialog; 1 and 7 (GUI
//  effects) effect; 2, 4, 5, 6 music; anything else none (InvalidCategory).
//  The names the sound objects and actions carry map likewise
//  (CategoryToChannel): "Dialog"; "Effect", "GuiEffect"; "Music",
//  "Ambient", "Atmo", "GuiAtmo".
//
//  A started sound is tracked by its subsystem when its cue loops endlessly
//  or it is music: such a cue is never started twice and stays tracked until
//  it is stopped. One-shot dialog and effect cues are fire-and-forget; the
//  manager keeps only the duration of the last one. Every cue plays without
//  3D positioning (ambient). A cue with a delay waits in a queue measured on
//  the input time source; one due cue starts per frame.
//
//  What it holds so far serves the sound and step actions: playing, the
//  switches, the tracking and the queue. The volumes of the user profile and
//  the options' example sounds come with the options screens.
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "audio3/zaudioserver3.h"
#include "game/entity.h"
#include "game/manager.h"
#include "kernel/zref.h"

class zSound3;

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

    // fatal when one exists already
    VekAudioManager();
    ~VekAudioManager() override;
    // fatal when none exists
    static VekAudioManager* Instance();
    static bool HasInstance();

    // takes the engine's sound server; the three subsystems switched on at full volume
    void OnActivate() override;
    // stops every tracked sound and drops the subsystems; the queue stays
    void OnDeactivate() override;
    // starts the first due queued cue, at most one per frame
    void OnFrame() override;

    // plays the cue of the category's subsystem at once (delay 0 or less) or queues it; with an
    // entity the sound takes its "Transform". "dummy", a switched-off subsystem and a cue the
    // subsystem tracks already play nothing
    void PlaySound(int category, const zString& cueName, float delay, Game::Entity* entity);
    // stops every tracked sound of the three subsystems at once
    void StopAllSounds();
    // the category's subsystem tracks a sound of the cue
    bool IsSoundPlaying(int category, const zString& cueName) const;
    // the switch of the subsystem the category name maps to
    bool IsCategoryEnabled(const zString& categoryName) const;
    // switches a subsystem (0, 1 or 2) on or off
    void SetSubsystemEnabled(int subsystem, bool enabled);
    // milliseconds of the effect cue started last (-1 when it had none)
    float GetCurrentEffectDuration() const;
    // the volume of the category's subsystem, 0 while it is switched off (the user profile keeps it)
    float GetVolume(int category) const;

    // the subsystem index of a category code, InvalidCategory for none
    static int SubsystemOf(int category);
    // the subsystem index of a category name, InvalidCategory for an unknown name
    static int CategoryToChannel(const zString& categoryName);

private:
    struct SubsystemState
    {
        bool enabled = true;
        float volume = 1.0f;
        zArray<zRef<zSound3>> sounds;
    };
    struct DelayedSound
    {
        int subsystem = 0;
        float startTime = 0.0f;
        zString cueName;
    };

    // the subsystem's record; the index must be 0, 1 or 2
    SubsystemState& StateOf(int subsystem);
    const SubsystemState& StateOf(int subsystem) const;
    static float InputTime();

    static VekAudioManager* Singleton;

    // a sound the manager started and holds the engine reference of until it is stopped or, for
    // one-shot cues, has ended
    void Forget(zSound3* sound);
    // gives back the references of one-shot cues that have ended
    void ReleaseEndedOneShots();

    zArray<DelayedSound> delayedSounds;
    zRef<zAudioServer3> audioServer;
    zArray<SubsystemState> subsystems;
    float currentDialogDuration;
    float currentEffectDuration;
    bool hasDelayedSounds;
    // one-shot cues still playing: untracked, but their engine references are ours
    zArray<zRef<zSound3>> oneShots;
};
}
FOUNDATION_REGISTER_CLASS(Managers::VekAudioManager);
