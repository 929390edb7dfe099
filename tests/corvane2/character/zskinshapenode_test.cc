/*
 * Tests a skinned shape node and, at the end, the renderer that draws joint-palette fragments. The
 * early tests set fragments and palettes, by script or directly, and look at the saved commands,
 * the bounds and what survives a repeated Begin call. The later ones run ApplyGeometry and
 * RenderGeometry with the mesh or the skeleton lacking, where the node has to report once, return
 * true and draw nothing. The renderer has its own order, Initialize once, then Begin, Render and
 * End, and it refuses bad fragments with a message. The draw counter of the graphics server is the
 * proof that nothing was drawn.
 */
#include "scene/zskinshapenode.h"

#include <gtest/gtest.h>

#include "character/zcharskeleton.h"
#include "character/zcharskinrenderer.h"
#include "corvane2/scene/scenefixture.h"
#include "gfx2/zmesh2.h"
#include "scene/zsceneserver.h"
#include "support/testenv.h"

namespace
{
// Gives each test a fresh node at /skin, on top of the kernel, temporary folder and graphics
// server inherited from the scene fixture.
class SkinShapeNodeTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        // Has to run first: the node is created through the inherited kernel server.
        SceneTest::SetUp();
        this->node = static_cast<zSkinShapeNode*>(this->ks->New("zskinshapenode", "/skin"));
    }

    // Saves the node and returns the text. A failed save is recorded with EXPECT, because ASSERT
    // macros return without a value and cannot be used in a function that returns one. A second
    // call in one test overwrites the same file.
    std::string Saved()
    {
        const std::string path = this->dir + "/skin.z2";
        EXPECT_TRUE(this->node->SaveAs(path.c_str()));
        return testenv::ReadFile(path);
    }

    zSkinShapeNode* node = nullptr;
};

TEST_F(SkinShapeNodeTest, PalettesAreSavedEightIndicesALineWithZerosPastTheEnd)
{
    // Nine indices need two commands of eight. The second starts at slot 8, so only its first
    // value, 18, has a slot, and the seven zeros behind it are padding that the palette does not
    // keep.
    this->Run("/skin.setskinanimator ../anim; /skin.beginfragments 2;"
              "/skin.setfraggroupindex 0 3; /skin.beginjointpalette 0 9;"
              "/skin.setjointindices 0 0 10 11 12 13 14 15 16 17; /skin.setjointindices 0 8 18 0 0 0 0 0 0 0;"
              "/skin.endjointpalette 0; /skin.setfraggroupindex 1 4; /skin.endfragments");
    EXPECT_EQ("2", this->Run("/skin.getnumfragments"));
    EXPECT_EQ("9", this->Run("/skin.getjointpalettesize 0"));
    EXPECT_EQ("18", this->Run("/skin.getjointindex 0 8"));
    EXPECT_EQ("4", this->Run("/skin.getfraggroupindex 1"));
    EXPECT_EQ("../anim", this->Run("/skin.getskinanimator"));
    const std::string saved = this->Saved();
    for (const char* line : {".setskinanimator \"../anim\"", ".beginfragments 2", ".setfraggroupindex 0 3",
                             ".beginjointpalette 0 9", ".setjointindices 0 0 10 11 12 13 14 15 16 17",
                             ".setjointindices 0 8 18 0 0 0 0 0 0 0", ".endjointpalette 0",
                             ".setfraggroupindex 1 4", ".endfragments"})
    {
        EXPECT_NE(std::string::npos, saved.find(line)) << line << " in\n" << saved;
    }
    // Fragment 1 was given a group but no palette.
    EXPECT_EQ(std::string::npos, saved.find(".beginjointpalette 1")) << "an empty palette writes its group only";
    EXPECT_EQ(129, this->node->GetMeshUsage());
}

TEST_F(SkinShapeNodeTest, ANodeWithoutFragmentsSavesNoFragmentCommands)
{
    this->Run("/skin.setskinanimator ../anim");
    const std::string saved = this->Saved();
    EXPECT_NE(std::string::npos, saved.find(".setskinanimator"));
    // The bare word covers the begin and the end command alike.
    EXPECT_EQ(std::string::npos, saved.find("fragments"));
}

TEST_F(SkinShapeNodeTest, IndicesStopAtThePalettesEndAndEqualCountsKeepWhatIsSet)
{
    this->node->BeginFragments(1);
    this->node->BeginJointPalette(0, 3);
    const int first[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The result is the slot after the last one written, not a count. From slot 0, three of the
    // eight values fit and 0 + 3 = 3. From slot 2 only one fits, and 2 + 1 is 3 again.
    EXPECT_EQ(3, this->node->SetJointIndices(0, 0, first));
    const int last[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(3, this->node->SetJointIndices(0, 2, last)) << "one index written at the last slot";
    EXPECT_EQ(9, this->node->GetJointIndex(0, 2));
    // The palette now holds 1, 2, 9. Repeating both Begin calls with equal counts must not reset
    // it, so slot 1 still reads 2.
    this->node->BeginFragments(1);
    this->node->BeginJointPalette(0, 3);
    EXPECT_EQ(2, this->node->GetJointIndex(0, 1)) << "the same counts keep the fragment and its palette";
    this->node->BeginFragments(2);
    EXPECT_EQ(0, this->node->GetJointPaletteSize(0)) << "another count makes new fragments";

    EXPECT_ENGINE_DEATH(this->node->BeginFragments(0), "expression: num > 0");
    // The palette vanished with the old fragments, so fragment 0 needs a new one. With two slots,
    // index 2 is the first one outside.
    this->node->BeginJointPalette(0, 2);
    EXPECT_ENGINE_DEATH(this->node->GetJointIndex(0, 2),
                        "zFixedArray::operator\\[\\]: index out of bounds: 2, array size is 2");
    // The message equals the one above, but here the fragment array is exceeded: two fragments,
    // index 2.
    EXPECT_ENGINE_DEATH(this->node->SetFragGroupIndex(2, 0),
                        "zFixedArray::operator\\[\\]: index out of bounds: 2, array size is 2");
    EXPECT_ENGINE_DEATH(this->node->SetCharSkeleton(nullptr), "expression: skel");
}
}

namespace
{
TEST_F(SkinShapeNodeTest, AMeshThatDoesNotLoadIsLoggedOnceAndTheNodeDrawsNothing)
{
    auto* scene = static_cast<zSceneServer*>(this->ks->New("zsceneserver", "/sys/servers/scene"));
    this->Run("/skin.setmesh " + this->dir + "/nosuch.z3d2; /skin.setskinanimator ../anim");
    zRenderContext ctx;
    std::string out = kerneltest::CaptureOutput([&] {
        // Two frames, because the message may appear in the first one only.
        for (int frame = 0; frame < 2; frame++)
        {
            // Both calls still return true: a missing mesh is reported in the log and not through
            // the result.
            EXPECT_TRUE(this->node->ApplyGeometry(scene));
            EXPECT_TRUE(this->node->RenderGeometry(scene, &ctx));
        }
    });
    const std::string line = "zSkinShapeNode '/skin': no skin mesh, the node draws nothing";
    const size_t at = out.find(line);
    EXPECT_NE(std::string::npos, at) << out;
    EXPECT_EQ(std::string::npos, out.find(line, at + 1)) << "once: " << out;
    EXPECT_EQ(0, this->gfx->GetNumDraws());
}

TEST_F(SkinShapeNodeTest, ASkinAnimatorPathThatDoesNotResolveIsLoggedOnceAndTheNodeDrawsNothing)
{
    auto* scene = static_cast<zSceneServer*>(this->ks->New("zsceneserver", "/sys/servers/scene"));
    auto* mesh = static_cast<zMesh2*>(this->ks->New("zmesh2", "/skinned"));
    // Weights and joint indices are what the skin renderer demands of a mesh. With them present,
    // the missing skeleton is the only reason left for not drawing.
    mesh->SetVertexComponents(zMesh2::Coord | zMesh2::Weights | zMesh2::JIndices);
    // Handing the mesh over directly avoids needing a mesh file on disk.
    this->node->SetExternalMesh(mesh);
    this->Run("/skin.beginfragments 1; /skin.setfraggroupindex 0 0; /skin.endfragments");
    zRenderContext ctx;
    // The first path names no object at all. The second names an existing object of another class,
    // which must not be taken for an animator.
    for (const char* path : {"../nosuch", "/sys/servers/scene"})
    {
        SCOPED_TRACE(path);
        this->node->SetSkinAnimator(path);
        std::string out = kerneltest::CaptureOutput([&] {
            for (int frame = 0; frame < 2; frame++)
            {
                EXPECT_TRUE(this->node->ApplyGeometry(scene));
                EXPECT_TRUE(this->node->RenderGeometry(scene, &ctx));
                // The debug drawing has to cope with the missing skeleton as well.
                this->node->RenderDebug(scene, &ctx, matrix44());
            }
        });
        EXPECT_EQ(nullptr, this->node->GetCharSkeleton());
        EXPECT_EQ(0, this->gfx->GetNumDraws());
        // The exact message is checked for the unresolved path only. For the object of the wrong
        // class the test relies on the null skeleton and the draw count.
        if (std::string("../nosuch") == path)
        {
            const std::string line = "zSkinShapeNode '/skin': its skin animator does not resolve to a skin "
                                     "animator, no skeleton, the node draws nothing";
            const size_t at = out.find(line);
            EXPECT_NE(std::string::npos, at) << out;
            EXPECT_EQ(std::string::npos, out.find(line, at + 1)) << "once: " << out;
        }
    }
}

using CharSkinRendererTest = scenetest::SceneTest;

TEST_F(CharSkinRendererTest, MeshesWithoutJointsAndOversizedOrBadPalettesAreLoggedNotDrawn)
{
    auto* bare = static_cast<zMesh2*>(this->ks->New("zmesh2", "/bare"));
    // Weights are there and joint indices are not: lacking one of the two is enough to be refused.
    bare->SetVertexComponents(zMesh2::Coord | zMesh2::Weights);
    zCharSkinRenderer refusing;
    std::string out = kerneltest::CaptureOutput([&] { EXPECT_FALSE(refusing.Initialize(bare)); });
    EXPECT_NE(std::string::npos, out.find("has no joint weights or joint indices")) << out;
    EXPECT_FALSE(refusing.IsInitialized());

    auto* skinned = static_cast<zMesh2*>(this->ks->New("zmesh2", "/skinned"));
    skinned->SetVertexComponents(zMesh2::Coord | zMesh2::Weights | zMesh2::JIndices);
    zCharSkinRenderer renderer;
    ASSERT_TRUE(renderer.Initialize(skinned));
    EXPECT_ENGINE_DEATH(renderer.Initialize(skinned), "expression: !this->initialized");

    zCharSkeleton skel;
    // Two joints make 0 and 1 the valid palette entries.
    skel.BeginJoints(2);
    renderer.Begin(&skel);
    // One above the limit: 72 + 1 = 73. The entries are filled with joint 0, which exists, so size
    // is the only thing wrong.
    zFixedArray<int> oversized(zCharSkinRenderer::MaxJointPaletteSize + 1);
    oversized.Fill(0);
    out = kerneltest::CaptureOutput([&] { renderer.Render(0, oversized); });
    EXPECT_NE(std::string::npos, out.find("a palette of 73 joints is above the limit of 72")) << out;
    zFixedArray<int> outside(2);
    // Slot 0 names the last valid joint and slot 1 the first invalid one, so the message has to
    // point at slot 1.
    outside[0] = 1;
    outside[1] = 2;
    out = kerneltest::CaptureOutput([&] { renderer.Render(0, outside); });
    EXPECT_NE(std::string::npos, out.find("palette slot 1 names joint 2 of a skeleton of 2")) << out;
    // a fragment naming a group the mesh lacks
    zFixedArray<int> palette(1);
    // Joint 1 is valid, which leaves the group number as the only fault of this call.
    palette[0] = 1;
    out = kerneltest::CaptureOutput([&] { renderer.Render(3, palette); });
    EXPECT_NE(std::string::npos, out.find("mesh 'skinned' has no group 3, that fragment is not drawn")) << out;
    // Covers the three refused Render calls together.
    EXPECT_EQ(0, this->gfx->GetNumDraws());
    renderer.End();
    // The first End already closed the bracket, so a second one without a Begin is an assertion.
    EXPECT_ENGINE_DEATH(renderer.End(), "expression: this->inBegin");
}
}
