#pragma once
// A kernel with the variable server, a device-less graphics server (its transforms are what the
// emitters read of it) and an opened particle server; an emitter mesh whose buffers live in
// memory; a hand-made curve table; and a vertex sink that keeps what an emitter writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "corvane2/kernel/kernelfixture.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/zmesh2.h"
#include "particle/zparticleserver2.h"

class zClass;
class zKernelServer;
// the module functions of "zparticletestmesh", for other test folders' kernels
bool zparticletestmesh_init(zClass* cl, zKernelServer* ks);
zRoot* zparticletestmesh_new();

namespace particletest
{
// script class "zparticletestmesh": vertices (position, normal) and indices in memory
class MemoryMesh : public zMesh2
{
public:
    float* LockVertices() override { return this->vertices.empty() ? nullptr : this->vertices.data(); }
    uint16_t* LockIndices() override { return this->indices.empty() ? nullptr : this->indices.data(); }
    // one group over all indices; the vertices are 6 floats wide
    void Fill(const std::vector<float>& verts, const std::vector<uint16_t>& idx);

    std::vector<float> vertices;
    std::vector<uint16_t> indices;
};

// the sampled curve table, every column 0 until set
struct CurveTable
{
    // the column's value in rows from .. to (inclusive)
    void Set(zParticle2Emitter::CurveType column, float value, int from = 0,
             int to = zParticle2Emitter::CurveSamples - 1);
    float values[zParticle2Emitter::CurveTableSize] = {};
};

// keeps every vertex written, in order, and the counts each draw got
class RecordingSink : public zParticle2Emitter::VertexSink
{
public:
    explicit RecordingSink(int room = 600);
    void Begin(float*& vertexPointer, int& maxVertices) override;
    void Swap(int numVertices, float*& vertexPointer) override;
    void End(int numVertices) override;
    // float f of vertex v of everything drawn
    float At(int v, int f) const { return this->drawn[v * zParticle2Emitter::FloatsPerVertex + f]; }
    int NumVertices() const { return static_cast<int>(this->drawn.size()) / zParticle2Emitter::FloatsPerVertex; }

    std::vector<float> buffer;
    std::vector<float> drawn;
    std::vector<int> draws;  // vertices per Swap or End

private:
    void Keep(int numVertices);
    int room;
};

class ParticleTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // an emitter of the server over the mesh and table: valid, emitting from the origin, with
    // the time manipulator, mass and velocity factor at 1
    zParticle2Emitter* NewEmitter();
    // a mesh of one vertex at the origin with an upward normal
    MemoryMesh* mesh = nullptr;
    CurveTable table;
    zGfxServer2* gfx = nullptr;
    zParticleServer2* server = nullptr;
};
}
