#pragma once
//------------------------------------------------------------------------------
//  The engine's sound helpers under the DirectSound audio server:
//  CSoundManager (the DirectSound device), CStaticSound (secondary buffers
//  filled once from a sound file; extra copies share the first one's data)
//  and CStreamingSound (one looping buffer refilled section by section from
//  the file while it plays). Sound files are read through zWavFile (".wav")
//  and COggFile (".ogg"); any other extension stops the program.
//
//  Results are HRESULT-style codes (0 success, 1 nothing to do, negative a
//  failure). Buffers are never lost on this platform, so a buffer is only
//  refilled when it is told to be.
//------------------------------------------------------------------------------
#include <cstdint>

namespace platform
{
struct DsDevice;
struct DsBuffer;
struct Ds3DBuffer;
}
class zAudioFile;
class CStaticSound;
class CStreamingSound;

enum : int32_t
{
    DsutilOk = 0,
    DsutilFalse = 1,
    DsutilNotInitialized = int32_t(0x800401F0),  // CO_E_NOTINITIALIZED
    DsutilInvalidArg = int32_t(0x80070057),
    DsutilFail = int32_t(0x80004005),
    DsutilOutOfMemory = int32_t(0x8007000E),
    DsutilUnexpected = int32_t(0x8000FFFF),
};

class CSoundManager
{
public:
    CSoundManager();
    // releases the device; every sound made by the manager must be gone before
    ~CSoundManager();

    // the default output device (the window and cooperative level are not needed here)
    int32_t Initialize(uint64_t window, uint32_t coopLevel);
    int32_t SetPrimaryBufferFormat(int channels, int samplesPerSec, int bitsPerSample);
    // the device's one 3D listener
    int32_t Get3DListenerInterface(platform::DsDevice** listener);
    // numBuffers buffers of the whole file (at least 150 bytes); the reader is gone afterwards
    int32_t Create(CStaticSound** sound, const char* fileName, uint32_t creationFlags, const void* guid3DAlgorithm,
                   int numBuffers);
    // one buffer of notifyCount x notifySize bytes, refilled from the file while it plays
    int32_t CreateStreaming(CStreamingSound** sound, const char* fileName, uint32_t creationFlags,
                            const void* guid3DAlgorithm, int notifyCount, int notifySize);
    // null until Initialize
    platform::DsDevice* GetDevice() const { return this->m_pDS; }

    // tests: Initialize makes a device without output at this rate, mixed by DsRender
    // (0: the default output device)
    static void SetOfflineRate(uint32_t rate);

private:
    platform::DsDevice* m_pDS;  // owned
};

class CStaticSound
{
public:
    // takes the buffers (owned) and fills the first one from the reader (not owned)
    CStaticSound(platform::DsBuffer** buffers, int numBuffers, uint32_t bufferSize, zAudioFile* waveFile,
                 uint32_t creationFlags);
    // releases every buffer; the reader is not deleted
    virtual ~CStaticSound();

    virtual int32_t Get3DBufferInterface(int index, platform::DsBuffer** buffer3D);
    virtual int32_t FillBufferWithSound(platform::DsBuffer* buffer, bool repeatWavIfBufferLarger);
    // the first buffer that is not playing, else a random one
    virtual platform::DsBuffer* GetFreeBuffer(int* index);
    virtual platform::DsBuffer* GetBuffer(int index);
    virtual int32_t Play(uint32_t priority, uint32_t flags, int32_t volume, int32_t frequency, int32_t pan, int* index);
    virtual int32_t Play3D(const platform::Ds3DBuffer& params, uint32_t priority, uint32_t flags, int32_t volume,
                           int32_t frequencyOffset, int* index);
    virtual int32_t Stop(int index);
    virtual int32_t StopAll();
    virtual int32_t Reset(int index);
    virtual int32_t ResetAll();
    virtual bool IsSoundPlaying(int index);
    virtual bool IsAnySoundPlaying();

    // DsutilFalse for a buffer that was not lost; restored tells whether it was
    int32_t RestoreBuffer(platform::DsBuffer* buffer, bool* restored);
    int GetNumBuffers() const { return this->m_dwNumBuffers; }
    uint32_t GetBufferSize() const { return this->m_dwDSBufferSize; }

protected:
    friend class CSoundManager;

    // the free buffer Play and Play3D use: restored (and refilled) when lost, its volume set
    int32_t PrepareFreeBuffer(int32_t volume, int* index, platform::DsBuffer** buffer);

    zAudioFile* m_pWaveFile;            // null once the manager deleted it
    platform::DsBuffer** m_apDSBuffer;  // owned array of owned buffers
    uint32_t m_dwDSBufferSize;
    int m_dwNumBuffers;
    uint32_t m_dwCreationFlags;
};

class CStreamingSound : public CStaticSound
{
public:
    // takes the buffer and the reader (both owned) and fills the whole buffer once
    CStreamingSound(platform::DsBuffer* buffer, uint32_t bufferSize, zAudioFile* waveFile, uint32_t notifySize);
    // deletes the reader too
    ~CStreamingSound() override;

    // back to the start of the file and of the buffer
    int32_t ResetAll() override;
    int32_t Reset();
    // one buffer's reset stays reachable beside the whole stream's
    using CStaticSound::Reset;
    // plays, and has not yet given two sections of silence after the end of the file
    bool IsAnySoundPlaying() override;
    // refills the section just played; loop starts the file over at its end
    virtual int32_t HandleWaveStreamNotification(bool loopedPlayback);
    // the write cursor has entered the section the next refill is for
    bool NotificationReached();

private:
    uint32_t lastPlayPos;
    uint32_t playProgress;      // bytes played since the start
    uint32_t notifySize;
    uint32_t notifyWindowStart;
    uint32_t nextWriteOffset;
    bool fillWithSilence;       // the file has ended: sections are filled with silence
    int silenceCount;           // sections of silence written
};
