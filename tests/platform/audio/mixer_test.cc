/*
 * Feeds the software mixer small PCM buffers and compares its interleaved 16-bit stereo output
 * with values worked out by hand or computed from a sine. A test packs samples into bytes, wraps
 * them in a voice that only points at those bytes, adjusts gain, step, looping or position, and
 * calls MixVoices with a number of output frames. The mixer writes its progress back into the
 * voice, so position and playing are checked after the call as well. Positions and steps are 32.32
 * fixed point, with one source frame equal to 2^32.
 */
#include "platform/audio/mixer.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace
{
std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> bytes;
    for (int16_t s : samples)
    {
        bytes.push_back(uint8_t(s & 0xFF));
        // Casting to unsigned before the shift treats a negative sample as its plain bit pattern:
        // -1000 is 0xFC18 and is stored low byte first, as 18 FC.
        bytes.push_back(uint8_t((uint16_t(s) >> 8) & 0xFF));
    }
    return bytes;
}

// The voice borrows the vector's storage, so the vector must outlive it and must not be resized
// meanwhile. Gains, step and position keep their defaults, which several tests rely on.
platform::MixVoice Voice(const std::vector<uint8_t>& data, int channels, int bits)
{
    platform::MixVoice v;
    v.data = data.data();
    v.channels = channels;
    v.bitsPerSample = bits;
    // A frame holds one sample per channel: 16 bytes of four-channel 16-bit data make 16 / (4 * 16
    // / 8) = 2 frames. channels * bits must be at least 8, or the divisor is zero.
    v.frames = uint32_t(data.size() / size_t(channels * bits / 8));
    v.playing = true;
    return v;
}
}

TEST(Mixer, EachSourceFormatLandsOnBothOutputChannels)
{
    const std::vector<uint8_t> mono16 = Pcm16({1000, -1000});
    const std::vector<uint8_t> stereo16 = Pcm16({1000, -2000, 3000, -4000});
    // 8-bit samples are unsigned around 128 and scale by 256, so the byte 138 comes out as 10 *
    // 256 = 2560.
    const std::vector<uint8_t> mono8 = {128 + 10, 128 - 10};
    const std::vector<uint8_t> stereo8 = {128 + 1, 128 - 2, 128 + 3, 128 - 4};
    const std::vector<uint8_t> quad16 = Pcm16({1000, -2000, 5, 6, 3000, -4000, 7, 8});
    struct Row
    {
        const char* what;
        const std::vector<uint8_t>* data;
        int channels, bits;
        std::vector<int16_t> expected;  // two stereo frames
    };
    const Row rows[] = {
        {"16-bit mono", &mono16, 1, 16, {1000, 1000, -1000, -1000}},
        {"16-bit stereo", &stereo16, 2, 16, {1000, -2000, 3000, -4000}},
        {"8-bit mono", &mono8, 1, 8, {2560, 2560, -2560, -2560}},
        {"8-bit stereo", &stereo8, 2, 8, {256, -512, 768, -1024}},
        {"16-bit, four channels: the first two", &quad16, 4, 16, {1000, -2000, 3000, -4000}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        platform::MixVoice v = Voice(*row.data, row.channels, row.bits);
        // The nonzero filling shows that the mixer replaces what the buffer holds and does not add
        // to it.
        std::vector<int16_t> out(4, 123);
        platform::MixVoices(&v, 1, out.data(), 2);
        EXPECT_EQ(row.expected, out);
    }
}

TEST(Mixer, AVoiceThatEndsStopsAndLeavesSilenceBehindIt)
{
    const std::vector<uint8_t> data = Pcm16({100, 200, 300});
    platform::MixVoice v = Voice(data, 1, 16);
    std::vector<int16_t> out(10);
    // Five output frames are asked of three source frames, so the last two are silence and
    // reaching the end clears playing.
    platform::MixVoices(&v, 1, out.data(), 5);
    EXPECT_EQ((std::vector<int16_t>{100, 100, 200, 200, 300, 300, 0, 0, 0, 0}), out);
    EXPECT_FALSE(v.playing);
}

TEST(Mixer, ALoopingVoiceWrapsAroundItsData)
{
    const std::vector<uint8_t> data = Pcm16({1, 2, 3});
    platform::MixVoice v = Voice(data, 1, 16);
    v.looping = true;
    v.gainRight = 0.0f;
    std::vector<int16_t> out(14);
    // Seven frames over a source of three pass the end twice and finish on its first sample.
    platform::MixVoices(&v, 1, out.data(), 7);
    const std::vector<int16_t> left = {out[0], out[2], out[4], out[6], out[8], out[10], out[12]};
    EXPECT_EQ((std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1}), left);
    EXPECT_TRUE(v.playing);
    EXPECT_EQ(0, out[1]);
}

TEST(Mixer, VoicesAddUpAndClipToSixteenBits)
{
    const std::vector<uint8_t> loud = Pcm16({30000, -30000});
    platform::MixVoice voices[2] = {Voice(loud, 1, 16), Voice(loud, 1, 16)};
    voices[1].gainLeft = 0.5f;
    voices[1].gainRight = 0.5f;
    std::vector<int16_t> out(4);
    // The full voice plus the half one gives 30000 + 15000 = 45000. The sum needs more than 16
    // bits before it is limited to 32767; a plain cast would turn it into -20536.
    platform::MixVoices(voices, 2, out.data(), 2);
    EXPECT_EQ((std::vector<int16_t>{32767, 32767, -32768, -32768}), out);
}

TEST(Mixer, TheStepResamplesToTheOutputRate)
{
    const std::vector<uint8_t> data = Pcm16({10, 20, 30, 40});
    platform::MixVoice v = Voice(data, 1, 16);
    v.step = platform::MixStep(11025, 22050);  // every source frame twice: once halfway to the next
    std::vector<int16_t> out(8);
    // The positions read are 0, 0.5, 1 and 1.5, hence 10, 15, 20 and 25. Four half steps leave the
    // voice at frame 2, held in the upper 32 bits.
    platform::MixVoices(&v, 1, out.data(), 4);
    EXPECT_EQ((std::vector<int16_t>{10, 10, 15, 15, 20, 20, 25, 25}), out);
    EXPECT_EQ(uint64_t(2) << 32, v.position);
}

TEST(Mixer, StoppedVoicesAreLeftAlone)
{
    const std::vector<uint8_t> data = Pcm16({500});
    platform::MixVoice v = Voice(data, 1, 16);
    v.playing = false;
    std::vector<int16_t> out(2, 7);
    // The 7s must turn into silence even though no voice sounds, and the stopped voice must not
    // advance.
    platform::MixVoices(&v, 1, out.data(), 1);
    EXPECT_EQ((std::vector<int16_t>{0, 0}), out);
    EXPECT_EQ(0u, v.position);
}

namespace
{
// the source of a format as the mixer decodes it, for computing what nearest-sample would give
double Decoded(const std::vector<uint8_t>& data, int bits, size_t index)
{
    if (16 == bits)
    {
        return double(int16_t(uint16_t(data[2 * index]) | (uint16_t(data[2 * index + 1]) << 8)));
    }
    return double((int(data[index]) - 128) * 256);
}
}

// Each output sample is compared with the true sine at its exact position, and so is the source
// frame at the whole part of that position. If the mixer ignored the fraction, the two errors
// would be about equal and the relative bound would fail.
TEST(Mixer, InterpolationFollowsASineFarCloserThanTheNearestSample)
{
    // a sine of 40 source frames per period, the right channel a quarter period ahead
    const double period = 40.0;
    const double twoPi = 2.0 * M_PI;
    struct Row
    {
        const char* what;
        int channels, bits;
        double amplitude;  // in output units
    };
    const Row rows[] = {
        {"16-bit mono", 1, 16, 12000.0},
        {"16-bit stereo", 2, 16, 12000.0},
        {"8-bit mono", 1, 8, 100.0 * 256.0},
    };
    const uint32_t frames = 4000;
    const uint64_t step = uint64_t(0.3719 * 4294967296.0);  // no simple ratio to the period
    const int outFrames = 8000;                               // about 3000 source frames
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::vector<uint8_t> data;
        for (uint32_t f = 0; f < frames; f++)
        {
            for (int c = 0; c < row.channels; c++)
            {
                const double x = std::sin(twoPi * (double(f) / period + 0.25 * c));
                if (16 == row.bits)
                {
                    const int16_t s = int16_t(std::lround(row.amplitude * x));
                    data.push_back(uint8_t(s & 0xFF));
                    data.push_back(uint8_t((uint16_t(s) >> 8) & 0xFF));
                }
                else
                {
                    data.push_back(uint8_t(128 + std::lround(row.amplitude / 256.0 * x)));
                }
            }
        }
        platform::MixVoice v = Voice(data, row.channels, row.bits);
        v.step = step;
        std::vector<int16_t> out(size_t(outFrames) * 2);
        platform::MixVoices(&v, 1, out.data(), outFrames);
        // 8000 steps of 0.3719 reach about frame 2975 of 4000. A voice that had ended would have
        // put silence into the error sums.
        ASSERT_TRUE(v.playing);
        double mixedError = 0.0, nearestError = 0.0;
        for (int i = 0; i < outFrames; i++)
        {
            // Multiplying the same integer step gives exactly the position the mixer reaches by
            // adding it i times, without rounding drift.
            const uint64_t position = uint64_t(i) * step;
            const double exactFrame = double(position) / 4294967296.0;
            const size_t frame = size_t(position >> 32);
            for (int c = 0; c < 2; c++)
            {
                const int sc = (row.channels > 1) ? c : 0;
                const double exact = row.amplitude * std::sin(twoPi * (exactFrame / period + 0.25 * sc));
                const double nearest = Decoded(data, row.bits, frame * size_t(row.channels) + size_t(sc));
                const double mixed = out[2 * size_t(i) + size_t(c)];
                mixedError += (mixed - exact) * (mixed - exact);
                nearestError += (nearest - exact) * (nearest - exact);
            }
        }
        mixedError = std::sqrt(mixedError / (2.0 * outFrames));
        nearestError = std::sqrt(nearestError / (2.0 * outFrames));
        // nearest-sample errs by about a tenth of the amplitude here, linear by well under a hundredth
        EXPECT_LT(mixedError, 0.1 * nearestError) << "rms error " << mixedError << " against " << nearestError;
        // Before sample rounding, a linear blend of a sine with 40 frames per period errs by at
        // most about (2 * pi / 40)^2 / 8 = 0.0031 of the amplitude, which leaves room under this
        // limit.
        EXPECT_LT(mixedError, 0.005 * row.amplitude);
    }
}

TEST(Mixer, ALoopingVoiceInterpolatesFromItsLastFrameIntoItsFirst)
{
    const std::vector<uint8_t> data = Pcm16({1000, 2000, 3000, 4000});
    struct Row
    {
        const char* what;
        double start, step;
        std::vector<int16_t> left;
        double end;  // position after the block, in frames
    };
    // Past the last whole frame the blend partner is frame 0: position 3.5 gives (4000 + 1000) / 2
    // = 2500, and 3.75 gives 0.25 * 4000 + 0.75 * 1000 = 1750. In the last row one step exceeds
    // all four frames, so 0.5 + 4.75 = 5.25 wraps to 1.25 and reads 2250.
    const Row rows[] = {
        {"half steps over the seam", 3.0, 0.5, {4000, 2500, 1000, 1500}, 1.0},
        {"steps that straddle the seam", 2.5, 1.25, {3500, 1750, 2000, 3250}, 3.5},
        {"a step longer than the data", 0.5, 4.75, {1500, 2250, 3000, 3750}, 3.5},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        platform::MixVoice v = Voice(data, 1, 16);
        v.looping = true;
        // All starts, steps and ends are multiples of a quarter, which fixed point holds exactly,
        // so the end position can be compared for equality.
        v.position = uint64_t(row.start * 4294967296.0);
        v.step = uint64_t(row.step * 4294967296.0);
        std::vector<int16_t> out(row.left.size() * 2);
        platform::MixVoices(&v, 1, out.data(), int(row.left.size()));
        std::vector<int16_t> left;
        for (size_t i = 0; i < row.left.size(); i++)
        {
            left.push_back(out[2 * i]);
        }
        EXPECT_EQ(row.left, left);
        EXPECT_EQ(uint64_t(row.end * 4294967296.0), v.position);
        EXPECT_TRUE(v.playing);
    }
}

TEST(Mixer, ANonLoopingVoiceEndsExactlyWithoutReadingBeyondItsData)
{
    // Exactly sized data lets the address sanitizer see a read beyond it; the second row
    // hides a loud frame right after the voice's frames, which would show in the output.
    const std::vector<uint8_t> exact = Pcm16({1000, 2000, 3000, 4000});
    const std::vector<uint8_t> withTrailer = Pcm16({1000, 2000, 3000, 4000, 30000});
    const std::vector<uint8_t> exactStereo8 = {128 + 4, 128 - 4, 128 + 8, 128 - 8};
    struct Row
    {
        const char* what;
        const std::vector<uint8_t>* data;
        int channels, bits;
        uint32_t frames;
        std::vector<int16_t> expected;  // stereo output of five frames at half steps
    };
    // The 8-bit row has only two frames and ends inside the block: position 1.5 has no following
    // frame and holds 2048, and position 2 is already silence.
    const Row rows[] = {
        {"exactly sized", &exact, 1, 16, 4, {1000, 1000, 1500, 1500, 2000, 2000, 2500, 2500, 3000, 3000}},
        {"followed by other data", &withTrailer, 1, 16, 4,
         {1000, 1000, 1500, 1500, 2000, 2000, 2500, 2500, 3000, 3000}},
        {"8-bit stereo, exactly sized", &exactStereo8, 2, 8, 2, {1024, -1024, 1536, -1536, 2048, -2048, 2048, -2048, 0, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        platform::MixVoice v = Voice(*row.data, row.channels, row.bits);
        // Voice counted the whole buffer, which is 5 frames with the trailer; this cuts the voice
        // back to the 4 it may read.
        v.frames = row.frames;
        v.step = uint64_t(1) << 31;
        std::vector<int16_t> out(10, 99);
        platform::MixVoices(&v, 1, out.data(), 5);
        EXPECT_EQ(row.expected, out);
        // the rest of a 16-bit voice: the last half frame holds the last sample, then silence
        if (16 == row.bits)
        {
            EXPECT_TRUE(v.playing);
            // Continues from position 2.5 where the first block stopped: 2.5, 3 and 3.5 give 3500,
            // 4000 and the held 4000, then position 4 ends the voice.
            platform::MixVoices(&v, 1, out.data(), 5);
            EXPECT_EQ((std::vector<int16_t>{3500, 3500, 4000, 4000, 4000, 4000, 0, 0, 0, 0}), out);
        }
        EXPECT_FALSE(v.playing);
    }
}
