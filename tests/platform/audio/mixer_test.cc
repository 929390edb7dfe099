#include "platform/audio/mixer.h"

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
        bytes.push_back(uint8_t((uint16_t(s) >> 8) & 0xFF));
    }
    return bytes;
}

platform::MixVoice Voice(const std::vector<uint8_t>& data, int channels, int bits)
{
    platform::MixVoice v;
    v.data = data.data();
    v.channels = channels;
    v.bitsPerSample = bits;
    v.frames = uint32_t(data.size() / size_t(channels * bits / 8));
    v.playing = true;
    return v;
}
}

TEST(Mixer, EachSourceFormatLandsOnBothOutputChannels)
{
    const std::vector<uint8_t> mono16 = Pcm16({1000, -1000});
    const std::vector<uint8_t> stereo16 = Pcm16({1000, -2000, 3000, -4000});
    const std::vector<uint8_t> mono8 = {128 + 10, 128 - 10};
    const std::vector<uint8_t> stereo8 = {128 + 1, 128 - 2, 128 + 3, 128 - 4};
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
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        platform::MixVoice v = Voice(*row.data, row.channels, row.bits);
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
    platform::MixVoices(voices, 2, out.data(), 2);
    EXPECT_EQ((std::vector<int16_t>{32767, 32767, -32768, -32768}), out);
}

TEST(Mixer, TheStepResamplesToTheOutputRate)
{
    const std::vector<uint8_t> data = Pcm16({10, 20, 30, 40});
    platform::MixVoice v = Voice(data, 1, 16);
    v.step = platform::MixStep(11025, 22050);  // every source frame twice
    std::vector<int16_t> out(8);
    platform::MixVoices(&v, 1, out.data(), 4);
    EXPECT_EQ((std::vector<int16_t>{10, 10, 10, 10, 20, 20, 20, 20}), out);
    EXPECT_EQ(uint64_t(2) << 32, v.position);
}

TEST(Mixer, StoppedVoicesAreLeftAlone)
{
    const std::vector<uint8_t> data = Pcm16({500});
    platform::MixVoice v = Voice(data, 1, 16);
    v.playing = false;
    std::vector<int16_t> out(2, 7);
    platform::MixVoices(&v, 1, out.data(), 1);
    EXPECT_EQ((std::vector<int16_t>{0, 0}), out);
    EXPECT_EQ(0u, v.position);
}
