#pragma once
//------------------------------------------------------------------------------
//  zWavFile: reads the PCM data of a RIFF WAVE file through the file server.
//
//  The file must begin with a RIFF chunk of form "WAVE" holding a "fmt "
//  chunk of at least 16 bytes and a "data" chunk; other chunks are skipped
//  (odd chunk sizes are padded to even, as RIFF demands). A file that cannot
//  be opened or is no wave file stops the program. A data chunk that claims
//  more bytes than the file holds is read as far as the file goes.
//------------------------------------------------------------------------------
#include "audio3/zaudiofile.h"

class zFile;

class zWavFile : public zAudioFile
{
public:
    zWavFile();
    // closes an open reader
    ~zWavFile() override;

    bool Open(const zString& filename) override;
    void Close() override;
    // at most the bytes left in the data chunk
    int Read(void* buffer, int bytesToRead) override;
    // finds the data chunk again and rewinds to its first byte
    bool Reset() override;
    int GetSize() override;
    const zWaveFormat* GetFormat() override;
    // the format-specific bytes after the record (extraSize of them), null for PCM
    const uint8_t* GetFormatExtra() const { return this->formatExtra; }

private:
    // the RIFF header and the "fmt " chunk; false when the file is no wave file
    bool ReadMMIO();
    // the next chunk header inside the RIFF chunk; false at its end
    bool NextChunk(char id[4], uint32_t& size);
    // moves past the rest of a chunk of that size that began at start
    bool SkipChunk(int start, uint32_t size);
    // from the current position, the next chunk of that id: its start and size, the file
    // positioned at its payload; false when the RIFF chunk holds none
    bool FindChunk(const char* id, int& start, uint32_t& size);

    zWaveFormat* m_pwfx;     // owned; null while closed
    uint8_t* formatExtra;    // owned zMemAlloc block, or null
    zFile* file;             // owned reference; null while closed
    int riffDataOffset;      // first byte after "RIFF" and its size (the form type)
    int riffEnd;             // first byte after the RIFF chunk, within the file
    int dataLeft;            // bytes of the data chunk still to be read
    int dataSize;            // bytes of the data chunk, set by Open
};
