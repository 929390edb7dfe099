/*
 * Tests the device-independent audio server: master volumes, category names, the order of calls
 * around a frame, and the handling of the sounds that exist. The fixture creates a resource server
 * and the audio server in the test kernel, and CountingSound stands in for a real sound, recording
 * the stops and updates it receives. Tests that need a frame call Open, BeginScene, EndScene and
 * Close in that order. The last two tests need no kernel and check the volume conversion and the
 * listener's starting values.
 */
#include "audio3/zaudioserver3.h"

#include <gtest/gtest.h>

#include "audio3/zsound3.h"
#include "corvane2/kernel/kernelfixture.h"
#include "kernel/zmodule.h"
#include "resource/zresourceserver.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
// A sound whose playing state the test sets; it counts what the server asks of it.
class CountingSound : public zSound3
{
public:
    // Clearing the flag makes the sound idle after a stop, so a test that wants it playing again
    // must set it anew.
    void StopPlayback() override
    {
        this->stops++;
        this->playing = false;
    }
    void Update() override { this->updates++; }
    bool IsPlaying() override { return this->playing; }

    bool playing = false;
    int stops = 0;
    int updates = 0;
};
}

// Supplies zcountingsound_init and zcountingsound_new, which SetUp hands to AddModule, and names
// zsound3 as the parent class.
z_implement_class(zcountingsound, CountingSound, "zsound3", nullptr)

namespace
{
class AudioServerTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        // The base class must run first, because the lines below already use its kernel through
        // ks.
        kerneltest::KernelTest::SetUp();
        // Registering the class under this name is what lets NewCountingSound ask for it by
        // string.
        this->ks->AddModule("zcountingsound", zcountingsound_init, zcountingsound_new);
        this->ks->New("zresourceserver", "/sys/servers/resource");
        this->server = static_cast<zAudioServer3*>(this->ks->New("zaudioserver3", "/sys/servers/audio"));
    }

    // Creates the sound through the resource server as a SoundInstance. The audio server is never
    // handed the sound in the Reset test and still reaches it there. The caller owns the result
    // and must call Release.
    CountingSound* NewCountingSound(bool playing)
    {
        auto* s = static_cast<CountingSound*>(
            zResourceServer::Instance()->NewResource("zcountingsound", nullptr, zResource::SoundInstance));
        s->playing = playing;
        return s;
    }

    zAudioServer3* server = nullptr;
};
}

TEST_F(AudioServerTest, ANewServerHasFullVolumeAndEveryCategoryDirty)
{
    EXPECT_EQ(this->server, zAudioServer3::Instance());
    EXPECT_FALSE(this->server->IsOpen());
    for (int c = 0; c < zAudioServer3::NumCategorys; c++)
    {
        EXPECT_FLOAT_EQ(1.0f, this->server->GetMasterVolume(c));
        EXPECT_TRUE(this->server->IsMasterVolumeDirty(c));
    }
}

TEST_F(AudioServerTest, CategoriesAreNamedExactly)
{
    // The position of a name must equal its category value, since the loop uses c for both. A new
    // category needs a new entry here.
    const char* names[] = {"Effect", "Music", "Speech", "Ambient"};
    for (int c = 0; c < zAudioServer3::NumCategorys; c++)
    {
        EXPECT_EQ(c, zAudioServer3::StringToCategory(names[c]));
        EXPECT_STREQ(names[c], zAudioServer3::CategoryToString(c));
    }
    // Names are compared with case, so a lower-case first letter is already invalid.
    EXPECT_ENGINE_DEATH(zAudioServer3::StringToCategory("effect"), "zAudioServer3: Invalid category string 'effect'\\.");
    // With four categories, 0 to 3, the value 4 is the first one out of range.
    EXPECT_ENGINE_DEATH(zAudioServer3::CategoryToString(4), "zAudioServer3: Invalid Category: 4!");
    EXPECT_ENGINE_DEATH(this->server->GetMasterVolume(-1),
                        testenv::EscapeRegex("category >= 0 && category < NumCategorys"));
}

TEST_F(AudioServerTest, MasterVolumesAreSetAndReadByCategoryNameInScripts)
{
    this->server->Open();
    // The frame time given here, 12.5, is what GetMasterVolumeChangedTime must report for the
    // change made after it.
    this->server->BeginScene(12.5);
    this->server->EndScene();
    kerneltest::Call(
        this->server, kerneltest::FindProto(this->server, "setmastervolume"),
        [](zCmd* cmd) {
            // The script command takes its inputs in this order: the category name, then the
            // volume.
            cmd->In()->SetS("Music");
            cmd->In()->SetF(0.5f);
        },
        [](zCmd*) {});
    EXPECT_FLOAT_EQ(0.5f, this->server->GetMasterVolume(zAudioServer3::Music));
    EXPECT_TRUE(this->server->IsMasterVolumeDirty(zAudioServer3::Music));
    EXPECT_DOUBLE_EQ(12.5, this->server->GetMasterVolumeChangedTime(zAudioServer3::Music));
    float got = 0.0f;
    kerneltest::Call(
        this->server, kerneltest::FindProto(this->server, "getmastervolume"), [](zCmd* cmd) { cmd->In()->SetS("Music"); },
        [&](zCmd* cmd) { got = cmd->Out()->GetF(); });
    EXPECT_FLOAT_EQ(0.5f, got);
    // stored as given, not clamped
    this->server->SetMasterVolume(zAudioServer3::Speech, 2.0f);
    EXPECT_FLOAT_EQ(2.0f, this->server->GetMasterVolume(zAudioServer3::Speech));
    EXPECT_ENGINE_DEATH(kerneltest::Call(
                            this->server, kerneltest::FindProto(this->server, "setmastervolume"),
                            [](zCmd* cmd) {
                                cmd->In()->SetS("music");
                                cmd->In()->SetF(0.5f);
                            },
                            [](zCmd*) {}),
                        "zAudioServer3: Invalid category string 'music'\\.");
    this->server->Close();
}

TEST_F(AudioServerTest, TheFrameBracketIsEnforced)
{
    // The forbidden calls are tried one state at a time: before Open, after Open but outside a
    // frame, and inside a frame. The allowed calls between them move the server to the next state,
    // so the order of these lines matters.
    EXPECT_ENGINE_DEATH(this->server->BeginScene(0.0), testenv::EscapeRegex("this->isOpen"));
    this->server->Open();
    EXPECT_ENGINE_DEATH(this->server->Open(), testenv::EscapeRegex("!this->isOpen"));
    EXPECT_ENGINE_DEATH(this->server->EndScene(), testenv::EscapeRegex("this->inBeginScene"));
    CountingSound* s = this->NewCountingSound(false);
    EXPECT_ENGINE_DEATH(this->server->StartSound(s), testenv::EscapeRegex("this->inBeginScene"));
    this->server->BeginScene(1.0);
    EXPECT_TRUE(this->server->IsInBeginScene());
    EXPECT_ENGINE_DEATH(this->server->BeginScene(2.0), testenv::EscapeRegex("!this->inBeginScene"));
    // The newline in the pattern pins the failed expression to s alone; without it any expression
    // beginning with s would match.
    EXPECT_ENGINE_DEATH(this->server->StopSound(nullptr), "expression: s\n");
    this->server->StartSound(s);
    this->server->EndScene();
    EXPECT_FALSE(this->server->IsInBeginScene());
    this->server->Close();
    s->Release();
}

TEST_F(AudioServerTest, ResetStopsOnlyThePlayingSounds)
{
    CountingSound* playing = this->NewCountingSound(true);
    CountingSound* idle = this->NewCountingSound(false);
    this->server->Reset();
    EXPECT_EQ(1, playing->stops);
    EXPECT_EQ(0, idle->stops);
    // Reset has stopped this sound and so cleared its flag; it must play again for UpdateAllSounds
    // to pick it.
    playing->playing = true;
    this->server->UpdateAllSounds();
    EXPECT_EQ(1, playing->updates);
    EXPECT_EQ(0, idle->updates);
    playing->Release();
    idle->Release();
}

TEST_F(AudioServerTest, OnlyOneAudioServerMayExist)
{
    // The server from SetUp already holds the singleton, so a second one fails even under another
    // path.
    EXPECT_ENGINE_DEATH(this->ks->New("zaudioserver3", "/sys/servers/audio2"), testenv::EscapeRegex("0 == Singleton"));
}

TEST(AudioServerVolume, LinearVolumesBecomeDirectSoundAttenuations)
{
    EXPECT_EQ(0, zAudioServer3::ToDirectSoundVolume(1.0f));
    // The positive inputs follow (v - 1) * 6000: 0.5 gives -3000, and 0.0001 gives -5999.4, seen
    // here as -5999. Zero and negative volumes leave that line and give -10000, DirectSound's
    // silence.
    EXPECT_EQ(-3000, zAudioServer3::ToDirectSoundVolume(0.5f));
    EXPECT_EQ(-5999, zAudioServer3::ToDirectSoundVolume(0.0001f));
    EXPECT_EQ(-10000, zAudioServer3::ToDirectSoundVolume(0.0f));
    EXPECT_EQ(-10000, zAudioServer3::ToDirectSoundVolume(-1.0f));
}

TEST(AudioListener, StartsAtTheOriginAtRestWithUnitFactors)
{
    zListener3D listener;
    EXPECT_FLOAT_EQ(1.0f, listener.transform.m[0][0]);
    EXPECT_FLOAT_EQ(0.0f, listener.transform.translation().len());
    EXPECT_FLOAT_EQ(0.0f, listener.velocity.len());
    EXPECT_FLOAT_EQ(1.0f, listener.rolloffFactor);
    EXPECT_FLOAT_EQ(1.0f, listener.dopplerFactor);
}
