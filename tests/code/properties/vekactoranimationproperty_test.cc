// The game's actor animation property: default bindings by animation set, weighted
// alternatives from an injected generator, the clip chain and its timer, walking and running by
// speed, talking and the dialog's end, the idle alternative of the player character, the
// bindings changed by the story and kept through saving, and faulty alternative rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "actions/anim/resetanimstates.h"
#include "actions/character/changeanimstate.h"
#include "characterworld.h"
#include "managers/globalattrsmanager.h"
#include "mathlib/zrandom.h"
#include "message/canceldialog.h"
#include "message/movedirection.h"
#include "message/movestop.h"
#include "msg/anim/getalternativeanimstateof.h"
#include "msg/anim/setshutup.h"
#include "msg/anim/settalking.h"
#include "msg/behaviour/getcurrentanimstateof.h"

namespace
{
using charactertest::Strings;
using Anim = Properties::VekActorAnimationProperty;

int FixedDraw = 0;
int Fixed()
{
    return FixedDraw;
}

class ActorAnimationTest : public charactertest::CharacterWorldTest
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back(
            "CREATE TABLE '_Template_Alternative_Anim' ( \"Id\" TEXT,\"AnimStates\" TEXT,\"Weighting\" TEXT)");
        statements.push_back("INSERT INTO _Template_Alternative_Anim VALUES ('Idle__Sailor', 'Idle_Sea;Idle_Rope', '1;3')");
        statements.push_back("INSERT INTO _Template_Alternative_Anim VALUES ('Stretch', 'Stretch_A;Stretch_B', '1;3')");
        statements.push_back("INSERT INTO _Template_Alternative_Anim VALUES ('Idle_Alternative', 'Yawn', '1')");
        // faulty rows: unequal lists, no list, a second row of an id
        statements.push_back("INSERT INTO _Template_Alternative_Anim VALUES ('Shrug', 'Shrug_A;Shrug_B', '1')");
        statements.push_back("INSERT INTO _Template_Alternative_Anim VALUES ('Blink', '', '')");
        statements.push_back("INSERT INTO _Template_Alternative_Anim VALUES ('Stretch', 'Stretch_C', '1')");
    }
    void SetUp() override
    {
        charactertest::CharacterWorldTest::SetUp();
        FixedDraw = 0;
        Anim::SetRandomSource(&Fixed);
    }
    // a character with the table animation property, set up as loaded
    Anim* Make(const char* name = "Mara", const char* category = "NPC", const char* animSet = "")
    {
        charactertest::TableAnimationProperty* prop = charactertest::TableAnimationProperty::Make();
        this->character = this->Character(name, category, {prop});
        this->character->SetString(Attr::AnimSet, animSet);
        this->character->SetFloat(Attr::WalkSpeed, 1.0f);
        this->character->SetFloat(Attr::RunSpeed, 2.0f);
        this->character->SetFloat(Attr::MaxVelocity, 2.0f);
        this->character->SetBool(Attr::Moving, false);
        // the default bindings again, now that the animation set is known
        this->character->HandleMessage(Ptr<Actions::ResetAnimStates>(Actions::ResetAnimStates::Create()));
        prop->OnStart();
        return prop;
    }
    void Send(Message::Msg* msg) { this->character->HandleMessage(msg); }
    template <class M>
    void Send()
    {
        Ptr<M> msg = M::Create();
        this->character->HandleMessage(msg);
    }
    void ChangeState(const char* state, const char* anim)
    {
        Ptr<Actions::ChangeAnimState> change = Actions::ChangeAnimState::Create();
        change->SetState(state);
        change->SetNewState(anim);
        this->Send(change);
    }

    Ptr<Game::Entity> character;
};

TEST_F(ActorAnimationTest, IdleIsBoundToTheAnimationSetsRowWhenThereIsOneElseToIdle)
{
    EXPECT_STREQ("Idle__Sailor", this->Make("Tobin", "PC", "Sailor")->GetBinding(Anim::Idle).Get());
    EXPECT_STREQ("Idle", this->Make("Mara", "NPC", "Farmer")->GetBinding(Anim::Idle).Get());
    EXPECT_STREQ("Gehen", this->Make("Odelie", "NPC", "Sailor")->GetBinding(Anim::Walk).Get())
        << "only states with a row of the set";
}

TEST_F(ActorAnimationTest, WeightsOneAndThreeSplitTheDrawAtOne)
{
    const struct
    {
        int draw;
        const char* picked;
    } rows[] = {{0, "Stretch_A"}, {8191, "Stretch_A"}, {8192, "Stretch_B"}, {32767, "Stretch_B"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.draw);
        FixedDraw = row.draw;
        this->Make();
        EXPECT_STREQ(row.picked, Anim::PickAlternative("Stretch").Get());
        Ptr<Message::GetAlternativeAnimStateOf> ask = Message::GetAlternativeAnimStateOf::Create();
        ask->SetOriginal("Stretch");
        this->Send(ask);
        EXPECT_STREQ(row.picked, ask->GetCurrent().Get());
    }
    EXPECT_STREQ("Wave", Anim::PickAlternative("Wave").Get()) << "a name without alternatives";
}

TEST_F(ActorAnimationTest, FaultyAlternativeRowsAreLoggedAndLeftOutAndTheFirstOfAnIdStays)
{
    this->Make();
    FixedDraw = 32767;
    EXPECT_STREQ("Shrug", Anim::PickAlternative("Shrug").Get());
    EXPECT_STREQ("Blink", Anim::PickAlternative("Blink").Get());
    EXPECT_STREQ("Stretch_B", Anim::PickAlternative("Stretch").Get());
    EXPECT_TRUE(this->engineLog.Contains("(Shrug) has 2 alternatives and 1 weights")) << this->engineLog.text;
    EXPECT_TRUE(this->engineLog.Contains("(Blink) has 0 alternatives")) << this->engineLog.text;
    EXPECT_TRUE(this->engineLog.Contains("Stretch is not unique!")) << this->engineLog.text;
}

TEST_F(ActorAnimationTest, CurrentAnimStateOfAnswersTheBindingOrTheNameItself)
{
    this->Make();
    this->ChangeState("Drehung_45_rechts", "Turn");
    const struct
    {
        const char* asked;
        const char* answer;
    } rows[] = {{"Drehung_45_rechts", "Turn"}, {"Gehen", "Gehen"}, {"Winken", "Winken"}};
    for (const auto& row : rows)
    {
        Ptr<Message::GetCurrentAnimStateOf> ask = Message::GetCurrentAnimStateOf::Create();
        ask->SetState(row.asked);
        this->Send(ask);
        EXPECT_STREQ(row.answer, ask->GetCurrent().Get()) << row.asked;
    }
}

TEST_F(ActorAnimationTest, IdleChainsItsClipsEachStartingAsTheOneBeforeFadesOut)
{
    Anim* anim = this->Make();
    anim->OnBeginFrame();
    EXPECT_EQ((Strings{"StopStepSound", "GfxSetAnimation base=Idle overlay= fade=0.50 stop=0"}), this->Drain());
    EXPECT_STREQ("Idle", anim->GetLastClip().Get());
    // 2 s less the next clip's 0.5 s fade
    this->Tick(1.4);
    anim->OnBeginFrame();
    EXPECT_TRUE(this->Drain().empty());
    EXPECT_TRUE(anim->IsAnimTimerActive());
    this->Tick(0.2);
    anim->UpdateTimedLock();
    EXPECT_FALSE(anim->IsAnimTimerActive()) << "the timed lock is the clip timer";
    anim->OnBeginFrame();
    EXPECT_EQ((Strings{"GfxSetAnimation base=Idle overlay= fade=0.50 stop=0"}), this->Drain());
}

TEST_F(ActorAnimationTest, AMovingCharacterWalksOrRunsByItsSpeedAndAsksForItsSteps)
{
    Anim* anim = this->Make();
    anim->OnBeginFrame();
    this->Drain();
    // threshold (1/2 + 2/2) / 2 = 0.75
    this->character->SetBool(Attr::Moving, true);
    this->character->SetFloat(Attr::RelVelocity, 0.5f);
    anim->OnBeginFrame();
    EXPECT_EQ(Anim::Walk, anim->GetState());
    EXPECT_EQ((Strings{"GfxSetAnimation base=Gehen overlay= fade=0.50 stop=0", "PlayStepSound Gehen walk"}),
              this->Drain());
    this->character->SetFloat(Attr::RelVelocity, 1.0f);
    anim->OnBeginFrame();
    EXPECT_EQ(Anim::Run, anim->GetState());
    EXPECT_EQ((Strings{"GfxSetAnimation base=Laufen overlay= fade=0.50 stop=0", "PlayStepSound Laufen run"}),
              this->Drain());
    // the next run clip asks for the steps again
    this->Tick(1.6);
    anim->OnBeginFrame();
    EXPECT_EQ((Strings{"GfxSetAnimation base=Laufen overlay= fade=0.50 stop=0", "PlayStepSound Laufen run"}),
              this->Drain());
    // the physics stops him: idle, and the steps stop
    this->character->SetBool(Attr::Moving, false);
    this->Send<Message::MoveStop>();
    anim->OnBeginFrame();
    EXPECT_EQ((Strings{"StopStepSound", "GfxSetAnimation base=Idle overlay= fade=0.50 stop=0"}), this->Drain());
}

TEST_F(ActorAnimationTest, TobinStartsAWalkWithoutAFadeUnlessTheStoryAsksForBlending)
{
    Anim* anim = this->Make("Tobin", "PC");
    anim->OnBeginFrame();
    this->Drain();
    this->character->SetFloat(Attr::RelVelocity, 0.5f);
    this->Send<Message::MoveDirection>();
    anim->OnBeginFrame();
    EXPECT_EQ((Strings{"GfxSetAnimation base=Gehen overlay= fade=0.00 stop=0", "PlayStepSound Gehen walk"}),
              this->Drain());
    this->Tick(1.6);
    anim->OnBeginFrame();
    EXPECT_EQ((Strings{"GfxSetAnimation base=Gehen overlay= fade=0.50 stop=0", "PlayStepSound Gehen walk"}),
              this->Drain())
        << "the clips after the first fade";
}

// a top speed of 0 would divide the walk/run threshold by zero: the character falls back to 0.75
TEST_F(ActorAnimationTest, ATopSpeedOfZeroTakesTheDefaultThreshold)
{
    Anim* anim = this->Make();
    this->character->SetFloat(Attr::MaxVelocity, 0.0f);
    EXPECT_FLOAT_EQ(Anim::DefaultRunThreshold, anim->GetRunThreshold());
    const struct
    {
        float rel;
        int state;
    } rows[] = {{0.7f, Anim::Walk}, {0.8f, Anim::Run}};
    for (const auto& row : rows)
    {
        this->character->SetFloat(Attr::RelVelocity, row.rel);
        this->Send<Message::MoveDirection>();
        EXPECT_EQ(row.state, anim->GetState()) << row.rel;
    }
}

TEST_F(ActorAnimationTest, TalkingTwiceThenShuttingUpThenTheDialogsEndRestoreTheStateBefore)
{
    Anim* anim = this->Make();
    this->ChangeState("Sprechen", "Talk");
    this->Send<Message::MoveStop>();
    this->Send<Message::SetTalking>();
    EXPECT_EQ(Anim::Talk, anim->GetState());
    EXPECT_TRUE(anim->IsTalking());
    this->Send<Message::SetTalking>();
    this->Send<Message::SetShutUp>();
    EXPECT_EQ(Anim::TalkIdle, anim->GetState());
    EXPECT_FALSE(anim->IsTalking());
    this->Send<Message::CancelDialog>();
    EXPECT_EQ(Anim::Idle, anim->GetState());
    EXPECT_EQ(-1, anim->GetSavedState());
    anim->OnBeginFrame();
    EXPECT_EQ("GfxSetAnimation base=Idle overlay= fade=0.50 stop=0", this->Drain().back());
}

TEST_F(ActorAnimationTest, TheDialogsEndWhileWalkingKeepsWalkingAndTheSavedState)
{
    Anim* anim = this->Make();
    this->Send<Message::SetTalking>();
    this->character->SetFloat(Attr::RelVelocity, 0.5f);
    this->Send<Message::MoveDirection>();
    this->Send<Message::CancelDialog>();
    EXPECT_EQ(Anim::Walk, anim->GetState());
    EXPECT_EQ(Anim::Idle, anim->GetSavedState());
    EXPECT_FALSE(anim->IsTalking());
}

TEST_F(ActorAnimationTest, ChangingTheIdleWhileIdlingPlaysTheNewOneNextFrameAndStopsTheSteps)
{
    Anim* anim = this->Make();
    anim->OnBeginFrame();
    this->Drain();
    this->ChangeState("Idle", "Lean");
    EXPECT_EQ((Strings{"StopStepSound"}), this->Drain());
    EXPECT_STREQ("Lean", this->character->GetString(Attr::CurrAnimStateIdle).Get());
    anim->OnBeginFrame();
    EXPECT_EQ((Strings{"StopStepSound", "GfxSetAnimation base=Lean overlay= fade=0.50 stop=0"}), this->Drain());
    // a walk's binding changes without a stop, and an unknown state changes nothing
    this->ChangeState("Gehen", "Hinken");
    this->ChangeState("Fliegen", "Flattern");
    EXPECT_TRUE(this->Drain().empty());
    EXPECT_STREQ("Hinken", anim->GetBinding(Anim::Walk).Get());
}

TEST_F(ActorAnimationTest, TheTalkPauseAndTheChangedBindingsSurviveSavingAndLoading)
{
    Anim* anim = this->Make();
    this->ChangeState("Sprechen_Idle", "Listen");
    this->ChangeState("Laufen", "Sprint");
    this->Send<Message::SetTalking>();
    this->Send<Message::SetShutUp>();
    anim->OnSave();
    EXPECT_EQ(Anim::TalkIdle, this->character->GetInt(Attr::CurrState));

    // a second character loads the first one's saved values
    Ptr<Game::Entity> saved = this->character;
    Anim* loaded = this->Make("Mara2");
    for (const Attr::StringAttributeDefinition* attr :
         {&Attr::CurrAnimStateTalkIdle, &Attr::CurrAnimStateRun, &Attr::CurrAnimStateIdle})
    {
        this->character->SetString(*attr, saved->GetString(*attr));
    }
    this->character->SetString(Attr::CurrAnimStateIdle, zString());
    this->character->SetInt(Attr::CurrState, saved->GetInt(Attr::CurrState));
    loaded->OnLoad();
    EXPECT_EQ(Anim::TalkIdle, loaded->GetState());
    EXPECT_STREQ("Listen", loaded->GetBinding(Anim::TalkIdle).Get());
    EXPECT_STREQ("Sprint", loaded->GetBinding(Anim::Run).Get());
    EXPECT_STREQ("Idle", loaded->GetBinding(Anim::Idle).Get()) << "an empty attribute keeps the binding";
    this->Drain();
    loaded->OnBeginFrame();
    EXPECT_EQ((Strings{"StopStepSound", "GfxSetAnimation base=Listen overlay= fade=0.50 stop=0"}), this->Drain());
}

// a saved state number outside the table would index past the bindings
TEST_F(ActorAnimationTest, ASavedStateOutsideTheTableIdles)
{
    Anim* anim = this->Make();
    this->character->SetInt(Attr::CurrState, 42);
    anim->OnLoad();
    EXPECT_EQ(Anim::Idle, anim->GetState());
    EXPECT_TRUE(this->engineLog.Contains("unknown state 42"));
}

class IdleAlternativeTest : public ActorAnimationTest
{
protected:
    // a stop arms the timer; the globals are unset, so the delay is 0
    Anim* Stopped(const char* category)
    {
        Anim* anim = this->Make("Tobin", category);
        anim->OnBeginFrame();
        this->Send<Message::MoveStop>();
        this->Drain();
        this->Tick(0.1);
        return anim;
    }
};

TEST_F(IdleAlternativeTest, OnlyThePlayerCharacterInTheNormalStatePlaysItWhenNoOverlayPlays)
{
    const struct
    {
        const char* category;
        int gameState;
        const char* overlay;
        bool plays;
    } rows[] = {{"PC", Managers::UserInteraction::Normal, "", true},
                {"NPC", Managers::UserInteraction::Normal, "", false},
                {"PC", Managers::UserInteraction::DialogRunning, "", false},
                {"PC", Managers::UserInteraction::Normal, "PickUp", false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.category << " " << row.gameState << " " << row.overlay);
        Anim* anim = this->Stopped(row.category);
        this->ui->SetGameState(row.gameState, true);
        static_cast<charactertest::Recorder*>(this->character->FindProperty(Game::Property::RTTI))->overlayPlaying =
            row.overlay;
        anim->OnBeginFrame();
        const Strings heard = this->Drain();
        const bool played = !heard.empty() && heard[0] == "GfxSetAnimation base= overlay=Yawn fade=-1.00 stop=0";
        EXPECT_EQ(row.plays, played);
        this->ui->SetGameState(Managers::UserInteraction::Normal, true);
    }
}

// A level's start: the managers start before the entities, and the player character manager
// stops the character it keeps, which arms the timer before the property has read the interval
// from the globals. The level's first frames play no idle alternative (Tobin was seen bent over
// a pick-up, or turning, as he came through a door): it waits the globals' interval.
TEST_F(IdleAlternativeTest, ATimerArmedBeforeTheStartWaitsTheIntervalOfTheGlobals)
{
    Anim* anim = this->Make("Tobin", "PC");
    Ptr<Managers::GlobalAttrsManager> globals = Managers::GlobalAttrsManager::Create();
    globals->SetAttr(Attr::Attribute(Attr::AlternativeIdleTimeIntervall, 25.0f));
    globals->SetAttr(Attr::Attribute(Attr::AlternativeIdleIntervallVariation, 5.0f));
    const auto yawned = [&] {
        const Strings heard = this->Drain();
        return std::find(heard.begin(), heard.end(), "GfxSetAnimation base= overlay=Yawn fade=-1.00 stop=0") !=
               heard.end();
    };
    this->Send<Message::MoveStop>();
    anim->OnStart();
    this->Drain();
    anim->OnBeginFrame();
    EXPECT_FALSE(yawned()) << "not in the level's first frame";
    this->Tick(0.1);
    anim->OnBeginFrame();
    EXPECT_FALSE(yawned()) << "nor in the next";
    this->Tick(19.0);
    anim->OnBeginFrame();
    EXPECT_FALSE(yawned()) << "the least delay is the interval less its variation";
    this->Tick(1.0);
    anim->OnBeginFrame();
    EXPECT_TRUE(yawned()) << "the draw of 0 gives the least delay, 20 s";
}

// The game leaves its normal state while Tobin stands (the journal, the in-game menu): no
// alternative meanwhile; back in the normal state, still standing, the wait for the next begins
// again, without a walk to arm it.
TEST_F(IdleAlternativeTest, BackInTheNormalStateAStandingPlayerWaitsForTheNextAgain)
{
    const auto alternatives = [this] {
        const Strings heard = this->Drain();
        return std::count(heard.begin(), heard.end(), "GfxSetAnimation base= overlay=Yawn fade=-1.00 stop=0");
    };
    for (int state : {int(Managers::UserInteraction::Journal), int(Managers::UserInteraction::GamePaused)})
    {
        SCOPED_TRACE(state);
        Anim* anim = this->Stopped("PC");
        this->ui->SetGameState(state, true);
        anim->OnBeginFrame();
        this->Tick(0.1);
        anim->OnBeginFrame();
        EXPECT_EQ(0, alternatives()) << "none while the window is open";
        this->ui->SetGameState(Managers::UserInteraction::Normal, true);
        anim->OnBeginFrame();
        this->Tick(0.1);
        anim->OnBeginFrame();
        EXPECT_EQ(1, alternatives()) << "the next comes while he stands on";
    }
}

TEST_F(IdleAlternativeTest, TalkingStopsTheIdleAlternativeItStarted)
{
    Anim* anim = this->Stopped("PC");
    anim->OnBeginFrame();
    EXPECT_EQ((Strings{"GfxSetAnimation base= overlay=Yawn fade=-1.00 stop=0"}), this->Drain());
    this->Send<Message::SetTalking>();
    EXPECT_EQ((Strings{"GfxSetAnimation base= overlay= fade=-0.20 stop=1"}), this->Drain());
}

// Tobin idles (his base animation runs all along) with the sample's globals: every 25 s, give or
// take 5, an idle alternative plays on top; a step of a walk stops it, and while he walks none
// starts; the stop of the walk arms it again. An overlay that has ended leaves room for the next.
TEST_F(IdleAlternativeTest, WhileTheIdleRunsTheAlternativePlaysEachIntervalAndAWalkStopsIt)
{
    Anim* anim = this->Make("Tobin", "PC");
    Ptr<Managers::GlobalAttrsManager> globals = Managers::GlobalAttrsManager::Create();
    globals->SetAttr(Attr::Attribute(Attr::AlternativeIdleTimeIntervall, 25.0f));
    globals->SetAttr(Attr::Attribute(Attr::AlternativeIdleIntervallVariation, 5.0f));
    anim->OnStart();
    auto* graphics = static_cast<charactertest::Recorder*>(this->character->FindProperty(Game::Property::RTTI));
    const std::string alternative = "GfxSetAnimation base= overlay=Yawn fade=-1.00 stop=0";
    // the seconds of frames of a tenth of a second, and how often the alternative started in them
    const auto idleFor = [&](double seconds) {
        int started = 0;
        for (double t = 0.0; t < seconds - 1e-6; t += 0.1)
        {
            this->Tick(0.1);
            anim->OnBeginFrame();
            const Strings heard = this->Drain();
            started += int(std::count(heard.begin(), heard.end(), alternative));
        }
        return started;
    };
    this->Send<Message::MoveStop>();
    anim->OnBeginFrame();
    this->Drain();
    ASSERT_EQ("Idle", std::string(graphics->basePlaying.Get())) << "the base plays before the interval is up";

    // the draw of 0 gives the least delay, 20 s; the next delay, drawn as it starts, the greatest
    EXPECT_EQ(0, idleFor(19.85));
    FixedDraw = zRandom::Max;
    EXPECT_EQ(1, idleFor(0.3));
    EXPECT_STREQ("Yawn", graphics->overlayPlaying.Get());
    EXPECT_STREQ("Idle", graphics->basePlaying.Get()) << "on top of the idle";
    // the clip ends; the next comes 30 s after the last began
    graphics->overlayPlaying = zString();
    EXPECT_EQ(0, idleFor(29.7));
    EXPECT_EQ(1, idleFor(0.4));

    // a walk's first step stops it; none comes while he walks, however long
    Ptr<Message::MoveDirection> step = Message::MoveDirection::Create();
    this->Send(step);
    EXPECT_EQ((Strings{"GfxSetAnimation base= overlay= fade=-0.20 stop=1"}), this->Drain());
    EXPECT_STREQ("", graphics->overlayPlaying.Get());
    EXPECT_EQ(0, idleFor(40.0));
    // standing again, he waits a whole interval once more
    FixedDraw = 0;
    this->Send<Message::MoveStop>();
    EXPECT_EQ(0, idleFor(19.85));
    EXPECT_EQ(1, idleFor(0.3));
}
}

namespace
{
// An alternatives table the animation property cannot read: its rows lack the columns, or the
// values in them. The character still activates, idles on its plain states
// and picks no alternatives; the table's fault is logged.
struct BadTable
{
    const char* name;
    std::vector<std::string> statements;
};

void PrintTo(const BadTable& table, std::ostream* os)
{
    *os << table.name;
}

class UnreadableAlternativesTest : public charactertest::CharacterWorldTest, public testing::WithParamInterface<BadTable>
{
protected:
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.insert(statements.end(), GetParam().statements.begin(), GetParam().statements.end());
    }
};

TEST_P(UnreadableAlternativesTest, IsLoggedAndTheCharacterIdlesOnItsPlainStates)
{
    charactertest::TableAnimationProperty* prop = charactertest::TableAnimationProperty::Make();
    Ptr<Game::Entity> tobin = this->Character("Tobin", "PC", {prop});
    tobin->SetString(Attr::AnimSet, "Sailor");
    tobin->HandleMessage(Ptr<Actions::ResetAnimStates>(Actions::ResetAnimStates::Create()));
    EXPECT_STREQ("Idle", prop->GetBinding(Anim::Idle).Get());
    EXPECT_STREQ("Stretch", Anim::PickAlternative("Stretch").Get());
    EXPECT_STREQ("", Anim::PickAlternative("").Get()) << "a row without an id is nobody's";
    EXPECT_TRUE(this->engineLog.Contains("_Template_Alternative_Anim")) << this->engineLog.text;
    this->Drain();
    prop->OnBeginFrame();
    EXPECT_EQ((Strings{"StopStepSound", "GfxSetAnimation base=Idle overlay= fade=0.50 stop=0"}), this->Drain())
        << "the plain idle plays";
}

INSTANTIATE_TEST_SUITE_P(
    Tables, UnreadableAlternativesTest,
    testing::Values(
        BadTable{"WithoutItsColumns",
                 {"CREATE TABLE '_Template_Alternative_Anim' ( \"Id\" TEXT,\"Names\" TEXT)",
                  "INSERT INTO _Template_Alternative_Anim VALUES ('Idle__Sailor', 'Idle_Sea;Idle_Rope')",
                  "INSERT INTO _Template_Alternative_Anim VALUES ('Stretch', 'Stretch_A')"}},
        BadTable{"WithoutValues",
                 {"CREATE TABLE '_Template_Alternative_Anim' ( \"Id\" TEXT,\"AnimStates\" TEXT,\"Weighting\" TEXT)",
                  "INSERT INTO _Template_Alternative_Anim VALUES ('Idle__Sailor', NULL, NULL)",
                  "INSERT INTO _Template_Alternative_Anim VALUES (NULL, 'Stretch_A', '1')",
                  "INSERT INTO _Template_Alternative_Anim VALUES ('Stretch', ';', ';')"}}),
    [](const testing::TestParamInfo<BadTable>& info) { return std::string(info.param.name); });
}
