/*
 * Plays one XACT cue for a sound object and keeps its 3D placement current. Start finds and
 * prepares the cue through the sound server, then plays it at once or, for a streamed cue, leaves
 * startPending set. The server calls Update at the end of each scene, which releases a stopped
 * cue, refreshes its position and retries a pending start. A null cue is a normal state meaning
 * that nothing is prepared.
 */
#include "audio3/zxactsound3.h"

#include <cmath>

#include "audio3/zxactsoundbank.h"
#include "audio3/zxactsoundserver3.h"
#include "kernel/zassert.h"
#include "kernel/zmodule.h"
#include "kernel/zstrutil.h"
#include "platform/audio/xact.h"
#include "zsoundresult.h"

z_implement_class(zxactsound3, zXACTSound3, "zsound3", nullptr)

// the result test the engine's calls are read with

namespace
{
// no distance attenuation of our own: the cue's own curves decide the volume
const float SmallestNormalFloat = 1.17549435e-38f;
}

//------------------------------------------------------------------------------
zXACTSound3::zXACTSound3() :
    startPending(false),
    refSoundServer("/sys/servers/audio"),
    cue(nullptr)
{
}

zXACTSound3::~zXACTSound3()
{
    this->Unload();
}

bool zXACTSound3::LoadResource()
{
    return true;
}

void zXACTSound3::UnloadResource()
{
    this->ReleaseCue();
}

//------------------------------------------------------------------------------
bool zXACTSound3::PrepareCue()
{
    // The state is set to Valid ahead of the attempt and goes back to Unloaded if no cue results.
    this->SetState(Valid);
    const zString name = this->GetFilename();
    // Streaming is decided by the cue's name: "music/streamIntro" matches and is started later by
    // Update. The flag is only ever raised here.
    if (MatchPattern(name.Get(), "*stream*") || MatchPattern(name.Get(), "*Stream*"))
    {
        this->streaming = true;
    }
    zXACTSoundServer3* server = this->refSoundServer.get();
    zXACTSoundBank* bank = nullptr;
    uint16_t cueIndex = platform::XactInvalidIndex;
    // a silent server has no banks, and nothing to say about it
    if (server->GetXactEngine() && server->FindCue(name.Get(), bank, cueIndex))
    {
        const int32_t hr = platform::XactPrepareCue(bank->GetSoundBank(), cueIndex, &this->cue);
        // Not fatal: a cue that cannot be prepared leaves this sound silent, and the pointer test
        // below decides the outcome.
        zXACTSoundServer3::CheckResult("IXACTSoundBank::Prepare", hr, false);
        if (this->cue)
        {
            return true;
        }
    }
    this->cue = nullptr;
    this->SetState(Unloaded);
    return false;
}

void zXACTSound3::ReleaseCue()
{
    if (this->cue)
    {
        zXACTSoundServer3::CheckResult("IXACTCue::Destroy", platform::XactCueDestroy(this->cue), true);
    }
    this->cue = nullptr;
    this->SetState(Unloaded);
}

// Drops the pointer without destroying the cue, unlike ReleaseCue. The server calls it for each
// XACT sound when the XACT gui connects.
void zXACTSound3::ForgetCue()
{
    this->cue = nullptr;
}

uint32_t zXACTSound3::GetState()
{
    // Without a cue no state bit is set, so the tests built on this all answer false.
    if (!this->cue)
    {
        return 0;
    }
    uint32_t state = 0;
    zXACTSoundServer3::CheckResult("IXACTCue::GetState", platform::XactCueGetState(this->cue, &state), true);
    return state;
}

bool zXACTSound3::IsPreparing()
{
    return 0 != (this->GetState() & StatePreparing);
}

bool zXACTSound3::IsPrepared()
{
    return 0 != (this->GetState() & StatePrepared);
}

bool zXACTSound3::IsPaused()
{
    return 0 != (this->GetState() & StatePaused);
}

bool zXACTSound3::IsPlaying()
{
    if (!this->cue)
    {
        return false;
    }
    const uint32_t state = this->GetState();
    // A paused cue does not count as playing, even if the engine reports both bits.
    return (state & StatePlaying) && !(state & StatePaused);
}

//------------------------------------------------------------------------------
void zXACTSound3::Start()
{
    // The order of these tests decides what Start means for an existing cue. A preparing cue is
    // left alone, a prepared one is played, and a paused one resumes where it was. The paused test
    // comes before the playing test, so a cue with both bits resumes and does not restart. A
    // playing or stopped cue is released and replaced by a fresh one.
    if (this->cue)
    {
        const uint32_t state = this->GetState();
        if (state & StatePreparing)
        {
            // startPending is left untouched, so a waiting streamed cue is tried again by the next
            // Update.
            return;
        }
        if (state & StatePrepared)
        {
            zXACTSoundServer3::CheckResult("IXACTCue::Play", platform::XactCuePlay(this->cue), true);
            this->startPending = false;
            return;
        }
        if (state & StatePaused)
        {
            zXACTSoundServer3::CheckResult("IXACTCue::Pause", platform::XactCuePause(this->cue, false), true);
            return;
        }
        if (state & StatePlaying)
        {
            this->StopPlayback();
        }
        this->ReleaseCue();
    }
    // If no cue could be prepared this becomes false, so Update does not keep retrying a missing
    // cue.
    this->startPending = this->PrepareCue();
    if (!this->cue)
    {
        return;
    }
    // a streamed cue is played by a later Update, once it is prepared
    if (this->streaming)
    {
        return;
    }
    zXACTSoundServer3::CheckResult("IXACTCue::Play", platform::XactCuePlay(this->cue), true);
    this->startPending = false;
    if (!this->ambient)
    {
        this->Update3D();
    }
}

void zXACTSound3::StopPlayback()
{
    if (this->cue)
    {
        // The cue pointer stays valid after this; Update releases it once the engine reports the
        // stopped state.
        zXACTSoundServer3::CheckResult("IXACTCue::Stop", platform::XactCueStop(this->cue, platform::XactStopRelease), true);
    }
}

void zXACTSound3::Stop()
{
    if (this->cue)
    {
        zXACTSoundServer3::CheckResult("IXACTCue::Stop", platform::XactCueStop(this->cue, platform::XactStopImmediate),
                                       true);
    }
}

void zXACTSound3::Pause()
{
    if (this->cue)
    {
        zXACTSoundServer3::CheckResult("IXACTCue::Pause", platform::XactCuePause(this->cue, true), true);
    }
}

void zXACTSound3::Update()
{
    // Stopped cues go first, so that the 3D step below does not work on a finished cue.
    if (this->cue && (this->GetState() & StateStopped))
    {
        this->ReleaseCue();
    }
    // While the sound is paused or silent props3DDirty stays set, so changes made meanwhile are
    // applied once it plays again.
    if ((this->props3DDirty || this->refSoundServer->IsListenerChanged()) && this->cue && !this->ambient &&
        this->IsPlaying())
    {
        this->Update3D();
    }
    if (this->startPending)
    {
        this->Start();
    }
}

//------------------------------------------------------------------------------
void zXACTSound3::Update3D()
{
    // Callers check ambient and the cue first; missing 3D support is caught earlier, in the
    // server's calls.
    z_assert(this->cue);
    z_assert(!this->ambient);
    z_assert(!this->refSoundServer->HasNo3DSupport());
    zXACTSoundServer3* server = this->refSoundServer.get();
    platform::XactDspSettings* dsp = server->GetDspSettings();

    platform::XactEmitter emitter;
    // Inner angles of 0 and 360 mean no cone, and 0 is the default. Angles are kept in degrees and
    // converted here: 90 becomes about 1.571 radians.
    if (this->insideConeAngle != 0 && this->insideConeAngle != 360)
    {
        emitter.hasCone = true;
        emitter.cone.innerAngle = float(this->insideConeAngle) * float(M_PI) / 180.0f;
        emitter.cone.outerAngle = float(this->outsideConeAngle) * float(M_PI) / 180.0f;
        emitter.cone.innerVolume = this->volume / 100.0f;
        emitter.cone.outerVolume = this->coneOutsideVolume / 100.0f;
    }
    const vector3 front = this->transform.z_axis();
    const vector3 top = this->transform.y_axis();
    const vector3 pos = this->transform.translation();
    emitter.front = {front.x, front.y, front.z};
    emitter.top = {top.x, top.y, top.z};
    emitter.position = {pos.x, pos.y, pos.z};
    emitter.velocity = {this->velocity.x, this->velocity.y, this->velocity.z};
    emitter.channelCount = dsp->srcChannelCount;
    emitter.channelRadius = 0.0f;
    emitter.curveDistanceScaler = SmallestNormalFloat;
    emitter.dopplerScaler = 1.0f;

    // The result lands in the server's one DSP settings block, which all sounds share, so it must
    // be applied to this cue before another sound calculates.
    zXACTSoundServer3::CheckResult(
        "XACT3DCalculate", platform::Xact3DCalculate(server->GetXactEngine(), *server->GetX3DListener(), emitter, *dsp),
        true);
    zXACTSoundServer3::CheckResult("XACT3DApply", platform::Xact3DApply(*dsp, this->cue), true);
    this->props3DDirty = false;
}

//------------------------------------------------------------------------------
bool zXACTSound3::GetFirstTrack(platform::XactTrackInfo& info)
{
    if (!this->cue)
    {
        this->startPending = this->PrepareCue();
        if (!this->cue)
        {
            return false;
        }
    }
    const int32_t hr = platform::XactCueGetTrackInfo(this->cue, info);
    z_assert(zSoundResult::Succeeded(hr));
    return true;
}

// Returns milliseconds, or -1 when no cue can be prepared. Asking may itself prepare the cue.
float zXACTSound3::GetDuration()
{
    platform::XactTrackInfo info;
    return this->GetFirstTrack(info) ? info.durationMs : -1.0f;
}

int zXACTSound3::GetLoopCount()
{
    platform::XactTrackInfo info;
    return this->GetFirstTrack(info) ? info.loopCount : -1;
}
