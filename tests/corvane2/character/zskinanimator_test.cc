/*
 * Exercises a skin animator from script and from C++, down to the skeleton that ends up on a scene
 * node. The first two tests fill joint and clip tables by command, save the object and read the
 * text back. The others take an animator from the fixture and run it in the order a render context
 * needs: RenderContextCreated, then Animate, then RenderContextDestroyed. Between those calls
 * CharacterOf finds the character belonging to that context, whose clip scheduler decides what
 * plays and whose skeleton holds the pose that the expectations read.
 */
#include "character/zskinanimator.h"

#include <gtest/gtest.h>

#include "anim2/zanimevent.h"
#include "corvane2/character/charfixture.h"
#include "scene/zshadowskinshapenode.h"
#include "scene/zskinshapenode.h"
#include "support/testenv.h"

namespace
{
using SkinAnimatorTest = chartest::CharTest;

TEST_F(SkinAnimatorTest, JointsAndClipsAreSetReadAndSavedByScript)
{
    this->ks->New("zskinanimator", "/a");
    // A setjoint takes the joint index, the parent index (-1 for the root), ten pose numbers and
    // the name. Clip 1 is given group 2, so clip index and group index differ and a mix-up of the
    // two would show in the checks below.
    this->Run("/a.setanim anims:two.zax2; /a.beginjoints 2;"
              "/a.setjoint 0 -1 0 0 0 0 0 0 1 1 1 1 root;"
              "/a.setjoint 1 0 0 1 0 0 0 0.5 0.5 1 2 1 head; /a.endjoints;"
              "/a.beginclips 2; /a.setclip 0 0 Idle; /a.setclip 1 2 Gehen; /a.endclips");
    EXPECT_EQ("2", this->Run("/a.getnumjoints"));
    // The reply leaves out the joint index that was asked for: it starts with the parent, 0, and
    // prints the ten pose values as floats.
    EXPECT_EQ("0 0.0 1.0 0.0 0.0 0.0 0.5 0.5 1.0 2.0 1.0 head", this->Run("/a.getjoint 1"));
    EXPECT_EQ("2", this->Run("/a.getnumclips"));
    EXPECT_EQ("Gehen", this->Run("/a.getclipat 1"));
    EXPECT_EQ("anims:two.zax2", this->Run("/a.getanim"));
    EXPECT_EQ("true", this->Run("/a.isanimenabled"));
    this->Run("/a.setanimenabled false");
    EXPECT_EQ("false", this->Run("/a.isanimenabled"));
    auto* a = static_cast<zSkinAnimator*>(this->ks->Lookup("/a"));
    EXPECT_EQ(1, a->FindClipIndex("Gehen"));
    EXPECT_EQ(-1, a->FindClipIndex("Laufen"));
    // The curve count is not passed in by the script. It follows from the joints, three curves for
    // each: 2 joints give 6.
    EXPECT_EQ(6, a->GetClipAt(1).GetNumCurves());
    EXPECT_EQ(2, a->GetClipAt(1).GetGroupIndex());

    const std::string path = this->dir + "/a.z2";
    // The animator is still switched off here, so the check that the switch is missing from the
    // text covers the state that differs from the initial one.
    ASSERT_TRUE(a->SaveAs(path.c_str()));
    const std::string saved = testenv::ReadFile(path);
    for (const char* line : {".setanim \"anims:two.zax2\"", ".beginjoints 2", ".setjoint 1 0 0",
                             ".endjoints", ".beginclips 2", ".setclip 1 2 \"Gehen\"", ".endclips"})
    {
        EXPECT_NE(std::string::npos, saved.find(line)) << line << " in\n" << saved;
    }
    EXPECT_EQ(std::string::npos, saved.find("setanimenabled")) << "not saved";
    // The first object has to go before the load, otherwise the queries on /a below could be
    // answered by the old tables instead of the loaded ones.
    a->Release();
    ASSERT_NE(nullptr, this->ks->Load(path.c_str()));
    EXPECT_EQ("0 0.0 1.0 0.0 0.0 0.0 0.5 0.5 1.0 2.0 1.0 head", this->Run("/a.getjoint 1"));
    EXPECT_EQ("Gehen", this->Run("/a.getclipat 1"));
}

TEST_F(SkinAnimatorTest, AnAnimatorWithoutClipsSavesItsJointsOnlyAndClipsNeedJoints)
{
    auto* a = static_cast<zSkinAnimator*>(this->ks->New("zskinanimator", "/a"));
    // With no joints the derived curve count is 0, which SetClip refuses. Joints therefore have to
    // be set before clips.
    EXPECT_ENGINE_DEATH(a->SetClip(0, 0, "walk"), "expression: numCurves > 0");
    // No endjoints is sent, yet the saved text is expected to hold one: the save writes the
    // closing command from the joint table itself.
    this->Run("/a.beginjoints 1; /a.setjoint 0 -1 0 0 0 0 0 0 1 1 1 1 root");
    const std::string path = this->dir + "/a.z2";
    ASSERT_TRUE(a->SaveAs(path.c_str()));
    const std::string saved = testenv::ReadFile(path);
    EXPECT_NE(std::string::npos, saved.find(".endjoints"));
    // The bare word catches both beginclips and endclips.
    EXPECT_EQ(std::string::npos, saved.find("clips"));
}

TEST_F(SkinAnimatorTest, AnimatePosesTheContextsCharacterAtTheChannelTime)
{
    this->MakeAnimator(this->animFile);
    auto* node = static_cast<zSkinShapeNode*>(this->ks->New("zskinshapenode", "/skin"));
    // Creates the character for this context, so it has to come before CharacterOf.
    this->animator->RenderContextCreated(&this->context);
    zCharacter2* c = this->CharacterOf(this->context);
    // Sets the weight directly instead of fading it in, so the pose depends on the channel time
    // alone.
    c->GetClipScheduler().GetClip(0).weight = 1.0f;

    // no time variable: time 0
    this->context.SetFrameId(1);
    this->animator->Animate(node, &this->context);
    ASSERT_EQ(&c->GetSkeleton(), node->GetCharSkeleton());
    EXPECT_NEAR(0.0f, c->GetSkeleton().GetJoint(0).translate.x, chartest::Tol);

    this->SetTime(0.5f);
    this->context.SetFrameId(2);
    this->animator->Animate(node, &this->context);
    // Joint 0 moves two units for each unit of time in this clip: time 0.5 gives 1.0, and 0.75
    // further down gives 1.5.
    EXPECT_NEAR(1.0f, c->GetSkeleton().GetJoint(0).translate.x, chartest::Tol);

    // switched off on the animator: the character keeps its pose
    this->animator->SetAnimEnabled(false);
    this->SetTime(0.75f);
    this->context.SetFrameId(3);
    this->animator->Animate(node, &this->context);
    // Time 0.75 would give 1.5 if the animation were evaluated, so 1.0 proves that the earlier
    // pose was kept.
    EXPECT_NEAR(1.0f, c->GetSkeleton().GetJoint(0).translate.x, chartest::Tol);
    this->animator->SetAnimEnabled(true);

    // the skinned shadow node takes the skeleton too; any other node is fatal
    auto* shadow = static_cast<zShadowSkinShapeNode*>(this->ks->New("zshadowskinshapenode", "/shadow"));
    this->context.SetFrameId(4);
    this->animator->Animate(shadow, &this->context);
    // The time was not set again after switching back on. The 0.75 left from the disabled step now
    // takes effect.
    EXPECT_NEAR(1.5f, c->GetSkeleton().GetJoint(0).translate.x, chartest::Tol);
    auto* plain = static_cast<zSceneNode*>(this->ks->New("ztransformnode", "/plain"));
    EXPECT_ENGINE_DEATH(this->animator->Animate(plain, &this->context),
                        "zSkinAnimator::Animate\\(\\): invalid scene node class");
    this->animator->RenderContextDestroyed(&this->context);
    EXPECT_ENGINE_DEATH(this->animator->Animate(node, &this->context), "expression: curCharacter");
}

TEST_F(SkinAnimatorTest, AMissingAnimationIsLoggedAndTheCharacterStandsInItsBindPose)
{
    this->MakeAnimator(this->dir + "/missing.zax2");
    auto* node = static_cast<zSkinShapeNode*>(this->ks->New("zskinshapenode", "/skin"));
    // The load happens while the context is being created, so this is the call whose output
    // carries the error.
    std::string out = kerneltest::CaptureOutput([&] { this->animator->RenderContextCreated(&this->context); });
    EXPECT_NE(std::string::npos, out.find("zSkinAnimator: Error loading anim file '" + this->dir + "/missing.zax2'"))
        << out;
    EXPECT_EQ(nullptr, this->animator->GetAnimation());
    this->context.SetFrameId(1);
    this->animator->Animate(node, &this->context);
    ASSERT_NE(nullptr, node->GetCharSkeleton());
    // A skin matrix combines the joint's pose with the inverse of its bind pose, so identity means
    // that the joint stands exactly in its bind pose.
    EXPECT_TRUE(node->GetCharSkeleton()->GetJoint(1).skinMatrix44.isequal(matrix44::identity, chartest::Tol));
    EXPECT_FALSE(this->CharacterOf(this->context)->IsAnimEnabled());
    this->animator->RenderContextDestroyed(&this->context);
}

TEST_F(SkinAnimatorTest, ClipsOfACharacterWithoutItsAnimationLastZeroAndPlayNothingLoggedOnce)
{
    for (const char* name : {"missing.zax2", "missing.zanim2"})
    {
        SCOPED_TRACE(name);
        this->MakeAnimator(this->dir + "/" + name);
        auto* node = static_cast<zSkinShapeNode*>(this->ks->New("zskinshapenode", "/skin"));
        // A context for each round, so that no character of the previous animator is still
        // attached to it.
        zRenderContext ctx;
        std::string out = kerneltest::CaptureOutput([&] { this->animator->RenderContextCreated(&ctx); });
        zCharacter2* c = this->CharacterOf(ctx);
        ASSERT_NE(nullptr, c);
        // the game starts and stops clips by name: every clip is there, and none has a length
        zAnimClipScheduler& sched = c->GetClipScheduler();
        ASSERT_EQ(3, sched.GetNumClips());
        for (int i = 0; i < 3; i++)
        {
            EXPECT_EQ(0.0f, sched.GetClip(i).duration) << i;
            EXPECT_EQ(-1, sched.GetClip(i).groupIndex) << i;
            EXPECT_EQ(0.0f, sched.GetClip(i).weight) << i;
        }
        EXPECT_STREQ("turn", sched.GetClip(1).name.Get());

        // a walk as the character entity starts one: the clip's length, then a fade in; the
        // frame poses nothing, also when the character is switched on from outside
        out += kerneltest::CaptureOutput([&] {
            EXPECT_EQ(0.0f, this->animator->GetClipDuration(0));
            EXPECT_EQ(0.0f, this->animator->GetClipDuration(1));
            sched.FadeClipWeight(0, 0.0f, zAnimClipScheduler::FadeIn, 1.0f);
            ctx.SetFrameId(1);
            this->animator->Animate(node, &ctx);
            // Without an animation the character starts switched off. Turning it on makes
            // EvaluateSkeleton run with nothing loaded, which has to leave the bind pose alone.
            c->SetAnimEnabled(true);
            c->EvaluateSkeleton(0.5f, 2, true);
            zArray<zAnimEvent> events;
            EXPECT_EQ(0, c->EmitAnimEvents(0.0, 1.0, events));
            EXPECT_EQ(0, events.Size());
        });
        const std::string line = "zSkinAnimator '/anim': no animation '" + this->dir + "/" + name +
                                 "' loaded, its 3 clips have duration 0 and play nothing";
        const size_t at = out.find(line);
        EXPECT_NE(std::string::npos, at) << out;
        // The second search starts one character after the first hit. If there was no hit, at + 1
        // wraps to 0 and this check passes, leaving the expectation above to report the failure.
        EXPECT_EQ(std::string::npos, out.find(line, at + 1)) << "once: " << out;
        EXPECT_TRUE(c->GetSkeleton().GetJoint(1).skinMatrix44.isequal(matrix44::identity, chartest::Tol)) << "bind pose";
        this->animator->RenderContextDestroyed(&ctx);
        node->Release();
        // Frees the object names, since the next round creates its node and animator under the
        // same ones.
        this->animator->Release();
    }
}

TEST_F(SkinAnimatorTest, ClipDurationsComeFromTheGroups)
{
    this->MakeAnimator(this->animFile);
    // Durations need only the loaded animation, so no render context or character is involved
    // here.
    ASSERT_TRUE(this->animator->LoadResources());
    EXPECT_FLOAT_EQ(2.0f, this->animator->GetClipDuration(0));
    EXPECT_FLOAT_EQ(1.0f, this->animator->GetClipDuration(1));
    this->animator->UnloadResources();
    EXPECT_EQ(nullptr, this->animator->GetAnimation());
}
}
