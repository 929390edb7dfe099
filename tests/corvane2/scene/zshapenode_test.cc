// Shape and material nodes drawn by the scene server on the device: mesh resources by file and
// usage, external meshes, the shader fallback, parameters and textures reaching the device, and
// shapes whose content is broken.
#include "scene/zshapenode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane2/kernel/kernelfixture.h"
#include "platform/gfx/dds.h"
#include "kernel/zmodule.h"
#include "resource/zresourceserver.h"
#include "scene/zanimator.h"
#include "sceneframefixture.h"

namespace
{
// a shader animator that colours each instance by its side of the scene: green left of x = 0,
// magenta right of it
class SideColorAnimator : public zAnimator
{
public:
    // As a Shader animator it is expected to run for each instance right before that instance is
    // drawn, not once per frame; the animator test below depends on this.
    int GetAnimatorType() const override { return zAnimator::Shader; }
    void Animate(zSceneNode* sceneNode, zRenderContext* renderContext) override
    {
        // Row 3 of the transform holds the translation, so m[3][0] is the instance's x. An
        // instance at x = -3 is left and turns green; x = 0 itself counts as right and turns
        // magenta.
        const bool left = renderContext->GetTransform().m[3][0] < 0.0f;
        // The cast is unchecked, so this animator may be attached only to nodes derived from
        // zAbstractShaderNode. The colour is written into the node, which all its instances share,
        // so it holds just until the next instance's call overwrites it.
        static_cast<zAbstractShaderNode*>(sceneNode)->SetVector(
            zShaderState::MatDiffuse, left ? vector4(0.0f, 1.0f, 0.0f, 1.0f) : vector4(1.0f, 0.0f, 1.0f, 1.0f));
    }
};
}

// The macro supplies zscenetestsidecoloranimator_init and zscenetestsidecoloranimator_new, which
// the animator test passes to AddModule so that New can create the class by name.
z_implement_class(zscenetestsidecoloranimator, SideColorAnimator, "zanimator", nullptr)

namespace
{
using scenegl::SceneFrameTest;

// how often text occurs in log
int Count(const std::string& log, const std::string& text)
{
    int n = 0;
    // The search resumes one character after the last hit, so overlapping hits count too: "aa"
    // occurs twice in "aaa". An empty text would give the log's length plus one, so pass a real
    // line.
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
    {
        n++;
    }
    return n;
}

// Fixture that swaps the scene server's render path for one with three plain shaders, so that a
// pixel read back tells directly which parameter or texture reached the device. Tests create nodes
// with Shape, which also puts a context into attached; RenderFrame draws what is attached, and Top
// reads one pixel of the result.
class ShapeNodeTest : public SceneFrameTest
{
protected:
    void SetUp() override
    {
        SceneFrameTest::SetUp();
        // Parent of the nodes Shape creates; it has to exist before the first call.
        this->ks->New("zroot", "/usr");
        // "flat" and "obsolete" draw MatDiffuse as it is; "textured" samples DiffMap0 at one
        // texel, so the drawn colour is the bound texture's colour. Each render-path shader has a
        // file of its own: the phase's effect is begun while a sequence's effect draws.
        this->Effect("flat", "fragColor = MatDiffuse;");
        // The file is called fallback, but the render path below registers it as "obsolete", the
        // name the scene server falls back to when a node's shader is not found.
        this->Effect("fallback", "fragColor = MatDiffuse;");
        this->Effect("textured", "fragColor = texture(diffSampler, vec2(0.5, 0.5));");
        // One pass clears to black and runs a single unsorted phase with a sequence per shader.
        // Black therefore means that nothing was drawn at a pixel, which the broken content test
        // relies on.
        const std::string path = this->Write("shapes.xml",
            "<RenderPath name=\"shapes\" shaderPath=\"home:export/shaders\"><Shaders>"
            "<Shader name=\"rp_scene\" file=\"shaders:rp_scene.fx\"/>"
            "<Shader name=\"flat\" file=\"" + this->dir + "/flat.fx\"/>"
            "<Shader name=\"obsolete\" file=\"" + this->dir + "/fallback.fx\"/>"
            "<Shader name=\"textured\" file=\"" + this->dir + "/textured.fx\"/></Shaders>"
            "<Section name=\"default\"><Pass name=\"color\" clearColor=\"0 0 0 1\" clearDepth=\"1\" "
            "clearStencil=\"0\"><Phase shader=\"rp_scene\" sort=\"None\" lightMode=\"Off\">"
            "<Sequence shader=\"flat\"/><Sequence shader=\"obsolete\"/><Sequence shader=\"textured\"/>"
            "</Phase></Pass></Section></RenderPath>");
        // The file name is changed while the scene server is closed, so that Open reads the new
        // render path. If that fails, the assertion ends the set-up before a test can draw with a
        // half-built path.
        this->scene->Close();
        this->scene->SetRenderPathFilename(path.c_str());
        ASSERT_TRUE(this->scene->Open());
        this->gfx->SetCamera(this->camera);
    }

    // an effect file "<name>.fx" in the test's folder whose fragment program body is fragment
    void Effect(const std::string& name, const std::string& fragment)
    {
        // The name on disk carries the shader model suffix in place of ".fx": the render path asks
        // for flat.fx and finds flat_vs_3_0_ps_3_0. The fragment text is pasted into main, so it
        // must be complete statements that assign fragColor. Blending is off, so the value
        // assigned is the value read back.
        this->Write(name + "_vs_3_0_ps_3_0", R"(<?xml version="1.0"?>
<effect>
  <parameter name="ModelViewProjection" type="matrix" shared="true"/>
  <parameter name="MatDiffuse" type="float4" value="1 1 1 1"/>
  <parameter name="DiffMap0" type="texture"/>
  <sampler name="diffSampler" texture="DiffMap0" minfilter="point" magfilter="point"/>
  <technique name="Default">
    <pass name="p0">
      <state name="ZEnable" value="true"/>
      <state name="ZWriteEnable" value="true"/>
      <state name="ZFunc" value="lessequal"/>
      <state name="AlphaBlendEnable" value="false"/>
      <vertex><![CDATA[
in vec3 position;
void main()
{
    gl_Position = ModelViewProjection * vec4(position, 1.0);
}
]]></vertex>
      <fragment><![CDATA[
out vec4 fragColor;
void main()
{
    )" + fragment + R"(
}
]]></fragment>
    </pass>
  </technique>
</effect>
)");
    }

    // a flat-coloured shape of the sample box (half size 1) at the origin, drawn from now on
    zShapeNode* Shape(const std::string& name, const vector4& color, const char* shader = "flat")
    {
        // The name becomes the last part of the node's path, so it must differ between the shapes
        // of one test. Nothing is loaded here; that happens with LoadResources or the first frame,
        // so a test can still change the mesh or group afterwards.
        auto* shape = static_cast<zShapeNode*>(this->ks->New("zshapenode", ("/usr/" + name).c_str()));
        shape->SetShader(shader);
        shape->SetMesh("meshes:samplebox.z3d2");
        shape->SetVector(zShaderState::MatDiffuse, color);
        // The new context keeps its default transform, which places the box at the origin. Tests
        // that set up their own instances clear attached first.
        this->attached.push_back(this->NewContext(shape));
        return shape;
    }

    // the centre of the box's top face, as drawn in the last frame
    uint32_t Top() { return At(this->ReadPixels(nullptr), vector3(0.0f, 1.0f, 0.0f)); }

    // a 4x4 texture file of one colour (0xAARRGGBB)
    std::string Texture(const std::string& name, uint32_t argb)
    {
        // Ends up with 4 x 4 texels of 4 bytes each, 64 bytes in all.
        std::vector<uint8_t> pixels;
        for (int i = 0; i < 16; i++)
        {
            for (int shift : {0, 8, 16, 24})  // the bytes of A8R8G8B8 in memory: B, G, R, A
            {
                // The lowest byte goes first: 0xffffff00 is stored as 00 ff ff ff, which is no
                // blue with full green, red and alpha, so yellow.
                pixels.push_back(uint8_t(argb >> shift));
            }
        }
        std::vector<uint8_t> file;
        EXPECT_TRUE(platform::gfx::WriteDds(platform::gfx::DdsFormat::A8R8G8B8, platform::gfx::DdsKind::Texture2D, 4,
                                            4, 1, pixels.data(), pixels.size(), file));
        // The string is built from iterators, not from a C string, because the file contains zero
        // bytes that would cut it short. The path returned serves as the texture name.
        return this->Write(name, std::string(file.begin(), file.end()));
    }

    // Looks up a mesh that is already registered and never loads one, so null means that no such
    // resource exists at this moment. The name is the mesh file followed by an underscore and the
    // usage number.
    static zMesh2* MeshNamed(const char* rsrcName)
    {
        return static_cast<zMesh2*>(zResourceServer::Instance()->FindResource(rsrcName, zResource::Mesh));
    }
};

// The usage is part of the resource's name, so the same file can be in memory twice: under "_1"
// for ordinary shapes and under "_129" for one that needs the vertex shader.
TEST_F(ShapeNodeTest, OneMeshFileWithAndWithoutTheVertexShaderUsageGivesTwoResourcesEqualUsageShares)
{
    zShapeNode* plain = this->Shape("plain", vector4(1.0f, 0.0f, 0.0f, 1.0f));
    zShapeNode* again = this->Shape("again", vector4(1.0f, 0.0f, 0.0f, 1.0f));
    zShapeNode* shaded = this->Shape("shaded", vector4(1.0f, 0.0f, 0.0f, 1.0f));
    shaded->SetNeedsVertexShader(true);
    // A box from 5 to 6 shares no point with the mesh's box from -1 to 1, so the check below can
    // tell whether loading replaced it.
    bbox3 odd;
    odd.set_corners(vector3(5.0f, 5.0f, 5.0f), vector3(6.0f, 6.0f, 6.0f));
    plain->SetLocalBox(odd);
    // The setters load nothing, so the lookups by name find the meshes only after this loop.
    for (zShapeNode* shape : {plain, again, shaded})
    {
        EXPECT_TRUE(shape->LoadResources());
    }
    zMesh2* one = MeshNamed("meshes:samplebox.z3d2_1");
    zMesh2* vs = MeshNamed("meshes:samplebox.z3d2_129");
    ASSERT_NE(nullptr, one);
    ASSERT_NE(nullptr, vs);
    EXPECT_NE(one, vs);
    EXPECT_EQ(one, plain->GetMeshObject());
    EXPECT_EQ(one, again->GetMeshObject()) << "equal usage shares the resource";
    EXPECT_EQ(vs, shaded->GetMeshObject());
    EXPECT_EQ(129, vs->GetVertexUsage());
    EXPECT_EQ(129, vs->GetIndexUsage());
    EXPECT_TRUE(vector3(-1.0f, -1.0f, -1.0f) == plain->GetLocalBox().vmin) << "the group's box replaces the local box";
    EXPECT_TRUE(vector3(1.0f, 1.0f, 1.0f) == plain->GetLocalBox().vmax);

    // a new mesh name drops the mesh in use at once; it loads on demand
    plain->SetMesh("meshes:samplecaster.z3d2");
    EXPECT_TRUE(plain->AreResourcesValid()) << "the setter leaves the resources flag";
    // This lookup has to come before GetMeshObject, because that call is what loads the new mesh.
    EXPECT_EQ(MeshNamed("meshes:samplecaster.z3d2_1"), nullptr);
    zMesh2* loaded = plain->GetMeshObject();
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(MeshNamed("meshes:samplecaster.z3d2_1"), loaded);
    // Shows that the new file's content was read, not just that a resource object with its name
    // was made.
    EXPECT_EQ(8, loaded->GetNumVertices());
}

TEST_F(ShapeNodeTest, AnExternalMeshIsDrawnKeptOverReloadsAndGivenBackOnUnload)
{
    // The mesh is loaded by hand under a name of its own, so the node cannot find it by file and
    // usage; it can only get it through SetExternalMesh.
    zMesh2* mesh = this->gfx->NewMesh("built elsewhere");
    mesh->SetFilename("meshes:samplebox.z3d2");
    ASSERT_TRUE(mesh->Load());
    // A zRef does not keep its target alive but turns invalid when the target is destroyed. That
    // lets the test see the release without delaying it.
    zRef<zMesh2> watch(mesh);
    zShapeNode* shape = this->Shape("external", vector4(0.0f, 1.0f, 0.0f, 1.0f));
    // Clears the name Shape has set. With a name left, the node would have a mesh of its own to
    // load after the external one is gone.
    shape->SetMesh("");
    shape->SetExternalMesh(mesh);  // the node now holds the reference NewMesh gave
    EXPECT_EQ(nullptr, shape->GetMesh());
    // No load has run on the node yet, so the box must have been taken from the mesh by
    // SetExternalMesh itself.
    EXPECT_TRUE(vector3(1.0f, 1.0f, 1.0f) == shape->GetLocalBox().vmax);
    // the first frame loads the node: its bucket is known from the second on
    this->RenderFrame();
    // Each pass ends with the node's resources invalid, so the next pass draws after a reload and
    // proves that the reload kept the external mesh.
    for (int i = 0; i < 3; i++)
    {
        this->RenderFrame();
        EXPECT_TRUE(scenegl::NearColor(this->Top(), 0.0f, 1.0f, 0.0f, 2)) << i << ": " << scenegl::Rgb(this->Top());
        EXPECT_EQ(mesh, shape->GetMeshObject());
        // a texture bound anew makes the scene server load the node again in the next frame
        shape->SetTexture(zShaderState::BumpMap0, "textures:system/white.dds");
        EXPECT_FALSE(shape->AreResourcesValid());
    }
    // Carries out the reload the last pass asked for, so that the unload below starts from a
    // loaded node.
    this->RenderFrame();
    // From here on mesh is a dangling pointer; only watch may be used to ask about it.
    shape->UnloadResources();
    EXPECT_FALSE(watch.isvalid()) << "the node held the only reference";
    EXPECT_EQ(nullptr, shape->GetMeshObject()) << "nothing to load under an empty name";
}

TEST_F(ShapeNodeTest, AShaderTheRenderPathLacksFallsBackToObsoleteWithTheWarningAtEveryLoad)
{
    zShapeNode* shape = this->Shape("lost", vector4(0.0f, 0.0f, 1.0f, 1.0f), "nosuchshader");
    // The warning names the render path file, so the expected text depends on the test's own
    // folder.
    const std::string warning = "WARNING: Shader 'nosuchshader' not found in '" + this->dir +
                                "/shapes.xml', falling back to shader 'obsolete'!\n";
    // The first frame loads the node and so gives the warning. Its colour is not checked, because
    // the node's bucket is not known until the frame after.
    std::string log = kerneltest::CaptureOutput([&] { this->RenderFrame(); });
    EXPECT_EQ(1, Count(log, warning)) << log;
    zRenderPath2& rp = this->scene->GetRenderPath();
    // The node's shader index is the bucket index of the shader, not its position in the render
    // path, hence the detour through GetShader.
    EXPECT_EQ(rp.GetShader(rp.FindShaderIndex("obsolete")).GetBucketIndex(), shape->GetShaderIndex());
    // The node keeps the name it was given, so every load searches for it again and warns again.
    EXPECT_STREQ("nosuchshader", shape->GetShader());
    this->RenderFrame();
    EXPECT_TRUE(scenegl::NearColor(this->Top(), 0.0f, 0.0f, 1.0f, 2)) << scenegl::Rgb(this->Top());
    log = kerneltest::CaptureOutput([&] {
        shape->UnloadResources();
        shape->LoadResources();
    });
    EXPECT_EQ(1, Count(log, warning)) << log;
}

TEST_F(ShapeNodeTest, ParametersAndTexturesSetOnALoadedNodeReachTheDeviceInTheNextFrame)
{
    zShapeNode* flat = this->Shape("flat", vector4(1.0f, 0.0f, 0.0f, 1.0f));
    // loaded before its first frame, as a level load does: the frame's buckets know the node
    flat->LoadResources();
    this->RenderFrame();
    EXPECT_TRUE(scenegl::NearColor(this->Top(), 1.0f, 0.0f, 0.0f, 2)) << scenegl::Rgb(this->Top());
    zString result;
    // Goes through the script command instead of the C++ setter, turning the loaded node from red
    // to cyan.
    ASSERT_TRUE(this->tcl->Run("/usr/flat.setvector MatDiffuse 0 1 1 1", result));
    EXPECT_TRUE(flat->AreResourcesValid()) << "a parameter is no resource";
    this->RenderFrame();
    EXPECT_TRUE(scenegl::NearColor(this->Top(), 0.0f, 1.0f, 1.0f, 2)) << scenegl::Rgb(this->Top());
    // The next shape stands at the origin as well; with the first still attached, both would cover
    // the pixel that Top reads.
    this->attached.clear();

    const std::string yellow = this->Texture("yellow.dds", 0xffffff00);
    const std::string magenta = this->Texture("magenta.dds", 0xffff00ff);
    zShapeNode* textured = this->Shape("textured", vector4(1.0f, 1.0f, 1.0f, 1.0f), "textured");
    textured->SetTexture(zShaderState::DiffMap0, yellow.c_str());
    textured->LoadResources();
    this->RenderFrame();
    EXPECT_TRUE(scenegl::NearColor(this->Top(), 1.0f, 1.0f, 0.0f, 2)) << scenegl::Rgb(this->Top());
    // Only observes the texture. A counted reference here would keep the yellow texture alive and
    // defeat the check after the switch.
    zRef<zTexture2> first(static_cast<zTexture2*>(textured->GetShaderParams().GetArg(zShaderState::DiffMap0).GetTexture()));
    ASSERT_TRUE(first.isvalid());
    textured->SetTexture(zShaderState::DiffMap0, magenta.c_str());
    EXPECT_FALSE(first.isvalid()) << "the first texture goes at once";
    this->RenderFrame();
    EXPECT_TRUE(scenegl::NearColor(this->Top(), 1.0f, 0.0f, 1.0f, 2)) << scenegl::Rgb(this->Top());
    // The node keeps the texture's name when it drops the texture, so the next frame loads magenta
    // again, the last one set.
    textured->UnloadResources();
    this->RenderFrame();
    EXPECT_TRUE(scenegl::NearColor(this->Top(), 1.0f, 0.0f, 1.0f, 2)) << "loaded again: " << scenegl::Rgb(this->Top());
}

TEST_F(ShapeNodeTest, AContextsOverridesDrawItsInstanceAndTheNextInstanceGetsTheNodesValuesAgain)
{
    zShapeNode* shape = this->Shape("many", vector4(1.0f, 0.0f, 0.0f, 1.0f));
    shape->LoadResources();
    // three instances of the node, drawn far to near: the middle one overrides the colour
    const vector3 places[3] = {vector3(-3.0f, 0.0f, -2.0f), vector3(0.0f, 0.0f, 0.0f), vector3(3.0f, 0.0f, 2.0f)};
    // Removes the context Shape attached, whose box at the origin would cover the middle instance.
    this->attached.clear();
    for (const vector3& place : places)
    {
        zRenderContext* context = this->NewContext(shape);
        matrix44 m;
        m.set_translation(place);
        context->SetTransform(m);
        this->attached.push_back(context);
    }
    // The override belongs to the second context alone. The instance after it shows whether the
    // node's red comes back once blue has been drawn.
    this->attached[1]->GetShaderOverrides().SetArg(zShaderState::MatDiffuse, zShaderArg(vector4(0.0f, 0.0f, 1.0f, 1.0f)));
    // The second frame shows that the override neither wears off nor leaks into the first instance
    // of the next frame.
    for (int frame = 0; frame < 2; frame++)
    {
        this->RenderFrame();
        const std::vector<uint32_t> pixels = this->ReadPixels(nullptr);
        // The expected colour is (1 - b, 0, b), which gives red, blue, red for the three
        // instances.
        const float blueness[3] = {0.0f, 1.0f, 0.0f};
        for (int i = 0; i < 3; i++)
        {
            // Adding one unit in y to an instance's place gives the centre of its top face, as the
            // box has half size 1.
            const uint32_t top = At(pixels, places[i] + vector3(0.0f, 1.0f, 0.0f));
            EXPECT_TRUE(scenegl::NearColor(top, 1.0f - blueness[i], 0.0f, blueness[i], 2))
                << "frame " << frame << ", instance " << i << ": " << scenegl::Rgb(top);
        }
    }
    EXPECT_TRUE(vector4(1.0f, 0.0f, 0.0f, 1.0f) == shape->GetVector(zShaderState::MatDiffuse)) << "the node keeps its own";
}

TEST_F(ShapeNodeTest, ShaderAnimatorsSetTheParametersOfEachInstanceBeforeItIsDrawn)
{
    // The class has to be registered before New can create it by name two statements further on.
    this->ks->AddModule("zscenetestsidecoloranimator", zscenetestsidecoloranimator_init,
                        zscenetestsidecoloranimator_new);
    zShapeNode* shape = this->Shape("animated", vector4(1.0f, 0.0f, 0.0f, 1.0f));
    this->ks->New("zscenetestsidecoloranimator", "/usr/animated/color");
    // The path is relative to the shape, which is why the animator was created as its child
    // "color".
    shape->AddAnimator("color");
    shape->LoadResources();
    // One place on each side of x = 0: the node's own red must show at neither, since the animator
    // sets a colour for both.
    const vector3 places[2] = {vector3(-3.0f, 0.0f, 0.0f), vector3(3.0f, 0.0f, 0.0f)};
    this->attached.clear();
    for (const vector3& place : places)
    {
        zRenderContext* context = this->NewContext(shape);
        matrix44 m;
        m.set_translation(place);
        context->SetTransform(m);
        this->attached.push_back(context);
    }
    this->RenderFrame();
    const std::vector<uint32_t> pixels = this->ReadPixels(nullptr);
    const uint32_t left = At(pixels, places[0] + vector3(0.0f, 1.0f, 0.0f));
    const uint32_t right = At(pixels, places[1] + vector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(scenegl::NearColor(left, 0.0f, 1.0f, 0.0f, 2)) << scenegl::Rgb(left);
    EXPECT_TRUE(scenegl::NearColor(right, 1.0f, 0.0f, 1.0f, 2)) << scenegl::Rgb(right);
}

TEST_F(ShapeNodeTest, AShapeWithBrokenContentDrawsNothingWithOneLoggedLine)
{
    // The first column doubles as the node's name and the failure label. The sample box has group
    // 0 but no group 1, so 1 is the first index beyond its end.
    const struct
    {
        const char* what;
        const char* mesh;
        int group;
        const char* shader;
        const char* line;  // after "<class> '<node>': " where the line names the node
    } cases[] = {
        {"mesh missing", "meshes:nosuchmesh.z3d2", 0, "flat", "zMeshNode: Error loading mesh 'meshes:nosuchmesh.z3d2'\n"},
        {"group beyond the mesh", "meshes:samplebox.z3d2", 1, "flat",
         "the mesh 'meshes:samplebox.z3d2' has no group 1, the node draws nothing\n"},
        {"negative group", "meshes:samplebox.z3d2", -1, "flat",
         "the mesh 'meshes:samplebox.z3d2' has no group -1, the node draws nothing\n"},
        {"no shader", "meshes:samplebox.z3d2", 0, "", "no shader set, the node is not drawn\n"},
    };
    for (const auto& c : cases)
    {
        zShapeNode* shape = this->Shape(c.what, vector4(1.0f, 1.0f, 1.0f, 1.0f), c.shader);
        // Replaces the sample box set by Shape before anything is loaded, so the good mesh is
        // never used in the first case.
        shape->SetMesh(c.mesh);
        shape->SetGroupIndex(c.group);
        // Both frames are captured together: the first one loads the node and logs, and the second
        // must add nothing for the count to stay at 1.
        const std::string log = kerneltest::CaptureOutput([&] {
            this->RenderFrame();
            this->RenderFrame();
        });
        EXPECT_EQ(1, Count(log, c.line)) << c.what << "\n" << log;
        // Broken content still leaves the node marked as loaded. Were it invalid, the scene server
        // would load it again in each frame and repeat the line.
        EXPECT_TRUE(shape->AreResourcesValid()) << c.what;
        EXPECT_TRUE(scenegl::NearColor(this->Top(), 0.0f, 0.0f, 0.0f, 2)) << c.what << ": " << scenegl::Rgb(this->Top());
        // Detaches the broken shape so that the next case is drawn and logged on its own.
        this->attached.clear();
    }
}
}
