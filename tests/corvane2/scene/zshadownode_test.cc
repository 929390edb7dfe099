// The shadow nodes on the scene server with its device: their casters, the distance limit,
// the skinned node's animator, saving, and meshes that do not load.
#include "scene/zshadownode.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "corvane2/kernel/kernelfixture.h"
#include "kernel/zmodule.h"
#include "character/zskinanimator.h"
#include "scene/zlightnode.h"
#include "scene/zshadowskinshapenode.h"
#include "script/zpersistserver.h"
#include "sceneframefixture.h"
#include "support/testenv.h"

namespace
{
// a skin animator that only counts its calls and the node it animated
class CountingAnimator : public zSkinAnimator
{
public:
    // Leaves the joints alone; the tests only need to know whether and for which node the call
    // came.
    void Animate(zSceneNode* sceneNode, zRenderContext* /*renderContext*/) override
    {
        this->numCalls++;
        this->last = sceneNode;
    }

    int numCalls = 0;
    // Only compared with the expected node; not owned.
    zSceneNode* last = nullptr;
};
}

// Supplies the init and new functions that the fixture hands to AddModule, which makes the class
// available to the kernel by name.
z_implement_class(zshadowtestanimator, CountingAnimator, "zskinanimator", nullptr)

namespace
{
using scenegl::SceneFrameTest;

// Adds a shadow-casting light and the counting animator's class to the frame fixture. Tests put
// their nodes below /usr and attach them, so that RenderFrame draws them.
class ShadowNodeTest : public SceneFrameTest
{
protected:
    void SetUp() override
    {
        SceneFrameTest::SetUp();
        // Has to come before a test creates a zshadowtestanimator by name.
        this->ks->AddModule("zshadowtestanimator", zshadowtestanimator_init, zshadowtestanimator_new);
        this->ks->New("zroot", "/usr");
        // the sample path's shadow pass needs a light that casts shadows
        auto* light = static_cast<zLightNode*>(this->ks->New("zlightnode", "/usr/light"));
        light->SetPosition(vector3(-3.0f, 4.0f, -2.0f));
        // The box uses the same 50 as the light range set below.
        light->SetLocalBox(bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(50.0f, 50.0f, 50.0f)));
        light->SetCastShadows(true);
        light->SetFloat(zShaderState::LightRange, 50.0f);
        light->SetVector(zShaderState::LightDiffuse, vector4(1.0f, 1.0f, 1.0f, 1.0f));
        light->SetVector(zShaderState::LightSpecular, vector4(1.0f, 1.0f, 1.0f, 1.0f));
        light->SetVector(zShaderState::LightAmbient, vector4(0.0f, 0.0f, 0.0f, 0.0f));
        // The light takes index 0 of the attached list, so nodes added by a test start at index 1.
        this->attached.push_back(this->NewContext(light));
    }

    // Creates a node below /usr, places it and attaches it for the next frame. The cast is
    // unchecked, so cls has to name NODE or a class derived from it. Contexts are appended in call
    // order, which the distance test relies on to find its nodes again.
    template <class NODE> NODE* Node(const char* cls, const std::string& name, const vector3& position)
    {
        auto* node = static_cast<NODE*>(this->ks->New(cls, ("/usr/" + name).c_str()));
        node->SetPosition(position);
        this->attached.push_back(this->NewContext(node));
        return node;
    }

    // the camera's position
    vector3 Eye() const { return vector3(this->cameraMatrix.m[3][0], this->cameraMatrix.m[3][1], this->cameraMatrix.m[3][2]); }

    // the sample caster with every corner bound to joint 0 with full weight: a skinned mesh
    std::string SkinMesh()
    {
        // Rewrites the sample mesh line by line: the two vertex header lines are replaced, each
        // vertex line is extended, and everything else passes through unchanged.
        std::string text;
        std::istringstream lines(testenv::ReadFile(BRINHOLT_DATA_DIR "/export/meshes/samplecaster.z3d2"));
        for (std::string line; std::getline(lines, line);)
        {
            // rfind with position 0 can only match at the start of the line, so this is a prefix
            // test.
            if (line.rfind("vertexwidth", 0) == 0)
            {
                // Three floats for the coordinate, four weights and four joint indices make 11.
                // The width, the component list and the appended numbers have to agree.
                line = "vertexwidth 11";
            }
            else if (line.rfind("vertexcomps", 0) == 0)
            {
                line = "vertexcomps coord weights jindices";
            }
            else if (line.rfind("v ", 0) == 0)
            {
                // The first four numbers are the weights 1 0 0 0, the last four the joint indices,
                // all 0. This relies on the source vertices holding nothing but a coordinate.
                line += " 1 0 0 0 0 0 0 0";
            }
            // getline drops the line end, so it is put back.
            text += line + "\n";
        }
        return this->Write("skin.z3d2", text);
    }
};

TEST_F(ShadowNodeTest, ACasterAtTheDistanceLimitCastsNothingAndOneJustNearerDoes)
{
    // The cases are built from the server's limit; the assert stops the test if the default is no
    // longer 30.
    const float limit = this->shadow->GetShadowDistance();
    ASSERT_FLOAT_EQ(30.0f, limit);
    const struct
    {
        // Distance from the camera. The limit itself is excluded: 29.99 draws while 30 does not.
        float distance;
        bool drawn;
    } cases[] = {{limit - 0.01f, true}, {limit, false}, {limit + 5.0f, false}, {2.0f, true}};
    for (const auto& c : cases)
    {
        // straight along -z from the camera, so that the distance is exact
        auto* node = this->Node<zShadowNode>("zshadownode", "s" + std::to_string(int(c.distance * 100.0f)),
                                             this->Eye() - vector3(0.0f, 0.0f, c.distance));
        // The node names come from the distance in hundredths, such as s3000, s3500 and s200, so
        // they stay distinct although 29.99 and 30 are so close.
        node->SetMesh("meshes:samplecaster.z3d2");
    }
    this->RenderFrame();
    // Skips the light at index 0; the nodes follow in the order of the cases.
    int index = 1;
    for (const auto& c : cases)
    {
        auto* node = static_cast<zShadowNode*>(this->attached[size_t(index++)]->GetRootNode());
        // A node beyond the limit still has its caster. Only the number of indices to draw tells
        // whether it casts.
        ASSERT_NE(nullptr, node->GetShadowCaster());
        const vector3 d = node->GetPosition() - this->Eye();
        SCOPED_TRACE(d.len());
        EXPECT_EQ(c.drawn, node->GetShadowCaster()->GetDrawNumIndices() > 0);
    }
}

TEST_F(ShadowNodeTest, TwoNodesOfOneMeshOwnTwoCastersAndAMissingMeshIsLoggedAndCastsNothing)
{
    auto* a = this->Node<zShadowNode>("zshadownode", "a", vector3(0.0f, 1.0f, 0.0f));
    auto* b = this->Node<zShadowNode>("zshadownode", "b", vector3(1.0f, 1.0f, 0.0f));
    auto* missing = this->Node<zShadowNode>("zshadownode", "missing", vector3(-1.0f, 1.0f, 0.0f));
    a->SetMesh("meshes:samplecaster.z3d2");
    b->SetMesh("meshes:samplecaster.z3d2");
    missing->SetMesh("meshes:nosuchcaster.z3d2");
    auto* skinMissing = this->Node<zShadowSkinShapeNode>("zshadowskinshapenode", "skin", vector3(-1.0f, 1.0f, 1.0f));
    skinMissing->SetMesh("meshes:nosuchskin.z3d2");
    // Two frames are rendered so that a load retried in every frame would show up as a second log
    // line.
    const std::string log = kerneltest::CaptureOutput([&] {
        this->RenderFrame();
        this->RenderFrame();
    });
    ASSERT_NE(nullptr, a->GetShadowCaster());
    ASSERT_NE(nullptr, b->GetShadowCaster());
    // Sharing the mesh file must not mean sharing the caster.
    EXPECT_NE(a->GetShadowCaster(), b->GetShadowCaster());
    EXPECT_EQ(nullptr, missing->GetShadowCaster());
    EXPECT_EQ(nullptr, skinMissing->GetShadowCaster());
    EXPECT_NE(std::string::npos, log.find("zshadownode 'missing': could not load the shadow mesh 'meshes:nosuchcaster.z3d2'"))
        << log;
    EXPECT_NE(std::string::npos,
              log.find("zshadowskinshapenode 'skin': could not load the shadow mesh 'meshes:nosuchskin.z3d2'"))
        << log;
    // resources count as loaded: one line, not one per frame
    EXPECT_EQ(log.find("nosuchcaster"), log.rfind("nosuchcaster")) << log;
    // the other casters still draw
    EXPECT_GT(a->GetShadowCaster()->GetDrawNumIndices(), 0);
    // unloading gives the caster back; the next frame builds a new one
    a->UnloadResources();
    EXPECT_EQ(nullptr, a->GetShadowCaster());
    // Nothing is set again on the node: rendering alone has to bring the resources back, from the
    // mesh name it kept.
    this->RenderFrame();
    EXPECT_NE(nullptr, a->GetShadowCaster());
}

TEST_F(ShadowNodeTest, TheSkinnedNodeLetsItsSkinAnimatorPoseItOnlyWhenItsShadowIsNearEnough)
{
    auto* near = this->Node<zShadowSkinShapeNode>("zshadowskinshapenode", "near", vector3(0.0f, 1.0f, 0.0f));
    // 40 units in front of the camera, beyond the limit of 30 that the distance test checks.
    auto* far = this->Node<zShadowSkinShapeNode>("zshadowskinshapenode", "far", this->Eye() - vector3(0.0f, 0.0f, 40.0f));
    // Each animator is created below its own node, so the same relative name "skinanim" finds a
    // different object for each.
    auto* animator = static_cast<CountingAnimator*>(this->ks->New("zshadowtestanimator", "/usr/near/skinanim"));
    auto* farAnimator = static_cast<CountingAnimator*>(this->ks->New("zshadowtestanimator", "/usr/far/skinanim"));
    // relative to the node
    const std::string mesh = this->SkinMesh();
    for (zShadowSkinShapeNode* node : {near, far})
    {
        node->SetMesh(mesh.c_str());
        node->SetSkinAnimator("skinanim");
    }
    this->RenderFrame();
    // One frame gives exactly one call, so the pose is not computed twice for the same shadow.
    EXPECT_EQ(1, animator->numCalls);
    EXPECT_EQ(near, animator->last);
    EXPECT_EQ(0, farAnimator->numCalls) << "a shadow beyond the limit is not posed";
    ASSERT_NE(nullptr, near->GetShadowCaster());
    EXPECT_GT(near->GetShadowCaster()->GetDrawNumIndices(), 0);
    // an animator of another class is not a skin animator
    this->ks->New("zanimator", "/usr/near/plainanim");
    // Replaces the counting animator, so its count has to stay at 1 through the next frame.
    near->SetSkinAnimator("plainanim");
    this->RenderFrame();
    EXPECT_EQ(1, animator->numCalls);
}

TEST_F(ShadowNodeTest, BothNodesSaveTheirMeshAndTheirOwnSettingAfterTheTransform)
{
    // These nodes are created directly and never attached. No frame is rendered in this test, so
    // only the stored settings matter.
    auto* plain = static_cast<zShadowNode*>(this->ks->New("zshadownode", "/usr/plain"));
    plain->SetMesh("meshes:samplecaster.z3d2");
    plain->SetGroupIndex(2);
    plain->SetPosition(vector3(0.0f, 1.0f, 0.0f));
    auto* skinned = static_cast<zShadowSkinShapeNode*>(this->ks->New("zshadowskinshapenode", "/usr/skinned"));
    skinned->SetMesh("meshes:skin.z3d2");
    // No object is created at this path; the setting has to survive as the text it was given.
    skinned->SetSkinAnimator("../anim");
    skinned->SetPosition(vector3(1.0f, 2.0f, 3.0f));
    const struct
    {
        zRoot* node;
        // The mesh command comes first, then the setting only this class has; the search below
        // depends on that order.
        const char* lines[2];
    } cases[] = {
        {plain, {".setmesh \"meshes:samplecaster.z3d2\"", ".setgroupindex 2"}},
        {skinned, {".setmesh \"meshes:skin.z3d2\"", ".setskinanimator \"../anim\""}},
    };
    for (const auto& c : cases)
    {
        const std::string path = this->dir + "/" + c.node->GetName() + ".z2";
        ASSERT_TRUE(c.node->SaveAs(path.c_str()));
        const std::string saved = testenv::ReadFile(path);
        const size_t mesh = saved.find(c.lines[0]);
        ASSERT_NE(std::string::npos, mesh) << saved;
        // The search starts at the mesh command, so a setting written before it would not be
        // found.
        EXPECT_NE(std::string::npos, saved.find(c.lines[1], mesh)) << saved;
        EXPECT_LT(saved.find(".setposition"), mesh) << "the transform node's commands come first";
        // Loaded under another name, /usr/copyplain or /usr/copyskinned, so it stands beside the
        // original.
        zRoot* copy = this->ks->GetPersistServer()->LoadObject(path.c_str(), (std::string("/usr/copy") + c.node->GetName()).c_str());
        ASSERT_NE(nullptr, copy);
        const std::string again = this->dir + "/again.z2";
        ASSERT_TRUE(copy->SaveAs(again.c_str()));
        // Comparing the whole text covers the transform too. As the copy has a different name, the
        // two files can only match if the object's own name is not written.
        EXPECT_EQ(saved, testenv::ReadFile(again));
        copy->Release();
    }
    zString r;
    this->tcl->Run("/usr/skinned.getskinanimator", r);
    EXPECT_STREQ("../anim", r.Get());
    // the declared input is not read
    this->tcl->Run("/usr/plain.getgroupindex 7", r);
    // The group index set above comes back, not the 7 passed in the command.
    EXPECT_STREQ("2", r.Get());
}
}
