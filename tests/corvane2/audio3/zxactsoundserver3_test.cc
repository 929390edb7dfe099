/*
 * Drives the XACT sound server through its whole life, using banks written to a temporary folder
 * before each test. The fixture creates the server closed; a test loads the global settings, opens
 * it, loads wave banks and then the sound bank, and starts sounds by cue name between BeginScene
 * and EndScene. Later frames carry playback on and drop the cues that have stopped. The fixture
 * keeps a reference to the sounds it makes and gives it back before closing the server. Speaker
 * configuration and audio probe belong to the platform layer, not to the server, so they are put
 * back after each test.
 */
#include "audio3/zxactsoundserver3.h"

#include <gtest/gtest.h>

#include "audio3/zxactsound3.h"
#include "audio3/zxactsoundbank.h"
#include "audio3/zxactwavebank.h"
#include "corvane2/kernel/kernelfixture.h"
#include "file/zfileserver2.h"
#include "platform/audio/xact.h"
#include "platform/sys/deviceprobe.h"
#include "support/enginedeath.h"
#include "support/realtime.h"
#include "support/testenv.h"
#include "xactbank/xactbankwriter.h"

namespace
{
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // A failed ASSERT leaves only this helper; the caller carries on with its next line. Building
    // the string from iterators keeps zero bytes in the bank data.
    ASSERT_TRUE(testenv::WriteFile(path, std::string(bytes.begin(), bytes.end())));
}

// A kernel with a resource server and an XACT server at "/sys/servers/audio"; the banks of the
// test lie in "export:audio": global settings, a static bank "Mem", a streaming bank "Stream"
// and a sound bank "test.xsb" over both.
class XactServerTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        // The base class comes first because the kernel pointer used below is needed to create the
        // servers.
        kerneltest::KernelTest::SetUp();
        // The platform's numbers are not the server's speaker modes: 4 here leads to two output
        // channels, while GetChannelCount(4) gives four. It is set before a test opens the server,
        // which takes its channel count from it.
        platform::SetSpeakerConfig(4);
        this->ks->New("zresourceserver", "/sys/servers/resource");
        // The server is left closed so that a test can still choose the speakers, the probe or the
        // settings file that Open will meet.
        this->server = static_cast<zXACTSoundServer3*>(this->ks->New("zxactsoundserver3", "/sys/servers/audio"));
        this->dir = testenv::MakeTempDir("xactserver");
        // From here on "export:" paths lead into the temporary folder, so the files are written by
        // their real path and loaded through the assign.
        zFileServer2::Instance()->SetAssign("export", this->dir.c_str());

        WriteBytes(this->dir + "/global.xgs", xactbank::WriteGlobalSettings());
        xactbank::WaveBank mem;
        mem.name = "Mem";
        // The lengths are relied on later: 0.1 seconds is the 100 ms expected of "beep", 0.2
        // seconds the 200 ms of "pad".
        mem.waves.push_back(xactbank::MakeTone("beep", {880.0}, 0.1, 22050, 1, 16));
        mem.waves.push_back(xactbank::MakeTone("pad", {330.0}, 0.2, 22050, 2, 16));
        WriteBytes(this->dir + "/test_static.xwb", xactbank::WriteWaveBank(mem));
        xactbank::WaveBank stream;
        stream.name = "Stream";
        stream.streaming = true;
        stream.waves.push_back(xactbank::MakeTone("music", {220.0}, 0.2, 22050, 1, 16));
        WriteBytes(this->dir + "/test_streaming.xwb", xactbank::WriteWaveBank(stream));
        xactbank::SoundBank sounds;
        sounds.name = "Test";
        sounds.waveBankNames = {"Mem", "Stream"};
        // After the name come the XACT category, the wave bank as an index into waveBankNames, the
        // wave within that bank and the loop count. "pad_loop" is thus category 5, bank 0 ("Mem"),
        // wave 1 ("pad"), looping 255, which means endlessly. The order of these lines sets the
        // cue indices that FindCue is expected to return, so a new cue belongs at the end.
        sounds.cues.push_back({"beep", 3, 0, 0, 0, false});
        sounds.cues.push_back({"pad_loop", 5, 0, 1, 255, false});
        sounds.cues.push_back({"music_stream", 2, 1, 0, 0, false});
        sounds.cues.push_back({"voice", 4, 0, 1, 0, true});
        WriteBytes(this->dir + "/test.xsb", xactbank::WriteSoundBank(sounds));
    }
    void TearDown() override
    {
        // The probe and the speaker setting would otherwise outlive the test and change how the
        // next server opens.
        platform::SetAudioProbe(nullptr);
        platform::SetSpeakerConfig(4);
        kerneltest::KernelTest::TearDown();
    }

    // the framework's start-up order
    void OpenWithBanks()
    {
        // The settings are read before Open because Open hands them to the engine; without them
        // there is no 3D. The banks follow once the engine runs. The second argument of
        // LoadWaveBank chooses streaming and has to suit how the bank was written.
        ASSERT_TRUE(this->server->LoadGlobalSettings("export:global.xgs"));
        this->server->SetAuditioningEnabled(true);
        ASSERT_TRUE(this->server->Open());
        ASSERT_NE(nullptr, this->server->LoadWaveBank("export:test_static.xwb", false));
        ASSERT_NE(nullptr, this->server->LoadWaveBank("export:test_streaming.xwb", true));
        ASSERT_NE(nullptr, this->server->LoadSoundBank("export:test.xsb"));
    }

    zXACTSound3* NewSound(const char* cue)
    {
        zXACTSound3* s = static_cast<zXACTSound3*>(this->server->NewSound());
        // What the sound calls its filename is here the name of a cue, looked up in the loaded
        // sound banks. The reference NewSound gives is kept in the list until CloseServer.
        s->SetFilename(cue);
        this->sounds.push_back(s);
        return s;
    }

    void Frame()
    {
        // One frame is 20 ms of scene time. The time is a member, so it keeps rising over several
        // waits within a test.
        this->time += 0.02;
        this->server->BeginScene(this->time);
        this->server->EndScene();
    }

    void Start(zSound3* s)
    {
        // The sound starts in a scene of its own at the current time. EndScene matters: it plays
        // streamed cues, which StartSound only prepares.
        this->server->BeginScene(this->time);
        this->server->StartSound(s);
        this->server->EndScene();
    }

    // runs frames until the predicate holds or the time is up
    template<class PRED> bool FramesUntil(PRED pred, double seconds)
    {
        return testenv::FramesUntil([this] { this->Frame(); }, pred, seconds);
    }

    void CloseServer()
    {
        // The sounds are released while the server is still open, and the list is emptied so that
        // a second call cannot release them twice.
        for (zXACTSound3* s : this->sounds)
        {
            s->Release();
        }
        this->sounds.clear();
        if (this->server->IsOpen())
        {
            this->server->Close();
        }
    }

    zXACTSoundServer3* server = nullptr;
    std::string dir;
    std::vector<zXACTSound3*> sounds;
    double time = 0.0;
};
}

TEST_F(XactServerTest, OpeningMapsTheEngineCategoriesAndSetsUp3D)
{
    const std::string out = kerneltest::CaptureOutput([this] { this->OpenWithBanks(); });
    // Auditioning is switched on but its library is absent. That is only reported; opening goes on
    // with the normal engine.
    EXPECT_NE(std::string::npos, out.find("XactEngineA2_7.dll not found, needed for xact auditioning"));
    EXPECT_TRUE(this->server->IsA("zaudioserver3"));
    EXPECT_FALSE(this->server->HasNoSoundDevice());
    EXPECT_FALSE(this->server->HasNo3DSupport());
    EXPECT_EQ(3, this->server->GetXactCategory(zAudioServer3::Effect));
    EXPECT_EQ(2, this->server->GetXactCategory(zAudioServer3::Music));
    EXPECT_EQ(4, this->server->GetXactCategory(zAudioServer3::Speech));
    EXPECT_EQ(5, this->server->GetXactCategory(zAudioServer3::Ambient));
    // The arguments 4 and 5 are bare slot numbers, not named categories. Slot 5 gives 2, the same
    // XACT index as Music.
    EXPECT_EQ(1, this->server->GetXactCategory(4));
    EXPECT_EQ(2, this->server->GetXactCategory(5));
    EXPECT_EQ(2u, this->server->GetDspSettings()->dstChannelCount);
    // loading a bank twice gives the same bank
    EXPECT_EQ(this->server->LoadSoundBank("export:test.xsb"), this->server->LoadSoundBank("export:test.xsb"));
    this->CloseServer();
}

TEST_F(XactServerTest, TheFirstFrameAppliesEveryCategoryVolume)
{
    this->OpenWithBanks();
    this->server->SetMasterVolume(zAudioServer3::Music, 0.25f);
    this->Frame();
    // Only Music was changed, yet every category is checked, so one still marked as dirty from
    // opening would be noticed too.
    for (int c = 0; c < zAudioServer3::NumCategorys; c++)
    {
        EXPECT_FALSE(this->server->IsMasterVolumeDirty(c));
    }
    this->CloseServer();
}

// The volume last handed to the XACT category of that name, or -1 when none was.
float XactVolume(zXACTSoundServer3* server, const char* category)
{
    float volume = -1.0f;
    // The index is asked of the engine by name, not taken from the server's own table, so a wrong
    // entry in that table shows up as a wrong volume.
    const uint16_t index = platform::XactGetCategory(server->GetXactEngine(), category);
    return platform::XactGetVolume(server->GetXactEngine(), index, volume) ? volume : -1.0f;
}

// Each engine category drives the XACT category of its name; "Effect" also drives "Default"
// (sounds of no category of ours), and "Music" is looked up a second time and set through
// both indices. A volume is handed over by the next frame, the last one set winning.
TEST_F(XactServerTest, CategoryVolumesReachTheirXactCategoriesEffectAlsoDrivesDefault)
{
    this->OpenWithBanks();
    this->server->SetMasterVolume(zAudioServer3::Effect, 0.1f);
    this->server->SetMasterVolume(zAudioServer3::Music, 0.9f);
    // Two values for Music before one frame: 0.2 has to arrive, not 0.9.
    this->server->SetMasterVolume(zAudioServer3::Music, 0.2f);
    this->server->SetMasterVolume(zAudioServer3::Speech, 0.3f);
    this->server->SetMasterVolume(zAudioServer3::Ambient, 0.4f);
    this->Frame();
    EXPECT_FLOAT_EQ(0.1f, XactVolume(this->server, "Effect"));
    EXPECT_FLOAT_EQ(0.1f, XactVolume(this->server, "Default"));
    EXPECT_FLOAT_EQ(0.2f, XactVolume(this->server, "Music"));
    EXPECT_FLOAT_EQ(0.3f, XactVolume(this->server, "Speech"));
    EXPECT_FLOAT_EQ(0.4f, XactVolume(this->server, "Ambient"));
    EXPECT_FLOAT_EQ(-1.0f, XactVolume(this->server, "Global")) << "no engine category drives it";

    // set again: "Default" follows "Effect" again, the categories left alone keep their volumes
    this->server->SetMasterVolume(zAudioServer3::Effect, 0.6f);
    // The second round uses new values for Effect and Music, so a volume left over from the first
    // frame cannot pass for a fresh one.
    this->server->SetMasterVolume(zAudioServer3::Music, 0.7f);
    this->Frame();
    EXPECT_FLOAT_EQ(0.6f, XactVolume(this->server, "Effect"));
    EXPECT_FLOAT_EQ(0.6f, XactVolume(this->server, "Default"));
    EXPECT_FLOAT_EQ(0.7f, XactVolume(this->server, "Music"));
    EXPECT_FLOAT_EQ(0.3f, XactVolume(this->server, "Speech"));
    EXPECT_FLOAT_EQ(0.4f, XactVolume(this->server, "Ambient"));
    this->CloseServer();
}

TEST_F(XactServerTest, CuesAreFoundByNameOrByBankPathAndName)
{
    this->OpenWithBanks();
    zXACTSoundBank* bank = nullptr;
    uint16_t index = 0;
    // A bare name is searched for in the loaded banks. "pad_loop" was added second in SetUp and so
    // has index 1; "voice", the fourth, has 3.
    EXPECT_TRUE(this->server->FindCue("pad_loop", bank, index));
    EXPECT_EQ(1, index);
    EXPECT_TRUE(this->server->FindCue("export:test.xsb/voice", bank, index));
    EXPECT_EQ(3, index);
    // The part before the last slash must be the path the bank was loaded with, "export:"
    // included, and cue names are case-sensitive. Each way of failing returns false with a warning
    // of its own and does not stop the program.
    std::string out = kerneltest::CaptureOutput([&] { EXPECT_FALSE(this->server->FindCue("test.xsb/beep", bank, index)); });
    EXPECT_NE(std::string::npos, out.find("XACT: Warning: no sound bank with name test.xsb is loaded"));
    out = kerneltest::CaptureOutput([&] { EXPECT_FALSE(this->server->FindCue("export:test.xsb/Beep", bank, index)); });
    EXPECT_NE(std::string::npos, out.find("XACT: cue 'Beep' not found in sound bank 'export:test.xsb'"));
    out = kerneltest::CaptureOutput([&] { EXPECT_FALSE(this->server->FindCue("nothing", bank, index)); });
    EXPECT_NE(std::string::npos, out.find("XACT: Warning: cue 'nothing' not found in any loaded sound bank"));
    this->CloseServer();
}

TEST_F(XactServerTest, APlainCuePlaysAndIsReleasedOnceItHasStopped)
{
    this->OpenWithBanks();
    zXACTSound3* s = this->NewSound("beep");
    this->Start(s);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_TRUE(s->HasCue());
    // The beep lasts a tenth of a second, so two seconds leave ample room. The loop waits for the
    // cue to go, not just for the sound to end, because a stopped cue is dropped by a frame.
    EXPECT_TRUE(this->FramesUntil([s] { return !s->HasCue(); }, 2.0));
    EXPECT_FALSE(s->IsPlaying());
    // it may be started again
    this->Start(s);
    EXPECT_TRUE(s->IsPlaying());
    // closing gives the fixture's reference back: keep one to look at the sound afterwards
    s->AddRef();
    // The sound was started again just before, so Close has to take the cue away from a sound that
    // has not played to its end.
    this->CloseServer();
    EXPECT_FALSE(s->HasCue());
    s->Release();
}

TEST_F(XactServerTest, AStreamedCueIsPlayedByTheNextUpdate)
{
    this->OpenWithBanks();
    zXACTSound3* s = this->NewSound("music_stream");
    // Start() would run the whole scene at once, so the steps are written out to look between
    // them. StartSound prepares the cue and marks the start as pending; EndScene plays it and
    // clears the mark.
    this->server->BeginScene(0.0);
    this->server->StartSound(s);
    EXPECT_TRUE(s->GetStreaming());
    EXPECT_TRUE(s->IsPrepared());
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsStartPending());
    this->server->EndScene();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FALSE(s->IsStartPending());
    EXPECT_TRUE(this->FramesUntil([s] { return !s->HasCue(); }, 3.0));
    this->CloseServer();
}

TEST_F(XactServerTest, StartingAPausedSoundResumesItAndStartingAPlayingOneRestartsIt)
{
    this->OpenWithBanks();
    zXACTSound3* s = this->NewSound("pad_loop");
    this->Start(s);
    EXPECT_TRUE(s->IsPlaying());
    this->server->BeginScene(0.0);
    this->server->PauseSound(s);
    EXPECT_TRUE(s->IsPaused());
    EXPECT_FALSE(s->IsPlaying());
    // The same call does two things: on a paused sound it lifts the pause, on a playing one it
    // starts over. Either way the sound plays at once, before EndScene.
    this->server->StartSound(s);
    EXPECT_FALSE(s->IsPaused());
    EXPECT_TRUE(s->IsPlaying());
    this->server->StartSound(s);
    EXPECT_TRUE(s->IsPlaying());
    this->server->EndScene();
    // an endless loop still plays after longer than its wave
    EXPECT_FALSE(this->FramesUntil([s] { return !s->IsPlaying(); }, 0.5));
    s->Stop();
    // The state is a set of bits, so the stopped bit is masked out rather than compared. The cue
    // itself stays until the next frame clears it away.
    EXPECT_TRUE(s->GetState() & zXACTSound3::StateStopped);
    this->Frame();
    EXPECT_FALSE(s->HasCue());
    this->CloseServer();
}

TEST_F(XactServerTest, DurationAndLoopCountPrepareACueThatNeverStarted)
{
    this->OpenWithBanks();
    zXACTSound3* beep = this->NewSound("beep");
    // Durations are in milliseconds. None of these sounds is started: the question alone prepares
    // the cue, which is why HasCue is true afterwards.
    EXPECT_NEAR(100.0f, beep->GetDuration(), 0.1f);
    EXPECT_TRUE(beep->HasCue());
    EXPECT_EQ(0, beep->GetLoopCount());
    zXACTSound3* pad = this->NewSound("pad_loop");
    // Here the loop count is asked first, so both getters are shown to prepare a cue by
    // themselves. The duration is that of one pass, 200 ms, whatever the loop count.
    EXPECT_EQ(255, pad->GetLoopCount());
    EXPECT_NEAR(200.0f, pad->GetDuration(), 0.1f);
    zXACTSound3* missing = this->NewSound("missing");
    // An unknown cue gives -1 from both getters; the capture keeps the lookup warnings out of the
    // test's output.
    kerneltest::CaptureOutput([&] {
        EXPECT_FLOAT_EQ(-1.0f, missing->GetDuration());
        EXPECT_EQ(-1, missing->GetLoopCount());
    });
    this->CloseServer();
}

TEST_F(XactServerTest, SoundsAreMovedForTheListener)
{
    this->OpenWithBanks();
    zXACTSound3* s = this->NewSound("pad_loop");
    matrix44 m;
    // The position and cone angles are set before the start, and the scene in Start() applies
    // them, so the 3D properties are no longer dirty afterwards.
    m.set_translation(vector3(3.0f, 0.0f, 0.0f));
    s->SetTransform(m);
    s->SetInsideConeAngle(90);
    s->SetOutsideConeAngle(180);
    this->Start(s);
    EXPECT_FALSE(s->IsProps3DDirty());
    zListener3D listener;
    listener.transform.set_translation(vector3(1.0f, 2.0f, 3.0f));
    this->server->BeginScene(1.0);
    // UpdateListener only stores the listener and marks it as changed; EndScene works out the
    // sounds anew and clears the mark.
    this->server->UpdateListener(listener);
    EXPECT_TRUE(this->server->IsListenerChanged());
    EXPECT_FLOAT_EQ(2.0f, this->server->GetX3DListener()->position.y);
    this->server->EndScene();
    EXPECT_FALSE(this->server->IsListenerChanged());
    // The sound is at (3, 0, 0) and the listener at (1, 2, 3): the differences 2, -2 and -3 give 4
    // + 4 + 9 = 17. The DSP settings belong to the server and are shared by its sounds, so this
    // value is clear only because one sound exists.
    EXPECT_NEAR(std::sqrt(17.0f), this->server->GetDspSettings()->emitterToListenerDistance, 1e-4f);
    this->CloseServer();
}

TEST_F(XactServerTest, AQuadSpeakerSetUpIsSwitchedToFivePointOne)
{
    // This replaces the fixture's setting and must come before Open, which reads it. Open changes
    // the platform's own configuration to 6, not just the server's view of it.
    platform::SetSpeakerConfig(3);
    this->OpenWithBanks();
    EXPECT_EQ(6u, platform::GetSpeakerConfig());
    EXPECT_EQ(zXACTSoundServer3::Speaker51, this->server->GetSpeakerConfig());
    EXPECT_EQ(6u, this->server->GetDspSettings()->dstChannelCount);
    // a sound positioned for six speakers still plays
    zXACTSound3* s = this->NewSound("beep");
    this->Start(s);
    EXPECT_TRUE(s->IsPlaying());
    this->CloseServer();
}

TEST_F(XactServerTest, SpeakerModesHaveTheirChannelCounts)
{
    // The position in the table is the speaker mode. Mode 9 lies outside it and falls back to two
    // channels.
    const int expected[] = {6, 1, 2, 1, 4, 2, 2, 8};
    for (int mode = 0; mode < 8; mode++)
    {
        EXPECT_EQ(expected[mode], zXACTSoundServer3::GetChannelCount(mode)) << mode;
    }
    EXPECT_EQ(2, zXACTSoundServer3::GetChannelCount(9));
}

TEST_F(XactServerTest, WithoutASoundDeviceTheServerIsOpenButSilent)
{
    // The probe has to be in place before Open, which asks it for a device.
    platform::SetAudioProbe([] { return false; });
    ASSERT_TRUE(this->server->LoadGlobalSettings("export:global.xgs"));
    const std::string out = kerneltest::CaptureOutput([this] { EXPECT_FALSE(this->server->Open()); });
    EXPECT_NE(std::string::npos, out.find("zXACTSoundServer::Open(): DirectSoundCreate8() failed!\nNo sounddevice found!"));
    // Open returned false, yet the server counts as open, so its result and IsOpen answer
    // different questions. HasNoSoundDevice tells this state apart.
    EXPECT_TRUE(this->server->IsOpen());
    EXPECT_TRUE(this->server->HasNoSoundDevice());
    const std::string quiet = kerneltest::CaptureOutput([this] {
        // Both files exist, but without a device the loaders return null instead of stopping the
        // program. BeginScene does not enter a scene, and StartSound and EndScene must cope with
        // that.
        EXPECT_EQ(nullptr, this->server->LoadWaveBank("export:test_static.xwb", false));
        EXPECT_EQ(nullptr, this->server->LoadSoundBank("export:test.xsb"));
        zXACTSound3* s = this->NewSound("beep");
        this->server->BeginScene(0.0);
        EXPECT_FALSE(this->server->IsInBeginScene());
        this->server->StartSound(s);
        this->server->SetMasterVolume(zAudioServer3::Music, 0.5f);
        this->server->EndScene();
        EXPECT_FALSE(s->IsPlaying());
        EXPECT_FLOAT_EQ(-1.0f, s->GetDuration());
    });
    EXPECT_EQ("", quiet);
    this->CloseServer();
}

TEST_F(XactServerTest, WithoutGlobalSettingsThereIsNo3DAndNoSound)
{
    const std::string out = kerneltest::CaptureOutput([this] {
        EXPECT_FALSE(this->server->LoadGlobalSettings("export:missing.xgs"));
    });
    EXPECT_NE(std::string::npos, out.find("I/O Error: could not open file 'export:missing.xgs'"));
    // Missing settings are tolerated: loading returns false and Open still succeeds, without 3D.
    // No bank is loaded here, so starting the sound finds no cue.
    ASSERT_TRUE(this->server->Open());
    EXPECT_TRUE(this->server->HasNo3DSupport());
    zXACTSound3* s = this->NewSound("beep");
    this->Start(s);
    EXPECT_FALSE(s->HasCue());
    this->CloseServer();
}

TEST_F(XactServerTest, ACueWhoseWaveBankIsMissingDoesNotPlay)
{
    ASSERT_TRUE(this->server->LoadGlobalSettings("export:global.xgs"));
    ASSERT_TRUE(this->server->Open());
    // The streaming bank is left out on purpose. The sound bank names it but loads all the same;
    // the gap shows only when a cue that needs it is prepared. The failed start must not stay
    // pending, or later frames would go on waiting for it.
    this->server->LoadWaveBank("export:test_static.xwb", false);
    this->server->LoadSoundBank("export:test.xsb");
    zXACTSound3* s = this->NewSound("music_stream");
    const std::string out = kerneltest::CaptureOutput([&] { this->Start(s); });
    EXPECT_NE(std::string::npos, out.find("XACT Error after IXACTSoundBank::Prepare: XACTENGINE_E_NOWAVEBANK"));
    EXPECT_FALSE(s->HasCue());
    EXPECT_FALSE(s->IsStartPending());
    this->CloseServer();
}

TEST_F(XactServerTest, MissingBanksStopTheProgram)
{
    ASSERT_TRUE(this->server->LoadGlobalSettings("export:global.xgs"));
    ASSERT_TRUE(this->server->Open());
    // Each death happens in a child process, so the server here stays open for the next check and
    // for CloseServer. A missing bank is fatal, unlike missing global settings.
    EXPECT_ENGINE_DEATH(this->server->LoadWaveBank("export:none_static.xwb", false),
                        "I/O Error: could not open file 'export:none_static.xwb'\nXACT: failed to load wave bank "
                        "'export:none_static.xwb'.*expression: false");
    EXPECT_ENGINE_DEATH(this->server->LoadWaveBank("export:none_streaming.xwb", true),
                        "XACT: failed to load wave bank 'export:none_streaming.xwb'.*expression: false");
    EXPECT_ENGINE_DEATH(this->server->LoadSoundBank("export:none.xsb"),
                        "XACT: failed to load sound bank 'export:none.xsb'.*expression: false");
    this->CloseServer();
}

TEST_F(XactServerTest, DamagedBanksStopTheProgramWithTheEnginesError)
{
    struct Row
    {
        const char* file;
        int kind;  // 0 static, 1 streaming, 2 sound bank
        const char* call;
    };
    const Row rows[] = {
        {"test_static.xwb", 0, "IXACTEngine::CreateInMemoryWaveBank"},
        {"test_streaming.xwb", 1, "IXACTEngine::CreateStreamingWaveBank"},
        {"test.xsb", 2, "IXACTEngine::CreateSoundBank"},
    };
    ASSERT_TRUE(this->server->LoadGlobalSettings("export:global.xgs"));
    ASSERT_TRUE(this->server->Open());
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.file);
        const std::string bytes = testenv::ReadFile(this->dir + "/" + row.file);
        const std::string cut = std::string("cut_") + row.file;
        // Two thirds of the file are kept, multiplying first: 100 bytes would give 66, whereas 2 /
        // 3 alone is 0 in integers. The file opens normally, so the error comes from the engine
        // call, not from file access.
        testenv::WriteFile(this->dir + "/" + cut, bytes.substr(0, bytes.size() * 2 / 3));
        const std::string path = "export:" + cut;
        const std::string expected = std::string("XACT Error after ") + row.call + ": XACTENGINE_E_INVALIDDATA";
        // The kind picks the loader, and 1 == row.kind also sets the streaming flag. In-memory and
        // streaming banks are created by different engine calls, so a swapped flag would show in
        // the expected message.
        if (2 == row.kind)
        {
            EXPECT_ENGINE_DEATH(this->server->LoadSoundBank(path.c_str()), expected);
        }
        else
        {
            EXPECT_ENGINE_DEATH(this->server->LoadWaveBank(path.c_str(), 1 == row.kind), expected);
        }
    }
    this->CloseServer();
}

TEST_F(XactServerTest, DamagedGlobalSettingsStopTheProgramWhenTheServerOpens)
{
    const std::string bytes = testenv::ReadFile(this->dir + "/global.xgs");
    testenv::WriteFile(this->dir + "/cut.xgs", bytes.substr(0, 100));
    // Loading succeeds although the file is cut, since it only reads the bytes; the engine
    // examines them in Open. The death is in the child, so the server here was never opened and
    // needs no closing.
    ASSERT_TRUE(this->server->LoadGlobalSettings("export:cut.xgs"));
    EXPECT_ENGINE_DEATH(this->server->Open(), "XACT Error after IXACTEngine::Initialize: XACTENGINE_E_INVALIDDATA");
}

TEST_F(XactServerTest, ResultCodesHaveTheirTexts)
{
    EXPECT_STREQ("Succeeded!\n", zXACTSoundServer3::ResultText(0));
    // Failure codes have the top bit set and do not fit a positive int32_t, hence the casts. An
    // unlisted code such as -1 gets a text of its own instead of a null pointer.
    EXPECT_STREQ("XACTENGINE_E_INVALIDCUEINDEX: The specified cue index is invalid.\n",
                 zXACTSoundServer3::ResultText(int32_t(0x8AC7000C)));
    EXPECT_STREQ("unknown error code - maybe not an XACT error?\n", zXACTSoundServer3::ResultText(-1));
    // The last argument decides what a failure does: false prints the message and returns, true
    // stops the program with it. The text already ends in a newline, so the printed form ends in
    // two.
    const std::string out = kerneltest::CaptureOutput([] { zXACTSoundServer3::CheckResult("Call", int32_t(0x80004005), false); });
    EXPECT_EQ("XACT Error after Call: XACTENGINE_E_FAIL: A failure of an unspecified type has occured.\n\n", out);
    EXPECT_ENGINE_DEATH(zXACTSoundServer3::CheckResult("Call", int32_t(0x80004005), true),
                        "XACT Error after Call: XACTENGINE_E_FAIL: A failure of an unspecified type has occured\\.\n!");
}

// The banks the build writes into its data folder, loaded as the framework loads them.
TEST_F(XactServerTest, TheSampleBanksPlayTheirPlainLoopingAndStreamedCues)
{
    zFileServer2* fs = zFileServer2::Instance();
    // This turns "export:" away from the temporary folder SetUp filled, so the paths below reach
    // the data folder instead.
    fs->SetAssign("export", BRINHOLT_DATA_DIR "/export");
    ASSERT_TRUE(this->server->LoadGlobalSettings("export:audio/global.xgs"));
    ASSERT_TRUE(this->server->Open());
    // Static and streaming banks are told apart by file name alone, and that decides the flag
    // passed to LoadWaveBank. The sizes are asserted before element 0 is used.
    const zArray<zString> statics = fs->ListMatchingFiles("export:audio", "*static*.xwb");
    const zArray<zString> streams = fs->ListMatchingFiles("export:audio", "*streaming*.xwb");
    const zArray<zString> banks = fs->ListMatchingFiles("export:audio", "*.xsb");
    ASSERT_EQ(1, statics.Size());
    ASSERT_EQ(1, streams.Size());
    ASSERT_EQ(1, banks.Size());
    this->server->LoadWaveBank(statics[0].Get(), false);
    this->server->LoadWaveBank(streams[0].Get(), true);
    this->server->LoadSoundBank(banks[0].Get());

    zXACTSound3* bell = this->NewSound("bell");
    zXACTSound3* sea = this->NewSound("sea_loop");
    zXACTSound3* theme = this->NewSound("theme_stream");
    this->Start(bell);
    this->Start(sea);
    this->Start(theme);
    EXPECT_TRUE(bell->IsPlaying());
    EXPECT_TRUE(sea->IsPlaying());
    EXPECT_TRUE(theme->IsPlaying());
    EXPECT_EQ(255, sea->GetLoopCount());
    // The bell and the theme must both end and lose their cues within three seconds, while the
    // sea, looping without end, plays on and has to be stopped by hand.
    EXPECT_TRUE(this->FramesUntil([&] { return !bell->HasCue() && !theme->HasCue(); }, 3.0));
    EXPECT_TRUE(sea->IsPlaying());
    this->server->BeginScene(this->time);
    this->server->StopSound(sea);
    this->server->EndScene();
    // Stopping through the server may leave the cue in place for a while, so frames are run until
    // it has gone.
    EXPECT_TRUE(this->FramesUntil([&] { return !sea->HasCue(); }, 2.0));
    this->CloseServer();
}
