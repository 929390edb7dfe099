/*
 * Runs the XACT engine for the audio layer: it opens the device, owns the wave and sound banks,
 * and drives the sounds once per scene. LoadGlobalSettings comes before Open, which hands the
 * buffer to the engine; banks are loaded after Open. BeginScene lets the engine work, and EndScene
 * updates every sound and then sends changed category volumes. When noSoundDevice or no3DSupport
 * is set, the scene, listener and sound calls return early. Close takes everything down in reverse
 * order of dependency.
 */
#include "audio3/zxactsoundserver3.h"

#include <cstring>

#include "audio3/zxactsound3.h"
#include "audio3/zxactsoundbank.h"
#include "audio3/zxactwavebank.h"
#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmemory.h"
#include "kernel/zmodule.h"
#include "platform/audio/xact.h"
#include "platform/sys/deviceprobe.h"
#include "platform/sys/library.h"
#include "resource/zresourceserver.h"

z_implement_class(zxactsoundserver3, zXACTSoundServer3, "zaudioserver3", nullptr)

namespace
{
// engine creation flags
const uint32_t AuditionFlag = 1;
const uint32_t DebugFlag = 2;

// Length of the gain matrix, which needs source times destination channels. With one source
// channel and at most 8 speakers it uses no more than 8 entries.
const int NumDspCoefficients = 36;

// DirectSound speaker value of each speaker mode, and the mode's channel count
const int SpeakerValues[8] = {6, 0, 1, 2, 3, 4, 5, 7};
// Both tables are indexed by speaker mode and must keep the same order: mode 0 has value 6 and 6
// channels, mode 7 has value 7 and 8 channels.
const int SpeakerChannels[8] = {6, 1, 2, 1, 4, 2, 2, 8};

// The code is unsigned so that the hexadecimal constants fit; ResultText casts the signed result
// before comparing.
struct ResultName
{
    uint32_t code;
    const char* text;
};
const ResultName ResultNames[] = {
    {0x80004001, "XACTENGINE_E_NOTIMPL: The called function or method has not been implemented.\n"},
    {0x80004005, "XACTENGINE_E_FAIL: A failure of an unspecified type has occured.\n"},
    {0x8007000E, "XACTENGINE_E_OUTOFMEMORY: The system has run out of memory.\n"},
    {0x80070057, "XACTENGINE_E_INVALIDARG: One or more arguments to a function or method are invalid.\n"},
    {0x8AC70001, "XACTENGINE_E_ALREADYINITIALIZED: The engine has already been initialized.\n"},
    {0x8AC70002, "XACTENGINE_E_NOTINITIALIZED: The engine has not yet been initialized.\n"},
    {0x8AC70003, "XACTENGINE_E_EXPIRED: The engine is a pre-release version and has expired.\n"},
    {0x8AC70004, "XACTENGINE_E_NONOTIFICATIONCALLBACK: No notification callback has been registered with the engine.\n"},
    {0x8AC70005, "XACTENGINE_E_NOTIFICATIONREGISTERED: A notification callback has already been registered.\n"},
    {0x8AC70006, "XACTENGINE_E_INVALIDUSAGE: The method or function called cannot be used in the manner requested.\n"},
    {0x8AC70007, "XACTENGINE_E_INVALIDDATA: The data used by the method or function is invalid.\n"},
    {0x8AC70008, "XACTENGINE_E_INSTANCELIMITFAILTOPLAY: A sound or cue has reached an instance limit and cannot be played.\n"},
    {0x8AC70009, "XACTENGINE_E_NOGLOBALSETTINGS: Global settings have not been loaded.\n"},
    {0x8AC7000A, "XACTENGINE_E_INVALIDVARIABLEINDEX: The specified variable index is invalid.\n"},
    {0x8AC7000B, "XACTENGINE_E_INVALIDCATEGORY: The specified category is invalid.\n"},
    {0x8AC7000C, "XACTENGINE_E_INVALIDCUEINDEX: The specified cue index is invalid.\n"},
    {0x8AC7000D, "XACTENGINE_E_INVALIDWAVEINDEX: The specified wave index is invalid.\n"},
    {0x8AC7000E, "XACTENGINE_E_INVALIDTRACKINDEX: The specified track index is invalid.\n"},
    {0x8AC7000F, "XACTENGINE_E_INVALIDSOUNDOFFSETORINDEX: The specified sound offset or index is invalid.\n"},
    {0x8AC70010, "XACTENGINE_E_READFILE: An error has occured while attempting to read a file.\n"},
    {0x8AC70011, "XACTENGINE_E_UNKNOWNEVENT: The event specified could not be found.\n"},
    {0x8AC70012, "XACTENGINE_E_INCALLBACK: An invalid method or function was called during a callback function.\n"},
    {0x8AC70013, "XACTENGINE_E_NOWAVEBANK: No wavebank exists for the requested operation.\n"},
    {0x8AC70014, "XACTENGINE_E_SELECTVARIATION: A variation could not be selected.\n"},
    {0x8AC70101, "XACTENGINE_E_AUDITION_WRITEFILE: An error has occured while writing a file during auditioning.\n"},
    {0x8AC70102, "XACTENGINE_E_AUDITION_NOSOUNDBANK: A required sound bank is missing.\n"},
    {0x8AC70103, "XACTENGINE_E_AUDITION_INVALIDRPCINDEX: A required wave bank is missing.\n"},
    {0x8AC70104, "XACTENGINE_E_AUDITION_MISSINGDATA: A required set of data is missing for the requested audition command.\n"},
    {0x8AC70105, "XACTENGINE_E_AUDITION_UNKNOWNCOMMAND: The audition command requested is not known.\n"},
};
}

//------------------------------------------------------------------------------
zXACTSoundServer3::zXACTSoundServer3() :
    directSoundInterface(false),
    xactEngine(nullptr),
    globalSettingsBuffer(nullptr),
    globalSettingsBufferSize(0),
    dspSettings(nullptr),
    x3dListener(nullptr),
    speakerConfig(5),
    listenerChanged(false),
    noSoundDevice(false),
    no3DSupport(false),
    auditioningEnabled(false),
    debugEngine(false),
    guiConnected(false)
{
    // Until Open asks the engine, each slot is marked invalid, which EndScene skips.
    for (uint16_t& index : this->categoryIndex)
    {
        index = platform::XactInvalidIndex;
    }
}

zXACTSoundServer3::~zXACTSoundServer3()
{
    if (this->isOpen)
    {
        this->Close();
    }
    // Close leaves this buffer alone, so a server that is opened again can still use it. It is
    // freed only here, after the engine is gone.
    zMemFree(this->globalSettingsBuffer);
    this->globalSettingsBuffer = nullptr;
}

//------------------------------------------------------------------------------
const char* zXACTSoundServer3::ResultText(int32_t hr)
{
    if (hr >= 0)
    {
        return "Succeeded!\n";
    }
    for (const ResultName& r : ResultNames)
    {
        // A signed result of -2147467259 becomes 0x80004005 after the cast and finds its entry.
        if (r.code == uint32_t(hr))
        {
            return r.text;
        }
    }
    return "unknown error code - maybe not an XACT error?\n";
}

// Logs any negative result. Callers pass fatal as false where they can go on without the call's
// success, such as the first attempt at creating the engine.
void zXACTSoundServer3::CheckResult(const char* call, int32_t hr, bool fatal)
{
    if (hr >= 0)
    {
        return;
    }
    const char* text = ResultText(hr);
    LogPrintf("XACT Error after %s: %s\n", call, text);
    if (fatal)
    {
        FatalError("XACT Error after %s: %s!", call, text);
    }
}

//------------------------------------------------------------------------------
int zXACTSoundServer3::ReadWholeFile(const char* path, uint8_t*& data, int& dataSize)
{
    // Returns the number of bytes read, or -1 if the file cannot be opened, in which case the
    // caller's old buffer stays untouched. Otherwise that buffer is freed and replaced, so data
    // must be null or come from zMemAlloc. The caller owns the new block. If allocation fails the
    // result is 0 and data is null, so callers check both.
    zFile* file = zFileServer2::Instance()->NewFileObject();
    if (!file->Open(path, "rb"))
    {
        file->Release();
        LogPrintf("I/O Error: could not open file '%s'", path);
        return -1;
    }
    zMemFree(data);
    dataSize = file->GetSize();
    // one spare byte, so that an empty file still gets a block
    data = static_cast<uint8_t*>(zMemAlloc(size_t(dataSize) + 1));
    const int sizeRead = data ? file->Read(data, dataSize) : 0;
    file->Close();
    file->Release();
    return sizeRead;
}

bool zXACTSoundServer3::LoadGlobalSettings(const char* path)
{
    // The engine receives these settings only during Open, so loading them later would have no
    // effect. They are optional, but without them Open sets no3DSupport.
    z_assert(!this->IsOpen());
    const int sizeRead = ReadWholeFile(path, this->globalSettingsBuffer, this->globalSettingsBufferSize);
    if (sizeRead < 0)
    {
        return false;
    }
    z_assert(this->globalSettingsBuffer);
    z_assert(sizeRead == this->globalSettingsBufferSize);
    return true;
}

// Returns false when there is no device or no engine, yet the base class is opened in those cases
// too, so the program can run on with a silent server. A return of true can still come with
// no3DSupport set.
bool zXACTSoundServer3::Open()
{
    z_assert(!this->isOpen);
    z_assert(0 == this->dspSettings);
    z_assert(0 == this->x3dListener);
    z_assert(!this->directSoundInterface);
    z_assert(0 == this->xactEngine);

    // a sound device must exist; the speaker configuration stands in for what DirectSound reports
    if (!platform::ProbeAudioDevice())
    {
        LogPrintf("zXACTSoundServer::Open(): DirectSoundCreate8() failed!\nNo sounddevice found!");
        this->noSoundDevice = true;
        zAudioServer3::Open();
        return false;
    }
    this->directSoundInterface = true;
    this->speakerConfig = int(platform::GetSpeakerConfig());

    uint32_t flags = 0;
    if (this->auditioningEnabled)
    {
        flags |= AuditionFlag;
    }
    if (this->debugEngine)
    {
        flags |= DebugFlag;
    }
    if (flags & AuditionFlag)
    {
        zFileServer2* fs = zFileServer2::Instance();
        const char* dllPath = "home:bin/win32/XactEngineA2_7.dll";
        if (fs->FileExists(dllPath))
        {
            // The library is closed again straight away and its handle is not kept; the engine
            // itself is created further down.
            platform::CloseLibrary(LoadLibraryWithMessage(fs->ManglePath(dllPath).Get()));
        }
        else
        {
            LogPrintf("XactEngineA2_7.dll not found, needed for xact auditioning, using non-auditioning dll instead");
            // Clearing the bit also rules out the retry below, since the first attempt is then
            // already made without auditioning.
            flags &= ~AuditionFlag;
        }
    }
    int32_t hr = platform::XactCreateEngine(flags, &this->xactEngine);
    CheckResult("XACTCreateEngine", hr, false);
    // Only an attempt with auditioning gets a second try; the debug flag is kept for it.
    if (hr < 0 && (flags & AuditionFlag))
    {
        LogPrintf("zXACTSoundServer::Open(): XACTCreateEngine() failed, retry without auditioning support..\n");
        hr = platform::XactCreateEngine(flags & ~AuditionFlag, &this->xactEngine);
        CheckResult("XACTCreateEngine", hr, false);
    }
    if (hr < 0)
    {
        LogPrintf("zXACTSoundServer::Open(): XACTCreateEngine() failed!\n");
        this->noSoundDevice = true;
        zAudioServer3::Open();
        return false;
    }

    platform::XactRuntimeParameters params;
    params.lookAheadTime = 250;
    params.globalSettings = this->globalSettingsBuffer;
    params.globalSettingsSize = uint32_t(this->globalSettingsBufferSize);
    // The callback is static and finds its server through the context pointer given at
    // registration.
    params.notify = OnNotification;
    hr = platform::XactInitialize(this->xactEngine, params);
    CheckResult("IXACTEngine::Initialize", hr, true);

    // Categories are looked up by name after XactInitialize, because the engine learns them from
    // the global settings.
    for (int i = 0; i < NumCategorys; i++)
    {
        this->categoryIndex[i] = platform::XactGetCategory(this->xactEngine, CategoryToString(i));
    }
    // Slots 4 and 5 hold two further categories. EndScene sets slot 4 along with Effect and slot 5
    // along with Music.
    this->categoryIndex[4] = platform::XactGetCategory(this->xactEngine, "Default");
    this->categoryIndex[5] = platform::XactGetCategory(this->xactEngine, "Music");

    if (this->globalSettingsBuffer)
    {
        this->dspSettings = new platform::XactDspSettings;
        this->dspSettings->matrixCoefficients = new float[NumDspCoefficients]();
        this->dspSettings->srcChannelCount = 1;
        this->dspSettings->dstChannelCount = (GetChannelCount(this->GetSpeakerConfig()) > 2) ? 6 : 2;
        const int mode = this->GetSpeakerConfig();
        // The configuration is reduced to stereo or 5.1. As dspSettings already exists, this call
        // also sets dstChannelCount again from the mode that results.
        this->SetSpeakerConfig((SpeakerMono == mode || SpeakerStereo == mode) ? SpeakerStereo : Speaker51);
        this->x3dListener = new platform::XactListener;
        this->x3dListener->front = {0.0f, 0.0f, 1.0f};
        this->x3dListener->top = {0.0f, 1.0f, 0.0f};
        // The listener stays at this distant point until UpdateListener brings a real position;
        // listenerChanged makes playing sounds calculate against it.
        this->x3dListener->position = {-10000.0f, -10000.0f, -10000.0f};
        this->x3dListener->velocity = {0.0f, 0.0f, 0.0f};
        this->listenerChanged = true;
        // settings the engine cannot position cues with leave the server without 3D, not stopped
        hr = platform::Xact3DInitialize(this->xactEngine);
        CheckResult("XACT3DInitialize", hr, false);
        this->no3DSupport = (hr < 0);
    }
    else
    {
        this->no3DSupport = true;
    }

    this->noSoundDevice = false;
    // Passing this as the context is what lets OnNotification reach the server. Types 10 and 11
    // are the gui connecting and disconnecting.
    CheckResult("IXACTEngine::RegisterNotification", platform::XactRegisterNotification(this->xactEngine, 10, this), true);
    CheckResult("IXACTEngine::RegisterNotification", platform::XactRegisterNotification(this->xactEngine, 11, this), true);
    zAudioServer3::Open();
    return true;
}

void zXACTSoundServer3::Close()
{
    z_assert(this->isOpen);
    // Unloading makes each XACT sound destroy its cue, which has to happen while the banks and the
    // engine still exist.
    zResourceServer::Instance()->UnloadResources(zResource::SoundResource | zResource::SoundInstance);
    // cues are gone with the sounds; sound banks go before the wave banks they play from
    for (int i = 0; i < this->soundBanks.Size(); i++)
    {
        delete this->soundBanks[i].bank;
    }
    this->soundBanks.Clear();
    for (int i = 0; i < this->waveBanks.Size(); i++)
    {
        delete this->waveBanks[i].bank;
    }
    this->waveBanks.Clear();
    // A silent server has no engine to shut down. The banks are deleted by now, as destroying them
    // takes a live engine.
    if (this->xactEngine)
    {
        CheckResult("IXACTEngine::ShutDown", platform::XactShutDown(this->xactEngine), true);
        platform::XactReleaseEngine(this->xactEngine);
        this->xactEngine = nullptr;
    }
    // Both 3D blocks must be null again afterwards, because Open asserts that they are.
    this->FreeDspSettings();
    delete this->x3dListener;
    this->x3dListener = nullptr;
    this->directSoundInterface = false;
    zAudioServer3::Close();
}

void zXACTSoundServer3::FreeDspSettings()
{
    if (this->dspSettings)
    {
        // The matrix is a separate allocation, so it goes before the struct that holds the only
        // pointer to it.
        delete[] this->dspSettings->matrixCoefficients;
        delete this->dspSettings;
        this->dspSettings = nullptr;
    }
}

//------------------------------------------------------------------------------
int zXACTSoundServer3::GetSpeakerConfig()
{
    // DirectSound keeps the speaker layout in the low byte and the stereo angle in higher bits, so
    // 0x00140004 is masked to 4 and counts as stereo. The result is a speaker mode, while the
    // speakerConfig member holds the raw value; the two must not be mixed.
    const uint32_t value = platform::GetSpeakerConfig() & 0xFF;
    switch (value)
    {
        case 0:
        case 1:
        case 2:
        case 4:
            return SpeakerStereo;
        case 3:
        case 5:
        case 6:
        case 7:
        case 8:
            return Speaker51;
        default:
            z_assert(false);
    }
    return SpeakerStereo;
}

void zXACTSoundServer3::SetSpeakerConfig(int mode)
{
    z_assert(mode >= 0 && mode < 8);
    // The platform value is written before dstChannelCount is computed, because GetSpeakerConfig
    // reads it back from the platform. Mode 0 writes 6, which reads back as Speaker51, and that
    // mode's channel count is then used.
    platform::SetSpeakerConfig(uint32_t(SpeakerValues[mode]));
    this->speakerConfig = SpeakerValues[mode];
    if (this->dspSettings)
    {
        this->dspSettings->dstChannelCount = uint32_t(GetChannelCount(this->GetSpeakerConfig()));
    }
}

int zXACTSoundServer3::GetChannelCount(int mode)
{
    // A mode outside 0 to 7 is treated as two channels.
    return (mode >= 0 && mode < 8) ? SpeakerChannels[mode] : 2;
}

uint16_t zXACTSoundServer3::GetXactCategory(int i) const
{
    // Slots 4 and 5, filled separately in Open, are valid here too. A slot may hold
    // XactInvalidIndex, so callers should test for it.
    z_assert(i >= 0 && i < 6);
    return this->categoryIndex[i];
}

//------------------------------------------------------------------------------
void zXACTSoundServer3::OnNotification(const platform::XactNotification* notification)
{
    z_assert(notification->pvContext);
    // The context is the server pointer that Open registered for types 10 and 11.
    zXACTSoundServer3* self = static_cast<zXACTSoundServer3*>(notification->pvContext);
    switch (notification->type)
    {
        case 10:
        {
            self->guiConnected = true;
            zArray<zSound3*> sounds = GetSoundInstances();
            for (int i = 0; i < sounds.Size(); i++)
            {
                // The list holds base class pointers, so the class is checked before the cast.
                if (sounds[i]->IsA("zxactsound3"))
                {
                    // The cue is dropped without a destroy call, and the next Start prepares a new
                    // one by name.
                    static_cast<zXACTSound3*>(sounds[i])->ForgetCue();
                }
            }
            LogPrintf("XACT Engine: Gui connected");
            break;
        }
        case 11:
            self->guiConnected = false;
            LogPrintf("XACT Engine: Gui disconnected");
            break;
        // These types need no action. Any type not listed, such as 12, ends in the assert below,
        // which fails because a negated string literal is false.
        case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9:
        case 13: case 14: case 17:
            break;
        default:
            z_assert(!"unknown notification type");
    }
}

//------------------------------------------------------------------------------
bool zXACTSoundServer3::BeginScene(double time)
{
    // With either flag set the engine gets no work and the base class is not called; true still
    // lets the caller carry on with its frame.
    if (this->noSoundDevice || this->no3DSupport)
    {
        return true;
    }
    CheckResult("IXACTEngine::DoWork", platform::XactDoWork(this->xactEngine), true);
    return zAudioServer3::BeginScene(time);
}

void zXACTSoundServer3::EndScene()
{
    if (this->noSoundDevice || this->no3DSupport)
    {
        return;
    }
    // The sounds are updated before listenerChanged is cleared, since each Update reads that flag
    // to decide whether to calculate its 3D settings again. Clearing it first would leave sounds
    // in place when only the listener moved.
    zArray<zSound3*> sounds = GetSoundInstances();
    for (int i = 0; i < sounds.Size(); i++)
    {
        sounds[i]->Update();
    }
    this->listenerChanged = false;
    for (int c = 0; c < NumCategorys; c++)
    {
        // Only categories whose master volume changed since the last scene reach the engine.
        if (!this->masterVolumeDirty[c])
        {
            continue;
        }
        // Up to two engine categories follow one master volume. For Music these are its own slot
        // and slot 5; for a category other than Music or Effect the second target stays invalid
        // and is skipped.
        uint16_t targets[2] = {this->categoryIndex[c], platform::XactInvalidIndex};
        if (Music == c)
        {
            targets[1] = this->categoryIndex[5];
        }
        else if (Effect == c)
        {
            targets[1] = this->categoryIndex[4];
        }
        for (uint16_t target : targets)
        {
            if (target != platform::XactInvalidIndex)
            {
                CheckResult("IXACTEngine::SetVolume",
                            platform::XactSetVolume(this->xactEngine, target, this->masterVolume[c]), true);
            }
        }
        this->masterVolumeDirty[c] = false;
    }
    zAudioServer3::EndScene();
}

void zXACTSoundServer3::UpdateListener(const zListener3D& listener)
{
    // After Open this test also protects x3dListener, which is created only when global settings
    // were loaded.
    if (this->noSoundDevice || this->no3DSupport)
    {
        return;
    }
    zAudioServer3::UpdateListener(listener);
    const vector3 pos = listener.transform.translation();
    const vector3 front = listener.transform.z_axis();
    const vector3 top = listener.transform.y_axis();
    this->x3dListener->position = {pos.x, pos.y, pos.z};
    this->x3dListener->front = {front.x, front.y, front.z};
    this->x3dListener->top = {top.x, top.y, top.z};
    this->x3dListener->velocity = {listener.velocity.x, listener.velocity.y, listener.velocity.z};
    // Stays set until the next EndScene, so every playing 3D sound is placed again once.
    this->listenerChanged = true;
}

// Starting goes through the sound's own override. The early return comes before the assert, so a
// silent server does not look at the pointer at all.
void zXACTSoundServer3::StartSound(zSound3* sound)
{
    if (this->noSoundDevice || this->no3DSupport)
    {
        return;
    }
    z_assert(sound);
    sound->Start();
}

void zXACTSoundServer3::UpdateSound(zSound3* sound)
{
    if (this->noSoundDevice || this->no3DSupport)
    {
        return;
    }
    z_assert(sound);
    sound->Update();
}

void zXACTSoundServer3::StopSound(zSound3* sound)
{
    if (this->noSoundDevice || this->no3DSupport)
    {
        return;
    }
    z_assert(sound);
    // This is the stop with release, not the immediate Stop; the cue is cleaned up by a later
    // Update.
    sound->StopPlayback();
}

void zXACTSoundServer3::PauseSound(zSound3* sound)
{
    if (this->noSoundDevice || this->no3DSupport)
    {
        return;
    }
    z_assert(sound);
    sound->Pause();
}

zSound3* zXACTSoundServer3::NewSound()
{
    // The resource is created as a SoundInstance, one of the two kinds that Close unloads. The
    // cast holds because zxactsound3 is registered as derived from zsound3.
    zRoot* obj = zResourceServer::Instance()->NewResource("zxactsound3", nullptr, zResource::SoundInstance);
    return static_cast<zSound3*>(obj);
}

//------------------------------------------------------------------------------
zXACTWaveBank* zXACTSoundServer3::LoadWaveBank(const char* path, bool streaming)
{
    // a silent server has no engine to give banks to
    if (!this->xactEngine)
    {
        return nullptr;
    }
    // A path that was loaded before returns the same bank, and the streaming argument is then
    // ignored. The server owns the bank and deletes it in Close, so callers must not.
    for (int i = 0; i < this->waveBanks.Size(); i++)
    {
        if (this->waveBanks[i].path == path)
        {
            return this->waveBanks[i].bank;
        }
    }
    zXACTWaveBank* bank = new zXACTWaveBank;
    if (!bank->Load(path, streaming))
    {
        LogPrintf("XACT: failed to load wave bank '%s'", path);
        delete bank;
        z_assert(false);
    }
    this->waveBanks.Append({zString(path), bank});
    return bank;
}

zXACTSoundBank* zXACTSoundServer3::LoadSoundBank(const char* path)
{
    if (!this->xactEngine)
    {
        return nullptr;
    }
    // As with wave banks, one path gives one bank, owned by the server. FindCue relies on this, as
    // no two entries can share a path.
    for (int i = 0; i < this->soundBanks.Size(); i++)
    {
        if (this->soundBanks[i].path == path)
        {
            return this->soundBanks[i].bank;
        }
    }
    zXACTSoundBank* bank = new zXACTSoundBank;
    if (!bank->Load(path))
    {
        LogPrintf("XACT: failed to load sound bank '%s'", path);
        delete bank;
        z_assert(false);
    }
    // The path stored here is also the bank name that FindCue compares with.
    this->soundBanks.Append({zString(path), bank});
    return bank;
}

// Accepts "bank/cue" or a bare cue name. The outputs are usable only when the result is true: if a
// named bank lacks the cue, bank is already set although the call fails.
bool zXACTSoundServer3::FindCue(const char* cueName, zXACTSoundBank*& bank, uint16_t& cueIndex)
{
    bank = nullptr;
    cueIndex = platform::XactInvalidIndex;
    // The split is at the first slash, so "ui/click" looks for "click" in bank "ui", and "a/b/c"
    // looks for "b/c" in bank "a".
    const char* slash = strchr(cueName, '/');
    if (slash)
    {
        zString bankName;
        bankName.Set(cueName, int(slash - cueName));
        const char* name = slash + 1;
        for (int i = 0; i < this->soundBanks.Size(); i++)
        {
            if (this->soundBanks[i].path == bankName)
            {
                bank = this->soundBanks[i].bank;
            }
        }
        if (!bank)
        {
            LogPrintf("XACT: Warning: no sound bank with name %s is loaded\n", bankName.Get());
            return false;
        }
        cueIndex = bank->GetCueIndex(name);
        if (platform::XactInvalidIndex == cueIndex)
        {
            LogPrintf("XACT: cue '%s' not found in sound bank '%s'\n", name, bankName.Get());
            return false;
        }
        return true;
    }
    // A bare name is tried in the order the banks were loaded and the first match wins. If two
    // banks contain the same cue name, the later one can be reached only with its bank prefix.
    for (int i = 0; i < this->soundBanks.Size(); i++)
    {
        const uint16_t index = this->soundBanks[i].bank->GetCueIndex(cueName);
        if (platform::XactInvalidIndex != index)
        {
            bank = this->soundBanks[i].bank;
            cueIndex = index;
            return true;
        }
    }
    LogPrintf("XACT: Warning: cue '%s' not found in any loaded sound bank\n", cueName);
    return false;
}
