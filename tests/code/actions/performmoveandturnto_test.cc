// Turning before a walk: the clip chosen by side and size of the angle, the being turned and moved
// in equal steps over the clip, the cases that need nothing, the running being, the player's
// stifled mouse, the paused game, and a being whose graphics give no clip length.
#include "actions/behaviour/performmoveandturnto.h"

#include <gtest/gtest.h>

#include <cmath>

#include "movementworld.h"
#include "story/actionreader.h"

namespace
{
using Strings = std::vector<std::string>;
// Radians in one degree. The tables and Around take degrees, while the action's angles and
// FacingError are in radians.
const float Degree = 3.14159265f / 180.0f;

class TurnTest : public gametest::MovementWorldTest
{
protected:
    void SetUp() override
    {
        // The base comes first, because Being and the props map need the world it sets up.
        gametest::MovementWorldTest::SetUp();
        this->tobin = this->Being("Tobin", 0, 0, 0);
        // The clip lengths in seconds set how long a turn lasts, so the step counts and the stifle
        // time expected below follow from these numbers.
        this->props["Tobin"]->durations = {{"Drehung_90_links", 1.0}, {"Drehung_90_rechts", 1.0},
                                           {"Drehung_180_links", 1.5}, {"Drehung_180_rechts", 1.5},
                                           {"Trippelschritte", 0.5}};
    }
    // a point at the distance, the angle to the left (negative: right) of Tobin, who looks along -z
    static vector3 Around(float degrees, float distance)
    {
        // Around(90, 2) gives x = -2 and z almost 0, and Around(0, 1) gives z = -1, straight
        // ahead.
        return vector3(-std::sin(degrees * Degree) * distance, 0.0f, -std::cos(degrees * Degree) * distance);
    }
    // Returns the action not yet started; the test makes the first Trigger itself and can check
    // what that call alone does.
    Ptr<Actions::PerformMoveAndTurnTo> Turn(const vector3& target, bool move)
    {
        Ptr<Actions::PerformMoveAndTurnTo> action = Actions::PerformMoveAndTurnTo::Create();
        action->SetEntity(this->tobin);
        action->SetTargetPosition(target);
        action->SetMove(move);
        return action;
    }
    // steps of a tenth of a second of game time until the action ends; the number of steps
    int PlayOut(Actions::PerformMoveAndTurnTo* action)
    {
        int steps = 0;
        // The limit of 100 steps, ten seconds of game time, keeps a turn that never ends from
        // hanging the test. The step on which Trigger returns false is counted too.
        while (steps < 100)
        {
            this->Advance(0.1);
            steps++;
            if (!action->Trigger())
            {
                break;
            }
        }
        return steps;
    }
    // the signed angle from Tobin's view to the point, turning left positive
    float FacingError(const vector3& point) const
    {
        const matrix44& m = this->tobin->GetMatrix44(Attr::Transform);
        // The being looks along its negative z axis, hence the sign.
        vector3 forward = -m.z_axis();
        vector3 to = point - m.translation();
        // Heights are dropped from both vectors, so that only the turn about the vertical is
        // measured.
        forward.y = to.y = 0.0f;
        return vector3::angle(forward, to);
    }

    Ptr<Game::Entity> tobin;
};

//------------------------------------------------------------------------------
TEST_F(TurnTest, TheClipAndTheTurnFollowTheSideAndSizeOfTheAngle)
{
    struct Row
    {
        float degrees;
        float distance;
        bool move;
        bool starts;
        const char* clip;
        float turned;   // degrees
    };
    // Without a move, 20 degrees needs nothing, while 30 degrees with a move takes the small
    // steps. Of the larger angles, 100 still uses a 90 clip and 130 already a 180 clip; the sign
    // picks the side.
    const Row rows[] = {
        {0.0f, 0.03f, false, false, "", 0.0f},      // straight ahead, within 0.05
        {20.0f, 0.04f, false, false, "", 0.0f},     // within 0.05 and under 27 degrees
        {20.0f, 3.0f, false, false, "", 0.0f},      // small, no move: no steps, no blending stopped
        {-30.0f, 2.0f, true, true, "Trippelschritte", -30.0f},
        {100.0f, 2.0f, false, true, "Drehung_90_links", 100.0f},
        {130.0f, 2.0f, false, true, "Drehung_180_links", 130.0f},
        {-100.0f, 2.0f, false, true, "Drehung_90_rechts", -100.0f},
        {-170.0f, 2.0f, false, true, "Drehung_180_rechts", -170.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.degrees);
        // Each row needs Tobin back at the origin looking along -z, or the angle the action
        // measures would not be the one in the table.
        Place(this->tobin, 0, 0, 0);
        this->heard.clear();
        const vector3 target = Around(row.degrees, row.distance);
        Ptr<Actions::PerformMoveAndTurnTo> action = this->Turn(target, row.move);
        EXPECT_EQ(row.starts, action->Trigger());
        if (!row.starts)
        {
            EXPECT_TRUE(this->heard.empty()) << "only the state questions are sent";
            continue;
        }
        EXPECT_EQ(row.clip, std::string(action->GetChosenClip().Get()));
        EXPECT_NEAR(row.turned * Degree, action->GetTargetAngle(), 1e-4);
        const double clip = this->props["Tobin"]->durations[row.clip];
        const int steps = this->PlayOut(action);
        // A clip of 1.0 s should take 10 steps; one more or one less is accepted, because adding
        // up tenths is not exact in floating point.
        EXPECT_NEAR(clip / 0.1, steps, 1.01) << "ends with its clip";
        EXPECT_NEAR(action->GetTargetAngle(), action->GetCurrentAngle(), 1e-5);
        // After a move Tobin stands on the target itself and the direction to it would have no
        // length. The doubled point lies on the same line from the origin, so it gives the same
        // direction from either place.
        EXPECT_NEAR(0.0f, this->FacingError(target * 2.0f), 1e-3) << "faces the target's way";
        // The first three messages have a fixed order and the restart of the blending must be the
        // last; what may come between is left open.
        EXPECT_EQ(std::string("PlayStepSound ") + row.clip, this->heard[0]);
        EXPECT_EQ(std::string("GfxSetAnimation ") + row.clip, this->heard[1]);
        EXPECT_EQ("SetStopBaseBlending", this->heard[2]);
        EXPECT_EQ("SetStartBaseBlending", this->heard.back());
        if (row.move)
        {
            const vector3 at = this->tobin->GetMatrix44(Attr::Transform).translation();
            EXPECT_NEAR(target.x, at.x, 1e-4);
            EXPECT_NEAR(target.z, at.z, 1e-4);
        }
    }
}

TEST_F(TurnTest, TheClipIsTheOneTheAnimationPropertyNamesForTheState)
{
    // The table maps the clip the action asks for to the one the being really has. The length is
    // then 2.0, that of the mapped clip, and not the 1.0 stored under the original name.
    this->props["Tobin"]->clips = {{"Drehung_90_links", "turn_left_tired"}};
    this->props["Tobin"]->durations["turn_left_tired"] = 2.0;
    Ptr<Actions::PerformMoveAndTurnTo> action = this->Turn(Around(90.0f, 2.0f), false);
    EXPECT_TRUE(action->Trigger());
    EXPECT_STREQ("turn_left_tired", action->GetChosenClip().Get());
    EXPECT_DOUBLE_EQ(2.0, action->GetClipDuration());
    ASSERT_EQ(1u, this->console->lines.size());
    // 1.570796 is 90 degrees in radians and x = -2 is the point from Around. A find result of 0
    // means the line begins with this text; the rest is not compared.
    EXPECT_EQ(0u, this->console->lines[0].find("Tobin:The Target is on 1.570796 point x:-2.000000"));
}

TEST_F(TurnTest, ARunningBeingNeverTurnsOnTheSpot)
{
    // 120 degrees would call for a turning clip if the being were walking.
    Ptr<Actions::PerformMoveAndTurnTo> action = this->Turn(Around(120.0f, 3.0f), false);
    action->SetRun(true);
    EXPECT_FALSE(action->Trigger());
    EXPECT_TRUE(this->heard.empty());
    // The point straight ahead at the start is still straight ahead, so Tobin was not turned
    // without a clip either.
    EXPECT_NEAR(0.0f, this->FacingError(Around(0.0f, 1.0f)), 1e-6);
}

TEST_F(TurnTest, ThePlayersTurnStiflesTheMouseForTheClip)
{
    this->pcs->SetPcEntity(this->tobin);
    Ptr<Actions::PerformMoveAndTurnTo> action = this->Turn(Around(-100.0f, 2.0f), false);
    EXPECT_TRUE(action->Trigger());
    // The stifle time equals the length of the chosen clip, 1.0 for a right turn of 100 degrees.
    EXPECT_DOUBLE_EQ(1.0, this->input->GetStifleTime());
    Ptr<Game::Entity> mara = this->Being("Mara", 0, 0, 0);
    this->props["Mara"]->durations = {{"Drehung_180_links", 1.5}};
    // Cleared so that the value left by Tobin's turn cannot hide or fake an effect of Mara's.
    this->input->SetStifleTime(0.0);
    Ptr<Actions::PerformMoveAndTurnTo> other = Actions::PerformMoveAndTurnTo::Create();
    other->SetEntity(mara);
    other->SetTargetPosition(Around(170.0f, 2.0f));
    EXPECT_TRUE(other->Trigger());
    EXPECT_DOUBLE_EQ(0.0, this->input->GetStifleTime()) << "only the player's turn";
}

TEST_F(TurnTest, APausedGameFreezesTheTurn)
{
    Ptr<Actions::PerformMoveAndTurnTo> action = this->Turn(Around(100.0f, 2.0f), false);
    ASSERT_TRUE(action->Trigger());
    this->Advance(0.1);
    action->Trigger();
    const float turned = action->GetCurrentAngle();
    // A copy and not a reference: a reference could follow the live transform, and the comparison
    // below would then prove nothing.
    const matrix44 before = this->tobin->GetMatrix44(Attr::Transform);
    this->clock->Pause();
    this->Advance(0.1);
    // With no game time passing the turn neither moves on nor ends, so Trigger must still return
    // true.
    EXPECT_TRUE(action->Trigger());
    EXPECT_FLOAT_EQ(turned, action->GetCurrentAngle());
    EXPECT_FLOAT_EQ(before.m[0][0], this->tobin->GetMatrix44(Attr::Transform).m[0][0]);
    this->clock->Continue();
}

TEST_F(TurnTest, WithoutAClipLengthTheBeingTurnsAndStepsAtOnce)
{
    this->props["Tobin"]->durations.clear();
    // The first Trigger does the whole turn and the whole step, so there is no later call that
    // could complete them.
    const vector3 target = Around(100.0f, 2.0f);
    Ptr<Actions::PerformMoveAndTurnTo> action = this->Turn(target, true);
    EXPECT_FALSE(action->Trigger()) << "nothing left to play";
    // Tobin now stands on the target, so the check uses a point one metre further in the same
    // direction.
    EXPECT_NEAR(0.0f, this->FacingError(target + Around(100.0f, 1.0f)), 1e-3);
    const vector3 at = this->tobin->GetMatrix44(Attr::Transform).translation();
    EXPECT_NEAR(target.x, at.x, 1e-4);
    EXPECT_NEAR(target.z, at.z, 1e-4);
}

TEST_F(TurnTest, ARestoredTurnGoesOnWhereItWasWithoutMoving)
{
    Ptr<Actions::PerformMoveAndTurnTo> action = this->Turn(Around(100.0f, 2.0f), true);
    ASSERT_TRUE(action->Trigger());
    // Half of the one-second clip, so the action is saved with part of the turn done and part
    // still open.
    this->Advance(0.5);
    action->Trigger();
    Story::ActionReader writer;
    action->Write(writer);
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Actions::Action> read = reader.ReadAction();
    ASSERT_TRUE(read.isvalid()) << reader.GetFailure().Get();
    auto* turn = static_cast<Actions::PerformMoveAndTurnTo*>(read.get());
    EXPECT_NEAR(action->GetCurrentAngle(), turn->GetCurrentAngle(), 1e-5);
    EXPECT_NEAR(action->GetTargetAngle(), turn->GetTargetAngle(), 1e-5);
    turn->SetEntity(this->tobin);
    const vector3 at = this->tobin->GetMatrix44(Attr::Transform).translation();
    // About half a second is left; twelve steps of a tenth are ample, and the limit ends the loop
    // if the turn does not.
    for (int i = 0; i < 12 && turn->Trigger(); i++)
    {
        this->Advance(0.1);
    }
    EXPECT_FLOAT_EQ(turn->GetTargetAngle(), turn->GetCurrentAngle());
    const vector3 after = this->tobin->GetMatrix44(Attr::Transform).translation();
    // The original was told to move, yet the restored action only finishes the angle: the position
    // must stay where it was on reading.
    EXPECT_FLOAT_EQ(at.x, after.x);
    EXPECT_FLOAT_EQ(at.z, after.z);
}
}
