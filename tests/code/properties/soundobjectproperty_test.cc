// The sound-object property on the stand-in XACT server (fakexactserver.h): which category it
// plays on, how it keeps its cue playing, and how the sound actions switch it.
#include "properties/audio/soundobjectproperty.h"

#include <gtest/gtest.h>

#include "actions/audio/playsound.h"
#include "actions/audio/startsoundobject.h"
#include "actions/audio/stopsound.h"
#include "actions/audio/stopsoundobject.h"
#include "audio/entity.h"
#include "audio/server.h"
#include "fakexactserver.h"

namespace
{
using audiomanagertest::Strings;

// Fixture for one sound object at a time. Nothing here runs a game loop, so each test calls
// OnBeginFrame itself for every frame it needs. Heard() hands over the notes gathered since its
// last call and empties them, so a bare call to it discards what earlier steps caused.
class SoundObjectTest : public audiomanagertest::AudioWorldTest
{
protected:
    void SetUp() override
    {
        audiomanagertest::AudioWorldTest::SetUp();
        this->audio = Audio::Server::Create();
    }
    void TearDown() override
    {
        // A test that has already removed its object sets this to null, as the category test does
        // after each row, so the entity is not removed twice.
        if (this->object.isvalid())
        {
            this->entityManager->RemoveEntity(this->object);
            this->object = 0;
        }
        // Released before the base class takes its world down, the reverse of the order in SetUp.
        this->audio = 0;
        audiomanagertest::AudioWorldTest::TearDown();
    }
    // a loaded sound object of the cue and category
    Properties::SoundObjectProperty* Make(const char* name, const char* cue, const char* subsystem)
    {
        this->object = this->SoundObject(name, cue, subsystem);
        Properties::SoundObjectProperty* prop = static_cast<Properties::SoundObjectProperty*>(
            this->object->FindProperty(Properties::SoundObjectProperty::RTTI));
        // The property is loaded by hand, and the notes are then drained so that a test's first
        // expectation covers only its own steps.
        prop->OnLoad();
        this->Heard();
        return prop;
    }

    Ptr<Audio::Server> audio;
    Ptr<Game::Entity> object;
};

TEST_F(SoundObjectTest, SoundSubsystemsMapOntoTheAudioManagersCategoryNames)
{
    const struct
    {
        const char* subsystem;
        const char* category;
    } rows[] = {{"", "Effect"},      {"Atmo", "Music"},     {"Ambient", "Music"}, {"GuiAtmo", "Music"},
                {"GuiEffect", "Effect"}, {"Dialog", "Dialog"}, {"Music", "Music"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.subsystem);
        Properties::SoundObjectProperty* prop = this->Make("Sea", "sea_loop", row.subsystem);
        EXPECT_STREQ(row.category, prop->GetCategory().Get());
        // Make overwrites the object, so each row's entity has to leave the world first; TearDown
        // would remove only the last one.
        this->entityManager->RemoveEntity(this->object);
        this->object = 0;
    }
}

TEST_F(SoundObjectTest, AnAtmoObjectPlaysOnTheMusicChannelAndFallsSilentWhenMusicIsOff)
{
    Properties::SoundObjectProperty* prop = this->Make("Sea", "sea_loop", "Atmo");
    // At volume 0 the frame starts no cue; once the volume is 0.5 the next frame starts it, with
    // no reload in between.
    this->sounds->ActivateSubsystemWithVolume(2, 0.0f);
    prop->OnBeginFrame();
    EXPECT_TRUE(this->Heard().empty());
    this->sounds->ActivateSubsystemWithVolume(2, 0.5f);
    prop->OnBeginFrame();
    EXPECT_EQ(Strings{"start sea_loop"}, this->Heard());
    prop->OnBeginFrame();
    EXPECT_TRUE(this->Heard().empty()) << "a playing cue is left alone";
}

TEST_F(SoundObjectTest, StopSoundSilencesALoopingObjectForOneFrameOnly)
{
    Properties::SoundObjectProperty* prop = this->Make("Sea", "sea_loop", "Atmo");
    prop->OnBeginFrame();
    this->Heard();
    // The action releases the cue but leaves the property active, which is why the next frame
    // starts it again.
    this->MakeAction("StopSound soundName=sea_loop isSoundObject=true")->Execute();
    EXPECT_EQ(Strings{"release sea_loop"}, this->Heard());
    EXPECT_TRUE(prop->IsActive());
    prop->OnBeginFrame();
    EXPECT_EQ(Strings{"start sea_loop"}, this->Heard());
}

TEST_F(SoundObjectTest, AfterStopSoundObjectAPlaySoundPlaysOnceAndIsNotRestarted)
{
    Properties::SoundObjectProperty* prop = this->Make("Bell", "bell", "Effect");
    // This clears both the property's flag and the "Active" attribute. The PlaySound below still
    // starts the cue, but with the object inactive no later frame brings it back.
    this->MakeAction("StopSoundObject soundObjectName=Bell")->Execute();
    EXPECT_FALSE(prop->IsActive());
    EXPECT_FALSE(this->object->GetBool(Attr::Active));
    this->MakeAction("PlaySound soundName=bell belongsToSubsystem=Effect isSoundObject=true")->Execute();
    EXPECT_EQ(Strings{"start bell"}, this->Heard());
    this->MakeAction("StopSound soundName=bell isSoundObject=true")->Execute();
    this->Heard();
    prop->OnBeginFrame();
    EXPECT_TRUE(this->Heard().empty()) << "switched off: not started again";

    // StartSoundObject switches it on again and starts it
    this->MakeAction("StartSoundObject soundObjectName=Bell belongsToSubsystem=Effect")->Execute();
    EXPECT_TRUE(prop->IsActive());
    EXPECT_TRUE(this->object->GetBool(Attr::Active));
    // No frame has run since the action, so the start comes from StartSoundObject itself.
    EXPECT_EQ(Strings{"start bell"}, this->Heard());
}

TEST_F(SoundObjectTest, AnotherCueOrAnotherNameLeavesTheObjectAlone)
{
    Properties::SoundObjectProperty* prop = this->Make("Sea", "sea_loop", "Atmo");
    prop->OnBeginFrame();
    this->Heard();
    Ptr<Actions::StopSound> stop = Actions::StopSound::Create();
    stop->SetSoundName("bell");
    // Handed straight to the entity, so the object itself has to turn down a cue name, and below
    // an object name, that is not its own.
    this->object->HandleMessage(stop);
    Ptr<Actions::StopSoundObject> stopObject = Actions::StopSoundObject::Create();
    stopObject->SetSoundObjectName("Lighthouse");
    this->object->HandleMessage(stopObject);
    EXPECT_TRUE(this->Heard().empty());
    EXPECT_TRUE(prop->IsActive());
}
}
