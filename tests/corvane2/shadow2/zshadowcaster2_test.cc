#include "shadow2/zshadowcaster2.h"

#include <gtest/gtest.h>

#include <map>

#include "shadow2/zstaticshadowcaster2.h"
#include "shadowfixture.h"
#include "support/testenv.h"

namespace
{
using shadowtest::ShadowTest;

using CasterTest = ShadowTest;

// the written index list of the caster's shared index buffer
const uint16_t* WrittenIndices(zShadowCaster2* caster)
{
    return static_cast<meshtest::MemMesh*>(caster->GetIndexBuffer())->indexData.data();
}

// the silhouette of the source mesh for a directional light: edges between a face turned
// away from the light and one turned towards it, and border edges of an open mesh
std::set<std::pair<int, int>> ExpectedSilhouette(zShadowCaster2* caster, const meshtest::MeshData& m)
{
    std::set<std::pair<int, int>> edges;
    for (const zMeshEdge& e : m.edges)
    {
        const bool border = (zMeshEdge::NoFace == e.face1);
        if (border || (caster->GetFace(e.face0).flag != caster->GetFace(e.face1).flag))
        {
            edges.insert({std::min(e.vertex0, e.vertex1), std::max(e.vertex0, e.vertex1)});
        }
    }
    return edges;
}

struct VolumeCase
{
    const char* name;
    meshtest::MeshData (*mesh)();
    zLight::Type type;
    vector3 light;
    int sideEdges;      // silhouette edges, 6 indices each
    int flaggedFaces;   // faces turned away from the light: the front cap
};

meshtest::MeshData CubeMesh() { return shadowtest::Cube(); }
meshtest::MeshData SquareMesh() { return shadowtest::Square(); }
meshtest::MeshData SoupMesh() { return shadowtest::TriangleSoup(3); }

const VolumeCase VolumeCases[] = {
    {"cube, light along z: the four edges around the +z face", CubeMesh, zLight::Directional, {0, 0, 1}, 4, 2},
    {"cube, light along the diagonal: a hexagon", CubeMesh, zLight::Directional, {1, 1, 1}, 6, 6},
    {"cube, point light beside -x: the four edges around -x", CubeMesh, zLight::Point, {-5, 0, 0}, 4, 10},
    {"open square lit from behind: every border edge", SquareMesh, zLight::Directional, {0, 0, 1}, 4, 2},
    {"open square lit from the front: every border edge", SquareMesh, zLight::Directional, {0, 0, -1}, 4, 0},
    {"triangle soup: three border edges per triangle", SoupMesh, zLight::Directional, {0, 0, -1}, 9, 0},
};

TEST_F(CasterTest, VolumesHoldTheSilhouetteSidesAndInZFailModeBothCaps)
{
    int n = 0;
    for (const VolumeCase& c : VolumeCases)
    {
        SCOPED_TRACE(c.name);
        const meshtest::MeshData m = c.mesh();
        const std::string path = this->WriteMesh("m" + std::to_string(n++) + ".zvx2", m);
        auto* caster = this->LoadCaster<zStaticShadowCaster2>(zShadowServer2::Static, path);
        const zLight light = shadowtest::Light(c.type, c.light);
        const int numFaces = m.NumTriangles();

        // Z-fail: sides, then the back cap (faces towards the light, extruded copies),
        // then the front cap (faces turned away)
        this->shadow->SetUseZFail(true);
        caster->SetupShadowVolume(light, light.GetTransform());
        int flagged = 0;
        for (int f = 0; f < numFaces; f++)
        {
            flagged += caster->GetFace(f).flag ? 1 : 0;
        }
        EXPECT_EQ(c.flaggedFaces, flagged);
        const int sides = 6 * c.sideEdges;
        ASSERT_EQ(sides + 3 * numFaces, caster->GetDrawNumIndices());
        const uint16_t* written = WrittenIndices(caster);
        EXPECT_EQ(ExpectedSilhouette(caster, m), shadowtest::SideEdges(written, sides));
        const uint16_t* cap = written + sides;
        for (int f = 0; f < numFaces; f++)
        {
            if (!caster->GetFace(f).flag)
            {
                const uint16_t* t = &m.indices[size_t(3 * f)];
                EXPECT_EQ(2 * t[0] + 1, cap[0]);
                EXPECT_EQ(2 * t[2] + 1, cap[1]) << "the cap's winding is reversed";
                EXPECT_EQ(2 * t[1] + 1, cap[2]);
                cap += 3;
            }
        }
        for (int f = 0; f < numFaces; f++)
        {
            if (caster->GetFace(f).flag)
            {
                const uint16_t* t = &m.indices[size_t(3 * f)];
                EXPECT_EQ(2 * t[0], cap[0]);
                EXPECT_EQ(2 * t[2], cap[1]);
                EXPECT_EQ(2 * t[1], cap[2]);
                cap += 3;
            }
        }

        // Z-pass: the sides alone
        this->shadow->SetUseZFail(false);
        caster->SetupShadowVolume(light, light.GetTransform());
        EXPECT_EQ(sides, caster->GetDrawNumIndices());
        EXPECT_EQ(ExpectedSilhouette(caster, m), shadowtest::SideEdges(WrittenIndices(caster), sides));

        // the graphics server draws the shadow mesh's group through the index buffer
        caster->RenderShadowVolume();
        ASSERT_FALSE(this->gfx->indexedDraws.empty());
        const shadowtest::ShadowDevice::IndexedDraw& d = this->gfx->indexedDraws.back();
        EXPECT_EQ(caster->GetShadowMesh(), d.vertexMesh);
        EXPECT_EQ(caster->GetIndexBuffer(), d.indexMesh);
        EXPECT_EQ(0, d.firstVertex);
        EXPECT_EQ(2 * m.NumVertices(), d.numVertices);
        EXPECT_EQ(0, d.firstIndex);
        EXPECT_EQ(sides, d.numIndices);
        caster->Release();
    }
}

// A Z-fail volume of a closed mesh is itself a closed surface wound one way: every directed
// edge of its triangles is met exactly once the other way round by a neighbour. The caps are
// pinned above, so a side quad wound the wrong way shows here as an edge met in its own
// direction (the stencil counts of such a side would cancel instead of adding up).
TEST_F(CasterTest, TheZFailVolumeOfAClosedMeshIsClosedAndWoundOneWay)
{
    int n = 0;
    for (const VolumeCase& c : VolumeCases)
    {
        if (c.mesh != CubeMesh)
        {
            continue;
        }
        SCOPED_TRACE(c.name);
        const meshtest::MeshData m = c.mesh();
        auto* caster = this->LoadCaster<zStaticShadowCaster2>(zShadowServer2::Static,
                                                               this->WriteMesh("c" + std::to_string(n++) + ".zvx2", m));
        this->shadow->SetUseZFail(true);
        const zLight light = shadowtest::Light(c.type, c.light);
        caster->SetupShadowVolume(light, light.GetTransform());
        const int numIndices = caster->GetDrawNumIndices();
        ASSERT_EQ(6 * c.sideEdges + 3 * m.NumTriangles(), numIndices);
        const uint16_t* written = WrittenIndices(caster);
        std::map<std::pair<int, int>, int> directed;
        for (int t = 0; t + 3 <= numIndices; t += 3)
        {
            for (int k = 0; k < 3; k++)
            {
                directed[{written[t + k], written[t + (k + 1) % 3]}]++;
            }
        }
        for (const auto& [edge, count] : directed)
        {
            EXPECT_EQ(1, count) << "edge " << edge.first << "-" << edge.second << " runs the same way twice";
            const auto back = directed.find({edge.second, edge.first});
            EXPECT_TRUE(back != directed.end() && 1 == back->second)
                << "edge " << edge.first << "-" << edge.second << " is not met the other way round";
        }
        caster->Release();
    }
}

TEST_F(CasterTest, FaceNormalsAreUnitLengthAndPointOutOfTheCube)
{
    const std::string path = this->WriteMesh("cube.zvx2", shadowtest::Cube());
    auto* caster = this->LoadCaster<zStaticShadowCaster2>(zShadowServer2::Static, path);
    ASSERT_EQ(12, caster->GetNumFaces());
    const vector3 outward[6] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
    for (int f = 0; f < 12; f++)
    {
        SCOPED_TRACE(f);
        EXPECT_TRUE(caster->GetFace(f).normal.isequal(outward[f / 2], 1e-6f));
        EXPECT_FALSE(caster->GetFace(f).flag) << "no light seen yet";
    }
    EXPECT_TRUE(caster->GetFace(2).point.isequal(vector3(-1, -1, 1), 0.0f)) << "the triangle's first vertex";
    caster->Release();
}

TEST_F(CasterTest, AStaticCasterRecomputesItsFlagsOnlyWhenTheLightMovesMoreThanATolerance)
{
    const std::string path = this->WriteMesh("cube.zvx2", shadowtest::Cube());
    auto* caster = this->LoadCaster<zStaticShadowCaster2>(zShadowServer2::Static, path);
    // a point light just below the plane of the +z face (faces 2 and 3): the face is turned
    // away from it; a light just above the plane sees it
    const vector3 below(0.0f, 0.0f, 1.0f - 0.0003f);
    zLight light = shadowtest::Light(zLight::Point, below);
    caster->SetupShadowVolume(light, light.GetTransform());
    ASSERT_TRUE(caster->GetFace(2).flag);

    const vector3 nudged(0.0f, 0.0f, 1.0f + 0.0002f);
    light = shadowtest::Light(zLight::Point, nudged);
    caster->SetupShadowVolume(light, light.GetTransform());
    EXPECT_TRUE(caster->GetFace(2).flag) << "a move of 0.0005 keeps the flags";

    const vector3 moved(0.0f, 0.0f, 1.0f + 0.0017f);
    light = shadowtest::Light(zLight::Point, moved);
    caster->SetupShadowVolume(light, light.GetTransform());
    EXPECT_FALSE(caster->GetFace(2).flag) << "a move of 0.002 recomputes them";

    // the same place as a directional light is another light: its type changed
    light = shadowtest::Light(zLight::Directional, vector3(0, 0, 1));
    caster->SetupShadowVolume(light, light.GetTransform());
    EXPECT_TRUE(caster->GetFace(2).flag);
    caster->Release();
}

TEST_F(CasterTest, ASpotLightReachingACasterIsFatal)
{
    const std::string path = this->WriteMesh("cube.zvx2", shadowtest::Cube());
    auto* caster = this->LoadCaster<zStaticShadowCaster2>(zShadowServer2::Static, path);
    const zLight light = shadowtest::Light(zLight::Spot, vector3(0, 0, 5));
    EXPECT_ENGINE_DEATH(caster->SetupShadowVolume(light, light.GetTransform()),
                        "zShadowCaster2::UpdateFaceLitFlags\\(\\): unsupported light type!");
    caster->Release();
}

TEST_F(CasterTest, AnOpenMeshBeyondFourTimesItsIndicesGetsABufferForItsWholeVolume)
{
    // every triangle of a soup has three border edges: 18 side indices and 3 cap indices per
    // triangle, more than the 12 per triangle that four times the indices would hold
    const meshtest::MeshData m = shadowtest::TriangleSoup(40);
    const std::string path = this->WriteMesh("soup.zvx2", m);
    auto* caster = this->LoadCaster<zStaticShadowCaster2>(zShadowServer2::Static, path);
    EXPECT_EQ(6 * 120 + 120, caster->GetIndexBuffer()->GetNumIndices());
    const zLight light = shadowtest::Light(zLight::Directional, vector3(0, 0, 1));
    caster->SetupShadowVolume(light, light.GetTransform());
    EXPECT_EQ(21 * 40, caster->GetDrawNumIndices()) << "the whole volume";
    EXPECT_EQ(m.edges.size(), shadowtest::SideEdges(WrittenIndices(caster), 18 * 40).size());
    caster->Release();
}

TEST_F(CasterTest, ACubeKeepsFourTimesItsIndicesWhichItsVolumeNeverExceeds)
{
    const std::string path = this->WriteMesh("cube.zvx2", shadowtest::Cube());
    auto* caster = this->LoadCaster<zStaticShadowCaster2>(zShadowServer2::Static, path);
    EXPECT_EQ(4 * 36, caster->GetIndexBuffer()->GetNumIndices());
    caster->Release();
}

TEST_F(CasterTest, AnIndexBufferTooSmallForTheVolumeIsFilledWithWholeTrianglesAndNoFurther)
{
    // an index buffer of the casters' name made elsewhere with room for 10 indices
    const meshtest::MeshData m = shadowtest::TriangleSoup(2);
    const std::string path = this->WriteMesh("soup.zvx2", m);
    zMesh2* small = this->gfx->NewMesh((path + "_ib").c_str());
    small->SetNumIndices(10);
    ASSERT_TRUE(small->Load());
    auto* caster = this->LoadCaster<zStaticShadowCaster2>(zShadowServer2::Static, path);
    ASSERT_EQ(small, caster->GetIndexBuffer());
    const zLight light = shadowtest::Light(zLight::Directional, vector3(0, 0, 1));
    caster->SetupShadowVolume(light, light.GetTransform());
    EXPECT_EQ(9, caster->GetDrawNumIndices()) << "three whole triangles of the 42 indices";
    EXPECT_EQ(1u, shadowtest::SideEdges(WrittenIndices(caster), 6).size());
    caster->Release();
    small->Release();
}
}
