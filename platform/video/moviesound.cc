/*
 * Turns a file's compressed sound into 16-bit stereo frames on demand. Read and Skip first use up
 * the samples in pending and call Fill when it is empty; Fill takes decoded frames from the
 * StreamReader, has Prepare match the resampler to their format and Convert append the result. At
 * the end of the stream Fill flushes the resampler once. Open must succeed before anything else,
 * and position advances only by what Read and Skip consumed.
 */
#include "platform/video/moviesound.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/video/streamreader.h"

namespace platform::video
{
struct MovieSound::Data
{
    StreamReader reader;
    SwrContext* resampler = nullptr;
    AVFrame* frame = nullptr;
    uint32_t rate = 44100;
    double startTime = 0.0;
    // what the resampler was set up for
    int inRate = 0;
    int inFormat = -1;
    AVChannelLayout inLayout{};
    // decoded frames not read yet: samples from pendingPos on
    std::vector<int16_t> pending;
    // Counts samples, not frames. It moves by two per frame and so stays even, which keeps left
    // and right in step.
    size_t pendingPos = 0;
    bool drained = false;  // the resampler's delay has been flushed
    int64_t position = 0;

    ~Data()
    {
        av_channel_layout_uninit(&this->inLayout);
        av_frame_free(&this->frame);
        swr_free(&this->resampler);
    }

    size_t PendingFrames() const { return (this->pending.size() - this->pendingPos) / 2; }

    // sets the resampler up for the frame's format; false when it cannot be
    bool Prepare(AVFrame* f)
    {
        // The format can change within a stream, say from 44100 to 48000 Hz, so it is compared for
        // each decoded frame and the resampler is rebuilt only on a difference.
        if (this->resampler && f->sample_rate == this->inRate && f->format == this->inFormat &&
            0 == av_channel_layout_compare(&f->ch_layout, &this->inLayout))
        {
            return true;
        }
        swr_free(&this->resampler);
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (f->sample_rate <= 0 || f->ch_layout.nb_channels <= 0 ||
            swr_alloc_set_opts2(&this->resampler, &stereo, AV_SAMPLE_FMT_S16, int(this->rate), &f->ch_layout,
                                AVSampleFormat(f->format), f->sample_rate, 0, nullptr) < 0 ||
            swr_init(this->resampler) < 0)
        {
            // Leaves the pointer null, so the next frame tries the setup again instead of matching
            // the old format.
            swr_free(&this->resampler);
            return false;
        }
        this->inRate = f->sample_rate;
        this->inFormat = f->format;
        av_channel_layout_uninit(&this->inLayout);
        av_channel_layout_copy(&this->inLayout, &f->ch_layout);
        return true;
    }

    // appends the resampled frame (null: the resampler's delayed samples) to pending
    void Convert(const AVFrame* f)
    {
        if (!this->resampler)
        {
            return;
        }
        const int inSamples = f ? f->nb_samples : 0;
        // An upper bound that includes samples the resampler still holds. 1024 frames from 48000
        // to 44100 Hz come to about 941, and pending is cut to the real number after the
        // conversion.
        const int room = swr_get_out_samples(this->resampler, inSamples);
        if (room <= 0)
        {
            return;
        }
        // Drops the consumed part only once it is at least half of the buffer, so the moving stays
        // cheap: with 2000 samples and pendingPos 1000, the last 1000 move to the front.
        if (this->pendingPos > 0 && this->pendingPos * 2 >= this->pending.size())
        {
            this->pending.erase(this->pending.begin(), this->pending.begin() + ptrdiff_t(this->pendingPos));
            this->pendingPos = 0;
        }
        const size_t old = this->pending.size();
        this->pending.resize(old + size_t(room) * 2);
        uint8_t* out = reinterpret_cast<uint8_t*>(this->pending.data() + old);
        const int got = swr_convert(this->resampler, &out, room, f ? const_cast<const uint8_t**>(f->extended_data) : nullptr,
                                    inSamples);
        // A failed conversion returns a negative number, which counts as 0 and leaves pending at
        // its old length.
        this->pending.resize(old + size_t(std::max(got, 0)) * 2);
    }

    // decodes until more frames are pending; false at the end of the stream
    bool Fill()
    {
        // One decoded frame may yield no output while the resampler fills up, hence the loop until
        // something is pending.
        while (this->reader.Receive(this->frame))
        {
            // a frame the resampler cannot take is dropped like a damaged packet
            if (this->Prepare(this->frame))
            {
                this->Convert(this->frame);
            }
            av_frame_unref(this->frame);
            if (this->PendingFrames() > 0)
            {
                return true;
            }
        }
        // The flag is set so that the flush happens once, however often Fill is called after the
        // end.
        if (!this->drained)
        {
            this->drained = true;
            this->Convert(nullptr);
        }
        return this->PendingFrames() > 0;
    }
};

//------------------------------------------------------------------------------
std::unique_ptr<MovieSound> MovieSound::Open(const char* path, uint32_t rate, std::string& error)
{
    auto d = std::make_unique<Data>();
    d->rate = rate;
    if (rate < 8000 || rate > 192000)
    {
        error = "unsupported output rate";
        return nullptr;
    }
    if (!d->reader.Open(path, AVMEDIA_TYPE_AUDIO, "audio", error))
    {
        return nullptr;
    }
    d->frame = av_frame_alloc();
    if (!d->frame)
    {
        error = "out of memory";
        return nullptr;
    }
    AVFormatContext* format = d->reader.GetFormat();
    const AVStream* st = d->reader.GetStream();
    // the movie's clock starts with its picture
    const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // The offset stays 0 when the file has no video or either start time is unknown.
    if (video >= 0 && st->start_time != AV_NOPTS_VALUE && format->streams[video]->start_time != AV_NOPTS_VALUE)
    {
        const AVStream* vs = format->streams[video];
        // Each stream counts in its own time base, so both are turned into seconds first. Sound at
        // 4500 and video at 9000, both in units of 1/90000, give 0.05 - 0.1 = -0.05: the sound
        // begins earlier.
        d->startTime = double(st->start_time) * av_q2d(st->time_base) - double(vs->start_time) * av_q2d(vs->time_base);
    }
    return std::unique_ptr<MovieSound>(new MovieSound(d.release()));
}

MovieSound::MovieSound(Data* d) :
    data(d)
{
}

MovieSound::~MovieSound() = default;

uint32_t MovieSound::GetRate() const
{
    return this->data->rate;
}

double MovieSound::GetStartTime() const
{
    return this->data->startTime;
}

// Each round copies what is pending, up to the room left in out. A request for 1000 frames with
// 600 pending takes those, lets Fill decode more and takes the other 400 from there.
int MovieSound::Read(int16_t* out, int maxFrames)
{
    Data& d = *this->data;
    int done = 0;
    while (done < maxFrames && (d.PendingFrames() > 0 || d.Fill()))
    {
        const size_t n = std::min(size_t(maxFrames - done), d.PendingFrames());
        std::memcpy(out + size_t(done) * 2, d.pending.data() + d.pendingPos, n * 2 * sizeof(int16_t));
        d.pendingPos += n * 2;
        done += int(n);
    }
    d.position += done;
    return done;
}

// Skipped frames are still decoded and resampled, just not copied, so the position stays exact to
// the frame. A count of 0 or less does nothing.
int64_t MovieSound::Skip(int64_t frames)
{
    Data& d = *this->data;
    int64_t done = 0;
    while (done < frames && (d.PendingFrames() > 0 || d.Fill()))
    {
        const size_t n = size_t(std::min(int64_t(d.PendingFrames()), frames - done));
        d.pendingPos += n * 2;
        done += int64_t(n);
    }
    d.position += done;
    return done;
}

// The decoder being done is not enough: the resampler may still hold samples, and flushed ones may
// still wait in pending.
bool MovieSound::IsFinished() const
{
    const Data& d = *this->data;
    return d.reader.IsDone() && d.drained && 0 == d.PendingFrames();
}

int64_t MovieSound::GetPosition() const
{
    return this->data->position;
}
}
