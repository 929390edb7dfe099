#pragma once
// A kernel with a device-less graphics server that records indexed draws, and a shadow server.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gfx2/zlight.h"
#include "meshtestbase.h"
#include "shadowmeshes.h"
#include "shadow2/zshadowserver2.h"

namespace shadowtest
{
// the source edges (vertex pairs, lower first) of the side quads in a written index list
std::set<std::pair<int, int>> SideEdges(const uint16_t* indices, int numSideIndices);

// A device-less graphics server that records its indexed draws with their ranges.
class ShadowDevice : public meshtest::MeshDevice
{
public:
    struct IndexedDraw
    {
        zMesh2* vertexMesh;
        zMesh2* indexMesh;
        int firstVertex, numVertices, firstIndex, numIndices;
    };
    void SetMesh(zMesh2* vertexMesh, zMesh2* indexMesh) override
    {
        this->vertexMesh = vertexMesh;
        this->indexMesh = indexMesh;
        MeshDevice::SetMesh(vertexMesh, indexMesh);
    }
    void DrawIndexedNS(PrimitiveType primType) override
    {
        EXPECT_EQ(TriangleList, primType);
        this->indexedDraws.push_back({this->vertexMesh, this->indexMesh, this->GetVertexRangeFirst(),
                                      this->GetVertexRangeNum(), this->GetIndexRangeFirst(),
                                      this->GetIndexRangeNum()});
    }
    zMesh2* vertexMesh = nullptr;
    zMesh2* indexMesh = nullptr;
    std::vector<IndexedDraw> indexedDraws;
};

// kernel, resource server, recording graphics server and shadow server
class ShadowTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // writes the mesh as "zvx2" (or "z3d2" when the name ends so) and returns its path
    std::string WriteMesh(const std::string& name, const meshtest::MeshData& m);
    // a loaded caster of the kind over the file, casting group 0
    template<class CASTER> CASTER* LoadCaster(int kind, const std::string& path)
    {
        CASTER* caster = static_cast<CASTER*>(this->shadow->NewShadowCaster(kind, ""));
        caster->SetMeshGroupIndex(0);
        caster->SetFilename(path.c_str());
        EXPECT_TRUE(caster->Load());
        return caster;
    }

    zKernelServer* ks = nullptr;
    zResourceServer* rs = nullptr;
    ShadowDevice* gfx = nullptr;
    zShadowServer2* shadow = nullptr;
    std::string dir;
};
}
