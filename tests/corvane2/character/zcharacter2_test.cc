/*
 * Checks how a character poses its skeleton from weighted clips. A typical test makes the
 * animator, has RenderContextCreated give a character to a render context, sets clip weights,
 * evaluates at a time and a frame id, and reads the joints back. RenderContextDestroyed ends such
 * a test, since the character holds a reference to its animator. Expected values follow from the
 * fixture's clips: walk takes the root's x from 0 to 2 in its first second, turn has it at 4 and
 * still at 100.
 */
#include "character/zcharacter2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "corvane2/character/charfixture.h"
#include "support/testenv.h"

namespace
{
using Character2Test = chartest::CharTest;

float RootX(zCharacter2* c)
{
    return c->GetSkeleton().GetJoint(0).translate.x;
}

// sets the weights of the three clips as the game's character entity does
void SetWeights(zCharacter2* c, float walk, float turn, float still)
{
    zAnimClipScheduler& sched = c->GetClipScheduler();
    sched.GetClip(0).weight = walk;
    sched.GetClip(1).weight = turn;
    sched.GetClip(2).weight = still;
    // The weights were written straight into the clips, so the scheduler has to be told to work
    // out its blend again.
    sched.weightsChanged = true;
}

TEST_F(Character2Test, SetupClipsTakesLengthsFadesLoopsAndStaticCurvesFromTheGroups)
{
    this->MakeAnimator(this->animFile);
    this->animator->RenderContextCreated(&this->context);
    zCharacter2* c = this->CharacterOf(this->context);
    ASSERT_NE(nullptr, c);
    const zAnimClipScheduler& sched = c->GetClipScheduler();
    ASSERT_EQ(3, sched.GetNumClips());
    EXPECT_STREQ("walk", sched.GetClip(0).name.Get());
    // Two frames of 1 s each.
    EXPECT_FLOAT_EQ(2.0f, sched.GetClip(0).duration);
    EXPECT_FLOAT_EQ(0.2f, sched.GetClip(0).fadeInTime) << "five frames at 25 frames a second";
    // The group sets fadeInFrames alone, and the fade-out is expected to take the same 5 / 25 =
    // 0.2 s.
    EXPECT_FLOAT_EQ(0.2f, sched.GetClip(0).fadeOutTime);
    EXPECT_EQ(1, sched.GetClip(0).loopType);
    EXPECT_EQ(0, sched.GetClip(0).hasStaticCurves);
    EXPECT_EQ(0, sched.GetClip(1).loopType);
    EXPECT_EQ(1, sched.GetClip(2).hasStaticCurves);
    for (int i = 0; i < 3; i++)
    {
        EXPECT_FLOAT_EQ(0.0f, sched.GetClip(i).weight) << i;
    }
    EXPECT_EQ(this->animator, c->GetSkinAnimator());
    this->animator->RenderContextDestroyed(&this->context);
}

TEST_F(Character2Test, TheFirstEvaluationShowsClipZeroAtTimeZeroAndThenLetsItGo)
{
    this->MakeAnimator(this->animFile);
    this->animator->RenderContextCreated(&this->context);
    zCharacter2* c = this->CharacterOf(this->context);
    // No weight was set, so clip 0 is shown by itself. A walk that followed the time would have
    // the root at x 1 here, not 0.
    c->EvaluateSkeleton(0.5f, 1, false);
    EXPECT_NEAR(0.0f, RootX(c), chartest::Tol) << "walk's first frame, whatever the time";
    EXPECT_NEAR(1.0f, c->GetSkeleton().GetJoint(1).worldScaledMatrix.translation().y, chartest::Tol);
    EXPECT_FLOAT_EQ(0.0f, c->GetClipScheduler().GetClip(0).weight) << "more than one clip: back to 0";
    // with no clip active the pose stays and the skeleton is still evaluated
    c->GetSkeleton().GetJoint(0).translate = vector3(0, 0, 3);
    // The translation was written by hand, so the joint is marked dirty to have its matrices
    // rebuilt. The head's world z of 3 then comes from its parent.
    c->GetSkeleton().GetJoint(0).matDirty = true;
    c->EvaluateSkeleton(0.75f, 2, false);
    EXPECT_NEAR(3.0f, c->GetSkeleton().GetJoint(1).worldScaledMatrix.translation().z, chartest::Tol);
    this->animator->RenderContextDestroyed(&this->context);
}

TEST_F(Character2Test, OneFrameIdEvaluatesOnceUnlessForced)
{
    this->MakeAnimator(this->animFile);
    this->animator->RenderContextCreated(&this->context);
    zCharacter2* c = this->CharacterOf(this->context);
    SetWeights(c, 1.0f, 0.0f, 0.0f);
    c->EvaluateSkeleton(0.5f, 5, false);
    // Halfway between the keys at x 0 and x 2.
    EXPECT_NEAR(1.0f, RootX(c), chartest::Tol);
    c->EvaluateSkeleton(0.75f, 5, false);
    EXPECT_NEAR(1.0f, RootX(c), chartest::Tol) << "the same frame id again";
    c->EvaluateSkeleton(0.75f, 5, true);
    EXPECT_NEAR(1.5f, RootX(c), chartest::Tol) << "forced";
    c->EvaluateSkeleton(0.25f, 5, false);
    EXPECT_NEAR(1.5f, RootX(c), chartest::Tol) << "forcing left the remembered frame id alone";
    c->EvaluateSkeleton(0.25f, 6, false);
    EXPECT_NEAR(0.5f, RootX(c), chartest::Tol);

    // switched off per character or for the process: the pose stays
    for (bool perCharacter : {true, false})
    {
        // Each pass turns one switch off and leaves the other on, which shows that either is
        // enough by itself.
        c->SetAnimEnabled(!perCharacter);
        zCharacter2::AnimationEnabled = perCharacter;
        // Frame ids 7 and 8 are new, so the remembered id cannot be what keeps the pose. An
        // evaluation at 0.75 s would give 1.5.
        c->EvaluateSkeleton(0.75f, perCharacter ? 7 : 8, false);
        EXPECT_NEAR(0.5f, RootX(c), chartest::Tol) << perCharacter;
    }
    c->SetAnimEnabled(true);
    // This switch belongs to the whole process and would otherwise stay off for the tests that
    // follow.
    zCharacter2::AnimationEnabled = true;
    this->animator->RenderContextDestroyed(&this->context);
}

TEST_F(Character2Test, WeightsBlendPositionsAndSlerpRotations)
{
    this->MakeAnimator(this->animFile);
    this->animator->RenderContextCreated(&this->context);
    zCharacter2* c = this->CharacterOf(this->context);
    SetWeights(c, 0.25f, 0.75f, 0.0f);
    c->EvaluateSkeleton(0.0f, 1, false);
    const zCharJoint& root = c->GetSkeleton().GetJoint(0);
    EXPECT_NEAR(0.25f * 0.0f + 0.75f * 4.0f, root.translate.x, chartest::Tol);
    // Three quarters of the 90 degree turn is 67.5 degrees, and the quaternion takes half of that,
    // 33.75.
    const float half = 0.75f * float(M_PI) / 2.0f / 2.0f;
    EXPECT_TRUE(root.rotate.isequal(quaternion(0, 0, std::sin(half), std::cos(half)), chartest::Tol))
        << root.rotate.z << " " << root.rotate.w;
    EXPECT_NEAR(1.0f, root.scale.x, chartest::Tol);
    // weights that do not sum to 1 are normalised
    SetWeights(c, 0.1f, 0.3f, 0.0f);
    // 0.1 and 0.3 over their sum of 0.4 are 0.25 and 0.75 again, so x is 3 as before. The new
    // frame id lets the evaluation run.
    c->EvaluateSkeleton(0.0f, 2, false);
    EXPECT_NEAR(3.0f, RootX(c), chartest::Tol);
    this->animator->RenderContextDestroyed(&this->context);
}

TEST_F(Character2Test, AClipThatHoldsACurveStillDoesNotPullIt)
{
    this->MakeAnimator(this->animFile);
    this->animator->RenderContextCreated(&this->context);
    zCharacter2* c = this->CharacterOf(this->context);
    SetWeights(c, 0.5f, 0.0f, 0.5f);
    c->EvaluateSkeleton(0.5f, 1, false);
    // A plain average would give (1 + 100) / 2 = 50.5.
    EXPECT_NEAR(1.0f, RootX(c), chartest::Tol) << "walk's value, not half way to the still clip's 100";
    // the next frames keep the weights worked out after the change
    c->EvaluateSkeleton(1.0f, 2, false);
    EXPECT_NEAR(2.0f, RootX(c), chartest::Tol);
    // alone, the still clip poses the curve it holds
    SetWeights(c, 0.0f, 0.0f, 1.0f);
    c->EvaluateSkeleton(1.0f, 3, false);
    EXPECT_NEAR(100.0f, RootX(c), chartest::Tol);
    this->animator->RenderContextDestroyed(&this->context);
}

TEST_F(Character2Test, AnotherCharacterOfTheSameAnimationChangingItsBlendLeavesThisOnesPoseAlone)
{
    // two characters of one rig, as the two people of a talk: one keeps a blend of a still
    // clip while the other starts a new blend of its own
    this->MakeAnimator(this->animFile);
    zRenderContext other;
    this->animator->RenderContextCreated(&this->context);
    this->animator->RenderContextCreated(&other);
    zCharacter2* steady = this->CharacterOf(this->context);
    zCharacter2* changing = this->CharacterOf(other);
    // Set once, before the loop, so steady has to keep this blend through the frames in which the
    // other character changes.
    SetWeights(steady, 0.5f, 0.0f, 0.5f);
    steady->EvaluateSkeleton(0.5f, 1, false);
    ASSERT_NEAR(1.0f, RootX(steady), chartest::Tol);
    ASSERT_NEAR(1.0f, steady->GetSkeleton().GetJoint(0).scale.x, chartest::Tol);

    // Each mix makes a different set of clips active than steady's walk and still.
    const struct
    {
        float walk;
        float turn;
        float still;
    } blends[] = {{0.5f, 0.5f, 0.0f}, {0.25f, 0.25f, 0.5f}, {0.0f, 0.5f, 0.5f}};
    int frame = 2;
    for (const auto& b : blends)
    {
        SCOPED_TRACE(testing::Message() << b.walk << " " << b.turn << " " << b.still);
        SetWeights(changing, b.walk, b.turn, b.still);
        // The changing character goes first, so anything it left behind in shared state would show
        // in steady's pose of the same frame.
        changing->EvaluateSkeleton(1.0f, frame, false);
        steady->EvaluateSkeleton(1.0f, frame, false);
        frame++;
        const zCharJoint& root = steady->GetSkeleton().GetJoint(0);
        EXPECT_NEAR(2.0f, root.translate.x, chartest::Tol) << "walk's value, as before";
        // Walk, turn and still all scale the root by 1, so shares that did not add up to 1 would
        // show here: a total of 0.5 would give a scale of 0.5.
        EXPECT_TRUE(root.scale.isequal(vector3(1.0f, 1.0f, 1.0f), chartest::Tol))
            << root.scale.x << " " << root.scale.y << " " << root.scale.z;
        EXPECT_NEAR(1.0f, steady->GetSkeleton().GetJoint(1).worldScaledMatrix.translation().y, chartest::Tol);
    }
    this->animator->RenderContextDestroyed(&other);
    this->animator->RenderContextDestroyed(&this->context);
}

TEST_F(Character2Test, EventsCarryTheirClipsShareAndWrapWithTheClip)
{
    this->MakeAnimator(this->animFile);
    this->animator->RenderContextCreated(&this->context);
    zCharacter2* c = this->CharacterOf(this->context);
    SetWeights(c, 0.25f, 0.75f, 0.0f);
    // EvaluateSkeleton is not called in this test, so the scheduler is updated by hand before
    // events are asked for.
    c->GetClipScheduler().Update(0.0f);
    zArray<zAnimEvent> events;
    // The hotspot step lies at frame 1, which is 1 s. The turn has no hotspots and adds no events.
    EXPECT_EQ(1, c->EmitAnimEvents(0.5, 1.5, events));
    ASSERT_EQ(1, events.Size());
    EXPECT_STREQ("step", events[0].name.Get());
    EXPECT_FLOAT_EQ(0.25f, events[0].weight);
    events.Clear();
    // Walk lasts 2 s: last falls at 1.9 s, and start at 2.0 s, which is time 0 of the next round.
    EXPECT_EQ(2, c->EmitAnimEvents(1.5, 2.5, events)) << "the end and, past the wrap, the start";
    ASSERT_EQ(2, events.Size());

    // a clip fading in from nothing passes its events with weight 0, not a division by 0
    SetWeights(c, 0.0f, 0.0f, 0.0f);
    // At the start of its fade the clip takes part but its weight is still 0, so the sum to divide
    // by is 0 as well.
    c->GetClipScheduler().FadeClipWeight(0, 0.0f, zAnimClipScheduler::FadeIn, 1.0f);
    c->GetClipScheduler().Update(0.0f);
    events.Clear();
    const std::string out = kerneltest::CaptureOutput([&] { EXPECT_EQ(1, c->EmitAnimEvents(0.5, 1.5, events)); });
    ASSERT_EQ(1, events.Size());
    EXPECT_FLOAT_EQ(0.0f, events[0].weight);
    EXPECT_NE(std::string::npos, out.find("no clip has weight")) << out;
    this->animator->RenderContextDestroyed(&this->context);
}

TEST_F(Character2Test, CopiesEvaluateApartAndCountTheirAnimator)
{
    this->MakeAnimator(this->animFile);
    zRenderContext other;
    // Taken before the contexts get their characters, so the difference counts the characters' own
    // references.
    const int refs = this->animator->GetRefCount();
    this->animator->RenderContextCreated(&this->context);
    this->animator->RenderContextCreated(&other);
    EXPECT_EQ(refs + 2, this->animator->GetRefCount()) << "each character holds its animator";
    zCharacter2* a = this->CharacterOf(this->context);
    zCharacter2* b = this->CharacterOf(other);
    ASSERT_NE(a, b);
    SetWeights(a, 1.0f, 0.0f, 0.0f);
    SetWeights(b, 0.0f, 1.0f, 0.0f);
    a->EvaluateSkeleton(0.5f, 1, false);
    b->EvaluateSkeleton(0.5f, 1, false);
    EXPECT_NEAR(1.0f, RootX(a), chartest::Tol);
    EXPECT_NEAR(4.0f, RootX(b), chartest::Tol);
    // Each skeleton has to link its head to its own root. A parent pointer into the other
    // character would tie the two poses together.
    EXPECT_NE(&a->GetSkeleton().GetJoint(0), b->GetSkeleton().GetJoint(1).parentJoint);
    this->animator->RenderContextDestroyed(&other);
    this->animator->RenderContextDestroyed(&this->context);
    EXPECT_EQ(refs, this->animator->GetRefCount());
}

TEST_F(Character2Test, AClipWithFewerCurvesThanItsJointsNeedLeavesTheJointsPastThemInTheirPose)
{
    // turn keeps the root's three curves only
    zax2::Animation anim = chartest::TwoJointAnimation();
    // A joint takes three curves, so these cover the root and leave none for the head.
    anim.groups[1].curves.resize(3);
    const std::string file = this->WriteAnimation("short.zax2", anim);
    this->MakeAnimator(file);
    this->animator->RenderContextCreated(&this->context);
    zCharacter2* c = this->CharacterOf(this->context);

    // the walk fills the shared key buffer for both joints
    SetWeights(c, 1.0f, 0.0f, 0.0f);
    c->EvaluateSkeleton(0.5f, 1, false);
    zCharJoint& head = c->GetSkeleton().GetJoint(1);
    // No clip puts the head at 7, so a value from the file or the buffer cannot pass for the kept
    // pose.
    head.translate = vector3(7.0f, 7.0f, 7.0f);
    head.matDirty = true;

    SetWeights(c, 0.0f, 1.0f, 0.0f);
    // Two frames are evaluated with the short clip, because the message is expected once and not
    // in each frame.
    const std::string out = kerneltest::CaptureOutput([&] {
        c->EvaluateSkeleton(0.0f, 2, false);
        c->EvaluateSkeleton(0.0f, 3, false);
    });
    EXPECT_NEAR(4.0f, RootX(c), chartest::Tol) << "the root takes the turn's keys";
    EXPECT_TRUE(head.translate.isequal(vector3(7.0f, 7.0f, 7.0f), chartest::Tol)) << "not the walk's keys left in the buffer";
    const std::string line = "zCharacter2: clip 'turn' of '" + file +
                             "' has 3 curves for a skeleton of 2 joints, the joints past 1 keep their pose";
    const size_t at = out.find(line);
    EXPECT_NE(std::string::npos, at) << out;
    // If the line is missing, at is npos and at + 1 wraps to 0; the check above has then already
    // failed.
    EXPECT_EQ(std::string::npos, out.find(line, at + 1)) << "once: " << out;
    this->animator->RenderContextDestroyed(&this->context);
}

TEST_F(Character2Test, SamplingNeedsTheAnimationAndABigEnoughKeyArray)
{
    zCharacter2 bare;
    // Four places are too few for the six curves of a two-joint clip, which the last check of this
    // test relies on.
    vector4 keys[4];
    EXPECT_ENGINE_DEATH(bare.Sample(0.0f, keys, keys, 4), "expression: this->animation.isvalid\\(\\)");
    // This character has no animation either, so the key array has to be checked before the
    // animation for this message to appear.
    EXPECT_ENGINE_DEATH(bare.Sample(0.0f, nullptr, keys, 4), "expression: keyArray");
    EXPECT_ENGINE_DEATH(bare.SetAnimation(nullptr), "expression: anim");
    EXPECT_ENGINE_DEATH(bare.SetupClips(), "expression: 0 != this->skinAnimator");

    this->MakeAnimator(this->animFile);
    this->animator->RenderContextCreated(&this->context);
    zCharacter2* c = this->CharacterOf(this->context);
    SetWeights(c, 1.0f, 0.0f, 0.0f);
    c->GetClipScheduler().Update(0.0f);
    EXPECT_ENGINE_DEATH(c->Sample(0.0f, keys, keys, 4),
                        "expression: keyArraySize >= this->skinAnimator->GetClipAt\\(0\\).GetNumCurves\\(\\)");
    this->animator->RenderContextDestroyed(&this->context);
}
}
