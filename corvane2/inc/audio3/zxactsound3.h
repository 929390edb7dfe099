#pragma once
//------------------------------------------------------------------------------
//  zXACTSound3: one playing XACT cue (script class "zxactsound3"). Its file
//  name is the cue's name: a plain cue name, or a sound bank's path, a slash
//  and the cue name (see zXACTSoundServer3::FindCue).
//
//  A sound is created without a cue; Start prepares one and plays it (a
//  streamed cue, whose name holds "stream" or "Stream", is played by the next
//  Update once prepared); a cue the engine has stopped is released by the next
//  Update, and the sound may be started again.
//------------------------------------------------------------------------------
#include <cstdint>

#include "audio3/zsound3.h"
#include "kernel/zref.h"

namespace platform
{
struct XactCue;
struct XactTrackInfo;
}
class zXACTSoundServer3;

class zXACTSound3 : public zSound3
{
public:
    // cue state bits
    enum
    {
        StateCreated = 1,
        StatePreparing = 2,
        StatePrepared = 4,
        StatePlaying = 8,
        StateStopping = 16,
        StateStopped = 32,
        StatePaused = 64,
    };

    zXACTSound3();
    ~zXACTSound3() override;

    //--- zResource ------------------------------------------------------------------------
    // nothing to load: the cue is prepared when the sound starts
    bool LoadResource() override;
    void UnloadResource() override;

    //--- zSound3 ---------------------------------------------------------------------------
    void Start() override;
    // stops with the cue's release phase
    void StopPlayback() override;
    void Update() override;
    // a cue that plays and is not paused
    bool IsPlaying() override;
    void Pause() override;

    //--- cue -------------------------------------------------------------------------------
    // finds and prepares the cue; false when the name is unknown or the cue cannot be prepared
    virtual bool PrepareCue();
    virtual void ReleaseCue();
    // stops at once (virtual, like the two queries below: a stand-in sound can answer them
    // without an XACT engine)
    virtual void Stop();
    // the cue's state bits, 0 without a cue
    uint32_t GetState();
    bool IsPreparing();
    bool IsPrepared();
    bool IsPaused();
    // of the first track, in milliseconds; prepares the cue when needed; -1 without a cue
    virtual float GetDuration();
    // of the first track: 255 loops endlessly; -1 without a cue
    virtual int GetLoopCount();
    // positions the cue for the server's listener
    void Update3D();
    // the cue is forgotten without being destroyed (the engine's GUI took it over)
    void ForgetCue();
    bool HasCue() const { return 0 != this->cue; }
    bool IsStartPending() const { return this->startPending; }

private:
    // the cue's first track, preparing the cue when there is none; false without a cue
    bool GetFirstTrack(platform::XactTrackInfo& info);

    bool startPending;  // a cue was prepared and still has to be played
    zAutoRef<zXACTSoundServer3> refSoundServer;  // "/sys/servers/audio"
    platform::XactCue* cue;  // owned; null without a cue
};
