#include "platform/video/movie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstring>
#include <vector>

namespace platform::video
{
struct Movie::Data
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;         // decoded, waiting for its time when pending
    AVFrame* ready = nullptr;         // the newest frame whose time has come
    int streamIndex = -1;
    bool hasAudio = false;
    int width = 0;
    int height = 0;
    double timeBase = 0.0;            // seconds per timestamp unit
    int64_t startPts = 0;             // the timestamp of the stream's first frame
    double frameDuration = 0.04;      // seconds one frame shows
    bool pending = false;             // frame holds a decoded frame not shown yet
    double pendingTime = 0.0;
    bool inputDone = false;           // every packet read (or the file broke off)
    bool decoderDone = false;         // the decoder is drained
    double lastTime = 0.0;            // the time of the newest decoded frame
    double clock = 0.0;               // the time of the last AdvanceTo
    int framesDecoded = 0;
    int framesShown = 0;
    std::vector<uint8_t> picture;

    ~Data()
    {
        av_frame_free(&this->ready);
        av_frame_free(&this->frame);
        av_packet_free(&this->packet);
        sws_freeContext(this->scaler);
        avcodec_free_context(&this->codec);
        avformat_close_input(&this->format);
    }

    // decodes the next frame into frame; false when the stream has no more
    bool DecodeNext()
    {
        while (!this->decoderDone)
        {
            const int ret = avcodec_receive_frame(this->codec, this->frame);
            if (ret == 0)
            {
                this->framesDecoded++;
                const int64_t pts = this->frame->best_effort_timestamp;
                // program streams begin at a clock value of their own: time counts from it
                double t = (pts == AV_NOPTS_VALUE) ? this->lastTime + this->frameDuration
                                                   : double(pts - this->startPts) * this->timeBase;
                if (this->framesDecoded > 1 && t < this->lastTime)
                {
                    t = this->lastTime;  // a broken timestamp never sends the clock back
                }
                this->lastTime = t;
                this->pendingTime = t;
                return true;
            }
            if (ret == AVERROR_EOF)
            {
                this->decoderDone = true;
                break;
            }
            if (ret != AVERROR(EAGAIN))
            {
                this->decoderDone = true;  // the decoder gave up on the data
                break;
            }
            this->Feed();
        }
        return false;
    }

    // gives the decoder the next packet of the stream, or the end of the stream
    void Feed()
    {
        while (!this->inputDone)
        {
            if (av_read_frame(this->format, this->packet) < 0)
            {
                this->inputDone = true;
                break;
            }
            const bool ours = this->packet->stream_index == this->streamIndex;
            int ret = 0;
            if (ours)
            {
                // a damaged packet is dropped; the decoder goes on with the next
                ret = avcodec_send_packet(this->codec, this->packet);
            }
            av_packet_unref(this->packet);
            if (ours && ret != AVERROR(EAGAIN))
            {
                return;
            }
        }
        avcodec_send_packet(this->codec, nullptr);
    }

    void Show()
    {
        uint8_t* dst[4] = {this->picture.data(), nullptr, nullptr, nullptr};
        int dstStride[4] = {this->width * 4, 0, 0, 0};
        // a stream that changes its size midway keeps the last picture of the first size
        if (this->ready->width == this->width && this->ready->height == this->height &&
            this->ready->format == this->codec->pix_fmt)
        {
            sws_scale(this->scaler, this->ready->data, this->ready->linesize, 0, this->height, dst, dstStride);
            this->framesShown++;
        }
    }
};

//------------------------------------------------------------------------------
std::unique_ptr<Movie> Movie::Open(const char* path, std::string& error)
{
    auto d = std::make_unique<Data>();
    if (avformat_open_input(&d->format, path, nullptr, nullptr) < 0)
    {
        error = "cannot open the file";
        return nullptr;
    }
    if (avformat_find_stream_info(d->format, nullptr) < 0)
    {
        error = "cannot read the file's streams";
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    d->streamIndex = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (d->streamIndex < 0 || !decoder)
    {
        error = "no video stream with a known decoder";
        return nullptr;
    }
    d->hasAudio = av_find_best_stream(d->format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    AVStream* st = d->format->streams[d->streamIndex];
    d->codec = avcodec_alloc_context3(decoder);
    if (!d->codec || avcodec_parameters_to_context(d->codec, st->codecpar) < 0 ||
        avcodec_open2(d->codec, decoder, nullptr) < 0)
    {
        error = "cannot open the video decoder";
        return nullptr;
    }
    d->width = d->codec->width;
    d->height = d->codec->height;
    if (d->width <= 0 || d->height <= 0 || d->width > 16384 || d->height > 16384 ||
        d->codec->pix_fmt == AV_PIX_FMT_NONE)
    {
        error = "the video stream has no usable picture size";
        return nullptr;
    }
    d->scaler = sws_getContext(d->width, d->height, d->codec->pix_fmt, d->width, d->height, AV_PIX_FMT_BGRA,
                               SWS_POINT, nullptr, nullptr, nullptr);
    d->packet = av_packet_alloc();
    d->frame = av_frame_alloc();
    d->ready = av_frame_alloc();
    if (!d->scaler || !d->packet || !d->frame || !d->ready)
    {
        error = "cannot set up the picture conversion";
        return nullptr;
    }
    d->timeBase = av_q2d(st->time_base);
    d->startPts = (st->start_time != AV_NOPTS_VALUE) ? st->start_time : 0;
    const AVRational rate = av_guess_frame_rate(d->format, st, nullptr);
    if (rate.num > 0 && rate.den > 0)
    {
        d->frameDuration = av_q2d(av_inv_q(rate));
    }
    d->picture.assign(size_t(d->width) * size_t(d->height) * 4, 0);
    for (size_t i = 3; i < d->picture.size(); i += 4)
    {
        d->picture[i] = 255;
    }
    return std::unique_ptr<Movie>(new Movie(d.release()));
}

Movie::Movie(Data* d) :
    data(d)
{
}

Movie::~Movie() = default;

int Movie::GetWidth() const
{
    return this->data->width;
}

int Movie::GetHeight() const
{
    return this->data->height;
}

bool Movie::HasAudio() const
{
    return this->data->hasAudio;
}

bool Movie::AdvanceTo(double seconds)
{
    Data& d = *this->data;
    d.clock = seconds;
    bool due = false;
    for (;;)
    {
        if (!d.pending)
        {
            d.pending = d.DecodeNext();
            if (!d.pending)
            {
                break;
            }
        }
        if (d.pendingTime > seconds)
        {
            break;
        }
        // its time has come; a later frame's may have come too, which then replaces it
        av_frame_unref(d.ready);
        av_frame_move_ref(d.ready, d.frame);
        d.pending = false;
        due = true;
    }
    if (due)
    {
        d.Show();
    }
    return due;
}

bool Movie::IsFinished() const
{
    const Data& d = *this->data;
    return d.decoderDone && !d.pending && d.clock >= d.lastTime + d.frameDuration;
}

const uint8_t* Movie::GetPicture() const
{
    return this->data->picture.data();
}

int Movie::GetFramesDecoded() const
{
    return this->data->framesDecoded;
}

int Movie::GetFramesShown() const
{
    return this->data->framesShown;
}
}
