#pragma once
//------------------------------------------------------------------------------
//  COggFile: decodes an Ogg Vorbis file into 16-bit PCM, reading the file
//  through the file server in 4096-byte pieces.
//
//  Open checks the three Vorbis headers; a file with bad headers is logged
//  and Open returns false. Corrupt data inside the stream is logged and
//  skipped. The decoded length is not known in advance: GetSize is 0. At the
//  end of the stream a read returns its full request (zero-filled after the
//  last samples), the next read one full buffer of silence, and then 0.
//------------------------------------------------------------------------------
#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include "audio3/zaudiofile.h"

class zFile;

class COggFile : public zAudioFile
{
public:
    COggFile();
    // closes an open reader
    ~COggFile() override;

    bool Open(const zString& filename) override;
    void Close() override;
    int Read(void* buffer, int bytesToRead) override;
    // decodes from the first sample again (the headers are read anew)
    bool Reset() override;
    int GetSize() override;
    const zWaveFormat* GetFormat() override;
    // the last read reached the end of the stream
    bool IsEof() const { return this->eof; }

private:
    // reads the three Vorbis headers and sets up the decoder; false (logged) on failure
    bool ParseHeaders();
    // frees every decoder record; safe on records that were never set up
    void ClearDecoder();
    // every decoder record empty, nothing allocated (what the clear functions accept)
    void ZeroDecoder();
    // 4096 more bytes of the file into the sync state; the bytes read
    int ReadMore();

    bool eof;
    zFile* file;          // owned reference; null while closed
    zWaveFormat format;
    int bytesRead;        // of the last file read
    ogg_sync_state oy;
    ogg_stream_state os;
    ogg_page og;
    ogg_packet op;
    vorbis_info vi;
    vorbis_comment vc;
    vorbis_dsp_state vd;
    vorbis_block vb;
    bool resume;          // decoded samples of the last block are still waiting
    bool endOfStream;
    int silentReadsLeft;  // whole buffers of silence still given after the end
};
