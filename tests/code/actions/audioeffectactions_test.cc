// The audio and visual-effect actions on the item tests' world, with the engine's XACT server
// playing the sample's banks (silently under the dummy driver), the game's audio manager and
// the effect server with the sample's effect bank; and the audio manager's own rules: which
// cues it plays, tracks and queues.
#include <gtest/gtest.h>

#include "actions/audio/playsound.h"
#include "actions/audio/playsteps.h"
#include "actions/audio/startsoundobject.h"
#include "actions/audio/stopsound.h"
#include "actions/audio/stopsoundobject.h"
#include "audio3/zxactsound3.h"
#include "actions/effects/playvisualeffect.h"
#include "file/zfileserver2.h"
#include "game/inputtimesource.h"
#include "itemworld.h"
#include "managers/audio/vekaudiomanager.h"
#include "pelluvia/managers/samplebanks.h"
#include "properties/audio/groundtypesoundproperty.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "vfx/effect.h"
#include "vfx/graphicseffect.h"
#include "vfx/server.h"

namespace audioeffecttest
{
// the ground property with the ground given by the test instead of a physics ray
class FixedGround : public Properties::GroundTypeSoundProperty
{
    // Declares the run-time class data that FixedGround::Create() in Walker() relies on; it pairs
    // with the FOUNDATION_IMPLEMENT_CLASS below, so the two have to change together.
    FOUNDATION_DECLARE_CLASS(FixedGround);

public:
    Game::Entity* GetGroundEntity() const override { return this->ground; }
    // A plain pointer that holds no reference: the test has to keep its own Ptr to the ground for
    // as long as the walker may be asked for it. Null means that no ground is under the character.
    Game::Entity* ground = nullptr;
};
}
// Stands outside the namespace and so spells the class out in full. The last argument names the
// parent class, which has to match the C++ base.
FOUNDATION_IMPLEMENT_CLASS(audioeffecttest::FixedGround, "AudioEffectTest::FixedGround",
                           Properties::GroundTypeSoundProperty);

namespace
{
using audioeffecttest::FixedGround;

// Adds sound and effects to the item world. SetUp() builds from the bottom up (item world,
// variable server, sample banks, audio manager, effect server) and TearDown() goes back the other
// way. Tests make grounds and walkers with the helpers, run actions made from command texts, and
// then look at the audio manager, the effect server, or the console, log and heard messages that
// the base fixture records.
class AudioEffectActionTest : public itemtest::ItemWorldTest
{
protected:
    void SetUp() override
    {
        // Has to come first: the kernel server used in the next lines belongs to the base fixture.
        itemtest::ItemWorldTest::SetUp();
        // Created only when the path is still free, so that a variable server which is already
        // there stays in use.
        if (0 == this->ks->Lookup("/sys/servers/variable"))
        {
            // the effects' shader variables
            this->ks->New("zvariableserver", "/sys/servers/variable");
        }
        zFileServer2::Instance()->SetAssign("export", BRINHOLT_DATA_DIR "/export");
        this->banks.Open();
        // A fatal assertion leaves just the function it stands in, so a failure inside Open()
        // would let SetUp() run on. Returning here leaves sounds and vfx null, which TearDown()
        // allows for.
        if (this->HasFatalFailure())
        {
            return;
        }
        this->sounds = Managers::VekAudioManager::Create();
        this->sounds->OnActivate();
        this->vfx = VFX::Server::Create();
        this->vfx->Open();
        this->vfx->LoadEffectBank(BRINHOLT_DATA_DIR "/data/tables/effects.xml");
    }
    void TearDown() override
    {
        // Null when SetUp() gave up on the banks, as gtest still calls TearDown() after a fatal
        // failure in SetUp().
        if (this->vfx.isvalid())
        {
            this->vfx->Close();
            this->vfx = 0;
        }
        // Also null after the test that takes the audio manager away itself; the check keeps it
        // from being deactivated a second time.
        if (this->sounds.isvalid())
        {
            this->sounds->OnDeactivate();
            this->sounds = 0;
        }
        // Closed after the audio manager has been deactivated and let go, since the manager plays
        // cues out of these banks, and before the base fixture takes its world down.
        this->banks.Close();
        itemtest::ItemWorldTest::TearDown();
    }
    // a ground entity of the name and ground type
    Ptr<Game::Entity> Ground(const char* name, const char* type)
    {
        Ptr<Game::Entity> ground = this->Marker(name);
        Attr::AttributeTable* table = ground->GetAttrTable();
        // The check lets the helper run more than once in a test, as the footstep tests do,
        // without adding a column that the table already has.
        if (!table->HasColumn(Attr::GroundTypeName))
        {
            table->AddColumn(Attr::GroundTypeName);
        }
        ground->SetString(Attr::GroundTypeName, type);
        return ground;
    }
    // a character of the name standing on the ground (none: no ground under it)
    Ptr<Game::Entity> Walker(const char* name, Game::Entity* ground)
    {
        // The property goes to the entity as a plain pointer in the list below; the test keeps no
        // reference to it and reaches it no more after this helper.
        FixedGround* feet = FixedGround::Create();
        feet->ground = ground;
        return this->Entity("Item", name, "", {feet});
    }
    static zString CueOf(const char* cmd, Game::Entity* walker)
    {
        // The Ptr takes its own reference while the temporary that MakeAction() returned is still
        // alive, that is, until the end of this statement. Keeping the bare pointer instead would
        // leave it dangling on the next line. The action is not executed: the cue name needs just
        // the entity and the two flags.
        Ptr<Actions::PlaySteps> steps = static_cast<Actions::PlaySteps*>(MakeAction(cmd).get());
        steps->SetEntity(walker);
        return steps->CueName();
    }
    // a visual effect attached to the server, the last one
    VFX::Effect* LastEffect() const
    {
        // Takes the effect with the highest index for the newest one, so call it straight after
        // the action under test. The result is a plain pointer, null when the server has no
        // effects; keep no hold on it past the effect's life.
        const int n = this->vfx->GetNumEffects();
        return (n > 0) ? this->vfx->GetEffectAt(n - 1) : nullptr;
    }

    sampletest::SampleBanks banks;
    Ptr<Managers::VekAudioManager> sounds;
    Ptr<VFX::Server> vfx;
};

TEST_F(AudioEffectActionTest, CommandTextsReadTheirArgumentsDefaultsAndSaveTheirFields)
{
    struct Row
    {
        const char* cmd;
        const char* saved;
    };
    // The saved text starts with the class name, the entity ("none*" as none is set yet) and the
    // duration, followed by the action's own fields. A text field ends in "*", so the PlaySteps
    // row without "who" shows a lone "*" there, while "yes" and "no" come back as true and false.
    const Row rows[] = {
        {"StartSoundObject soundObjectName=Sea belongsToSubsystem=Ambient",
         "Actions::StartSoundObject;none*;0.000000;Sea*;Ambient*;"},
        {"StopSoundObject soundObjectName=Sea", "Actions::StopSoundObject;none*;0.000000;Sea*;"},
        {"PlaySteps isUp=true isShort=false", "Actions::PlaySteps;none*;0.000000;*;true;false;"},
        {"PlaySteps who=Tobin isUp=no isShort=yes", "Actions::PlaySteps;none*;0.000000;Tobin*;false;true;"},
        {"PlayVisualEffect effect=dust_puff target=GardenGate fixedPosition=true offX=1 offY=2 offZ=3",
         "Actions::PlayVisualEffect;none*;0.000000;true;dust_puff*;1.000000;2.000000;3.000000;GardenGate*;"},
        // two of three offsets: none is taken
        {"PlayVisualEffect effect=dust_puff offX=1 offY=2",
         "Actions::PlayVisualEffect;none*;0.000000;false;dust_puff*;0.000000;0.000000;0.000000;*;"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        this->ExpectSaved(row.cmd, row.saved);
    }
    // A missing required argument already ends the program while the command text is read; none of
    // these three actions is executed.
    EXPECT_ENGINE_DEATH(this->MakeAction("StartSoundObject soundObjectName=Sea"), "'belongsToSubsystem' not found");
    EXPECT_ENGINE_DEATH(this->MakeAction("PlaySteps isUp=true"), "'isShort' not found");
    EXPECT_ENGINE_DEATH(this->MakeAction("PlayVisualEffect target=Gate"), "'effect' not found");
}

TEST_F(AudioEffectActionTest, AFootstepsCueIsTheGroundTypeThenUpOrDownThenShortOrLong)
{
    struct Row
    {
        const char* ground;   // the ground's name, or none
        const char* cmd;
        const char* cue;
    };
    const Row rows[] = {
        {"floor", "PlaySteps isUp=true isShort=false", "wood_hoch_lang"},
        {"floor", "PlaySteps isUp=false isShort=true", "wood_runter_kurz"},
        // up the two steep staircases a step is shortened once more, down it is not
        {"mesh_treppe_bug", "PlaySteps isUp=true isShort=false", "wood_hoch_lang_kurz"},
        {"mesh_treppe_heck_kombuese", "PlaySteps isUp=true isShort=true", "wood_hoch_kurz_kurz"},
        {"mesh_treppe_bug", "PlaySteps isUp=false isShort=false", "wood_runter_lang"},
        // no ground under the character: the suffixes alone
        {nullptr, "PlaySteps isUp=false isShort=false", "_runter_lang"},
        {nullptr, "PlaySteps isUp=true isShort=true", "_hoch_kurz"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.ground ? row.ground : "no ground") + ": " + row.cmd);
        // Held in a local Ptr through the loop body because the walker's property keeps just a
        // plain pointer. The ground type is "wood" in each row with a ground, so differences
        // between those cues come from the ground's name and the two flags.
        Ptr<Game::Entity> ground = row.ground ? this->Ground(row.ground, "wood") : Ptr<Game::Entity>();
        // Each round makes another "Tobin". The namesakes do no harm, as CueOf() is handed the
        // entity itself and looks nobody up by name.
        Ptr<Game::Entity> walker = this->Walker("Tobin", ground.get_unsafe());
        EXPECT_STREQ(row.cue, CueOf(row.cmd, walker).Get());
    }
    // a character without the ground property: the suffixes alone as well
    Ptr<Game::Entity> plain = this->Marker("Stone");
    EXPECT_STREQ("_hoch_lang", CueOf("PlaySteps isUp=true isShort=false", plain).Get());
}

TEST_F(AudioEffectActionTest, PlayStepsPlaysForWhoUnderTheActionDummyAndIgnoresWhoOtherwise)
{
    Ptr<Game::Entity> gravel = this->Ground("path", "gravel");
    Ptr<Game::Entity> wood = this->Ground("floor", "wood");
    Ptr<Game::Entity> tobin = this->Walker("Tobin", gravel);
    Ptr<Game::Entity> mara = this->Walker("Mara", wood);
    Ptr<Game::Entity> dummy = Game::Entity::Create();
    // The category is what makes PlaySteps turn to its "who" argument; with Mara's entity below,
    // the same command text leaves "who" aside.
    dummy->SetCategory("ActionDummy");

    Ptr<Actions::Action> underDummy = this->MakeAction("PlaySteps who=Tobin isUp=true isShort=true");
    underDummy->SetEntity(dummy);
    underDummy->Execute();
    // Execute() hands the action over to the entity it found, so afterwards GetEntity() gives
    // Tobin and no longer the dummy.
    EXPECT_EQ(tobin.get_unsafe(), underDummy->GetEntity());
    // the sample bank's footstep: a tenth of a second on gravel
    EXPECT_GT(this->sounds->GetCurrentEffectDuration(), 0.0f);

    Ptr<Actions::Action> onMara = this->MakeAction("PlaySteps who=Tobin isUp=true isShort=true");
    onMara->SetEntity(mara);
    onMara->Execute();
    EXPECT_EQ(mara.get_unsafe(), onMara->GetEntity()) << "an ordinary entity keeps the action";

    // nobody of the name: nothing, and the dummy keeps the action
    Ptr<Actions::Action> nobody = this->MakeAction("PlaySteps who=Nobody isUp=true isShort=true");
    nobody->SetEntity(dummy);
    nobody->Execute();
    EXPECT_EQ(dummy.get_unsafe(), nobody->GetEntity());
    // No entity was set at all here, neither a dummy nor a walker. The command text is complete,
    // so it is Execute() that ends the program.
    EXPECT_ENGINE_DEATH(this->MakeAction("PlaySteps isUp=true isShort=true")->Execute(), "HasEntity");
}

TEST_F(AudioEffectActionTest, TheSoundObjectActionsReachTheFirstNamesakeLogAndPrint)
{
    // The first Sea accepts both messages, the second just the start message. One heard line for
    // the start therefore shows that the action stops at the first namesake, although the second
    // could have taken it too.
    Ptr<Game::Entity> sea = this->Item("Sea", "", {&Actions::StartSoundObject::Id, &Actions::StopSoundObject::Id});
    this->Item("Sea", "", {&Actions::StartSoundObject::Id});
    this->MakeAction("StartSoundObject soundObjectName=Sea belongsToSubsystem=Ambient")->Execute();
    this->MakeAction("StopSoundObject soundObjectName=Sea")->Execute();
    EXPECT_EQ((Strings{"Sea:Actions::StartSoundObject Visible=1", "Sea:Actions::StopSoundObject Visible=1"}),
              this->heard);
    // Finding several entities is logged but does not hold the action back: the message was still
    // delivered and the console line printed.
    EXPECT_EQ((Strings{"StartSoundObject: There are more than one entity with name Sea\n",
                       "StopSoundObject: There are more than one entity with name Sea\n"}),
              this->messageLog.messages);
    EXPECT_EQ((Strings{"Sound triggered =Sea subsystem =Ambient", "Sound object stopped =Sea"}), this->console->lines);

    // The lists grow over the whole test, so they are emptied to let the second half compare them
    // in full.
    this->heard.clear();
    this->console->lines.clear();
    this->messageLog.messages.clear();
    this->MakeAction("StopSoundObject soundObjectName=Bell")->Execute();
    this->MakeAction("StartSoundObject soundObjectName=Bell belongsToSubsystem=Effect")->Execute();
    // With no entity of the name the action ends after its log entry: no message is sent, and
    // unlike the case with two namesakes nothing is printed on the console.
    EXPECT_TRUE(this->heard.empty());
    EXPECT_TRUE(this->console->lines.empty());
    EXPECT_EQ((Strings{"StopSoundObject: There is no entity with name Bell\n",
                       "StartSoundObject: There is no entity with name Bell\n"}),
              this->messageLog.messages);
}

TEST_F(AudioEffectActionTest, AFixedEffectStandsAtTheTargetsPlaceUnturnedAndAnotherFollowsIt)
{
    Ptr<Game::Entity> gate = this->Marker("GardenGate");
    if (!gate->GetAttrTable()->HasColumn(Attr::Transform))
    {
        gate->GetAttrTable()->AddColumn(Attr::Transform);
    }
    // A quarter turn about y, then a move to (10, 0, 4). The turn is there to tell the two ways of
    // adding the offset apart: unturned, (1, 0, 0) leads to (11, 0, 4); turned with the gate it
    // would point along z and leave x at 10.
    matrix44 turned;
    turned.rotate_y(1.5707964f);
    turned.translate(vector3(10.0f, 0.0f, 4.0f));
    gate->SetMatrix44(Attr::Transform, turned);

    this->MakeAction("PlayVisualEffect effect=dust_puff target=GardenGate fixedPosition=true offX=1 offY=0 offZ=0")
        ->Execute();
    VFX::Effect* fixed = this->LastEffect();
    ASSERT_NE(nullptr, fixed);
    // A fixed effect is not tied to the target: the place is worked out once, when the action
    // runs. The second effect, without fixedPosition, carries the gate as its entity instead.
    EXPECT_EQ(nullptr, fixed->GetEntity());
    EXPECT_TRUE(vector3(11.0f, 0.0f, 4.0f).isequal(fixed->GetTransform().translation(), 0.001f));

    this->MakeAction("PlayVisualEffect effect=dust_puff target=GardenGate offX=1 offY=0 offZ=0")->Execute();
    VFX::Effect* following = this->LastEffect();
    // Fatal on purpose: if no second effect was attached, LastEffect() would still give the first,
    // and the check below would look at the wrong one.
    ASSERT_NE(fixed, following);
    EXPECT_EQ(gate.get_unsafe(), following->GetEntity());

    // an unknown target: nothing; an unknown effect: logged
    const int before = this->vfx->GetNumEffects();
    this->MakeAction("PlayVisualEffect effect=dust_puff target=Nobody")->Execute();
    this->MakeAction("PlayVisualEffect effect=no_such_effect target=GardenGate")->Execute();
    EXPECT_EQ(before, this->vfx->GetNumEffects());
    ASSERT_FALSE(this->messageLog.messages.empty());
    EXPECT_NE(std::string::npos, this->messageLog.messages.back().find("no_such_effect"));
    // The target may be left out of the command text, as the table of saved texts shows, but not
    // when the action is executed.
    EXPECT_ENGINE_DEATH(this->MakeAction("PlayVisualEffect effect=dust_puff")->Execute(), "this->effectTarget.IsValid");
}
}

TEST_F(AudioEffectActionTest, TheAudioManagerMapsCategoryCodesAndNamesToItsSubsystems)
{
    using Managers::VekAudioManager;
    // Read together with the next array, index by index: 0 gives 0; 1 and 7 give 1; 2, 4, 5 and 6
    // give 2. The codes 3, 8 and -1 belong to none of these and give 8. The loop bound is written
    // out, so it has to grow with the arrays.
    const int codes[] = {0, 1, 7, 2, 4, 5, 6, 3, 8, -1};
    const int subsystems[] = {0, 1, 1, 2, 2, 2, 2, 8, 8, 8};
    for (int i = 0; i < 10; i++)
    {
        SCOPED_TRACE(codes[i]);
        EXPECT_EQ(subsystems[i], VekAudioManager::SubsystemOf(codes[i]));
    }
    // The names are matched with their case: "Effect" gives 1 but "effect" gives 8, the same
    // result as for a code without a subsystem.
    const char* names[] = {"Dialog", "Effect", "GuiEffect", "Music", "Ambient", "Atmo", "GuiAtmo", "effect", ""};
    const int channels[] = {0, 1, 1, 2, 2, 2, 2, 8, 8};
    for (int i = 0; i < 9; i++)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(channels[i], VekAudioManager::CategoryToChannel(names[i]));
    }
}

TEST_F(AudioEffectActionTest, ALoopingCueIsTrackedOnceAndDummyOrASwitchedOffSubsystemPlaysNothing)
{
    // the sea loops until stopped: tracked, and not started a second time
    this->sounds->PlaySound(1, "sea_loop", 0.0f, 0);
    this->sounds->PlaySound(1, "sea_loop", 0.0f, 0);
    EXPECT_TRUE(this->sounds->IsSoundPlaying(1, "sea_loop"));
    EXPECT_TRUE(this->sounds->IsSoundPlaying(7, "sea_loop")) << "the GUI effects share the subsystem";
    EXPECT_FALSE(this->sounds->IsSoundPlaying(2, "sea_loop"));
    // Also sets the stage for the end of the test: as the loop no longer plays, a later "not
    // playing" can tell that the switched-off subsystem refused to start it.
    this->sounds->StopAllSounds();
    EXPECT_FALSE(this->sounds->IsSoundPlaying(1, "sea_loop"));

    // a one-shot effect is not tracked, but its length is kept
    this->sounds->PlaySound(1, "bell", 0.0f, 0);
    EXPECT_FALSE(this->sounds->IsSoundPlaying(1, "bell"));
    EXPECT_NEAR(250.0f, this->sounds->GetCurrentEffectDuration(), 1.0f);

    // The cue name "dummy" stands for no sound. The length kept from the bell serves as the
    // witness: it would have changed if another effect had been started.
    this->sounds->PlaySound(1, "dummy", 0.0f, 0);
    EXPECT_NEAR(250.0f, this->sounds->GetCurrentEffectDuration(), 1.0f) << "nothing was started";
    // Subsystem 1 is the one that the name "Effect" maps to; "Music" maps to 2 and so stays
    // enabled.
    this->sounds->SetSubsystemEnabled(1, false);
    EXPECT_FALSE(this->sounds->IsCategoryEnabled("Effect"));
    EXPECT_TRUE(this->sounds->IsCategoryEnabled("Music"));
    this->sounds->PlaySound(1, "sea_loop", 0.0f, 0);
    EXPECT_FALSE(this->sounds->IsSoundPlaying(1, "sea_loop"));
}

TEST_F(AudioEffectActionTest, DelayedCuesStartOnePerFrameOnceTheirTimeHasCome)
{
    Ptr<Game::InputTimeSource> input = Game::InputTimeSource::Create();
    input->UpdateTime(0.0);
    // The same cue waits in two subsystems, which keeps the entries apart. The first one queued is
    // due later (1.0 against 0.5), so the test can tell the order of queueing from the order of
    // due times.
    this->sounds->PlaySound(1, "sea_loop", 1.0f, 0);
    this->sounds->PlaySound(2, "sea_loop", 0.5f, 0);
    this->sounds->OnFrame();
    EXPECT_FALSE(this->sounds->IsSoundPlaying(1, "sea_loop"));
    EXPECT_FALSE(this->sounds->IsSoundPlaying(2, "sea_loop"));
    // Both delays have now run out. The next OnFrame() takes the entry with delay 1.0, as it
    // stands first in the queue, and leaves the one with 0.5 for the frame after it.
    input->UpdateTime(2.0);
    this->sounds->OnFrame();
    EXPECT_TRUE(this->sounds->IsSoundPlaying(1, "sea_loop")) << "the earlier queued first";
    EXPECT_FALSE(this->sounds->IsSoundPlaying(2, "sea_loop")) << "one per frame";
    this->sounds->OnFrame();
    EXPECT_TRUE(this->sounds->IsSoundPlaying(2, "sea_loop"));
    // The cue loops until it is stopped, so the test ends it itself.
    this->sounds->StopAllSounds();
}

namespace
{
TEST_F(AudioEffectActionTest, TheSoundAndStopEffectActionsReadTheirArgumentsAndSaveTheirFields)
{
    struct Row
    {
        const char* cmd;
        const char* saved;
    };
    const Row rows[] = {
        {"PlaySound soundName=bell belongsToSubsystem=Effect",
         "Actions::PlaySound;none*;0.000000;bell*;Effect*;false;+*;0.000000;"},
        // the delay after the later fields' mark: a sound that waits keeps its delay
        {"PlaySound soundName=Sea belongsToSubsystem=Atmo isSoundObject=true delay=2",
         "Actions::PlaySound;none*;0.000000;Sea*;Atmo*;true;+*;2.000000;"},
        {"StopSound soundName=bell isSoundObject=false", "Actions::StopSound;none*;0.000000;bell*;false;"},
        {"StopVisualEffect effect=dust_puff", "Actions::StopVisualEffect;none*;0.000000;dust_puff*;"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.cmd);
        this->ExpectSaved(row.cmd, row.saved);
    }
    Ptr<Actions::PlaySound> delayed =
        static_cast<Actions::PlaySound*>(this->MakeAction("PlaySound soundName=a belongsToSubsystem=Music delay=2").get());
    EXPECT_EQ(2.0f, delayed->GetDelay());
    // Left out of the command text, isSoundObject is false for PlaySound; StopSound has no such
    // default and ends the program without the argument.
    EXPECT_FALSE(delayed->IsSoundObject());
    EXPECT_ENGINE_DEATH(this->MakeAction("PlaySound soundName=bell"), "'belongsToSubsystem' not found");
    EXPECT_ENGINE_DEATH(this->MakeAction("PlaySound belongsToSubsystem=Effect"), "'soundName' not found");
    EXPECT_ENGINE_DEATH(this->MakeAction("StopSound soundName=bell"), "'isSoundObject' not found");
    EXPECT_ENGINE_DEATH(this->MakeAction("StopVisualEffect"), "'effect' not found");
    // The setters refuse an empty name by themselves, so an action put together in code is held to
    // the same rule as one read from a command text.
    EXPECT_ENGINE_DEATH(Actions::PlaySound::Create()->SetSoundName(""), "s.IsValid()");
    EXPECT_ENGINE_DEATH(Actions::StopSound::Create()->SetSoundName(""), "s.IsValid()");
}

TEST_F(AudioEffectActionTest, PlaySoundPrintsAtOnceAndADelayedCueStartsOnInputTime)
{
    Ptr<Game::InputTimeSource> input = Game::InputTimeSource::Create();
    // Time already runs when the action is executed, so the delay has to count from that moment:
    // 1.9 after it the cue still waits, and 1.9 + 0.1 = 2.0 is enough to start it.
    input->UpdateTime(10.0);
    this->MakeAction("PlaySound soundName=sea_loop belongsToSubsystem=Music delay=2")->Execute();
    // The line is printed when the action runs, not when the sound begins, so it is there two
    // seconds ahead of the cue.
    EXPECT_EQ(Strings{"Sound triggered =sea_loop subsystem =Music"}, this->console->lines);
    EXPECT_FALSE(this->sounds->IsSoundPlaying(2, "sea_loop"));
    // the time source adds frame times
    input->UpdateTime(1.9);
    this->sounds->OnFrame();
    EXPECT_FALSE(this->sounds->IsSoundPlaying(2, "sea_loop"));
    input->UpdateTime(0.1);
    this->sounds->OnFrame();
    EXPECT_TRUE(this->sounds->IsSoundPlaying(2, "sea_loop"));

    // switched off meanwhile: never
    this->MakeAction("PlaySound soundName=bell belongsToSubsystem=Ambient delay=1")->Execute();
    // "Ambient" maps to subsystem 2, so the volume of 0 hits the waiting cue's own subsystem after
    // it was queued and before its delay of 1 has passed.
    this->sounds->ActivateSubsystemWithVolume(2, 0.0f);
    input->UpdateTime(2.0);
    this->sounds->OnFrame();
    EXPECT_FALSE(this->sounds->IsSoundPlaying(2, "bell"));
    this->sounds->StopAllSounds();
}

// A world without the audio manager (a tool, a test of other things) hears nothing, and the
// story goes on.
TEST_F(AudioEffectActionTest, PlaySoundWithoutTheAudioManagerPlaysNothingAndStillPrints)
{
    this->sounds->OnDeactivate();
    this->sounds = 0;
    // Makes sure that the fixture held the last reference; with another one left, the action would
    // still find a manager and the test would show nothing.
    ASSERT_FALSE(Managers::VekAudioManager::HasInstance());
    this->MakeAction("PlaySound soundName=bell belongsToSubsystem=Effect")->Execute();
    EXPECT_EQ(Strings{"Sound triggered =bell subsystem =Effect"}, this->console->lines);
}

TEST_F(AudioEffectActionTest, StopSoundStopsTheTrackedCueAndPrintsAlsoWhenNothingIsTracked)
{
    this->MakeAction("PlaySound soundName=sea_loop belongsToSubsystem=Effect")->Execute();
    EXPECT_TRUE(this->sounds->IsSoundPlaying(1, "sea_loop"));
    this->MakeAction("StopSound soundName=sea_loop isSoundObject=false")->Execute();
    EXPECT_FALSE(this->sounds->IsSoundPlaying(1, "sea_loop"));
    this->MakeAction("StopSound soundName=never_played isSoundObject=false")->Execute();
    EXPECT_EQ((Strings{"Sound triggered =sea_loop subsystem =Effect", "Sound stopped =sea_loop",
                       "Sound stopped =never_played"}),
              this->console->lines);
}

TEST_F(AudioEffectActionTest, OfTwoEffectsOfOneNameStopVisualEffectEndsTheFirst)
{
    // The test keeps references of its own, so that IsFinished() can still be asked after the
    // server has dropped the effect from its list.
    Ptr<VFX::GraphicsEffect> first = this->vfx->CreateEffect("dust_puff", matrix44::identity);
    Ptr<VFX::GraphicsEffect> second = this->vfx->CreateEffect("dust_puff", matrix44::identity);
    ASSERT_TRUE(first.isvalid());
    this->vfx->AttachEffect(first);
    this->vfx->AttachEffect(second);
    const int before = this->vfx->GetNumEffects();
    this->MakeAction("StopVisualEffect effect=dust_puff")->Execute();
    ASSERT_EQ(before - 1, this->vfx->GetNumEffects());
    // The count alone would not tell which of the two went; this check and the two after it show
    // that it was the one attached first.
    EXPECT_TRUE(first->IsFinished());
    EXPECT_FALSE(second->IsFinished());
    EXPECT_EQ(second.get_unsafe(), this->LastEffect());
    // an unknown name: nothing
    this->MakeAction("StopVisualEffect effect=no_such_effect")->Execute();
    EXPECT_EQ(before - 1, this->vfx->GetNumEffects());
    // Stopping an effect prints nothing, whether or not one was found, where StopSound prints its
    // line in both cases.
    EXPECT_TRUE(this->console->lines.empty());
}

TEST_F(AudioEffectActionTest, TheSampleBanksPlayTheTitleThemeAndKeepTheChapterJingleOverALoad)
{
    EXPECT_NEAR(500.0f, this->sounds->GetCueDuration("Title Theme"), 1.0f);
    EXPECT_NEAR(300.0f, this->sounds->GetCueDuration("kapiteljingle"), 1.0f);
    this->sounds->PlaySound(2, "Title Theme", 0.0f, 0);
    // Code 7 shares subsystem 1 with the effects, which is why GetSound() below asks for the
    // jingle under 1.
    this->sounds->PlaySound(7, "kapiteljingle", 0.0f, 0);
    this->sounds->PlaySound(1, "sea_loop", 0.0f, 0);
    ASSERT_TRUE(this->sounds->IsSoundPlaying(2, "Title Theme"));
    zXACTSound3* jingle = static_cast<zXACTSound3*>(this->sounds->GetSound(1, "kapiteljingle"));
    ASSERT_NE(nullptr, jingle);
    EXPECT_EQ(255, jingle->GetLoopCount());
    // The jingle and the sea loop play in the same subsystem, yet just the sea loop is stopped:
    // the load spares the jingle by its cue, not by its subsystem.
    this->sounds->OnLoad();
    EXPECT_TRUE(this->sounds->IsSoundPlaying(1, "kapiteljingle"));
    EXPECT_FALSE(this->sounds->IsSoundPlaying(1, "sea_loop"));
    // Asks the sound object fetched before the load, so it shows that the same sound plays on
    // rather than a new one started under the same cue name.
    EXPECT_TRUE(jingle->IsPlaying());
    this->sounds->StopAllSounds();
}
}
