/*
 * Drives a character set, the per-context record of visible skins, chosen variation and category
 * textures, mostly through its public calls. The first fixture prepares one render context and
 * hands over a set on which Init has not yet run, so a test can name a skin list before Init or
 * load one after it. The second group starts from the plain base fixture and looks at the animator
 * that builds the variations, then at how a set and its character take them over. Results are read
 * back as indices, flag strings and joint matrices, and error paths through captured output or an
 * expected program stop.
 */
#include "character/zcharacter3set.h"

#include <gtest/gtest.h>

#include "corvane2/character/charfixture.h"
#include "support/testenv.h"

namespace
{
class CharacterSetTest : public chartest::Char3Test
{
protected:
    // the character loaded, its resources valid, one render context with a set not yet set up
    void SetUp() override
    {
        // The base fixture comes first; the character loaded next gives the context something to
        // be announced to, and only then is the set of that context asked for.
        Char3Test::SetUp();
        this->LoadCharacter();
        this->char3->RenderContextCreated(&this->context);
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // the context is destroyed in that case too.
        ASSERT_TRUE(this->char3->LoadResources());
        this->set = this->SetOf(this->context);
        ASSERT_NE(nullptr, this->set);
    }

    void TearDown() override
    {
        // Mirrors SetUp in reverse: the context is withdrawn while the base fixture still stands.
        this->char3->RenderContextDestroyed(&this->context);
        Char3Test::TearDown();
    }

    // a skin list file of the test's folder
    zString List(const std::string& name, const std::string& xml) { return this->Write(name, xml).c_str(); }

    // Left out of SetUp on purpose of order: a skin list named beforehand is loaded by Init
    // itself, without a call to LoadSkinList.
    void Init() { this->set->Init(this->char3, this->CharacterOf(this->context)); }

    // Gives one digit per skin in index order, so "110" means skins 0 and 1 are shown and 2 is
    // hidden. A set without skins gives an empty string.
    std::string Visible()
    {
        std::string out;
        for (int i = 0; i < this->set->GetNumSkins(); i++)
        {
            out += this->set->GetSkinAt(i).visible ? "1" : "0";
        }
        return out;
    }

    // Reads the skeleton of this context's own character, not that of the animator's prototype, so
    // it shows what a variation did to the instance.
    const zCharJoint& Joint(int i) { return this->CharacterOf(this->context)->GetSkeleton().GetJoint(i); }

    // Fetched anew for each test and not released by the fixture.
    zCharacter3Set* set = nullptr;
};

TEST_F(CharacterSetTest, InitMirrorsTheNodesSkinsAndTheAnimatorsVariations)
{
    EXPECT_FALSE(this->set->IsValid());
    this->Init();
    EXPECT_TRUE(this->set->IsValid());
    ASSERT_EQ(3, this->set->GetNumSkins());
    EXPECT_STREQ("head_a", this->set->GetSkinAt(0).name.Get());
    EXPECT_STREQ("shirt", this->set->GetSkinAt(1).category.Get());
    // A skin without a category reads as an empty string, not as null; EXPECT_STREQ tells the two
    // apart.
    EXPECT_STREQ("", this->set->GetSkinAt(2).category.Get());
    EXPECT_EQ("000", this->Visible());
    EXPECT_EQ(2, this->set->FindSkinIndex("body_c"));
    // Looking up an unknown name is harmless and gives -1, whereas SetSkinVisible stops the
    // program on one.
    EXPECT_EQ(-1, this->set->FindSkinIndex("cape"));
    ASSERT_EQ(2, this->set->GetNumVariations());
    EXPECT_STREQ("wide", this->set->GetVariationNameAt(1).Get());
    // Index 0 is a real variation, so "none chosen" has to be -1.
    EXPECT_EQ(-1, this->set->GetVariation());
    EXPECT_EQ(this->char3, this->set->GetCharacterNode());
    EXPECT_EQ(this->CharacterOf(this->context), this->set->GetCharacter());
}

TEST_F(CharacterSetTest, ASkinListShowsItsSkinsInFileOrderAndIgnoresNamesThatAreNoSkins)
{
    // Traced by entry: the first gives body_b, index 1; the second skips its attribute and text,
    // takes head_a, index 0, and passes over body_c as a second grandchild; the third names
    // nothing known and adds nothing. That leaves flags "110" and the listed indices 1, 0.
    this->set->SetSkinListFileName(this->List("l.xml", "<skins>\n"
                                                       "  <entry><skin><body_b/></skin></entry>\n"
                                                       "  <entry a=\"1\">text<any><head_a/><body_c/></any></entry>\n"
                                                       "  <entry><skin><no_such_skin/></skin></entry>\n"
                                                       "</skins>\n"));
    const std::string out = kerneltest::CaptureOutput([&] { this->Init(); });
    EXPECT_EQ("", out) << "an unknown skin name is no error";
    EXPECT_EQ("110", this->Visible()) << "only the first grandchild of an entry counts";
    const zArray<int>& listed = this->set->GetSkinListSkins();
    // Two indices from three entries: an unknown name takes no slot, and the order is that of the
    // file, not of the skin indices.
    ASSERT_EQ(2, listed.Size());
    EXPECT_EQ(1, listed[0]);
    EXPECT_EQ(0, listed[1]);
    EXPECT_EQ(1, this->Skin("head_a")->numLoads);
    EXPECT_EQ(0, this->Skin("body_c")->numLoads) << "a hidden skin is not loaded";
    // The first half of the condition keeps the cast and the call from running on a null model
    // node.
    EXPECT_TRUE(this->char3->Find("body_b")->Find("model") &&
                static_cast<zSceneNode*>(this->char3->Find("body_b")->Find("model"))->AreResourcesValid())
        << "the whole subtree of a shown skin loads";

    // loading again hides what the new list does not name
    this->set->SetSkinListFileName(this->List("m.xml", "<skins><e><s><body_c/></s></e></skins>"));
    ASSERT_TRUE(this->set->LoadSkinList());
    EXPECT_EQ("001", this->Visible());
    // A reload replaces the listed indices: one is left, not the former two plus one.
    EXPECT_EQ(1, this->set->GetSkinListSkins().Size());
}

TEST_F(CharacterSetTest, AMissingSkinListIsReportedAndLeavesEverySkinHidden)
{
    this->Init();
    // Shown beforehand so that "000" at the end proves the failed load hid it, rather than that
    // nothing was ever visible.
    this->set->SetSkinVisibleAt(0, true);
    const std::string missing = this->dir + "/nothere.xml";
    this->set->SetSkinListFileName(missing.c_str());
    // Starts as true, so the later check passes only if LoadSkinList really returned false.
    bool ok = true;
    const std::string out = kerneltest::CaptureOutput([&] { ok = this->set->LoadSkinList(); });
    EXPECT_FALSE(ok);
    EXPECT_NE(std::string::npos, out.find("*** RESOURCE ERROR: failed to load skin list '" + missing + "'!\n")) << out;
    EXPECT_EQ("000", this->Visible());
}

TEST_F(CharacterSetTest, MalformedSkinListsFailWithEverySkinHidden)
{
    this->Init();
    // The first row opens with a good entry for head_a, so it also proves that a later bad entry
    // undoes what was already read: no skin stays shown and no index stays listed.
    const struct
    {
        const char* what;
        const char* xml;
    } rows[] = {
        {"an entry without child", "<skins><e><s><head_a/></s></e><e/></skins>"},
        {"an entry whose child has no child", "<skins><e><s>head_a</s></e></skins>"},
        {"no skins element", "<variation><wide/></variation>"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Needed in each round, because the row before has left every skin hidden.
        this->set->SetSkinVisibleAt(2, true);
        this->set->SetSkinListFileName(this->List("bad.xml", row.xml));
        EXPECT_FALSE(this->set->LoadSkinList());
        EXPECT_EQ("000", this->Visible());
        EXPECT_EQ(0, this->set->GetSkinListSkins().Size());
        EXPECT_EQ(-1, this->set->GetVariation()) << "a failed list selects no variation";
    }
    // text that is no XML at all stops the program as every XML stream does
    this->set->SetSkinListFileName(this->List("broken.xml", "<skins><e><s><head_a/></s></e>"));
    // The closing skins tag is missing, so this fails while the text is parsed, before the checks
    // on entries that merely return false.
    EXPECT_ENGINE_DEATH(this->set->LoadSkinList(), "zStream::Open\\(\\) Failed to read file");
    // an empty list is a good one that shows nothing
    this->set->SetSkinListFileName(this->List("empty.xml", "<skins/>"));
    // Zero entries means no entry can lack a child or grandchild, so the load succeeds.
    EXPECT_TRUE(this->set->LoadSkinList());
}

TEST_F(CharacterSetTest, ASkinListsVariationIsAppliedAtTheNextAnimation)
{
    // The variation element stands beside skins, not inside it. Of its two children the first one
    // counts: wide, which has index 1.
    this->set->SetSkinListFileName(
        this->List("v.xml", "<skins><e><s><head_a/></s></e></skins>\n<variation><wide/><tall/></variation>\n"));
    this->Init();
    EXPECT_EQ(1, this->set->GetVariation());
    // Choosing a variation only marks it; the joints change when it is applied.
    EXPECT_TRUE(this->set->IsVariationDirty());

    auto* model = static_cast<zSceneNode*>(this->ks->Lookup("/usr/char/head_a/model"));
    this->context.SetFrameId(1);
    // No ApplyVariation call is made here: Animate has to notice the mark, apply the variation to
    // this context's character and clear the mark.
    this->char3Animator->Animate(model, &this->context);
    EXPECT_FALSE(this->set->IsVariationDirty());
    EXPECT_TRUE(this->Joint(0).variationScale.isequal(vector3(2, 1, 1), chartest::Tol));
    EXPECT_TRUE(this->Joint(1).variationScale.isequal(vector3(1, 1, 1), chartest::Tol));
    // the root's proportions move the head but do not scale it
    EXPECT_NEAR(2.0f, this->Joint(0).worldScaledMatrix.m[0][0], chartest::Tol);
    // With unturned joints, m[0][0] is the scale along x. The root shows the 2 of wide, and the
    // head shows its own 1 instead of inheriting that 2.
    EXPECT_NEAR(1.0f, this->Joint(1).worldScaledMatrix.m[0][0], chartest::Tol);
}

TEST_F(CharacterSetTest, AnUnknownVariationIsReportedAndResetsTheProportionsAtTheNextApply)
{
    this->Init();
    this->set->SetVariation("tall");
    // Needs a pending choice, which SetVariation has just made.
    this->set->ApplyVariation();
    EXPECT_TRUE(this->Joint(1).variationScale.isequal(vector3(1, 2, 1), chartest::Tol));
    // The skin matrix is derived from the scales, so it would still hold 1 here if ApplyVariation
    // wrote variationScale without evaluating the skeleton.
    EXPECT_NEAR(2.0f, this->Joint(1).skinMatrix44.m[1][1], chartest::Tol) << "the skeleton is evaluated with it";

    const std::string out = kerneltest::CaptureOutput([&] { this->set->SetVariation("huge"); });
    EXPECT_NE(std::string::npos, out.find("*** RESOURCE ERROR: missing variation 'huge' on character 'char'!\n"))
        << out;
    EXPECT_EQ(-1, this->set->GetVariation());
    // The mark matters although nothing is chosen: the joints still carry the 2 of tall, and only
    // another apply puts them back to 1.
    EXPECT_TRUE(this->set->IsVariationDirty());
    this->set->ApplyVariation();
    EXPECT_TRUE(this->Joint(1).variationScale.isequal(vector3(1, 1, 1), chartest::Tol));
    EXPECT_NEAR(1.0f, this->Joint(1).skinMatrix44.m[1][1], chartest::Tol);

    // by index, as the character tool picks them; -1 is none
    this->set->SetVariationIndex(0);
    this->set->ApplyVariation();
    EXPECT_TRUE(this->Joint(1).variationScale.isequal(vector3(1, 2, 1), chartest::Tol));
    // Nothing was chosen since the last apply, so the mark is clear and a second call stops the
    // program. Callers have to check IsVariationDirty first.
    EXPECT_ENGINE_DEATH(this->set->ApplyVariation(), "expression: this->variationDirty");
}

TEST_F(CharacterSetTest, ASkinLoadsOnceHowEverOftenItIsShown)
{
    this->Init();
    this->set->SetSkinVisible("body_b", true);
    this->set->SetSkinVisible("body_b", true);
    this->set->SetSkinVisible("body_b", false);
    // Index 1 is body_b again, so showing by name and by index must share one loaded flag. Loading
    // at each of the three show calls would give a count of 3 instead of 1.
    this->set->SetSkinVisibleAt(1, true);
    EXPECT_EQ(1, this->Skin("body_b")->numLoads);
    EXPECT_TRUE(this->set->GetSkinAt(1).loaded);
    this->set->SetSkinVisible("body_b", false);
    EXPECT_EQ("000", this->Visible());
    EXPECT_TRUE(this->set->GetSkinAt(1).loaded) << "hiding keeps the skin loaded";
    // An unknown name is fatal in a direct call, while the same mistake in a skin list is passed
    // over silently.
    EXPECT_ENGINE_DEATH(this->set->SetSkinVisible("cape", true),
                        "zCharacter3Set::SetSkinVisible\\(\\): skin 'cape' not found!");
}

TEST_F(CharacterSetTest, ClearForgetsTheCharacterButKeepsTheListAndTheFlags)
{
    this->set->SetSkinListFileName(this->List("l.xml", "<skins><e><s><head_a/></s></e></skins>"));
    this->Init();
    this->set->SetVariation("wide");
    auto* tex = static_cast<zTexture2*>(this->ks->New("zscenetesttexture", "/usr/tex"));
    // Taken after creation, so the later counts measure only the references the set adds and gives
    // back.
    const int refs = tex->GetRefCount();
    this->set->AddCategoryTexture("face", zShaderState::DiffMap0, tex);
    // Same category and texture but another parameter, so this is a second override with a
    // reference of its own.
    this->set->AddCategoryTexture("face", zShaderState::BumpMap0, tex);
    EXPECT_EQ(refs + 2, tex->GetRefCount()) << "each override counts a reference";
    ASSERT_NE(nullptr, this->set->GetCategoryTextures("face"));
    EXPECT_EQ(2, this->set->GetCategoryTextures("face")->Size());
    // Null means "no overrides for this category"; shirt is a known category of skin 1 and still
    // gives null.
    EXPECT_EQ(nullptr, this->set->GetCategoryTextures("shirt"));

    this->set->Clear();
    // Both override references are back, and the texture lives on through the test's own one.
    EXPECT_EQ(refs, tex->GetRefCount());
    EXPECT_EQ(nullptr, this->set->GetCategoryTextures("face"));
    EXPECT_EQ(0, this->set->GetNumSkins());
    EXPECT_EQ(0, this->set->GetNumVariations());
    EXPECT_EQ(-1, this->set->GetVariation());
    EXPECT_EQ(nullptr, this->set->GetCharacter());
    EXPECT_EQ(nullptr, this->set->GetCharacterNode());
    // Stays true with no character attached, so after Clear it does not tell whether GetCharacter
    // returns anything.
    EXPECT_TRUE(this->set->IsValid());
    // Left over from choosing wide, which was never applied.
    EXPECT_TRUE(this->set->IsVariationDirty());
    // The kept index refers to a skin that is no longer in the set, so it must not be passed to
    // GetSkinAt before the set holds skins again.
    EXPECT_EQ(1, this->set->GetSkinListSkins().Size());
    EXPECT_FALSE(this->set->GetSkinListFileName().IsEmpty());
    tex->Release();
}
}

namespace
{
using VariationTest = chartest::Char3Test;

TEST_F(VariationTest, VariationsAreBuiltFromTheirGroupsAndThePrototypeIsLeftAsItWas)
{
    this->LoadCharacter();
    ASSERT_TRUE(this->char3Animator->LoadResources());
    ASSERT_EQ(2, this->char3Animator->GetNumVariations());
    const auto& tall = this->char3Animator->GetVariationAt(0);
    // One entry per skeleton joint. The scale stored here is what a set later writes to the
    // joint's variationScale.
    ASSERT_EQ(2, tall.joints.Size());
    EXPECT_TRUE(tall.joints[1].scale.isequal(vector3(1, 2, 1), chartest::Tol));
    EXPECT_TRUE(this->char3Animator->GetVariationAt(1).joints[0].scale.isequal(vector3(2, 1, 1), chartest::Tol));

    zCharacter2& prototype = this->char3Animator->GetCharacter();
    EXPECT_TRUE(prototype.GetSkeleton().GetJoint(1).scale.isequal(vector3(1, 1, 1), chartest::Tol));
    // Building the variations needs another animation, so this checks that the prototype has the
    // clips' animation back and, below, that no clip stays scheduled.
    EXPECT_EQ(this->char3Animator->GetAnimation(), prototype.GetAnimation());
    EXPECT_EQ(0, prototype.GetClipScheduler().GetNumClips());
}

TEST_F(VariationTest, BadVariationsAreReportedAndLeftWithoutJoints)
{
    // Only tall is usable. The skeleton has 2 joints at 3 curves each and so needs 6; the group
    // used by short has 3, and far names a group that does not exist.
    this->LoadCharacter(".beginvariations 3\n.setvariation 0 0 tall\n.setvariation 1 2 short\n"
                        ".setvariation 2 7 far\n.endvariations\n");
    // Bad variations are reported, but they do not make the load fail.
    std::string out = kerneltest::CaptureOutput([&] { EXPECT_TRUE(this->char3Animator->LoadResources()); });
    EXPECT_NE(std::string::npos, out.find("variation 'short' has 3 curves, the skeleton needs 6")) << out;
    EXPECT_NE(std::string::npos, out.find("variation 'far' names group 7")) << out;
    EXPECT_EQ(2, this->char3Animator->GetVariationAt(0).joints.Size());
    // The bad entry keeps its slot with no joints, so indices and names of the others do not
    // shift.
    EXPECT_EQ(0, this->char3Animator->GetVariationAt(1).joints.Size());

    // choosing one of them keeps the character's own proportions
    zRenderContext ctx;
    this->char3->RenderContextCreated(&ctx);
    ASSERT_TRUE(this->char3->LoadResources());
    zCharacter3Set* set = this->SetOf(ctx);
    set->Init(this->char3, this->CharacterOf(ctx));
    // The name is known, so the choice is accepted; the missing joints are noticed only when it is
    // applied.
    set->SetVariation("short");
    out = kerneltest::CaptureOutput([&] { set->ApplyVariation(); });
    EXPECT_NE(std::string::npos, out.find("variation 'short' holds 0 joints, the skeleton 2; none applied")) << out;
    EXPECT_TRUE(this->CharacterOf(ctx)->GetSkeleton().GetJoint(0).variationScale.isequal(vector3(1, 1, 1), chartest::Tol));
    // The plain fixture knows nothing of this local context, so the test withdraws it before it
    // goes out of scope.
    this->char3->RenderContextDestroyed(&ctx);
}

TEST_F(VariationTest, AMissingVariationFileIsReportedAndAnimatorsWithoutOneLoadAsPlainOnes)
{
    this->LoadCharacter();
    const std::string missing = this->dir + "/novar.zax2";
    this->char3Animator->SetVariationsFile(missing.c_str());
    bool ok = true;
    std::string out = kerneltest::CaptureOutput([&] { ok = this->char3Animator->LoadResources(); });
    EXPECT_FALSE(ok);
    EXPECT_NE(std::string::npos,
              out.find("zCharacter3SkinAnimator: Error loading variation anim file '" + missing + "'\n"))
        << out;
    EXPECT_NE(nullptr, this->char3Animator->GetAnimation()) << "the clips' animation is loaded all the same";
    // The variation entries still exist after the failed load and can be asked for; they just hold
    // no joints.
    EXPECT_EQ(0, this->char3Animator->GetVariationAt(0).joints.Size());

    // The failed load left the clips' animation in place, so it is dropped before the next
    // attempt.
    this->char3Animator->UnloadResources();
    this->char3Animator->SetVariationsFile("");
    out = kerneltest::CaptureOutput([&] { ok = this->char3Animator->LoadResources(); });
    EXPECT_TRUE(ok);
    EXPECT_EQ("", out);
}

TEST_F(VariationTest, WithAnimationSwitchedOffVariationsHoldTheUnevaluatedJoints)
{
    this->LoadCharacter();
    zCharacter2::AnimationEnabled = false;
    const bool ok = this->char3Animator->LoadResources();
    // The switch is shared by the whole program, so it is restored before the assertion, which
    // would otherwise leave the test with animation off for those that follow.
    zCharacter2::AnimationEnabled = true;
    ASSERT_TRUE(ok);
    // With evaluation on, this joint of tall holds (1, 2, 1).
    EXPECT_TRUE(this->char3Animator->GetVariationAt(0).joints[1].scale.isequal(vector3(1, 1, 1), chartest::Tol));
}

TEST_F(VariationTest, VariationsAreSetReadAndSavedByScript)
{
    this->LoadCharacter();
    EXPECT_EQ(this->varFile, this->Run("/usr/char/skinanimator.getvariations"));
    const std::string path = this->dir + "/anim.z2";
    ASSERT_TRUE(this->char3Animator->SaveAs(path.c_str()));
    std::string saved = testenv::ReadFile(path);
    const size_t clips = saved.find(".endclips");
    const size_t file = saved.find(".setvariations \"" + this->varFile + "\"");
    ASSERT_NE(std::string::npos, clips) << saved;
    EXPECT_LT(clips, file) << "the variations follow the skin animator's own commands\n" << saved;
    // Each line is searched for by itself, which proves presence but not order. Names come back in
    // quotes although they may be given without them.
    for (const char* line : {".beginvariations 2", ".setvariation 0 0 \"tall\"", ".setvariation 1 1 \"wide\"",
                             ".endvariations"})
    {
        EXPECT_NE(std::string::npos, saved.find(line)) << line << " in\n" << saved;
    }

    // A count of 0 empties the list, and saving then leaves out the whole block but not the file
    // name.
    this->Run("/usr/char/skinanimator.beginvariations 0");
    ASSERT_TRUE(this->char3Animator->SaveAs(path.c_str()));
    saved = testenv::ReadFile(path);
    EXPECT_NE(std::string::npos, saved.find(".setvariations")) << "the file name is always written";
    EXPECT_EQ(std::string::npos, saved.find(".beginvariations")) << saved;
}

TEST_F(VariationTest, ACharacterWithoutItsAnimationFileStandsInItsBindPoseWithItsVariations)
{
    // Has to be changed before LoadCharacter, so that the character is set up with the missing
    // file.
    this->animFile = this->dir + "/gone.zax2";
    this->LoadCharacter();
    zRenderContext ctx;
    // LoadResources has not been called yet, so the message here and the two joints checked below
    // show that creating the context makes the animator load.
    std::string out = kerneltest::CaptureOutput([&] { this->char3->RenderContextCreated(&ctx); });
    EXPECT_NE(std::string::npos, out.find("zSkinAnimator: Error loading anim file '" + this->animFile + "'")) << out;
    EXPECT_EQ(nullptr, this->char3Animator->GetCharacter().GetAnimation())
        << "the variation animation is not left on the prototype";
    ASSERT_EQ(2, this->char3Animator->GetVariationAt(0).joints.Size());

    ASSERT_TRUE(this->char3->LoadResources());
    zCharacter3Set* set = this->SetOf(ctx);
    set->Init(this->char3, this->CharacterOf(ctx));
    set->SetVariation("tall");
    auto* model = static_cast<zSceneNode*>(this->ks->Lookup("/usr/char/head_a/model"));
    ctx.SetFrameId(1);
    this->char3Animator->Animate(model, &ctx);
    const zCharJoint& head = this->CharacterOf(ctx)->GetSkeleton().GetJoint(1);
    // No clip supplies a pose, so the head stands at its bind position. The y scale of 2 belongs
    // to the head itself and does not move its own origin, which stays at height 1.
    EXPECT_TRUE(head.translate.isequal(vector3(0, 1, 0), chartest::Tol)) << "bind pose";
    EXPECT_TRUE(head.worldScaledMatrix.translation().isequal(vector3(0, 1, 0), chartest::Tol)) << "the head stays on top";
    EXPECT_TRUE(head.variationScale.isequal(vector3(1, 2, 1), chartest::Tol));
    this->char3->RenderContextDestroyed(&ctx);
}
}
