#include "video/zoggtheoraplayer.h"

#include <ogg/ogg.h>
#include <theora/theora.h>

#include <cstring>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "gfx2/ztexture2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmemory.h"
#include "kernel/zmodule.h"
#include "video/zyuvpicture.h"

z_implement_class(zoggtheoraplayer, zOggTheoraPlayer, "zvideoplayer", nullptr)

namespace
{
const int ReadBlockSize = 4096;
// A clock that stands exactly at a frame's time shows that frame. Clocks add up their
// steps in floating point and land a rounding error before or after the exact time, so a
// frame is due this small part of a frame early.
const double FrameTolerance = 1.0e-6;
}

// The library states of one pass through the file (made by Rewind, freed by ClearDecoder).
struct zOggTheoraPlayer::Stream
{
    ogg_sync_state sync;
    ogg_page page;
    ogg_stream_state stream;
    ogg_packet packet;
    theora_info info;
    theora_comment comment;
    theora_state decoder;
    int headerCount;     // Theora header packets read; 0: no Theora stream found
    bool headersDone;
    bool frameReady;
    bool hasPicture;     // the decoder holds a decoded frame
    bool decoderReady;   // theora_decode_init made the decoder
    ogg_int64_t granulePos;
};

//------------------------------------------------------------------------------
zOggTheoraPlayer::zOggTheoraPlayer() :
    file(nullptr),
    stream(new Stream()),
    frameIndex(-1),
    frameBuffer(nullptr),
    theoraLoaded(false),
    decoding(false),
    videoTime(0.0),
    framesDecoded(0),
    framesConverted(0)
{
}

zOggTheoraPlayer::~zOggTheoraPlayer()
{
    if (this->isOpen)
    {
        this->Close();
    }
    else
    {
        // an opening stopped within the headers, in a build that goes on after a stop (the fuzz
        // harness's): what it made so far is given back here
        this->ReleaseOpened();
    }
    delete this->stream;
}

bool zOggTheoraPlayer::HasStream() const
{
    return this->theoraLoaded && this->stream->headerCount > 0;
}

//------------------------------------------------------------------------------
bool zOggTheoraPlayer::Open()
{
    z_assert(!this->filename.IsEmpty());
    this->file = zFileServer2::Instance()->NewFileObject();
    if (!this->file->Open(this->filename, "rb"))
    {
        LogPrintf("zOggTheoraPlayer::Open(): could not open video file '%s'\n", this->filename.Get());
        this->file->Release();
        this->file = nullptr;
    }
    this->Rewind();
    this->framesConverted = 0;
    const size_t bytes = size_t(this->width) * size_t(this->height) * 4;
    this->frameBuffer = static_cast<uint8_t*>(zMemAlloc(bytes ? bytes : 4));
    z_assert(this->frameBuffer);
    std::memset(this->frameBuffer, 255, bytes);
    this->frameIndex = -1;
    zVideoPlayer::Open();
    return true;
}

void zOggTheoraPlayer::Close()
{
    z_assert(this->isOpen);
    this->ReleaseOpened();
    zVideoPlayer::Close();
}

void zOggTheoraPlayer::ReleaseOpened()
{
    if (this->file)
    {
        this->file->Close();
        this->file->Release();
        this->file = nullptr;
    }
    if (this->theoraLoaded)
    {
        this->ClearDecoder();
    }
    zMemFree(this->frameBuffer);
    this->frameBuffer = nullptr;
}

//------------------------------------------------------------------------------
int zOggTheoraPlayer::ReadData()
{
    if (!this->file)
    {
        return 0;
    }
    char* buffer = ogg_sync_buffer(&this->stream->sync, ReadBlockSize);
    const int bytes = this->file->Read(buffer, ReadBlockSize);
    if (bytes > 0)
    {
        ogg_sync_wrote(&this->stream->sync, bytes);
        return bytes;
    }
    return 0;
}

void zOggTheoraPlayer::QueuePage()
{
    if (this->stream->headerCount > 0)
    {
        ogg_stream_pagein(&this->stream->stream, &this->stream->page);
    }
}

void zOggTheoraPlayer::ClearDecoder()
{
    Stream& s = *this->stream;
    if (s.headerCount > 0)
    {
        ogg_stream_clear(&s.stream);
        if (s.decoderReady)
        {
            theora_clear(&s.decoder);
        }
        theora_comment_clear(&s.comment);
        theora_info_clear(&s.info);
    }
    ogg_sync_clear(&s.sync);
    s.decoderReady = false;
    this->theoraLoaded = false;
    this->decoding = false;
}

//------------------------------------------------------------------------------
void zOggTheoraPlayer::Rewind()
{
    if (this->theoraLoaded)
    {
        this->ClearDecoder();
    }
    Stream& s = *this->stream;
    if (this->file)
    {
        this->file->Seek(0, zFile::START);
    }
    this->videoTime = 0.0;
    this->framesDecoded = 0;
    s.headerCount = 0;
    s.headersDone = false;
    s.frameReady = false;
    s.hasPicture = false;
    s.granulePos = -1;
    ogg_sync_init(&s.sync);
    theora_comment_init(&s.comment);
    theora_info_init(&s.info);
    // the states exist from here: a stop while the headers are read (damaged ones stop the
    // program) leaves them to be cleared with the rest
    this->theoraLoaded = true;

    // the beginning pages name the logical streams; the first Theora one is ours
    while (!s.headersDone)
    {
        if (0 == this->ReadData())
        {
            break;
        }
        while (ogg_sync_pageout(&s.sync, &s.page) > 0)
        {
            if (!ogg_page_bos(&s.page))
            {
                this->QueuePage();
                s.headersDone = true;
                break;
            }
            ogg_stream_state test;
            ogg_stream_init(&test, ogg_page_serialno(&s.page));
            ogg_stream_pagein(&test, &s.page);
            if (0 == s.headerCount && 1 == ogg_stream_packetout(&test, &s.packet) &&
                theora_decode_header(&s.info, &s.comment, &s.packet) >= 0)
            {
                std::memcpy(&s.stream, &test, sizeof(test));
                s.headerCount = 1;
            }
            else
            {
                ogg_stream_clear(&test);
            }
        }
    }

    // the comment and set-up headers follow
    theora_info& ti = s.info;
    theora_comment& tc = s.comment;
    ogg_packet& op = s.packet;
    while (s.headerCount == 1 || s.headerCount == 2)
    {
        int ret = ogg_stream_packetout(&s.stream, &op);
        if (ret != 0)
        {
            z_assert(ret >= 0);
            z_assert(theora_decode_header(&ti,&tc,&op) == 0);
            s.headerCount++;
            continue;
        }
        if (ogg_sync_pageout(&s.sync, &s.page) > 0)
        {
            this->QueuePage();
        }
        else
        {
            ret = this->ReadData();
            z_assert(ret != 0);
        }
    }

    if (s.headerCount > 0)
    {
        theora_decode_init(&s.decoder, &s.info);
        s.decoderReady = true;
        this->width = int(s.info.frame_width);
        this->height = int(s.info.frame_height);
        this->fps = float(s.info.fps_numerator) / float(s.info.fps_denominator);
    }
    else
    {
        theora_info_clear(&s.info);
        theora_comment_clear(&s.comment);
    }
    while (ogg_sync_pageout(&s.sync, &s.page) > 0)
    {
        this->QueuePage();
    }
    this->theoraLoaded = true;
    // without a stream there is nothing to decode; looping over such a file would never end
    this->decoding = s.headerCount > 0;
}

//------------------------------------------------------------------------------
void zOggTheoraPlayer::DecodeNextFrame()
{
    z_assert(this->isOpen);
    if (!this->HasStream())
    {
        this->decoding = false;
        return;
    }
    bool rewound = false;
    while (!this->stream->frameReady)
    {
        Stream& s = *this->stream;
        int ret;
        while (0 != (ret = ogg_stream_packetout(&s.stream, &s.packet)))
        {
            if (ret < 0)
            {
                continue;  // a gap in the data: the next packet follows it
            }
            // A packet the decoder refuses (damaged, or a header where a frame belongs) still
            // takes its frame's time, but gives no picture: until one decodes, the decoder
            // has none to hand out.
            if (theora_decode_packetin(&s.decoder, &s.packet) >= 0)
            {
                s.hasPicture = true;
            }
            s.granulePos = s.decoder.granulepos;
            s.frameReady = true;
            break;
        }
        if (s.frameReady)
        {
            break;
        }
        if (!this->file || this->file->Eof())
        {
            // a file that ends again right after looping holds no frame at all
            if (this->loopType != 1 || rewound)
            {
                this->decoding = false;
                return;
            }
            this->Rewind();
            rewound = true;
            continue;
        }
        this->ReadData();
        while (ogg_sync_pageout(&this->stream->sync, &this->stream->page) > 0)
        {
            this->QueuePage();
        }
    }
    this->stream->frameReady = false;
    this->frameIndex++;
    this->framesDecoded++;
    if (this->updateTexture)
    {
        this->UpdateTexture();
    }
}

//------------------------------------------------------------------------------
void zOggTheoraPlayer::Trigger(double deltaTime)
{
    z_assert(this->isOpen);
    this->videoTime += deltaTime;
    if (this->HasStream() && this->decoding)
    {
        const theora_info& ti = this->stream->info;
        const double frames =
            double(ti.fps_numerator) * this->videoTime / double(ti.fps_denominator) + FrameTolerance;
        // far beyond any movie's length; keeps the conversion to int defined
        const int target = frames < 2.0e9 ? int(frames) : 2000000000;
        const bool update = this->updateTexture;
        this->updateTexture = false;
        for (int i = target - this->framesDecoded; i > 0 && this->decoding; i--)
        {
            this->DecodeNextFrame();
        }
        this->updateTexture = update;
    }
    if (this->updateTexture)
    {
        this->UpdateTexture();
    }
}

//------------------------------------------------------------------------------
void zOggTheoraPlayer::UpdateTexture()
{
    z_assert(this->texturePtr != 0);
    Stream& s = *this->stream;
    if (!this->HasStream() || !s.hasPicture)
    {
        return;
    }
    // The decoder writes the record only when it has a picture; a record it left alone would
    // hand the conversion whatever the stack held before.
    yuv_buffer yuv = {};
    if ((0 != theora_decode_YUVout(&s.decoder, &yuv)) || !yuv.y || !yuv.u || !yuv.v)
    {
        return;
    }
    zYUVPicture pic;
    pic.y = yuv.y;
    pic.u = yuv.u;
    pic.v = yuv.v;
    pic.yWidth = yuv.y_width;
    pic.yHeight = yuv.y_height;
    pic.yStride = yuv.y_stride;
    pic.uvWidth = yuv.uv_width;
    pic.uvHeight = yuv.uv_height;
    pic.uvStride = yuv.uv_stride;
    // the decoder gives the planes top row first and the picture's offset counted from the
    // top left of the coded frame, whatever the stream itself counts from
    const int picX = int(s.info.offset_x);
    const int picY = int(s.info.offset_y);
    zYUVToBGRA(pic, picX, picY, this->width, this->height, this->frameBuffer, this->width * 4);
    this->framesConverted++;

    zTexture2* tex = this->texturePtr;
    const int w = tex->GetWidth() < this->width ? tex->GetWidth() : this->width;
    const int h = tex->GetHeight() < this->height ? tex->GetHeight() : this->height;
    zTexture2::zLockInfo lock;
    if (tex->Lock(zTexture2::WriteOnly, 0, lock))
    {
        uint8_t* dst = static_cast<uint8_t*>(lock.surfPointer);
        for (int row = 0; row < h; row++)
        {
            std::memcpy(dst + row * lock.surfPitch, this->frameBuffer + row * this->width * 4, size_t(w) * 4);
        }
        tex->Unlock(0);
    }
}
