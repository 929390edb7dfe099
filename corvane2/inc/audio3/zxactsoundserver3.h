#pragma once
//------------------------------------------------------------------------------
//  zXACTSoundServer3: the audio server the program runs with (script class
//  "zxactsoundserver3"), over the XACT engine of platform/audio: one global
//  settings file, wave banks in memory or streamed, sound banks with named
//  cues, the engine categories mapped onto XACT categories, per-frame engine
//  work and 3D positioning of cues for the listener.
//
//  Start-up order: LoadGlobalSettings (before Open), Open, then LoadWaveBank
//  and LoadSoundBank. Without a sound device, or when the engine cannot be
//  created, the server counts as open but silent, and every frame and sound
//  operation does nothing; without global settings there is no 3D support and
//  sound operations do nothing either.
//------------------------------------------------------------------------------
#include <cstdint>

#include "audio3/zaudioserver3.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace platform
{
struct XactEngine;
struct XactDspSettings;
struct XactListener;
struct XactNotification;
}
class zXACTSoundBank;
class zXACTWaveBank;

class zXACTSoundServer3 : public zAudioServer3
{
public:
    // the server's own speaker modes
    enum SpeakerMode
    {
        Speaker51 = 0,
        SpeakerDirectOut,
        SpeakerHeadphones,
        SpeakerMono,
        SpeakerQuad,
        SpeakerStereo,
        SpeakerSurround,
        Speaker71,
    };

    zXACTSoundServer3();
    // closes an open server, frees the global settings
    ~zXACTSoundServer3() override;

    //--- zAudioServer3 ----------------------------------------------------------------
    bool Open() override;
    void Close() override;
    bool BeginScene(double time) override;
    void UpdateListener(const zListener3D& listener) override;
    void StartSound(zSound3* sound) override;
    void UpdateSound(zSound3* sound) override;
    void StopSound(zSound3* sound) override;
    void PauseSound(zSound3* sound) override;
    void EndScene() override;
    // a new "zxactsound3" instance; the caller sets its file name to the cue name
    zSound3* NewSound() override;

    //--- banks ---------------------------------------------------------------------------
    // before Open only; false (logged) when the file cannot be opened
    bool LoadGlobalSettings(const char* path);
    // the bank already loaded under that exact path, or a new one; a bank that cannot be
    // loaded stops the program
    zXACTWaveBank* LoadWaveBank(const char* path, bool streaming);
    zXACTSoundBank* LoadSoundBank(const char* path);
    // "bank path/cue" looks in that bank only, a plain cue name in every bank in load order;
    // false (logged) when not found
    bool FindCue(const char* cueName, zXACTSoundBank*& bank, uint16_t& cueIndex);

    //--- speakers --------------------------------------------------------------------------
    int GetSpeakerConfig();
    void SetSpeakerConfig(int mode);
    // 2 for a mode outside the table
    static int GetChannelCount(int mode);

    //--- errors ----------------------------------------------------------------------------
    // logs a negative result with the call's name, and stops the program when fatal
    static void CheckResult(const char* call, int32_t hr, bool fatal);
    // the text of a result code
    static const char* ResultText(int32_t hr);
    // reads a whole file through the file server into a new zMemAlloc block (owned by the
    // caller); the bytes read, or -1 (logged) when the file cannot be opened
    static int ReadWholeFile(const char* path, uint8_t*& data, int& dataSize);

    //--- state for the sounds ------------------------------------------------------------
    platform::XactEngine* GetXactEngine() const { return this->xactEngine; }
    platform::XactDspSettings* GetDspSettings() const { return this->dspSettings; }
    platform::XactListener* GetX3DListener() const { return this->x3dListener; }
    bool IsListenerChanged() const { return this->listenerChanged; }
    bool HasNoSoundDevice() const { return this->noSoundDevice; }
    bool HasNo3DSupport() const { return this->no3DSupport; }
    void SetAuditioningEnabled(bool b) { this->auditioningEnabled = b; }
    void SetDebugEngine(bool b) { this->debugEngine = b; }
    bool IsGuiConnected() const { return this->guiConnected; }
    // the XACT category index of engine category 0..3, then "Default" (4) and "Music" (5)
    uint16_t GetXactCategory(int i) const;

private:
    // the engine's notification callback (on the engine's thread)
    static void OnNotification(const platform::XactNotification* notification);
    void FreeDspSettings();

    bool directSoundInterface;          // the device probe succeeded (the speaker configuration is ours)
    platform::XactEngine* xactEngine;   // owned while open
    uint8_t* globalSettingsBuffer;      // zMemAlloc block, owned
    int globalSettingsBufferSize;
    platform::XactDspSettings* dspSettings;  // owned with its 36 coefficients; null until Open
    platform::XactListener* x3dListener;     // owned; null until Open
    int speakerConfig;                  // DirectSound speaker value last read or set
    bool listenerChanged;
    bool noSoundDevice;
    bool no3DSupport;
    bool auditioningEnabled;
    bool debugEngine;
    bool guiConnected;
    uint16_t categoryIndex[6];
    // banks by the path they were loaded from, in load order; the server owns them
    struct WaveBankEntry
    {
        zString path;
        zXACTWaveBank* bank;
    };
    struct SoundBankEntry
    {
        zString path;
        zXACTSoundBank* bank;
    };
    zArray<WaveBankEntry> waveBanks;
    zArray<SoundBankEntry> soundBanks;
};
