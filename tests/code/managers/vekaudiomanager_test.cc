// The game's audio manager on a stand-in XACT server: its sounds know the cues of a small table
// (length and loop count) and write what the engine is asked to do into one log, so the tests see
// every start, immediate stop, release and pause without a sound device. The entity tests' small
// world gives the live entities, the user profile comes from a loader server, and the delays run
// on the input time source.
#include "managers/audio/vekaudiomanager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "actions/audio/playsound.h"
#include "actions/audio/stopsound.h"
#include "actions/trigger/setactive.h"
#include "audio/server.h"
#include "audio3/zxactsound3.h"
#include "audio3/zxactsoundserver3.h"
#include "game/inputtimesource.h"
#include "itemworld.h"
#include "kernel/zmodule.h"
#include "loader/server.h"
#include "loader/userprofile.h"
#include "properties/audio/soundobjectproperty.h"
#include "resource/zresourceserver.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace audiomanagertest
{
struct Cue
{
    float durationMs;
    int loopCount;
};

// what the stand-in engine was asked to do, as "start bell", "stop bell" (at once),
// "release bell" (with the release phase), "pause bell"
std::vector<std::string> EngineLog;

const std::map<std::string, Cue>& Cues()
{
    static const std::map<std::string, Cue> cues = {
        {"bell", {250.0f, 0}},       {"sea_loop", {400.0f, 255}}, {"theme", {600.0f, 0}},
        {"line", {1200.0f, 0}},      {"hum", {300.0f, 255}},      {"kapiteljingle", {500.0f, 255}},
        {"Title Theme", {900.0f, 0}}, {"pickup_axt", {100.0f, 0}}, {"d_k00_hollisdane_hotspot_2", {700.0f, 0}},
    };
    return cues;
}

class FakeSound;
// the sound made last, while it lives
FakeSound* LastMade = nullptr;

// a sound whose cue comes from the table; an unknown cue has no length and no loop count
class FakeSound : public zXACTSound3
{
public:
    FakeSound() { LastMade = this; }
    ~FakeSound() override
    {
        if (LastMade == this)
        {
            LastMade = nullptr;
        }
    }
    void Start() override
    {
        this->SetState(zResource::Valid);
        this->Note(this->paused ? "resume " : "start ");
        this->paused = false;
        this->playing = true;
    }
    void Stop() override
    {
        this->Note("stop ");
        this->playing = false;
    }
    void StopPlayback() override
    {
        this->Note("release ");
        this->playing = false;
    }
    void Pause() override
    {
        this->Note("pause ");
        this->paused = true;
    }
    bool IsPlaying() override { return this->playing && !this->paused; }
    float GetDuration() override
    {
        auto cue = Cues().find(this->GetFilename().Get());
        return (cue == Cues().end()) ? -1.0f : cue->second.durationMs;
    }
    int GetLoopCount() override
    {
        auto cue = Cues().find(this->GetFilename().Get());
        return (cue == Cues().end()) ? -1 : cue->second.loopCount;
    }
    // the engine noticed the cue's end: the sound server unloads an ended cue
    void End()
    {
        this->playing = false;
        this->SetState(zResource::Unloaded);
    }

private:
    void Note(const char* what) { EngineLog.push_back(std::string(what) + this->GetFilename().Get()); }
    bool playing = false;
    bool paused = false;
};

// an XACT server that makes the stand-in sounds and hands them the operations at once
class FakeServer : public zXACTSoundServer3
{
public:
    zSound3* NewSound() override
    {
        return static_cast<zSound3*>(
            zResourceServer::Instance()->NewResource("zfakexactsound", nullptr, zResource::SoundInstance));
    }
    void StartSound(zSound3* sound) override { sound->Start(); }
    void StopSound(zSound3* sound) override { sound->StopPlayback(); }
    void PauseSound(zSound3* sound) override { sound->Pause(); }
};
}
z_implement_class(zfakexactsound, audiomanagertest::FakeSound, "zxactsound3", nullptr)
z_implement_class(zfakexactsoundserver, audiomanagertest::FakeServer, "zxactsoundserver3", nullptr)

namespace
{
using audiomanagertest::EngineLog;
using audiomanagertest::FakeSound;
using Managers::VekAudioManager;
using Strings = std::vector<std::string>;

class AudioManagerTest : public itemtest::ItemWorldTest
{
protected:
    void SetUp() override
    {
        itemtest::ItemWorldTest::SetUp();
        EngineLog.clear();
        if (0 == this->ks->Lookup("/sys/servers/resource"))
        {
            this->ks->New("zresourceserver", "/sys/servers/resource");
        }
        this->ks->AddModule("zfakexactsound", zfakexactsound_init, zfakexactsound_new);
        this->ks->AddModule("zfakexactsoundserver", zfakexactsoundserver_init, zfakexactsoundserver_new);
        this->engine = static_cast<zXACTSoundServer3*>(this->ks->New("zfakexactsoundserver", "/sys/servers/audio"));
        this->input = Game::InputTimeSource::Create();
        this->input->UpdateTime(0.0);
        this->sounds = VekAudioManager::Create();
        this->sounds->OnActivate();
    }
    void TearDown() override
    {
        if (this->sounds.isvalid())
        {
            this->sounds->OnDeactivate();
            this->sounds = 0;
        }
        if (this->loader.isvalid())
        {
            this->loader->Close();
            this->loader = 0;
        }
        this->input = 0;
        if (this->engine)
        {
            this->engine->Release();
        }
        itemtest::ItemWorldTest::TearDown();
    }
    // the engine log since the last call
    Strings Heard()
    {
        Strings heard = EngineLog;
        EngineLog.clear();
        return heard;
    }
    // one frame of the manager at the input time t (the time source adds frame times)
    void FrameAt(double t)
    {
        this->input->UpdateTime(t - this->input->GetTime());
        this->sounds->OnFrame();
    }
    FakeSound* Tracked(int category, const char* cue) const
    {
        return static_cast<FakeSound*>(this->sounds->GetSound(category, cue));
    }
    // a loaded user profile whose settings hold the volumes given
    void Profile(const std::map<std::string, std::string>& volumes)
    {
        Loader::UserProfile::SetApplicationNames("Brinholt", "AudioManagerTest");
        this->loader = Loader::Server::Create();
        ASSERT_TRUE(this->loader->Open());
        zStream& settings = this->loader->GetUserProfile()->GetStream();
        for (const auto& [key, value] : volumes)
        {
            settings.SetString(key.c_str(), value.c_str());
        }
    }

    // the sound objects' category, with the attributes the audio manager looks them up by
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back("INSERT INTO _Categories VALUES ('SoundObject', 0, 0, '', '_Instance_SoundObject')");
        statements.push_back("CREATE TABLE '_Instance_SoundObject' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                             "\"_Level\" TEXT,\"Name\" TEXT,\"Transform\" BLOB,\"CueName\" TEXT,"
                             "\"SoundSubsystem\" TEXT,\"Active\" INTEGER,\"AmbientSound\" INTEGER)");
    }
    // a live sound object of the cue and category, active, at the origin
    Ptr<Game::Entity> SoundObject(const char* name, const char* cue, const char* subsystem)
    {
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::Name, zString(name)));
        attrs.Append(Attr::Attribute(Attr::CueName, zString(cue)));
        attrs.Append(Attr::Attribute(Attr::SoundSubsystem, zString(subsystem)));
        attrs.Append(Attr::Attribute(Attr::Active, true));
        attrs.Append(Attr::Attribute(Attr::AmbientSound, true));
        attrs.Append(Attr::Attribute(Attr::Transform, matrix44::identity));
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs("SoundObject", attrs);
        Ptr<Game::Entity> entity = entityworld::CreateBareEntity("SoundObject", entry.GetValues(), entry.GetRowIndex(),
                                                                 Game::Entity::LivePool);
        entity->AttachProperty(Properties::SoundObjectProperty::Create());
        this->entityManager->AttachEntity(entity);
        return entity;
    }

    zXACTSoundServer3* engine = nullptr;
    Ptr<Game::InputTimeSource> input;
    Ptr<VekAudioManager> sounds;
    Ptr<Loader::Server> loader;
};

TEST_F(AudioManagerTest, CategoryCodesNameTheirSubsystemUnderBothNames)
{
    const struct
    {
        int code;
        const char* name;
    } rows[] = {{0, "Dialog"}, {1, "Effect"}, {7, "Effect"}, {2, "Music"},  {4, "Music"},
                {5, "Music"},  {6, "Music"},  {3, "Invalid Subsystem Category given!"},
                {8, "Invalid Subsystem Category given!"}, {-1, "Invalid Subsystem Category given!"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.code);
        EXPECT_STREQ(row.name, VekAudioManager::GetSubsystemName(row.code));
        EXPECT_STREQ(row.name, VekAudioManager::GetCategoryName(row.code));
    }
}

TEST_F(AudioManagerTest, TheDummyCueNeverPlaysInAnySubsystemWithAnyDelay)
{
    for (int category : {0, 1, 2, 7})
    {
        for (float delay : {0.0f, 0.5f, -1.0f})
        {
            this->sounds->PlaySound(category, "dummy", delay, 0);
        }
    }
    this->FrameAt(10.0);
    this->FrameAt(11.0);
    EXPECT_TRUE(this->Heard().empty());
    EXPECT_TRUE(this->sounds->GetDelayedSounds().IsEmpty());
}

TEST_F(AudioManagerTest, TrackedCuesAreNeverStartedTwiceAlsoNotFromTheDelayedQueue)
{
    this->sounds->PlaySound(1, "sea_loop", 0.0f, 0);
    this->sounds->PlaySound(1, "sea_loop", 1.0f, 0);
    EXPECT_EQ(Strings{"start sea_loop"}, this->Heard());
    EXPECT_TRUE(this->sounds->GetDelayedSounds().IsEmpty()) << "a tracked cue is not even queued";

    // queued before it was tracked: dropped when it comes due
    this->sounds->PlaySound(2, "theme", 1.0f, 0);
    this->sounds->PlaySound(2, "theme", 0.0f, 0);
    EXPECT_EQ(Strings{"start theme"}, this->Heard());
    this->FrameAt(2.0);
    EXPECT_TRUE(this->Heard().empty());
    EXPECT_TRUE(this->sounds->GetDelayedSounds().IsEmpty());

    // music that does not loop stays tracked after its end, until it is stopped
    this->Tracked(2, "theme")->End();
    this->FrameAt(3.0);
    EXPECT_TRUE(this->sounds->IsSoundPlaying(2, "theme"));
    this->sounds->PlaySound(2, "theme", 0.0f, 0);
    EXPECT_TRUE(this->Heard().empty());
    this->sounds->StopSound(2, "theme");
    EXPECT_FALSE(this->sounds->IsSoundPlaying(2, "theme"));
    EXPECT_EQ(Strings{"stop theme"}, this->Heard());
}

TEST_F(AudioManagerTest, DueDelaysStartOnePerFrameInQueueOrder)
{
    this->sounds->PlaySound(1, "bell", 1.0f, 0);
    this->sounds->PlaySound(0, "line", 1.0f, 0);
    this->FrameAt(0.5);
    EXPECT_TRUE(this->Heard().empty());
    this->FrameAt(1.5);
    EXPECT_EQ(Strings{"start bell"}, this->Heard()) << "the first queued, alone";
    this->FrameAt(1.5);
    EXPECT_EQ(Strings{"start line"}, this->Heard());

    // queued later but due earlier: it goes first while the older one waits
    this->sounds->PlaySound(1, "bell", 5.0f, 0);
    this->sounds->PlaySound(2, "theme", 1.0f, 0);
    this->FrameAt(3.0);
    EXPECT_EQ(Strings{"start theme"}, this->Heard());
    this->FrameAt(7.0);
    EXPECT_EQ(Strings{"start bell"}, this->Heard());
    EXPECT_TRUE(this->sounds->GetDelayedSounds().IsEmpty());
}

TEST_F(AudioManagerTest, ASwitchedOffSubsystemDropsItsQueuedCues)
{
    this->sounds->PlaySound(2, "theme", 1.0f, 0);
    this->sounds->ActivateSubsystemWithVolume(2, 0.0f);
    this->FrameAt(2.0);
    EXPECT_TRUE(this->Heard().empty());
    EXPECT_TRUE(this->sounds->GetDelayedSounds().IsEmpty());
}

TEST_F(AudioManagerTest, VolumeZeroSilencesEffectsAndMusicButNotDialog)
{
    this->sounds->ActivateSubsystemWithVolume(1, 0.0f);
    this->sounds->ActivateSubsystemWithVolume(0, 0.0f);
    this->sounds->PlaySound(1, "bell", 0.0f, 0);
    this->sounds->PlaySound(7, "bell", 0.0f, 0);
    this->sounds->PlaySound(0, "line", 0.0f, 0);
    EXPECT_EQ(Strings{"start line"}, this->Heard()) << "spoken lines still run at volume 0";
    EXPECT_FALSE(this->sounds->IsCategoryEnabled("Effect"));
    EXPECT_TRUE(this->sounds->IsCategoryEnabled("Dialog"));
    EXPECT_EQ(0.0f, this->sounds->GetVolume(1));
    EXPECT_EQ(0.0f, this->sounds->GetVolume(0));
    EXPECT_EQ(0.0f, this->engine->GetMasterVolume(zAudioServer3::Effect));
    EXPECT_EQ(0.0f, this->engine->GetMasterVolume(zAudioServer3::Speech));

    // a positive volume switches it on again
    this->sounds->ActivateSubsystemWithVolume(1, 0.25f);
    EXPECT_TRUE(this->sounds->IsCategoryEnabled("GuiEffect"));
    EXPECT_EQ(0.25f, this->sounds->GetVolume(7));
}

TEST_F(AudioManagerTest, VolumesAreClampedAndDriveTheirEngineCategory)
{
    const struct
    {
        int subsystem;
        float given;
        float stored;
        int engineCategory;
    } rows[] = {
        {0, 1.5f, 1.0f, zAudioServer3::Speech}, {1, -0.5f, 0.0f, zAudioServer3::Effect},
        {2, 0.6f, 0.6f, zAudioServer3::Music},  {2, NAN, 1.0f, zAudioServer3::Music},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.subsystem) + " " + std::to_string(row.given));
        this->sounds->ActivateSubsystemWithVolume(row.subsystem, row.given);
        EXPECT_EQ(row.stored, this->sounds->GetVolume(row.subsystem));
        EXPECT_EQ(row.stored, this->engine->GetMasterVolume(row.engineCategory));
    }
    EXPECT_TRUE(this->messageLog.Contains("no number")) << "a volume that is no number is logged";
}

TEST_F(AudioManagerTest, ANewVolumeStartsTheSubsystemsTrackedSoundsAnew)
{
    this->sounds->PlaySound(1, "sea_loop", 0.0f, 0);
    this->sounds->PlaySound(2, "theme", 0.0f, 0);
    this->Heard();
    this->sounds->ActivateSubsystemWithVolume(1, 0.5f);
    EXPECT_EQ((Strings{"stop sea_loop", "start sea_loop"}), this->Heard());
}

TEST_F(AudioManagerTest, TheProfilesVolumesApplyMusicEffectSpeechAndANonNumberIsFullVolume)
{
    this->Profile({{"MusicVolume", "0.250000"}, {"EffectVolume", "loud"}, {"SpeechVolume", "0"}});
    this->sounds->ApplyProfileVolumes();
    EXPECT_EQ(0.25f, this->sounds->GetVolume(2));
    EXPECT_EQ(1.0f, this->sounds->GetVolume(1));
    EXPECT_TRUE(this->sounds->IsCategoryEnabled("Dialog"));
    EXPECT_EQ(0.0f, this->engine->GetMasterVolume(zAudioServer3::Speech));
    EXPECT_TRUE(this->messageLog.Contains("EffectVolume 'loud' is no number")) << this->messageLog.text;
}

TEST_F(AudioManagerTest, WithoutAProfileApplyingItsVolumesStops)
{
    EXPECT_ENGINE_DEATH(this->sounds->ApplyProfileVolumes(), "userProfile");
}

TEST_F(AudioManagerTest, AfterALoadOnlyTheChapterJingleStaysAmongTheEffects)
{
    this->sounds->PlaySound(1, "sea_loop", 0.0f, 0);
    this->sounds->PlaySound(7, "kapiteljingle", 0.0f, 0);
    this->sounds->PlaySound(1, "hum", 0.0f, 0);
    this->sounds->PlaySound(2, "theme", 0.0f, 0);
    this->Heard();
    this->sounds->OnLoad();
    EXPECT_EQ((Strings{"stop sea_loop", "stop hum"}), this->Heard());
    EXPECT_TRUE(this->sounds->IsSoundPlaying(1, "kapiteljingle"));
    EXPECT_FALSE(this->sounds->IsSoundPlaying(1, "sea_loop"));
    EXPECT_FALSE(this->sounds->IsSoundPlaying(1, "hum"));
    EXPECT_TRUE(this->sounds->IsSoundPlaying(2, "theme")) << "music is left alone";
}

TEST_F(AudioManagerTest, StoppingByNameTakesTheFirstTrackedSoundInDialogEffectMusicOrder)
{
    this->sounds->PlaySound(2, "hum", 0.0f, 0);
    this->sounds->PlaySound(1, "hum", 0.0f, 0);
    this->Heard();
    EXPECT_TRUE(this->sounds->StopSoundByName("hum"));
    EXPECT_EQ(Strings{"release hum"}, this->Heard());
    EXPECT_FALSE(this->sounds->IsSoundPlaying(1, "hum"));
    EXPECT_TRUE(this->sounds->IsSoundPlaying(2, "hum"));
    // a one-shot effect is not tracked: nothing to stop
    this->sounds->PlaySound(1, "bell", 0.0f, 0);
    this->Heard();
    EXPECT_FALSE(this->sounds->StopSoundByName("bell"));
    EXPECT_TRUE(this->Heard().empty());
}

TEST_F(AudioManagerTest, SpeechKeepsItsLastLineForStoppingAndItsLength)
{
    this->sounds->StopSpeech();
    EXPECT_TRUE(this->Heard().empty()) << "no line yet";
    this->sounds->PlaySound(0, "line", 0.0f, 0);
    EXPECT_EQ(1200.0f, this->sounds->GetCurrentDialogDuration());
    EXPECT_FALSE(this->sounds->IsSoundPlaying(0, "line")) << "a spoken line is not tracked";
    this->Heard();
    this->sounds->StopSpeech();
    EXPECT_EQ(Strings{"release line"}, this->Heard());

    this->sounds->PlaySound(0, "unknown_line", 0.0f, 0);
    EXPECT_ENGINE_DEATH(this->sounds->GetCurrentDialogDuration(), "currentDialogDuration != -1.0f");
    EXPECT_EQ(250.0f, this->sounds->GetCueDuration("bell"));
    EXPECT_EQ(-1.0f, this->sounds->GetCueDuration("unknown"));
}

TEST_F(AudioManagerTest, EndedOneShotsGiveTheirEngineSoundBack)
{
    zResourceServer* resources = zResourceServer::Instance();
    const int before = resources->GetNumResources(zResource::SoundInstance);
    this->sounds->PlaySound(1, "bell", 0.0f, 0);
    FakeSound* bell = audiomanagertest::LastMade;
    ASSERT_NE(nullptr, bell);
    ASSERT_STREQ("bell", bell->GetFilename().Get());
    this->FrameAt(0.1);
    EXPECT_EQ(before + 1, resources->GetNumResources(zResource::SoundInstance)) << "still playing";
    bell->End();
    this->FrameAt(0.2);
    EXPECT_EQ(before, resources->GetNumResources(zResource::SoundInstance));
    EXPECT_EQ(nullptr, audiomanagertest::LastMade);
}

TEST_F(AudioManagerTest, PausingEffectsPausesAndResumesTheTrackedOnes)
{
    this->sounds->PlaySound(1, "sea_loop", 0.0f, 0);
    this->sounds->PlaySound(2, "theme", 0.0f, 0);
    this->Heard();
    this->sounds->PauseEffectSounds(true);
    EXPECT_EQ(Strings{"pause sea_loop"}, this->Heard());
    this->sounds->PauseEffectSounds(false);
    EXPECT_EQ(Strings{"resume sea_loop"}, this->Heard());
}

TEST_F(AudioManagerTest, VolumeExamplesPlayAnewButMusicWaitsWhileMusicIsBusy)
{
    this->sounds->PlayVolumeExample(0, 0.3f);
    this->sounds->PlayVolumeExample(0, 0.4f);
    EXPECT_EQ((Strings{"start d_k00_hollisdane_hotspot_2", "stop d_k00_hollisdane_hotspot_2",
                       "start d_k00_hollisdane_hotspot_2"}),
              this->Heard());
    EXPECT_EQ(0.4f, this->engine->GetMasterVolume(zAudioServer3::Speech));

    this->sounds->PlayVolumeExample(1, 0.5f);
    EXPECT_EQ(Strings{"start pickup_axt"}, this->Heard());
    this->sounds->PlaySound(1, "sea_loop", 0.0f, 0);
    this->Heard();
    this->sounds->PlayVolumeExample(1, 0.6f);
    EXPECT_TRUE(this->Heard().empty()) << "a looping effect is example enough";

    // an example changes no switch: volume 0 still leaves music on
    this->sounds->PlaySound(2, "theme", 0.0f, 0);
    this->Heard();
    this->sounds->PlayVolumeExample(2, 0.0f);
    EXPECT_TRUE(this->Heard().empty());
    EXPECT_TRUE(this->sounds->IsCategoryEnabled("Music"));
    this->sounds->StopAllSounds();
    this->Heard();
    this->sounds->PlayVolumeExample(2, 0.7f);
    this->sounds->PlayVolumeExample(2, 0.8f);
    EXPECT_EQ(Strings{"start Title Theme"}, this->Heard()) << "a running music example keeps playing";
    EXPECT_FALSE(this->sounds->IsSoundPlaying(2, "Title Theme")) << "examples are not tracked";
}

TEST_F(AudioManagerTest, AnActiveMusicObjectThatPlaysKeepsTheMusicExampleQuiet)
{
    Ptr<Audio::Server> audio = Audio::Server::Create();
    Ptr<Game::Entity> radio = this->SoundObject("Radio", "hum", "Music");
    Properties::SoundObjectProperty* prop = static_cast<Properties::SoundObjectProperty*>(
        radio->FindProperty(Properties::SoundObjectProperty::RTTI));
    prop->OnLoad();
    EXPECT_STREQ("Music", prop->GetCategory().Get());
    prop->OnBeginFrame();
    EXPECT_EQ(Strings{"start hum"}, this->Heard());
    EXPECT_TRUE(this->sounds->IsSubsystemBusy(2));
    EXPECT_FALSE(this->sounds->IsSubsystemBusy(1));
    EXPECT_FALSE(this->sounds->IsSubsystemBusy(0)) << "dialog is never busy";
    this->sounds->PlayVolumeExample(2, 0.5f);
    EXPECT_TRUE(this->Heard().empty());

    // switched off it no longer counts, playing or not
    radio->SetBool(Attr::Active, false);
    EXPECT_FALSE(this->sounds->IsSubsystemBusy(2));
    this->sounds->PlayVolumeExample(2, 0.5f);
    EXPECT_EQ(Strings{"start Title Theme"}, this->Heard());
    this->entityManager->RemoveEntity(radio);
}

TEST_F(AudioManagerTest, SoundObjectActionsGoToTheObjectOfTheCueAndAnUnknownCueIsLogged)
{
    Ptr<Audio::Server> audio = Audio::Server::Create();
    Ptr<Game::Entity> sea = this->SoundObject("Sea", "sea_loop", "Atmo");
    Ptr<Actions::PlaySound> play = Actions::PlaySound::Create();
    play->SetSoundName("sea_loop");
    play->SetSubsystem("Music");
    play->SetIsSoundObject(true);
    this->sounds->HandleMessage(play);
    EXPECT_EQ(Strings{"start sea_loop"}, this->Heard());
    EXPECT_FALSE(this->sounds->IsSoundPlaying(2, "sea_loop")) << "the object plays it, not the manager";

    Ptr<Actions::StopSound> stop = Actions::StopSound::Create();
    stop->SetSoundName("sea_loop");
    stop->SetIsSoundObject(true);
    this->sounds->HandleMessage(stop);
    EXPECT_EQ(Strings{"release sea_loop"}, this->Heard());

    stop->SetSoundName("gull");
    this->sounds->HandleMessage(stop);
    EXPECT_TRUE(this->Heard().empty());
    ASSERT_FALSE(this->messageLog.messages.empty());
    EXPECT_EQ("VekAudioManager: no sound object plays the cue 'gull'", this->messageLog.messages.back());
    this->entityManager->RemoveEntity(sea);
}

TEST_F(AudioManagerTest, AnUnknownSubsystemNameInAPlayActionStops)
{
    Ptr<Actions::PlaySound> play = Actions::PlaySound::Create();
    play->SetSoundName("bell");
    play->SetSubsystem("Noise");
    EXPECT_ENGINE_DEATH(this->sounds->HandleMessage(play), "subsystem != this->InvalidCategory");
}

TEST_F(AudioManagerTest, PlayActionsPlayOrQueueByTheirSubsystemName)
{
    Ptr<Actions::PlaySound> play = Actions::PlaySound::Create();
    play->SetSoundName("theme");
    play->SetSubsystem("Atmo");
    play->SetDelay(2.0f);
    this->sounds->HandleMessage(play);
    EXPECT_TRUE(this->Heard().empty());
    ASSERT_EQ(1, this->sounds->GetDelayedSounds().Size());
    EXPECT_EQ(2, this->sounds->GetDelayedSounds()[0].subsystem);
    this->FrameAt(1.9);
    EXPECT_TRUE(this->Heard().empty());
    this->FrameAt(2.0);
    EXPECT_EQ(Strings{"start theme"}, this->Heard());
    EXPECT_TRUE(this->sounds->IsSoundPlaying(2, "theme"));

    Ptr<Actions::StopSound> stop = Actions::StopSound::Create();
    stop->SetSoundName("theme");
    this->sounds->HandleMessage(stop);
    EXPECT_EQ(Strings{"release theme"}, this->Heard());
}
}
