/*
 * Runs the DirectSound audio server on an offline device, where sound advances when Render is
 * called. NewSound makes and loads an instance, StartInFrame starts it inside a scene, and Render
 * moves the play cursors; an empty BeginScene and EndScene pair then lets the server apply volumes
 * and refill or stop streams. Tests look at the outcome both in the sound objects and in the
 * platform buffers below them. The last two tests switch the offline device off to cover a machine
 * without sound and the default device.
 */
#include "audio3/zdsoundserver3.h"

#include <cstring>

#include <gtest/gtest.h>

#include "audio3/dsutil.h"
#include "audio3/zdsound3.h"
#include "audio3/zdsoundresource.h"
#include "corvane2/audio3/soundfixture.h"
#include "corvane2/kernel/kernelfixture.h"
#include "file/zfileserver2.h"
#include "kernel/ztimeserver.h"
#include "platform/audio/dsound.h"
#include "platform/sys/deviceprobe.h"
#include "resource/zresourceserver.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace soundtest;

namespace
{
// A DirectSound server on a device without output at 22050 Hz, so that the tests step the
// play cursors themselves; sound files lie in "sounds:".
class DSoundServerTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        kerneltest::KernelTest::SetUp();
        // Must precede the server's Open, which the tests call themselves; it selects the offline
        // device for them.
        CSoundManager::SetOfflineRate(22050);
        this->ks->New("zresourceserver", "/sys/servers/resource");
        this->server = static_cast<zDSoundServer3*>(this->ks->New("zdsoundserver3", "/sys/servers/audio"));
        this->dir = testenv::MakeTempDir("dsound");
        zFileServer2::Instance()->SetAssign("sounds", this->dir.c_str());
    }
    void TearDown() override
    {
        // Releasing here, not in the tests, also covers a test that an ASSERT ends early. The
        // sounds go before the server is closed.
        for (zDSound3* s : this->sounds)
        {
            s->Release();
        }
        // A test may end before it opens the server, and Close belongs to an open one.
        if (this->server->IsOpen())
        {
            this->server->Close();
        }
        // The offline rate and the probe are global, not part of the fixture, so they are put back
        // for the tests that follow.
        CSoundManager::SetOfflineRate(0);
        platform::SetAudioProbe(nullptr);
        kerneltest::KernelTest::TearDown();
    }

    void WriteSound(const char* name, const std::string& bytes)
    {
        ASSERT_TRUE(testenv::WriteFile(this->dir + "/" + name, bytes));
    }

    // a loaded sound instance of the file
    zDSound3* NewSound(const char* file, bool ambient, bool streaming = false, bool looping = false)
    {
        zDSound3* s = static_cast<zDSound3*>(this->server->NewSound());
        // Recorded before Load, so that TearDown releases the sound even if loading fails.
        this->sounds.push_back(s);
        s->SetFilename(file);
        // This must be set before Load, which refuses a stereo file for a sound that is not
        // ambient.
        s->SetAmbient(ambient);
        s->SetStreaming(streaming);
        s->SetLooping(looping);
        EXPECT_TRUE(s->Load());
        return s;
    }

    void StartInFrame(zSound3* s)
    {
        // StartSound asserts that a scene is open, hence the bracket around a single call.
        this->server->BeginScene(0.0);
        this->server->StartSound(s);
        this->server->EndScene();
    }

    // mixes frames of the device
    void Render(int frames)
    {
        // Two 16-bit samples for each frame. The mixed output is thrown away; what counts is that
        // the play cursors move on.
        std::vector<int16_t> out(size_t(frames) * 2);
        platform::DsRender(this->server->GetSoundManager()->GetDevice(), out.data(), frames);
    }

    // Looks the shared resource up by the same "sounds:" name that the instance was loaded with;
    // it does not load anything.
    zDSoundResource* ResourceOf(const char* file)
    {
        return static_cast<zDSoundResource*>(
            zResourceServer::Instance()->FindResource(file, zResource::SoundResource));
    }

    zDSoundServer3* server = nullptr;
    std::string dir;
    // Holds the reference to each sound that TearDown gives back, so a test must not release these
    // itself.
    std::vector<zDSound3*> sounds;
};
}

TEST_F(DSoundServerTest, InstancesOfOneFileShareOneResource)
{
    ASSERT_TRUE(this->server->Open());
    EXPECT_FALSE(this->server->HasNoSoundDevice());
    this->WriteSound("knock.wav", Wav(1, 22050, 16, Ramp(4000)));
    zDSound3* a = this->NewSound("sounds:knock.wav", false);
    zDSound3* b = this->NewSound("sounds:knock.wav", false);
    EXPECT_EQ(1, zResourceServer::Instance()->GetNumResources(zResource::SoundResource));
    zDSoundResource* rsrc = this->ResourceOf("sounds:knock.wav");
    ASSERT_NE(nullptr, rsrc);
    ASSERT_NE(nullptr, rsrc->GetStaticSound());
    // The one shared sound has five buffers, so five instances can play at once, each with its own
    // position.
    EXPECT_EQ(5, rsrc->GetStaticSound()->GetNumBuffers());
    EXPECT_EQ(4000u, rsrc->GetStaticSound()->GetBufferSize());
    EXPECT_EQ(a->GetStreamingOrStaticSound(), b->GetStreamingOrStaticSound());
}

TEST_F(DSoundServerTest, ASixthStartOfAFiveTrackSoundRestartsOneOfTheFive)
{
    ASSERT_TRUE(this->server->Open());
    // 20000 bytes are 10000 mono frames, so all five copies are still playing after the 1000
    // frames rendered below.
    this->WriteSound("bell.wav", Wav(1, 22050, 16, Ramp(20000)));
    std::vector<zDSound3*> copies;
    for (int i = 0; i < 5; i++)
    {
        copies.push_back(this->NewSound("sounds:bell.wav", true));
        this->StartInFrame(copies.back());
        // The copies take the tracks in order, 0 to 4, as long as one is free.
        EXPECT_EQ(i, copies.back()->GetSoundIndex());
        EXPECT_TRUE(copies.back()->IsPlaying());
    }
    // Moves all five cursors away from 0, so that a cursor found at 0 later proves a restart.
    this->Render(1000);
    zDSound3* sixth = this->NewSound("sounds:bell.wav", true);
    this->StartInFrame(sixth);
    const int index = sixth->GetSoundIndex();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 5);
    CStaticSound* shared = sixth->GetStreamingOrStaticSound();
    // Starts as 1 so that a call that leaves it untouched cannot pass for a rewound cursor.
    uint32_t play = 1;
    platform::DsGetCurrentPosition(shared->GetBuffer(index), &play, nullptr);
    EXPECT_EQ(0u, play);
    // The sixth start takes over a track without silencing any of the five.
    for (int i = 0; i < 5; i++)
    {
        EXPECT_TRUE(shared->IsSoundPlaying(i)) << i;
    }
}

TEST_F(DSoundServerTest, MasterVolumeChangesReachThePlayingSoundsOfTheCategory)
{
    ASSERT_TRUE(this->server->Open());
    this->WriteSound("loop.wav", Wav(1, 22050, 16, Ramp(2000)));
    zDSound3* effect = this->NewSound("sounds:loop.wav", true, false, true);
    zDSound3* music = this->NewSound("sounds:loop.wav", true, false, true);
    // Both sounds share one file and one CStaticSound; the category alone decides which of their
    // two buffers is turned down.
    music->SetCategory(zAudioServer3::Music);
    this->StartInFrame(effect);
    this->StartInFrame(music);
    this->server->SetMasterVolume(zAudioServer3::Effect, 0.5f);
    // The new volume reaches the playing buffers during this otherwise empty frame.
    this->server->BeginScene(0.0);
    this->server->EndScene();
    int32_t volume = 0;
    CStaticSound* sound = effect->GetStreamingOrStaticSound();
    platform::DsGetVolume(sound->GetBuffer(effect->GetSoundIndex()), &volume);
    // 0.5 becomes -3000 through the conversion tested in zaudioserver3_test.cc, while the music
    // buffer stays at 0, full volume.
    EXPECT_EQ(-3000, volume);
    platform::DsGetVolume(sound->GetBuffer(music->GetSoundIndex()), &volume);
    EXPECT_EQ(0, volume);
    EXPECT_EQ(-3000, effect->GetDSVolume());
}

TEST_F(DSoundServerTest, ThreeDSoundsArePlacedForTheListener)
{
    ASSERT_TRUE(this->server->Open());
    this->WriteSound("drip.wav", Wav(1, 22050, 16, Ramp(2000)));
    zDSound3* s = this->NewSound("sounds:drip.wav", false);
    matrix44 m;
    m.set_translation(vector3(0.0f, 0.0f, 20.0f));
    s->SetTransform(m);
    s->SetConeOutsideVolume(0.5f);
    this->StartInFrame(s);
    // Starting the sound has passed its 3D properties on and cleared the dirty flag.
    EXPECT_FALSE(s->IsProps3DDirty());
    const platform::Ds3DBuffer& params = s->GetDS3DBufferDesc();
    EXPECT_FLOAT_EQ(20.0f, params.position.z);
    // The test sets neither distance, so 10 and 100 are the defaults of a new sound.
    EXPECT_FLOAT_EQ(10.0f, params.minDistance);
    EXPECT_FLOAT_EQ(100.0f, params.maxDistance);
    // The cone volume goes through the same conversion as the master volume: 0.5 gives -3000.
    EXPECT_EQ(-3000, params.coneOutsideVolume);
    zListener3D listener;
    listener.transform.set_translation(vector3(1.0f, 2.0f, 3.0f));
    listener.rolloffFactor = 2.0f;
    this->server->BeginScene(0.0);
    this->server->UpdateListener(listener);
    this->server->EndScene();
    EXPECT_FLOAT_EQ(2.0f, this->server->GetListenerParams().position.y);
    EXPECT_FLOAT_EQ(2.0f, this->server->GetListenerParams().rolloffFactor);
}

TEST_F(DSoundServerTest, AStereoFileCannotBeA3DSound)
{
    ASSERT_TRUE(this->server->Open());
    this->WriteSound("wide.wav", Wav(2, 22050, 16, Ramp(400)));
    // Built by hand because the NewSound helper calls Load itself, and here Load has to run inside
    // the death check. The sound is not made ambient, so it counts as 3D.
    zDSound3* s = static_cast<zDSound3*>(this->server->NewSound());
    this->sounds.push_back(s);
    s->SetFilename("sounds:wide.wav");
    EXPECT_ENGINE_DEATH(s->Load(), "A stereo sound cannot be played as a 3D sound");
}

TEST_F(DSoundServerTest, OnlyWaveAndOggFilesArePlayedWhateverTheCaseOfTheirExtension)
{
    ASSERT_TRUE(this->server->Open());
    this->WriteSound("Tune.OGG", OggTone(1, 22050, 3000));
    zDSound3* s = nullptr;
    kerneltest::CaptureOutput([&] { s = this->NewSound("sounds:Tune.OGG", true); });
    // an Ogg reader cannot tell its length: the buffer has the minimum size
    EXPECT_EQ(150u, s->GetStreamingOrStaticSound()->GetBufferSize());
    zDSound3* mp3 = static_cast<zDSound3*>(this->server->NewSound());
    this->sounds.push_back(mp3);
    // No such file is written: the extension alone is enough for Load to refuse it.
    mp3->SetFilename("sounds:tune.mp3");
    EXPECT_ENGINE_DEATH(mp3->Load(), "Audio file format not supported: sounds:tune\\.mp3");
}

TEST_F(DSoundServerTest, ALoopingStreamShorterThanASectionIsRepeatedInsideIt)
{
    ASSERT_TRUE(this->server->Open());
    const std::string data = Ramp(1000);
    this->WriteSound("hum.wav", Wav(1, 22050, 16, data));
    zDSound3* s = this->NewSound("sounds:hum.wav", true, true, true);
    this->StartInFrame(s);
    EXPECT_TRUE(s->IsPlaying());
    CStreamingSound* stream = this->ResourceOf("sounds:hum.wav")->GetStreamingSound();
    ASSERT_NE(nullptr, stream);
    // Four sections of 32768 bytes, 131072 in all, or 65536 mono frames. The 1000-byte file fits
    // into one section more than 32 times.
    EXPECT_EQ(4u * 32768u, stream->GetBufferSize());
    platform::DsBuffer* buffer = stream->GetBuffer(0);
    void* p = nullptr;
    uint32_t n = 0;
    ASSERT_EQ(platform::DsOk, platform::DsLock(buffer, 0, 0, &p, &n, nullptr, nullptr, platform::DsbLockEntireBuffer));
    // The bytes are copied out before the unlock, after which the locked pointer must not be used.
    const std::string bytes(static_cast<const char*>(p), n);
    platform::DsUnlock(buffer);
    // A stride of 37000 bytes probes offsets 0, 37000, 74000 and 111000, one in each section. As
    // all are multiples of 1000, each must find a whole copy of the file, which also shows that
    // the repeats run on across section borders.
    for (size_t at = 0; at + 1000 <= bytes.size(); at += 1000 * 37)
    {
        EXPECT_EQ(data, bytes.substr(at, 1000)) << at;
    }
    // played through the buffer three times over, refilled section by section, it goes on
    zTimeServer* time = zTimeServer::Instance();
    // 200 steps of 1000 frames play 400000 bytes, a little over three times the buffer. One step
    // uses 2000 bytes, far less than a section, so the frames come often enough to refill each
    // section in time.
    for (int step = 1; step <= 200; step++)
    {
        this->Render(1000);
        // The clock moves before the scene begins, and by the same amount as the scene time. At
        // 22050 Hz, 1000 frames last about 0.045 seconds, close to the 0.05 step.
        time->SetTime(0.05 * step);
        this->server->BeginScene(0.05 * step);
        this->server->EndScene();
    }
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(DSoundServerTest, AStreamThatDoesNotLoopStopsAfterItsEnd)
{
    ASSERT_TRUE(this->server->Open());
    // a little over one buffer of sound
    this->WriteSound("speech.wav", Wav(1, 22050, 16, Ramp(140000)));
    zDSound3* s = this->NewSound("sounds:speech.wav", true, true, false);
    this->StartInFrame(s);
    zTimeServer* time = zTimeServer::Instance();
    // Declared outside the loop because its final value, the time the stream took to stop, is
    // checked below.
    int step = 1;
    // The bound of 400 ends the loop if the stream never stops; IsPlaying is then still true and
    // the check below fails.
    for (; step <= 400 && s->IsPlaying(); step++)
    {
        this->Render(500);
        time->SetTime(0.05 * step);
        this->server->BeginScene(0.05 * step);
        this->server->EndScene();
    }
    EXPECT_FALSE(s->IsPlaying());
    // 70000 frames of sound at 500 a step, and at most two sections of silence after it
    EXPECT_GT(step, 140);
    // A section of 32768 bytes holds 16384 frames, nearly 33 steps of 500. The limit is 140 + 64 +
    // 10 = 214 steps.
    EXPECT_LT(step, 140 + 2 * 32 + 10);
}

TEST_F(DSoundServerTest, WithoutASoundDeviceTheServerIsOpenButSilent)
{
    // Takes back the offline rate from SetUp; otherwise the server would have a device whatever
    // the probe says.
    CSoundManager::SetOfflineRate(0);
    platform::SetAudioProbe([] { return false; });
    // Open returns false here and still leaves the server open, so its result tells whether there
    // is a device, not whether Close is due.
    const std::string log = kerneltest::CaptureOutput([this] { EXPECT_FALSE(this->server->Open()); });
    EXPECT_NE(std::string::npos, log.find("no sound device"));
    EXPECT_TRUE(this->server->IsOpen());
    EXPECT_TRUE(this->server->HasNoSoundDevice());
    // The sound has no file and is not loaded; starting, pausing and stopping it must still pass
    // without an assertion.
    zDSound3* s = static_cast<zDSound3*>(this->server->NewSound());
    this->sounds.push_back(s);
    this->server->BeginScene(0.0);
    this->server->StartSound(s);
    this->server->PauseSound(s);
    this->server->StopSound(s);
    this->server->EndScene();
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(DSoundServerTest, TheDefaultDeviceIsUsedWhenTheMachineHasOne)
{
    // With the offline rate taken back and no probe installed, Open depends on what the platform
    // layer itself finds.
    CSoundManager::SetOfflineRate(0);
    ASSERT_TRUE(this->server->Open());
    EXPECT_NE(nullptr, this->server->GetSoundManager()->GetDevice());
}
