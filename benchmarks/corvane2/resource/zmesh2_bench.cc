// Loading a 50,000-triangle "zvx2" mesh as a resource, against reading the same file's bytes
// through the file server: the cost of the reader and the mesh on top of the disk read.
#include "gfx2/zmesh2.h"

#include <benchmark/benchmark.h>

#include "support/filebench.h"
#include "support/ratiomain.h"
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "corvane2/gfx2/meshfixture.h"
#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "resource/zresourceserver.h"

namespace
{
// A 126 x 200 grid of quads (50,400 triangles) with normals and uv0, in two groups.
meshtest::MeshData Grid()
{
    const int cols = 126, rows = 200;
    meshtest::MeshData m;
    m.components = zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0;
    for (int z = 0; z <= rows; z++)
    {
        for (int x = 0; x <= cols; x++)
        {
            const float v[8] = {float(x), 0.01f * float((x * z) % 7), float(z), 0, 1, 0,
                                float(x) / cols, float(z) / rows};
            m.vertices.insert(m.vertices.end(), v, v + 8);
        }
    }
    meshtest::AddGridTriangles(m, cols, rows);
    const int half = m.NumTriangles() / 2;
    m.groups = {{0, m.NumVertices(), 0, half, 0, 0}, {0, m.NumVertices(), half, m.NumTriangles() - half, 0, 0}};
    return m;
}

// A vector whose new elements are left as they are: the reader writes every byte of a mesh
// buffer, so clearing it first would time a fill no device makes.
template<class T> struct UninitialisedAllocator : std::allocator<T>
{
    template<class U> struct rebind
    {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template<class U> UninitialisedAllocator(const UninitialisedAllocator<U>&) {}
    template<class U> void construct(U* p) { ::new (static_cast<void*>(p)) U; }
};

// the tests' mesh of process memory, its buffers kept from load to load as a device keeps them
// and not cleared
using BenchMesh = meshtest::MemMeshOf<UninitialisedAllocator>;

// the device-less graphics server of the tests, making BenchMesh objects
class BenchDevice : public meshtest::MeshDevice
{
public:
    BenchDevice() { this->meshClass = "zbenchmesh"; }
};
}

z_implement_class(zbenchmesh, BenchMesh, "zmesh2", nullptr)
z_implement_class(zbenchdevice, BenchDevice, "zgfxserver2", nullptr)

namespace
{
// a kernel with a resource server, a device-less graphics server and the grid written to a
// temporary file
struct World
{
    World()
    {
        meshtest::AddTestClasses(&this->ks);
        this->ks.AddModule("zbenchmesh", zbenchmesh_init, zbenchmesh_new);
        this->ks.AddModule("zbenchdevice", zbenchdevice_init, zbenchdevice_new);
        this->rs = static_cast<zResourceServer*>(this->ks.New("zresourceserver", "/sys/servers/resource"));
        this->gfx = static_cast<zGfxServer2*>(this->ks.New("zbenchdevice", "/sys/servers/gfx"));
    }

    zKernelServer ks;
    zResourceServer* rs = nullptr;
    zGfxServer2* gfx = nullptr;
    benchsupport::TempFile file{"corvane2_grid_bench.zvx2", meshtest::ToZvx2(Grid())};
};

World& TheWorld()
{
    static World* world = new World;
    return *world;
}

void BM_LoadZvx2Mesh(benchmark::State& state)
{
    World& w = TheWorld();
    auto* mesh = static_cast<BenchMesh*>(w.gfx->NewMesh(w.file.path.c_str()));
    mesh->SetFilename(w.file.path.c_str());
    for (auto _ : state)
    {
        if (!mesh->Load())
        {
            state.SkipWithError("the grid did not load");
            break;
        }
        benchmark::DoNotOptimize(mesh->vertexData.data());
        mesh->Unload();
    }
    mesh->Release();
    state.SetBytesProcessed(int64_t(state.iterations()) * w.file.size);
}
BENCHMARK(BM_LoadZvx2Mesh)->Unit(benchmark::kMicrosecond);

void BM_ReadSameBytes(benchmark::State& state)
{
    benchsupport::ReadFileBytes(state, TheWorld().file);
}
BENCHMARK(BM_ReadSameBytes)->Unit(benchmark::kMicrosecond);
}

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS(
    {"zvx2 mesh load vs reading the file's bytes", "BM_LoadZvx2Mesh", "BM_ReadSameBytes", benchratio::Throughput, 0.5})
