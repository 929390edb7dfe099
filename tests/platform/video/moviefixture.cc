#include "platform/video/moviefixture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cmath>

namespace videotest
{
namespace
{
bool Drain(AVCodecContext* enc, AVStream* st, AVFormatContext* fmt)
{
    AVPacket* pkt = av_packet_alloc();
    bool ok = true;
    for (;;)
    {
        const int ret = avcodec_receive_packet(enc, pkt);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
        {
            break;
        }
        if (ret < 0)
        {
            ok = false;
            break;
        }
        av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
        pkt->stream_index = st->index;
        if (av_interleaved_write_frame(fmt, pkt) < 0)
        {
            ok = false;
        }
    }
    av_packet_free(&pkt);
    return ok;
}
}

bool WriteMovie(const std::string& path, const MovieClip& clip)
{
    AVFormatContext* fmt = nullptr;
    if (avformat_alloc_output_context2(&fmt, nullptr, clip.container, path.c_str()) < 0)
    {
        return false;
    }
    const bool mpeg = std::string(clip.container) == "mpeg";
    const AVCodec* codec = avcodec_find_encoder(mpeg ? AV_CODEC_ID_MPEG1VIDEO : AV_CODEC_ID_MPEG4);
    AVStream* st = avformat_new_stream(fmt, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->width = clip.width;
    enc->height = clip.height;
    enc->time_base = AVRational{1, clip.fps};
    enc->framerate = AVRational{clip.fps, 1};
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->gop_size = 5;
    enc->max_b_frames = 0;
    enc->qmin = 2;
    enc->qmax = 4;
    if (fmt->oformat->flags & AVFMT_GLOBALHEADER)
    {
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    bool ok = avcodec_open2(enc, codec, nullptr) >= 0 && avcodec_parameters_from_context(st->codecpar, enc) >= 0;
    st->time_base = enc->time_base;

    AVCodecContext* aenc = nullptr;
    AVStream* ast = nullptr;
    if (ok && clip.withSound)
    {
        const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_MP2);
        ast = avformat_new_stream(fmt, nullptr);
        aenc = avcodec_alloc_context3(acodec);
        aenc->sample_rate = 44100;
        aenc->sample_fmt = AV_SAMPLE_FMT_S16;
        aenc->bit_rate = 128000;
        av_channel_layout_default(&aenc->ch_layout, 2);
        aenc->time_base = AVRational{1, 44100};
        ok = avcodec_open2(aenc, acodec, nullptr) >= 0 && avcodec_parameters_from_context(ast->codecpar, aenc) >= 0;
        ast->time_base = aenc->time_base;
    }
    if (ok && !(fmt->oformat->flags & AVFMT_NOFILE))
    {
        ok = avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
    }
    ok = ok && avformat_write_header(fmt, nullptr) >= 0;

    AVFrame* frame = av_frame_alloc();
    frame->format = enc->pix_fmt;
    frame->width = clip.width;
    frame->height = clip.height;
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    for (int n = 0; ok && n < clip.frames; n++)
    {
        ok = av_frame_make_writable(frame) >= 0;
        for (int y = 0; y < clip.height; y++)
        {
            for (int x = 0; x < clip.width; x++)
            {
                frame->data[0][y * frame->linesize[0] + x] = uint8_t(16 + 8 * n);
            }
        }
        for (int y = 0; y < clip.height / 2; y++)
        {
            for (int x = 0; x < clip.width / 2; x++)
            {
                frame->data[1][y * frame->linesize[1] + x] = 128;
                frame->data[2][y * frame->linesize[2] + x] = 128;
            }
        }
        frame->pts = n;
        ok = ok && avcodec_send_frame(enc, frame) >= 0 && Drain(enc, st, fmt);
    }
    if (ok && aenc)
    {
        AVFrame* af = av_frame_alloc();
        af->format = aenc->sample_fmt;
        af->nb_samples = aenc->frame_size;
        av_channel_layout_copy(&af->ch_layout, &aenc->ch_layout);
        ok = av_frame_get_buffer(af, 0) >= 0;
        const int total = clip.soundSeconds >= 0.0 ? int(44100 * clip.soundSeconds) : 44100 * clip.frames / clip.fps;
        for (int s = 0; ok && s < total; s += aenc->frame_size)
        {
            av_frame_make_writable(af);
            int16_t* samples = reinterpret_cast<int16_t*>(af->data[0]);
            for (int i = 0; i < aenc->frame_size; i++)
            {
                const double t = double(s + i) / 44100.0;
                const int16_t v = int16_t(clip.toneAmplitude * std::sin(2.0 * M_PI * clip.toneHz * t));
                samples[2 * i] = v;
                samples[2 * i + 1] = v;
            }
            af->pts = s;
            ok = avcodec_send_frame(aenc, af) >= 0 && Drain(aenc, ast, fmt);
        }
        av_frame_free(&af);
        avcodec_send_frame(aenc, nullptr);
        Drain(aenc, ast, fmt);
    }
    avcodec_send_frame(enc, nullptr);
    ok = Drain(enc, st, fmt) && ok;
    ok = ok && av_write_trailer(fmt) >= 0;
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    avcodec_free_context(&aenc);
    if (!(fmt->oformat->flags & AVFMT_NOFILE))
    {
        avio_closep(&fmt->pb);
    }
    avformat_free_context(fmt);
    return ok;
}

int FrameOfGrey(int grey)
{
    // grey = (luma - 16) * 255 / 219 for flat grey with chroma 128
    const double luma = 16.0 + double(grey) * 219.0 / 255.0;
    return int(std::lround((luma - 16.0) / 8.0));
}

int ToneCycles(const std::vector<int16_t>& stereo, int threshold)
{
    int cycles = 0;
    bool low = false;
    for (size_t i = 0; i < stereo.size(); i += 2)
    {
        if (stereo[i] < -threshold)
        {
            low = true;
        }
        else if (stereo[i] > threshold && low)
        {
            low = false;
            cycles++;
        }
    }
    return cycles;
}

int ScrambleAviSound(std::string& bytes)
{
    auto u32 = [&bytes](size_t at) {
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + at);
        return size_t(p[0]) | (size_t(p[1]) << 8) | (size_t(p[2]) << 16) | (size_t(p[3]) << 24);
    };
    const size_t movi = bytes.find("movi");
    if (movi == std::string::npos || movi < 8)
    {
        return 0;
    }
    const size_t end = std::min(bytes.size(), movi - 4 + u32(movi - 4) + 4);
    int changed = 0;
    uint32_t noise = 12345;
    for (size_t at = movi + 4; at + 8 <= end;)
    {
        const std::string id = bytes.substr(at, 4);
        const size_t size = u32(at + 4);
        if (id == "LIST")
        {
            at += 12;  // a group of chunks: walk into it
            continue;
        }
        if (id == "01wb")
        {
            for (size_t i = 0; i < size && at + 8 + i < end; i++)
            {
                noise = noise * 1103515245u + 12345u;
                bytes[at + 8 + i] = char(noise >> 16);
            }
            changed++;
        }
        at += 8 + size + (size & 1);
    }
    return changed;
}
}
