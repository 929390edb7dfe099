#pragma once
//------------------------------------------------------------------------------
//  The XACT audio engine, in the shape the engine's XACT server expects:
//  global settings, in-memory and streamed wave banks, sound banks with named
//  cues, cue playback and state, categories and their volumes, notifications,
//  3D positioning of cues for one listener, and the speaker configuration
//  that a DirectSound object would report.
//
//  Rules of the layer:
//  - Results are XACT-style codes: 0 success, negative a failure (the codes
//    below, or the underlying engine's own).
//  - Every bank is checked before the engine sees it (xactbankcheck.h): a bank
//    that does not pass is refused with XactInvalidData, never parsed. A cue
//    is only prepared when every wave bank and wave it plays is loaded
//    (XactNoWaveBank otherwise): the engine would crash or play the wrong wave.
//  - Durations and loop counts come from the checked bank records, since the
//    engine reports neither reliably.
//  - All calls from one thread; the notification function is called on the
//    engine's own thread.
//------------------------------------------------------------------------------
#include <cstdint>

namespace platform
{
struct XactEngine;
struct XactSoundBank;
struct XactWaveBank;
struct XactCue;

enum : int32_t
{
    XactOk = 0,
    XactFail = int32_t(0x80004005),
    XactInvalidArg = int32_t(0x80070057),
    XactNotInitialized = int32_t(0x8AC70002),
    XactInvalidData = int32_t(0x8AC70007),
    XactNoGlobalSettings = int32_t(0x8AC70009),
    XactInvalidCueIndex = int32_t(0x8AC7000C),
    XactReadFile = int32_t(0x8AC70010),
    XactNoWaveBank = int32_t(0x8AC70013),
};

enum : uint32_t
{
    XactCueCreated = 1,
    XactCuePreparing = 2,
    XactCuePrepared = 4,
    XactCuePlaying = 8,
    XactCueStopping = 16,
    XactCueStopped = 32,
    XactCuePaused = 64,
};

enum : uint32_t
{
    XactStopRelease = 0,
    XactStopImmediate = 1,
};

enum : uint16_t
{
    XactInvalidIndex = 0xFFFF,
};

// what the engine tells its notification function
struct XactNotification
{
    int type = 0;
    void* pvContext = nullptr;  // the context given at registration
};

// called on the engine's thread
using XactNotifyFunc = void (*)(const XactNotification* notification);

struct XactRuntimeParameters
{
    uint32_t lookAheadTime = 250;         // ms
    const void* globalSettings = nullptr; // copied during Initialize; null: the default categories
    uint32_t globalSettingsSize = 0;
    XactNotifyFunc notify = nullptr;
};

// the first track of a cue's sound
struct XactTrackInfo
{
    float durationMs = 0.0f;  // of the wave it plays once
    int loopCount = 0;        // 0 once, 255 endless
    int numChannels = 0;
};

struct XactVector
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct XactListener
{
    XactVector front, top, position, velocity;
};

struct XactCone
{
    float innerAngle = 0.0f, outerAngle = 0.0f;  // radians
    float innerVolume = 0.0f, outerVolume = 0.0f;
    float innerLPF = 0.0f, outerLPF = 0.0f, innerReverb = 0.0f, outerReverb = 0.0f;
};

struct XactEmitter
{
    bool hasCone = false;
    XactCone cone;
    XactVector front, top, position, velocity;
    uint32_t channelCount = 1;
    float channelRadius = 0.0f;
    float curveDistanceScaler = 1.0f;
    float dopplerScaler = 1.0f;
};

struct XactDspSettings
{
    float* matrixCoefficients = nullptr;  // srcChannelCount x dstChannelCount floats, the caller's
    uint32_t srcChannelCount = 1;
    uint32_t dstChannelCount = 2;
    float dopplerFactor = 1.0f;
    float emitterToListenerAngle = 0.0f;
    float emitterToListenerDistance = 0.0f;
};

//--- engine -------------------------------------------------------------------
// A new engine, not yet initialised; creation flags as XACT defines them (ignored here).
int32_t XactCreateEngine(uint32_t creationFlags, XactEngine** engine);
// Checks the global settings, then opens the default output device.
int32_t XactInitialize(XactEngine* engine, const XactRuntimeParameters& params);
// Stops everything; banks must have been destroyed before. The engine object stays until Release.
int32_t XactShutDown(XactEngine* engine);
void XactReleaseEngine(XactEngine* engine);
int32_t XactDoWork(XactEngine* engine);
// XactInvalidIndex for a name the global settings do not define
uint16_t XactGetCategory(XactEngine* engine, const char* name);
int32_t XactSetVolume(XactEngine* engine, uint16_t category, float volume);
// The volume last set on the category through XactSetVolume; false while none was set.
bool XactGetVolume(XactEngine* engine, uint16_t category, float& volume);
// persistent registration of one notification type with a context
int32_t XactRegisterNotification(XactEngine* engine, int type, void* context);

//--- banks --------------------------------------------------------------------
// The bank is copied: the buffer may be freed afterwards.
int32_t XactCreateSoundBank(XactEngine* engine, const void* data, uint32_t size, XactSoundBank** bank);
// The engine plays straight from the buffer: it must stay unchanged until the bank is destroyed.
int32_t XactCreateInMemoryWaveBank(XactEngine* engine, const void* data, uint32_t size, XactWaveBank** bank);
// Opens the native path itself and streams from it; XactReadFile when it cannot be read.
int32_t XactCreateStreamingWaveBank(XactEngine* engine, const char* nativePath, XactWaveBank** bank);
// Cues of a sound bank must have been destroyed before.
int32_t XactDestroySoundBank(XactSoundBank* bank);
int32_t XactDestroyWaveBank(XactWaveBank* bank);
// XactInvalidIndex when the bank has no cue of exactly that name
uint16_t XactGetCueIndex(XactSoundBank* bank, const char* name);
// the bank name a wave bank is known by
const char* XactGetWaveBankName(XactWaveBank* bank);

//--- cues ---------------------------------------------------------------------
int32_t XactPrepareCue(XactSoundBank* bank, uint16_t cueIndex, XactCue** cue);
int32_t XactCuePlay(XactCue* cue);
int32_t XactCueStop(XactCue* cue, uint32_t flags);
int32_t XactCuePause(XactCue* cue, bool pause);
int32_t XactCueGetState(XactCue* cue, uint32_t* state);
int32_t XactCueDestroy(XactCue* cue);
int32_t XactCueGetTrackInfo(XactCue* cue, XactTrackInfo& info);

//--- 3D -----------------------------------------------------------------------
// needs global settings with "SpeedOfSound" (XactNoGlobalSettings otherwise)
int32_t Xact3DInitialize(XactEngine* engine);
int32_t Xact3DCalculate(XactEngine* engine, const XactListener& listener, const XactEmitter& emitter,
                        XactDspSettings& dsp);
int32_t Xact3DApply(const XactDspSettings& dsp, XactCue* cue);

//--- speaker configuration (what a DirectSound object reports) ----------------
// DirectSound speaker values: 0 direct out, 1 headphones, 2 mono, 3 quad, 4 stereo,
// 5 surround, 6 5.1, 7 7.1, 8 7.1 surround; stereo (4) until set.
uint32_t GetSpeakerConfig();
void SetSpeakerConfig(uint32_t config);
}
