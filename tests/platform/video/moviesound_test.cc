/*
 * Checks MovieSound against short movies encoded on the spot. The tone test opens a file at
 * several output rates, drains it through ReadAll and compares length, level and cycle count with
 * the clip's settings, within tolerances because MP2 is lossy and padded. The other tests cover
 * skipping, files without a usable track and a track filled with noise.
 */
#include "platform/video/moviesound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/video/moviefixture.h"
#include "support/testenv.h"

namespace
{
using platform::video::MovieSound;
using videotest::MakeMovie;
using videotest::MovieClip;

MovieClip ToneClip()
{
    MovieClip clip;  // 0.4 s of picture
    clip.withSound = true;
    clip.toneHz = 440;
    return clip;
}

// every frame of the track
std::vector<int16_t> ReadAll(MovieSound& sound)
{
    std::vector<int16_t> all;
    // Read counts in frames of two samples, so 1000 frames need 2000 values and the samples
    // received end at 2 * got.
    std::vector<int16_t> block(2 * 1000);
    for (int got; (got = sound.Read(block.data(), 1000)) > 0;)
    {
        all.insert(all.end(), block.begin(), block.begin() + 2 * got);
    }
    return all;
}

TEST(MovieSound, DecodesTheToneResampledToTheOutputRateInStereo)
{
    const std::string path = MakeMovie("tone.avi", ToneClip());
    for (uint32_t rate : {44100u, 22050u, 48000u})
    {
        SCOPED_TRACE(rate);
        std::string error;
        auto sound = MovieSound::Open(path.c_str(), rate, error);
        ASSERT_NE(nullptr, sound) << error;
        EXPECT_EQ(rate, sound->GetRate());
        const std::vector<int16_t> all = ReadAll(*sound);
        EXPECT_TRUE(sound->IsFinished());
        const double frames = double(all.size() / 2);
        EXPECT_EQ(int64_t(all.size() / 2), sound->GetPosition());
        // 0.4 s, give or take the encoder's last, padded block of 1152 samples
        EXPECT_NEAR(0.4 * rate, frames, 1300.0 * rate / 44100.0);
        int peak = 0;
        int channelGap = 0;
        for (size_t i = 0; i < all.size(); i += 2)
        {
            peak = std::max(peak, std::abs(int(all[i])));
            channelGap = std::max(channelGap, std::abs(int(all[i]) - int(all[i + 1])));
        }
        EXPECT_NEAR(8000, peak, 1200);
        EXPECT_LT(channelGap, 300) << "both channels carry the tone";
        // 0.4 s of 440 Hz is 176 cycles whatever the output rate; samples passed on without
        // resampling would miss that by far more than 8 at 22050 Hz.
        EXPECT_NEAR(440.0 * frames / rate, double(videotest::ToneCycles(all, 2000)), 8.0);
    }
}

TEST(MovieSound, SkippingDropsFramesAndReadingGoesOnAfterThem)
{
    const std::string path = MakeMovie("skip.avi", ToneClip());
    std::string error;
    auto whole = MovieSound::Open(path.c_str(), 44100, error);
    ASSERT_NE(nullptr, whole) << error;
    const std::vector<int16_t> all = ReadAll(*whole);

    auto sound = MovieSound::Open(path.c_str(), 44100, error);
    ASSERT_NE(nullptr, sound) << error;
    EXPECT_EQ(5000, sound->Skip(5000));
    EXPECT_EQ(5000, sound->GetPosition());
    std::vector<int16_t> next(2 * 100);
    ASSERT_EQ(100, sound->Read(next.data(), 100));
    // 5000 skipped frames are 10000 samples, so the next 100 frames must equal samples 10000 to
    // 10199 of the undisturbed read.
    EXPECT_EQ(std::vector<int16_t>(all.begin() + 10000, all.begin() + 10200), next);
    // 5000 frames skipped and 100 read leave the total less 5100, however much more is asked for.
    EXPECT_EQ(int64_t(all.size() / 2) - 5100, sound->Skip(1000000)) << "skipping stops at the end";
    EXPECT_TRUE(sound->IsFinished());
    EXPECT_EQ(0, sound->Read(next.data(), 100));
}

TEST(MovieSound, AFileWithoutASoundTrackIsRefusedWithAReason)
{
    const std::string dir = testenv::MakeTempDir("nosound");
    ASSERT_TRUE(testenv::WriteFile(dir + "/text.avi", std::string(3000, 'x')));
    const std::string paths[] = {MakeMovie("silent.avi", MovieClip()), dir + "/missing.avi", dir + "/text.avi"};
    for (const std::string& p : paths)
    {
        SCOPED_TRACE(p);
        std::string error;
        EXPECT_EQ(nullptr, MovieSound::Open(p.c_str(), 44100, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(MovieSound, ADamagedSoundStreamEndsWithoutReadingPastIt)
{
    std::string bytes = testenv::ReadFile(MakeMovie("clean.avi", ToneClip()));
    // Without this check, a file whose sound chunks were not found would go through undamaged.
    ASSERT_GT(videotest::ScrambleAviSound(bytes), 3);
    const std::string path = testenv::MakeTempDir("damaged") + "/damaged.avi";
    ASSERT_TRUE(testenv::WriteFile(path, bytes));
    std::string error;
    auto sound = MovieSound::Open(path.c_str(), 44100, error);
    // Noise may leave nothing that can be opened, so a refusal passes too, provided it gives a
    // reason.
    if (!sound)
    {
        EXPECT_FALSE(error.empty());
        return;
    }
    const std::vector<int16_t> all = ReadAll(*sound);
    EXPECT_TRUE(sound->IsFinished());
    // 17640 frames of tone plus 1300 for padding: noise must not make the track longer than 18940
    // frames.
    EXPECT_LE(all.size() / 2, size_t(0.4 * 44100 + 1300));
}
}
