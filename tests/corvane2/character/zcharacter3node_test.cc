/*
 * Checks a character node loaded from an object script, first by itself and then as two drawn
 * instances. The first tests look at what LoadResources gathers: the skins with their categories,
 * the skin animator and the box around the skins. CharacterInstancesTest lets two render contexts
 * share one node, gives each a character and a set of its own, and attaches them to a scene
 * server. A set becomes valid when its context is first attached, so those tests attach before
 * they show skins or choose variations.
 */
#include "character/zcharacter3node.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "corvane2/character/charfixture.h"
#include "scene/zsceneserver.h"
#include "support/testenv.h"

namespace
{
using CharacterNodeTest = chartest::Char3Test;

TEST_F(CharacterNodeTest, LoadingGathersTheSkinsWithTheirCategoriesAndFindsTheSkinAnimator)
{
    this->LoadCharacter();
    ASSERT_NE(nullptr, this->char3);
    EXPECT_EQ(0, this->char3->GetNumSkins()) << "nothing is gathered before the resources load";
    ASSERT_TRUE(this->char3->LoadResources());
    ASSERT_EQ(3, this->char3->GetNumSkins()) << "the skin animator is no skin";
    const char* names[] = {"head_a", "body_b", "body_c"};
    // The script sets the category on a skin's model, and body_c has no model, so its category
    // stays empty.
    const char* categories[] = {"face", "shirt", ""};
    // Skins are indexed in the order of the script, and name, category, node and index have to
    // agree for each of them.
    for (int i = 0; i < 3; i++)
    {
        EXPECT_STREQ(names[i], this->char3->GetSkinAt(i).name.Get());
        EXPECT_STREQ(categories[i], this->char3->GetSkinAt(i).category.Get());
        EXPECT_EQ(this->char3->Find(names[i]), this->char3->GetSkinAt(i).node.get_unsafe());
        EXPECT_EQ(i, this->char3->FindSkinIndex(names[i]));
    }
    // A child of this name exists, but it is no skin, so the search gives -1.
    EXPECT_EQ(-1, this->char3->FindSkinIndex("skinanimator"));
    EXPECT_EQ(this->char3Animator, this->char3->GetSkinAnimator());

    // Unloading undoes the gathering, and asking for the skin animator afterwards stops the
    // program.
    this->char3->UnloadResources();
    EXPECT_FALSE(this->char3->AreResourcesValid());
    EXPECT_EQ(0, this->char3->GetNumSkins());
    EXPECT_ENGINE_DEATH(this->char3->GetSkinAnimator(), "");
}

TEST_F(CharacterNodeTest, ASavedCharacterLoadsBackWithItsSkinsCategoriesAndVariations)
{
    this->LoadCharacter();
    const std::string path = this->dir + "/saved.z2";
    ASSERT_TRUE(this->char3->SaveAs(path.c_str()));
    // The first character is let go before the saved one loads, so the fixture's char3 and
    // char3Animator must not be used from here on.
    this->char3->Release();
    // The loaded character appears under /usr and is named saved after its file, which the script
    // path further down relies on.
    this->ks->PushCwd(this->ks->Lookup("/usr"));
    auto* loaded = static_cast<zCharacter3Node*>(this->ks->Load(path.c_str()));
    this->ks->PopCwd();
    ASSERT_NE(nullptr, loaded);
    EXPECT_STREQ("zcharacter3node", loaded->GetClass()->GetName());
    ASSERT_TRUE(loaded->LoadResources());
    ASSERT_EQ(3, loaded->GetNumSkins());
    EXPECT_STREQ("shirt", loaded->GetSkinAt(1).category.Get());
    // Asks the model through its script command, so the category is checked on the node itself and
    // not just in the gathered list.
    EXPECT_EQ("shirt", this->Run("/usr/saved/body_b/model.getskincategory"));
    zCharacter3SkinAnimator* animator = loaded->GetSkinAnimator();
    ASSERT_EQ(2, animator->GetNumVariations());
    EXPECT_STREQ("wide", animator->GetVariationAt(1).name.Get());
    EXPECT_EQ(1, animator->GetVariationAt(1).groupIndex);
    EXPECT_STREQ(this->varFile.c_str(), animator->GetVariationsFile().Get());
    EXPECT_EQ(3, animator->GetNumClips());
}

TEST_F(CharacterNodeTest, TheBoxCoversEverySkinThroughItsTransformAndWidensTheTransformAncestors)
{
    auto* outer = static_cast<zTransformNode*>(this->ks->New("ztransformnode", "/usr/outer"));
    // Given as centre and extents, this box reaches from (-11, -1, -1) to (-9, 1, 1). It lies
    // apart from the character, so an extended box differs from a replaced one.
    outer->SetLocalBox(bbox3(vector3(-10, 0, 0), vector3(1, 1, 1)));
    this->ks->New("ztransformnode", "/usr/outer/inner");
    // under two transform nodes, as a level places a character
    this->LoadCharacter("", "/usr/outer/inner");
    ASSERT_TRUE(this->char3->LoadResources());

    // head_a and body_b keep empty boxes at the origin; body_c's box around (0.5, 0.5, 0.5)
    // with extents 0.5, moved by (0, 0, 5)
    const bbox3& box = this->char3->GetLocalBox();
    // body_c alone spans z 5 to 6; the empty boxes at the origin pull the minimum down to z 0.
    EXPECT_TRUE(box.vmin.isequal(vector3(0, 0, 0), chartest::Tol)) << box.vmin.x << " " << box.vmin.y << " " << box.vmin.z;
    EXPECT_TRUE(box.vmax.isequal(vector3(1, 1, 6), chartest::Tol)) << box.vmax.x << " " << box.vmax.y << " " << box.vmax.z;
    const bbox3& innerBox = static_cast<zTransformNode*>(outer->Find("inner"))->GetLocalBox();
    EXPECT_TRUE(innerBox.vmax.isequal(vector3(1, 1, 6), chartest::Tol));
    const bbox3& outerBox = outer->GetLocalBox();
    // The union of both boxes: the minimum is outer's own corner, the maximum is the character's.
    EXPECT_TRUE(outerBox.vmin.isequal(vector3(-11, -1, -1), chartest::Tol)) << "extended, not replaced";
    EXPECT_TRUE(outerBox.vmax.isequal(vector3(1, 1, 6), chartest::Tol));
}

TEST_F(CharacterNodeTest, ACharacterWithoutItsSkinAnimatorStopsAtLoading)
{
    // Both cases stop at this one condition, first because the animator is missing, then because
    // it has the wrong class. The parentheses are escaped since the text is matched as a regular
    // expression.
    const char* expression = "this->refSkinAnimator.isvalid\\(\\) && "
                             "this->refSkinAnimator->IsA\\(this->char3SkinAnimatorClass\\)";
    auto* bare = static_cast<zCharacter3Node*>(this->ks->New("zcharacter3node", "/usr/bare"));
    EXPECT_ENGINE_DEATH(bare->LoadResources(), expression);
    // a plain skin animator is not enough: the sets need the variations
    this->ks->New("zskinanimator", "/usr/bare/skinanimator");
    EXPECT_ENGINE_DEATH(bare->LoadResources(), expression);
}

TEST_F(CharacterNodeTest, PreloadingLoadsTheNodeAndItsAnimatorButNoSkin)
{
    this->LoadCharacter();
    this->char3->PreloadResources();
    EXPECT_TRUE(this->char3->AreResourcesValid());
    EXPECT_TRUE(this->char3Animator->AreResourcesValid());
    EXPECT_NE(nullptr, this->char3Animator->GetAnimation());
    // The skin nodes exist as soon as the script has run, so their counters can show that
    // preloading passed them by.
    for (const char* name : {"head_a", "body_b", "body_c"})
    {
        EXPECT_EQ(0, this->Skin(name)->numLoads) << name;
    }
    this->char3->LoadSkin("body_c");
    // No skin is called cape, and asking for one has to return without stopping the program.
    this->char3->LoadSkin("cape");
    EXPECT_EQ(1, this->Skin("body_c")->numLoads);
}

// Two drawn instances of one character, attached to the scene server as the framework does
// every frame: each shows its own skins, poses its own character and has its own proportions.
class CharacterInstancesTest : public chartest::Char3Test
{
protected:
    // The scene server and the character come first, and each context gets its root node before
    // RenderContextCreated gives it a character and a set.
    void SetUp() override
    {
        Char3Test::SetUp();
        this->scene = static_cast<zSceneServer*>(this->ks->New("zsceneserver", "/sys/servers/scene"));
        this->LoadCharacter();
        for (zRenderContext* ctx : {&this->first, &this->second})
        {
            ctx->SetRootNode(this->char3);
            this->char3->RenderContextCreated(ctx);
        }
    }

    // The contexts give up their characters and sets before the base class tears down, while the
    // character node still exists.
    void TearDown() override
    {
        for (zRenderContext* ctx : {&this->first, &this->second})
        {
            this->char3->RenderContextDestroyed(ctx);
        }
        Char3Test::TearDown();
    }

    // the names of the nodes the context's attach opened groups for
    std::set<std::string> Attached(zRenderContext& ctx)
    {
        // Groups of earlier attaches may still be in the scene server, so the count before this
        // one marks where its own groups begin.
        const int firstGroup = this->scene->GetNumGroups();
        this->scene->Attach(&ctx);
        // A set folds equal names together: two shown skins that each have a model would give
        // "model" once.
        std::set<std::string> names;
        for (int i = firstGroup; i < this->scene->GetNumGroups(); i++)
        {
            names.insert(this->scene->GetGroupAt(i).sceneNode->GetName());
        }
        return names;
    }

    zSceneServer* scene = nullptr;
    zRenderContext first;
    zRenderContext second;
};

TEST_F(CharacterInstancesTest, EachInstanceAttachesOnlyItsOwnSkins)
{
    // the first frame sets the sets up (nothing shown yet)
    EXPECT_EQ(std::set<std::string>({"char"}), this->Attached(this->first));
    zCharacter3Set* firstSet = this->SetOf(this->first);
    zCharacter3Set* secondSet = this->SetOf(this->second);
    ASSERT_NE(firstSet, secondSet);
    EXPECT_TRUE(firstSet->IsValid());
    EXPECT_EQ(this->CharacterOf(this->first), firstSet->GetCharacter());
    EXPECT_FALSE(secondSet->IsValid()) << "a set is set up by its own instance's first frame";

    firstSet->SetSkinVisible("head_a", true);
    // The second set has to be set up by its own attach before skins can be shown on it.
    this->Attached(this->second);
    secondSet->SetSkinVisible("body_b", true);
    secondSet->SetSkinVisible("body_c", true);
    // Attaching the two in turn, twice over, shows that the skins of one do not carry over to the
    // other.
    for (int frame = 0; frame < 2; frame++)
    {
        SCOPED_TRACE(frame);
        EXPECT_EQ(std::set<std::string>({"char", "head_a", "model"}), this->Attached(this->first));
        EXPECT_EQ(std::set<std::string>({"char", "body_b", "model", "body_c"}), this->Attached(this->second));
    }
    // The skin was attached in two frames, yet its resources are loaded once.
    EXPECT_EQ(1, this->Skin("head_a")->numLoads);
    EXPECT_EQ(1, this->Skin("body_b")->numLoads);
}

TEST_F(CharacterInstancesTest, EachInstanceEvaluatesItsOwnClipsAndProportions)
{
    this->Attached(this->first);
    this->Attached(this->second);
    zCharacter2* a = this->CharacterOf(this->first);
    zCharacter2* b = this->CharacterOf(this->second);
    ASSERT_NE(a, b);
    a->GetClipScheduler().GetClip(0).weight = 1.0f;  // walk
    b->GetClipScheduler().GetClip(1).weight = 1.0f;  // turn
    this->SetOf(this->first)->SetVariation("tall");

    // Both contexts are animated with this same shape, so the context alone decides which
    // character is posed.
    auto* model = static_cast<zSceneNode*>(this->ks->Lookup("/usr/char/head_a/model"));
    const zVariable::Handle time = zVariableServer::Instance()->GetVariableHandleByName("time");
    for (zRenderContext* ctx : {&this->first, &this->second})
    {
        // Walk's root goes from x 0 to x 2 in the first second, so 0.5 s gives 1.
        ctx->GetVariableContext().SetVariable(zVariable(time, 0.5f));
        ctx->SetFrameId(1);
        this->char3Animator->Animate(model, ctx);
    }
    EXPECT_NEAR(1.0f, a->GetSkeleton().GetJoint(0).translate.x, chartest::Tol) << "walk at 0.5 s";
    EXPECT_NEAR(4.0f, b->GetSkeleton().GetJoint(0).translate.x, chartest::Tol) << "turn";
    // The variation tall scales the head's y by 2; no variation was chosen for the second
    // instance, which keeps 1.
    EXPECT_TRUE(a->GetSkeleton().GetJoint(1).variationScale.isequal(vector3(1, 2, 1), chartest::Tol));
    EXPECT_TRUE(b->GetSkeleton().GetJoint(1).variationScale.isequal(vector3(1, 1, 1), chartest::Tol));

    // the same frame evaluates once, whatever the time says
    this->first.GetVariableContext().SetVariable(zVariable(time, 0.75f));
    // Walk would be at 1.5 for 0.75 s; the root stays at 1 because frame id 1 has already been
    // evaluated.
    this->char3Animator->Animate(model, &this->first);
    EXPECT_NEAR(1.0f, a->GetSkeleton().GetJoint(0).translate.x, chartest::Tol);
    // With a new frame id the time set above takes effect: 2 * 0.75 = 1.5.
    this->first.SetFrameId(2);
    this->char3Animator->Animate(model, &this->first);
    EXPECT_NEAR(1.5f, a->GetSkeleton().GetJoint(0).translate.x, chartest::Tol);
    EXPECT_NEAR(4.0f, b->GetSkeleton().GetJoint(0).translate.x, chartest::Tol) << "the other instance is untouched";

    // the character animator leaves each character's own switch alone
    b->SetAnimEnabled(false);
    // The second context also needs a new frame id, or its character would count as already
    // evaluated.
    this->second.SetFrameId(2);
    this->char3Animator->Animate(model, &this->second);
    EXPECT_FALSE(b->IsAnimEnabled());
}

TEST_F(CharacterInstancesTest, ARenderContextWithoutCharacterOrSetIsABrokenInvariant)
{
    zRenderContext bare;
    // The context has a root node, but RenderContextCreated was not called for it, so it carries
    // neither a character nor a set.
    bare.SetRootNode(this->char3);
    EXPECT_ENGINE_DEATH(this->Attached(bare), "expression: setVar");
    auto* model = static_cast<zSceneNode*>(this->ks->Lookup("/usr/char/head_a/model"));
    // The context lacks both variables, and the message names the character, so that one is looked
    // up first.
    EXPECT_ENGINE_DEATH(this->char3Animator->Animate(model, &bare), "expression: charVar");
    zRenderContext onlyCharacter;
    const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName("charPointer");
    // Borrows the first instance's character. With that one found, the check for the set is
    // reached.
    onlyCharacter.GetVariableContext().AddVariable(zVariable(h, static_cast<void*>(this->CharacterOf(this->first))));
    EXPECT_ENGINE_DEATH(this->char3Animator->Animate(model, &onlyCharacter), "expression: varCharacterSet");

    // destroying a context releases its character and its set
    zRenderContext third;
    this->char3->RenderContextCreated(&third);
    zCharacter3Set* set = this->SetOf(third);
    // The test's own reference keeps the set alive past the context, so that its count can still
    // be read.
    set->AddRef();
    this->char3->RenderContextDestroyed(&third);
    // The count reads 0 while one reference is still held, so the Release below is still due.
    EXPECT_EQ(0, set->GetRefCount()) << "only the test's own reference is left";
    EXPECT_EQ(nullptr, this->SetOf(third));
    EXPECT_EQ(nullptr, this->CharacterOf(third));
    set->Release();
    // The character is already gone, so destroying the same context a second time stops the
    // program.
    EXPECT_ENGINE_DEATH(this->char3Animator->RenderContextDestroyed(&third), "expression: curCharacter");
}
}
