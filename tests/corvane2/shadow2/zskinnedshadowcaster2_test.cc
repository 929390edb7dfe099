/*
 * Tests the caster that deforms its shadow mesh with a skeleton. SetCharSkeleton only marks the
 * skeleton as new; the next SetupShadowVolume skins the vertices, brings faces and flags up to
 * date and writes the volume. The results are read back from the skinned mesh's vertex memory,
 * from the face data and from the count of skin updates.
 */
#include "shadow2/zskinnedshadowcaster2.h"

#include <gtest/gtest.h>

#include "character/zcharskeleton.h"
#include "shadowfixture.h"
#include "support/testenv.h"

namespace
{
// Supplies a skeleton of two joints, where joint 0 stays put and joint 1 moves by 2 along z, and
// the skinned cube written to a mesh file.
class SkinnedCasterTest : public shadowtest::ShadowTest
{
protected:
    void SetUp() override
    {
        ShadowTest::SetUp();
        // The joints have to exist before GetJoint(1) can be given its matrix.
        this->skeleton.BeginJoints(2);
        matrix44 up;
        up.set_translation(vector3(0, 0, 2));
        this->skeleton.GetJoint(1).SetSkinMatrix44(up);
        this->path = this->WriteMesh("skin.zvx2", shadowtest::SkinnedCube());
    }

    // the position of the skinned shadow mesh's vertex k (both copies must agree)
    vector3 Skinned(zSkinnedShadowCaster2* caster, int k)
    {
        // Each source vertex becomes two of 4 floats, a position and a marker that is 0 in the
        // first copy and 1 in the second. Vertex 7 therefore starts at float 56.
        const float* v = &static_cast<meshtest::MemMesh*>(caster->GetSkinnedMesh())->vertexData[size_t(8 * k)];
        EXPECT_EQ(v[0], v[4]);
        EXPECT_EQ(v[1], v[5]);
        EXPECT_EQ(v[2], v[6]);
        EXPECT_EQ(0.0f, v[3]);
        EXPECT_EQ(1.0f, v[7]);
        return vector3(v[0], v[1], v[2]);
    }

    // Has to outlive the volume setup, since skinning happens there and not in SetCharSkeleton.
    zCharSkeleton skeleton;
    std::string path;
};

TEST_F(SkinnedCasterTest, TheShadowMeshStartsInTheBindPoseWithTheCubesVolume)
{
    auto* caster = this->LoadCaster<zSkinnedShadowCaster2>(zShadowServer2::Skinned, this->path);
    zMesh2* mesh = caster->GetSkinnedMesh();
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(zMesh2::SystemMemory | zMesh2::NeedsVertexShader, mesh->GetVertexUsage());
    EXPECT_EQ(zMesh2::CpuOnly, mesh->GetIndexUsage());
    // Two copies of each of the cube's 8 corners.
    EXPECT_EQ(16, mesh->GetNumVertices());
    EXPECT_TRUE(this->Skinned(caster, 7).isequal(vector3(1, 1, 1), 0.0f));

    const zLight light = shadowtest::Light(zLight::Directional, vector3(0, 0, 1));
    caster->SetupShadowVolume(light, light.GetTransform());
    EXPECT_EQ(0, caster->GetNumSkinUpdates()) << "no skeleton yet";
    // Z-fail: 4 silhouette edges of 6 indices, plus 12 faces of 3 for the caps. Z-pass below
    // leaves out the 36.
    EXPECT_EQ(24 + 36, caster->GetDrawNumIndices());
    this->shadow->SetUseZFail(false);
    caster->SetupShadowVolume(light, light.GetTransform());
    EXPECT_EQ(24, caster->GetDrawNumIndices());
    caster->RenderShadowVolume();
    ASSERT_EQ(1u, this->gfx->indexedDraws.size());
    EXPECT_EQ(mesh, this->gfx->indexedDraws[0].vertexMesh);
    caster->Release();
}

TEST_F(SkinnedCasterTest, TwoJointsMoveTheirVerticesByTheirWeights)
{
    auto* caster = this->LoadCaster<zSkinnedShadowCaster2>(zShadowServer2::Skinned, this->path);
    caster->SetCharSkeleton(&this->skeleton);
    const zLight light = shadowtest::Light(zLight::Directional, vector3(0, 0, 1));
    caster->SetupShadowVolume(light, light.GetTransform());
    EXPECT_TRUE(this->Skinned(caster, 0).isequal(vector3(-1, -1, -1), 0.0f)) << "joint 0 stays";
    EXPECT_TRUE(this->Skinned(caster, 4).isequal(vector3(-1, -1, 3), 1e-6f)) << "joint 1 moved up by 2";
    // Joint 0 would leave z at 1 and joint 1 lift it to 3: 0.5 * 1 + 0.5 * 3 = 2.
    EXPECT_TRUE(this->Skinned(caster, 7).isequal(vector3(1, 1, 2), 1e-6f)) << "half of each";
    // the faces follow the skinned positions: face 2 (+z) starts at corner 4
    EXPECT_TRUE(caster->GetFace(2).point.isequal(vector3(-1, -1, 3), 1e-6f));
    caster->Release();
}

TEST_F(SkinnedCasterTest, ASkeletonSetTwiceBetweenTwoVolumesIsSkinnedOnce)
{
    auto* caster = this->LoadCaster<zSkinnedShadowCaster2>(zShadowServer2::Skinned, this->path);
    const zLight light = shadowtest::Light(zLight::Directional, vector3(0, 0, 1));
    caster->SetCharSkeleton(&this->skeleton);
    caster->SetCharSkeleton(&this->skeleton);
    caster->SetupShadowVolume(light, light.GetTransform());
    EXPECT_EQ(1, caster->GetNumSkinUpdates());
    caster->SetupShadowVolume(light, light.GetTransform());
    EXPECT_EQ(1, caster->GetNumSkinUpdates()) << "unchanged skeleton";
    // The pointer is the same, but setting it again still asks for a new skinning; that is how a
    // caller announces moved joints.
    caster->SetCharSkeleton(&this->skeleton);
    caster->SetupShadowVolume(light, light.GetTransform());
    EXPECT_EQ(2, caster->GetNumSkinUpdates());
    caster->Release();
}

TEST_F(SkinnedCasterTest, AReskinRefreshesTheFlagsEvenWhenTheLightStaysPut)
{
    auto* caster = this->LoadCaster<zSkinnedShadowCaster2>(zShadowServer2::Skinned, this->path);
    // a point light at height 2: above the bind-pose +z face, below it once joint 1 moved up
    const zLight light = shadowtest::Light(zLight::Point, vector3(0, 0, 2));
    caster->SetupShadowVolume(light, light.GetTransform());
    EXPECT_FALSE(caster->GetFace(2).flag);
    // Light and transform are identical in both calls, so the new skin alone has to trigger the
    // recomputation.
    caster->SetCharSkeleton(&this->skeleton);
    caster->SetupShadowVolume(light, light.GetTransform());
    // Face 2 now has corners (-1, -1, 3), (1, -1, 3) and (1, 1, 2), with a normal along (0, 2, 4).
    // From its first corner the light lies at (1, 1, -1), and the dot product 2 - 4 = -2 is
    // negative: turned away.
    EXPECT_TRUE(caster->GetFace(2).flag);
    caster->Release();
}

TEST_F(SkinnedCasterTest, AMeshWithoutSkinDataCannotCastASkinnedShadow)
{
    // This cube has positions but neither weights nor joint indices.
    const std::string plain = this->WriteMesh("plain.zvx2", shadowtest::Cube());
    auto* caster = static_cast<zSkinnedShadowCaster2*>(this->shadow->NewShadowCaster(zShadowServer2::Skinned, ""));
    caster->SetFilename(plain.c_str());
    EXPECT_ENGINE_DEATH(caster->Load(), "Error loading shadow skin mesh '.*plain.zvx2'!");
    // The same caster is pointed at a file that does not exist; a missing file and missing skin
    // data give the same error.
    caster->SetFilename((this->dir + "/missing.zvx2").c_str());
    EXPECT_ENGINE_DEATH(caster->Load(), "Error loading shadow skin mesh '.*missing.zvx2'!");
    caster->Release();
}

TEST_F(SkinnedCasterTest, ANullSkeletonIsAnAssertion)
{
    auto* caster = this->LoadCaster<zSkinnedShadowCaster2>(zShadowServer2::Skinned, this->path);
    // Null is rejected on setting, before any volume is built.
    EXPECT_ENGINE_DEATH(caster->SetCharSkeleton(nullptr), "skel");
    caster->Release();
}
}
