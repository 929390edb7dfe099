// The sample's characters on the game's properties, over the whole engine and the built data
// folder: a new game in the cottage or the garden, Tobin sent walking and running along the
// navigation paths (the movement messages, as the walk actions send them), the clip his
// animation states play while he walks, runs and stands again, the footstep cues his ground
// property plays meanwhile (named after the ground it finds under his feet), and the blob
// shadows under both characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "audio/server.h"
#include "game/gametimesource.h"
#include "game/inputtimesource.h"
#include "game/systemtimesource.h"
#include "gamestateworld.h"
#include "graphics/entity.h"
#include "message/gfxgetactiveanimation.h"
#include "message/movegoto.h"
#include "navigation/server.h"
#include "properties/audio/groundtypesoundproperty.h"
#include "properties/character/blobshadowgraphicsproperty.h"
#include "properties/character/vekactoranimationproperty.h"
#include "quietsystemclock.h"
#include "recordingconsole.h"

namespace
{
using Strings = std::vector<std::string>;

struct Walk
{
    const char* level;
    const char* ground;
    vector3 target;
};

class SampleCharactersGlTest : public gamestatetest::GameStateWorldTest, public testing::WithParamInterface<Walk>
{
protected:
    void SetUp() override
    {
        gamestatetest::GameStateWorldTest::SetUp();
        if (this->HasFatalFailure())
        {
            return;
        }
        this->systemTime = new gametest::QuietSystemClock;
        this->gameTime = Game::GameTimeSource::Create();
        this->inputTime = Game::InputTimeSource::Create();
        this->systemTime->UpdateTime(0.0);
        this->gameTime->UpdateTime(0.0);
        this->inputTime->UpdateTime(0.0);
        this->console = new gametest::RecordingConsole;
        // the footsteps go to the game's audio manager, which needs the framework's audio server
        if (!Audio::Server::HasInstance())
        {
            this->audio = Audio::Server::Create();
        }
        this->app->SetState("Game");
        this->saveGames->SetStartLevelOverride(GetParam().level);
        ASSERT_TRUE(this->saveGames->NewGame());
        gamestatetest::LeaveWorld();
        ASSERT_TRUE(this->saveGames->ContinueGame());
        this->tobin = this->entities->GetEntityByName("Tobin", true);
        ASSERT_TRUE(this->tobin.isvalid());
    }
    void TearDown() override
    {
        this->tobin = 0;
        gamestatetest::GameStateWorldTest::TearDown();
        this->audio = 0;
        this->console = 0;
        this->inputTime = 0;
        this->gameTime = 0;
        this->systemTime = 0;
    }
    void Frame(double seconds)
    {
        this->systemTime->UpdateTime(seconds);
        this->gameTime->UpdateTime(seconds);
        this->inputTime->UpdateTime(seconds);
        this->physics->SetTime(this->physics->GetTime() + seconds);
        Navigation::Server::Instance()->OnBeginFrame();
        this->entities->OnFrame();
        // the steps Tobin's ground property plays in the frame: the cue of its step, by the ground
        // under his feet and his gait
        auto* feet = static_cast<Properties::GroundTypeSoundProperty*>(
            this->tobin.isvalid() ? this->tobin->FindProperty(Properties::GroundTypeSoundProperty::RTTI) : nullptr);
        if (feet && feet->IsActive())
        {
            Game::Entity* ground = feet->GetGroundEntity();
            const std::string cue = Properties::GroundTypeSoundProperty::StepCue(
                                        "Tobin", ground ? ground->GetString(Attr::GroundTypeName) : zString(),
                                        feet->IsWalking(), false)
                                        .Get();
            if (this->steps.empty() || this->steps.back() != cue)
            {
                this->steps.push_back(cue);
            }
        }
    }
    // the clip Tobin's animation states play: the first clip of the current state's chain
    std::string BaseAnimation()
    {
        auto* states = static_cast<Properties::VekActorAnimationProperty*>(
            this->tobin->FindProperty(Properties::VekActorAnimationProperty::RTTI));
        return states ? states->GetLastClip().Get() : "";
    }
    // Tobin walks to the target at the relative speed: the base animations played on the way,
    // in order without repeats, and whether he arrived within the frames
    bool WalkTo(const vector3& target, float relVelocity, Strings& played)
    {
        this->tobin->SetFloat(Attr::RelVelocity, relVelocity);
        Ptr<Message::MoveGoto> go = Message::MoveGoto::Create();
        go->SetPosition(target);
        go->SetDistance(0.3f);
        this->tobin->HandleMessage(go);
        for (int frame = 0; frame < 900; frame++)
        {
            this->Frame(1.0 / 60.0);
            const std::string base = this->BaseAnimation();
            if (played.empty() || played.back() != base)
            {
                played.push_back(base);
            }
            if (frame > 10 && !this->tobin->GetBool(Attr::Moving))
            {
                return true;
            }
        }
        return false;
    }
    // the step cues since the last call, in order without repeats
    Strings Started()
    {
        Strings out;
        out.swap(this->steps);
        return out;
    }
    static bool Has(const Strings& list, const std::string& item)
    {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    Ptr<Game::SystemTimeSource> systemTime;
    Ptr<Game::GameTimeSource> gameTime;
    Ptr<Game::InputTimeSource> inputTime;
    Ptr<gametest::RecordingConsole> console;
    Ptr<Audio::Server> audio;
    Ptr<Game::Entity> tobin;
    Strings steps;
};

TEST_P(SampleCharactersGlTest, TobinWalksAndRunsOnTheWalkAndRunClipsWithStepsOnTheGroundAndStandsIdleAfter)
{
    const std::string ground = GetParam().ground;
    for (int i = 0; i < 10; i++)
    {
        this->Frame(1.0 / 60.0);
    }
    EXPECT_EQ("Idle", this->BaseAnimation()) << "he stands idle as the level starts";
    Started();

    const vector3 start = this->tobin->GetMatrix44(Attr::Transform).translation();
    Strings walked;
    ASSERT_TRUE(this->WalkTo(GetParam().target, 0.6f, walked));
    const vector3 end = this->tobin->GetMatrix44(Attr::Transform).translation();
    EXPECT_LT((end - GetParam().target).len(), 0.5f) << "he walked there from " << start.x << ", " << start.z;
    EXPECT_TRUE(Has(walked, "Gehen")) << testing::PrintToString(walked);
    EXPECT_FALSE(Has(walked, "Laufen"));
    const Strings walkSteps = Started();
    EXPECT_EQ(Strings{ground + "_gehen"}, walkSteps);
    for (int i = 0; i < 30; i++)
    {
        this->Frame(1.0 / 60.0);
    }
    EXPECT_EQ("Idle", this->BaseAnimation()) << "the walk stops on the idle";
    Started();
    for (int i = 0; i < 60; i++)
    {
        this->Frame(1.0 / 60.0);
    }
    EXPECT_TRUE(Started().empty()) << "standing, he makes no steps";

    Strings ran;
    ASSERT_TRUE(this->WalkTo(start, 1.0f, ran));
    EXPECT_TRUE(Has(ran, "Laufen")) << testing::PrintToString(ran);
    const Strings runSteps = Started();
    EXPECT_TRUE(Has(runSteps, ground + "_rennen")) << testing::PrintToString(runSteps);
}

TEST_P(SampleCharactersGlTest, TheCharactersHaveTheirBlobShadowsUnderTheirFeet)
{
    for (int i = 0; i < 10; i++)
    {
        this->Frame(1.0 / 60.0);
    }
    const zArray<Ptr<Game::Entity>>& all = this->entities->GetEntities();
    int characters = 0;
    for (int i = 0; i < all.Size(); i++)
    {
        auto* shadow = static_cast<Properties::BlobShadowGraphicsProperty*>(
            all[i]->FindProperty(Properties::BlobShadowGraphicsProperty::RTTI));
        if (!shadow)
        {
            continue;
        }
        characters++;
        SCOPED_TRACE(all[i]->GetString(Attr::Name).Get());
        ASSERT_TRUE(shadow->HasGraphicsEntity());
        const vector3 feet = all[i]->GetMatrix44(Attr::Transform).translation();
        const vector3 at = shadow->GetGraphicsEntity()->GetTransform().translation();
        EXPECT_NEAR(feet.x, at.x, 0.01f);
        EXPECT_NEAR(feet.z, at.z, 0.01f);
        EXPECT_NEAR(0.03f, at.y, 0.05f) << "on the floor";
        EXPECT_TRUE(shadow->IsEnabled());
    }
    EXPECT_GE(characters, 1);
}

// the cottage: from the door across the room; the garden: along the gravel path
INSTANTIATE_TEST_SUITE_P(Levels, SampleCharactersGlTest,
                         testing::Values(Walk{"cottage", "wood", vector3(0.0f, 0.0f, 0.0f)},
                                         Walk{"garden", "gravel", vector3(0.0f, 0.0f, 1.5f)}),
                         [](const testing::TestParamInfo<Walk>& info) { return std::string(info.param.level); });
}
