/*
 * Drives a scene node through script commands and C++ calls and checks that both see the same
 * state: local box, attributes, animator paths, hints and render priority. What a node writes when
 * saved is searched as text, and one test loads it back into a second node. The later tests build
 * small trees to show which calls go down to the children: preloading and the render context calls
 * do, unloading does not.
 */
#include "scene/zscenenode.h"

#include <gtest/gtest.h>

#include "corvane2/scene/scenefixture.h"
#include "support/testenv.h"

namespace
{
class SceneNodeTest : public scenetest::SceneTest
{
protected:
    zSceneNode* Node(const char* path) { return static_cast<zSceneNode*>(this->ks->New("zscenenode", path)); }

    // the object script the node saves
    std::string Saved(zRoot* node)
    {
        // The same file serves each call, so the text returned describes the latest save.
        const std::string path = this->dir + "/saved.z2";
        node->SaveAs(path.c_str());
        return testenv::ReadFile(path);
    }
};

TEST_F(SceneNodeTest, TheLocalBoxCommandsTakeAndGiveCentreAndExtents)
{
    zSceneNode* node = this->Node("/n");
    // Each corner is the centre minus or plus the extents, which are thus half sizes: on the y
    // axis 0 - 2 gives -2 and 0 + 2 gives 2.
    this->Run("/n.setlocalbox 0 0 0 1 2 3");
    EXPECT_TRUE(vector3(-1.0f, -2.0f, -3.0f) == node->GetLocalBox().vmin);
    EXPECT_TRUE(vector3(1.0f, 2.0f, 3.0f) == node->GetLocalBox().vmax);
    EXPECT_EQ("0.0 0.0 0.0 1.0 2.0 3.0", this->Run("/n.getlocalbox"));
}

TEST_F(SceneNodeTest, TheBoxIsSavedOnlyWhenACornerLeavesTheOriginByMoreThanTheTolerance)
{
    struct Row
    {
        vector3 vmin;
        vector3 vmax;
        bool saved;
    };
    // The tolerance lies between the two small values: 1e-7 counts as zero and 2e-6 does not. The
    // last row returns the same node to a zero box, after which the command must be gone again.
    const Row rows[] = {
        {vector3(-1e-7f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f), false},
        {vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 2e-6f), true},
        {vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f), false},
    };
    zSceneNode* node = this->Node("/n");
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.vmax.z);
        bbox3 box;
        box.set_corners(row.vmin, row.vmax);
        node->SetLocalBox(box);
        EXPECT_EQ(row.saved, std::string::npos != this->Saved(node).find(".setlocalbox"));
    }
}

TEST_F(SceneNodeTest, AnAttributeSetAgainWithAnotherTypeKeepsOneAttributeOfTheNewType)
{
    zSceneNode* node = this->Node("/n");
    // Both commands use the name speed, so the float has to replace the integer entry rather than
    // stand beside it.
    this->Run("/n.setintattr speed 3");
    this->Run("/n.setfloatattr speed 2.5");
    EXPECT_FLOAT_EQ(2.5f, node->GetFloatAttr("speed"));
    const std::string saved = this->Saved(node);
    EXPECT_EQ(std::string::npos, saved.find(".setintattr"));
    const size_t first = saved.find(".setfloatattr");
    ASSERT_NE(std::string::npos, first);
    EXPECT_EQ(std::string::npos, saved.find(".setfloatattr", first + 1)) << saved;
}

TEST_F(SceneNodeTest, AttributesAreSavedInTheOrderOfTheirNames)
{
    zSceneNode* node = this->Node("/n");
    // b is set before a, so the order of setting differs from the order of names. The two types
    // give two command names, by which the entries can be told apart in the text.
    node->SetIntAttr("b", 1);
    node->SetStringAttr("a", "text");
    const std::string saved = this->Saved(node);
    const size_t a = saved.find(".setstringattr");
    const size_t b = saved.find(".setintattr");
    ASSERT_NE(std::string::npos, a);
    ASSERT_NE(std::string::npos, b);
    EXPECT_LT(a, b) << saved;
}

TEST_F(SceneNodeTest, EveryAttributeTypeAndTheNodeStateSurviveSavingAndLoading)
{
    zSceneNode* node = this->Node("/n");
    this->Run("/n.setintattr i 7");
    this->Run("/n.setfloatattr f 1.5");
    this->Run("/n.setboolattr b true");
    // The braces make Tcl pass both words as one argument, and the saved script has to keep them
    // together as well.
    this->Run("/n.setstringattr s {two words}");
    this->Run("/n.setvector3attr v3 1 2 3");
    this->Run("/n.setvector4attr v4 1 2 3 4");
    this->Run("/n.setrenderpri -5");
    this->Run("/n.addhints 6");
    this->Run("/n.setlocalbox 1 1 1 2 2 2");
    const std::string path = this->dir + "/round.z2";
    node->SaveAs(path.c_str());
    // The loaded object lands under the current directory and is named after the file, so round.z2
    // becomes /target/round. The checks thus cannot read the original /n by mistake.
    this->ks->SetCwd(this->ks->New("zroot", "/target"));
    zSceneNode* copy = static_cast<zSceneNode*>(this->ks->Load(path.c_str()));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ("7", this->Run("/target/round.getintattr i"));
    EXPECT_EQ("1.5", this->Run("/target/round.getfloatattr f"));
    EXPECT_EQ("true", this->Run("/target/round.getboolattr b"));
    EXPECT_EQ("two words", this->Run("/target/round.getstringattr s"));
    EXPECT_EQ("1.0 2.0 3.0", this->Run("/target/round.getvector3attr v3"));
    EXPECT_EQ("1.0 2.0 3.0 4.0", this->Run("/target/round.getvector4attr v4"));
    EXPECT_EQ(-5, copy->GetRenderPri());
    EXPECT_EQ(6, copy->GetHints());
    // Centre 1 plus extent 2 gives 3 on each axis.
    EXPECT_TRUE(vector3(3.0f, 3.0f, 3.0f) == copy->GetLocalBox().vmax);
}

TEST_F(SceneNodeTest, AnimatorPathsAreKeptAsGivenInOrderAndSaved)
{
    zSceneNode* node = this->Node("/n");
    this->Run("/n.addanimator ../anims/walk");
    this->Run("/n.addanimator /usr/anims/idle");
    EXPECT_EQ("2", this->Run("/n.getnumanimators"));
    EXPECT_EQ("../anims/walk", this->Run("/n.getanimatorat 0"));
    EXPECT_STREQ("/usr/anims/idle", node->GetAnimatorAt(1));
    const std::string saved = this->Saved(node);
    const size_t walk = saved.find(".addanimator \"../anims/walk\"");
    ASSERT_NE(std::string::npos, walk) << saved;
    EXPECT_LT(walk, saved.find(".addanimator \"/usr/anims/idle\""));
    EXPECT_ENGINE_DEATH(node->AddAnimator(nullptr), "relPath");
}

TEST_F(SceneNodeTest, ReadingAnAttributeThatIsMissingOrOfAnotherTypeIsAnAssertion)
{
    zSceneNode* node = this->Node("/n");
    node->SetIntAttr("speed", 1);
    // An unknown name fails at the index lookup, a known name of another type at the type check.
    // An integer is not converted to a float, so the caller must know which type was stored.
    EXPECT_ENGINE_DEATH(node->GetIntAttr("nothing"), "InvalidIndex != keyValuePairIndex");
    EXPECT_ENGINE_DEATH(node->GetFloatAttr("speed"), "Float == this->type");
}

TEST_F(SceneNodeTest, TheUseCountStartsAtZeroAndCannotGoBelowIt)
{
    zSceneNode* node = this->Node("/n");
    EXPECT_EQ(0, node->GetUseCount());
    node->IncUseCount();
    node->IncUseCount();
    node->DecUseCount();
    EXPECT_EQ(1, node->GetUseCount());
    // The count has gone 0, 1, 2, 1 and returns to 0 here, which is allowed. One more decrement
    // would make it negative and asserts.
    node->DecUseCount();
    EXPECT_ENGINE_DEATH(node->DecUseCount(), "this->useCount > 0");
}

TEST_F(SceneNodeTest, HasHintsTestsOnlyTheLowerSixteenBitsOfItsArgument)
{
    struct Row
    {
        int hints;
        int bits;
        bool expected;
    };
    // All the bits asked for must be set: 1 does not satisfy 3, while 7 does, and asking for 0
    // succeeds on any node. 65537 is 65536 + 1, so only its lowest bit counts.
    const Row rows[] = {{1, 3, false}, {7, 3, true}, {0, 0, true}, {5, 0, true}, {1, 65537, true}, {0, 65537, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.hints << " / " << row.bits);
        // A new node for each row keeps out the bits of earlier rows, and its release frees the
        // path for the next one.
        zSceneNode* node = this->Node("/n");
        node->AddHints(row.hints);
        EXPECT_EQ(row.expected, node->HasHints(row.bits));
        node->Release();
    }
}

TEST_F(SceneNodeTest, ClearingHintsThatAreNotSetLeavesTheOthers)
{
    zSceneNode* node = this->Node("/n");
    node->AddHints(5);
    // 5 is binary 101 and 2 is 010, so nothing may change; subtracting or toggling would give 3 or
    // 7.
    node->ClearHints(2);
    EXPECT_EQ(5, node->GetHints());
    node->ClearHints(4);
    EXPECT_EQ(1, node->GetHints());
}

TEST_F(SceneNodeTest, ARenderPriorityOutsideItsRangeFromAScriptIsLoggedAndNotStored)
{
    zSceneNode* node = this->Node("/n");
    this->Run("/n.setrenderpri 127");
    const std::string out = scenetest::CaptureOutput([&] { this->Run("/n.setrenderpri 128"); });
    EXPECT_EQ(127, node->GetRenderPri());
    EXPECT_NE(std::string::npos, out.find("outside -127..127")) << out;
    // The C++ call asserts where the script command only logs. The range is symmetric, so -128 is
    // refused although a signed byte could hold it.
    EXPECT_ENGINE_DEATH(node->SetRenderPri(-128), "\\(pri >= -127\\) && \\(pri <= 127\\)");
}

TEST_F(SceneNodeTest, PreloadingALoadedNodeStillLoadsItsChildren)
{
    zSceneNode* root = this->Node("/n");
    zSceneNode* child = this->Node("/n/c");
    zSceneNode* grandChild = this->Node("/n/c/g");
    root->LoadResources();
    // The root is already loaded here, so a shortcut for loaded nodes may skip only the node's own
    // work and still has to go on to the children.
    root->PreloadResources();
    EXPECT_TRUE(child->AreResourcesValid());
    EXPECT_TRUE(grandChild->AreResourcesValid());
    root->UnloadResources();
    EXPECT_FALSE(root->AreResourcesValid());
    EXPECT_TRUE(child->AreResourcesValid()) << "unloading does not recurse";
}

TEST_F(SceneNodeTest, RenderContextsReachEverySceneNodeBelowAndSkipOtherObjects)
{
    this->Node("/n");
    this->ks->New("zroot", "/n/plain");
    // This node would count the call if it were reached, but its parent is a zroot, which the walk
    // does not pass through.
    this->ks->New("zscenetestcharnode", "/n/plain/hidden");
    this->Node("/n/c");
    auto* deep = static_cast<scenetest::CharNode*>(this->ks->New("zscenetestcharnode", "/n/c/char"));
    auto* hidden = static_cast<scenetest::CharNode*>(this->ks->Lookup("/n/plain/hidden"));
    zRenderContext ctx;
    static_cast<zSceneNode*>(this->ks->Lookup("/n"))->RenderContextCreated(&ctx);
    EXPECT_EQ(1, deep->numCreated);
    EXPECT_EQ(0, hidden->numCreated) << "a child that is no scene node ends the walk there";
    static_cast<zSceneNode*>(this->ks->Lookup("/n"))->RenderContextDestroyed(&ctx);
    EXPECT_EQ(1, deep->numDestroyed);
    EXPECT_ENGINE_DEATH(deep->RenderContextCreated(nullptr), "renderContext");
}
}
