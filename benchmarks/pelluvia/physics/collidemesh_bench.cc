// A 50,000-triangle "zvx2" collide mesh read by the mesh cache and built into an ODE triangle
// mesh (the collider's tree included), against reading the same file's bytes through the file
// server: the cost of a level's collide mesh on top of the disk read. Nearly all of it is the
// collider's tree over the triangles (ODE's own work); the read into the collider's layout is
// measured apart.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <ode/ode.h>

#include "corvane2/gfx2/meshfixture.h"
#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "kernel/zkernelserver.h"
#include "physics/meshcache.h"
#include "physics/meshshape.h"
#include "physics/odelibrary.h"
#include "support/filebench.h"
#include "support/ratiomain.h"

namespace
{
// Rolling ground of 150 x 167 cells (50,100 triangles), positions only, in one group: the shape
// of a level's collide mesh.
meshtest::MeshData Ground()
{
    const int cols = 150, rows = 167;
    meshtest::MeshData m;
    m.components = zMesh2::Coord;
    for (int z = 0; z <= rows; z++)
    {
        for (int x = 0; x <= cols; x++)
        {
            const float height = 0.5f * std::sin(0.1f * float(x)) * std::cos(0.13f * float(z));
            const float v[3] = { 0.5f * float(x), height, 0.5f * float(z) };
            m.vertices.insert(m.vertices.end(), v, v + 3);
        }
    }
    meshtest::AddGridTriangles(m, cols, rows);
    m.groups = { { 0, m.NumVertices(), 0, m.NumTriangles(), 0, 0 } };
    return m;
}

// a kernel (file server), ODE, a space, the mesh cache and the ground written to a temporary file
struct World
{
    World()
    {
        Physics::OdeLibrary::Open();
        this->space = dSimpleSpaceCreate(0);
        this->cache = Physics::MeshCache::Create();
    }

    zKernelServer ks;
    dSpaceID space = 0;
    Ptr<Physics::MeshCache> cache;
    benchsupport::TempFile file{"pelluvia_ground_bench.zvx2", meshtest::ToZvx2(Ground())};
};

World& TheWorld()
{
    static World* world = new World;
    return *world;
}

void BM_CollideMeshIntoTriMesh(benchmark::State& state)
{
    World& w = TheWorld();
    Ptr<Physics::MeshShape> shape = Physics::MeshShape::Create();
    shape->SetFilename(w.file.path.c_str());
    for (auto _ : state)
    {
        // an open cache reads the file once; a fresh one each time, as for a new level
        w.cache->Open();
        if (!shape->Attach(w.space))
        {
            state.SkipWithError("the ground did not attach");
            break;
        }
        shape->Detach();
        w.cache->Close();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * w.file.size);
}
BENCHMARK(BM_CollideMeshIntoTriMesh)->Unit(benchmark::kMicrosecond);

// the mesh file read into the collider's layout alone, without the triangle mesh
void BM_CollideMeshLoad(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state)
    {
        Ptr<Physics::Mesh> mesh = Physics::Mesh::Create();
        mesh->SetFilename(w.file.path.c_str());
        if (!mesh->Load())
        {
            state.SkipWithError("the ground did not load");
            break;
        }
        benchmark::DoNotOptimize(mesh->GetVertices());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * w.file.size);
}
BENCHMARK(BM_CollideMeshLoad)->Unit(benchmark::kMicrosecond);

void BM_ReadSameBytes(benchmark::State& state)
{
    benchsupport::ReadFileBytes(state, TheWorld().file);
}
BENCHMARK(BM_ReadSameBytes)->Unit(benchmark::kMicrosecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({ "zvx2 collide mesh into a trimesh vs reading the file's bytes",
                                      "BM_CollideMeshIntoTriMesh", "BM_ReadSameBytes", benchratio::Throughput, 0.0005 },
                                    { "zvx2 collide mesh read vs reading the file's bytes", "BM_CollideMeshLoad",
                                      "BM_ReadSameBytes", benchratio::Throughput, 0.03 })
