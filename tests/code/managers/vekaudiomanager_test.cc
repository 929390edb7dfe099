// The game's audio manager on the stand-in XACT server (fakexactserver.h): which cues it plays,
// tracks and queues, its volumes and the user profile's, loading, stopping, pausing, the
// options' examples and the sound objects it hands actions to.
#include "managers/audio/vekaudiomanager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "actions/audio/playsound.h"
#include "actions/audio/stopsound.h"
#include "actions/trigger/setactive.h"
#include "audio/server.h"
#include "fakexactserver.h"
#include "game/vekuserprofile.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using audiomanagertest::EngineLog;
using audiomanagertest::FakeSound;
using Managers::VekAudioManager;
using Strings = std::vector<std::string>;
using AudioManagerTest = audiomanagertest::AudioWorldTest;

// Both name functions must agree for each code, including those that belong to no subsystem. 3
// lies between valid codes, while 8 and -1 lie outside the range on either side.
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

// Tries each subsystem, and effects under both codes 1 and 7, with no delay, a positive and a
// negative one. A cue that got into the queue would show either as a start in the frames or as a
// remaining entry.
TEST_F(AudioManagerTest, TheDummyCueNeverPlaysInAnySubsystemWithAnyDelay)
{
    for (int category : {0, 1, 2, 7})
    {
        for (float delay : {0.0f, 0.5f, -1.0f})
        {
            this->sounds->PlaySound(category, "dummy", delay, 0);
        }
    }
    // Both times are long past the 0.5 second delay. A frame starts one queued cue at most, so the
    // check of the queue below is needed to catch the rest.
    this->FrameAt(10.0);
    this->FrameAt(11.0);
    EXPECT_TRUE(this->Heard().empty());
    EXPECT_TRUE(this->sounds->GetDelayedSounds().IsEmpty());
}

// Tracked cues are those the manager keeps a record of while they play, such as loops and music.
// The check against a double start is made twice: when a cue is asked for and when a queued one
// comes due.
TEST_F(AudioManagerTest, TrackedCuesAreNeverStartedTwiceAlsoNotFromTheDelayedQueue)
{
    this->sounds->PlaySound(1, "sea_loop", 0.0f, 0);
    this->sounds->PlaySound(1, "sea_loop", 1.0f, 0);
    // Heard returns what has sounded since it was last called and empties the record. Calls
    // elsewhere that ignore its result only clear away the sounds of the preparation.
    EXPECT_EQ(Strings{"start sea_loop"}, this->Heard());
    EXPECT_TRUE(this->sounds->GetDelayedSounds().IsEmpty()) << "a tracked cue is not even queued";

    // queued before it was tracked: dropped when it comes due
    this->sounds->PlaySound(2, "theme", 1.0f, 0);
    // Starts at once while the same cue still waits in the queue, so the waiting one finds it
    // tracked when its second is over.
    this->sounds->PlaySound(2, "theme", 0.0f, 0);
    EXPECT_EQ(Strings{"start theme"}, this->Heard());
    this->FrameAt(2.0);
    EXPECT_TRUE(this->Heard().empty());
    EXPECT_TRUE(this->sounds->GetDelayedSounds().IsEmpty());

    // music that does not loop stays tracked after its end, until it is stopped
    this->Tracked(2, "theme")->End();
    // The sound has ended and a frame has passed, yet the cue still counts as playing. A new
    // request for it is therefore ignored until StopSound removes it.
    this->FrameAt(3.0);
    EXPECT_TRUE(this->sounds->IsSoundPlaying(2, "theme"));
    this->sounds->PlaySound(2, "theme", 0.0f, 0);
    EXPECT_TRUE(this->Heard().empty());
    this->sounds->StopSound(2, "theme");
    EXPECT_FALSE(this->sounds->IsSoundPlaying(2, "theme"));
    EXPECT_EQ(Strings{"stop theme"}, this->Heard());
}

// Both cues are due at 1.0. The frame at 1.5 starts only the first, and a second frame at the very
// same time starts the other: the limit is per frame and not per stretch of time.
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
    // Both were queued at 1.5, so the bell is due at 6.5 and the theme at 2.5. At 3.0 only the
    // theme is due, and the bell ahead of it in the queue does not hold it up.
    this->FrameAt(3.0);
    EXPECT_EQ(Strings{"start theme"}, this->Heard());
    this->FrameAt(7.0);
    EXPECT_EQ(Strings{"start bell"}, this->Heard());
    EXPECT_TRUE(this->sounds->GetDelayedSounds().IsEmpty());
}

// The subsystem is checked again when a cue comes due. The theme was queued while music was still
// on, and is then dropped instead of waiting for music to return.
TEST_F(AudioManagerTest, ASwitchedOffSubsystemDropsItsQueuedCues)
{
    this->sounds->PlaySound(2, "theme", 1.0f, 0);
    this->sounds->ActivateSubsystemWithVolume(2, 0.0f);
    this->FrameAt(2.0);
    EXPECT_TRUE(this->Heard().empty());
    EXPECT_TRUE(this->sounds->GetDelayedSounds().IsEmpty());
}

// Volume 0 has two effects: the engine's master volume goes to 0, and effects or music are also
// switched off, so that their cues no longer start. Dialog gets only the first, which keeps spoken
// lines running silently.
TEST_F(AudioManagerTest, VolumeZeroSilencesEffectsAndMusicButNotDialog)
{
    this->sounds->ActivateSubsystemWithVolume(1, 0.0f);
    this->sounds->ActivateSubsystemWithVolume(0, 0.0f);
    this->sounds->PlaySound(1, "bell", 0.0f, 0);
    // Code 7 belongs to the same subsystem as code 1 and is silenced along with it, although only
    // 1 was given the volume.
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
    // 'GuiEffect' answers for the same subsystem as 'Effect', and code 7 reads the 0.25 that was
    // set through code 1.
    EXPECT_TRUE(this->sounds->IsCategoryEnabled("GuiEffect"));
    EXPECT_EQ(0.25f, this->sounds->GetVolume(7));
}

// Volumes are held to 0 to 1: 1.5 becomes 1, -0.5 becomes 0 and 0.6 stays. NAN needs a rule of its
// own, since each ordering comparison with it is false; it becomes full volume and is logged.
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
        // The trace carries subsystem and volume, because two of the rows are for music and the
        // subsystem alone would not tell them apart.
        SCOPED_TRACE(std::to_string(row.subsystem) + " " + std::to_string(row.given));
        this->sounds->ActivateSubsystemWithVolume(row.subsystem, row.given);
        EXPECT_EQ(row.stored, this->sounds->GetVolume(row.subsystem));
        // The engine must receive the corrected value and not the one given. The NAN row follows
        // 0.6 for the same subsystem, so 1.0 shows that a new volume was set and the old one not
        // just kept.
        EXPECT_EQ(row.stored, this->engine->GetMasterVolume(row.engineCategory));
    }
    EXPECT_TRUE(this->messageLog.Contains("no number")) << "a volume that is no number is logged";
}

// Setting a volume this way restarts the tracked sounds of that subsystem. The theme belongs to
// music and is neither stopped nor started by the change to effects.
TEST_F(AudioManagerTest, ANewVolumeStartsTheSubsystemsTrackedSoundsAnew)
{
    this->sounds->PlaySound(1, "sea_loop", 0.0f, 0);
    this->sounds->PlaySound(2, "theme", 0.0f, 0);
    this->Heard();
    this->sounds->ActivateSubsystemWithVolume(1, 0.5f);
    EXPECT_EQ((Strings{"stop sea_loop", "start sea_loop"}), this->Heard());
}

// The profile stores volumes as text. '0.250000' is read as 0.25, 'loud' cannot be read and gives
// full volume with a log message, and '0' silences speech without switching dialog off.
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

// No profile has been set up here, and applying the volumes requires one: the program stops on the
// assertion.
TEST_F(AudioManagerTest, WithoutAProfileApplyingItsVolumesStops)
{
    EXPECT_ENGINE_DEATH(this->sounds->ApplyProfileVolumes(), "userProfile");
}

// Loading stops the tracked effects except the one cue 'kapiteljingle', which may play on across
// the load.
TEST_F(AudioManagerTest, AfterALoadOnlyTheChapterJingleStaysAmongTheEffects)
{
    this->sounds->PlaySound(1, "sea_loop", 0.0f, 0);
    // Started under code 7 but asked for under code 1 below; both look into the same tracked
    // effects.
    this->sounds->PlaySound(7, "kapiteljingle", 0.0f, 0);
    this->sounds->PlaySound(1, "hum", 0.0f, 0);
    this->sounds->PlaySound(2, "theme", 0.0f, 0);
    this->Heard();
    this->sounds->OnLoad();
    // The effects are stopped in the order they were started, with the jingle between them passed
    // over.
    EXPECT_EQ((Strings{"stop sea_loop", "stop hum"}), this->Heard());
    EXPECT_TRUE(this->sounds->IsSoundPlaying(1, "kapiteljingle"));
    EXPECT_FALSE(this->sounds->IsSoundPlaying(1, "sea_loop"));
    EXPECT_FALSE(this->sounds->IsSoundPlaying(1, "hum"));
    EXPECT_TRUE(this->sounds->IsSoundPlaying(2, "theme")) << "music is left alone";
}

// The same cue is tracked in two subsystems. Music was started first, yet the effect is stopped,
// because the search goes by subsystem and not by age, and ends at the first hit.
TEST_F(AudioManagerTest, StoppingByNameTakesTheFirstTrackedSoundInDialogEffectMusicOrder)
{
    this->sounds->PlaySound(2, "hum", 0.0f, 0);
    this->sounds->PlaySound(1, "hum", 0.0f, 0);
    this->Heard();
    EXPECT_TRUE(this->sounds->StopSoundByName("hum"));
    // Stopping by name shows up as a release, whereas StopSound with a subsystem shows up as a
    // stop.
    EXPECT_EQ(Strings{"release hum"}, this->Heard());
    EXPECT_FALSE(this->sounds->IsSoundPlaying(1, "hum"));
    EXPECT_TRUE(this->sounds->IsSoundPlaying(2, "hum"));
    // a one-shot effect is not tracked: nothing to stop
    this->sounds->PlaySound(1, "bell", 0.0f, 0);
    this->Heard();
    EXPECT_FALSE(this->sounds->StopSoundByName("bell"));
    EXPECT_TRUE(this->Heard().empty());
}

// Spoken lines are not tracked, so the manager remembers the last one separately. StopSpeech and
// the duration both work on that memory, and before the first line StopSpeech has nothing to do.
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
    // The engine has no length for this cue, which leaves -1 as the current duration, and asking
    // for it stops the program. GetCueDuration is milder and returns the -1 to its caller.
    EXPECT_ENGINE_DEATH(this->sounds->GetCurrentDialogDuration(), "currentDialogDuration != -1.0f");
    EXPECT_EQ(250.0f, this->sounds->GetCueDuration("bell"));
    EXPECT_EQ(-1.0f, this->sounds->GetCueDuration("unknown"));
}

// Nobody holds on to a one-shot after it starts, so the manager has to give its engine sound back
// once it has ended. That happens in the frame after the end, not at the end itself.
TEST_F(AudioManagerTest, EndedOneShotsGiveTheirEngineSoundBack)
{
    zResourceServer* resources = zResourceServer::Instance();
    // Compared as a difference, so sound instances that exist before the test do not matter.
    const int before = resources->GetNumResources(zResource::SoundInstance);
    this->sounds->PlaySound(1, "bell", 0.0f, 0);
    // A plain pointer that keeps nothing alive. It may be used up to the frame that releases the
    // sound, and not after it.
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

// The pause reaches the tracked effects alone; the theme is playing too but is neither paused nor
// resumed.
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

// The examples are what the options play while a volume is being chosen. Dialog and effects start
// anew with each call, so the new volume is heard at once; music goes on playing and only changes
// its volume.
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
    // A tracked loop makes the effects subsystem busy, and then no example is started on top of
    // it.
    this->sounds->PlaySound(1, "sea_loop", 0.0f, 0);
    this->Heard();
    this->sounds->PlayVolumeExample(1, 0.6f);
    EXPECT_TRUE(this->Heard().empty()) << "a looping effect is example enough";

    // an example changes no switch: volume 0 still leaves music on
    this->sounds->PlaySound(2, "theme", 0.0f, 0);
    this->Heard();
    // Music is busy with the theme, so no example starts. The volume of 0 does not switch music
    // off here, as ActivateSubsystemWithVolume would.
    this->sounds->PlayVolumeExample(2, 0.0f);
    EXPECT_TRUE(this->Heard().empty());
    EXPECT_TRUE(this->sounds->IsCategoryEnabled("Music"));
    // Clears the theme so that music is no longer busy. Without this step the examples below would
    // stay silent as well.
    this->sounds->StopAllSounds();
    this->Heard();
    this->sounds->PlayVolumeExample(2, 0.7f);
    this->sounds->PlayVolumeExample(2, 0.8f);
    EXPECT_EQ(Strings{"start Title Theme"}, this->Heard()) << "a running music example keeps playing";
    EXPECT_FALSE(this->sounds->IsSoundPlaying(2, "Title Theme")) << "examples are not tracked";
}

// Sound objects in the world play on their own and are not among the manager's tracked sounds, so
// the busy check has to look at them too.
TEST_F(AudioManagerTest, AnActiveMusicObjectThatPlaysKeepsTheMusicExampleQuiet)
{
    // Held for the whole test; the pointer is not used again, but it keeps the audio server alive
    // for the sound object.
    Ptr<Audio::Server> audio = Audio::Server::Create();
    Ptr<Game::Entity> radio = this->SoundObject("Radio", "hum", "Music");
    Properties::SoundObjectProperty* prop = static_cast<Properties::SoundObjectProperty*>(
        radio->FindProperty(Properties::SoundObjectProperty::RTTI));
    // The category is read in OnLoad, and the cue starts in the first OnBeginFrame, so the two
    // must be called in this order.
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
    // Clearing Active takes the object out of the count even though its cue has not been stopped:
    // the record below holds the example's start and no stop of 'hum'.
    EXPECT_FALSE(this->sounds->IsSubsystemBusy(2));
    this->sounds->PlayVolumeExample(2, 0.5f);
    EXPECT_EQ(Strings{"start Title Theme"}, this->Heard());
    this->entityManager->RemoveEntity(radio);
}

// With the sound-object flag set, an action is passed to the object that has the cue. The cue's
// name alone finds it: the action says 'Music' while the object's category is 'Atmo', and it plays
// all the same.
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

    // The same action is used again with a cue no object has. That is a slip to be logged and not
    // a reason to stop the program.
    stop->SetSoundName("gull");
    this->sounds->HandleMessage(stop);
    EXPECT_TRUE(this->Heard().empty());
    // Asserted, because the last message is read next and an empty log has none.
    ASSERT_FALSE(this->messageLog.messages.empty());
    EXPECT_EQ("VekAudioManager: no sound object plays the cue 'gull'\n", this->messageLog.messages.back());
    this->entityManager->RemoveEntity(sea);
}

// A subsystem name that is not known turns into InvalidCategory, which the manager refuses by
// stopping instead of playing the cue somewhere else.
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
    // Without the sound-object flag the action stops the manager's own tracked cue by its name,
    // which is heard as a release.
    this->sounds->HandleMessage(stop);
    EXPECT_EQ(Strings{"release theme"}, this->Heard());
}

// The profile's volumes both ways: 0 read keeps speech on but switches music and effects off, and
// what is saved at exit is 0 for each.
TEST_F(AudioManagerTest, VolumesOfZeroReadAndSaveAsZeroAndOnlySpeechStaysOn)
{
    // Zero is written in two ways, as '0' and as '0.000000'. Both are read as the same number, and
    // all three are saved in the longer form.
    this->Profile({{"MusicVolume", "0"}, {"EffectVolume", "0.000000"}, {"SpeechVolume", "0"}});
    this->sounds->ApplyProfileVolumes();
    const struct
    {
        const char* key;
        const char* categoryName;
        int channel;
        bool activeAtZero;
    } rows[] = {{"SpeechVolume", "Dialog", 0, true}, {"EffectVolume", "Effect", 1, false},
                {"MusicVolume", "Music", 2, false}};
    Loader::UserProfile* profile = this->loader->GetUserProfile();
    // The volumes are not among the arguments; they reach the profile from what the manager holds
    // at this moment, so they must have been applied before.
    Game::VekUserProfile::SaveSettings(profile, 1024, 768, true, "High", false);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.key);
        // Only dialog stays enabled at 0. The saved text is still zero for it, so the switch and
        // the volume must not be confused when saving.
        EXPECT_EQ(row.activeAtZero, this->sounds->IsCategoryEnabled(row.categoryName));
        EXPECT_EQ(0.0f, this->sounds->GetVolume(row.channel));
        EXPECT_EQ("0.000000", std::string(profile->GetStream().GetString(row.key).Get()));
    }
}

// One table for both directions: a channel drives its engine category's master volume, and every
// sound category of the channel reads the channel's volume back.
TEST_F(AudioManagerTest, ChannelsAndCategoriesMapBothWays)
{
    // The three volumes differ from one another, so a category that read the wrong channel would
    // show a wrong number.
    const struct
    {
        int channel;
        int engineCategory;
        std::vector<int> categories;
        float volume;
    } rows[] = {{0, zAudioServer3::Speech, {0}, 0.3f},
                {1, zAudioServer3::Effect, {1, 7}, 0.4f},
                {2, zAudioServer3::Music, {2, 4, 5, 6}, 0.6f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.channel);
        this->sounds->ActivateSubsystemWithVolume(row.channel, row.volume);
        EXPECT_EQ(row.volume, this->engine->GetMasterVolume(row.engineCategory));
        for (int category : row.categories)
        {
            EXPECT_EQ(row.channel, VekAudioManager::SubsystemOf(category)) << category;
            EXPECT_EQ(row.volume, this->sounds->GetVolume(category)) << category;
        }
    }
    // These codes belong to no channel and must give InvalidCategory rather than fall back to one
    // of the three.
    for (int category : {3, 8, -1})
    {
        EXPECT_EQ(VekAudioManager::InvalidCategory, VekAudioManager::SubsystemOf(category)) << category;
    }
}

// The options' way out: a cancelled drag puts the volume back without restarting anything, the
// examples stop when the options close and are only let go when they open.
TEST_F(AudioManagerTest, OptionsPutVolumesBackAndStopOrForgetTheirExamples)
{
    // Sets the volume that is later put back. The example then moves the engine's volume and the
    // manager's to 0.2, just as dragging a slider would.
    this->sounds->ActivateSubsystemWithVolume(2, 0.9f);
    this->sounds->PlayVolumeExample(2, 0.2f);
    EXPECT_EQ(0.2f, this->engine->GetMasterVolume(zAudioServer3::Music));
    EXPECT_EQ(0.2f, this->sounds->GetSubsystemVolume(2));
    this->Heard();
    // SetSubsystemVolume changes the number in both places without restarting sounds, which is the
    // difference from ActivateSubsystemWithVolume. The running example is still there afterwards
    // and is stopped separately.
    this->sounds->SetSubsystemVolume(2, 0.9f);
    EXPECT_EQ(0.9f, this->engine->GetMasterVolume(zAudioServer3::Music));
    EXPECT_EQ(0.9f, this->sounds->GetVolume(2));
    EXPECT_TRUE(this->Heard().empty()) << "putting back restarts nothing";
    this->sounds->StopVolumeExamples();
    EXPECT_EQ(Strings{"stop Title Theme"}, this->Heard());

    this->sounds->PlayVolumeExample(0, 0.5f);
    this->Heard();
    // Forgetting drops the manager's hold on the example without stopping it, so the later
    // StopVolumeExamples finds nothing and the line is left to end by itself.
    this->sounds->ForgetVolumeExamples();
    EXPECT_TRUE(this->Heard().empty()) << "an opening options screen lets the example play out";
    this->sounds->StopVolumeExamples();
    EXPECT_TRUE(this->Heard().empty()) << "a forgotten example is no longer the options' to stop";
}
}
