#include "mathlib/angularfeedbackloop.h"

#include "support/testenv.h"

#include <gtest/gtest.h>

namespace
{
AngularFeedbackLoop Loop(float step, float gain, float state, float goal)
{
    AngularFeedbackLoop l;
    l.time = 0.0;
    l.stepSize = step;
    l.gain = gain;
    l.state = state;
    l.goal = goal;
    return l;
}
}

TEST(AngularFeedbackLoop, ALongPauseRunsOnlyTheLastHalfSecondOfSteps)
{
    // gain -1: each 0.1 s step removes a tenth of the error, so the step count shows
    AngularFeedbackLoop l = Loop(0.1f, -1.0f, 0.0f, 1.0f);
    l.Update(10.0);
    EXPECT_NEAR(l.time, 10.0, 1e-6);
    float expect = 1.0f - std::pow(0.9f, 5.0f);   // five steps, not a hundred
    EXPECT_NEAR(l.state, expect, 1e-4f);
}

TEST(AngularFeedbackLoop, ATimeBeforeTheLoopsTimeRunsNoStep)
{
    AngularFeedbackLoop l = Loop(0.1f, -1.0f, 0.0f, 1.0f);
    l.time = 5.0;
    l.Update(2.0);
    EXPECT_EQ(l.time, 2.0);
    EXPECT_EQ(l.state, 0.0f);
}

TEST(AngularFeedbackLoop, TurnsTheShortWayThroughZero)
{
    // steps of 1/8 s with gain -2 remove a quarter of the error each
    AngularFeedbackLoop l = Loop(0.125f, -2.0f, 0.1f, Z_TWO_PI - 0.1f);
    l.Update(0.125);
    EXPECT_NEAR(l.state, 0.05f, 1e-6f);     // downwards from 0.1, not towards pi
    l.Update(0.25);
    EXPECT_NEAR(l.state, 0.0125f, 1e-6f);
    l.Update(0.375);
    EXPECT_NEAR(l.state, Z_TWO_PI - 0.015625f, 1e-5f);   // crossed zero and wrapped
}

TEST(AngularFeedbackLoop, AGainOfMinusOneOverStepReachesTheGoalInOneStepThenSnaps)
{
    AngularFeedbackLoop l = Loop(0.1f, -10.0f, 1.0f, 2.0f);
    l.Update(0.1);
    EXPECT_NEAR(l.state, 2.0f, 1e-6f);
    l.Update(0.35);
    EXPECT_EQ(l.state, 2.0f);     // snapped exactly
    EXPECT_EQ(l.time, 0.35);      // and stopped stepping at the requested time
}

TEST(AngularFeedbackLoop, SnapsOnceTheErrorIsTiny)
{
    // near zero the angles keep their small differences exactly
    AngularFeedbackLoop l = Loop(0.1f, -1.0f, 0.0f, 0.9e-7f);
    l.Update(0.3);
    EXPECT_EQ(l.state, l.goal);
    EXPECT_EQ(l.time, 0.3);
}

TEST(AngularFeedbackLoop, AnErrorJustAboveTheSnapThresholdStillSteps)
{
    AngularFeedbackLoop l = Loop(0.1f, -1.0f, 0.0f, 1.1e-7f);
    l.Update(0.1);
    EXPECT_NE(l.state, l.goal);
    EXPECT_NEAR(l.state, 0.1f * 1.1e-7f, 1e-12f);   // one step of a tenth of the error
    EXPECT_EQ(l.time, double(0.1f));                // and no snap to the requested time
}

TEST(AngularFeedbackLoop, ALagBeyondHalfASecondRestartsExactlyHalfASecondBack)
{
    // one whole-second step lands a second after where stepping began
    AngularFeedbackLoop l = Loop(1.0f, -0.1f, 0.0f, 1.0f);
    l.Update(10.0);
    EXPECT_DOUBLE_EQ(10.5, l.time);
    // a lag of exactly half a second is run from the loop's own time
    l = Loop(1.0f, -0.1f, 0.0f, 1.0f);
    l.time = 20.0;
    l.Update(20.5);
    EXPECT_DOUBLE_EQ(21.0, l.time);
}

TEST(AngularFeedbackLoopDeathTest, AZeroStepSizeStopsInsteadOfHanging)
{
    AngularFeedbackLoop l = Loop(0.0f, -1.0f, 0.0f, 1.0f);
    EXPECT_ENGINE_DEATH(l.Update(1.0), "this->stepSize > 0.0f");
}
