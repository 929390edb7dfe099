#include "platform/video/movie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/dsound.h"
#include "platform/audio/soundqueue.h"
#include "platform/video/moviesound.h"
#include "platform/video/streamreader.h"

namespace platform::video
{
namespace
{
const double SoundLead = 0.1;       // seconds of sound queued ahead of the clock
const double SoundTolerance = 0.1;  // how far the sound may fall behind before it skips
const int SoundChunk = 2048;        // frames per read from the track
// A clock that stands exactly at a frame's time shows that frame: the time worked out from
// the stream's time base and the caller's clock each carry a rounding error, either way.
const double FrameTimeTolerance = 1.0e-6;  // seconds

// The sound track on its way to the output, in frames of the movie's clock.
struct MovieSoundPlayback
{
    std::unique_ptr<MovieSound> track;
    std::unique_ptr<SoundQueue> output;
    float gain = 1.0f;
    int64_t silenceLeft = 0;  // frames of silence before the track begins
    int64_t queuedEnd = 0;    // the clock frame just after the last frame queued
    int64_t framesQueued = 0;
    int peak = 0;
    std::vector<int16_t> chunk = std::vector<int16_t>(size_t(SoundChunk) * 2);

    // drops frames from queuedEnd on: the lead-in silence first, then the track
    void Skip(int64_t frames)
    {
        const int64_t quiet = std::min(frames, this->silenceLeft);
        this->silenceLeft -= quiet;
        this->queuedEnd += quiet + this->track->Skip(frames - quiet);
    }

    // keeps the output filled up to a little ahead of the clock
    void Pump(double seconds)
    {
        const double rate = double(this->output->GetRate());
        const int64_t now = std::llround(seconds * rate);
        const int64_t queued = this->output->GetQueuedFrames();
        if (this->queuedEnd - queued + std::llround(SoundTolerance * rate) < now)
        {
            // behind the picture: what is still queued is late, the sound goes on at the clock
            if (queued > 0)
            {
                this->output->Clear();
            }
            if (this->queuedEnd < now)
            {
                this->Skip(now - this->queuedEnd);
            }
        }
        const int64_t target = now + std::llround(SoundLead * rate);
        while (this->queuedEnd < target)
        {
            const int want = int(std::min<int64_t>(target - this->queuedEnd, SoundChunk));
            int got = 0;
            if (this->silenceLeft > 0)
            {
                got = int(std::min<int64_t>(want, this->silenceLeft));
                std::fill_n(this->chunk.begin(), size_t(got) * 2, int16_t(0));
                this->silenceLeft -= got;
            }
            else
            {
                got = this->track->Read(this->chunk.data(), want);
                if (0 == got)
                {
                    break;
                }
                for (size_t i = 0; i < size_t(got) * 2; i++)
                {
                    const float v = std::clamp(float(this->chunk[i]) * this->gain, -32768.0f, 32767.0f);
                    this->chunk[i] = int16_t(v);
                    this->peak = std::max(this->peak, std::abs(int(this->chunk[i])));
                }
            }
            this->output->Queue(this->chunk.data(), got);
            this->queuedEnd += got;
            this->framesQueued += got;
        }
    }
};
}

struct Movie::Data
{
    std::string path;
    std::unique_ptr<MovieSoundPlayback> sound;
    StreamReader reader;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;         // decoded, waiting for its time when pending
    AVFrame* ready = nullptr;         // the newest frame whose time has come
    bool hasAudio = false;
    int width = 0;
    int height = 0;
    double timeBase = 0.0;            // seconds per timestamp unit
    int64_t startPts = 0;             // the timestamp of the stream's first frame
    double frameDuration = 0.04;      // seconds one frame shows
    bool pending = false;             // frame holds a decoded frame not shown yet
    double pendingTime = 0.0;
    double lastTime = 0.0;            // the time of the newest decoded frame
    double clock = 0.0;               // the time of the last AdvanceTo
    int framesDecoded = 0;
    int framesShown = 0;
    std::vector<uint8_t> picture;

    ~Data()
    {
        av_frame_free(&this->ready);
        av_frame_free(&this->frame);
        sws_freeContext(this->scaler);
    }

    // decodes the next frame into frame; false when the stream has no more
    bool DecodeNext()
    {
        if (!this->reader.Receive(this->frame))
        {
            return false;
        }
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

    void Show()
    {
        uint8_t* dst[4] = {this->picture.data(), nullptr, nullptr, nullptr};
        int dstStride[4] = {this->width * 4, 0, 0, 0};
        // a stream that changes its size midway keeps the last picture of the first size
        if (this->ready->width == this->width && this->ready->height == this->height &&
            this->ready->format == this->reader.GetCodec()->pix_fmt)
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
    d->path = path;
    if (!d->reader.Open(path, AVMEDIA_TYPE_VIDEO, "video", error))
    {
        return nullptr;
    }
    d->hasAudio = av_find_best_stream(d->reader.GetFormat(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    AVStream* st = d->reader.GetStream();
    const AVCodecContext* codec = d->reader.GetCodec();
    d->width = codec->width;
    d->height = codec->height;
    if (d->width <= 0 || d->height <= 0 || d->width > 16384 || d->height > 16384 || codec->pix_fmt == AV_PIX_FMT_NONE)
    {
        error = "the video stream has no usable picture size";
        return nullptr;
    }
    d->scaler = sws_getContext(d->width, d->height, codec->pix_fmt, d->width, d->height, AV_PIX_FMT_BGRA, SWS_POINT,
                               nullptr, nullptr, nullptr);
    d->frame = av_frame_alloc();
    d->ready = av_frame_alloc();
    if (!d->scaler || !d->frame || !d->ready)
    {
        error = "cannot set up the picture conversion";
        return nullptr;
    }
    d->timeBase = av_q2d(st->time_base);
    d->startPts = (st->start_time != AV_NOPTS_VALUE) ? st->start_time : 0;
    const AVRational rate = av_guess_frame_rate(d->reader.GetFormat(), st, nullptr);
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
        if (d.pendingTime > seconds + FrameTimeTolerance)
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
    if (d.sound)
    {
        d.sound->Pump(seconds);
    }
    return due;
}

bool Movie::IsFinished() const
{
    const Data& d = *this->data;
    return d.reader.IsDone() && !d.pending && d.clock + FrameTimeTolerance >= d.lastTime + d.frameDuration;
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

//------------------------------------------------------------------------------
bool Movie::StartSound(std::unique_ptr<SoundQueue> output, int32_t volume, std::string& error)
{
    Data& d = *this->data;
    d.sound.reset();
    if (!output)
    {
        error = "no sound output";
        return false;
    }
    if (!d.hasAudio)
    {
        error = "the file has no sound stream";
        return false;
    }
    auto track = MovieSound::Open(d.path.c_str(), output->GetRate(), error);
    if (!track)
    {
        return false;
    }
    auto sound = std::make_unique<MovieSoundPlayback>();
    const int64_t offset = std::llround(track->GetStartTime() * double(output->GetRate()));
    sound->track = std::move(track);
    sound->output = std::move(output);
    sound->gain = DsVolumeToGain(volume);
    if (offset > 0)
    {
        sound->silenceLeft = offset;
    }
    else if (offset < 0)
    {
        sound->track->Skip(-offset);  // sound from before the first picture is not heard
    }
    d.sound = std::move(sound);
    return true;
}

void Movie::SetSoundVolume(int32_t volume)
{
    if (this->data->sound)
    {
        this->data->sound->gain = DsVolumeToGain(volume);
    }
}

bool Movie::HasSoundOutput() const
{
    return this->data->sound != nullptr;
}

int64_t Movie::GetSoundFramesQueued() const
{
    return this->data->sound ? this->data->sound->framesQueued : 0;
}

int Movie::GetSoundPeak() const
{
    return this->data->sound ? this->data->sound->peak : 0;
}
}
