// The skin shape node on the device: a skinned mesh posed by its skin animator's character and
// drawn through the scene server with the sample render path's skin effect, the joint palette
// reaching the vertex shader as the "JointPalette" matrix array.
//
// The fixture is two arms on one skeleton of five joints: root (at the origin), elbow (one unit
// up) and tip (one unit above the elbow); root2 (at x = 2.5) and elbow2 (one unit up). The mesh
// has a group per arm of two boxes, the lower box (y 0..1) bound to the root and the upper box
// (y 1..2) to the elbow: group 0 at x = 0 with the palette {root, elbow}, group 1 at x = 2.5
// whose upper box names slot 71 of a full palette of 72 slots (elbow2; every other slot root2).
// Clip 0 "rest" holds the bind pose; clip 1 "bend" turns both elbows by 90 degrees about z, so
// the upper boxes lie along -x from their elbows. Group 2 is one box at x = -2.5 on the elbow's
// slot whose weights are all 0.
#include "scene/zskinshapenode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "character/zcharacter2.h"
#include "corvane2/gfx2/meshfixture.h"
#include "script/zpersistserver.h"
#include "sceneframefixture.h"
#include "variable/zvariableserver.h"

namespace
{
const float ArmColor[3] = {0.9f, 0.3f, 0.1f};
// where group 1 stands
const float SecondArmX = 2.5f;
// where group 2's box stands
const float UnweightedX = -2.5f;

// the shading of the skin effect for a posed surface normal
float Shade(const vector3& normal)
{
    vector3 light(0.3f, 0.8f, 0.5f);
    light.norm();
    return 0.6f + 0.4f * std::max(0.0f, dot(normal, light));
}

class SkinShapeNodeRenderTest : public scenegl::SceneFrameTest
{
protected:
    void SetUp() override
    {
        SceneFrameTest::SetUp();
        if (!this->ks->Lookup("/usr"))
        {
            this->ks->New("zroot", "/usr");
        }
        // looking at the arm from the front and a little above, so that top faces show
        this->cameraMatrix = matrix44();
        this->cameraMatrix.set_translation(vector3(1.0f, 2.5f, 7.0f));
        this->cameraMatrix.lookat(vector3(1.0f, 1.0f, 0.0f), vector3(0.0f, 1.0f, 0.0f));
        matrix44 view = this->cameraMatrix;
        view.invert_affine();
        this->gfx->SetTransform(zGfxServer2::View, view);
    }

    void TearDown() override
    {
        if (this->arm)
        {
            // the character goes with its context, as when the framework drops a drawn object
            this->arm->RenderContextDestroyed(this->context);
            this->arm->Release();
        }
        SceneFrameTest::TearDown();
    }

    // the arm's mesh, animation and object script in the test's folder; loads it to /usr/arm
    // and gives it a render context
    void LoadArm()
    {
        meshtest::MeshData m = meshtest::SkinnedMesh();
        for (float x : {0.0f, SecondArmX})
        {
            meshtest::BeginGroup(m);
            const float lower[2][3] = {{x - 0.2f, 0.0f, -0.2f}, {x + 0.2f, 1.0f, 0.2f}};
            const float upper[2][3] = {{x - 0.2f, 1.0f, -0.2f}, {x + 0.2f, 2.0f, 0.2f}};
            meshtest::AddSkinnedBox(m, lower[0], lower[1], 0);
            meshtest::AddSkinnedBox(m, upper[0], upper[1], (0.0f == x) ? 1 : 71);
        }
        // group 2: a box on the elbow's slot that no joint carries (its weights are all 0)
        meshtest::BeginGroup(m);
        const float unweighted[2][3] = {{UnweightedX - 0.2f, 1.0f, -0.2f}, {UnweightedX + 0.2f, 2.0f, 0.2f}};
        meshtest::AddSkinnedBox(m, unweighted[0], unweighted[1], 0, 0.0f);
        const std::string mesh = this->Write("arm.z3d2", meshtest::ToZ3d2(m));
        // curves of the five joints by group: every one held at the bind pose, except, in
        // "bend", the two elbows' rotations, keyed at 90 degrees about z
        const float bindY[5] = {0.0f, 1.0f, 1.0f, 0.0f, 1.0f};
        const float bindX[5] = {0.0f, 0.0f, 0.0f, SecondArmX, 0.0f};
        std::string anim = "type zanim2\nnumgroups 2\nnumkeys 4\n";
        for (int g = 0; g < 2; g++)
        {
            anim += (0 == g) ? "group 15 0 1 0 1 0 repeat (Name=rest)\n" : "group 15 0 2 2 0.5 0 repeat (Name=bend)\n";
            for (int j = 0; j < 5; j++)
            {
                anim += "curve linear -1 0 " + std::to_string(bindX[j]) + " " + std::to_string(bindY[j]) + " 0 0\n";
                const bool elbow = (1 == g) && ((1 == j) || (4 == j));
                anim += elbow ? ("curve quat " + std::to_string(j == 1 ? 0 : 1) + " 1 0 0 0 1\n")
                              : std::string("curve quat -1 0 0 0 0 1\n");
                anim += "curve linear -1 0 1 1 1 0\n";
            }
        }
        for (int k = 0; k < 4; k++)
        {
            anim += "key 0 0 0.70710678 0.70710678\n";
        }
        const std::string animFile = this->Write("arm.zanim2", anim);
        std::string palette72;
        for (int b = 0; b < 72; b += 8)
        {
            palette72 += ".setjointindices 1 " + std::to_string(b);
            for (int k = b; k < b + 8; k++)
            {
                palette72 += (71 == k) ? " 4" : " 3";
            }
            palette72 += "\n";
        }
        const std::string script = this->Write(
            "arm.z2",
            "# $parser:ztclserver$ $class:ztransformnode$\n"
            ".setlocalbox 0.5 1 0 3.5 2.5 2.5\n"
            "new zskinanimator skinanimator\nsel skinanimator\n.setanim " +
                animFile +
                "\n.beginjoints 5\n"
                ".setjoint 0 -1 0 0 0 0 0 0 1 1 1 1 root\n"
                ".setjoint 1 0 0 1 0 0 0 0 1 1 1 1 elbow\n"
                ".setjoint 2 1 0 1 0 0 0 0 1 1 1 1 tip\n"
                ".setjoint 3 -1 2.5 0 0 0 0 0 1 1 1 1 root2\n"
                ".setjoint 4 3 0 1 0 0 0 0 1 1 1 1 elbow2\n"
                ".endjoints\n.beginclips 2\n.setclip 0 0 rest\n.setclip 1 1 bend\n.endclips\nsel ..\n"
                "new zskinshapenode skin\nsel skin\n.setlocalbox 0.5 1 0 3.5 2.5 2.5\n"
                ".setvector MatDiffuse 0.9 0.3 0.1 1\n.setshader skin\n.setmesh " +
                mesh +
                "\n.setskinanimator ../skinanimator\n.beginfragments 3\n"
                ".setfraggroupindex 0 0\n.beginjointpalette 0 2\n.setjointindices 0 0 0 1 0 0 0 0 0 0\n"
                ".endjointpalette 0\n"
                ".setfraggroupindex 1 1\n.beginjointpalette 1 72\n" +
                palette72 + ".endjointpalette 1\n"
                ".setfraggroupindex 2 2\n.beginjointpalette 2 1\n.setjointindices 2 0 1 0 0 0 0 0 0 0\n"
                ".endjointpalette 2\n.endfragments\nsel ..\n");
        this->arm = static_cast<zTransformNode*>(this->ks->GetPersistServer()->LoadObject(script.c_str(), "/usr/arm"));
        ASSERT_NE(nullptr, this->arm);
        this->arm->PreloadResources();
        this->context = this->NewContext(this->arm);
        this->context->SetGlobalBox(bbox3(vector3(0.5f, 1.0f, 0.0f), vector3(3.5f, 2.5f, 2.5f)));
        this->attached.push_back(this->context);
    }

    zCharacter2* Character()
    {
        const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName("charPointer");
        zVariable* var = this->context->GetVariableContext().GetVariable(h);
        return var ? static_cast<zCharacter2*>(var->GetObj()) : nullptr;
    }

    // fades clip "bend" in at once, as the framework starts a clip
    void Bend()
    {
        zCharacter2* character = this->Character();
        ASSERT_NE(nullptr, character);
        character->GetClipScheduler().FadeClipWeight(1, this->time, zAnimClipScheduler::FadeIn, 1.0f);
    }

    std::vector<uint32_t> Frame()
    {
        this->time += 0.1f;
        this->RenderFrame();
        return this->ReadPixels(nullptr);
    }

    // whether the pixel shows the arm's front (+z) or top (+y) face with the skin effect's shading
    static bool ArmFace(uint32_t pixel, const vector3& normal)
    {
        const float s = Shade(normal);
        return scenegl::NearColor(pixel, ArmColor[0] * s, ArmColor[1] * s, ArmColor[2] * s, 3);
    }

    static bool Background(uint32_t pixel)
    {
        return scenegl::NearColor(pixel, 0.1f, 0.1f, 0.2f, 3);
    }

    zTransformNode* arm = nullptr;
    zRenderContext* context = nullptr;
};

TEST_F(SkinShapeNodeRenderTest, TheBindPoseDrawsTheMeshAsItIsAndATurnedJointMovesItsLimb)
{
    this->LoadArm();
    const vector3 front(0.0f, 0.0f, 1.0f), up(0.0f, 1.0f, 0.0f);
    // the first frame poses clip 0 at its start: the bind pose
    const std::vector<uint32_t> rest = this->Frame();
    for (float x : {0.0f, SecondArmX})
    {
        SCOPED_TRACE(x);
        EXPECT_TRUE(ArmFace(At(rest, vector3(x, 0.5f, 0.2f)), front)) << scenegl::Rgb(At(rest, vector3(x, 0.5f, 0.2f)));
        EXPECT_TRUE(ArmFace(At(rest, vector3(x, 1.7f, 0.2f)), front)) << scenegl::Rgb(At(rest, vector3(x, 1.7f, 0.2f)));
        EXPECT_TRUE(Background(At(rest, vector3(x - 0.7f, 1.0f, 0.0f))))
            << "nothing left of the elbow: " << scenegl::Rgb(At(rest, vector3(x - 0.7f, 1.0f, 0.0f)));
    }

    this->Bend();
    const std::vector<uint32_t> bent = this->Frame();
    for (float x : {0.0f, SecondArmX})
    {
        SCOPED_TRACE(x);
        EXPECT_TRUE(ArmFace(At(bent, vector3(x, 0.5f, 0.2f)), front)) << "the root's box stays";
        EXPECT_TRUE(Background(At(bent, vector3(x, 1.7f, 0.0f))))
            << "the upper box has left: " << scenegl::Rgb(At(bent, vector3(x, 1.7f, 0.0f)));
        EXPECT_TRUE(ArmFace(At(bent, vector3(x - 0.7f, 1.0f, 0.2f)), front))
            << "the upper box lies left of the elbow: " << scenegl::Rgb(At(bent, vector3(x - 0.7f, 1.0f, 0.2f)));
        // its +x side now faces up: shaded as a top face only when the normals are posed too
        EXPECT_TRUE(ArmFace(At(bent, vector3(x - 0.7f, 1.2f, 0.0f)), up))
            << "the turned side is lit as a top face: " << scenegl::Rgb(At(bent, vector3(x - 0.7f, 1.2f, 0.0f)));
    }
}

TEST_F(SkinShapeNodeRenderTest, AVertexWithoutWeightsStaysWhereTheMeshHasIt)
{
    this->LoadArm();
    this->Frame();
    this->Bend();
    const std::vector<uint32_t> bent = this->Frame();
    // on the turned elbow's slot, but carried by no joint: neither turned nor collapsed
    const uint32_t pixel = At(bent, vector3(UnweightedX, 1.5f, 0.2f));
    EXPECT_TRUE(ArmFace(pixel, vector3(0.0f, 0.0f, 1.0f))) << scenegl::Rgb(pixel);
}

TEST_F(SkinShapeNodeRenderTest, TheDebugViewDrawsTheSkeletonsBonesInTheirColoursAtTheirPose)
{
    this->LoadArm();
    this->scene->SetRenderDebug(true);
    this->Frame();
    this->Bend();
    const std::vector<uint32_t> pixels = this->Frame();
    // bone i of c joints is coloured (1 - x, 1, x) with x = (i + 1) / c: the elbow's bone
    // (0.6, 1, 0.4) from the root, the tip's (0.4, 1, 0.6) from the elbow, which now points to -x
    auto lineNear = [&](const vector3& p, float r, float g, float b) {
        const matrix44& vp = zGfxServer2::Instance()->GetTransform(zGfxServer2::ViewProjection);
        const vector4 clip = vp * vector4(p.x, p.y, p.z, 1.0f);
        const int column = int(std::floor((clip.x / clip.w * 0.5f + 0.5f) * float(Width)));
        const int row = int(std::floor((0.5f - clip.y / clip.w * 0.5f) * float(Height)));
        for (int dy = -2; dy <= 2; dy++)
        {
            for (int dx = -2; dx <= 2; dx++)
            {
                const int x = column + dx, y = row + dy;
                if (x >= 0 && x < Width && y >= 0 && y < Height &&
                    scenegl::NearColor(pixels[size_t(y * Width + x)], r, g, b, 2))
                {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(lineNear(vector3(0.0f, 0.5f, 0.0f), 0.6f, 1.0f, 0.4f)) << "the root to the elbow";
    EXPECT_TRUE(lineNear(vector3(-0.5f, 1.0f, 0.0f), 0.4f, 1.0f, 0.6f)) << "the elbow to the turned tip";
    EXPECT_FALSE(lineNear(vector3(0.0f, 1.5f, 0.0f), 0.4f, 1.0f, 0.6f)) << "no bone where the tip was";
    EXPECT_TRUE(lineNear(vector3(SecondArmX, 0.5f, 0.0f), 0.0f, 1.0f, 1.0f)) << "the second root to its elbow";
}
}
