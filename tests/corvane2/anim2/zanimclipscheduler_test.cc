/*
 * Drives the clip scheduler with chosen times and checks the weights, fade states and list of
 * active clips that come out. Clips are set first; a fade then starts by a direct call or when a
 * clip nears its end fraction. Update moves the weights to the time it is given, renews the active
 * list and sets the change flags. The time at which to sample a clip is a separate query that
 * changes no fade.
 */
#include "anim2/zanimclipscheduler.h"

#include <gtest/gtest.h>

#include "corvane2/kernel/kernelfixture.h"
#include "support/testenv.h"

namespace
{
using ClipSchedulerTest = kerneltest::KernelTest;

// one clip of the given length, fade times and loop type (1: Repeat), at weight 0
zAnimClipScheduler OneClip(float duration, float fadeIn, float fadeOut, int loopType = 1, float endFraction = 0.0f)
{
    zAnimClipScheduler sched;
    sched.SetNumClips(1);
    // SetClip takes the fade-out time before the fade-in time, the reverse of the parameters
    // above.
    sched.SetClip(0, "walk", 0.0f, endFraction, duration, fadeOut, fadeIn, 0, loopType, 0);
    return sched;
}

TEST_F(ClipSchedulerTest, AFadeMovesTheWeightLinearlyAndEndsAtItsTarget)
{
    struct Case
    {
        const char* what;
        float duration, fadeIn, updateAt;
        float weight;
        int fadeState;
        bool changed;
    };
    // The weight is the elapsed part of the fade: 0.25 s of 1 s gives 0.25. At 0.985 s only 0.015
    // s are left, so the fade jumps to its target. A clip of 0.4 s does the same at its end, where
    // the line would give just 0.4. Fade state 1 is a fade-in still running, 0 one that has ended.
    const Case cases[] = {
        {"half way through a 1 s fade", 4.0f, 1.0f, 0.5f, 0.5f, 1, true},
        {"a quarter through", 4.0f, 1.0f, 0.25f, 0.25f, 1, true},
        {"under 0.02 s left ends it", 4.0f, 1.0f, 0.985f, 1.0f, 0, true},
        {"fade time 0 ends at the first update", 4.0f, 0.0f, 0.0f, 1.0f, 0, true},
        {"the clip's own length ends it", 0.4f, 1.0f, 0.4f, 1.0f, 0, true},
        {"at the start time nothing moves", 4.0f, 1.0f, 0.0f, 0.0f, 1, false},
    };
    for (const Case& c : cases)
    {
        zAnimClipScheduler sched = OneClip(c.duration, c.fadeIn, 0.0f);
        sched.FadeClipWeight(0, 0.0f, zAnimClipScheduler::FadeIn, 1.0f);
        EXPECT_TRUE(sched.IsClipActive(0)) << c.what << ": a clip fading in counts as active at weight 0";
        sched.Update(c.updateAt);
        EXPECT_NEAR(c.weight, sched.GetClip(0).weight, 1e-5f) << c.what;
        EXPECT_EQ(c.fadeState, sched.GetClip(0).fadeState) << c.what;
        EXPECT_EQ(c.changed, sched.weightsChanged) << c.what;
        EXPECT_EQ(1, sched.GetNumActiveClips()) << c.what;
        EXPECT_NEAR(c.weight, sched.GetWeightSum(), 1e-5f) << c.what;
    }
}

TEST_F(ClipSchedulerTest, AFadedOutClipLeavesTheActiveListAndTheFlagsMoveOnEachUpdate)
{
    zAnimClipScheduler sched = OneClip(4.0f, 0.0f, 1.0f);
    // The clip starts at weight 0, so it needs a weight before there is something to fade out.
    sched.GetClip(0).weight = 1.0f;
    sched.FadeClipWeight(0, 2.0f, zAnimClipScheduler::FadeOut, 0.0f);
    sched.Update(2.5f);
    EXPECT_NEAR(0.5f, sched.GetClip(0).weight, 1e-5f);
    sched.Update(3.0f);
    EXPECT_FLOAT_EQ(0.0f, sched.GetClip(0).weight);
    EXPECT_EQ(0, sched.GetNumActiveClips()) << "weight 0 and no fade: inactive";
    EXPECT_TRUE(sched.weightsChanged);
    // Nothing moves in this update, so weightsChanged falls to false and its old value passes to
    // weightsChangedBefore.
    sched.Update(3.5f);
    EXPECT_TRUE(sched.weightsChangedBefore) << "the change of the update before";
    EXPECT_FALSE(sched.weightsChanged);
    EXPECT_FLOAT_EQ(0.0f, sched.GetWeightSum());
}

TEST_F(ClipSchedulerTest, EndFractionsStartTheFadeOutOneFadeTimeBeforeTheirPoint)
{
    // length 4 s, fade-out 1 s: end fraction 1.0 fades out from a running time of 3 s, 0.5 from 1 s
    struct Case
    {
        float endFraction, before, at;
    };
    for (const Case& c : {Case{1.0f, 2.9f, 3.0f}, Case{0.5f, 0.9f, 1.0f}})
    {
        zAnimClipScheduler sched = OneClip(4.0f, 0.0f, 1.0f, 1, c.endFraction);
        sched.GetClip(0).weight = 1.0f;
        // The fade-out is due at end fraction times length less the fade-out time: 1.0 * 4 - 1 = 3
        // s, or 0.5 * 4 - 1 = 1 s. The updates at 0.1 s before that point and right on it pin the
        // limit from both sides.
        sched.Update(c.before);
        EXPECT_EQ(zAnimClipScheduler::NoFade, sched.GetClip(0).fadeState) << c.endFraction;
        sched.Update(c.at);
        EXPECT_EQ(zAnimClipScheduler::FadeOut, sched.GetClip(0).fadeState) << c.endFraction;
        EXPECT_FLOAT_EQ(c.at, sched.GetClip(0).fadeStartTime) << c.endFraction;
        EXPECT_FLOAT_EQ(1.0f, sched.GetClip(0).weight) << c.endFraction << ": the fade starts now, moves later";
        sched.Update(c.at + 0.5f);
        EXPECT_NEAR(0.5f, sched.GetClip(0).weight, 1e-5f) << c.endFraction;
    }
}

TEST_F(ClipSchedulerTest, ClipTimesFollowSpeedLoopTypeAndFixedTime)
{
    struct Case
    {
        const char* what;
        int loopType;
        float speed, fixedTime, time;
        bool runningTime, applySpeed;
        float expected;
    };
    // A clip's time is the time since its start at 1 s, times the speed if that is asked for: (2.5
    // - 1) * 2 = 3. A fixed time of 0 means there is none. The Clamp row stops at 4 / 2 = 2, while
    // Repeat returns 8 for a clip of 4 s, so looping is left to whoever samples it.
    const Case cases[] = {
        {"running", 1, 1.0f, 0.0f, 2.5f, false, true, 1.5f},
        {"speed applied", 1, 2.0f, 0.0f, 2.5f, false, true, 3.0f},
        {"speed not applied", 1, 2.0f, 0.0f, 2.5f, false, false, 1.5f},
        {"a Repeat clip runs past its end", 1, 1.0f, 0.0f, 9.0f, false, true, 8.0f},
        {"a Clamp clip stops at duration / speed", 0, 2.0f, 0.0f, 9.0f, false, false, 2.0f},
        {"fixed time wins", 1, 1.0f, 0.75f, 9.0f, false, true, 0.75f},
        {"the running time ignores fixed time", 1, 1.0f, 0.75f, 2.0f, true, true, 1.0f},
    };
    for (const Case& c : cases)
    {
        zAnimClipScheduler sched = OneClip(4.0f, 0.0f, 0.0f, c.loopType);
        zAnimClipScheduler::Clip& clip = sched.GetClip(0);
        clip.startTime = 1.0f;
        clip.speed = c.speed;
        clip.fixedTime = c.fixedTime;
        EXPECT_FLOAT_EQ(c.expected, sched.GetClipTime(0, c.time, c.runningTime, c.applySpeed)) << c.what;
    }
}

TEST_F(ClipSchedulerTest, FixedTimeDoesNotStopTheEndFraction)
{
    zAnimClipScheduler sched = OneClip(4.0f, 0.0f, 1.0f, 1, 1.0f);
    sched.GetClip(0).weight = 1.0f;
    sched.GetClip(0).fixedTime = 0.1f;
    // The clip would be sampled at 0.1 s, but the end fraction goes by the running time, which has
    // reached 1.0 * 4 - 1 = 3 s.
    sched.Update(3.0f);
    EXPECT_EQ(zAnimClipScheduler::FadeOut, sched.GetClip(0).fadeState);
}

TEST_F(ClipSchedulerTest, ActiveClipsAreListedInIndexOrderAndCopiesAreIndependent)
{
    zAnimClipScheduler sched;
    sched.SetNumClips(3);
    for (int i = 0; i < 3; i++)
    {
        sched.SetClip(i, "c", 0.0f, 0.0f, 2.0f, 0.5f, 0.5f, i, 1, 0);
    }
    sched.GetClip(2).weight = 0.75f;
    sched.FadeClipWeight(0, 0.0f, zAnimClipScheduler::FadeIn, 1.0f);
    // Clip 0 is active through its fade and clip 2 through its weight; clip 1 has neither. The
    // fade is 0.25 s into 0.5 s, so the sum is 0.5 + 0.75 = 1.25: weights are not scaled to add up
    // to 1.
    sched.Update(0.25f);
    ASSERT_EQ(2, sched.GetNumActiveClips());
    EXPECT_EQ(0, sched.GetActiveClipAt(0));
    EXPECT_EQ(2, sched.GetActiveClipAt(1));
    EXPECT_NEAR(0.5f + 0.75f, sched.GetWeightSum(), 1e-5f);

    zAnimClipScheduler copy(sched);
    copy.GetClip(2).weight = 0.0f;
    // In the copy clip 2 drops out and the fade of clip 0 goes on, which leaves one active clip
    // there and two in the source.
    copy.Update(0.3f);
    EXPECT_EQ(1, copy.GetNumActiveClips());
    EXPECT_FLOAT_EQ(0.75f, sched.GetClip(2).weight);
    EXPECT_EQ(2, sched.GetNumActiveClips());
}

TEST_F(ClipSchedulerTest, BadIndicesAndWeightsAreAssertions)
{
    zAnimClipScheduler sched = OneClip(1.0f, 0.0f, 0.0f);
    EXPECT_ENGINE_DEATH(sched.FadeClipWeight(1, 0.0f, 1, 1.0f),
                        "expression: clipIndex >= 0 && clipIndex < this->GetNumClips\\(\\)");
    EXPECT_ENGINE_DEATH(sched.SetClip(0, "x", 1.5f, 0, 1, 0, 0, 0, 0, 0),
                        "expression: weight >= 0.0f && weight <= 1.0f");
    // The weight is valid here, so only the index can stop the call.
    EXPECT_ENGINE_DEATH(sched.SetClip(-1, "x", 0.5f, 0, 1, 0, 0, 0, 0, 0), "expression: index >= 0");
}

TEST_F(ClipSchedulerTest, AZeroLengthClipWithAnEndFractionIsNotDividedBy)
{
    // With length and fade-out both 0, the end fraction would put the fade at 1.0 * 0 - 0 = 0 s.
    // The update at 1 s is past that and still must start none.
    zAnimClipScheduler sched = OneClip(0.0f, 0.0f, 0.0f, 0, 1.0f);
    sched.GetClip(0).weight = 1.0f;
    sched.Update(1.0f);
    EXPECT_EQ(zAnimClipScheduler::NoFade, sched.GetClip(0).fadeState);
    EXPECT_FLOAT_EQ(1.0f, sched.GetClip(0).weight);
}
}
