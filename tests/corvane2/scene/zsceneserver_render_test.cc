// The drawing half of the frame: buckets and their order, the three light modes, the GUI
// switch, object scripts saved and read back, and bad input, on the scene server with its
// device.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "corvane2/kernel/kernelfixture.h"
#include "gfx2/zd3d9shader.h"
#include "gfx2/zlight.h"
#include "gfx2/zshader2.h"
#include "kernel/zmodule.h"
#include "scene/zlightnode.h"
#include "scene/zsceneserver.h"
#include "scene/zshapenode.h"
#include "sceneframefixture.h"
#include "script/zpersistserver.h"
#include "support/testenv.h"

namespace
{
// script class "zscenetestprobeshape": a shape node that records, at each of its draws, the
// lights the graphics server holds (by their x position) and the blend parameters the current
// shader was given
class ProbeShape : public zShapeNode
{
public:
    // One entry per call of RenderGeometry. The defaults stay in place when the current shader's
    // parameters lack the entry, so -1 in alphaDstBlend means that no blend factor was set.
    struct Draw
    {
        // Kept in the order the graphics server holds them. The light link and light pass tests
        // give each light its own x, so this list tells both which lights were set and in what
        // order.
        std::vector<float> lights;
        bool alphaBlendEnable = false;
        int alphaDstBlend = -1;
    };

    // The state is recorded before the base class draws, and the base class's result is passed on
    // unchanged, so a probe goes through the frame like any other shape node.
    bool RenderGeometry(zSceneServer* sceneServer, zRenderContext* renderContext) override
    {
        zGfxServer2* gfx = zGfxServer2::Instance();
        Draw draw;
        for (const zLight& light : gfx->GetLights())
        {
            // Row 3 of the matrix holds the translation, so [3][0] is the x position of the light.
            draw.lights.push_back(light.GetTransform().m[3][0]);
        }
        // The cast is unchecked: it relies on the device's shaders being zD3D9Shader and on a
        // shader being set by the time geometry is drawn.
        auto* shader = static_cast<zD3D9Shader*>(gfx->GetShader());
        const zShaderParams& params = shader->GetCurrentParams();
        // An argument is read only after the validity check; otherwise the default in Draw stands.
        if (params.IsParameterValid(zShaderState::AlphaBlendEnable))
        {
            draw.alphaBlendEnable = params.GetArg(zShaderState::AlphaBlendEnable).GetBool();
        }
        if (params.IsParameterValid(zShaderState::AlphaDstBlend))
        {
            draw.alphaDstBlend = params.GetArg(zShaderState::AlphaDstBlend).GetInt();
        }
        this->draws.push_back(draw);
        return zShapeNode::RenderGeometry(sceneServer, renderContext);
    }

    // Grows with every draw and is not reset by the probe itself; RenderTwoFrames empties it so
    // that the tests see the draws of a single frame.
    std::vector<Draw> draws;
};
}

// Names zshapenode as the script parent class and goes with the init and new functions that SetUp
// registers under the name zscenetestprobeshape.
z_implement_class(zscenetestprobeshape, ProbeShape, "zshapenode", nullptr)

namespace
{
using scenegl::SceneFrameTest;
using scenegl::EnvI;

// Fixture for tests that build small scenes by hand: a test picks a light mode, creates nodes
// below /usr, attaches a context for each, draws two frames and then reads the scene server's
// groups, buckets and counters or the records of the probes.
class RenderTest : public SceneFrameTest
{
protected:
    void SetUp() override
    {
        SceneFrameTest::SetUp();
        // The parent of the nodes which the helpers below create by path, such as /usr/a.
        this->ks->New("zroot", "/usr");
        // Has to be done before Probe asks the kernel server for an object of this class by name.
        this->ks->AddModule("zscenetestprobeshape", zscenetestprobeshape_init, zscenetestprobeshape_new);
    }

    // reopens the scene server on a render path of one pass with one phase of that light mode;
    // sequence holds the attributes of its one sequence
    void OpenPathWithLightMode(const char* lightMode, const std::string& sequence = "")
    {
        // Both arguments are pasted in unescaped, so they must be valid XML as they stand. With
        // firstLightAlpha="true" as the sequence the element becomes <Sequence shader="static"
        // firstLightAlpha="true"/>; with the default empty string it carries the shader alone.
        const std::string xml = std::string("<RenderPath name=\"t\" shaderPath=\"home:export/shaders\"><Shaders>"
                                            "<Shader name=\"rp_scene\" file=\"shaders:rp_scene.fx\"/>"
                                            "<Shader name=\"static\" file=\"shaders:rp_static.fx\"/></Shaders>"
                                            "<Section name=\"default\"><Pass name=\"color\" clearColor=\"0 0 0 1\" "
                                            "clearDepth=\"1\" clearStencil=\"0\"><Phase shader=\"rp_scene\" "
                                            "sort=\"None\" lightMode=\"") +
                                lightMode +
                                "\"><Sequence shader=\"static\" " + sequence +
                                "/></Phase></Pass></Section></RenderPath>";
        this->Reopen(this->Write("path.xml", xml));
    }

    // The server is closed before the file name changes, so that the following Open works from the
    // new path. A failed ASSERT_TRUE leaves only this function: the calling test goes on, without
    // the camera having been set.
    void Reopen(const std::string& path)
    {
        this->scene->Close();
        this->scene->SetRenderPathFilename(path.c_str());
        ASSERT_TRUE(this->scene->Open());
        // Handed over again after each reopening, so that the next frames are drawn with the
        // fixture's camera.
        this->gfx->SetCamera(this->camera);
    }

    // a shape of the sample box at that place
    zShapeNode* Shape(const std::string& path, const vector3& position, int pri = 0)
    {
        // The cast is unchecked, so the class name given to New has to match the type returned
        // here.
        auto* shape = static_cast<zShapeNode*>(this->ks->New("zshapenode", path.c_str()));
        shape->SetShader("static");
        shape->SetMesh("meshes:samplebox.z3d2");
        shape->SetPosition(position);
        // Lower values are drawn earlier within a bucket; the default 0 leaves the order to node
        // and distance.
        shape->SetRenderPri(pri);
        shape->SetVector(zShaderState::MatDiffuse, vector4(1.0f, 1.0f, 1.0f, 1.0f));
        return shape;
    }

    // a probing shape of the sample box at that place
    ProbeShape* Probe(const std::string& path, const vector3& position)
    {
        // Set up like Shape but without a render priority; the cast holds because the class name
        // is the one registered for ProbeShape in SetUp.
        auto* shape = static_cast<ProbeShape*>(this->ks->New("zscenetestprobeshape", path.c_str()));
        shape->SetShader("static");
        shape->SetMesh("meshes:samplebox.z3d2");
        shape->SetPosition(position);
        shape->SetVector(zShaderState::MatDiffuse, vector4(1.0f, 1.0f, 1.0f, 1.0f));
        return shape;
    }

    // the draws of the probes in the second of two frames (the first loads the resources)
    void RenderTwoFrames(std::initializer_list<ProbeShape*> probes)
    {
        this->RenderFrame();
        for (ProbeShape* probe : probes)
        {
            // Drops what the loading frame may have recorded. After the next frame, the size of
            // draws is the number of times the probe was drawn in that one frame.
            probe->draws.clear();
        }
        this->RenderFrame();
    }

    zLightNode* Light(const std::string& path, const vector3& position)
    {
        auto* light = static_cast<zLightNode*>(this->ks->New("zlightnode", path.c_str()));
        light->SetPosition(position);
        // Wide enough to reach the shapes near the origin: a light at (12, 5, 0) is 13 away from
        // it, well within 50.
        light->SetFloat(zShaderState::LightRange, 50.0f);
        light->SetVector(zShaderState::LightDiffuse, vector4(0.5f, 0.5f, 0.5f, 1.0f));
        // Specular and ambient are black, so diffuse is the only colour the light contributes.
        light->SetVector(zShaderState::LightSpecular, vector4(0.0f, 0.0f, 0.0f, 1.0f));
        light->SetVector(zShaderState::LightAmbient, vector4(0.0f, 0.0f, 0.0f, 1.0f));
        return light;
    }

    // The new context goes to the end of the list, so a test that needs it for links or flags
    // takes attached.back() right after this call, before attaching anything else.
    void AttachNew(zRoot* node) { this->attached.push_back(this->NewContext(node)); }

    // Finds the group of one instance by its node and the z of its model transform, since several
    // instances can share a node. The result is comparable with the entries of a bucket, which are
    // group indices too; -1 means that no group matches.
    int GroupOf(zRoot* node, float z)
    {
        for (int i = 0; i < this->scene->GetNumGroups(); i++)
        {
            const zSceneServer::Group& g = this->scene->GetGroupAt(i);
            // Element [3][2] is the z translation; the small tolerance absorbs rounding in the
            // matrix product.
            if (g.sceneNode == node && std::fabs(g.modelTransform.m[3][2] - z) < 1e-4f)
            {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(RenderTest, ABucketDrawsLowerPrioritiesFirstThenInstancesOfOneNodeTogetherFarToNear)
{
    this->OpenPathWithLightMode("Off");
    zShapeNode* n = this->Shape("/usr/n", vector3(0.0f, 0.0f, 0.0f));
    // Priority -1 against the 0 of n: m has to come first although it is attached last.
    zShapeNode* m = this->Shape("/usr/m", vector3(0.0f, 0.0f, 0.0f), -1);
    // three instances of n at increasing distance from the camera (at z = 7), one of m
    const float zs[3] = {0.0f, -10.0f, -5.0f};
    // Attached in the order 0, -10, -5, which is neither ascending nor descending, so the expected
    // order cannot come from the order of attachment or its reverse.
    for (float z : zs)
    {
        this->AttachNew(n);
        matrix44 place;
        place.set_translation(vector3(0.0f, 0.0f, z));
        // The instance is placed through its context; the node n itself stays at the origin and is
        // shared by all three.
        this->attached.back()->SetTransform(place);
    }
    this->AttachNew(m);
    // resources load in the first frame: the split of that frame still finds no bucket
    this->RenderFrame();
    this->RenderFrame();
    // Buckets are indexed by the shader's position in the render path, so the index is looked up
    // by name.
    const int bucket = this->scene->GetRenderPath().FindShaderIndex("static");
    const zArray<int>& order = this->scene->GetBucket(bucket);
    // Stops the test here on a wrong size, as the lines below index four entries.
    ASSERT_EQ(4, order.Size());
    EXPECT_EQ(m, this->scene->GetGroupAt(order[0]).sceneNode);
    // Along z the camera at 7 is 17, 12 and 7 away from the instances at -10, -5 and 0, hence this
    // order.
    EXPECT_EQ(this->GroupOf(n, -10.0f), order[1]);
    EXPECT_EQ(this->GroupOf(n, -5.0f), order[2]);
    EXPECT_EQ(this->GroupOf(n, 0.0f), order[3]);
    // One group for m alone and one for the three instances of n, which are adjacent in the
    // bucket; the instances themselves add up to 4.
    EXPECT_EQ(2, EnvI("watchSceneNumInstanceGroups"));
    EXPECT_EQ(4, EnvI("watchSceneNumInstances"));
}

TEST_F(RenderTest, AShapeWhoseContextHidesItsShapesIsNotBucketedNorCountedForItsObject)
{
    this->OpenPathWithLightMode("Off");
    auto* object = static_cast<zTransformNode*>(this->ks->New("ztransformnode", "/usr/object"));
    this->Shape("/usr/object/a", vector3(0.0f, 0.0f, 0.0f));
    this->Shape("/usr/object/b", vector3(1.0f, 0.0f, 0.0f));
    this->AttachNew(object);
    this->RenderFrame();
    this->RenderFrame();
    // The object is the only thing attached, so it is group 0, and both of its child shapes are
    // counted for it.
    EXPECT_EQ(2, this->scene->GetGroupAt(0).numShapes);
    // Only this bit is cleared. The context is still attached, so its group is still there in the
    // next frame, but with no shapes in it.
    this->attached.back()->SetFlags(this->attached.back()->GetFlags() & ~uint32_t(zRenderContext::ShapeVisible));
    this->RenderFrame();
    EXPECT_EQ(0, this->scene->GetGroupAt(0).numShapes);
    EXPECT_EQ(0, this->scene->GetBucket(this->scene->GetRenderPath().FindShaderIndex("static")).Size());
    EXPECT_EQ(0, EnvI("watchSceneNumInstances"));
}

// Ten lights are attached: the scene keeps all ten, while the graphics server is left holding
// eight after the frame.
TEST_F(RenderTest, TheFixedFunctionModeSetsAtMostEightLightsOnceForThePhase)
{
    this->OpenPathWithLightMode("FFP");
    this->AttachNew(this->Shape("/usr/s", vector3(0.0f, 0.0f, 0.0f)));
    for (int i = 0; i < 10; i++)
    {
        this->AttachNew(this->Light("/usr/l" + std::to_string(i), vector3(float(i), 5.0f, 0.0f)));
    }
    this->RenderFrame();
    this->RenderFrame();
    EXPECT_EQ(10, this->scene->GetNumLights());
    EXPECT_EQ(8, this->gfx->GetLights().Size());
    EXPECT_EQ(zGfxServer2::FFP, this->gfx->GetLightMode());
}

TEST_F(RenderTest, TheShaderModeRunsThePhaseOncePerLightAndSkipsAnOccludedLight)
{
    this->OpenPathWithLightMode("Shader");
    this->AttachNew(this->Shape("/usr/a", vector3(0.0f, 0.0f, 0.0f)));
    this->AttachNew(this->Shape("/usr/b", vector3(2.0f, 0.0f, 0.0f)));
    this->AttachNew(this->Light("/usr/l0", vector3(0.0f, 5.0f, 0.0f)));
    this->AttachNew(this->Light("/usr/l1", vector3(0.0f, 5.0f, 5.0f)));
    this->RenderFrame();
    this->RenderFrame();
    // Two shapes times two lights gives 4 instances.
    EXPECT_EQ(4, EnvI("watchSceneNumInstances")) << "each shape once per light";
    // The shapes were attached before the lights, so groups 0 and 1 are theirs.
    for (int i = 0; i < 2; i++)
    {
        EXPECT_EQ(2, this->scene->GetGroupAt(i).lightPassCount) << i;
    }
    // the second light found hidden: its pass is not run (it is a light: Attach clears the
    // flag, so it is set between the split and the walk as the occlusion pass would)
    zRenderContext* second = this->attached.back();
    // The frame is driven step by step here instead of through RenderFrame, because the flag has
    // to be changed between EndScene and RenderScene.
    ASSERT_TRUE(this->scene->BeginScene(this->cameraMatrix));
    for (zRenderContext* context : this->attached)
    {
        this->scene->Attach(context);
    }
    this->scene->EndScene();
    second->SetFlags(second->GetFlags() | zRenderContext::Occluded);
    this->scene->RenderScene();
    this->scene->PresentScene();
    // Only the first light's pass is left, with one instance for each of the two shapes.
    EXPECT_EQ(2, EnvI("watchSceneNumInstances"));
}

TEST_F(RenderTest, WithLightLinksTheFixedFunctionModeSetsEachShapesLinkedLightsInLinkOrder)
{
    this->OpenPathWithLightMode("FFP");
    ProbeShape* a = this->Probe("/usr/a", vector3(0.0f, 0.0f, 0.0f));
    ProbeShape* b = this->Probe("/usr/b", vector3(2.0f, 0.0f, 0.0f));
    ProbeShape* c = this->Probe("/usr/c", vector3(-2.0f, 0.0f, 0.0f));
    this->AttachNew(a);
    zRenderContext* ca = this->attached.back();
    this->AttachNew(b);
    zRenderContext* cb = this->attached.back();
    this->AttachNew(c);
    std::vector<zRenderContext*> lights;
    for (int i = 0; i < 3; i++)
    {
        this->AttachNew(this->Light("/usr/l" + std::to_string(i), vector3(10.0f + float(i), 5.0f, 0.0f)));
        lights.push_back(this->attached.back());
    }
    // Linked in the reverse of the order in which the lights were attached, so the expected 12
    // before 10 can only come from the links.
    ca->AddLink(lights[2]);
    ca->AddLink(lights[0]);
    cb->AddLink(lights[1]);

    this->scene->SetObeyLightLinks(true);
    this->RenderTwoFrames({a, b, c});
    // Each shape is drawn once however many lights it is linked to: in this mode a shape's lights
    // are set together rather than one pass at a time. The checks also guard the draws[0] below.
    ASSERT_EQ(1u, a->draws.size());
    ASSERT_EQ(1u, b->draws.size());
    ASSERT_EQ(1u, c->draws.size());
    EXPECT_EQ(std::vector<float>({12.0f, 10.0f}), a->draws[0].lights);
    EXPECT_EQ(std::vector<float>({11.0f}), b->draws[0].lights);
    EXPECT_EQ(std::vector<float>(), c->draws[0].lights) << "linked to no light: lit by none";

    // without links every shape gets the frame's lights in their order
    this->scene->SetObeyLightLinks(false);
    // The links of a and b are still there; clearing the switch is enough for them to be ignored,
    // and c is lit again too.
    this->RenderTwoFrames({a, b, c});
    for (ProbeShape* probe : {a, b, c})
    {
        ASSERT_EQ(1u, probe->draws.size());
        EXPECT_EQ(std::vector<float>({10.0f, 11.0f, 12.0f}), probe->draws[0].lights);
    }
}

TEST_F(RenderTest, TheShaderModesFirstLightPassBlendsByTheSequenceAndEveryLaterOneAdds)
{
    const struct
    {
        const char* sequence;
        bool firstAlpha;
    } rows[] = {{"", false}, {"firstLightAlpha=\"true\"", true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.sequence);
        // The contexts of the previous row belong to nodes released at its end, so they must be
        // gone before another frame is drawn.
        this->attached.clear();
        this->OpenPathWithLightMode("Shader", row.sequence);
        ProbeShape* a = this->Probe("/usr/a", vector3(0.0f, 0.0f, 0.0f));
        ProbeShape* b = this->Probe("/usr/b", vector3(2.0f, 0.0f, 0.0f));
        this->AttachNew(a);
        this->AttachNew(b);
        this->AttachNew(this->Light("/usr/l0", vector3(10.0f, 5.0f, 0.0f)));
        this->AttachNew(this->Light("/usr/l1", vector3(11.0f, 5.0f, 0.0f)));
        this->RenderTwoFrames({a, b});
        for (ProbeShape* probe : {a, b})
        {
            // The probe is drawn in the pass of l0 (x = 10) and then in that of l1 (x = 11), so
            // entry 0 is the first light pass and entry 1 the later one.
            ASSERT_EQ(2u, probe->draws.size()) << "once per light";
            EXPECT_EQ(std::vector<float>({10.0f}), probe->draws[0].lights);
            // The sequence attribute decides only whether the first pass blends; the destination
            // factor checked next is the same in both rows.
            EXPECT_EQ(row.firstAlpha, probe->draws[0].alphaBlendEnable);
            EXPECT_EQ(6, probe->draws[0].alphaDstBlend) << "InvSrcAlpha";
            EXPECT_EQ(std::vector<float>({11.0f}), probe->draws[1].lights);
            EXPECT_TRUE(probe->draws[1].alphaBlendEnable);
            EXPECT_EQ(2, probe->draws[1].alphaDstBlend) << "One: added to the first";
        }
        for (const char* node : {"/usr/a", "/usr/b", "/usr/l0", "/usr/l1"})
        {
            // Frees the paths, as the next row creates nodes under the same names.
            this->ks->Lookup(node)->Release();
        }
    }
}

TEST_F(RenderTest, WithLightLinksTheShaderModeDrawsAShapeOnlyInItsLinkedLightsPasses)
{
    this->OpenPathWithLightMode("Shader");
    ProbeShape* a = this->Probe("/usr/a", vector3(0.0f, 0.0f, 0.0f));
    ProbeShape* b = this->Probe("/usr/b", vector3(2.0f, 0.0f, 0.0f));
    this->AttachNew(a);
    zRenderContext* ca = this->attached.back();
    this->AttachNew(b);
    zRenderContext* cb = this->attached.back();
    this->AttachNew(this->Light("/usr/l0", vector3(10.0f, 5.0f, 0.0f)));
    zRenderContext* l0 = this->attached.back();
    this->AttachNew(this->Light("/usr/l1", vector3(11.0f, 5.0f, 0.0f)));
    zRenderContext* l1 = this->attached.back();
    ca->AddLink(l1);
    // b is linked to l1 before l0, the opposite of the order of attachment, so that its draws show
    // which of the two orders counts.
    cb->AddLink(l1);
    cb->AddLink(l0);
    this->scene->SetObeyLightLinks(true);
    this->RenderTwoFrames({a, b});

    // a's only pass is its first: it blends as a first light pass, not additively
    ASSERT_EQ(1u, a->draws.size());
    EXPECT_EQ(std::vector<float>({11.0f}), a->draws[0].lights);
    EXPECT_FALSE(a->draws[0].alphaBlendEnable);
    EXPECT_EQ(6, a->draws[0].alphaDstBlend);
    // b's passes follow the frame's light order, whatever the order of its links
    ASSERT_EQ(2u, b->draws.size());
    EXPECT_EQ(std::vector<float>({10.0f}), b->draws[0].lights);
    EXPECT_EQ(6, b->draws[0].alphaDstBlend);
    EXPECT_EQ(std::vector<float>({11.0f}), b->draws[1].lights);
    EXPECT_EQ(2, b->draws[1].alphaDstBlend);
    // One pass for a and two for b.
    EXPECT_EQ(3, EnvI("watchSceneNumInstances"));
}

// This mode draws shapes inside light passes, so with no light there is no pass at all. That
// differs from the fixed function mode, where a shape linked to no light is still drawn, with an
// empty light list.
TEST_F(RenderTest, TheShaderModeWithoutLightsDrawsNothing)
{
    this->OpenPathWithLightMode("Shader");
    this->AttachNew(this->Shape("/usr/a", vector3(0.0f, 0.0f, 0.0f)));
    this->RenderFrame();
    this->RenderFrame();
    EXPECT_EQ(0, EnvI("watchSceneNumInstances"));
}

// An unknown section passes BeginScene and EndScene and is noticed only when RenderScene looks it
// up. The (.|\n)* in the pattern lets other text and line breaks stand between the logged reason
// and the failed assertion.
TEST_F(RenderTest, ASectionTheRenderPathLacksIsStoppedWithALoggedReason)
{
    this->scene->SetSectionName("nosuchsection");
    ASSERT_TRUE(this->scene->BeginScene(this->cameraMatrix));
    this->scene->EndScene();
    EXPECT_ENGINE_DEATH(this->scene->RenderScene(), "has no section 'nosuchsection'(.|\n)*-1 != sectionIndex");
    // The frame begun above is still open in this process, so it is completed with a valid
    // section.
    this->scene->SetSectionName("default");
    this->scene->RenderScene();
    this->scene->PresentScene();
}

TEST_F(RenderTest, TheMaterialComplexityToggleTwiceLeavesTheFlag)
{
    zString r;
    // Goes through the script command, while the flag is read back through the C++ accessor, so
    // the two are checked against each other. The flag starts out false.
    this->tcl->Run("/sys/servers/scene.togglerendermaterialcomplexity", r);
    EXPECT_TRUE(this->scene->GetRenderMaterialComplexity());
    this->tcl->Run("/sys/servers/scene.togglerendermaterialcomplexity", r);
    EXPECT_FALSE(this->scene->GetRenderMaterialComplexity());
    this->tcl->Run("/sys/servers/scene.getrenderpathfilename", r);
    EXPECT_STREQ("home:export/shaders/renderpath.xml", r.Get());
}

TEST_F(RenderTest, TheMaterialComplexityViewDrawsTheDepthAndColorPassesWithItsTechniques)
{
    this->LoadSampleScene();
    this->scene->SetRenderMaterialComplexity(true);
    this->RenderFrame();
    // The counter describes the last frame alone, so the loading frame adds nothing to the sum
    // below, which comes to 31.
    this->RenderFrame();
    // every visible static shape (the lighthouse's three among them) once in "depth" and once
    // in "color" (no light passes), the visible ones once more under the fog, the three plants,
    // Tobin's three skins and the smoke once in their phases of "color"
    EXPECT_EQ(5 + 3 + 4 + 3 + (4 + 3) + 4 + 3 + 2, EnvI("watchSceneNumInstances"));
}

//--- object scripts ----------------------------------------------------------------------------
TEST_F(RenderTest, TheSampleSceneSavedAsTextAndAsBinaryLoadsBackIntoAnEqualGraph)
{
    this->LoadSampleScene();
    const std::string text = this->dir + "/text.z2";
    ASSERT_TRUE(this->sample->SaveAs(text.c_str()));
    const std::string saved = testenv::ReadFile(text);
    // a shape's commands in the classes' order: scene node, transform, shader node, material, shape
    const size_t red = saved.find("new zshapenode redbox");
    // The position found here is where the search for the commands starts, so the test ends if the
    // node is not in the script.
    ASSERT_NE(std::string::npos, red) << saved;
    const char* order[] = {".setlocalbox", ".setposition", ".setscale", ".setvector \"MatDiffuse\"", ".setshader \"static\"",
                           ".setmesh \"meshes:samplebox.z3d2\""};
    size_t at = red;
    for (const char* cmd : order)
    {
        // Each search starts where the previous command was found, so a command that stands only
        // earlier in the script counts as missing. After a miss the position is npos and the
        // remaining commands fail as well.
        const size_t next = saved.find(cmd, at);
        EXPECT_NE(std::string::npos, next) << cmd;
        at = next;
    }
    EXPECT_NE(std::string::npos, saved.find(".settype \"Point\"")) << saved;
    EXPECT_NE(std::string::npos, saved.find(".setcastshadows true")) << saved;
    EXPECT_NE(std::string::npos, saved.find("new zshadownode shadow")) << saved;
    EXPECT_NE(std::string::npos, saved.find(".setmesh \"meshes:samplecaster.z3d2\"")) << saved;

    zPersistServer* ps = this->ks->GetPersistServer();
    // The saver class stays set on the persist server and applies to later saves too, which is why
    // it is changed back before the copy is written.
    ps->SetSaverClass("zbinscriptserver");
    const std::string binary = this->dir + "/binary.z2";
    ASSERT_TRUE(this->sample->SaveAs(binary.c_str()));
    // Guards the round trip: if the switch had no effect, both files would hold the same text.
    EXPECT_NE(saved, testenv::ReadFile(binary));
    zRoot* copy = ps->LoadObject(binary.c_str(), "/usr/copy");
    ASSERT_NE(nullptr, copy);
    ps->SetSaverClass("ztclserver");
    const std::string again = this->dir + "/again.z2";
    ASSERT_TRUE(copy->SaveAs(again.c_str()));
    // The graphs are compared through their text form: the copy loaded from the binary file has to
    // write exactly the script that the original wrote.
    EXPECT_EQ(saved, testenv::ReadFile(again));
    copy->Release();
}

//--- bad input -------------------------------------------------------------------------------
TEST_F(RenderTest, AMissingMeshOrTextureIsLoggedAndTheNodeDrawsNothing)
{
    this->LoadSampleScene();
    auto* broken = this->Shape("/usr/broken", vector3(0.0f, 0.0f, 0.0f));
    // Replaces the valid mesh set by Shape, so the mesh name is the only thing wrong with this
    // node.
    broken->SetMesh("meshes:nosuchmesh.z3d2");
    auto* untextured = this->Shape("/usr/untextured", vector3(0.0f, 0.0f, 0.0f));
    // This shape keeps its valid mesh; only its texture is missing.
    untextured->SetTexture(zShaderState::DiffMap0, "textures:nosuchtexture.dds");
    this->AttachNew(broken);
    this->AttachNew(untextured);
    // Both frames are captured, so the messages are found whichever of them the loading falls in.
    const std::string log = kerneltest::CaptureOutput([&] {
        this->RenderFrame();
        this->RenderFrame();
    });
    EXPECT_NE(std::string::npos, log.find("zMeshNode: Error loading mesh 'meshes:nosuchmesh.z3d2'")) << log;
    // a missing texture file gets the device's fallback texture
    EXPECT_NE(std::string::npos, log.find("couldn't load texture file 'textures:nosuchtexture.dds'")) << log;
    // the rest of the scene is drawn as before
    const uint32_t top = At(this->ReadPixels(nullptr), vector3(0.0f, 1.8f, 0.0f));
    // Tests for a clearly red pixel instead of an exact colour: a red of 120 passes with a blue of
    // 59 but not with 60.
    EXPECT_GT(scenegl::Red(top), 2 * scenegl::Blue(top)) << scenegl::Rgb(top);
}

TEST_F(RenderTest, AnObjectScriptWithAnUnknownClassStopsTheScriptOrIsLoggedWhenScriptErrorsAreNotFatal)
{
    // The header names the parser and the class of the root object. The valid node comes before
    // the unknown one, so that the test can see how much was loaded when the error struck.
    const std::string path = this->Write("odd.z2", "# $parser:ztclserver$ $class:ztransformnode$\n"
                                                   "new zshapenode fine\n"
                                                   "new znosuchnode odd\n");
    zPersistServer* ps = this->ks->GetPersistServer();
    // the script server's own rule: a script error is fatal while it fails on errors
    EXPECT_ENGINE_DEATH(ps->LoadObject(path.c_str(), "/usr/odd"), "Couldn't create object 'odd' of class 'znosuchnode'(.|\n)*Tcl error(.|\n)*odd.z2");
    // From here on the same script is loaded with script errors not fatal, so the call returns and
    // its log can be examined.
    this->tcl->SetFailOnError(false);
    zRoot* root = nullptr;
    const std::string log = kerneltest::CaptureOutput([&] { root = ps->LoadObject(path.c_str(), "/usr/odd"); });
    EXPECT_NE(std::string::npos, log.find("znosuchnode")) << log;
    EXPECT_NE(nullptr, this->ks->Lookup("/usr/odd/fine")) << "what came before the error is loaded";
    // The load may return null although the object exists, as the lookup above shows, so it is
    // released through whichever pointer is available, and only once.
    if (root)
    {
        root->Release();
    }
    else if (zRoot* odd = this->ks->Lookup("/usr/odd"))
    {
        odd->Release();
    }
}

TEST_F(RenderTest, AShaderTheRenderPathLacksFallsBackToObsoleteOrStopsWhenThereIsNone)
{
    auto* shape = this->Shape("/usr/s", vector3(0.0f, 0.0f, 0.0f));
    // Overrides the valid shader set by Shape. No frame is needed: LoadResources is called
    // directly, and the pattern expects the failed lookup to be logged before the failed fallback.
    shape->SetShader("nosuchshader");
    EXPECT_ENGINE_DEATH(shape->LoadResources(),
                 "Shader 'nosuchshader' not found(.|\n)*Failed falling back to shader 'obsolete' in "
                 "'home:export/shaders/renderpath.xml'!");
}
}
