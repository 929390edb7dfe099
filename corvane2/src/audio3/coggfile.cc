/*
 * Decodes an Ogg Vorbis file to interleaved 16-bit PCM through libogg and libvorbis. Open attaches
 * the file and ParseHeaders reads the three Vorbis headers, fills in the wave format and starts
 * the decoder; Read then pulls pages, packets and samples on demand, with ReadMore feeding in raw
 * bytes. The decoder structures and the resume and endOfStream flags carry the position from one
 * Read to the next. Reset clears that state, seeks to the start and parses the headers again. Open
 * has to come first, since the other public calls assert that a file is attached.
 */
#include "audio3/coggfile.h"

#include <cstring>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"

namespace
{
// ParseHeaders makes a single read of this size before it looks for the first page, so that page
// has to end within the first 4096 bytes of the file.
const int ReadChunk = 4096;
}

//------------------------------------------------------------------------------
COggFile::COggFile() :
    eof(false),
    file(nullptr),
    bytesRead(0),
    resume(false),
    endOfStream(false),
    silentReadsLeft(0)
{
    this->ZeroDecoder();
}

COggFile::~COggFile()
{
    // a reader that was never opened has nothing to close
    if (this->file)
    {
        this->Close();
    }
}

// A file that cannot be opened is released here. If the headers are refused instead, the file
// object stays attached, so Close or the destructor has to release it before Open can be called
// again.
bool COggFile::Open(const zString& filename)
{
    z_assert(0 == this->file);
    this->file = zFileServer2::Instance()->NewFileObject();
    if (!this->file->Open(filename, "rb"))
    {
        this->file->Release();
        this->file = nullptr;
        return false;
    }
    return this->ParseHeaders();
}

void COggFile::Close()
{
    z_assert(0 != this->file);
    this->ClearDecoder();
    // a file whose first page was already missing was closed by the header check
    if (this->file->IsOpen())
    {
        this->file->Close();
    }
    this->file->Release();
    this->file = nullptr;
}

// The DSP state and the block refer to the vorbis_info, so vi is cleared after vb and vd. og and
// op are left out because they point into storage that libogg owns.
void COggFile::ClearDecoder()
{
    ogg_stream_clear(&this->os);
    vorbis_block_clear(&this->vb);
    vorbis_dsp_clear(&this->vd);
    vorbis_comment_clear(&this->vc);
    vorbis_info_clear(&this->vi);
    ogg_sync_clear(&this->oy);
}

// ParseHeaders can fail before some of these structures are initialised, and Close still clears
// them all. Starting from zeros means those clear calls find no stale pointers to free.
void COggFile::ZeroDecoder()
{
    memset(&this->oy, 0, sizeof(this->oy));
    memset(&this->os, 0, sizeof(this->os));
    memset(&this->og, 0, sizeof(this->og));
    memset(&this->op, 0, sizeof(this->op));
    memset(&this->vi, 0, sizeof(this->vi));
    memset(&this->vc, 0, sizeof(this->vc));
    memset(&this->vd, 0, sizeof(this->vd));
    memset(&this->vb, 0, sizeof(this->vb));
}

int COggFile::ReadMore()
{
    char* buffer = ogg_sync_buffer(&this->oy, ReadChunk);
    // No buffer from libogg and a failed read both end up as 0 bytes, which callers take as the
    // end of the file.
    this->bytesRead = buffer ? this->file->Read(buffer, ReadChunk) : 0;
    if (this->bytesRead < 0)
    {
        this->bytesRead = 0;
    }
    ogg_sync_wrote(&this->oy, this->bytesRead);
    return this->bytesRead;
}

//------------------------------------------------------------------------------
bool COggFile::ParseHeaders()
{
    z_assert(0 != this->file);
    this->resume = false;
    this->endOfStream = false;
    this->eof = false;
    // Grants Read one full buffer of silence after the last samples, before it reports 0.
    this->silentReadsLeft = 1;
    this->ZeroDecoder();
    this->format = zWaveFormat();
    ogg_sync_init(&this->oy);

    const int bytes = this->ReadMore();
    if (1 != ogg_sync_pageout(&this->oy, &this->og))
    {
        // A first read shorter than the chunk means the whole file is already in memory, so no
        // further data could complete the page. The file is closed here, which is why Close and
        // Reset check IsOpen.
        if (bytes < ReadChunk)
        {
            ogg_sync_clear(&this->oy);
            this->file->Close();
            LogPrintf("COggFile::Open:Done.\n");
        }
        LogPrintf("COggFile::Open:Input does not appear to be an Ogg bitstream.\n");
        return false;
    }
    // Ties the stream to the serial number of the first page; libogg rejects pages that carry
    // another one.
    ogg_stream_init(&this->os, ogg_page_serialno(&this->og));
    vorbis_info_init(&this->vi);
    vorbis_comment_init(&this->vc);
    if (ogg_stream_pagein(&this->os, &this->og) < 0)
    {
        LogPrintf("COggFile::Open:Error reading first page of Ogg bitstream data.\n");
        return false;
    }
    if (1 != ogg_stream_packetout(&this->os, &this->op))
    {
        LogPrintf("COggFile::Open:Error reading initial header packet.\n");
        return false;
    }
    if (vorbis_synthesis_headerin(&this->vi, &this->vc, &this->op) < 0)
    {
        LogPrintf("COggFile::Open:This Ogg bitstream does not contain Vorbis audio data.\n");
        return false;
    }

    // The identification header is done; the comment and setup headers remain. They may share a
    // page or span several, so packets are drained from each page before the next page is taken,
    // and more bytes are read when libogg has no complete page.
    int headers = 0;
    while (headers < 2)
    {
        while (headers < 2)
        {
            int result = ogg_sync_pageout(&this->oy, &this->og);
            // 0 asks for more data. A negative result means bytes were skipped to regain sync, and
            // the loop simply tries again.
            if (0 == result)
            {
                break;
            }
            if (1 == result)
            {
                ogg_stream_pagein(&this->os, &this->og);
                while (headers < 2)
                {
                    result = ogg_stream_packetout(&this->os, &this->op);
                    if (0 == result)
                    {
                        break;
                    }
                    if (result < 0 || vorbis_synthesis_headerin(&this->vi, &this->vc, &this->op) < 0)
                    {
                        LogPrintf("COggFile::Open:Corrupt secondary header.  Exiting.\n");
                        return false;
                    }
                    headers++;
                }
            }
        }
        if (headers < 2 && 0 == this->ReadMore())
        {
            LogPrintf("COggFile::Open:End of file before finding all Vorbis headers!\n");
            return false;
        }
    }

    for (int i = 0; i < this->vc.comments; i++)
    {
        LogPrintf("COggFile::Open:%s\n", this->vc.user_comments[i]);
    }
    LogPrintf("COggFile::Open:\nBitstream is %d channel, %ldHz\n", this->vi.channels, this->vi.rate);
    LogPrintf("COggFile::Open:Encoded by: %s\n\n", this->vc.vendor ? this->vc.vendor : "");

    this->format.formatTag = 1;
    this->format.channels = uint16_t(this->vi.channels);
    this->format.samplesPerSec = uint32_t(this->vi.rate);
    this->format.bitsPerSample = 16;
    // Two bytes per sample and channel: stereo at 44100 Hz gives a blockAlign of 4 and 176400
    // bytes per second.
    this->format.blockAlign = uint16_t(this->vi.channels * 2);
    this->format.avgBytesPerSec = uint32_t(this->format.blockAlign) * uint32_t(this->vi.rate);
    this->format.extraSize = 0;

    // a setup the decoder cannot build is as bad as a broken header
    if (0 != vorbis_synthesis_init(&this->vd, &this->vi))
    {
        LogPrintf("COggFile::Open:Corrupt secondary header.  Exiting.\n");
        return false;
    }
    vorbis_block_init(&this->vd, &this->vb);
    return true;
}

//------------------------------------------------------------------------------
int COggFile::Read(void* buffer, int bytesToRead)
{
    z_assert(0 != this->file);
    z_assert(0 != buffer);
    z_assert(0 < bytesToRead);
    // Clearing the whole buffer first makes whatever the decoder does not fill play as silence,
    // which the padded returns at the end of the stream depend on.
    memset(buffer, 0, size_t(bytesToRead));
    const int channels = this->vi.channels;
    // a reader whose headers failed has no decoder to ask
    if (channels <= 0 || 0 == this->vd.vi)
    {
        return 0;
    }
    // Counted in sample frames, rounded down: 4098 bytes of stereo make 1024 frames, and a full
    // read then returns 4096.
    int wanted = bytesToRead / (channels * 2);
    if (0 == wanted)
    {
        return 0;
    }
    int16_t* out = static_cast<int16_t*>(buffer);
    int written = 0;

    while (!this->endOfStream)
    {
        // The previous call stopped with its buffer full while decoded samples could still be
        // waiting. In that case no new page or packet is taken until those have been drained.
        if (!this->resume)
        {
            const int result = ogg_sync_pageout(&this->oy, &this->og);
            if (0 == result)
            {
                if (0 == this->ReadMore())
                {
                    this->endOfStream = true;
                }
                continue;
            }
            if (result < 0)
            {
                LogPrintf("Corrupt or missing data in bitstream; continuing...\n");
                continue;
            }
            ogg_stream_pagein(&this->os, &this->og);
        }
        for (;;)
        {
            if (!this->resume)
            {
                const int result = ogg_stream_packetout(&this->os, &this->op);
                if (0 == result)
                {
                    break;
                }
                // A negative result marks a gap in the packet sequence; the next packet is tried.
                if (result < 0)
                {
                    continue;
                }
                if (0 == vorbis_synthesis(&this->vb, &this->op))
                {
                    vorbis_synthesis_blockin(&this->vd, &this->vb);
                }
            }
            this->resume = false;
            float** pcm = nullptr;
            int samples = 0;
            while ((samples = vorbis_synthesis_pcmout(&this->vd, &pcm)) > 0)
            {
                const int take = (samples < wanted) ? samples : wanted;
                for (int c = 0; c < channels; c++)
                {
                    const float* mono = pcm[c];
                    int16_t* dest = out + written * channels + c;
                    for (int i = 0; i < take; i++)
                    {
                        // Samples can exceed full scale, so the value is clamped before it is
                        // narrowed: 1.5 becomes 49150 and is stored as 32767 instead of wrapping
                        // to a negative number.
                        int v = int(mono[i] * 32767.0f);
                        v = (v > 32767) ? 32767 : ((v < -32768) ? -32768 : v);
                        *dest = int16_t(v);
                        dest += channels;
                    }
                }
                // Tells libvorbis how many frames were consumed; the rest are offered again by the
                // next vorbis_synthesis_pcmout.
                vorbis_synthesis_read(&this->vd, take);
                written += take;
                wanted -= take;
                if (0 == wanted)
                {
                    this->resume = true;
                    return channels * 2 * written;
                }
            }
        }
        // Tested once the page's packets are used up, so the samples of the last page are
        // delivered before the stream ends.
        if (ogg_page_eos(&this->og))
        {
            this->endOfStream = true;
        }
    }

    this->eof = true;
    // A partly filled last buffer is reported as full, its tail being the zeros written at the
    // top. The next call returns one buffer of pure silence, and calls after that return 0.
    if (written > 0)
    {
        return bytesToRead;
    }
    if (this->silentReadsLeft > 0)
    {
        this->silentReadsLeft--;
        return bytesToRead;
    }
    return 0;
}

// Decoding cannot simply continue from the start of the file, so the decoder is torn down and
// built anew from the headers. If this fails, the cleared channel count makes Read return 0.
bool COggFile::Reset()
{
    z_assert(0 != this->file);
    this->ClearDecoder();
    if (!this->file->IsOpen() || !this->file->Seek(0, zFile::START))
    {
        return false;
    }
    return this->ParseHeaders();
}

// The decoded length is not worked out, so callers get 0 whatever the file holds.
int COggFile::GetSize()
{
    z_assert(0 != this->file);
    return 0;
}

const zWaveFormat* COggFile::GetFormat()
{
    z_assert(0 != this->file);
    return &this->format;
}
