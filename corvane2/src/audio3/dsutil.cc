/*
 * Plays wave files through the platform's DirectSound-style buffers. CSoundManager owns the device
 * and creates two kinds of sound: a CStaticSound, read once into a set of buffers that can
 * overlap, and a CStreamingSound, which keeps one ring buffer supplied from its open reader.
 * Initialize has to succeed before either can be created. For a stream, the caller polls
 * NotificationReached and answers with HandleWaveStreamNotification, which writes the next section
 * and moves the window that the poll tests. Stream state such as nextWriteOffset and playProgress
 * is shared by those two calls and Reset.
 */
#include "audio3/dsutil.h"

#include <cstring>

#include "audio3/coggfile.h"
#include "audio3/zwavfile.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "mathlib/zrandom.h"
#include "platform/audio/dsound.h"
#include "util/zstring.h"
#include "zsoundresult.h"

namespace
{
// Shared by all managers; 0 selects the real device. It is read in Initialize, so SetOfflineRate
// has no effect on a device that already exists.
uint32_t offlineRate = 0;

const uint32_t MinBufferSize = 150;

// a reader for the file's extension (lower-cased); any other extension stops the program
zAudioFile* NewReader(const char* fileName)
{
    // The last dot decides, so "theme.v2.OGG" is matched as ".ogg". The caller owns the reader
    // that comes back.
    const char* dot = strrchr(fileName, '.');
    zString ext(dot ? dot : "");
    ext.ToLower();
    if (ext == ".wav")
    {
        return new zWavFile;
    }
    if (ext == ".ogg")
    {
        return new COggFile;
    }
    FatalError("Audio file format not supported: %s\n", fileName);
}

platform::DsBufferDesc BufferDesc(uint32_t flags, uint32_t bytes, const zWaveFormat* format)
{
    platform::DsBufferDesc desc;
    desc.flags = flags;
    desc.bytes = bytes;
    // Without a format, desc keeps the format it was constructed with. The extraSize field of
    // zWaveFormat is not carried over.
    if (format)
    {
        desc.format.formatTag = format->formatTag;
        desc.format.channels = format->channels;
        desc.format.samplesPerSec = format->samplesPerSec;
        desc.format.avgBytesPerSec = format->avgBytesPerSec;
        desc.format.blockAlign = format->blockAlign;
        desc.format.bitsPerSample = format->bitsPerSample;
    }
    return desc;
}

void FillSilence(uint8_t* p, uint32_t bytes, const platform::DsFormat& format)
{
    // 8-bit PCM is unsigned with its midpoint at 128, while wider samples are signed and rest at
    // 0.
    memset(p, (8 == format.bitsPerSample) ? 128 : 0, bytes);
}
}

//------------------------------------------------------------------------------
CSoundManager::CSoundManager() :
    m_pDS(nullptr)
{
}

CSoundManager::~CSoundManager()
{
    platform::DsReleaseDevice(this->m_pDS);
    this->m_pDS = nullptr;
}

void CSoundManager::SetOfflineRate(uint32_t rate)
{
    offlineRate = rate;
}

// Can be called again: the old device is released first, and the pointer is cleared so that a
// failed creation does not leave it pointing at the released one.
int32_t CSoundManager::Initialize(uint64_t, uint32_t)
{
    platform::DsReleaseDevice(this->m_pDS);
    this->m_pDS = nullptr;
    return offlineRate ? platform::DsCreateOfflineDevice(offlineRate, &this->m_pDS)
                       : platform::DsCreateDevice(&this->m_pDS);
}

int32_t CSoundManager::SetPrimaryBufferFormat(int channels, int samplesPerSec, int bitsPerSample)
{
    if (!this->m_pDS)
    {
        return DsutilNotInitialized;
    }
    return platform::DsSetPrimaryFormat(this->m_pDS, channels, samplesPerSec, bitsPerSample);
}

// The listener handed out is the manager's own device, so it lasts no longer than the next
// Initialize or the manager's destructor.
int32_t CSoundManager::Get3DListenerInterface(platform::DsDevice** listener)
{
    if (!listener)
    {
        return DsutilInvalidArg;
    }
    if (!this->m_pDS)
    {
        return DsutilNotInitialized;
    }
    *listener = this->m_pDS;
    return DsutilOk;
}

// Returns an error code for bad arguments or a file that does not open, leaving *sound untouched.
// An unsupported extension or a failed buffer creation is treated as fatal instead.
int32_t CSoundManager::Create(CStaticSound** sound, const char* fileName, uint32_t creationFlags, const void*,
                              int numBuffers)
{
    if (!this->m_pDS)
    {
        return DsutilNotInitialized;
    }
    if (!fileName || !sound || numBuffers < 1)
    {
        return DsutilInvalidArg;
    }
    zAudioFile* waveFile = NewReader(fileName);
    // a file whose headers are broken has no format to make buffers of
    if (!waveFile->Open(fileName))
    {
        delete waveFile;
        return DsutilFail;
    }
    const int size = waveFile->GetSize();
    // The comparison is signed, so a size of 0 or below also falls back to the minimum: 100 gives
    // 150, 5000 stays 5000.
    const uint32_t bufferSize = (size > int(MinBufferSize)) ? uint32_t(size) : MinBufferSize;

    platform::DsBuffer** buffers = new platform::DsBuffer*[numBuffers]();
    const platform::DsBufferDesc desc = BufferDesc(creationFlags, bufferSize, waveFile->GetFormat());
    int32_t hr = platform::DsCreateBuffer(this->m_pDS, desc, &buffers[0]);
    zString message;
    message.Format("CSoundManager::Create(): CreateSoundBuffer failed for '%s'! (A stereo sound cannot be played "
                   "as a 3D sound.)",
                   fileName);
    z_assert2(zSoundResult::Succeeded(hr), message.Get());
    for (int i = 1; i < numBuffers; i++)
    {
        if (creationFlags & platform::DsbCapsCtrlFx)
        {
            hr = platform::DsCreateBuffer(this->m_pDS, desc, &buffers[i]);
            z_assert2(zSoundResult::Succeeded(hr), "CSoundManager::Create(): CreateSoundBuffer");
        }
        else
        {
            hr = platform::DsDuplicateBuffer(buffers[0], &buffers[i]);
            z_assert2(zSoundResult::Succeeded(hr), "CSoundManager::Create(): DuplicateSoundBuffer");
        }
    }
    CStaticSound* created = new CStaticSound(buffers, numBuffers, bufferSize, waveFile, creationFlags);
    // The constructor has already read the wave into the first buffer, so the reader is no longer
    // needed. Clearing the pointer makes a later FillBufferWithSound return DsutilNotInitialized
    // rather than use a deleted object.
    delete waveFile;
    created->m_pWaveFile = nullptr;
    *sound = created;
    return DsutilOk;
}

int32_t CSoundManager::CreateStreaming(CStreamingSound** ppStreamingSound, const char* strWaveFileName,
                                       uint32_t creationFlags, const void*, int notifyCount, int notifySize)
{
    z_assert(m_pDS != NULL);
    z_assert(strWaveFileName != NULL);
    z_assert(ppStreamingSound != NULL);
    zAudioFile* pWaveFile = NewReader(strWaveFileName);
    z_assert(pWaveFile != NULL);
    if (!pWaveFile->Open(strWaveFileName))
    {
        delete pWaveFile;
        return DsutilFail;
    }
    // The ring holds notifyCount sections of notifySize bytes. Being an exact multiple, it lets
    // each section be locked in one piece without crossing the end.
    const uint32_t bufferSize = uint32_t(notifyCount) * uint32_t(notifySize);
    // The stream is steered by the play and write cursors, hence the request for accurate position
    // reports.
    const platform::DsBufferDesc desc =
        BufferDesc(creationFlags | platform::DsbCapsGetCurrentPosition2, bufferSize, pWaveFile->GetFormat());
    platform::DsBuffer* buffer = nullptr;
    if (zSoundResult::Failed(platform::DsCreateBuffer(this->m_pDS, desc, &buffer)))
    {
        FatalError("CreateSoundBuffer");
    }
    *ppStreamingSound = new CStreamingSound(buffer, bufferSize, pWaveFile, uint32_t(notifySize));
    return DsutilOk;
}

//------------------------------------------------------------------------------
CStaticSound::CStaticSound(platform::DsBuffer** buffers, int numBuffers, uint32_t bufferSize, zAudioFile* waveFile,
                           uint32_t creationFlags) :
    m_pWaveFile(waveFile),
    m_apDSBuffer(buffers),
    m_dwDSBufferSize(bufferSize),
    m_dwNumBuffers(numBuffers),
    m_dwCreationFlags(creationFlags)
{
    // duplicates share the first buffer's data
    this->FillBufferWithSound(this->m_apDSBuffer[0], false);
}

// Releases the buffers and their array but not the reader, which Create deletes for static sounds
// and CStreamingSound deletes for its own.
CStaticSound::~CStaticSound()
{
    for (int i = 0; i < this->m_dwNumBuffers; i++)
    {
        platform::DsReleaseBuffer(this->m_apDSBuffer[i]);
    }
    delete[] this->m_apDSBuffer;
}

int32_t CStaticSound::Get3DBufferInterface(int index, platform::DsBuffer** buffer3D)
{
    if (!this->m_apDSBuffer)
    {
        return DsutilNotInitialized;
    }
    if (index < 0 || index >= this->m_dwNumBuffers || !buffer3D)
    {
        return DsutilInvalidArg;
    }
    *buffer3D = this->m_apDSBuffer[index];
    return DsutilOk;
}

// Rewinds the reader and fills the whole buffer from the start of the wave. What the wave does not
// cover becomes silence, or further repeats of it when repeatWavIfBufferLarger is set.
int32_t CStaticSound::FillBufferWithSound(platform::DsBuffer* buffer, bool repeatWavIfBufferLarger)
{
    if (!this->m_pWaveFile || !buffer)
    {
        return DsutilNotInitialized;
    }
    // A lost buffer cannot be locked, so it is restored before the lock.
    this->RestoreBuffer(buffer, nullptr);
    void* data = nullptr;
    uint32_t size = 0;
    int32_t hr = platform::DsLock(buffer, 0, 0, &data, &size, nullptr, nullptr, platform::DsbLockEntireBuffer);
    if (zSoundResult::Failed(hr))
    {
        return hr;
    }
    const platform::DsFormat format = platform::DsGetFormat(buffer);
    uint8_t* bytes = static_cast<uint8_t*>(data);
    this->m_pWaveFile->Reset();
    int read = this->m_pWaveFile->Read(bytes, int(size));
    if (read <= 0)
    {
        FillSilence(bytes, size, format);
    }
    else if (uint32_t(read) < size)
    {
        if (repeatWavIfBufferLarger)
        {
            // With 1000 bytes to fill and a 300-byte wave, read goes 300, 600, 900, and the last
            // pass asks for the remaining 100. A pass that yields nothing ends the loop, and
            // silence fills the rest.
            while (uint32_t(read) < size)
            {
                this->m_pWaveFile->Reset();
                const int more = this->m_pWaveFile->Read(bytes + read, int(size) - read);
                if (more <= 0)
                {
                    break;
                }
                read += more;
            }
        }
        if (uint32_t(read) < size)
        {
            FillSilence(bytes + read, size - uint32_t(read), format);
        }
    }
    return platform::DsUnlock(buffer);
}

// Returns DsutilFalse when the buffer was not lost. Restoring brings back the memory but not the
// samples, so restored tells the caller that the contents have to be written again.
int32_t CStaticSound::RestoreBuffer(platform::DsBuffer* buffer, bool* restored)
{
    if (restored)
    {
        *restored = false;
    }
    if (!buffer)
    {
        return DsutilInvalidArg;
    }
    uint32_t status = 0;
    const int32_t hr = platform::DsGetStatus(buffer, &status);
    if (zSoundResult::Failed(hr))
    {
        return hr;
    }
    if (!(status & platform::DsbStatusBufferLost))
    {
        return DsutilFalse;
    }
    platform::DsRestore(buffer);
    if (restored)
    {
        *restored = true;
    }
    return DsutilOk;
}

// Takes the first buffer that is not playing. A status query that fails leaves status at 0, so
// such a buffer counts as free.
platform::DsBuffer* CStaticSound::GetFreeBuffer(int* index)
{
    if (!this->m_apDSBuffer)
    {
        return nullptr;
    }
    int i = 0;
    for (; i < this->m_dwNumBuffers; i++)
    {
        uint32_t status = 0;
        platform::DsGetStatus(this->m_apDSBuffer[i], &status);
        if (!(status & platform::DsbStatusPlaying))
        {
            break;
        }
    }
    if (i == this->m_dwNumBuffers)
    {
        // All buffers are busy, so a random one is taken over and the sound it was playing is cut
        // off.
        i = zRandom::Next() % this->m_dwNumBuffers;
    }
    if (index)
    {
        *index = i;
    }
    return this->m_apDSBuffer[i];
}

platform::DsBuffer* CStaticSound::GetBuffer(int index)
{
    if (!this->m_apDSBuffer || index < 0 || index >= this->m_dwNumBuffers)
    {
        return nullptr;
    }
    return this->m_apDSBuffer[index];
}

// The common first half of Play and Play3D: picks a buffer, restores it if it was lost and sets
// the volume. index may be null, but buffer must point to somewhere to store the result.
int32_t CStaticSound::PrepareFreeBuffer(int32_t volume, int* index, platform::DsBuffer** buffer)
{
    if (!this->m_apDSBuffer)
    {
        return DsutilNotInitialized;
    }
    *buffer = this->GetFreeBuffer(index);
    if (!*buffer)
    {
        return DsutilFail;
    }
    bool restored = false;
    this->RestoreBuffer(*buffer, &restored);
    if (restored)
    {
        this->FillBufferWithSound(*buffer, false);
    }
    // A control call is valid only on a buffer created with the matching capability, so the
    // creation flags are consulted first; Play does the same for frequency and pan.
    if (this->m_dwCreationFlags & platform::DsbCapsCtrlVolume)
    {
        platform::DsSetVolume(*buffer, volume);
    }
    return DsutilOk;
}

int32_t CStaticSound::Play(uint32_t priority, uint32_t flags, int32_t volume, int32_t frequency, int32_t pan,
                           int* index)
{
    platform::DsBuffer* buffer = nullptr;
    const int32_t hr = this->PrepareFreeBuffer(volume, index, &buffer);
    if (zSoundResult::Failed(hr))
    {
        return hr;
    }
    // A frequency of -1 leaves the buffer's rate as it is.
    if (-1 != frequency && (this->m_dwCreationFlags & platform::DsbCapsCtrlFrequency))
    {
        platform::DsSetFrequency(buffer, uint32_t(frequency));
    }
    if (this->m_dwCreationFlags & platform::DsbCapsCtrlPan)
    {
        platform::DsSetPan(buffer, pan);
    }
    // A reused buffer still has the position where it last stopped, so it is moved to the start
    // before playing.
    platform::DsSetCurrentPosition(buffer, 0);
    return platform::DsPlay(buffer, priority, flags);
}

int32_t CStaticSound::Play3D(const platform::Ds3DBuffer& params, uint32_t priority, uint32_t flags, int32_t volume,
                             int32_t frequencyOffset, int* index)
{
    platform::DsBuffer* buffer = nullptr;
    const int32_t hr = this->PrepareFreeBuffer(volume, index, &buffer);
    if (zSoundResult::Failed(hr))
    {
        return hr;
    }
    if (this->m_dwCreationFlags & platform::DsbCapsCtrlFrequency)
    {
        uint32_t frequency = 0;
        platform::DsGetFrequency(buffer, &frequency);
        platform::DsSetFrequency(buffer, uint32_t(int32_t(frequency) + frequencyOffset));
    }
    const int32_t hr3D = platform::DsSet3DParameters(buffer, params);
    // If the 3D parameters are refused, the sound is not started at all.
    if (zSoundResult::Failed(hr3D))
    {
        return hr3D;
    }
    platform::DsSetCurrentPosition(buffer, 0);
    return platform::DsPlay(buffer, priority, flags);
}

int32_t CStaticSound::Stop(int index)
{
    if (!this->m_apDSBuffer)
    {
        return DsutilNotInitialized;
    }
    if (index < 0 || index >= this->m_dwNumBuffers)
    {
        return DsutilInvalidArg;
    }
    return platform::DsStop(this->m_apDSBuffer[index]);
}

int32_t CStaticSound::StopAll()
{
    if (!this->m_apDSBuffer)
    {
        return DsutilNotInitialized;
    }
    for (int i = 0; i < this->m_dwNumBuffers; i++)
    {
        platform::DsStop(this->m_apDSBuffer[i]);
    }
    return DsutilOk;
}

// Moves the position without stopping or starting the buffer.
int32_t CStaticSound::Reset(int index)
{
    if (!this->m_apDSBuffer)
    {
        return DsutilNotInitialized;
    }
    if (index < 0 || index >= this->m_dwNumBuffers)
    {
        return DsutilInvalidArg;
    }
    return platform::DsSetCurrentPosition(this->m_apDSBuffer[index], 0);
}

int32_t CStaticSound::ResetAll()
{
    if (!this->m_apDSBuffer)
    {
        return DsutilNotInitialized;
    }
    for (int i = 0; i < this->m_dwNumBuffers; i++)
    {
        platform::DsSetCurrentPosition(this->m_apDSBuffer[i], 0);
    }
    return DsutilOk;
}

bool CStaticSound::IsSoundPlaying(int index)
{
    if (!this->m_apDSBuffer || index < 0 || index >= this->m_dwNumBuffers)
    {
        return false;
    }
    // Starts at 0 so that a failed query reads as not playing.
    uint32_t status = 0;
    platform::DsGetStatus(this->m_apDSBuffer[index], &status);
    return 0 != (status & platform::DsbStatusPlaying);
}

bool CStaticSound::IsAnySoundPlaying()
{
    for (int i = 0; i < this->m_dwNumBuffers; i++)
    {
        if (this->IsSoundPlaying(i))
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
namespace
{
// The base destructor frees its buffer array with delete[], so the single buffer needs a heap
// array of its own.
platform::DsBuffer** OneBuffer(platform::DsBuffer* buffer)
{
    platform::DsBuffer** buffers = new platform::DsBuffer*[1];
    buffers[0] = buffer;
    return buffers;
}
}

// The base constructor has by now filled the whole ring from the start of the wave, and the reader
// stands just behind that data. The first section to overwrite is therefore the one at offset 0,
// and the window opens on the last section before the wrap.
CStreamingSound::CStreamingSound(platform::DsBuffer* buffer, uint32_t bufferSize, zAudioFile* waveFile,
                                 uint32_t notify) :
    CStaticSound(OneBuffer(buffer), 1, bufferSize, waveFile, 0),
    lastPlayPos(0),
    playProgress(0),
    notifySize(notify),
    notifyWindowStart(bufferSize - notify),
    nextWriteOffset(0),
    fillWithSilence(false),
    silenceCount(0)
{
}

// The reader goes first; the base destructor then releases the buffer without touching it.
CStreamingSound::~CStreamingSound()
{
    delete this->m_pWaveFile;
    this->m_pWaveFile = nullptr;
}

int32_t CStreamingSound::ResetAll()
{
    return this->Reset();
}

int32_t CStreamingSound::Reset()
{
    if (!this->m_apDSBuffer || !this->m_pWaveFile)
    {
        return DsutilNotInitialized;
    }
    // Brings the bookkeeping back to the values the constructor sets, so the next window is again
    // the last section of the ring.
    this->lastPlayPos = 0;
    this->playProgress = 0;
    this->nextWriteOffset = 0;
    this->fillWithSilence = false;
    this->silenceCount = 0;
    this->notifyWindowStart = this->m_dwDSBufferSize - this->notifySize;
    bool restored = false;
    this->RestoreBuffer(this->m_apDSBuffer[0], &restored);
    if (restored)
    {
        this->FillBufferWithSound(this->m_apDSBuffer[0], false);
    }
    this->m_pWaveFile->Reset();
    return platform::DsSetCurrentPosition(this->m_apDSBuffer[0], 0);
}

// True while the write cursor is in the section just before nextWriteOffset. With four sections of
// 1000 bytes and nextWriteOffset at 1000, the window is 0 to 999; at 0 it is 3000 to 3999, which
// needs the wrapped test.
bool CStreamingSound::NotificationReached()
{
    uint32_t write = 0;
    if (zSoundResult::Failed(platform::DsGetCurrentPosition(this->m_apDSBuffer[0], nullptr, &write)))
    {
        return false;
    }
    if (this->notifyWindowStart < this->nextWriteOffset)
    {
        return write >= this->notifyWindowStart && write < this->nextWriteOffset;
    }
    // the window wraps at the end of the buffer
    return write >= this->notifyWindowStart || write < this->nextWriteOffset;
}

bool CStreamingSound::IsAnySoundPlaying()
{
    // The device loops over the ring and would go on reporting playback, so the stream also counts
    // as finished once two sections made up entirely of silence have been written.
    return CStaticSound::IsAnySoundPlaying() && this->silenceCount < 2;
}

// Writes one section of notifySize bytes at nextWriteOffset, then advances the offset and the
// window. Call it once for each window that NotificationReached reports, as every normal call
// consumes the next part of the wave.
int32_t CStreamingSound::HandleWaveStreamNotification(bool loopedPlayback)
{
    if (!this->m_apDSBuffer || !this->m_pWaveFile)
    {
        return DsutilNotInitialized;
    }
    platform::DsBuffer* buffer = this->m_apDSBuffer[0];
    bool restored = false;
    this->RestoreBuffer(buffer, &restored);
    if (restored)
    {
        return this->FillBufferWithSound(buffer, false);
    }

    void* part1 = nullptr;
    void* part2 = nullptr;
    uint32_t bytes1 = 0, bytes2 = 0;
    int32_t hr = platform::DsLock(buffer, this->nextWriteOffset, this->notifySize, &part1, &bytes1, &part2, &bytes2, 0);
    if (zSoundResult::Failed(hr))
    {
        return hr;
    }
    // A second part would mean that the section crosses the end of the ring. Since offsets advance
    // in steps of notifySize, this points to inconsistent sizes, and nothing is written.
    if (part2 || bytes2)
    {
        platform::DsUnlock(buffer);
        return DsutilUnexpected;
    }
    const platform::DsFormat format = platform::DsGetFormat(buffer);
    uint8_t* section = static_cast<uint8_t*>(part1);
    if (this->fillWithSilence)
    {
        // Counts wholly silent sections; the one in which the wave ran out is not included.
        this->silenceCount++;
        FillSilence(section, bytes1, format);
    }
    else
    {
        int read = this->m_pWaveFile->Read(section, int(bytes1));
        if (read < 0)
        {
            read = 0;
        }
        if (uint32_t(read) < bytes1)
        {
            if (loopedPlayback)
            {
                // Rewinds and reads on until the section is full, so a wave shorter than a section
                // is repeated within it. A read of 0 right after a rewind would keep the loop from
                // advancing, hence the assertion.
                while (uint32_t(read) < bytes1)
                {
                    this->m_pWaveFile->Reset();
                    const int dwBytesWrittenToBuffer = this->m_pWaveFile->Read(section + read, int(bytes1) - read);
                    z_assert(dwBytesWrittenToBuffer!=0);
                    read += dwBytesWrittenToBuffer;
                }
            }
            else
            {
                FillSilence(section + read, bytes1 - uint32_t(read), format);
                // The wave is used up: later calls write silence without asking the reader.
                this->fillWithSilence = true;
            }
        }
    }
    platform::DsUnlock(buffer);

    uint32_t play = 0;
    platform::DsGetCurrentPosition(buffer, &play, nullptr);
    // Distance the play cursor has moved since the last call, allowing for one wrap: in a ring of
    // 4000 bytes, going from 3500 to 500 gives 4000 - 3500 + 500 = 1000. A whole lap between two
    // calls would go unnoticed.
    const uint32_t moved = (play >= this->lastPlayPos) ? (play - this->lastPlayPos)
                                                        : (this->m_dwDSBufferSize - this->lastPlayPos + play);
    this->playProgress += moved;
    this->lastPlayPos = play;
    // Silence is already being written and at least as many bytes as the wave holds have played. A
    // reader that reports size 0, as COggFile does, meets the second condition at once.
    if (this->fillWithSilence && this->playProgress >= uint32_t(this->m_pWaveFile->GetSize()))
    {
        platform::DsStop(buffer);
    }
    this->nextWriteOffset = (this->nextWriteOffset + this->notifySize) % this->m_dwDSBufferSize;
    // The window is the section before the next write. Adding the ring size first keeps the
    // unsigned subtraction from going below zero: with 4000 and 1000, offset 0 gives 3000 and
    // offset 1000 gives 0.
    this->notifyWindowStart =
        (this->nextWriteOffset + this->m_dwDSBufferSize - this->notifySize) % this->m_dwDSBufferSize;
    return DsutilOk;
}
