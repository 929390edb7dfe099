// The ground-type step sounds: the cue names by ground, gait, first step and character, the
// step timing from "_Template_MoveAnims", the wind-down after a stop, an NPC whose steps are
// switched off, and a list that does not grow with every load.
#include <gtest/gtest.h>

#include "characterworld.h"

namespace
{
using charactertest::Strings;
using Steps = Properties::GroundTypeSoundProperty;

struct CueRow
{
    const char* who;
    const char* ground;
    bool walking;
    bool first;
    const char* cue;
};

class StepCueTest : public testing::TestWithParam<CueRow>
{
};

TEST_P(StepCueTest, TheCueIsTheGroundTheGaitAndTheFirstStep)
{
    const CueRow& row = GetParam();
    EXPECT_STREQ(row.cue, Steps::StepCue(row.who, row.ground, row.walking, row.first).Get());
}

INSTANTIATE_TEST_SUITE_P(Cues, StepCueTest,
                         testing::Values(CueRow{"Tobin", "wood", true, false, "wood_gehen"},
                                         CueRow{"Tobin", "wood", false, false, "wood_rennen"},
                                         CueRow{"Tobin", "wood", true, true, "wood_gehen_start"},
                                         CueRow{"Tobin", "gravel", false, true, "gravel_rennen_start"},
                                         // running on the gravel ground keeps the walking cue
                                         CueRow{"Tobin", "kiesboden", false, false, "kiesboden_gehen"},
                                         CueRow{"Tobin", "kiesboden", false, true, "kiesboden_gehen_start"},
                                         // water has no first-step cue
                                         CueRow{"Tobin", "wasser", true, true, "wasser_gehen"},
                                         CueRow{"Odelie", "wood", true, false, "frau_wood_gehen"},
                                         CueRow{"Odelie", "wood", false, true, "frau_wood_rennen_start"}));

class StepSoundTest : public charactertest::CharacterWorldTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back(
            "CREATE TABLE '_Template_MoveAnims' ( \"Id\" TEXT,\"MoveAnimName\" TEXT,\"NumFramesBetweenSteps\" INTEGER)");
        statements.push_back("INSERT INTO _Template_MoveAnims VALUES ('walk', 'Gehen', 13)");
        statements.push_back("INSERT INTO _Template_MoveAnims VALUES ('run', 'Laufen', 8)");
    }
    // a character of the name on ground of the type, its move clips loaded
    Steps* Make(const char* name, const char* category = "PC", const char* groundType = "wood")
    {
        this->steps = charactertest::TableStepProperty::Make(&this->played);
        this->character = this->Character(name, category, {this->steps});
        this->steps->OnLoad();
        if (groundType)
        {
            this->steps->ground = this->Character("floor", "GroundMeshes", {});
            this->steps->ground->SetString(Attr::GroundTypeName, groundType);
        }
        return this->steps;
    }
    void Play(const char* clip, bool walking = true, float stopDelay = 0.0f)
    {
        Ptr<Message::PlayStepSound> play = Message::PlayStepSound::Create();
        play->animation = clip;
        play->walking = walking;
        play->stopDelay = stopDelay;
        this->character->HandleMessage(play);
    }
    void Stop() { this->character->HandleMessage(Ptr<Message::StopStepSound>(Message::StopStepSound::Create())); }
    // frames of the seconds each; the cues played in them
    Strings Frames(int n, double seconds)
    {
        for (int i = 0; i < n; i++)
        {
            this->Tick(seconds);
            this->steps->OnBeginFrame();
        }
        Strings out;
        out.swap(this->played);
        return out;
    }

    Strings played;
    charactertest::TableStepProperty* steps = nullptr;
    Ptr<Game::Entity> character;
};

TEST_F(StepSoundTest, ThirteenFramesBetweenStepsGiveAStepEvery048Seconds)
{
    Steps* steps = this->Make("Tobin");
    this->Play("Gehen");
    EXPECT_FLOAT_EQ(0.48f, steps->GetStepInterval());
    // frames of 0.1 s: the first plays the first step, the second starts the interval
    EXPECT_EQ((Strings{"wood_gehen_start"}), this->Frames(1, 0.1));
    EXPECT_TRUE(this->Frames(5, 0.1).empty()) << "0.4 s after the interval began";
    EXPECT_EQ((Strings{"wood_gehen"}), this->Frames(1, 0.1)) << "0.5 s after";
    EXPECT_EQ((Strings{"wood_gehen", "wood_gehen"}), this->Frames(10, 0.1)) << "one second more";
}

TEST_F(StepSoundTest, ARunningRequestChangesTheGaitWithoutRestartingTheSequence)
{
    this->Make("Tobin");
    this->Play("Gehen");
    this->Frames(2, 0.02);
    this->Play("Laufen", false);
    EXPECT_EQ((Strings{"wood_rennen"}), this->Frames(20, 0.02)) << "8 frames: 0.28 s";
}

TEST_F(StepSoundTest, AClipThatIsNotAMovementClipPlaysNothing)
{
    Steps* steps = this->Make("Tobin");
    this->Play("Idle");
    this->Play("");
    EXPECT_FALSE(steps->IsActive());
    EXPECT_TRUE(this->Frames(10, 0.1).empty());
}

TEST_F(StepSoundTest, AStopWithoutDelayEndsTheStepsOnTheNextFrame)
{
    Steps* steps = this->Make("Tobin");
    this->Play("Gehen");
    this->Frames(3, 0.02);
    this->Stop();
    EXPECT_TRUE(steps->IsStopping());
    this->Frames(1, 0.02);
    EXPECT_FALSE(steps->IsActive());
    EXPECT_TRUE(this->Frames(50, 0.02).empty());
    // the next walk starts a new sequence
    this->Play("Gehen");
    EXPECT_EQ((Strings{"wood_gehen_start"}), this->Frames(1, 0.02));
}

TEST_F(StepSoundTest, AStopDelayLetsTheStepsGoOnThatLong)
{
    Steps* steps = this->Make("Tobin");
    this->Play("Gehen", true, 0.5f);
    this->Frames(2, 0.02);
    this->Stop();
    this->Frames(20, 0.02);
    EXPECT_TRUE(steps->IsActive()) << "0.4 s after the stop";
    this->Frames(10, 0.02);
    EXPECT_FALSE(steps->IsActive());
}

// An idle that begins stops the steps, and a walk that begins in the same frame asks for them
// again: the walk keeps its steps.
TEST_F(StepSoundTest, APlayRequestInAStopsFrameKeepsTheStepsGoing)
{
    Steps* steps = this->Make("Tobin");
    this->Play("Gehen");
    this->Frames(3, 0.1);
    this->Stop();
    this->Play("Gehen");
    EXPECT_FALSE(steps->IsStopping());
    this->Frames(1, 0.1);
    EXPECT_TRUE(steps->IsActive());
    EXPECT_EQ((Strings{"wood_gehen", "wood_gehen"}), this->Frames(10, 0.1));
}

TEST_F(StepSoundTest, MardellLimpsOnAWoodenLegAndACrutch)
{
    this->Make("Mardell");
    this->Play("Gehen");
    EXPECT_EQ((Strings{"mardell_wood", "mardell_wood +0.10"}), this->Frames(1, 0.1)) << "first step, foot 0";
    EXPECT_EQ((Strings{"mardell_wood_krueke", "mardell_wood_holzbein +0.10"}), this->Frames(6, 0.1)) << "foot 1";
    EXPECT_EQ((Strings{"mardell_wood", "mardell_wood +0.10"}), this->Frames(5, 0.1)) << "foot 2";
    EXPECT_EQ((Strings{"mardell_wood_krueke", "mardell_wood_holzbein +0.10"}), this->Frames(5, 0.1));
}

TEST_F(StepSoundTest, NoGroundUnderTheFeetPlaysNothing)
{
    this->Make("Tobin", "PC", nullptr);
    this->Play("Gehen");
    EXPECT_TRUE(this->Frames(30, 0.02).empty());
}

TEST_F(StepSoundTest, AnNpcWithoutStepSoundsIgnoresBothRequests)
{
    Steps* steps = this->Make("Mara", "NPC");
    this->character->SetBool(Attr::PlayStepSound, false);
    // its attribute is read as it activates
    steps->OnDeactivate();
    steps->OnActivate();
    EXPECT_FALSE(steps->IsEnabled());
    this->Play("Gehen");
    this->Stop();
    EXPECT_FALSE(steps->IsActive());
    EXPECT_FALSE(steps->IsStopping());
}

// appending at every load would list every clip once more with each loaded game
TEST_F(StepSoundTest, LoadingAgainDoesNotGrowTheMovementClips)
{
    Steps* steps = this->Make("Tobin");
    EXPECT_EQ(2, steps->GetNumMoveAnims());
    steps->OnLoad();
    steps->OnLoad();
    EXPECT_EQ(2, steps->GetNumMoveAnims());
}
}
