// Footsteps on the sample's grounds, over the whole engine and the built data folder: the
// cottage's floor and the garden's gravel are ground entities of their own, whose bodies the
// step ray of Tobin's ground property meets under his feet; the footstep action names its cue
// after the ground it finds there.
#include <gtest/gtest.h>

#include <string>

#include "actions/audio/playsteps.h"
#include "attr/frameworkattributes.h"
#include "levelworld.h"
#include "properties/audio/groundtypesoundproperty.h"
#include "story/action.h"

namespace
{
// a level, the kind of ground Tobin walks on there and two places on it
struct LevelGround
{
    const char* level;
    const char* ground;
    vector3 places[2];
};

class SampleStepsGlTest : public loadertest::LevelWorldTest, public testing::WithParamInterface<LevelGround>
{
protected:
    // the level loaded, and its Tobin, live, with his ground property
    Game::Entity* Tobin()
    {
        this->loader->OpenProgressIndicator();
        EXPECT_TRUE(this->loader->LoadLevel(GetParam().level));
        Game::Entity* tobin = this->entities->GetEntityByName("Tobin", true);
        EXPECT_NE(nullptr, tobin);
        if (tobin)
        {
            EXPECT_NE(nullptr, tobin->FindProperty(Properties::GroundTypeSoundProperty::RTTI));
        }
        return tobin;
    }
    static void StandAt(Game::Entity* tobin, const vector3& position)
    {
        matrix44 transform = tobin->GetMatrix44(Attr::Transform);
        transform.set_translation(position);
        tobin->SetMatrix44(Attr::Transform, transform);
    }
    // the ground's type under him, "" for none
    static std::string GroundUnder(Game::Entity* tobin)
    {
        auto* feet = static_cast<Properties::GroundTypeSoundProperty*>(
            tobin->FindProperty(Properties::GroundTypeSoundProperty::RTTI));
        Game::Entity* ground = feet->GetGroundEntity();
        if (!ground)
        {
            return "";
        }
        EXPECT_EQ(zString(Properties::GroundTypeSoundProperty::GroundCategory), ground->GetCategory());
        return ground->GetString(Attr::GroundTypeName).Get();
    }
    // the cue a footstep of the story's text plays for him
    static std::string CueOf(Game::Entity* tobin, const char* cmd)
    {
        zArray<Ptr<Actions::Action>> actions = Actions::Action::CreateActionListFromString(cmd);
        EXPECT_EQ(1, actions.Size());
        Ptr<Actions::PlaySteps> steps = static_cast<Actions::PlaySteps*>(actions[0].get());
        steps->SetEntity(tobin);
        return steps->CueName().Get();
    }
};

TEST_P(SampleStepsGlTest, TobinsStepsAreNamedAfterTheLevelsGround)
{
    Game::Entity* tobin = this->Tobin();
    ASSERT_NE(nullptr, tobin);
    const std::string ground = GetParam().ground;
    EXPECT_EQ(ground, GroundUnder(tobin)) << "where he stands as the level starts";
    for (const vector3& place : GetParam().places)
    {
        SCOPED_TRACE(testing::Message() << place.x << ", " << place.z);
        StandAt(tobin, place);
        EXPECT_EQ(ground, GroundUnder(tobin));
        EXPECT_EQ(ground + "_hoch_lang", CueOf(tobin, "PlaySteps isUp=true isShort=false"));
        EXPECT_EQ(ground + "_runter_kurz", CueOf(tobin, "PlaySteps isUp=false isShort=true"));
    }
}

// far beyond the level's ground (outside the cottage, beyond the garden's fence) the cue is the
// two suffixes alone
TEST_P(SampleStepsGlTest, OffTheGroundTheCueIsTheSuffixesAlone)
{
    Game::Entity* tobin = this->Tobin();
    ASSERT_NE(nullptr, tobin);
    StandAt(tobin, vector3(40.0f, 0.0f, 40.0f));
    EXPECT_EQ("", GroundUnder(tobin));
    EXPECT_EQ("_hoch_lang", CueOf(tobin, "PlaySteps isUp=true isShort=false"));
    EXPECT_EQ("_runter_kurz", CueOf(tobin, "PlaySteps isUp=false isShort=true"));
}

// the cottage: by the table and in the middle of the room; the garden: on the
// gravel path to the gate and by the flower bed
INSTANTIATE_TEST_SUITE_P(Levels, SampleStepsGlTest,
                         testing::Values(LevelGround{"cottage", "wood", {vector3(-1.5f, 0.0f, -1.0f),
                                                                          vector3(0.0f, 0.0f, 0.0f)}},
                                         LevelGround{"garden", "gravel", {vector3(0.0f, 0.0f, 1.5f),
                                                                          vector3(-2.5f, 0.0f, 1.5f)}}),
                         [](const testing::TestParamInfo<LevelGround>& info) { return std::string(info.param.level); });
}
