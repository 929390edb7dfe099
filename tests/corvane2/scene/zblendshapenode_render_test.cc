// The blend-shape node on the device: its shapes become the vertex streams of one mesh array,
// their boxes come from the meshes, and it draws through the scene server.
#include "scene/zblendshapenode.h"

#include <gtest/gtest.h>

#include <string>

#include "file/zfileserver2.h"
#include "gfx2/zmesharray.h"
#include "support/testenv.h"
#include "sceneframefixture.h"

namespace
{
// Fixture for tests that load real mesh files. The node lives at /usr/blend with a shader already
// named, so a test only adds shapes and weights; to have it drawn, a test also preloads it and
// attaches a render context.
class BlendShapeNodeRenderTest : public scenegl::SceneFrameTest
{
protected:
    void SetUp() override
    {
        // Switched on ahead of the base SetUp; the test of the missing group searches the recorded
        // text in log.text.
        this->recordLog = true;
        SceneFrameTest::SetUp();
        // /usr may already exist at this point, so it is created only when the lookup finds
        // nothing.
        if (!this->ks->Lookup("/usr"))
        {
            this->ks->New("zroot", "/usr");
        }
        this->node = static_cast<zBlendShapeNode*>(this->ks->New("zblendshapenode", "/usr/blend"));
        this->node->SetShader("static");
    }

    void TearDown() override
    {
        // The node goes first, before the base fixture is torn down.
        this->node->Release();
        SceneFrameTest::TearDown();
    }

    zBlendShapeNode* node = nullptr;
};

TEST_F(BlendShapeNodeRenderTest, EachShapeIsAStreamOfTheMeshArrayAndGivesItsBox)
{
    this->node->SetMeshAt(0, "meshes:samplebox.z3d2");
    this->node->SetMeshAt(1, "meshes:samplecaster.z3d2");
    ASSERT_TRUE(this->node->LoadResources());
    EXPECT_TRUE(this->node->AreResourcesValid());
    zMeshArray* meshArray = this->node->GetMeshArray();
    ASSERT_NE(nullptr, meshArray);
    for (int i = 0; i < 2; i++)
    {
        EXPECT_EQ(zString(this->node->GetMeshAt(i)), meshArray->GetFilenameAt(i)) << i;
        EXPECT_EQ(129, meshArray->GetUsageAt(i)) << "static, through a vertex shader";
        EXPECT_NE(nullptr, meshArray->GetMeshAt(i)) << i;
    }
    // Slot 2 was never named, so its stream has no mesh.
    EXPECT_EQ(nullptr, meshArray->GetMeshAt(2));
    // the sample box is a cube of half size 1
    EXPECT_FLOAT_EQ(-1.0f, this->node->GetLocalBoxAt(0).vmin.x);
    // No test code has set a box for slot 0, so these extents can only come from loading the mesh.
    EXPECT_FLOAT_EQ(1.0f, this->node->GetLocalBoxAt(0).vmax.y);

    // a shape emptied since the last load leaves its stream empty at the next
    this->node->SetMeshAt(1, nullptr);
    // The new name invalidates the node at once, but the array keeps its old stream until
    // LoadResources runs again.
    EXPECT_FALSE(this->node->AreResourcesValid());
    ASSERT_TRUE(this->node->LoadResources());
    EXPECT_EQ(meshArray, this->node->GetMeshArray()) << "a later load reuses the array";
    EXPECT_TRUE(meshArray->GetFilenameAt(1).IsEmpty());
    EXPECT_EQ(nullptr, meshArray->GetMeshAt(1));

    // Unloading gives up the array, so from here on only the node is asked and the local meshArray
    // pointer is left alone.
    this->node->UnloadResources();
    EXPECT_EQ(nullptr, this->node->GetMeshArray());
    EXPECT_FALSE(this->node->AreResourcesValid());
}

TEST_F(BlendShapeNodeRenderTest, TheSceneServerDrawsTheBlendedShapes)
{
    this->node->SetLocalBox(bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(1.0f, 1.0f, 1.0f)));
    this->node->SetPosition(vector3(0.0f, 1.2f, 0.0f));
    this->node->SetMeshAt(0, "meshes:samplebox.z3d2");
    this->node->SetMeshAt(1, "meshes:samplebox.z3d2");
    // Both shapes are the same box and the weights add up to 1, so blending 0.5 * p + 0.5 * p
    // gives back each position p and the cube keeps its size.
    this->node->SetWeightAt(0, 0.5f);
    this->node->SetWeightAt(1, 0.5f);
    this->node->SetVector(zShaderState::MatDiffuse, vector4(0.1f, 0.9f, 0.1f, 1.0f));
    this->node->PreloadResources();
    zRenderContext* context = this->NewContext(this->node);
    // The local box moved to the node's position: centre (0, 0, 0) plus (0, 1.2, 0), with
    // unchanged extents.
    context->SetGlobalBox(bbox3(vector3(0.0f, 1.2f, 0.0f), vector3(1.0f, 1.0f, 1.0f)));
    this->attached.push_back(context);
    this->RenderFrame();
    // The point is the middle of the cube's face at z = 1, as the cube is centred at (0, 1.2, 0)
    // with half size 1.
    const uint32_t pixel = At(this->ReadPixels(nullptr), vector3(0.0f, 1.2f, 1.0f));
    // Lighting alters the exact colour, so the check asks only that green leads red by more than
    // 40, which the diffuse colour set above brings about.
    EXPECT_GT(scenegl::Green(pixel), scenegl::Red(pixel) + 40) << scenegl::Rgb(pixel);
}

TEST_F(BlendShapeNodeRenderTest, AShapeWhoseMeshLacksTheGroupIsLoggedOnceAndTheNodeDrawsNothing)
{
    // the base shape: the sample box twice over, as groups 0 and 1; the target has group 0 only
    std::string text = testenv::ReadFile(zFileServer2::Instance()->ManglePath("meshes:samplebox.z3d2").Get());
    // The file needs both edits to stay consistent: the header must announce two groups, and the
    // group line must appear twice. Repeating the same numbers makes group 1 a second copy of
    // group 0.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"numgroups 1", "numgroups 2"},
                                   {"g 0 24 0 12 0 0", "g 0 24 0 12 0 0\ng 0 24 0 12 0 0"}})
    {
        const size_t at = text.find(from);
        // Stops here if the sample file no longer contains the text, since replace would throw at
        // position npos.
        ASSERT_NE(std::string::npos, at) << from;
        text.replace(at, from.size(), to);
    }
    const std::string base = this->Write("twogroups.z3d2", text);
    this->node->SetLocalBox(bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(1.0f, 1.0f, 1.0f)));
    this->node->SetPosition(vector3(0.0f, 1.2f, 0.0f));
    this->node->SetMeshAt(0, base.c_str());
    this->node->SetMeshAt(1, "meshes:samplebox.z3d2");
    // Group 1 exists in the base shape but not in slot 1, so the mismatch shows only when each
    // shape is checked against the index.
    this->node->SetGroupIndex(1);
    this->node->SetWeightAt(0, 0.5f);
    this->node->SetWeightAt(1, 0.5f);
    this->node->SetVector(zShaderState::MatDiffuse, vector4(0.1f, 0.9f, 0.1f, 1.0f));
    this->node->PreloadResources();
    EXPECT_TRUE(this->node->AreResourcesValid()) << "loaded, so that it is not tried again every frame";
    zRenderContext* context = this->NewContext(this->node);
    context->SetGlobalBox(bbox3(vector3(0.0f, 1.2f, 0.0f), vector3(1.0f, 1.0f, 1.0f)));
    this->attached.push_back(context);
    this->RenderFrame();
    // A second frame, because a message written on each draw would still look right after one.
    this->RenderFrame();
    const uint32_t pixel = At(this->ReadPixels(nullptr), vector3(0.0f, 1.2f, 1.0f));
    // The reverse of the check in the drawing test: same position, colour and sample point, but
    // green must not stand out.
    EXPECT_LT(scenegl::Green(pixel), scenegl::Red(pixel) + 40) << "nothing drawn: " << scenegl::Rgb(pixel);
    const std::string line = "zBlendShapeNode '/usr/blend': shape 1, mesh 'meshes:samplebox.z3d2', has no group 1, "
                             "the node draws nothing";
    const size_t at = this->log.text.find(line);
    EXPECT_NE(std::string::npos, at) << this->log.text;
    EXPECT_EQ(std::string::npos, this->log.text.find(line, at + 1)) << "once: " << this->log.text;
}
}
