/*
 * Plays base, overlay and direct animations on character entities and reads the outcome off their
 * clip schedulers. Base and overlay requests are only noted on the entity, with the clock's time,
 * and reach the scheduler in the next Frame; PlayClips changes the scheduler at once. Names such
 * as "Idle" go through the table's "Hero" column to clips such as idle_a, and Clip then gives the
 * state of that clip in the first entity made. Other tests cover skin sets, joints, and resources
 * that lack a character, a clip or the animation file.
 */
#include <gtest/gtest.h>

#include <string>

#include "anim2/zanimclipscheduler.h"
#include "character/zcharacter2.h"
#include "character/zcharacter3node.h"
#include "character/zcharacter3set.h"
#include "character/zskinanimator.h"
#include "graphics/charentity.h"
#include "graphics/resource.h"
#include "graphics/serverlink.h"
#include "pelluvia/graphics/animtablefixture.h"
#include "pelluvia/graphics/charentityfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using graphicstest::CharEntityTest;
using Graphics::CharEntity;

TEST_F(CharEntityTest, ActivationFindsTheCharacterOfTheResource)
{
    CharEntity* hero = this->NewChar();
    ASSERT_NE(nullptr, hero->GetCharacter());
    ASSERT_NE(nullptr, hero->GetSkinAnimator());
    EXPECT_EQ(&hero->GetCharacter()->GetClipScheduler(), hero->GetClipScheduler());
    EXPECT_EQ(4, hero->GetSkinAnimator()->GetNumClips());
    EXPECT_FALSE(hero->HasCharacter3Set()) << "a plain skin animator brings no character set";
    EXPECT_EQ(0, hero->GetJointIndexByName("root"));
    // An unknown joint name gives -1, which callers have to check for, since GetJointMatrix treats
    // that index as fatal.
    EXPECT_EQ(-1, hero->GetJointIndexByName("nose"));
}

TEST_F(CharEntityTest, ACharacterNodeGivesTheEntityItsSkinSetShowingTheSkinListsSkins)
{
    CharEntity* dresser = this->NewChar("people/dresser", "outdoor");
    ASSERT_TRUE(dresser->HasCharacter3Set());
    zCharacter3Set* set = dresser->GetCharacter3Set();
    // The file name is put together from the resource name and the skin list name:
    // "people/dresser" and "outdoor" give this path below gfxlib:.
    EXPECT_STREQ("gfxlib:people/dresser/skinlists/outdoor.xml", set->GetSkinListFileName().Get());
    EXPECT_EQ(dresser->GetCharacter(), set->GetCharacter());
    ASSERT_EQ(2, set->GetNumSkins());
    EXPECT_TRUE(set->GetSkinAt(set->FindSkinIndex("coat")).visible);
    // The hat is a skin of the node but is not named in outdoor.xml, so it exists and stays
    // hidden.
    EXPECT_FALSE(set->GetSkinAt(set->FindSkinIndex("hat")).visible);
    // The cast brings both sides to the same pointer type, so that they can be compared.
    EXPECT_EQ(static_cast<zRoot*>(set->GetCharacterNode()), dresser->GetResource()->GetNode()->GetHead())
        << "the resource's first child is the character node";

    dresser->SetBaseAnimation("Walk", 0.0, 0.0, false, 0.0f);
    this->Frame(0.5);
    EXPECT_EQ(1.0f, this->Clip("walk").weight);
}

TEST_F(CharEntityTest, WithoutSkinListEverySkinStaysHidden)
{
    CharEntity* dresser = this->NewChar("people/dresser");
    // The set comes with the character and not with a skin list; without a list only its file name
    // is empty.
    ASSERT_TRUE(dresser->HasCharacter3Set());
    zCharacter3Set* set = dresser->GetCharacter3Set();
    EXPECT_TRUE(set->GetSkinListFileName().IsEmpty());
    for (int i = 0; i < set->GetNumSkins(); i++)
    {
        EXPECT_FALSE(set->GetSkinAt(i).visible) << set->GetSkinAt(i).name.Get();
    }
}

TEST_F(CharEntityTest, TheFirstBaseClipIsAtFullWeightAtOnceLaterOnesFadeIn)
{
    CharEntity* hero = this->NewChar();
    hero->SetBaseAnimation("Idle", 0.5, 0.0, false, 0.0f);
    this->Frame(0.0);
    EXPECT_EQ(1.0f, this->Clip("idle_a").weight);
    EXPECT_STREQ("Idle", hero->GetBaseAnimation().Get());

    hero->SetBaseAnimation("Walk", 0.5, 0.0, false, 0.0f);
    // The fade starts in the frame that takes up the request, not when it was made: asked for at 0
    // and taken up at 1.0, a fade of 0.5 s is at 0.25 / 0.5 = 0.5 at 1.25 and done at 1.5. Both
    // clips change in step, so their weights add up to 1 on the way.
    this->Frame(1.0);
    EXPECT_EQ(0.0f, this->Clip("walk").weight);
    EXPECT_EQ(int(zAnimClipScheduler::FadeIn), this->Clip("walk").fadeState);
    EXPECT_EQ(int(zAnimClipScheduler::FadeOut), this->Clip("idle_a").fadeState);
    this->Frame(1.25);
    EXPECT_NEAR(0.5f, this->Clip("walk").weight, 1e-4f);
    EXPECT_NEAR(0.5f, this->Clip("idle_a").weight, 1e-4f);
    this->Frame(1.5);
    EXPECT_EQ(1.0f, this->Clip("walk").weight);
    EXPECT_EQ(0.0f, this->Clip("idle_a").weight);
    EXPECT_EQ(0.0f, this->Clip("walk").endFraction) << "a base clip loops endlessly";
}

// An overlay asked for in the character's first frame, before its base ever played, has no
// clip to blend from: faded in from nothing, the character would be drawn posed by no clip (a
// heap at his feet) until the fade gave the clip a weight.
TEST_F(CharEntityTest, AnOverlayOverNoClipIsAtFullWeightAtOnce)
{
    CharEntity* hero = this->NewChar();
    hero->SetBaseAnimation("Idle", 0.5, 0.0, false, 0.0f);
    hero->SetOverlayAnimation("Pose", 0.5, 2.0, false, 0.0f);
    this->Frame(0.0);
    // Base and overlay both reach the scheduler in this one frame. The overlay's clip wins, and
    // the fade of 0.5 s asked for is skipped.
    EXPECT_EQ(1.0f, this->Clip("pose").weight);
    EXPECT_GT(hero->GetClipScheduler()->GetWeightSum(), 0.0f) << "a pose to draw";

    // over a clip that plays it fades in as asked
    Graphics::ServerLink::SetTime(4.0);
    hero->SetOverlayAnimation("Walk", 0.5, 2.0, false, 0.0f);
    this->Frame(4.0);
    EXPECT_EQ(0.0f, this->Clip("walk").weight);
    EXPECT_EQ(int(zAnimClipScheduler::FadeIn), this->Clip("walk").fadeState);
}

TEST_F(CharEntityTest, RequestsWaitForTheNextFrameTheEntityIsSeenIn)
{
    CharEntity* hero = this->NewChar();
    // The clock has to be set before the request, because the entity notes the time at which it is
    // asked; Frame would move the clock too late for that.
    Graphics::ServerLink::SetTime(2.0);
    hero->SetBaseAnimation("Walk", 0.5, 0.0, false, 0.0f);
    EXPECT_FALSE(hero->GetClipScheduler()->IsClipActive(hero->GetSkinAnimator()->FindClipIndex("walk")))
        << "nothing is scheduled before the entity is rendered";
    // frames in which the camera does not see the entity call nothing on it
    this->Frame(7.0);
    EXPECT_EQ(1.0f, this->Clip("walk").weight);
    EXPECT_EQ(2.0f, this->Clip("walk").startTime) << "the clip runs from the time it was asked for";
}

TEST_F(CharEntityTest, AskingForThePlayingBaseAnimationOnlyIfDifferentDoesNotRestartIt)
{
    struct Row
    {
        bool onlyIfDifferent;
        bool restarted;
    };
    for (const Row row : {Row{true, false}, Row{false, true}})
    {
        SCOPED_TRACE(row.onlyIfDifferent);
        // Each row needs an engine without earlier animations. The test framework has already
        // called SetUp once and calls TearDown once more at the end, so the pair is run in this
        // order to keep the calls balanced.
        this->TearDown();
        this->SetUp();
        CharEntity* hero = this->NewChar();
        hero->SetBaseAnimation("Idle", 0.2, 0.0, false, 0.0f);
        this->Frame(0.0);
        // a clip played directly pushes the base clip out
        hero->PlayClips("Walk", 1.0f, 0.2, 0.2, 0.0f, 0.0f, 1.0f, 0.0f, true, true);
        this->Frame(1.0);
        // Idle is still the entity's base animation although its clip was pushed out. With the
        // flag set the name counts as unchanged, so idle_a stays at weight 0 with its old start of
        // 0. Without it the clip starts anew at 1.0, fades in from the frame at 1.1 and has its
        // full weight well before 2.0.
        hero->SetBaseAnimation("Idle", 0.2, 0.0, row.onlyIfDifferent, 0.0f);
        this->Frame(1.1);
        this->Frame(2.0);
        EXPECT_EQ(row.restarted ? 1.0f : 0.0f, this->Clip("idle_a").weight);
        EXPECT_EQ(row.restarted ? 1.0f : 0.0f, this->Clip("idle_a").startTime);
    }
}

TEST_F(CharEntityTest, AnOverlayHandsBackToTheBaseItsFadeTimeBeforeItsEndTimesTheOverlap)
{
    struct Row
    {
        double overlap;
        double handBack;  // seconds after the overlay started
    };
    for (const Row row : {Row{1.0, 1.5}, Row{0.0, 2.0}})
    {
        SCOPED_TRACE(row.overlap);
        this->TearDown();
        this->SetUp();
        CharEntity* hero = this->NewChar();
        hero->SetOverlayEndOverlap(row.overlap);
        hero->SetBaseAnimation("Idle", 0.5, 0.0, false, 0.0f);
        this->Frame(0.0);
        Graphics::ServerLink::SetTime(1.0);
        hero->SetOverlayAnimation("Pose", 0.5, 2.0, false, 0.0f);
        this->Frame(1.0);
        EXPECT_STREQ("Pose", hero->GetOverlayAnimation().Get());
        EXPECT_EQ(int(zAnimClipScheduler::FadeIn), this->Clip("pose").fadeState);
        EXPECT_EQ(2.0f, this->Clip("pose").endFraction) << "two seconds of a one-second clip";
        EXPECT_EQ(int(zAnimClipScheduler::FadeOut), this->Clip("idle_a").fadeState);

        // The overlay starts at 1.0, so the first row looks at 2.49 and 2.5 s and the second at
        // 2.99 and 3.0 s, just before and right at the change.
        this->Frame(1.0 + row.handBack - 0.01);
        EXPECT_STREQ("Pose", hero->GetOverlayAnimation().Get()) << "not yet";
        this->Frame(1.0 + row.handBack);
        EXPECT_TRUE(hero->GetOverlayAnimation().IsEmpty());
        EXPECT_STREQ("Idle", hero->GetBaseAnimation().Get());
        EXPECT_EQ(int(zAnimClipScheduler::FadeIn), this->Clip("idle_a").fadeState) << "the base fades back in";
        EXPECT_EQ(int(zAnimClipScheduler::FadeOut), this->Clip("pose").fadeState);
    }
}

TEST_F(CharEntityTest, ANegativeFadeTimeTakesTheTablesFadeTimeOfTheClip)
{
    CharEntity* hero = this->NewChar();
    // Idle plays first because the first base clip would skip its fade; only a later one shows the
    // fade times.
    hero->SetBaseAnimation("Idle", 0.5, 0.0, false, 0.0f);
    this->Frame(0.0);
    hero->SetBaseAnimation("Walk", -0.2, 0.0, false, 0.0f);
    this->Frame(1.0);
    // The walk group's 5 frames give 5 / 25 = 0.2 s, and the same value serves for fading out.
    EXPECT_FLOAT_EQ(0.2f, this->Clip("walk").fadeInTime) << "5 fade-in frames at 25 a second";
    EXPECT_FLOAT_EQ(0.2f, this->Clip("walk").fadeOutTime);
}

TEST_F(CharEntityTest, TheBaseTimeOffsetReachesItsClips)
{
    CharEntity* hero = this->NewChar();
    hero->SetBaseAnimation("Walk", 0.3, 0.75, false, 0.0f);
    this->Frame(0.0);
    // The offset arrives in seconds as it was given and is not scaled by the clip's length of 2 s.
    EXPECT_EQ(0.75f, this->Clip("walk").timeOffset);
}

TEST_F(CharEntityTest, MixedBaseAnimationsKeepOnlyTheClipsTheCharacterHas)
{
    CharEntity* hero = this->NewChar();
    zArray<zString> names;
    names.Append("Idle");
    names.Append("Walk");
    zArray<float> weights;
    weights.Append(1.0f);
    weights.Append(0.5f);
    hero->SetBaseAnimations(names, weights, 0.0, 0.0, 0.0f);
    this->Frame(0.0);
    EXPECT_EQ(1.0f, this->Clip("idle_a").weight);
    // The weight of 0.5 given for Walk does not show in the scheduler: both named clips stand at
    // 1, and the one not named stays at 0.
    EXPECT_EQ(1.0f, this->Clip("walk").weight);
    EXPECT_EQ(0.0f, this->Clip("pose").weight);
}

TEST_F(CharEntityTest, PlayingClipsFadesEachTowardItsOwnWeight)
{
    CharEntity* hero = this->NewChar();
    zArray<zString> names;
    names.Append("Idle");
    names.Append("Walk");
    zArray<float> weights;
    weights.Append(0.25f);
    weights.Append(1.0f);
    hero->PlayClips(names, weights, 0.5, 0.5, 0.0f, 0.0f, 2.0f, 0.0f, false, false);
    // One second is past the fade of 0.5 s, so each clip has reached the weight given for it.
    this->Frame(1.0);
    EXPECT_EQ(0.25f, this->Clip("idle_a").weight);
    EXPECT_EQ(1.0f, this->Clip("walk").weight);
    EXPECT_EQ(2.0f, this->Clip("walk").speed);

    weights[0] = 0.0f;
    // No Frame is needed before the checks, since PlayClips acts on the scheduler directly. A
    // weight of 0 fades a playing clip out, while Walk already has the weight of 1.0 asked for.
    hero->PlayClips(names, weights, 0.5, 0.5, 0.0f, 0.0f, 1.0f, 0.0f, false, false);
    EXPECT_EQ(int(zAnimClipScheduler::FadeOut), this->Clip("idle_a").fadeState);
    EXPECT_EQ(int(zAnimClipScheduler::NoFade), this->Clip("walk").fadeState) << "an equal weight is left alone";
    EXPECT_EQ(0.0f, this->Clip("walk").startTime) << "a playing clip keeps its start without restart";
}

// The name is looked up in the call itself, so it fails without a Frame. The parentheses in the
// text are escaped because it is matched as a regular expression.
TEST_F(CharEntityTest, AnAnimationTheTableLacksKeepsItsFatalText)
{
    CharEntity* hero = this->NewChar();
    EXPECT_ENGINE_DEATH(hero->SetBaseAnimation("Dance", 0.2, 0.0, false, 0.0f),
                        "AnimTable::GetAnimInfo\\(\\): animation name 'Dance' not found in anims.xml");
}

// Here the table has a row for the name, but the clip it names is not in the rig. That is not
// fatal: the clip of the "debug" row, pose, plays in its place, and the log names both the clip
// and the resource.
TEST_F(CharEntityTest, AClipTheCharacterLacksFallsBackToTheDebugAnimation)
{
    CharEntity* hero = this->NewChar();
    hero->SetBaseAnimation("Wave", 0.0, 0.0, false, 0.0f);
    this->Frame(0.0);
    EXPECT_EQ(1.0f, this->Clip("pose").weight);
    EXPECT_TRUE(this->log.Contains("CharacterClip:'wave_missing'"));
    EXPECT_TRUE(this->log.Contains("CharacterResource:'people/hero'"));
}

// Without a character every animation call returns with no effect, so even "Dance", which is fatal
// for a hero, passes here, and no base name is kept.
TEST_F(CharEntityTest, APlainResourceHasNoCharacterAndIgnoresAnimations)
{
    CharEntity* plain = this->NewChar("people/plain");
    EXPECT_EQ(nullptr, plain->GetCharacter());
    EXPECT_EQ(nullptr, plain->GetSkinAnimator());
    plain->SetBaseAnimation("Dance", 0.2, 0.0, false, 0.0f);  // not even looked up
    plain->SetOverlayAnimation("Idle", 0.2, 1.0, true, 0.0f);
    plain->StopOverlayAnimation();
    this->Frame(1.0);
    EXPECT_TRUE(plain->GetBaseAnimation().IsEmpty());
    EXPECT_EQ(-1, plain->GetJointIndexByName("root"));
    EXPECT_EQ(nullptr, plain->GetJoint(0));
}

TEST_F(CharEntityTest, ACharacterWithoutItsAnimationFileWalksAndTalksWithClipsThatPlayNothing)
{
    // This path is given to the rig but never written, so the skin animator gets its three clips
    // without an animation behind them.
    const std::string gone = this->dir + "/gone.zax2";
    ASSERT_TRUE(testenv::WriteFile(this->dir + "/people/lost.z2",
                                   "# $parser:ztclserver$ $class:ztransformnode$\n"
                                   ".setlocalbox 0 1 0 0.5 1 0.5\n" +
                                       graphicstest::RigScript(gone, {"idle_a", "walk", "pose"})));
    CharEntity* lost = this->NewChar("people/lost");
    ASSERT_NE(nullptr, lost->GetCharacter());
    EXPECT_EQ(nullptr, lost->GetSkinAnimator()->GetAnimation());

    // a walk, a talk over it and clips played directly, frame by frame, as the game asks
    lost->SetBaseAnimation("Walk", 0.2, 0.0, false, 0.0f);
    this->Frame(0.5);
    lost->SetOverlayAnimation("Pose", 0.2, 0.0, false, 0.0f);
    this->Frame(1.0);
    lost->PlayClips("Idle", 1.0f, 0.2, 0.2, 0.0f, 0.0f, 1.0f, 0.0f, true, false);
    this->Frame(1.5);
    lost->StopOverlayAnimation();
    lost->UpdateSkeleton(true);
    this->Frame(2.0);

    EXPECT_EQ(0.0f, this->Clip("walk").duration);
    // An overlay's end is its duration divided by the clip's length, as in 2 s / 1 s = 2 for the
    // hero. Here both are 0, and 0 / 0 would be no number, so the check also shows that no such
    // division reached the clip.
    EXPECT_EQ(0.0f, this->Clip("pose").endFraction) << "an overlay of no length";
    EXPECT_STREQ("Walk", lost->GetBaseAnimation().Get());
    EXPECT_TRUE(lost->GetJoint(0)->skinMatrix44.isequal(matrix44::identity, 1e-5f)) << "the bind pose";
    const std::string line = "no animation '" + gone + "' loaded, its 3 clips have duration 0 and play nothing";
    const size_t at = this->log.text.find(line);
    EXPECT_NE(std::string::npos, at) << this->log.text;
    // The second search starts one character after the first hit, so it finds a repeat of the
    // line; the frames above must not log it again.
    EXPECT_EQ(std::string::npos, this->log.text.find(line, at + 1)) << "once: " << this->log.text;
}

// The half turn comes before the placement: it flips the x and z axes to -1 but leaves the
// position at 1 and 3. Turned after being placed, the joint would stand at -1 and -3.
TEST_F(CharEntityTest, AJointMatrixIsTheJointTurnedHalfRoundAndPlacedByTheTransform)
{
    CharEntity* hero = this->NewChar();
    matrix44 place;
    place.translate(vector3(1.0f, 2.0f, 3.0f));
    hero->SetTransform(place);
    const matrix44 m = hero->GetJointMatrix(0);
    EXPECT_NEAR(1.0f, m.translation().x, 1e-5f);
    EXPECT_NEAR(3.0f, m.translation().z, 1e-5f);
    EXPECT_NEAR(-1.0f, m.x_axis().x, 1e-5f) << "the character faces the other way";
    EXPECT_NEAR(-1.0f, m.z_axis().z, 1e-5f);
    EXPECT_ENGINE_DEATH(hero->GetJointMatrix(-1), "Invalid joint index");
}
}
