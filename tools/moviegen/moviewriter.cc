/*
 * Turns a MovieSpec into a finished movie, either as Ogg bytes in memory or as an AVI or MPEG file
 * on disk. Both paths take pixels from PixelAt and sound from SoundFrames and ToneAt, so a spec
 * means the same picture and tone in either container. The Ogg path encodes each stream completely
 * into pages stamped with a time and merges them afterwards. The FFmpeg path instead feeds picture
 * and sound in turn to one muxer, emptying each encoder through Drain after every frame it is
 * sent.
 */
#include "moviegen/moviewriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}
#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace moviewriter
{
namespace
{
const int SoundRate = 44100;

// The default grey is set before the callback runs, so a component that spec.pixel leaves alone
// keeps its default.
void PixelAt(const MovieSpec& spec, int n, int x, int y, uint8_t& yv, uint8_t& uv, uint8_t& vv)
{
    // Frame 10 gives 96; from frame 30 on (16 + 240 = 256) the luma stays at 255 instead of
    // wrapping round in the byte.
    yv = uint8_t(std::min(255, 16 + 8 * n));
    uv = 128;
    vv = 128;
    if (spec.pixel)
    {
        spec.pixel(n, x, y, yv, uv, vv);
    }
}

// The length is counted in samples per channel, not in bytes or in both channels together.
int SoundFrames(const MovieSpec& spec)
{
    // Zero counts as a set length and gives an empty track; a negative value falls through to the
    // picture's length.
    if (spec.soundSeconds >= 0.0)
    {
        return int(SoundRate * spec.soundSeconds);
    }
    // 38 frames at 25 fps give 44100 * 38 / 25 = 67032 samples. The product is taken in 64 bits,
    // as 44100 times the frame count passes the int range after some 48,000 frames.
    return int(int64_t(SoundRate) * spec.frames * spec.fpsDen / spec.fpsNum);
}

// The result is on the 16-bit sample scale; EncodeVorbis divides it down to floats, while
// WriteFFmpegMovie casts it straight to int16_t.
double ToneAt(const MovieSpec& spec, int sample)
{
    const double t = double(sample) / SoundRate;
    if (spec.sound)
    {
        // The clamp keeps a loud sound function inside the range of that cast. The plain tone
        // below is not clamped, so toneAmplitude has to stay within 32767 itself.
        return std::clamp(spec.sound(t), -32767.0, 32767.0);
    }
    return spec.toneAmplitude * std::sin(2.0 * M_PI * spec.toneHz * t);
}

//--- Ogg ----------------------------------------------------------------------------------
// a finished page and the time its last packet ends
struct TimedPage
{
    // In seconds; EncodeOgg orders the pages of the two streams by it.
    double time;
    std::string bytes;
};

// The page only points into the stream's own buffers, which later calls on the stream reuse, so
// header and body are copied out at once.
std::string PageBytes(const ogg_page& page)
{
    std::string out(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    return out;
}

// takes the stream's complete pages (every page when flushing)
template<class TimeOf> void TakePages(ogg_stream_state& os, bool flush, TimeOf timeOf, std::vector<TimedPage>& pages)
{
    ogg_page page;
    // Pageout yields a page once enough data has gathered, while flush forces out whatever is
    // left, however short the page.
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page))
    {
        pages.push_back({timeOf(ogg_page_granulepos(&page)), PageBytes(page)});
    }
}

std::string Concat(const std::vector<TimedPage>& pages)
{
    std::string out;
    for (const TimedPage& p : pages)
    {
        out += p.bytes;
    }
    return out;
}

// Theora: the beginning page, the other header pages, and the data pages
void EncodeTheora(const MovieSpec& spec, std::string& bos, std::string& headers, std::vector<TimedPage>& data)
{
    th_info info;
    th_info_init(&info);
    // The coded frame is rounded up to whole 16-pixel blocks: a 160x120 picture at offset 0 is
    // coded as 160x128.
    info.frame_width = uint32_t((spec.picX + spec.width + 15) & ~15);
    info.frame_height = uint32_t((spec.picY + spec.height + 15) & ~15);
    info.pic_width = uint32_t(spec.width);
    info.pic_height = uint32_t(spec.height);
    info.pic_x = uint32_t(spec.picX);
    info.pic_y = uint32_t(spec.picY);
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.fps_numerator = uint32_t(spec.fpsNum);
    info.fps_denominator = uint32_t(spec.fpsDen);
    // 63 is the top of Theora's quality scale, and a target bitrate of 0 makes the encoder go by
    // quality.
    info.quality = 63;
    info.target_bitrate = 0;
    int shift = 0;
    // Finds the smallest shift whose power of two reaches the keyframe distance: 16 gives 4, 20
    // gives 5. The low bits of a granule position count the frames since the last keyframe, so
    // that distance has to fit in them.
    while ((1 << shift) < spec.keyframeEvery)
    {
        shift++;
    }
    info.keyframe_granule_shift = shift;
    th_enc_ctx* enc = th_encode_alloc(&info);
    int kf = spec.keyframeEvery;
    th_encode_ctl(enc, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &kf, sizeof(kf));
    // Granule positions are decoded with the encoder's own settings, so enc must live until the
    // last TakePages call. A page on which no packet ends has position -1 and is given time 0.
    auto timeOf = [enc](ogg_int64_t gp) { return gp < 0 ? 0.0 : th_granule_time(enc, gp); };

    ogg_stream_state os;
    // The serial number differs from the Vorbis stream's, as readers tell the streams of one Ogg
    // file apart by it.
    ogg_stream_init(&os, 0x5eed);
    th_comment tc;
    th_comment_init(&tc);
    ogg_packet op;
    std::vector<TimedPage> pages;
    bool first = true;
    // Each call hands out one header packet until none is left; the headers have to be taken
    // before the first frame goes in.
    while (th_encode_flushheader(enc, &tc, &op) > 0)
    {
        ogg_stream_packetin(&os, &op);
        if (first)
        {
            TakePages(os, true, timeOf, pages);  // the beginning page stands alone
            bos = Concat(pages);
            pages.clear();
            first = false;
        }
    }
    // Flushing here ends the header pages, so that the first data packet starts a page of its own.
    TakePages(os, true, timeOf, pages);
    headers = Concat(pages);
    th_comment_clear(&tc);

    const int fw = int(info.frame_width);
    const int fh = int(info.frame_height);
    // The planes cover the whole coded frame and start black; the loop writes inside the picture,
    // so the margin around it stays black in each frame.
    std::vector<uint8_t> yPlane(size_t(fw * fh), 16);
    std::vector<uint8_t> uPlane(size_t(fw * fh / 4), 128);
    std::vector<uint8_t> vPlane(size_t(fw * fh / 4), 128);
    for (int n = 0; n < spec.frames; n++)
    {
        for (int y = 0; y < spec.height; y++)
        {
            for (int x = 0; x < spec.width; x++)
            {
                uint8_t yv, uv, vv;
                PixelAt(spec, n, x, y, yv, uv, vv);
                const int fx = spec.picX + x;
                const int fy = spec.picY + y;
                yPlane[size_t(fy * fw + fx)] = yv;
                // Chroma has half the resolution both ways, and the pixel at even coordinates of
                // the coded frame, not of the picture, speaks for its 2x2 group.
                if (0 == (fx & 1) && 0 == (fy & 1))
                {
                    uPlane[size_t((fy / 2) * (fw / 2) + fx / 2)] = uv;
                    vPlane[size_t((fy / 2) * (fw / 2) + fx / 2)] = vv;
                }
            }
        }
        th_ycbcr_buffer buf;
        buf[0] = {fw, fh, fw, yPlane.data()};
        buf[1] = {fw / 2, fh / 2, fw / 2, uPlane.data()};
        buf[2] = {fw / 2, fh / 2, fw / 2, vPlane.data()};
        th_encode_ycbcr_in(enc, buf);
        const bool last = (n == spec.frames - 1);
        // The flag on the last frame makes the encoder mark the final packet as the end of the
        // stream.
        while (th_encode_packetout(enc, last ? 1 : 0, &op) > 0)
        {
            ogg_stream_packetin(&os, &op);
        }
        TakePages(os, false, timeOf, data);
    }
    TakePages(os, true, timeOf, data);
    ogg_stream_clear(&os);
    th_encode_free(enc);
}

// Vorbis: the same three parts for the tone
void EncodeVorbis(const MovieSpec& spec, std::string& bos, std::string& headers, std::vector<TimedPage>& data)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, 2, SoundRate, 0.2f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    // A Vorbis granule position counts samples, so 22050 means 0.5 s.
    auto timeOf = [](ogg_int64_t gp) { return gp < 0 ? 0.0 : double(gp) / SoundRate; };

    ogg_stream_state os;
    ogg_stream_init(&os, 0x50d);
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    std::vector<TimedPage> pages;
    // The identification header gets a page to itself; the comment and codebook headers follow on
    // pages flushed before any audio.
    ogg_stream_packetin(&os, &header);
    TakePages(os, true, timeOf, pages);
    bos = Concat(pages);
    pages.clear();
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    TakePages(os, true, timeOf, pages);
    headers = Concat(pages);

    // Moves the finished blocks from the analysis through the bitrate manager into Ogg pages. It
    // has to run after each write of samples, including the empty one at the end.
    auto drain = [&]() {
        ogg_packet op;
        while (vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op))
            {
                ogg_stream_packetin(&os, &op);
                TakePages(os, false, timeOf, data);
            }
        }
    };
    const int total = SoundFrames(spec);
    const int block = 1024;
    for (int s = 0; s < total; s += block)
    {
        // The last block may be short: 67032 samples make 65 full blocks and one of 472.
        const int n = std::min(block, total - s);
        float** buffer = vorbis_analysis_buffer(&vd, n);
        for (int i = 0; i < n; i++)
        {
            // Vorbis takes floats from -1 to 1, so a sample value of 6000 becomes about 0.183.
            const float v = float(ToneAt(spec, s + i) / 32768.0);
            buffer[0][i] = v;
            buffer[1][i] = v;
        }
        vorbis_analysis_wrote(&vd, n);
        drain();
    }
    // A write of zero samples tells the encoder that the sound is over, so the drain after it
    // brings out the remaining blocks and the end mark.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    TakePages(os, true, timeOf, data);
    ogg_stream_clear(&os);
    // The states are cleared in the reverse order of their setup, as the block was made from vd
    // and vd from vi.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
}

//--- FFmpeg -------------------------------------------------------------------------------
bool Drain(AVCodecContext* enc, AVStream* st, AVFormatContext* fmt)
{
    AVPacket* pkt = av_packet_alloc();
    bool ok = true;
    for (;;)
    {
        const int ret = avcodec_receive_packet(enc, pkt);
        // Both are normal ends: the encoder wants another frame, or it has been flushed and is
        // empty.
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
        {
            break;
        }
        if (ret < 0)
        {
            ok = false;
            break;
        }
        // The encoder counts in frames or samples, the stream in units the muxer may have chosen
        // while writing the header. With a 1/90000 s stream, frame 1 at 25 fps becomes 3600.
        av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
        pkt->stream_index = st->index;
        // The muxer takes over the packet's data and leaves pkt blank for the next round. A failed
        // write is remembered, but the loop still empties the encoder.
        if (av_interleaved_write_frame(fmt, pkt) < 0)
        {
            ok = false;
        }
    }
    av_packet_free(&pkt);
    return ok;
}
}

//------------------------------------------------------------------------------
std::string EncodeOgg(const MovieSpec& spec)
{
    std::string theoraBos, theoraHeaders, vorbisBos, vorbisHeaders;
    std::vector<TimedPage> theora, vorbis;
    EncodeTheora(spec, theoraBos, theoraHeaders, theora);
    if (spec.withSound)
    {
        EncodeVorbis(spec, vorbisBos, vorbisHeaders, vorbis);
    }
    // every beginning page first, then the other headers, then the data in time order
    std::string out = theoraBos + vorbisBos + theoraHeaders + vorbisHeaders;
    std::vector<TimedPage> data;
    // On equal times the merge takes the Theora page first. Without sound the second list is empty
    // and the Theora pages pass through unchanged.
    std::merge(theora.begin(), theora.end(), vorbis.begin(), vorbis.end(), std::back_inserter(data),
               [](const TimedPage& a, const TimedPage& b) { return a.time < b.time; });
    return out + Concat(data);
}

bool WriteFFmpegMovie(const std::string& path, const char* container, const MovieSpec& spec)
{
    AVFormatContext* fmt = nullptr;
    if (avformat_alloc_output_context2(&fmt, nullptr, container, path.c_str()) < 0)
    {
        return false;
    }
    const bool mpeg = std::string(container) == "mpeg";
    const AVCodec* codec = avcodec_find_encoder(mpeg ? AV_CODEC_ID_MPEG1VIDEO : AV_CODEC_ID_MPEG4);
    AVStream* st = avformat_new_stream(fmt, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->width = spec.width;
    enc->height = spec.height;
    // One tick is one frame, which lets the loop below use the frame number as the timestamp.
    enc->time_base = AVRational{spec.fpsDen, spec.fpsNum};
    enc->framerate = AVRational{spec.fpsNum, spec.fpsDen};
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->gop_size = spec.keyframeEvery;
    // Without B-frames the packets leave the encoder in display order.
    enc->max_b_frames = 0;
    enc->qmin = 2;
    enc->qmax = 4;
    // Some containers keep the codec's headers in the file header; the encoder must know this
    // before it is opened.
    if (fmt->oformat->flags & AVFMT_GLOBALHEADER)
    {
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    bool ok = avcodec_open2(enc, codec, nullptr) >= 0 && avcodec_parameters_from_context(st->codecpar, enc) >= 0;
    // This is a request; avformat_write_header may replace it, which is why Drain rescales.
    st->time_base = enc->time_base;

    AVCodecContext* aenc = nullptr;
    AVStream* ast = nullptr;
    if (ok && spec.withSound)
    {
        const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_MP2);
        ast = avformat_new_stream(fmt, nullptr);
        aenc = avcodec_alloc_context3(acodec);
        aenc->sample_rate = SoundRate;
        // Interleaved 16-bit samples, matching the left and right pairs written in sendSoundUpTo.
        aenc->sample_fmt = AV_SAMPLE_FMT_S16;
        aenc->bit_rate = 128000;
        av_channel_layout_default(&aenc->ch_layout, 2);
        aenc->time_base = AVRational{1, SoundRate};
        ok = avcodec_open2(aenc, acodec, nullptr) >= 0 && avcodec_parameters_from_context(ast->codecpar, aenc) >= 0;
        ast->time_base = aenc->time_base;
    }
    if (ok && !(fmt->oformat->flags & AVFMT_NOFILE))
    {
        ok = avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
    }
    // The header comes after both streams are set up and the file is open, and before any packet.
    ok = ok && avformat_write_header(fmt, nullptr) >= 0;

    // the sound goes in frame by frame with the picture up to its time, so that the file
    // interleaves them however long the movie is (the muxer gives up waiting for a stream that
    // stays silent for seconds and writes the rest apart)
    AVFrame* af = nullptr;
    // Samples per channel handed over so far, which is also the timestamp of the next sound frame.
    int soundSent = 0;
    const int soundTotal = SoundFrames(spec);
    if (ok && aenc)
    {
        af = av_frame_alloc();
        af->format = aenc->sample_fmt;
        af->nb_samples = aenc->frame_size;
        av_channel_layout_copy(&af->ch_layout, &aenc->ch_layout);
        ok = av_frame_get_buffer(af, 0) >= 0;
    }
    auto sendSoundUpTo = [&](int64_t until) {
        // Sound goes out in whole encoder frames, so the last may run past soundTotal: with 1152
        // samples a frame, 67032 samples take 59 frames, 67968 samples.
        while (ok && af && (soundSent < soundTotal) && (soundSent < until))
        {
            av_frame_make_writable(af);
            int16_t* samples = reinterpret_cast<int16_t*>(af->data[0]);
            for (int i = 0; i < aenc->frame_size; i++)
            {
                const int16_t v = int16_t(ToneAt(spec, soundSent + i));
                samples[2 * i] = v;
                samples[2 * i + 1] = v;
            }
            af->pts = soundSent;
            ok = avcodec_send_frame(aenc, af) >= 0 && Drain(aenc, ast, fmt);
            soundSent += aenc->frame_size;
        }
    };

    AVFrame* frame = av_frame_alloc();
    frame->format = enc->pix_fmt;
    frame->width = spec.width;
    frame->height = spec.height;
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    for (int n = 0; ok && n < spec.frames; n++)
    {
        // The encoder may still hold the buffer of the frame before, so it is copied when shared
        // instead of being drawn over.
        ok = av_frame_make_writable(frame) >= 0;
        for (int y = 0; ok && y < spec.height; y++)
        {
            for (int x = 0; x < spec.width; x++)
            {
                uint8_t yv, uv, vv;
                PixelAt(spec, n, x, y, yv, uv, vv);
                // Rows are linesize bytes apart, which can be more than the width.
                frame->data[0][y * frame->linesize[0] + x] = yv;
                if (0 == (x & 1) && 0 == (y & 1))
                {
                    frame->data[1][(y / 2) * frame->linesize[1] + x / 2] = uv;
                    frame->data[2][(y / 2) * frame->linesize[2] + x / 2] = vv;
                }
            }
        }
        frame->pts = n;
        ok = ok && avcodec_send_frame(enc, frame) >= 0 && Drain(enc, st, fmt);
        // The sound is brought up to the end of frame n: after frame 0 at 25 fps that is 1764
        // samples, so two frames of 1152 go in.
        sendSoundUpTo(int64_t(n + 1) * SoundRate * spec.fpsDen / spec.fpsNum);
    }
    // Sends what is left when soundSeconds makes the track longer than the picture.
    sendSoundUpTo(soundTotal);
    if (af)
    {
        av_frame_free(&af);
        // A null frame switches the encoder to flushing, so Drain then runs until the end of its
        // packets.
        avcodec_send_frame(aenc, nullptr);
        Drain(aenc, ast, fmt);
    }
    avcodec_send_frame(enc, nullptr);
    // Drain stands first so that the encoder is emptied even after an earlier failure.
    ok = Drain(enc, st, fmt) && ok;
    ok = ok && av_write_trailer(fmt) >= 0;
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    // Without sound aenc is null, which this call accepts.
    avcodec_free_context(&aenc);
    if (!(fmt->oformat->flags & AVFMT_NOFILE))
    {
        // Freeing the format context does not close the file, so it is closed first, while fmt is
        // still there to reach it.
        avio_closep(&fmt->pb);
    }
    avformat_free_context(fmt);
    return ok;
}
}
