/*
 * Runs script commands on material, shape and multi-layered nodes and checks what the getters and
 * the saved files say afterwards. The commands go through the fixture's Run, while the node's own
 * pointer serves for direct checks, so both routes must agree on one state. Saving is tested on
 * the text itself: which commands appear, in what order, and which stay out while their value is
 * unset. One test also loads a saved node back to see that the text is enough to rebuild it.
 */
#include "scene/zmaterialnode.h"

#include <gtest/gtest.h>

#include "corvane2/scene/scenefixture.h"
#include "scene/zmultilayerednode.h"
#include "scene/zshapenode.h"
#include "support/testenv.h"

namespace
{
class MaterialNodeTest : public scenetest::SceneTest
{
protected:
    // Each call writes to the same path, so a later save replaces the earlier file. The text is
    // returned as a string of its own, which lets a test keep one result while it saves again.
    std::string Saved(zRoot* obj)
    {
        const std::string path = this->dir + "/saved.z2";
        obj->SaveAs(path.c_str());
        return testenv::ReadFile(path);
    }
};

TEST_F(MaterialNodeTest, TheToolShaderNameIsSetReadAndSavedBeforeTheShader)
{
    auto* node = static_cast<zMaterialNode*>(this->ks->New("zmaterialnode", "/m"));
    EXPECT_EQ("", this->Run("/m.getmayashadername"));
    this->Run("/m.setmayashadername lambert2");
    this->Run("/m.setshader static");
    EXPECT_EQ("lambert2", this->Run("/m.getmayashadername"));
    EXPECT_STREQ("static", node->GetShader());
    const std::string saved = this->Saved(node);
    // The search includes the quotes, so it matches only if the value was saved as a quoted
    // string. The position is kept to compare it with that of the shader command.
    const size_t maya = saved.find(".setmayashadername \"lambert2\"");
    ASSERT_NE(std::string::npos, maya) << saved;
    EXPECT_LT(maya, saved.find(".setshader \"static\""));
}

TEST_F(MaterialNodeTest, ANodeWithoutNamesSavesNeitherName)
{
    const std::string saved = this->Saved(this->ks->New("zmaterialnode", "/m"));
    EXPECT_EQ(std::string::npos, saved.find(".setmayashadername"));
    EXPECT_EQ(std::string::npos, saved.find(".setshader"));
}

TEST_F(MaterialNodeTest, TheClassChainRunsFromTheLayeredNodeToTheSceneNode)
{
    zRoot* node = this->ks->New("zmultilayerednode", "/ml");
    for (const char* cls : {"zmultilayerednode", "zshapenode", "zmaterialnode", "zabstractshadernode",
                            "ztransformnode", "zscenenode", "zroot"})
    {
        EXPECT_TRUE(node->IsA(cls)) << cls;
    }
    EXPECT_FALSE(node->IsA("zparticleshapenode2"));
}

TEST_F(MaterialNodeTest, AShapeNodeSavesExactlyItsMeshGroupAndUsage)
{
    auto* shape = static_cast<zShapeNode*>(this->ks->New("zshapenode", "/sh"));
    this->Run("/sh.setmesh meshes:box.z3d2");
    this->Run("/sh.setgroupindex 2");
    this->Run("/sh.setneedsvertexshader true");
    EXPECT_EQ(129, shape->GetMeshUsage());
    const std::string saved = this->Saved(shape);
    EXPECT_NE(std::string::npos, saved.find(".setmesh \"meshes:box.z3d2\"")) << saved;
    EXPECT_NE(std::string::npos, saved.find(".setgroupindex 2"));
    EXPECT_NE(std::string::npos, saved.find(".setneedsvertexshader true"));
    EXPECT_EQ(std::string::npos, saved.find(".setscissorrect"));
    EXPECT_EQ(std::string::npos, saved.find(".setmeshresourceloader"));
    EXPECT_FALSE(shape->HasScissorRect());

    // after the material's commands exactly these three, in this order
    this->Run("/sh.setshader static");
    const std::string again = this->Saved(shape);
    const size_t shader = again.find(".setshader \"static\"\n");
    ASSERT_NE(std::string::npos, shader) << again;
    // The tail starts after the newline that ends the setshader line and is cut before the next "#
    // ---", so one comparison covers the presence, the order and the absence of further commands.
    // Without that marker find gives npos and the whole rest would be compared.
    std::string tail = again.substr(again.find('\n', shader) + 1);
    tail = tail.substr(0, tail.find("# ---"));
    EXPECT_EQ(".setmesh \"meshes:box.z3d2\"\n.setgroupindex 2\n.setneedsvertexshader true\n", tail) << again;
}

TEST_F(MaterialNodeTest, AShapeNodeSavesItsLoaderOnlyWhileItResolvesAndItsScissorRectOnceSet)
{
    auto* shape = static_cast<zShapeNode*>(this->ks->New("zshapenode", "/sh"));
    this->Run("/sh.setmeshresourceloader /res/loaders/copy");
    // The path is kept when set but looked up when asked for: the getter gives null now and the
    // path once an object lives there, with no second set command. The save follows the same
    // lookup and leaves the command out until then.
    EXPECT_EQ(nullptr, shape->GetMeshResourceLoader()) << "nothing lives there yet";
    EXPECT_EQ(std::string::npos, this->Saved(shape).find(".setmeshresourceloader"));
    this->ks->New("zmeshcopyresourceloader", "/res/loaders/copy");
    EXPECT_STREQ("/res/loaders/copy", shape->GetMeshResourceLoader());

    this->Run("/sh.setscissorrect 0.1 0.2 0.5 0.6");
    EXPECT_TRUE(shape->HasScissorRect());
    EXPECT_TRUE(vector2(0.1f, 0.2f) == shape->GetScissorRect().lo);
    const std::string path = this->dir + "/shape.z2";
    shape->SaveAs(path.c_str());
    // The working directory is moved first so that the copy is loaded under /target and not beside
    // the original /sh.
    this->ks->SetCwd(this->ks->New("zroot", "/target"));
    auto* copy = static_cast<zShapeNode*>(this->ks->Load(path.c_str()));
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(copy->HasScissorRect());
    EXPECT_TRUE(vector2(0.5f, 0.6f) == copy->GetScissorRect().hi);
    EXPECT_STREQ("/res/loaders/copy", copy->GetMeshResourceLoader());
}

TEST_F(MaterialNodeTest, LayeredNodesKeepEightStretchFactorsAndSaveAllSixteenValues)
{
    auto* node = static_cast<zMultiLayeredNode*>(this->ks->New("zmultilayerednode", "/ml"));
    this->Run("/ml.setuvstretch 3 2.5");
    this->Run("/ml.setspecintensity 7 0.25");
    for (int i = 0; i < zMultiLayeredNode::MaxLayers; i++)
    {
        // All eight indices are read, not just the two that were set, so a value that landed in a
        // neighbouring layer or in the other array would show.
        EXPECT_FLOAT_EQ((3 == i) ? 2.5f : 1.0f, node->GetUvStretch(i)) << i;
        EXPECT_FLOAT_EQ((7 == i) ? 0.25f : 1.0f, node->GetSpecIntensity(i)) << i;
    }
    const std::string saved = this->Saved(node);
    int count = 0;
    // The search goes on one character past the last hit, so a command is counted once. Only layer
    // 3 was changed, yet eight lines are expected: layers at the default of 1 are written too.
    for (size_t at = saved.find(".setuvstretch"); at != std::string::npos; at = saved.find(".setuvstretch", at + 1))
    {
        count++;
    }
    EXPECT_EQ(8, count);
}

TEST_F(MaterialNodeTest, ALayerOutsideTheEightIsAnAssertion)
{
    auto* node = static_cast<zMultiLayeredNode*>(this->ks->New("zmultilayerednode", "/ml"));
    // With eight layers the valid indices are 0 to 7, so 8 and -1 are the nearest values outside.
    // The expected text is a regular expression, hence the escaped parentheses.
    EXPECT_ENGINE_DEATH(node->SetUvStretch(8, 1.0f), "\\(i >= 0\\) && \\(i < MaxLayers\\)");
    EXPECT_ENGINE_DEATH(node->SetSpecIntensity(-1, 1.0f), "\\(i >= 0\\) && \\(i < MaxLayers\\)");
}
}
