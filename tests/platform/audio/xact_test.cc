/*
 * Drives the audio engine from bank creation to cue playback, using banks generated on the spot.
 * The fixture's SetUp starts an engine and produces the bank bytes and the stream file, but loads
 * no bank, so a test can load all of them with LoadAll, load some, or damage the bytes first.
 * Playback then goes through preparing a cue from the sound bank, playing it and polling its
 * state, which is a set of bits. Handles a test creates go into fixture members, and TearDown
 * destroys them in reverse order of dependence.
 */
#include "platform/audio/xact.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "support/testenv.h"
#include "xactbank/xactbankwriter.h"

namespace
{
// An engine with the writer's global settings, an in-memory bank "Mem" and a sound bank over
// it and a streamed bank "Stream".
class XactTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(platform::XactOk, platform::XactCreateEngine(0, &this->engine));
        this->settings = xactbank::WriteGlobalSettings();
        platform::XactRuntimeParameters params;
        params.globalSettings = this->settings.data();
        params.globalSettingsSize = uint32_t(this->settings.size());
        ASSERT_EQ(platform::XactOk, platform::XactInitialize(this->engine, params));

        xactbank::WaveBank mem;
        mem.name = "Mem";
        mem.waves.push_back(xactbank::MakeTone("short", {880.0}, 0.1, 22050, 1, 16));
        mem.waves.push_back(xactbank::MakeTone("stereo", {440.0}, 0.3, 22050, 2, 16));
        this->memBytes = xactbank::WriteWaveBank(mem);

        xactbank::WaveBank stream;
        stream.name = "Stream";
        stream.streaming = true;
        stream.waves.push_back(xactbank::MakeTone("long", {220.0}, 0.5, 44100, 1, 16));
        // A streaming bank is opened by path, so its bytes have to be on disk before LoadAll runs.
        this->streamPath = testenv::MakeTempDir("xact") + "/stream.xwb";
        const std::vector<uint8_t> bytes = xactbank::WriteWaveBank(stream);
        ASSERT_TRUE(testenv::WriteFile(this->streamPath, std::string(bytes.begin(), bytes.end())));

        xactbank::SoundBank sounds;
        sounds.name = "Sounds";
        // The order of these names defines the bank numbers used by the cues: 0 is Mem and 1 is
        // Stream.
        sounds.waveBankNames = {"Mem", "Stream"};
        // After the name come category, wave bank, wave within that bank and loop count. "pad" is
        // therefore wave 1 of Mem, the stereo tone, in category 5 with loop count 255. The
        // position in this list is the cue index that tests pass directly.
        sounds.cues.push_back({"beep", 3, 0, 0, 0, false});
        sounds.cues.push_back({"pad", 5, 0, 1, 255, false});
        sounds.cues.push_back({"music_stream", 2, 1, 0, 0, false});
        this->soundBytes = xactbank::WriteSoundBank(sounds);
    }
    // The cue goes before the sound bank it was prepared from, the sound bank before the wave
    // banks it names, and the engine last. The null checks are needed because several tests load
    // only some banks or prepare no cue.
    void TearDown() override
    {
        if (this->cue)
        {
            platform::XactCueDestroy(this->cue);
        }
        if (this->soundBank)
        {
            platform::XactDestroySoundBank(this->soundBank);
        }
        if (this->memBank)
        {
            platform::XactDestroyWaveBank(this->memBank);
        }
        if (this->streamBank)
        {
            platform::XactDestroyWaveBank(this->streamBank);
        }
        platform::XactReleaseEngine(this->engine);
    }

    // Has no result because the ASSERT macros only compile in functions returning void.
    void LoadAll()
    {
        ASSERT_EQ(platform::XactOk, platform::XactCreateInMemoryWaveBank(this->engine, this->memBytes.data(),
                                                                        uint32_t(this->memBytes.size()), &this->memBank));
        ASSERT_EQ(platform::XactOk,
                  platform::XactCreateStreamingWaveBank(this->engine, this->streamPath.c_str(), &this->streamBank));
        ASSERT_EQ(platform::XactOk, platform::XactCreateSoundBank(this->engine, this->soundBytes.data(),
                                                                 uint32_t(this->soundBytes.size()), &this->soundBank));
    }

    // polls until the cue has stopped or the time is up
    uint32_t WaitForStop(double seconds)
    {
        uint32_t state = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until)
        {
            // XACT expects regular DoWork calls, so the engine gets one in every pass before the
            // state is read.
            platform::XactDoWork(this->engine);
            platform::XactCueGetState(this->cue, &state);
            if (state & platform::XactCueStopped)
            {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return state;
    }

    platform::XactEngine* engine = nullptr;
    // Held by the fixture so that the pointers handed to the engine and the banks stay valid until
    // after TearDown.
    std::vector<uint8_t> settings, memBytes, soundBytes;
    std::string streamPath;
    platform::XactWaveBank* memBank = nullptr;
    platform::XactWaveBank* streamBank = nullptr;
    platform::XactSoundBank* soundBank = nullptr;
    platform::XactCue* cue = nullptr;
};
}

TEST_F(XactTest, CategoriesAreFoundByExactName)
{
    EXPECT_EQ(3, platform::XactGetCategory(this->engine, "Effect"));
    EXPECT_EQ(2, platform::XactGetCategory(this->engine, "Music"));
    // Names are case sensitive, so the lower-case spelling is not found.
    EXPECT_EQ(platform::XactInvalidIndex, platform::XactGetCategory(this->engine, "music"));
    EXPECT_EQ(platform::XactOk, platform::XactSetVolume(this->engine, 3, 0.5f));
    // The writer's settings define six categories, 0 to 5, which makes 6 the first index out of
    // range.
    EXPECT_NE(platform::XactOk, platform::XactSetVolume(this->engine, 6, 0.5f));
}

TEST_F(XactTest, APlainCuePlaysToItsEndAndReportsItsLength)
{
    this->LoadAll();
    const uint16_t index = platform::XactGetCueIndex(this->soundBank, "beep");
    ASSERT_EQ(0, index);
    EXPECT_EQ(platform::XactInvalidIndex, platform::XactGetCueIndex(this->soundBank, "Beep"));
    ASSERT_EQ(platform::XactOk, platform::XactPrepareCue(this->soundBank, index, &this->cue));
    uint32_t state = 0;
    platform::XactCueGetState(this->cue, &state);
    EXPECT_EQ(platform::XactCuePrepared, state);
    platform::XactTrackInfo info;
    ASSERT_EQ(platform::XactOk, platform::XactCueGetTrackInfo(this->cue, info));
    // The tone was made 0.1 s long: 2205 frames at 22050 Hz are 100 ms.
    EXPECT_NEAR(100.0f, info.durationMs, 0.1f);
    EXPECT_EQ(0, info.loopCount);
    ASSERT_EQ(platform::XactOk, platform::XactCuePlay(this->cue));
    platform::XactCueGetState(this->cue, &state);
    EXPECT_TRUE(state & platform::XactCuePlaying);
    // The two seconds are only an upper limit; polling ends as soon as the 0.1 s tone has stopped.
    EXPECT_TRUE(this->WaitForStop(2.0) & platform::XactCueStopped);
}

TEST_F(XactTest, ALoopingCuePlaysUntilStoppedAndPausesAndResumes)
{
    this->LoadAll();
    ASSERT_EQ(platform::XactOk, platform::XactPrepareCue(this->soundBank, 1, &this->cue));
    platform::XactTrackInfo info;
    platform::XactCueGetTrackInfo(this->cue, info);
    EXPECT_EQ(255, info.loopCount);
    EXPECT_EQ(2, info.numChannels);
    platform::XactCuePlay(this->cue);
    // Half a second is longer than the 0.3 s wave, so a cue that played just once would have
    // stopped by now.
    EXPECT_FALSE(this->WaitForStop(0.5) & platform::XactCueStopped);
    uint32_t state = 0;
    platform::XactCuePause(this->cue, true);
    platform::XactCueGetState(this->cue, &state);
    EXPECT_TRUE(state & platform::XactCuePaused);
    platform::XactCuePause(this->cue, false);
    platform::XactCueGetState(this->cue, &state);
    EXPECT_FALSE(state & platform::XactCuePaused);
    platform::XactCueStop(this->cue, platform::XactStopImmediate);
    platform::XactCueGetState(this->cue, &state);
    EXPECT_TRUE(state & platform::XactCueStopped);
}

TEST_F(XactTest, AStreamedCuePlaysFromTheFile)
{
    this->LoadAll();
    EXPECT_STREQ("Stream", platform::XactGetWaveBankName(this->streamBank));
    ASSERT_EQ(platform::XactOk,
              platform::XactPrepareCue(this->soundBank, platform::XactGetCueIndex(this->soundBank, "music_stream"), &this->cue));
    platform::XactCuePlay(this->cue);
    EXPECT_TRUE(this->WaitForStop(3.0) & platform::XactCueStopped);
}

TEST_F(XactTest, ACueWhoseWaveBankIsNotLoadedIsNotPrepared)
{
    // The streamed bank is left out on purpose. The sound bank still loads although it names that
    // bank, and the gap shows only when a cue that needs it is prepared.
    ASSERT_EQ(platform::XactOk, platform::XactCreateInMemoryWaveBank(this->engine, this->memBytes.data(),
                                                                    uint32_t(this->memBytes.size()), &this->memBank));
    ASSERT_EQ(platform::XactOk, platform::XactCreateSoundBank(this->engine, this->soundBytes.data(),
                                                             uint32_t(this->soundBytes.size()), &this->soundBank));
    EXPECT_EQ(platform::XactNoWaveBank, platform::XactPrepareCue(this->soundBank, 2, &this->cue));
    EXPECT_EQ(nullptr, this->cue);
    // The failed attempt must leave the sound bank usable: cue 0 takes its wave from Mem, which is
    // loaded.
    EXPECT_EQ(platform::XactOk, platform::XactPrepareCue(this->soundBank, 0, &this->cue));
}

TEST_F(XactTest, DamagedOrMissingBanksAreRefusedBeforeTheEngineSeesThem)
{
    std::vector<uint8_t> cut(this->memBytes.begin(), this->memBytes.begin() + 200);
    EXPECT_EQ(platform::XactInvalidData,
              platform::XactCreateInMemoryWaveBank(this->engine, cut.data(), uint32_t(cut.size()), &this->memBank));
    // A refused bank leaves the handle null, which also keeps TearDown from destroying something
    // that was never created.
    EXPECT_EQ(nullptr, this->memBank);
    std::vector<uint8_t> cutSounds(this->soundBytes.begin(), this->soundBytes.end() - 3);
    EXPECT_EQ(platform::XactInvalidData, platform::XactCreateSoundBank(this->engine, cutSounds.data(),
                                                                      uint32_t(cutSounds.size()), &this->soundBank));
    // A file that cannot be read has its own result code, distinct from the one for a file with
    // bad contents.
    EXPECT_EQ(platform::XactReadFile,
              platform::XactCreateStreamingWaveBank(this->engine, "/nonexistent/stream.xwb", &this->streamBank));
    // a streamed file that lost its tail
    const std::string bytes = testenv::ReadFile(this->streamPath);
    const std::string cutPath = testenv::MakeTempDir("xactcut") + "/cut.xwb";
    // Half a second of 16-bit mono at 44100 Hz is 44100 bytes, so dropping 100 takes wave data and
    // leaves the header whole. The loss shows only when the header is held against the file's real
    // size.
    testenv::WriteFile(cutPath, bytes.substr(0, bytes.size() - 100));
    EXPECT_EQ(platform::XactInvalidData,
              platform::XactCreateStreamingWaveBank(this->engine, cutPath.c_str(), &this->streamBank));
}

TEST_F(XactTest, PositioningACueComputesAPanMatrixForTheListener)
{
    this->LoadAll();
    ASSERT_EQ(platform::XactOk, platform::Xact3DInitialize(this->engine));
    ASSERT_EQ(platform::XactOk, platform::XactPrepareCue(this->soundBank, 0, &this->cue));
    // Receives one coefficient per source and destination channel pair. One source and two outputs
    // use matrix[0] for left and matrix[1] for right. The array must live until Xact3DApply, since
    // dsp only points to it.
    float matrix[36] = {};
    platform::XactDspSettings dsp;
    dsp.matrixCoefficients = matrix;
    dsp.srcChannelCount = 1;
    dsp.dstChannelCount = 2;
    platform::XactListener listener;
    listener.front = {0, 0, 1};
    listener.top = {0, 1, 0};
    platform::XactEmitter emitter;
    emitter.front = {0, 0, 1};
    emitter.top = {0, 1, 0};
    // With front along +z and top along +y, +x is to the right. The listener keeps its default
    // position, so the expected distance is 5 and the right coefficient must be the larger one.
    emitter.position = {5, 0, 0};  // to the right
    emitter.curveDistanceScaler = 1.17549435e-38f;
    ASSERT_EQ(platform::XactOk, platform::Xact3DCalculate(this->engine, listener, emitter, dsp));
    EXPECT_GT(matrix[1], matrix[0]);
    EXPECT_NEAR(5.0f, dsp.emitterToListenerDistance, 1e-4f);
    EXPECT_EQ(platform::XactOk, platform::Xact3DApply(dsp, this->cue));
}

// Stands outside the fixture because SetUp there supplies global settings. Without them Music
// still has index 2, but 3D setup is refused with its own result code.
TEST(XactEngineWithoutSettings, HasTheDefaultCategoriesAndNo3D)
{
    platform::XactEngine* engine = nullptr;
    ASSERT_EQ(platform::XactOk, platform::XactCreateEngine(0, &engine));
    ASSERT_EQ(platform::XactOk, platform::XactInitialize(engine, platform::XactRuntimeParameters()));
    EXPECT_EQ(2, platform::XactGetCategory(engine, "Music"));
    EXPECT_EQ(platform::XactNoGlobalSettings, platform::Xact3DInitialize(engine));
    platform::XactReleaseEngine(engine);
}
