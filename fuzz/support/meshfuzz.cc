#include "meshfuzz.h"

#include <vector>

#include "gfx2/zmeshloader.h"

namespace fuzz
{
namespace
{
// floats, indices or edges: beyond this a buffer is not made
constexpr int64_t MaxElements = int64_t(1) << 22;
}

void ReadMesh(zMeshLoader& loader, const std::string& path, int indexType, int components)
{
    loader.SetFilename(path.c_str());
    loader.SetIndexType(indexType);
    loader.SetValidVertexComponents(components);
    if (!loader.Open())
    {
        return;
    }
    const int64_t floats = int64_t(loader.GetNumVertices()) * loader.GetVertexWidth();
    // A file that holds none of the components taken has no vertex data to read into: the mesh
    // classes refuse it (they want a position) before reading, and so does the harness. Reading
    // nothing into no buffer stops the engine, and each such stop of a Shared engine left the
    // input's file open: a long run ran out of file descriptors.
    if (floats < 1)
    {
        loader.Close();
        return;
    }
    if (floats <= MaxElements && loader.GetNumIndices() <= MaxElements && loader.GetNumEdges() <= MaxElements)
    {
        for (int i = 0; i < loader.GetNumGroups(); i++)
        {
            Consume(&loader.GetGroupAt(i), sizeof(zMeshGroup));
        }
        std::vector<float> vertices(static_cast<size_t>(floats));
        const int indexBytes = zMeshLoader::Index16 == indexType ? 2 : 4;
        std::vector<uint8_t> indices(size_t(loader.GetNumIndices()) * size_t(indexBytes));
        std::vector<uint8_t> edges(size_t(loader.GetNumEdges()) * 8);
        // edges are read when the mesh has any, as the mesh classes do
        if (loader.ReadVertices(vertices.data(), int(floats * 4)) &&
            loader.ReadIndices(indices.data(), int(indices.size())) && loader.GetNumEdges() > 0)
        {
            loader.ReadEdges(edges.data(), int(edges.size()));
        }
    }
    loader.Close();
}
}
