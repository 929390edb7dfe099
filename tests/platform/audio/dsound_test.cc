/*
 * Checks the sound layer's buffers, cursors, volume, 3D placement and Doppler shift, mostly by
 * exact sample values and cursor positions. The fixture opens an offline device at 22050 Hz whose
 * sound is pulled by Render, so playback moves by the frames a test asks for and not by real time.
 * A typical test describes a buffer with Desc, creates it with Make, fills it with a constant,
 * plays it, renders some frames and then reads the output or the play cursor. Sizes and cursors
 * are in bytes, while Render counts frames. Two further tests open the default device instead.
 */
#include "platform/audio/dsound.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sys/deviceprobe.h"

namespace
{
// Describes 16-bit PCM, where the derived fields must agree: mono at 22050 Hz has 2 bytes per
// frame and 44100 per second, stereo 4 and 88200. The size is in bytes, which is why callers write
// 2 * frames for mono.
platform::DsBufferDesc Desc(uint32_t flags, uint32_t bytes, int channels = 1, int rate = 22050)
{
    platform::DsBufferDesc desc;
    desc.flags = flags;
    desc.bytes = bytes;
    desc.format.channels = uint16_t(channels);
    desc.format.samplesPerSec = uint32_t(rate);
    desc.format.bitsPerSample = 16;
    desc.format.blockAlign = uint16_t(channels * 2);
    desc.format.avgBytesPerSec = desc.format.blockAlign * uint32_t(rate);
    return desc;
}

// fills a mono 16-bit buffer with one value
void Fill(platform::DsBuffer* b, int16_t value)
{
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    // Offset and size are passed as 0 because the flag asks for the whole buffer. The lock starts
    // at the beginning and doesn't wrap, so only the first piece is filled. A failed assertion
    // here leaves Fill but doesn't end the calling test.
    ASSERT_EQ(platform::DsOk, platform::DsLock(b, 0, 0, &p1, &n1, &p2, &n2, platform::DsbLockEntireBuffer));
    int16_t* s = static_cast<int16_t*>(p1);
    for (uint32_t i = 0; i < n1 / 2; i++)
    {
        s[i] = value;
    }
    platform::DsUnlock(b);
}

class DsoundTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(platform::DsOk, platform::DsCreateOfflineDevice(22050, &this->device)); }
    void TearDown() override
    {
        // Buffers are released before the device that made them.
        for (platform::DsBuffer* b : this->buffers)
        {
            platform::DsReleaseBuffer(b);
        }
        platform::DsReleaseDevice(this->device);
    }
    platform::DsBuffer* Make(const platform::DsBufferDesc& desc)
    {
        platform::DsBuffer* b = nullptr;
        EXPECT_EQ(platform::DsOk, platform::DsCreateBuffer(this->device, desc, &b));
        // Tear-down releases what is in this list, so a buffer obtained another way, such as a
        // duplicate, has to be added by the test.
        this->buffers.push_back(b);
        return b;
    }
    std::vector<int16_t> Render(int frames)
    {
        // Output is interleaved stereo: frame i has its left sample at 2 * i and its right one at
        // 2 * i + 1.
        std::vector<int16_t> out(size_t(frames) * 2);
        platform::DsRender(this->device, out.data(), frames);
        return out;
    }

    platform::DsDevice* device = nullptr;
    std::vector<platform::DsBuffer*> buffers;
};
}

TEST_F(DsoundTest, ALockThatWrapsReturnsTheTailAndThenTheHead)
{
    platform::DsBuffer* b = this->Make(Desc(platform::DsbCapsCtrlVolume, 100));
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    // Of the 40 bytes asked for at offset 80, 20 fit before the end at 100 and the other 20 come
    // from the start. The second piece therefore begins 80 bytes before the first.
    ASSERT_EQ(platform::DsOk, platform::DsLock(b, 80, 40, &p1, &n1, &p2, &n2, 0));
    EXPECT_EQ(20u, n1);
    EXPECT_EQ(20u, n2);
    EXPECT_EQ(static_cast<uint8_t*>(p2) + 80, static_cast<uint8_t*>(p1));
    platform::DsUnlock(b);
    // Valid offsets end at 99; one equal to the size is refused, not wrapped to 0.
    EXPECT_EQ(platform::DsInvalidParam, platform::DsLock(b, 100, 4, &p1, &n1, &p2, &n2, 0));
}

TEST_F(DsoundTest, APlayingBufferAdvancesItsCursorsAndStopsAtItsEnd)
{
    platform::DsBuffer* b = this->Make(Desc(platform::DsbCapsCtrlVolume, 2 * 100));
    Fill(b, 1000);
    ASSERT_EQ(platform::DsOk, platform::DsPlay(b, 0, 0));
    const std::vector<int16_t> out = this->Render(40);
    EXPECT_EQ(1000, out[0]);
    EXPECT_EQ(1000, out[1]);
    uint32_t play = 0, write = 0, status = 0;
    platform::DsGetCurrentPosition(b, &play, &write);
    // 40 frames of 2 bytes were played.
    EXPECT_EQ(80u, play);
    // The write cursor leads by 220 frames, about 10 ms at this rate, and wraps: 80 + 440 = 520,
    // and 520 % 200 = 120.
    EXPECT_EQ((80u + 220u * 2u) % 200u, write);
    platform::DsGetStatus(b, &status);
    EXPECT_EQ(platform::DsbStatusPlaying, status);
    // 40 + 100 frames run past the 100 in the buffer, so it stops and the status loses its playing
    // bit.
    this->Render(100);
    platform::DsGetStatus(b, &status);
    EXPECT_EQ(0u, status);
}

TEST_F(DsoundTest, ALoopingBufferKeepsPlayingAndReportsLooping)
{
    platform::DsBuffer* b = this->Make(Desc(platform::DsbCapsCtrlVolume, 2 * 10));
    Fill(b, 5);
    platform::DsPlay(b, 0, platform::DsbPlayLooping);
    this->Render(25);
    uint32_t play = 0, status = 0;
    platform::DsGetCurrentPosition(b, &play, nullptr);
    // 25 frames are two full rounds of 10 and 5 more, which puts the cursor at byte 10.
    EXPECT_EQ(10u, play);
    platform::DsGetStatus(b, &status);
    EXPECT_EQ(platform::DsbStatusPlaying | platform::DsbStatusLooping, status);
}

TEST_F(DsoundTest, ADuplicateSharesTheDataButHasItsOwnCursorAndVolume)
{
    platform::DsBuffer* b = this->Make(Desc(platform::DsbCapsCtrlVolume, 2 * 50));
    Fill(b, 2000);
    platform::DsBuffer* dup = nullptr;
    ASSERT_EQ(platform::DsOk, platform::DsDuplicateBuffer(b, &dup));
    this->buffers.push_back(dup);
    // Silencing the duplicate and then restoring it shows that its samples are the original's
    // 2000, though it was never filled itself.
    ASSERT_EQ(platform::DsOk, platform::DsSetVolume(dup, -10000));
    platform::DsPlay(dup, 0, 0);
    EXPECT_EQ(0, this->Render(1)[0]);
    platform::DsSetVolume(dup, 0);
    EXPECT_EQ(2000, this->Render(1)[0]);
    uint32_t play = 0;
    platform::DsGetCurrentPosition(b, &play, nullptr);
    // The original was never played, so its cursor must not have moved with the duplicate's.
    EXPECT_EQ(0u, play);
}

TEST_F(DsoundTest, VolumeIsInHundredthsOfADecibel)
{
    EXPECT_FLOAT_EQ(1.0f, platform::DsVolumeToGain(0));
    // -602 is -6.02 dB, and 10^(-6.02 / 20) is about 0.5.
    EXPECT_NEAR(0.5f, platform::DsVolumeToGain(-602), 0.001f);
    // The lowest volume is true silence; the formula alone would give 0.00001, which this
    // comparison would reject.
    EXPECT_FLOAT_EQ(0.0f, platform::DsVolumeToGain(-10000));
    // Without the volume flag at creation the buffer refuses a volume change.
    platform::DsBuffer* noVolume = this->Make(Desc(0, 100));
    EXPECT_EQ(platform::DsInvalidParam, platform::DsSetVolume(noVolume, -100));
}

TEST_F(DsoundTest, ThreeDBuffersMustBeMonoAndFadeWithDistance)
{
    platform::DsBuffer* stereo = nullptr;
    EXPECT_EQ(platform::DsInvalidParam, platform::DsCreateBuffer(this->device, Desc(platform::DsbCapsCtrl3D, 400, 2), &stereo));
    platform::DsBuffer* b = this->Make(Desc(platform::DsbCapsCtrl3D | platform::DsbCapsMute3DAtMaxDistance, 2 * 1000));
    Fill(b, 10000);
    platform::Ds3DBuffer params;
    params.minDistance = 1.0f;
    params.maxDistance = 100.0f;
    params.position = {0.0f, 0.0f, 2.0f};  // straight ahead, twice the minimum distance
    ASSERT_EQ(platform::DsOk, platform::DsSet3DParameters(b, params));
    platform::DsPlay(b, 0, platform::DsbPlayLooping);
    std::vector<int16_t> out = this->Render(1);
    // Gain is the minimum distance over the distance: 1 / 2 of 10000 is 5000, equal on both sides
    // for a source straight ahead.
    EXPECT_NEAR(5000, out[0], 2);
    EXPECT_EQ(out[0], out[1]);
    params.position = {4.0f, 0.0f, 0.0f};  // to the right
    platform::DsSet3DParameters(b, params);
    out = this->Render(1);
    EXPECT_EQ(0, out[0]);
    // At distance 4 the gain is 1 / 4, so 2500. Panned fully right, that side rises by the square
    // root of 2 to about 3536 and the left falls silent, which keeps the total power of a centred
    // source.
    EXPECT_NEAR(2500 * 1.41421356, out[1], 2);
    params.position = {0.0f, 0.0f, 200.0f};  // beyond the maximum distance
    platform::DsSet3DParameters(b, params);
    out = this->Render(1);
    // The mute flag given at creation cuts the sound at 200, beyond the maximum of 100.
    EXPECT_EQ(0, out[0]);
}

TEST(DsoundDevice, NoSoundDeviceIsReportedAsSuch)
{
    platform::SetAudioProbe([] { return false; });
    platform::DsDevice* device = nullptr;
    EXPECT_EQ(platform::DsNoDevice, platform::DsCreateDevice(&device));
    EXPECT_EQ(nullptr, device);
    // The probe is shared by the whole process, so it is put back or later tests would find no
    // device either.
    platform::SetAudioProbe(nullptr);
}

TEST(DsoundDevice, TheDefaultDeviceOpensOnTheDummyDriver)
{
    platform::DsDevice* device = nullptr;
    ASSERT_EQ(platform::DsOk, platform::DsCreateDevice(&device));
    EXPECT_GT(platform::DsGetOutputRate(device), 0u);
    platform::DsReleaseDevice(device);
}

TEST_F(DsoundTest, MotionAlongTheLineToTheListenerShiftsThePlaybackRate)
{
    const float c = platform::DsSpeedOfSound;
    const float tenth = c / 10.0f;
    struct Row
    {
        const char* what;
        platform::DsVector sourcePosition, sourceVelocity;
        platform::DsVector listenerVelocity;
        float dopplerFactor = 1.0f, distanceFactor = 1.0f;
        uint32_t mode = 0;
        // It has no default, so a row that leaves it out expects a rate of 0.
        double rate;  // the expected playback rate over the buffer's own
        bool threeD = true;
    };
    // The expected rate is (c + listener speed towards the source) / (c - source speed towards the
    // listener), using only the motion along the line between them. An approach at c / 10 gives 1
    // / 0.9; the oblique one counts c / 10 / sqrt(2) and gives about 1.076. Both factors scale the
    // speeds, so half the speed with a factor of 2 is c / 10 again. Results beyond the limit are
    // clamped to it or to its inverse, and input without a usable direction or speed gives 1.
    const Row rows[] = {
        {"a source approaching at a tenth of the speed of sound", {0, 0, 10}, {0, 0, -tenth}, {}, 1, 1, 0, 1.0 / 0.9},
        {"a source receding at a tenth of the speed of sound", {0, 0, 10}, {0, 0, tenth}, {}, 1, 1, 0, 1.0 / 1.1},
        {"a source passing across the line", {0, 0, 10}, {tenth, 0, 0}, {}, 1, 1, 0, 1.0},
        {"a source approaching obliquely", {10, 0, 10}, {-tenth, 0, 0}, {}, 1, 1, 0,
         343.3 / (343.3 - 34.33 / std::sqrt(2.0))},
        {"the listener approaching", {0, 0, 10}, {}, {0, 0, tenth}, 1, 1, 0, 1.1},
        {"source and listener moving together", {0, 0, 10}, {0, 0, tenth}, {0, 0, tenth}, 1, 1, 0, 1.0},
        {"a Doppler factor of 0", {0, 0, 10}, {0, 0, -tenth}, {}, 0, 1, 0, 1.0},
        {"a Doppler factor of 2 doubles the effect of speed", {0, 0, 10}, {0, 0, -tenth / 2}, {}, 2, 1, 0, 1.0 / 0.9},
        {"units of two metres", {0, 0, 10}, {0, 0, -tenth / 2}, {}, 1, 2, 0, 1.0 / 0.9},
        {"a head-relative source ignores the listener's motion", {0, 0, 10}, {0, 0, -tenth}, {0, 0, -tenth}, 1, 1, 1,
         1.0 / 0.9},
        {"a source with 3D processing disabled", {0, 0, 10}, {0, 0, -tenth}, {}, 1, 1, 2, 1.0},
        {"a source approaching at the speed of sound", {0, 0, 10}, {0, 0, -c}, {}, 1, 1, 0,
         platform::DsMaxDopplerShift},
        {"a source approaching at twice the speed of sound", {0, 0, 10}, {0, 0, -2 * c}, {}, 1, 1, 0,
         platform::DsMaxDopplerShift},
        {"a source receding at ten times the speed of sound", {0, 0, 10}, {0, 0, 10 * c}, {}, 1, 1, 0,
         1.0 / platform::DsMaxDopplerShift},
        {"the listener fleeing at the speed of sound", {0, 0, 10}, {}, {0, 0, -c}, 1, 1, 0,
         1.0 / platform::DsMaxDopplerShift},
        {"a source at the listener's own position", {0, 0, 0}, {0, 0, -tenth}, {}, 1, 1, 0, 1.0},
        {"a buffer without 3D control", {}, {}, {0, 0, tenth}, 1, 1, 0, 1.0, false},
        {"a distance factor of 0", {0, 0, 10}, {0, 0, -tenth}, {}, 1, 0, 0, 1.0},
        {"a velocity that is not a number", {0, 0, 10}, {0, 0, std::nanf("")}, {}, 1, 1, 0, 1.0},
    };
    // A buffer holds 22050 frames, so a rate above 4.41 would reach its end within these 5000 and
    // spoil the cursor reading.
    const int frames = 5000;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        platform::Ds3DListener listener;
        listener.position = {0, 0, 0};
        listener.velocity = row.listenerVelocity;
        listener.dopplerFactor = row.dopplerFactor;
        listener.distanceFactor = row.distanceFactor;
        // The listener belongs to the device and outlasts a row, so it is set anew before each
        // buffer plays.
        ASSERT_EQ(platform::DsOk, platform::DsSetListener(this->device, listener));
        // a second of sound at the device's rate: without a shift one source frame per output frame
        const uint32_t flags = row.threeD ? platform::DsbCapsCtrl3D : platform::DsbCapsCtrlVolume;
        platform::DsBuffer* b = this->Make(Desc(flags, 2 * 22050));
        if (row.threeD)
        {
            platform::Ds3DBuffer params;
            params.position = row.sourcePosition;
            params.velocity = row.sourceVelocity;
            params.mode = row.mode;
            ASSERT_EQ(platform::DsOk, platform::DsSet3DParameters(b, params));
        }
        ASSERT_EQ(platform::DsOk, platform::DsPlay(b, 0, 0));
        this->Render(frames);
        uint32_t play = 0;
        platform::DsGetCurrentPosition(b, &play, nullptr);
        // The cursor is halved to get source frames. At 1 / 0.9 about 5556 are expected, and a
        // tolerance of 2 frames is 0.04 percent of the 5000 rendered.
        EXPECT_NEAR(row.rate * frames, double(play / 2), 2.0);
        // The buffer lives until tear-down, so it is stopped here to keep it out of the next row's
        // rendering.
        platform::DsStop(b);
    }
}
