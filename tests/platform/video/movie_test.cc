/*
 * Plays small generated clips through Movie and compares pictures, counters and queued sound with
 * values worked out from the clip's frame rate and length. The test is the clock: it passes a time
 * in seconds to AdvanceTo, which decodes up to that time, shows the frame that is due and tops up
 * the sound. Each frame carries its number as a shade of grey, so one byte of the picture tells
 * which frame is shown. The sound goes to a queue that plays only on request, which makes the
 * sound tests independent of real time and of an audio device.
 */
#include "platform/video/movie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/soundqueue.h"
#include "platform/video/moviesound.h"

#include "platform/video/moviefixture.h"
#include "support/testenv.h"

namespace
{
using platform::video::Movie;
using videotest::MakeMovie;
using videotest::MovieClip;

// Reads only the first byte of the picture, so a frame must have been shown by AdvanceTo before.
int ShownFrame(const Movie& m)
{
    return videotest::FrameOfGrey(m.GetPicture()[0]);
}

TEST(Movie, OpensAnAviAndAnMpegFileAtTheirOwnSize)
{
    struct Row
    {
        const char* container;
        const char* name;
        int width, height;
    };
    const Row rows[] = {{"avi", "clip.avi", 64, 48}, {"mpeg", "clip.mpg", 48, 32}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        MovieClip clip;
        clip.container = r.container;
        clip.width = r.width;
        clip.height = r.height;
        std::string error;
        auto movie = Movie::Open(MakeMovie(r.name, clip).c_str(), error);
        ASSERT_NE(nullptr, movie) << error;
        EXPECT_EQ(r.width, movie->GetWidth());
        EXPECT_EQ(r.height, movie->GetHeight());
        EXPECT_FALSE(movie->HasAudio());
        EXPECT_TRUE(movie->AdvanceTo(0.0));
        EXPECT_EQ(0, ShownFrame(*movie));
        EXPECT_EQ(255, movie->GetPicture()[3]) << "pictures are opaque";
    }
}

TEST(Movie, ReportsASoundTrack)
{
    MovieClip clip;
    clip.withSound = true;
    std::string error;
    auto movie = Movie::Open(MakeMovie("sound.avi", clip).c_str(), error);
    ASSERT_NE(nullptr, movie) << error;
    EXPECT_TRUE(movie->HasAudio());
}

TEST(Movie, ShowsTheFrameWhoseTimeHasComeAndDropsThoseItPassed)
{
    MovieClip clip;  // 10 frames at 25 per second
    std::string error;
    auto movie = Movie::Open(MakeMovie("pace.avi", clip).c_str(), error);
    ASSERT_NE(nullptr, movie) << error;
    ASSERT_TRUE(movie->AdvanceTo(0.0));
    EXPECT_FALSE(movie->AdvanceTo(0.039)) << "frame 1 shows at 0.04 s";
    ASSERT_TRUE(movie->AdvanceTo(0.2));
    // 0.2 s * 25 frames per second = frame 5.
    EXPECT_EQ(5, ShownFrame(*movie));
    // The two frames shown are 0 and 5.
    EXPECT_EQ(2, movie->GetFramesShown()) << "frames 1 to 4 are decoded but never converted";
    // Reaching frame 5 takes at least the six frames 0 to 5; the decoder may have read further
    // ahead.
    EXPECT_GE(movie->GetFramesDecoded(), 6);
}

TEST(Movie, AClockExactlyAtEachFrameTimeShowsEveryFrame)
{
    struct Row
    {
        const char* container;
        const char* name;
        int fps;
    };
    const Row rows[] = {{"avi", "exact.avi", 25}, {"mpeg", "exact.mpg", 25}, {"avi", "exact30.avi", 30}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        MovieClip clip;
        clip.container = r.container;
        clip.fps = r.fps;
        clip.frames = 24;
        std::string error;
        auto movie = Movie::Open(MakeMovie(r.name, clip).c_str(), error);
        ASSERT_NE(nullptr, movie) << error;
        // the clock as a caller computes it from a frame count, and as one that adds steps
        double summed = 0.0;
        for (int k = 0; k < clip.frames; k++)
        {
            SCOPED_TRACE(k);
            // Even frames use the running sum, odd ones the quotient. 1/25 and 1/30 have no exact
            // binary form, so the sum can land a hair beside the frame's time, and the frame must
            // still show at that step and not one later.
            const double t = (k % 2) ? double(k) / r.fps : summed;
            EXPECT_TRUE(movie->AdvanceTo(t));
            EXPECT_EQ(k, ShownFrame(*movie));
            summed += 1.0 / r.fps;
        }
        EXPECT_EQ(clip.frames, movie->GetFramesShown());
    }
}

TEST(Movie, FinishesOnceTheLastFramesTimeIsOver)
{
    MovieClip clip;
    std::string error;
    auto movie = Movie::Open(MakeMovie("end.avi", clip).c_str(), error);
    ASSERT_NE(nullptr, movie) << error;
    // 0.39 s * 25 = 9.75, so frame 9, the last of ten, is on show.
    movie->AdvanceTo(0.39);
    EXPECT_EQ(9, ShownFrame(*movie));
    EXPECT_FALSE(movie->IsFinished()) << "the last frame shows from 0.36 s to 0.40 s";
    movie->AdvanceTo(0.41);
    EXPECT_TRUE(movie->IsFinished());
    EXPECT_FALSE(movie->AdvanceTo(5.0));
    EXPECT_EQ(9, ShownFrame(*movie)) << "the last picture stays";
}

TEST(Movie, AMissingOrForeignFileIsNotOpenedAndSaysWhy)
{
    const std::string dir = testenv::MakeTempDir("bad");
    // This file exists and has the right extension but holds no movie data, so opening has to fail
    // on the content.
    ASSERT_TRUE(testenv::WriteFile(dir + "/text.avi", std::string(3000, 'x')));
    const std::string paths[] = {dir + "/missing.avi", dir + "/text.avi"};
    for (const std::string& p : paths)
    {
        SCOPED_TRACE(p);
        std::string error;
        EXPECT_EQ(nullptr, Movie::Open(p.c_str(), error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Movie, NamesOfOtherProtocolsThanLocalFilesAreRefused)
{
    const std::string path = MakeMovie("local.avi", MovieClip());
    // The first two names wrap a file that does open, so their refusal comes from the protocol and
    // not from a missing file.
    const std::string names[] = {"subfile,,start,0,end,0,,:" + path, "concat:" + path + "|" + path,
                                 "http://127.0.0.1:9/clip.avi", "pipe:0"};
    std::string error;
    ASSERT_NE(nullptr, Movie::Open(path.c_str(), error)) << "the plain file opens";
    ASSERT_NE(nullptr, Movie::Open(("file:" + path).c_str(), error)) << "and so does its file URL";
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(nullptr, Movie::Open(name.c_str(), error));
        // The sound is opened by a call of its own, which has to refuse the same names.
        EXPECT_EQ(nullptr, platform::video::MovieSound::Open(name.c_str(), 44100, error));
    }
}

TEST(Movie, ATruncatedFilePlaysAsFarAsItGoesAndFinishes)
{
    MovieClip clip;
    clip.frames = 20;
    const std::string whole = testenv::ReadFile(MakeMovie("whole.avi", clip));
    ASSERT_GT(whole.size(), 2000u);
    const std::string dir = testenv::MakeTempDir("cut");
    // Half the file, all but its last 7 bytes, and only the first 400 bytes.
    const size_t cuts[] = {whole.size() / 2, whole.size() - 7, 400};
    for (size_t cut : cuts)
    {
        SCOPED_TRACE(cut);
        const std::string path = dir + "/cut" + std::to_string(cut) + ".avi";
        ASSERT_TRUE(testenv::WriteFile(path, whole.substr(0, cut)));
        std::string error;
        auto movie = Movie::Open(path.c_str(), error);
        // A cut file may fail to open, but then it has to give a reason.
        if (!movie)
        {
            EXPECT_FALSE(error.empty());
            continue;
        }
        double t = 0.0;
        // Twenty frames at 25 per second last 0.8 s; the limit of 10 s only keeps the loop from
        // running forever if the movie never finishes.
        while (!movie->IsFinished() && t < 10.0)
        {
            movie->AdvanceTo(t);
            t += 0.04;
        }
        EXPECT_TRUE(movie->IsFinished());
        EXPECT_LE(movie->GetFramesDecoded(), 20);
    }
}

// An output that plays only when told, and keeps every frame queued to it.
class TestQueue : public platform::SoundQueue
{
public:
    // The movie takes ownership of the queue, so the test keeps this shared record to see what
    // arrived there.
    struct Record
    {
        std::vector<int16_t> samples;  // everything ever queued
        int queued = 0;                // not played yet
        int clears = 0;
    };
    explicit TestQueue(std::shared_ptr<Record> r, uint32_t rate = 44100) :
        record(std::move(r)),
        rate(rate)
    {
    }
    uint32_t GetRate() const override { return this->rate; }
    void Queue(const int16_t* samples, int frames) override
    {
        // A frame is a left and a right sample, so the number of values is twice the number of
        // frames.
        this->record->samples.insert(this->record->samples.end(), samples, samples + 2 * frames);
        this->record->queued += frames;
    }
    int GetQueuedFrames() const override { return this->record->queued; }
    // Drops only the count of frames still to be played. The samples stay, so Queued() keeps
    // counting everything ever handed over.
    void Clear() override
    {
        this->record->queued = 0;
        this->record->clears++;
    }

private:
    std::shared_ptr<Record> record;
    uint32_t rate;
};

// Holds the movie together with the record its queue writes to. A test calls Start, then
// alternates AdvanceTo, which moves the movie's clock, with Play, which drains the output. Leaving
// one of them out lets picture and sound drift apart on purpose.
class MovieSoundTest : public testing::Test
{
protected:
    // a movie with a 440 Hz tone, its sound going to a test queue at that volume
    void Start(int32_t volume, const MovieClip& clip = ToneClip())
    {
        std::string error;
        this->movie = Movie::Open(MakeMovie("tone.avi", clip).c_str(), error);
        ASSERT_NE(nullptr, this->movie) << error;
        ASSERT_TRUE(this->movie->StartSound(std::make_unique<TestQueue>(this->record), volume, error)) << error;
    }
    static MovieClip ToneClip()
    {
        MovieClip clip;  // 10 frames at 25 per second: 0.4 s
        clip.withSound = true;
        clip.toneHz = 440;
        return clip;
    }
    // the output plays that many seconds
    void Play(double seconds)
    {
        const int frames = int(seconds * 44100);
        // An output that runs dry stays at zero, it never owes frames.
        this->record->queued = std::max(0, this->record->queued - frames);
    }
    int64_t Queued() const { return int64_t(this->record->samples.size() / 2); }

    std::shared_ptr<TestQueue::Record> record = std::make_shared<TestQueue::Record>();
    std::unique_ptr<Movie> movie;
};

TEST_F(MovieSoundTest, TheSoundIsQueuedATenthOfASecondAheadOfTheClock)
{
    this->Start(0);
    ASSERT_TRUE(this->movie->HasSoundOutput());
    this->movie->AdvanceTo(0.0);
    // A tenth of a second at 44100 frames per second is 4410 frames.
    EXPECT_EQ(4410, this->Queued());
    this->Play(0.04);
    this->movie->AdvanceTo(0.04);
    // The 0.04 s played free 1764 frames, and 4410 + 1764 = 6174, which is 0.14 s of sound.
    EXPECT_EQ(6174, this->Queued()) << "filled up to 0.14 s";
    EXPECT_EQ(0, this->record->clears);
    EXPECT_EQ(this->Queued(), this->movie->GetSoundFramesQueued());
    EXPECT_NEAR(440.0 * 0.14, double(videotest::ToneCycles(this->record->samples, 2000)), 8.0)
        << "the tone, not noise (the encoder starts with a little silence)";
}

TEST_F(MovieSoundTest, PlayedThroughInStepTheWholeTrackReachesTheOutputOnce)
{
    this->Start(0);
    for (double t = 0.0; !this->movie->IsFinished() && t < 2.0; t += 0.02)
    {
        this->movie->AdvanceTo(t);
        // Each step plays 882 frames, just as much as the clock moves, so the queue neither grows
        // nor runs dry before the track ends.
        this->Play(0.02);
    }
    EXPECT_TRUE(this->movie->IsFinished());
    EXPECT_EQ(0, this->record->clears) << "a sound in step never skips";
    // 0.4 s are 17640 frames; the track may miss that by up to 1300 frames, as its encoded length
    // need not match the pictures exactly.
    EXPECT_NEAR(0.4 * 44100, double(this->Queued()), 1300.0);
}

TEST_F(MovieSoundTest, WhenTheClockJumpsAheadTheSoundDropsWhatIsLateAndGoesOnAtTheClock)
{
    this->Start(0);
    this->movie->AdvanceTo(0.0);
    ASSERT_EQ(4410, this->Queued());
    // The 4410 frames still waiting belong to 0 s to 0.1 s and are late by now, so they are
    // cleared and the queue is filled again from 0.3 s.
    this->movie->AdvanceTo(0.3);  // the output played nothing meanwhile
    EXPECT_EQ(1, this->record->clears);
    EXPECT_EQ(4410, this->record->queued) << "0.3 s to 0.4 s";
    EXPECT_EQ(2 * 4410, this->Queued()) << "0.1 s to 0.3 s was skipped, never queued";
}

TEST_F(MovieSoundTest, WhenTheClockStandsStillTheSoundRunsDryInsteadOfRunningAhead)
{
    this->Start(0);
    this->movie->AdvanceTo(0.1);
    const int64_t first = this->Queued();
    // Half a second is more than was queued, so the output is empty from here on.
    this->Play(0.5);
    this->movie->AdvanceTo(0.1);
    this->movie->AdvanceTo(0.1);
    // The sound already reaches 0.2 s, a tenth ahead of the clock, so an empty output alone is no
    // reason to queue more.
    EXPECT_EQ(first, this->Queued());
    EXPECT_EQ(0, this->record->clears);
    this->movie->AdvanceTo(0.15);
    // The clock moved by 0.05 s, and 0.05 * 44100 = 2205 frames.
    EXPECT_EQ(first + 2205, this->Queued()) << "it goes on where it stopped";
}

TEST_F(MovieSoundTest, TheVolumeScalesTheSamples)
{
    struct Row
    {
        int32_t volume;
        int peak;
        int tolerance;
    };
    // hundredths of a decibel: -3000 is -30 dB, a gain of 0.0316
    const Row rows[] = {{0, 8000, 1200}, {-3000, 253, 40}, {-10000, 0, 0}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.volume);
        // A fresh record for each row, so that frames queued for the row before do not count.
        this->record = std::make_shared<TestQueue::Record>();
        this->Start(r.volume);
        this->movie->AdvanceTo(0.2);
        EXPECT_GT(this->Queued(), 4000);
        EXPECT_NEAR(r.peak, this->movie->GetSoundPeak(), r.tolerance);
    }
    // The movie left over from the last row is still at -100 dB, so a peak near 8000 can only come
    // from the new volume.
    this->movie->SetSoundVolume(0);
    this->Play(1.0);
    this->movie->AdvanceTo(0.3);
    EXPECT_NEAR(8000, this->movie->GetSoundPeak(), 1200) << "a new volume holds for what is queued next";
}

TEST_F(MovieSoundTest, AMovieWithoutSoundPlaysSilently)
{
    std::string error;
    this->movie = Movie::Open(MakeMovie("silent.avi", MovieClip()).c_str(), error);
    ASSERT_NE(nullptr, this->movie) << error;
    // The refusal must leave the movie usable: the picture still plays to its end below.
    EXPECT_FALSE(this->movie->StartSound(std::make_unique<TestQueue>(this->record), 0, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(this->movie->HasSoundOutput());
    this->movie->AdvanceTo(0.41);
    EXPECT_TRUE(this->movie->IsFinished());
    EXPECT_EQ(0, this->Queued());
}

TEST_F(MovieSoundTest, ADamagedSoundStreamDoesNotStopThePicture)
{
    std::string bytes = testenv::ReadFile(MakeMovie("clean.avi", ToneClip()));
    // Guards the test itself: with hardly anything scrambled it would pass without proving a
    // thing.
    ASSERT_GT(videotest::ScrambleAviSound(bytes), 3);
    const std::string path = testenv::MakeTempDir("damaged") + "/damaged.avi";
    ASSERT_TRUE(testenv::WriteFile(path, bytes));
    std::string error;
    this->movie = Movie::Open(path.c_str(), error);
    ASSERT_NE(nullptr, this->movie) << error;
    // The result is left unchecked on purpose, since the picture has to play whether or not the
    // damaged sound can be started.
    this->movie->StartSound(std::make_unique<TestQueue>(this->record), 0, error);
    int shown = 0;
    for (double t = 0.0; !this->movie->IsFinished() && t < 2.0; t += 0.02)
    {
        this->movie->AdvanceTo(t);
        shown = std::max(shown, ShownFrame(*this->movie));
        this->Play(0.02);
    }
    EXPECT_TRUE(this->movie->IsFinished());
    EXPECT_EQ(9, shown) << "every picture was shown";
    // Damage may cost sound but must not add any: the limit is the 17640 frames of the track plus
    // the same 1300 frames of tolerance as for a sound track in order.
    EXPECT_LE(this->Queued(), int64_t(0.4 * 44100 + 1300));
}
}
