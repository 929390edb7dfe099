#pragma once
//------------------------------------------------------------------------------
//  zAudioFile: a reader that turns a sound file into raw PCM for the
//  DirectSound buffers (zWavFile for RIFF WAVE, COggFile for Ogg Vorbis).
//  Readers read their bytes through the file server, so assigns and archives
//  apply. They are plain classes, made with new and deleted by their owner.
//------------------------------------------------------------------------------
#include <cstdint>

#include "util/zstring.h"

// The PCM format of a sound (the WAVEFORMATEX layout: 18 bytes plus extraSize bytes on disk).
struct zWaveFormat
{
    uint16_t formatTag = 0;       // 1: PCM
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;       // bytes of format-specific data after the record
};

class zAudioFile
{
public:
    zAudioFile();
    // the reader must have been closed
    virtual ~zAudioFile();

    virtual bool Open(const zString& filename);
    virtual void Close();
    // PCM bytes copied into buffer, 0 at the end
    virtual int Read(void* buffer, int bytesToRead);
    // back to the first sample
    virtual bool Reset();
    // bytes of PCM data (0 when the reader cannot tell)
    virtual int GetSize();
    // the reader's format; valid while it is open
    virtual const zWaveFormat* GetFormat();

    bool IsOpen() const { return this->isOpen; }

protected:
    bool isOpen;
};
