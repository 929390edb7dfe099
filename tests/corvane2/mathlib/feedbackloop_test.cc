/*
 * Exercises a loop that moves a vector state towards a goal in fixed time steps. Each step removes
 * the share -gain * stepSize of the remaining error, so the number of steps taken can be read from
 * the state. Update steps from the loop's own time until it reaches the requested time, which lets
 * the last step pass it. Reset sets time, step, gain and state, and SetGoal then gives the state
 * something to move to.
 */
#include "mathlib/feedbackloop.h"

#include "support/enginedeath.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A tolerance of 0 demands the exact value.
void ExpectState(const vector3& expected, const FeedbackLoop& loop, float tolerance)
{
    EXPECT_NEAR(expected.x, loop.GetState().x, tolerance);
    EXPECT_NEAR(expected.y, loop.GetState().y, tolerance);
    EXPECT_NEAR(expected.z, loop.GetState().z, tolerance);
}
}

TEST(FeedbackLoop, StartsAtRestAtTheOriginWithTheDefaultStepAndGain)
{
    FeedbackLoop l;
    EXPECT_EQ(0.0, l.time);
    EXPECT_EQ(0.001f, l.stepSize);
    EXPECT_EQ(-1.0f, l.gain);
    // The state already equals the default goal, so there is no error to act on.
    l.Update(0.3);
    ExpectState(vector3(0.0f, 0.0f, 0.0f), l, 0.0f);
}

// Each row: a reset, a goal, the updates made, and the state and time expected after them.
TEST(FeedbackLoop, UpdatesFollowTheFixedSteps)
{
    struct Case
    {
        const char* what;
        double resetTime;
        float step;
        float gain;
        vector3 goal;
        // Made in order on one loop, so a later update starts from the time the earlier one left.
        std::vector<double> updates;
        vector3 state;
        double time;
    };
    // a tenth of the way per step of 0.1 s with gain -1; 1 - 0.9^5 after five steps
    const float fiveSteps = 1.0f - std::pow(0.9f, 5.0f);
    // In the 2 s gap row stepping starts at 1.5, so five steps close 1 - 0.59049 = 0.40951 of the
    // distance and x ends near 1.40951. In the row with gain -100 the share is 0.01 * 100 = 1, and
    // a request for 0.005 still costs a whole step, so the time ends at 0.01.
    const Case cases[] = {
        {"an update at the reset time keeps the state", 2.0, 0.001f, -1.0f, vector3(4.0f, 5.0f, 6.0f), {2.0},
         vector3(1.0f, 2.0f, 3.0f), 2.0},
        {"a clock going back takes no step and moves the time back", 5.0, 0.1f, -1.0f, vector3(4.0f, 5.0f, 6.0f),
         {3.0}, vector3(1.0f, 2.0f, 3.0f), 3.0},
        {"a 2 s gap counts the last 0.5 s only", 0.0, 0.1f, -1.0f, vector3(2.0f, 2.0f, 3.0f), {2.0},
         vector3(1.0f + fiveSteps, 2.0f, 3.0f), 2.0},
        {"step 0.01 and gain -100 reach the goal in one step", 0.0, 0.01f, -100.0f, vector3(-7.0f, 0.5f, 9.0f),
         {0.005}, vector3(-7.0f, 0.5f, 9.0f), double(0.01f)},
        {"a goal equal to the state stays put", 1.0, 0.001f, -10.0f, vector3(1.0f, 2.0f, 3.0f), {1.2, 1.4},
         vector3(1.0f, 2.0f, 3.0f), 1.4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FeedbackLoop l;
        l.Reset(c.resetTime, c.step, c.gain, vector3(1.0f, 2.0f, 3.0f));
        l.SetGoal(c.goal);
        for (double t : c.updates)
        {
            l.Update(t);
        }
        ExpectState(c.state, l, 1e-5f);
        EXPECT_NEAR(c.time, l.time, 1e-6);
    }
}

TEST(FeedbackLoop, OneLongUpdateEqualsManyShortOnes)
{
    FeedbackLoop once;
    once.Reset(0.0, 0.001f, -10.0f, vector3(0.0f, 0.0f, 0.0f));
    once.SetGoal(vector3(1.0f, -2.0f, 3.0f));
    // Copied after Reset and SetGoal, so both loops start from the same values.
    FeedbackLoop often = once;
    once.Update(0.1);
    for (int i = 1; i <= 10; i++)
    {
        // The states match only because each update resumes from the time actually reached by the
        // steps and not from the time asked for.
        often.Update(0.01 * i);
    }
    // the same steps in the same order: exactly the same state
    EXPECT_EQ(once.GetState().x, often.GetState().x);
    EXPECT_EQ(once.GetState().y, often.GetState().y);
    EXPECT_EQ(once.GetState().z, often.GetState().z);
    EXPECT_EQ(once.time, often.time);
    // and a hundred steps of a hundredth of the way: 1 - 0.99^100 of it
    const float part = 1.0f - std::pow(0.99f, 100.0f);
    ExpectState(vector3(part, -2.0f * part, 3.0f * part), once, 1e-3f);
}

TEST(FeedbackLoop, TheLastStepMayPassTheTimeAndTheNextUpdateGoesOnFromThere)
{
    FeedbackLoop l;
    // Quarter seconds are exact in binary, so the time can be compared exactly. The share per step
    // is 0.5, taking x from 0 to 0.5 and then 0.75.
    l.Reset(0.0, 0.25f, -2.0f, vector3(0.0f, 0.0f, 0.0f));
    l.SetGoal(vector3(1.0f, 0.0f, 0.0f));
    l.Update(0.3);   // two steps: 0 -> 0.25 -> 0.5
    EXPECT_EQ(0.5, l.time);
    ExpectState(vector3(0.75f, 0.0f, 0.0f), l, 1e-6f);
    l.Update(0.45);  // before the loop's time: no step, the time moves back
    EXPECT_EQ(0.45, l.time);
    ExpectState(vector3(0.75f, 0.0f, 0.0f), l, 1e-6f);
}

TEST(FeedbackLoop, SetGainChangesOnlyTheGain)
{
    FeedbackLoop l;
    // None of these values is a default, so a SetGain that restored a default would be noticed.
    l.Reset(3.0, 0.0001f, -3.0f, vector3(1.0f, 1.0f, 1.0f));
    l.SetGain(-10.0f);
    EXPECT_EQ(-10.0f, l.gain);
    EXPECT_EQ(0.0001f, l.stepSize);
    EXPECT_EQ(3.0, l.time);
    ExpectState(vector3(1.0f, 1.0f, 1.0f), l, 0.0f);
}

TEST(FeedbackLoopDeathTest, AStepOfZeroIsAnAssertion)
{
    FeedbackLoop l;
    // Reset accepts the zero step; the assertion comes from Update, where such a step would never
    // advance the time.
    l.Reset(0.0, 0.0f, -1.0f, vector3(0.0f, 0.0f, 0.0f));
    EXPECT_ENGINE_DEATH(l.Update(1.0), "this->stepSize > 0.0f");
}
