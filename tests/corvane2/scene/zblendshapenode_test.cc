/*
 * Checks the bookkeeping of the blend shape node without drawing a mesh. Mesh names put into its
 * slots decide the shape count and, like the group index, whether loaded resources stay valid;
 * boxes and weights are set by script commands and survive saving and loading. RenderGeometry then
 * passes the shape count and the weights to the shader current on the graphics server, where a
 * recording shader keeps them for comparison. A slot index out of range ends the program.
 */
#include "scene/zblendshapenode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane2/scene/scenefixture.h"
#include "gfx2/zshader2.h"
#include "kernel/zmodule.h"
#include "support/testenv.h"

namespace
{
// a shader that records the ints and vectors it is given
class BlendRecordingShader : public zShader2
{
public:
    // Entries are appended in the order of the calls, so a test can tell the first weight vector
    // from the second by its index.
    void SetInt(zShaderState::Param p, int val) override { ints.push_back({p, val}); }
    void SetVector4(zShaderState::Param p, const vector4& val) override { vectors.push_back({p, val}); }
    // While unused is InvalidParameter, each real parameter counts as used; a test turns one off
    // by storing it there.
    bool IsParameterUsed(zShaderState::Param p) override { return p != unused; }

    std::vector<std::pair<zShaderState::Param, int>> ints;
    std::vector<std::pair<zShaderState::Param, vector4>> vectors;
    zShaderState::Param unused = zShaderState::InvalidParameter;
};
}

z_implement_class(zscenetestrecordingshader, BlendRecordingShader, "zshader2", nullptr)

namespace
{
class BlendShapeNodeTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        this->ks->AddModule("zscenetestrecordingshader", zscenetestrecordingshader_init,
                            zscenetestrecordingshader_new);
        this->node = static_cast<zBlendShapeNode*>(this->ks->New("zblendshapenode", "/n"));
    }

    zBlendShapeNode* node = nullptr;
    zRenderContext context;
};

TEST_F(BlendShapeNodeTest, TheShapeCountFollowsTheLastNamedSlot)
{
    // Slot 3 is the highest one named, so the count is 3 + 1 = 4.
    this->Run("/n.setmeshat 3 meshes:d.z3d2");
    EXPECT_EQ("4", this->Run("/n.getnumshapes")) << "slots 0 to 2 stay empty";
    EXPECT_EQ("", this->Run("/n.getmeshat 1"));
    this->node->SetMeshAt(1, "meshes:b.z3d2");
    EXPECT_EQ(4, this->node->GetNumShapes());
    this->node->SetMeshAt(1, nullptr);
    EXPECT_EQ(4, this->node->GetNumShapes()) << "emptying a middle slot keeps the count";
    // No slot has a name any more, yet the count goes from 4 to 3 and not to 0: it is lowered by
    // one, without a search for the last name that remains.
    this->node->SetMeshAt(3, nullptr);
    EXPECT_EQ(3, this->node->GetNumShapes()) << "emptying the last slot drops it alone";
    // Holds only if slot 3 reads back as an empty string. A null pointer would not do, as
    // std::string cannot be built from one.
    EXPECT_EQ("meshes:d.z3d2", std::string(this->node->GetMeshAt(3)) + "meshes:d.z3d2");
}

TEST_F(BlendShapeNodeTest, OnlyANewMeshNameOrGroupMarksTheNodeForReloading)
{
    this->node->SetMeshAt(0, "meshes:a.z3d2");
    // The rows run in order on one node. Those expected to stay valid repeat the current name or
    // group, or change only a weight or a box; the last two bring in a new name and a new group.
    const struct
    {
        const char* command;
        bool stillValid;
    } rows[] = {
        {"/n.setmeshat 0 meshes:a.z3d2", true},   {"/n.setweightat 0 0.5", true},
        {"/n.setlocalboxat 0 0 0 0 1 1 1", true}, {"/n.setgroupindex 0", true},
        {"/n.setmeshat 0 meshes:b.z3d2", false},  {"/n.setgroupindex 2", false},
    };
    for (const auto& row : rows)
    {
        // The qualified call runs the base class version alone, which marks the node valid without
        // opening the mesh files. Each row therefore starts from a valid node, whatever the row
        // before did.
        this->node->zSceneNode::LoadResources();
        this->Run(row.command);
        EXPECT_EQ(row.stillValid, this->node->AreResourcesValid()) << row.command;
    }
}

TEST_F(BlendShapeNodeTest, BoxesAreGivenAsCentreAndExtents)
{
    this->Run("/n.setlocalboxat 2 1 2 3 0.5 0.5 0.5");
    EXPECT_EQ("1.0 2.0 3.0 0.5 0.5 0.5", this->Run("/n.getlocalboxat 2"));
    // The centre less the extent gives the minimum, 1 - 0.5 = 0.5, and the centre plus the extent
    // the maximum, 3 + 0.5 = 3.5 for z.
    EXPECT_FLOAT_EQ(0.5f, this->node->GetLocalBoxAt(2).vmin.x);
    EXPECT_FLOAT_EQ(3.5f, this->node->GetLocalBoxAt(2).vmax.z);
    this->Run("/n.setweightat 6 0.25");
    EXPECT_EQ("0.25", this->Run("/n.getweightat 6"));
}

TEST_F(BlendShapeNodeTest, SavingWritesTheGroupThenEachShapeWithItsBoxOnlyWhenSet)
{
    // The box of slot 0 is given a centre of 1e-7, which lies inside the tolerance of 1e-6 and so
    // counts as not set.
    this->Run("/n.setgroupindex 1; /n.setmeshat 0 meshes:a.z3d2; /n.setmeshat 1 meshes:b.z3d2; "
              "/n.setlocalboxat 1 0 1 0 1 1 1; /n.setweightat 1 0.75; "
              "/n.setlocalboxat 0 0.0000001 0 0 0 0 0");
    const std::string path = this->dir + "/n.z2";
    ASSERT_TRUE(this->node->SaveAs(path.c_str()));
    const std::string text = testenv::ReadFile(path);
    EXPECT_NE(std::string::npos, text.find(".setgroupindex 1")) << text;
    EXPECT_EQ(std::string::npos, text.find(".setlocalboxat 0")) << "a box at the origin within 1e-6: " << text;
    // npos is the largest size_t, so a missing .setmeshat 1 or .setlocalboxat 1 makes one of these
    // two comparisons fail as well.
    EXPECT_LT(text.find(".setmeshat 1"), text.find(".setlocalboxat 1")) << text;
    EXPECT_LT(text.find(".setlocalboxat 1"), text.find(".setweightat 1")) << text;
    // Released so that Load has to build /n from the file. The node member is stale afterwards, so
    // the values are read by path.
    this->node->Release();
    ASSERT_NE(nullptr, this->ks->Load(path.c_str()));
    EXPECT_EQ("2", this->Run("/n.getnumshapes"));
    EXPECT_EQ("0.75", this->Run("/n.getweightat 1"));
    EXPECT_EQ("0.0 1.0 0.0 1.0 1.0 1.0", this->Run("/n.getlocalboxat 1"));
}

TEST_F(BlendShapeNodeTest, TheWeightsGoToTheShaderInOneOrTwoVectors)
{
    auto* shader = static_cast<BlendRecordingShader*>(this->ks->New("zscenetestrecordingshader", "/shader"));
    // RenderGeometry sends its values to the current shader of the graphics server, so the
    // recorder has to be set there first.
    this->gfx->SetShader(shader);
    // A vector holds four weights: 4 shapes fill one, the fifth opens a second, 7 still fit into
    // two, and no shapes need none.
    const struct
    {
        int numShapes;
        int numVectors;
    } rows[] = {{0, 0}, {4, 1}, {5, 2}, {7, 2}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.numShapes);
        // A new node for each row starts with no shapes; its release at the end of the row frees
        // the path /shapes for the next.
        zBlendShapeNode* n = static_cast<zBlendShapeNode*>(this->ks->New("zblendshapenode", "/shapes"));
        for (int i = 0; i < row.numShapes; i++)
        {
            n->SetMeshAt(i, "meshes:a.z3d2");
            n->SetWeightAt(i, 0.1f * float(i + 1));
        }
        shader->ints.clear();
        shader->vectors.clear();
        EXPECT_TRUE(n->RenderGeometry(nullptr, &this->context)) << "without loaded shapes nothing is drawn";
        // The shape count is sent once even when it is 0.
        ASSERT_EQ(1u, shader->ints.size());
        EXPECT_EQ(zShaderState::VertexStreams, shader->ints[0].first);
        EXPECT_EQ(row.numShapes, shader->ints[0].second);
        ASSERT_EQ(size_t(row.numVectors), shader->vectors.size());
        if (row.numVectors > 0)
        {
            EXPECT_EQ(zShaderState::VertexWeights1, shader->vectors[0].first);
            EXPECT_FLOAT_EQ(0.1f, shader->vectors[0].second.x);
            EXPECT_FLOAT_EQ(row.numShapes >= 4 ? 0.4f : 0.0f, shader->vectors[0].second.w);
        }
        if (row.numVectors > 1)
        {
            EXPECT_EQ(zShaderState::VertexWeights2, shader->vectors[1].first);
            // Shape 4 is the first in the second vector, with weight 0.1 * 5 = 0.5. Places without
            // a shape are zero: y when there are only 5 shapes, and w in both rows, since there is
            // no eighth shape.
            EXPECT_FLOAT_EQ(0.5f, shader->vectors[1].second.x);
            EXPECT_FLOAT_EQ(row.numShapes > 5 ? 0.6f : 0.0f, shader->vectors[1].second.y);
            EXPECT_FLOAT_EQ(0.0f, shader->vectors[1].second.w);
        }
        n->Release();
    }
    // a shader without the weight parameters gets none of them
    shader->unused = zShaderState::VertexWeights1;
    shader->vectors.clear();
    // One named shape would normally bring one weight vector, so an empty list shows that the
    // shader was asked first.
    this->node->SetMeshAt(0, "meshes:a.z3d2");
    this->node->RenderGeometry(nullptr, &this->context);
    EXPECT_TRUE(shader->vectors.empty());
    EXPECT_EQ(129, this->node->GetMeshUsage());
    EXPECT_TRUE(this->node->HasGeometry());
}

using BlendShapeNodeDeathTest = BlendShapeNodeTest;

TEST_F(BlendShapeNodeDeathTest, ASlotOutsideTheSevenStops)
{
    // The valid slots are 0 to 6, so 7 and -1 are the nearest values outside. The C++ setter and
    // the script getter are held to the same bounds.
    EXPECT_ENGINE_DEATH(this->node->SetMeshAt(7, "x"), "index out of bounds: 7, array size is 7");
    EXPECT_ENGINE_DEATH(this->Run("/n.getweightat -1"), "index out of bounds: -1, array size is 7");
}
}
