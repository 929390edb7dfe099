/*
 * Wraps the FACT and FAudio libraries behind plain functions that return XACT-style codes, and
 * keeps beside each library object what was read out of its checked data. Control runs in one
 * order: create the engine, initialise it, create wave banks and sound banks, prepare cues by
 * index, play them, then take everything down in reverse. Banks are checked before FACT gets them,
 * and the records this yields decide later whether a cue may be prepared and how long its track
 * lasts. The engine's waveBanks list joins the parts, because sound banks refer to wave banks by
 * name.
 */
#include "platform/audio/xact.h"

#include <FACT.h>
#include <FACT3D.h>
#include <FAudio.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/xactbankcheck.h"

// Owns the FACT engine from XactCreateEngine until XactReleaseEngine. Most calls test initialized
// first, since FACT is not ready for them before XactInitialize has succeeded.
struct platform::XactEngine
{
    FACTAudioEngine* fact = nullptr;
    bool initialized = false;
    XactNotifyFunc notify = nullptr;
    // Filled by the check of the global settings, or with the three defaults. Its category count
    // is the limit for XactSetVolume and for the categories of a sound bank's sounds.
    XactGlobalSettingsInfo settings;
    bool hasGlobalSettings = false;
    // Holds nothing useful until Xact3DInitialize fills it, so has3D must be tested before it is
    // read.
    F3DAUDIO_HANDLE handle3D;
    bool has3D = false;
    std::vector<XactWaveBank*> waveBanks;  // live banks, in creation order
    // the volume last set per category (the engine has no getter); unset ones are absent
    std::map<uint16_t, float> categoryVolumes;
};

// While it lives, the bank is also listed in engine->waveBanks, so it has to go through
// XactDestroyWaveBank and must not be deleted directly.
struct platform::XactWaveBank
{
    XactEngine* engine = nullptr;
    FACTWaveBank* fact = nullptr;
    FAudioIOStream* stream = nullptr;  // streamed banks: the open file, closed after the bank
    XactWaveBankInfo info;
};

struct platform::XactSoundBank
{
    XactEngine* engine = nullptr;
    FACTSoundBank* fact = nullptr;
    XactSoundBankInfo info;
};

// Points at its sound bank without owning it. The track info is looked up through bank and index,
// so the bank must outlive the cue.
struct platform::XactCue
{
    FACTCue* fact = nullptr;
    XactSoundBank* bank = nullptr;
    uint16_t index = 0;
};

namespace platform
{
namespace
{
// One value for the whole process, not one per engine. It is stored and reported, and the playback
// code here does not read it.
uint32_t speakerConfig = 4;  // stereo

// The engine's defaults without global settings: these three categories, no variables.
const char* const DefaultCategories[] = {"Global", "Default", "Music"};

// the registration context carries both our engine and the caller's context
struct NotifyContext
{
    XactEngine* engine;
    void* context;
};
// Contexts of all engines, kept because FACT holds their raw pointers in persistent registrations.
// XactReleaseEngine frees those of its own engine.
std::vector<NotifyContext*> notifyContexts;

// Runs on the engine's thread. It unwraps the NotifyContext that XactRegisterNotification handed
// to FACT, so the caller gets back its own context pointer, and an engine without a notify
// function drops the event.
void FACTCALL ForwardNotification(const FACTNotification* notification)
{
    const NotifyContext* ctx = static_cast<const NotifyContext*>(notification->pvContext);
    if (ctx && ctx->engine->notify)
    {
        XactNotification n;
        n.type = notification->type;
        n.pvContext = ctx->context;
        ctx->engine->notify(&n);
    }
}

// Keeps the bits and changes the sign, so failure codes with the top bit set come out negative:
// 0x8AC70007 becomes -1966669817, and 0 stays 0.
int32_t XactResult(uint32_t code)
{
    return int32_t(code);
}

// The comparison is exact, including case. Both create functions look here before they add a bank,
// so names in the list are unique and the first match is the sole one.
XactWaveBank* FindWaveBank(XactEngine* engine, const std::string& name)
{
    for (XactWaveBank* bank : engine->waveBanks)
    {
        if (bank->info.name == name)
        {
            return bank;
        }
    }
    return nullptr;
}

// Drops the pointer from the list without deleting the bank, and keeps the order of the others. A
// bank that is not in the list changes nothing.
void RemoveWaveBank(XactEngine* engine, XactWaveBank* bank)
{
    for (size_t i = 0; i < engine->waveBanks.size(); i++)
    {
        if (engine->waveBanks[i] == bank)
        {
            engine->waveBanks.erase(engine->waveBanks.begin() + long(i));
            return;
        }
    }
}

F3DAUDIO_VECTOR ToF3D(const XactVector& v)
{
    F3DAUDIO_VECTOR out;
    out.x = v.x;
    out.y = v.y;
    out.z = v.z;
    return out;
}
}

//------------------------------------------------------------------------------
int32_t XactCreateEngine(uint32_t, XactEngine** engine)
{
    if (!engine)
    {
        return XactInvalidArg;
    }
    *engine = nullptr;
    FACTAudioEngine* fact = nullptr;
    const uint32_t hr = FACTCreateEngine(0, &fact);
    if (hr != 0 || !fact)
    {
        // Success without an object also counts as a failure, so XactOk guarantees a usable
        // pointer. The create functions for banks and the cue preparation keep the same rule.
        return hr ? XactResult(hr) : XactFail;
    }
    *engine = new XactEngine;
    (*engine)->fact = fact;
    return XactOk;
}

int32_t XactInitialize(XactEngine* engine, const XactRuntimeParameters& params)
{
    if (!engine || engine->initialized)
    {
        return XactInvalidArg;
    }
    // Both a pointer and a size are needed. A pointer with size 0 counts as no settings and leads
    // to the defaults.
    engine->hasGlobalSettings = (nullptr != params.globalSettings) && (params.globalSettingsSize > 0);
    if (engine->hasGlobalSettings)
    {
        std::string why;
        if (!CheckXactGlobalSettings(static_cast<const uint8_t*>(params.globalSettings), params.globalSettingsSize,
                                     engine->settings, why))
        {
            return XactInvalidData;
        }
    }
    else
    {
        // Starts from an empty record, because an earlier attempt that failed may have left
        // category names behind.
        engine->settings = XactGlobalSettingsInfo();
        engine->settings.numCategories = 3;
        for (const char* name : DefaultCategories)
        {
            engine->settings.categoryNames.push_back(name);
        }
    }
    FACTRuntimeParameters rp;
    memset(&rp, 0, sizeof(rp));
    rp.lookAheadTime = params.lookAheadTime;
    rp.pGlobalSettingsBuffer = const_cast<void*>(params.globalSettings);
    rp.globalSettingsBufferSize = engine->hasGlobalSettings ? params.globalSettingsSize : 0;
    // The pointer was copied above whatever the size, so it is cleared here to keep FACT from
    // seeing a buffer with no checked content.
    if (!engine->hasGlobalSettings)
    {
        rp.pGlobalSettingsBuffer = nullptr;
    }
    rp.fnNotificationCallback = ForwardNotification;
    // Set before FACT starts, so that a notification arriving from its thread during the start
    // already finds the function.
    engine->notify = params.notify;
    const uint32_t hr = FACTAudioEngine_Initialize(engine->fact, &rp);
    if (hr != 0)
    {
        return XactResult(hr);
    }
    // Set last: after a failure above, the engine still counts as uninitialised and the test at
    // the top lets another attempt through.
    engine->initialized = true;
    return XactOk;
}

int32_t XactShutDown(XactEngine* engine)
{
    if (!engine || !engine->initialized)
    {
        return XactNotInitialized;
    }
    // A live wave bank still refers to FACT objects, and possibly to an open file, so shutting
    // down is refused until the list is empty. Sound banks are not tracked here; the caller has to
    // see to them.
    if (!engine->waveBanks.empty())
    {
        return XactInvalidArg;
    }
    const uint32_t hr = FACTAudioEngine_ShutDown(engine->fact);
    engine->initialized = false;
    engine->has3D = false;
    return XactResult(hr);
}

void XactReleaseEngine(XactEngine* engine)
{
    if (!engine)
    {
        return;
    }
    if (engine->initialized)
    {
        XactShutDown(engine);
    }
    // FACT goes first, because until then its thread may still deliver a notification through one
    // of the contexts deleted below.
    FACTAudioEngine_Release(engine->fact);
    // The index moves on only when nothing was erased, since erasing shifts the next entry into
    // the current place.
    for (size_t i = 0; i < notifyContexts.size();)
    {
        if (notifyContexts[i]->engine == engine)
        {
            delete notifyContexts[i];
            notifyContexts.erase(notifyContexts.begin() + long(i));
        }
        else
        {
            i++;
        }
    }
    delete engine;
}

int32_t XactDoWork(XactEngine* engine)
{
    if (!engine || !engine->initialized)
    {
        return XactNotInitialized;
    }
    return XactResult(FACTAudioEngine_DoWork(engine->fact));
}

uint16_t XactGetCategory(XactEngine* engine, const char* name)
{
    if (!engine || !engine->initialized || !name)
    {
        return XactInvalidIndex;
    }
    return FACTAudioEngine_GetCategory(engine->fact, name);
}

int32_t XactSetVolume(XactEngine* engine, uint16_t category, float volume)
{
    if (!engine || !engine->initialized)
    {
        return XactNotInitialized;
    }
    // Also catches XactInvalidIndex passed on from a failed XactGetCategory: the count is read
    // from 16 bits, so it is at most 65535, and index 65535 is out of range.
    if (category >= engine->settings.numCategories)
    {
        return XactInvalidArg;
    }
    const int32_t result = XactResult(FACTAudioEngine_SetVolume(engine->fact, category, volume));
    // Remembered only after FACT accepted it, so XactGetVolume does not report a refused volume.
    if (XactOk == result)
    {
        engine->categoryVolumes[category] = volume;
    }
    return result;
}

bool XactGetVolume(XactEngine* engine, uint16_t category, float& volume)
{
    if (!engine)
    {
        return false;
    }
    // find rather than the [] operator, which would add an entry with volume 0 and make an unset
    // category look set.
    const auto it = engine->categoryVolumes.find(category);
    if (it == engine->categoryVolumes.end())
    {
        return false;
    }
    volume = it->second;
    return true;
}

int32_t XactRegisterNotification(XactEngine* engine, int type, void* context)
{
    if (!engine || !engine->initialized)
    {
        return XactNotInitialized;
    }
    // Each call makes a new context, even for a type that was registered before. It has to outlive
    // this function, as the registration is persistent.
    NotifyContext* ctx = new NotifyContext{engine, context};
    notifyContexts.push_back(ctx);
    FACTNotificationDescription desc;
    memset(&desc, 0, sizeof(desc));
    desc.type = uint8_t(type);
    desc.flags = 1;  // persistent
    desc.pvContext = ctx;
    return XactResult(FACTAudioEngine_RegisterNotification(engine->fact, &desc));
}

//------------------------------------------------------------------------------
int32_t XactCreateSoundBank(XactEngine* engine, const void* data, uint32_t size, XactSoundBank** bank)
{
    if (!engine || !engine->initialized || !bank)
    {
        return XactInvalidArg;
    }
    *bank = nullptr;
    XactSoundBankInfo info;
    std::string why;
    // The category count comes from the global settings, so a bank fits the settings it was
    // checked with. The reason text in why is not passed on; callers see just the code.
    if (!data || !CheckXactSoundBank(static_cast<const uint8_t*>(data), size, engine->settings.numCategories, info,
                                     why))
    {
        return XactInvalidData;
    }
    FACTSoundBank* fact = nullptr;
    const uint32_t hr = FACTAudioEngine_CreateSoundBank(engine->fact, data, size, 0, 0, &fact);
    if (hr != 0 || !fact)
    {
        return hr ? XactResult(hr) : XactFail;
    }
    *bank = new XactSoundBank;
    (*bank)->engine = engine;
    (*bank)->fact = fact;
    (*bank)->info = info;
    return XactOk;
}

int32_t XactCreateInMemoryWaveBank(XactEngine* engine, const void* data, uint32_t size, XactWaveBank** bank)
{
    if (!engine || !engine->initialized || !bank)
    {
        return XactInvalidArg;
    }
    *bank = nullptr;
    XactWaveBankInfo info;
    std::string why;
    // The size is passed twice because the whole file is in memory; the streaming variant passes
    // two different sizes.
    if (!data || !CheckXactWaveBank(static_cast<const uint8_t*>(data), size, size, info, why))
    {
        return XactInvalidData;
    }
    if (FindWaveBank(engine, info.name))
    {
        return XactInvalidArg;  // a second bank of one name would make cues ambiguous
    }
    FACTWaveBank* fact = nullptr;
    const uint32_t hr = FACTAudioEngine_CreateInMemoryWaveBank(engine->fact, data, size, 0, 0, &fact);
    if (hr != 0 || !fact)
    {
        return hr ? XactResult(hr) : XactFail;
    }
    *bank = new XactWaveBank;
    (*bank)->engine = engine;
    (*bank)->fact = fact;
    (*bank)->info = info;
    engine->waveBanks.push_back(*bank);
    return XactOk;
}

// Works in two passes over the file: first it loads the part before the wave data and checks that,
// then it opens the file again as a stream for FACT. The waves themselves are not read into memory
// here.
int32_t XactCreateStreamingWaveBank(XactEngine* engine, const char* nativePath, XactWaveBank** bank)
{
    if (!engine || !engine->initialized || !bank || !nativePath)
    {
        return XactInvalidArg;
    }
    *bank = nullptr;
    // check the part before the wave data against the file's size, without reading the waves
    FILE* file = std::fopen(nativePath, "rb");
    if (!file)
    {
        return XactReadFile;
    }
    // The fixed header: 4 bytes of magic, two 4-byte versions and five pairs of 4-byte offset and
    // length, 4 + 8 + 40 = 52.
    std::vector<uint8_t> header(52);
    size_t fileSize = 0;
    bool readOk = (0 == std::fseek(file, 0, SEEK_END));
    const long end = std::ftell(file);
    readOk = readOk && (end >= 0) && (0 == std::fseek(file, 0, SEEK_SET));
    fileSize = readOk ? size_t(end) : 0;
    readOk = readOk && (std::fread(header.data(), 1, header.size(), file) == header.size());
    if (readOk)
    {
        // the wave data segment's offset ends the header part
        const uint32_t waveDataAt = uint32_t(header[44]) | (uint32_t(header[45]) << 8) |
                                    (uint32_t(header[46]) << 16) | (uint32_t(header[47]) << 24);
        // Tested before the resize, so a broken offset cannot shrink the buffer below the header
        // or ask for more memory than the file is long.
        readOk = (waveDataAt >= header.size()) && (waveDataAt <= fileSize);
        if (readOk)
        {
            header.resize(waveDataAt);
            std::fseek(file, 0, SEEK_SET);
            readOk = (std::fread(header.data(), 1, header.size(), file) == header.size());
        }
    }
    std::fclose(file);
    XactWaveBankInfo info;
    std::string why;
    if (!readOk || !CheckXactWaveBank(header.data(), header.size(), fileSize, info, why))
    {
        return XactInvalidData;
    }
    if (FindWaveBank(engine, info.name))
    {
        return XactInvalidArg;
    }
    FAudioIOStream* stream = FAudio_fopen(nativePath);
    if (!stream)
    {
        return XactReadFile;
    }
    FACTStreamingParameters sp;
    memset(&sp, 0, sizeof(sp));
    sp.file = stream;
    sp.offset = 0;
    sp.packetSize = 64;
    FACTWaveBank* fact = nullptr;
    const uint32_t hr = FACTAudioEngine_CreateStreamingWaveBank(engine->fact, &sp, &fact);
    if (hr != 0 || !fact)
    {
        // No bank object exists yet to own the stream, so it is closed here.
        FAudio_close(stream);
        return hr ? XactResult(hr) : XactFail;
    }
    *bank = new XactWaveBank;
    (*bank)->engine = engine;
    (*bank)->fact = fact;
    (*bank)->stream = stream;
    (*bank)->info = info;
    engine->waveBanks.push_back(*bank);
    return XactOk;
}

int32_t XactDestroySoundBank(XactSoundBank* bank)
{
    if (!bank)
    {
        return XactInvalidArg;
    }
    // Our record is deleted whatever FACT returns, so the pointer is dead after this call even
    // when the result is a failure.
    const uint32_t hr = FACTSoundBank_Destroy(bank->fact);
    delete bank;
    return XactResult(hr);
}

int32_t XactDestroyWaveBank(XactWaveBank* bank)
{
    if (!bank)
    {
        return XactInvalidArg;
    }
    // The bank is destroyed before its stream is closed, because FACT may read from the stream as
    // long as the bank exists.
    const uint32_t hr = FACTWaveBank_Destroy(bank->fact);
    if (bank->stream)
    {
        FAudio_close(bank->stream);
    }
    RemoveWaveBank(bank->engine, bank);
    delete bank;
    return XactResult(hr);
}

// The position in info.cues is the cue index FACT uses, as the check fills the list in file order.
// Of two cues with the same name, the first is found.
uint16_t XactGetCueIndex(XactSoundBank* bank, const char* name)
{
    if (!bank || !name)
    {
        return XactInvalidIndex;
    }
    for (size_t i = 0; i < bank->info.cues.size(); i++)
    {
        if (bank->info.cues[i].name == name)
        {
            return uint16_t(i);
        }
    }
    return XactInvalidIndex;
}

// The text belongs to the bank, so the pointer is valid only until XactDestroyWaveBank.
const char* XactGetWaveBankName(XactWaveBank* bank)
{
    return bank ? bank->info.name.c_str() : "";
}

//------------------------------------------------------------------------------
int32_t XactPrepareCue(XactSoundBank* bank, uint16_t cueIndex, XactCue** cue)
{
    if (!bank || !cue)
    {
        return XactInvalidArg;
    }
    *cue = nullptr;
    if (cueIndex >= bank->info.cues.size())
    {
        return XactInvalidCueIndex;
    }
    // every wave the cue plays must be there, or the engine plays another bank's wave or crashes
    for (const XactWaveRef& ref : bank->info.cues[cueIndex].waves)
    {
        // Indexing waveBankNames needs no test, since CheckXactSoundBank refused any bank index
        // without a name. The wave index can be tested only now, against the wave bank loaded at
        // this moment.
        const XactWaveBank* waveBank = FindWaveBank(bank->engine, bank->info.waveBankNames[size_t(ref.waveBank)]);
        if (!waveBank || size_t(ref.waveIndex) >= waveBank->info.waves.size())
        {
            return XactNoWaveBank;
        }
    }
    FACTCue* fact = nullptr;
    const uint32_t hr = FACTSoundBank_Prepare(bank->fact, cueIndex, 0, 0, &fact);
    if (hr != 0 || !fact)
    {
        return hr ? XactResult(hr) : XactFail;
    }
    *cue = new XactCue;
    (*cue)->fact = fact;
    (*cue)->bank = bank;
    (*cue)->index = cueIndex;
    return XactOk;
}

int32_t XactCuePlay(XactCue* cue)
{
    return cue ? XactResult(FACTCue_Play(cue->fact)) : XactInvalidArg;
}

int32_t XactCueStop(XactCue* cue, uint32_t flags)
{
    return cue ? XactResult(FACTCue_Stop(cue->fact, flags)) : XactInvalidArg;
}

int32_t XactCuePause(XactCue* cue, bool pause)
{
    return cue ? XactResult(FACTCue_Pause(cue->fact, pause ? 1 : 0)) : XactInvalidArg;
}

int32_t XactCueGetState(XactCue* cue, uint32_t* state)
{
    if (!cue || !state)
    {
        return XactInvalidArg;
    }
    // The state is a set of bits, so callers should mask it: 72 is playing (8) together with
    // paused (64).
    return XactResult(FACTCue_GetState(cue->fact, state));
}

int32_t XactCueDestroy(XactCue* cue)
{
    if (!cue)
    {
        return XactInvalidArg;
    }
    const uint32_t hr = FACTCue_Destroy(cue->fact);
    delete cue;
    return XactResult(hr);
}

// Describes the cue's first wave from the checked records. The wave bank is looked up again
// because it may have been destroyed since the cue was prepared.
int32_t XactCueGetTrackInfo(XactCue* cue, XactTrackInfo& info)
{
    info = XactTrackInfo();
    if (!cue)
    {
        return XactInvalidArg;
    }
    const XactCueInfo& cueInfo = cue->bank->info.cues[cue->index];
    if (cueInfo.waves.empty())
    {
        return XactFail;
    }
    const XactWaveRef& ref = cueInfo.waves[0];
    const XactWaveBank* waveBank = FindWaveBank(cue->bank->engine, cue->bank->info.waveBankNames[size_t(ref.waveBank)]);
    if (!waveBank || size_t(ref.waveIndex) >= waveBank->info.waves.size())
    {
        return XactNoWaveBank;
    }
    const XactWaveInfo& wave = waveBank->info.waves[size_t(ref.waveIndex)];
    // For example 44100 frames at 22050 Hz give 2000 ms. The division is sound because the wave
    // bank check refuses a rate of 0.
    info.durationMs = float(double(wave.frames) * 1000.0 / double(wave.sampleRate));
    info.loopCount = cueInfo.loopCount;
    info.numChannels = int(wave.channels);
    return XactOk;
}

//------------------------------------------------------------------------------
int32_t Xact3DInitialize(XactEngine* engine)
{
    if (!engine || !engine->initialized)
    {
        return XactNotInitialized;
    }
    // the engine's 3D set-up reads the speed of sound from the global settings unchecked
    if (!engine->hasGlobalSettings || !engine->settings.hasSpeedOfSound)
    {
        return XactNoGlobalSettings;
    }
    const uint32_t hr = FACT3DInitialize(engine->fact, engine->handle3D);
    engine->has3D = (0 == hr);
    return XactResult(hr);
}

int32_t Xact3DCalculate(XactEngine* engine, const XactListener& listener, const XactEmitter& emitter,
                        XactDspSettings& dsp)
{
    // The matrix has one coefficient per pair of source and destination channel, at most 64: 8 by
    // 8 passes, 8 by 9 is refused. The emitter must have as many channels as the matrix has
    // sources.
    if (!engine || !engine->has3D || !dsp.matrixCoefficients || 0 == dsp.srcChannelCount ||
        0 == dsp.dstChannelCount || dsp.srcChannelCount * dsp.dstChannelCount > 64 || emitter.channelCount != dsp.srcChannelCount)
    {
        return XactInvalidArg;
    }
    F3DAUDIO_LISTENER l;
    memset(&l, 0, sizeof(l));
    l.OrientFront = ToF3D(listener.front);
    l.OrientTop = ToF3D(listener.top);
    l.Position = ToF3D(listener.position);
    l.Velocity = ToF3D(listener.velocity);

    // Declared outside the if block because the emitter keeps a pointer to it until
    // FACT3DCalculate has run. Without a cone that pointer stays null and the emitter sounds
    // equally in all directions.
    F3DAUDIO_CONE cone;
    F3DAUDIO_EMITTER e;
    memset(&e, 0, sizeof(e));
    if (emitter.hasCone)
    {
        cone.InnerAngle = emitter.cone.innerAngle;
        cone.OuterAngle = emitter.cone.outerAngle;
        cone.InnerVolume = emitter.cone.innerVolume;
        cone.OuterVolume = emitter.cone.outerVolume;
        cone.InnerLPF = emitter.cone.innerLPF;
        cone.OuterLPF = emitter.cone.outerLPF;
        cone.InnerReverb = emitter.cone.innerReverb;
        cone.OuterReverb = emitter.cone.outerReverb;
        e.pCone = &cone;
    }
    e.OrientFront = ToF3D(emitter.front);
    e.OrientTop = ToF3D(emitter.top);
    e.Position = ToF3D(emitter.position);
    e.Velocity = ToF3D(emitter.velocity);
    e.ChannelCount = emitter.channelCount;
    e.ChannelRadius = emitter.channelRadius;
    e.CurveDistanceScaler = emitter.curveDistanceScaler;
    e.DopplerScaler = emitter.dopplerScaler;

    F3DAUDIO_DSP_SETTINGS d;
    memset(&d, 0, sizeof(d));
    d.pMatrixCoefficients = dsp.matrixCoefficients;
    d.SrcChannelCount = dsp.srcChannelCount;
    d.DstChannelCount = dsp.dstChannelCount;
    const uint32_t hr = FACT3DCalculate(engine->handle3D, &l, &e, &d);
    // The coefficients land directly in the caller's array; just these three values have to be
    // copied back for Xact3DApply.
    dsp.dopplerFactor = d.DopplerFactor;
    dsp.emitterToListenerAngle = d.EmitterToListenerAngle;
    dsp.emitterToListenerDistance = d.EmitterToListenerDistance;
    return XactResult(hr);
}

// Takes the settings as Xact3DCalculate left them and needs no engine, so one result can be
// applied to several cues.
int32_t Xact3DApply(const XactDspSettings& dsp, XactCue* cue)
{
    if (!cue || !dsp.matrixCoefficients)
    {
        return XactInvalidArg;
    }
    F3DAUDIO_DSP_SETTINGS d;
    memset(&d, 0, sizeof(d));
    d.pMatrixCoefficients = dsp.matrixCoefficients;
    d.SrcChannelCount = dsp.srcChannelCount;
    d.DstChannelCount = dsp.dstChannelCount;
    d.DopplerFactor = dsp.dopplerFactor;
    d.EmitterToListenerAngle = dsp.emitterToListenerAngle;
    d.EmitterToListenerDistance = dsp.emitterToListenerDistance;
    return XactResult(FACT3DApply(&d, cue->fact));
}

//------------------------------------------------------------------------------
uint32_t GetSpeakerConfig()
{
    return speakerConfig;
}

void SetSpeakerConfig(uint32_t config)
{
    speakerConfig = config;
}
}
