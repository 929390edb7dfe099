/*
 * Runs the audio server on top of an engine sound server and checks what a game sees of it:
 * emitters, one-shot effects, the listener, and opening and closing. The usual path is to open
 * with the sample banks, attach an emitter, which gives it a sound, call Play or Stop, and then
 * run frames so that the engine can act on it. The server, the engine server and the kernel come
 * from the shared fixture. Results are read from the emitter, from its sound and from the engine,
 * because the three can disagree for a while.
 */
#include "audio/server.h"

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "audio3/zsound3.h"
#include "audio3/zxactsoundserver3.h"
#include "file/zfileserver2.h"
#include "kernel/zmodule.h"
#include "pelluvia/audio/audiofixture.h"
#include "platform/audio/xact.h"
#include "platform/sys/deviceprobe.h"
#include "resource/zresource.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace ServerTest
{
// An engine server that can neither open nor fall back to running silent.
class UnopenableXact : public zXACTSoundServer3
{
public:
    // Each call refuses, so trying again gives the same answer.
    bool Open() override { return false; }
};
}
// Stands at global scope because the _init and _new functions it provides are named there when the
// module is added to the kernel by hand. The string names the parent class.
z_implement_class(zaudiotestunopenable, ServerTest::UnopenableXact, "zxactsoundserver3", nullptr)

namespace
{
using audiotest::AudioTest;

// the sound cues of the sample bank: "bell" (0.25 s, once), "sea_loop" (loops), "theme_stream"
TEST_F(AudioTest, OpensWithoutGlobalSettingsAndWithoutBanks)
{
    // A fresh directory with no audio files in it; "export" is assigned to a subdirectory that
    // this test does not create.
    const std::string dir = testenv::MakeTempDir("audio-empty");
    zFileServer2* fs = zFileServer2::Instance();
    fs->SetAssign("proj", dir.c_str());
    fs->SetAssign("export", (dir + "/export").c_str());
    // Everything that could complain about a missing file runs inside the capture, so the returned
    // text can be searched afterwards.
    const std::string out = kerneltest::CaptureOutput([this, fs] {
        this->server->LoadGlobalSettings("export:audio/global.xgs");
        EXPECT_TRUE(this->server->Open());
        for (const zString& f : fs->ListMatchingFiles("export:audio", "*.xsb"))
        {
            this->server->LoadSoundBank(f.Get());
        }
        this->server->LoadWaveBank("export:audio/none_static.xwb", false);
        this->server->LoadSoundBank("export:audio/none.xsb");
    });
    EXPECT_EQ(std::string::npos, out.find("could not open")) << "missing files are skipped silently:\n" << out;
    EXPECT_TRUE(this->server->IsOpen());
    EXPECT_TRUE(this->engine->IsOpen());
    // GetAssign gives the path with a closing slash and ManglePath gives it without, so one is
    // added before comparing.
    EXPECT_EQ(std::string(fs->ManglePath("proj:export/audio").Get()) + "/", fs->GetAssign("audio").Get());
    ASSERT_NE(nullptr, this->server->GetListener());

    // a cue no bank has: the emitter gets its sound, plays nothing, and frames go on
    Audio::Entity* e = this->AttachEntity("bell");
    ASSERT_NE(nullptr, e->GetSound());
    e->Play();
    this->Frame();
    e->Stop();
    EXPECT_FALSE(e->IsPlaying());
}

TEST_F(AudioTest, AnEmitterPlaysFromPlayUntilStopEvenAfterItsCueHasEnded)
{
    this->OpenWithSampleBanks();
    Audio::Entity* bell = this->AttachEntity("bell");
    zSound3* sound = bell->GetSound();
    ASSERT_NE(nullptr, sound);
    EXPECT_EQ(zString("bell"), sound->GetFilename());
    EXPECT_FALSE(bell->IsPlaying()) << "before Play the sound's own state counts";
    EXPECT_FLOAT_EQ(1.0f, bell->GetVolume()) << "activation takes the sound's own volume";

    // Set before Play, while the sound still has 1.0, so the 0.5 read from the sound below must
    // have been handed over by Play.
    bell->SetVolume(0.5f);
    this->server->BeginScene();
    bell->Play();
    this->server->EndScene();
    EXPECT_FLOAT_EQ(0.5f, sound->GetVolume()) << "Play hands the emitter's volume to the sound";
    EXPECT_TRUE(sound->IsPlaying());

    // the cue (0.25 s) ends by itself and the engine releases it
    ASSERT_TRUE(this->FramesUntil([sound] { return zResource::Unloaded == sound->GetState(); }, 3.0));
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_TRUE(bell->IsPlaying()) << "started stays set until Stop";
    bell->Stop();
    EXPECT_FALSE(bell->IsPlaying());
}

TEST_F(AudioTest, StoppingALoopingEmitterEndsItsCue)
{
    this->OpenWithSampleBanks();
    // The second argument is the ambient flag.
    Audio::Entity* sea = this->AttachEntity("sea_loop", true);
    zSound3* sound = sea->GetSound();
    EXPECT_TRUE(sound->GetAmbient()) << "the ambient flag reaches the sound before it loads";
    sea->Play();
    this->Frame();
    EXPECT_TRUE(sound->IsPlaying());
    sea->Stop();
    // The cue loops and would not end by itself, so reaching this state within the limit shows
    // that Stop got through to it.
    EXPECT_TRUE(this->FramesUntil([sound] { return !sound->IsPlaying(); }, 2.0));
    EXPECT_FALSE(sea->IsPlaying());
}

TEST_F(AudioTest, MovingAnEmitterMovesItsSound)
{
    this->OpenWithSampleBanks();
    Audio::Entity* e = this->AttachEntity("sea_loop");
    // Cleared first, so that the dirty flag found below can come from nothing but SetTransform.
    e->GetSound()->SetProps3DDirty(false);
    matrix44 m = matrix44::identity;
    m.set_translation(vector3(1.0f, 2.0f, 3.0f));
    e->SetTransform(m);
    EXPECT_EQ(m, e->GetTransform());
    EXPECT_EQ(m, e->GetSound()->GetTransform());
    EXPECT_TRUE(e->GetSound()->IsProps3DDirty());

    // Created but not attached, hence without a sound to pass the transform on to.
    Ptr<Audio::Entity> loose = this->server->CreateEntity();
    loose->SetTransform(m);
    EXPECT_EQ(m, loose->GetTransform()) << "an emitter without a sound keeps the transform";
}

// The walk must not skip the second of two neighbours dropped in one frame.
TEST_F(AudioTest, TwoOneShotsEndingInOneFrameAreBothDroppedAndTheRestKeepsItsOrder)
{
    this->OpenWithSampleBanks();
    const vector3 zero(0.0f, 0.0f, 0.0f);
    // The bells take slots 0, 1 and 3 and the loop takes slot 2. The walk over the effects thus
    // meets two neighbours to drop, one to keep, and another to drop after it.
    this->server->BeginScene();
    this->server->PlaySoundEffect("bell", vector3(1.0f, 0.0f, 0.0f), zero, 1.0f);
    this->server->PlaySoundEffect("bell", vector3(2.0f, 0.0f, 0.0f), zero, 0.5f);
    this->server->PlaySoundEffect("sea_loop", zero, zero, 1.0f);
    this->server->PlaySoundEffect("bell", vector3(3.0f, 0.0f, 0.0f), zero, 1.0f);
    this->server->EndScene();
    // Fatal on a mismatch, because the slots are accessed by index right after.
    ASSERT_EQ(4, this->server->GetNumSoundEffects());
    zSound3* second = this->server->GetSoundEffectAt(1);
    EXPECT_FALSE(second->GetAmbient()) << "effects are positioned";
    EXPECT_EQ(vector3(2.0f, 0.0f, 0.0f), second->GetTransform().translation());
    EXPECT_FLOAT_EQ(0.5f, second->GetVolume());
    // Kept to compare identity later: the loop must move from slot 2 to slot 0 as the same object,
    // not as a restarted one.
    zSound3* sea = this->server->GetSoundEffectAt(2);

    // let all three bells end without frames, so one engine update releases them together
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // Two frames, so the result does not depend on whether the engine's update or the server's
    // walk comes first within a frame.
    this->Frame();
    this->Frame();
    ASSERT_EQ(1, this->server->GetNumSoundEffects());
    EXPECT_EQ(sea, this->server->GetSoundEffectAt(0));
    EXPECT_TRUE(sea->IsPlaying());
}

TEST_F(AudioTest, AnEffectWithAnUnknownCueIsDroppedByTheNextFrame)
{
    this->OpenWithSampleBanks();
    // The effect is listed even though its cue does not exist; the failure shows up when the frame
    // looks at it.
    this->server->PlaySoundEffect("no_such_cue", vector3(), vector3(), 1.0f);
    EXPECT_EQ(1, this->server->GetNumSoundEffects());
    this->Frame();
    EXPECT_EQ(0, this->server->GetNumSoundEffects());
}

TEST_F(AudioTest, TheListenerReachesTheEngineAtTheEndOfTheFrame)
{
    this->OpenWithSampleBanks();
    Audio::Listener* ear = this->server->GetListener();
    ASSERT_NE(nullptr, ear);
    // Changes the listener's own data in place; the engine's copy is read after the frame.
    ear->GetListener().transform.set_translation(vector3(4.0f, 5.0f, 6.0f));
    this->Frame();
    // Fetched once and read again after later frames, so the checks below all look at the same
    // engine record.
    platform::XactListener* x3d = this->engine->GetX3DListener();
    EXPECT_FLOAT_EQ(4.0f, x3d->position.x);
    EXPECT_FLOAT_EQ(6.0f, x3d->position.z);

    // Its x of -1 differs from the 4 set before, so the next frame shows which of the two
    // listeners was used.
    Ptr<Audio::Listener> other = Audio::Listener::Create();
    other->GetListener().transform.set_translation(vector3(-1.0f, 0.0f, 0.0f));
    this->server->SetListener(other);
    this->Frame();
    EXPECT_FLOAT_EQ(-1.0f, x3d->position.x);

    this->server->SetListener(0);
    ear->GetListener().transform.set_translation(vector3(9.0f, 9.0f, 9.0f));
    this->Frame();
    EXPECT_FLOAT_EQ(-1.0f, x3d->position.x) << "without a listener the engine's stays where it was";
}

TEST_F(AudioTest, CloseStopsAndRemovesEveryEmitterAndLeavesNoListener)
{
    this->OpenWithSampleBanks();
    // Held by Ptr because Close takes the emitters out of the server, and they are still examined
    // afterwards.
    Ptr<Audio::Entity> sea = this->AttachEntity("sea_loop");
    Ptr<Audio::Entity> bell = this->AttachEntity("bell");
    sea->Play();
    bell->Play();
    this->Frame();
    ASSERT_EQ(2, this->server->GetNumEntities());
    this->server->Close();
    EXPECT_EQ(0, this->server->GetNumEntities());
    for (Audio::Entity* e : {sea.get(), bell.get()})
    {
        EXPECT_FALSE(e->IsActive());
        EXPECT_EQ(nullptr, e->GetSound());
        EXPECT_FALSE(e->IsPlaying());
    }
    EXPECT_EQ(nullptr, this->server->GetListener());
    EXPECT_FALSE(this->server->IsOpen());
    EXPECT_FALSE(this->engine->IsOpen());
}

TEST_F(AudioTest, RemovingAnEmitterKeepsTheOrderOfTheOthers)
{
    this->OpenWithSampleBanks();
    Audio::Entity* a = this->AttachEntity("bell");
    // Held by Ptr, unlike its neighbours, because it leaves the server and is examined after that.
    // It sits in slot 1 of three, so c moves from slot 2 to slot 1.
    Ptr<Audio::Entity> b = this->AttachEntity("sea_loop");
    Audio::Entity* c = this->AttachEntity("theme_stream");
    b->Play();
    this->Frame();
    this->server->RemoveEntity(b);
    EXPECT_FALSE(b->IsActive());
    EXPECT_FALSE(b->IsPlaying());
    ASSERT_EQ(2, this->server->GetNumEntities());
    EXPECT_EQ(a, this->server->GetEntityAt(0));
    EXPECT_EQ(c, this->server->GetEntityAt(1));
}

TEST_F(AudioTest, WithoutASoundDeviceTheServerRunsSilentAndSaysSoOnce)
{
    // Must be in place before the server opens, since the message about the missing device comes
    // from Open.
    platform::SetAudioProbe([] { return false; });
    std::string out = kerneltest::CaptureOutput([this] {
        this->OpenWithSampleBanks();
        Audio::Entity* e = this->AttachEntity("bell");
        e->Play();
        this->server->PlaySoundEffect("bell", vector3(), vector3(), 1.0f);
        for (int i = 0; i < 5; i++)
        {
            this->Frame();
        }
        EXPECT_FALSE(e->GetSound()->IsPlaying());
        EXPECT_EQ(0, this->server->GetNumSoundEffects());
        // The second Open is inside the capture as well, so a repeated message would be found.
        this->server->Close();
        this->server->Open();
    });
    const std::string line = "Audio::Server::Open(): no sound device, the game runs without sound";
    const size_t first = out.find(line);
    EXPECT_NE(std::string::npos, first) << out;
    // Searches on from just behind the first hit. If there was no first hit, npos + 1 wraps to 0
    // and the whole text is searched again, with the same result.
    EXPECT_EQ(std::string::npos, out.find(line, first + 1)) << "said once:\n" << out;
    EXPECT_TRUE(this->server->IsOpen());
}

TEST_F(AudioTest, AnEngineServerThatCannotOpenStopsTheProgram)
{
    // The fixture's engine server gives up its place first, so that the failing one can be created
    // under the same kernel path.
    this->engine->Release();
    this->ks->AddModule("zaudiotestunopenable", zaudiotestunopenable_init, zaudiotestunopenable_new);
    this->engine = static_cast<zXACTSoundServer3*>(this->ks->New("zaudiotestunopenable", "/sys/servers/audio"));
    // The pattern is a regular expression, hence the escaped parentheses.
    EXPECT_ENGINE_DEATH(this->server->Open(),
                        "Audio::Server::Open\\(\\): failed to open Corvane2 zAudioServer3 sound server!");
}

TEST_F(AudioTest, TheServerAndItsTimeAreReachableAsTheSingleton)
{
    EXPECT_TRUE(Audio::Server::HasInstance());
    EXPECT_EQ(this->server.get(), Audio::Server::Instance());
    this->server->SetTime(1.5);
    EXPECT_DOUBLE_EQ(1.5, this->server->GetTime());
    // The fixture's server is still alive, so a second one meets an occupied singleton.
    EXPECT_ENGINE_DEATH(Audio::Server::Create(), "expression: 0 == Singleton\n");
}

TEST_F(AudioTest, BrokenContractsStopTheProgram)
{
    this->OpenWithSampleBanks();
    // Three emitters in different states: one without a resource name, one named but not attached,
    // and one attached and therefore active.
    Ptr<Audio::Entity> unnamed = this->server->CreateEntity();
    Ptr<Audio::Entity> loose = this->server->CreateEntity();
    loose->SetResourceName("bell");
    Audio::Entity* attached = this->AttachEntity("bell");
    struct Case
    {
        const char* expression;
        std::function<void()> call;
    };
    // Pairs the text of the failing assertion with the call that triggers it. Each call runs in
    // the death test's own process, so its changes are lost here: "iter" activates loose, yet the
    // last case still finds it inactive.
    const Case cases[] = {
        {"!this->isOpen", [this] { this->server->Open(); }},
        {"e", [this] { this->server->AttachEntity(0); }},
        {"e", [this] { this->server->RemoveEntity(0); }},
        {"iter", [this, &loose] { loose->Activate(); this->server->RemoveEntity(loose); }},
        {"fxName.IsValid()", [this] { this->server->PlaySoundEffect("", vector3(), vector3(), 1.0f); }},
        {"!this->resourceName.IsEmpty()", [this, &unnamed] { this->server->AttachEntity(unnamed); }},
        {"!this->active", [this, attached] { this->server->AttachEntity(attached); }},
        {"this->active", [&loose] { loose->Deactivate(); }},
    };
    for (const Case& c : cases)
    {
        // The newline pins the end of the expression. Without it the case "e" would match any
        // assertion whose text merely begins with an e.
        EXPECT_ENGINE_DEATH(c.call(), testenv::EscapeRegex(std::string("expression: ") + c.expression + "\n"))
            << c.expression;
    }
    // This Close runs in the test itself, not in a death test, so the one after it finds the
    // server closed.
    this->server->Close();
    EXPECT_ENGINE_DEATH(this->server->Close(), "expression: this->isOpen\n");
}

TEST_F(AudioTest, DestroyingAnOpenServerStopsTheProgram)
{
    this->OpenWithSampleBanks();
    // Clearing the fixture's pointer drops the last reference and runs the destructor, in the
    // death test's process alone; the server here stays open.
    EXPECT_ENGINE_DEATH(this->server = 0, "expression: !this->isOpen\n");
}
}
