#pragma once
// A kernel with a device-less graphics server that records indexed draws, and a shadow server.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gfx2/zlight.h"
#include "gfx2/zshader2.h"
#include "meshtestbase.h"
#include "shadowmeshes.h"
#include "shadow2/zshadowserver2.h"

namespace shadowtest
{
// the source edges (vertex pairs, lower first) of the side quads in a written index list
std::set<std::pair<int, int>> SideEdges(const uint16_t* indices, int numSideIndices);

// A shader that loads without a device, reports its number of passes and writes its calls
// (and the values of the parameters the shadow server sets) to a log.
class TestShader : public zShader2
{
public:
    ~TestShader() override { this->Unload(); }
    bool LoadResource() override
    {
        this->SetState(this->fail ? Unloaded : Valid);
        return !this->fail;
    }
    void UnloadResource() override { this->SetState(Unloaded); }
    void SetInt(zShaderState::Param p, int val) override { this->ints[p] = val; }
    void SetFloat(zShaderState::Param p, float val) override { this->floats[p] = val; }
    void SetVector3(zShaderState::Param p, const vector3& val) override { this->vectors[p] = val; }
    int Begin(bool saveState) override
    {
        this->log->push_back(saveState ? "begin saving" : "begin");
        return this->numPasses;
    }
    void BeginPass(int pass) override { this->log->push_back("pass " + std::to_string(pass)); }
    void EndPass() override { this->log->push_back("end pass"); }
    void End() override { this->log->push_back("end"); }

    std::vector<std::string>* log = nullptr;  // the device's; set by the device
    int numPasses = 1;
    bool fail = false;
    std::map<int, int> ints;
    std::map<int, float> floats;
    std::map<int, vector3> vectors;
};

// A device-less graphics server that records its indexed draws with their ranges; its shaders
// are TestShader objects, and its stencil bits and adapter can be set.
class ShadowDevice : public meshtest::MeshDevice
{
public:
    zShader2* NewShader(const char* rsrcName) override
    {
        auto* shader = static_cast<TestShader*>(this->NewDeviceResource("ztestshader", rsrcName, zResource::Shader));
        shader->log = &this->calls;
        return shader;
    }
    int GetNumStencilBits() const override { return this->stencilBits; }
    void SetDeviceIdentifier(DeviceIdentifier id) { this->deviceIdentifier = id; }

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
        this->calls.push_back("draw");
        this->indexedDraws.push_back({this->vertexMesh, this->indexMesh, this->GetVertexRangeFirst(),
                                      this->GetVertexRangeNum(), this->GetIndexRangeFirst(),
                                      this->GetIndexRangeNum()});
    }
    zMesh2* vertexMesh = nullptr;
    zMesh2* indexMesh = nullptr;
    std::vector<IndexedDraw> indexedDraws;
    std::vector<std::string> calls;  // shader protocol and draws, in order
    int stencilBits = 8;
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
