// Binary mesh files ("zvx2"): the header, then vertices, indices and edges in the calling order
// of the mesh classes, with both index sizes and with components dropped.
#include "meshfuzz.h"

#include "gfx2/zmesh2.h"
#include "gfx2/zzvx2loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteInput(data, size, "mesh.zvx2");
    fuzz::Engine engine(fuzz::Engine::Shared);
    return fuzz::Run([&] {
        // every component as 16-bit indices; positions and first uv alone as 32-bit indices
        zZvx2Loader all;
        fuzz::ReadMesh(all, path, zMeshLoader::Index16, zMesh2::AllComponents);
        zZvx2Loader some;
        fuzz::ReadMesh(some, path, zMeshLoader::Index32, zMesh2::Coord | zMesh2::Uv0);
    });
}
