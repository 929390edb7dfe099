/*
 * Common ground of the mesh file readers: it keeps the counts, component masks and groups taken
 * from a file and checks them before a mesh relies on them. Open settles which vertex components
 * are delivered, and CopyVertexComponents packs each vertex accordingly. CheckHeader tests the
 * counts and groups against each other and the file size, CheckIndices and CheckEdges the data
 * once it is in memory. A failed check logs the reason and returns false, leaving the file to be
 * closed through CloseFile or CloseAndFail.
 */
#include "gfx2/zmeshloader.h"

#include <algorithm>
#include <cstdint>

#include "file/zfile.h"
#include "gfx2/zmesh2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"

//------------------------------------------------------------------------------
zMeshLoader::zMeshLoader() :
    file(nullptr),
    indexType(Index16),
    numGroups(0),
    numVertices(0),
    vertexWidth(0),
    fileVertexWidth(0),
    numTriangles(0),
    numIndices(0),
    numEdges(0),
    vertexComponents(0),
    fileVertexComponents(0),
    validVertexComponents(0xFFFF)
{
}

zMeshLoader::~zMeshLoader()
{
    // The file has to be given back before the loader is destroyed; CloseFile does so and clears
    // the pointer.
    z_assert(0 == this->file);
}

//------------------------------------------------------------------------------
bool zMeshLoader::Open()
{
    z_assert(0 != this->fileVertexWidth);
    z_assert(0 != this->fileVertexComponents);
    z_assert(0 != this->validVertexComponents);
    // Only components both present in the file and allowed by the caller are delivered. With file
    // mask 7 (widths 3, 3 and 2) and valid mask 5, the result is mask 5 and a vertex width of 5
    // instead of 8.
    this->vertexComponents = this->validVertexComponents & this->fileVertexComponents;
    this->vertexWidth = zMesh2::GetVertexWidthFromMask(this->vertexComponents);
    return true;
}

void zMeshLoader::Close()
{
    // Closing and reading depend on the format, so a reader has to override these four methods;
    // reaching a base body is fatal.
    FatalError("zMeshLoader::Close() called!");
}

bool zMeshLoader::ReadVertices(void*, int)
{
    FatalError("zMeshLoader::ReadVertices() called!");
}

bool zMeshLoader::ReadIndices(void*, int)
{
    FatalError("zMeshLoader::ReadIndices() called!");
}

bool zMeshLoader::ReadEdges(void*, int)
{
    FatalError("zMeshLoader::ReadEdges() called!");
}

void zMeshLoader::SetFilename(const zString& name)
{
    z_assert(name.IsValid());
    this->filename = name;
}

//------------------------------------------------------------------------------
void zMeshLoader::CloseFile()
{
    if (this->file)
    {
        if (this->file->IsOpen())
        {
            this->file->Close();
        }
        this->file->Release();
        this->file = nullptr;
    }
}

bool zMeshLoader::CloseAndFail()
{
    // zMesh2::LoadFile does not call Close when Open fails, so a failing Open must drop the file
    // itself; this lets it do so in its return statement.
    this->CloseFile();
    return false;
}

// Takes the number of bytes still unread in the file, or a negative number to leave out the
// comparison with the file size. The counts are tested first, as the later checks build on them.
bool zMeshLoader::CheckHeader(int64_t fileBytesLeft)
{
    const char* name = this->filename.Get();
    // The triangle limit, 715827882, keeps three indices per triangle within an int.
    if ((this->numGroups < 1) || (this->numVertices < 1) || (this->numTriangles < 1) ||
        (this->numEdges < 0) || (this->numTriangles > (0x7fffffff / 3)))
    {
        LogPrintf("zMeshLoader: '%s' has invalid counts (groups %d, vertices %d, triangles %d, "
                  "edges %d)!\n",
                  name, this->numGroups, this->numVertices, this->numTriangles, this->numEdges);
        return false;
    }
    // bits above the twelve components carry no floats: they are kept and ignored
    if ((0 == (this->fileVertexComponents & zMesh2::AllComponents)) ||
        (this->fileVertexWidth != zMesh2::GetVertexWidthFromMask(this->fileVertexComponents)))
    {
        LogPrintf("zMeshLoader: '%s' has a vertex width of %d that does not fit its components "
                  "0x%x!\n",
                  name, this->fileVertexWidth, this->fileVertexComponents);
        return false;
    }
    // zMesh2::LoadFile sizes its groups by the announced count and fetches that many by position,
    // so the list must hold exactly as many.
    if (this->groups.Size() != this->numGroups)
    {
        LogPrintf("zMeshLoader: '%s' announces %d groups but holds %d!\n", name, this->numGroups,
                  this->groups.Size());
        return false;
    }
    for (int i = 0; i < this->groups.Size(); i++)
    {
        const zMeshGroup& g = this->groups[i];
        // Each sum is taken in 64 bits, since a large first element plus a large count would
        // overflow an int and could seem to fit.
        const bool fits = (g.GetFirstVertex() >= 0) && (g.GetNumVertices() >= 0) &&
            (int64_t(g.GetFirstVertex()) + g.GetNumVertices() <= this->numVertices) &&
            (g.GetFirstIndex() >= 0) && (g.GetNumIndices() >= 0) &&
            (int64_t(g.GetFirstIndex()) + g.GetNumIndices() <= this->numIndices) &&
            (g.GetFirstEdge() >= 0) && (g.GetNumEdges() >= 0) &&
            (int64_t(g.GetFirstEdge()) + g.GetNumEdges() <= this->numEdges);
        if (!fits)
        {
            LogPrintf("zMeshLoader: group %d of '%s' lies beyond the mesh!\n", i, name);
            return false;
        }
    }
    // what the counts announce must be in the file, and fit the buffers' int sizes
    const int64_t dataBytes = int64_t(this->numVertices) * this->fileVertexWidth * 4 +
        int64_t(this->numIndices) * 2 + int64_t(this->numEdges) * 8;
    // An upper bound for the vertex and index buffers: it takes the file's full vertex width,
    // though components may be dropped, and four bytes per index, though 16-bit ones need two.
    const int64_t deliveredBytes = int64_t(this->numVertices) * this->fileVertexWidth * 4 +
        int64_t(this->numIndices) * 4;
    if ((deliveredBytes > 0x7fffffff) || ((fileBytesLeft >= 0) && (dataBytes > fileBytesLeft)))
    {
        LogPrintf("zMeshLoader: the counts of '%s' reach past the end of the file!\n", name);
        return false;
    }
    return true;
}

// Packs one vertex from the file's layout into the delivered one and returns the floats written.
// With file mask 7 and delivered mask 5, floats 0 to 2 are copied, 3 to 5 skipped, and 6 and 7
// land at 3 and 4, giving 5.
int zMeshLoader::CopyVertexComponents(const float* src, float* dst) const
{
    int written = 0;
    for (int i = 0; i < zMesh2::NumVertexComponents; i++)
    {
        const int mask = (1 << i);
        if (this->fileVertexComponents & mask)
        {
            const int width = zMesh2::GetVertexWidthFromMask(mask);
            z_assert(width > 0);
            if (this->vertexComponents & mask)
            {
                for (int f = 0; f < width; f++)
                {
                    dst[written++] = src[f];
                }
            }
            // The source moves on for a dropped component too, or the next one would be read from
            // the wrong place.
            src += width;
        }
    }
    return written;
}

// With the top bit flipped 16-bit indices order as signed numbers, which SSE2 compares eight
// at a time (it has no unsigned 16-bit min / max); Lanes independent bounds let neighbouring
// vectors run side by side instead of each waiting for the one before.
void zMeshLoader::IndexRange16(const uint16_t* indices, int count, uint16_t& smallest, uint16_t& largest)
{
    z_assert(count > 0);
    enum
    {
        Lanes = 32,
    };
    int16_t lo[Lanes];
    int16_t hi[Lanes];
    for (int j = 0; j < Lanes; j++)
    {
        // Each lane starts at the opposite extreme, so one that receives no index, as when count
        // is below 32, cannot win the final join.
        lo[j] = INT16_MAX;
        hi[j] = INT16_MIN;
    }
    int i = 0;
    for (; i + Lanes <= count; i += Lanes)
    {
        for (int j = 0; j < Lanes; j++)
        {
            // Index 5 becomes -32763 and index 40000 becomes 7232, so their order survives the
            // signed compare; the same flip at the end restores the values.
            const int16_t flipped = int16_t(indices[i + j] ^ 0x8000u);
            lo[j] = std::min(lo[j], flipped);
            hi[j] = std::max(hi[j], flipped);
        }
    }
    // The remainder goes into lane 0 alone: of 70 indices, 64 pass through the lanes and 6 come
    // here.
    for (; i < count; i++)
    {
        const int16_t flipped = int16_t(indices[i] ^ 0x8000u);
        lo[0] = std::min(lo[0], flipped);
        hi[0] = std::max(hi[0], flipped);
    }
    for (int j = 1; j < Lanes; j++)
    {
        lo[0] = std::min(lo[0], lo[j]);
        hi[0] = std::max(hi[0], hi[j]);
    }
    smallest = uint16_t(uint16_t(lo[0]) ^ 0x8000u);
    largest = uint16_t(uint16_t(hi[0]) ^ 0x8000u);
}

// Expects numIndices entries already in the width indexType names. An empty list leaves largest at
// 0, which passes as soon as the mesh has a vertex.
bool zMeshLoader::CheckIndices(const void* buffer) const
{
    // the largest index first (a branch-free scan); the offender is searched only on failure
    // (the count in a local and a maximum of the element type, so the scan vectorises)
    uint32_t largest = 0;
    const int count = this->numIndices;
    if (Index16 == this->indexType)
    {
        uint16_t smallest16 = 0;
        uint16_t largest16 = 0;
        if (count > 0)
        {
            IndexRange16(static_cast<const uint16_t*>(buffer), count, smallest16, largest16);
        }
        largest = largest16;
    }
    else
    {
        const uint32_t* indices = static_cast<const uint32_t*>(buffer);
        for (int i = 0; i < count; i++)
        {
            largest = std::max(largest, indices[i]);
        }
    }
    // Indices count from zero: with 100 vertices, 99 passes and 100 fails.
    if (largest < uint32_t(this->numVertices))
    {
        return true;
    }
    for (int i = 0; i < this->numIndices; i++)
    {
        const uint32_t index = (Index16 == this->indexType) ? static_cast<const uint16_t*>(buffer)[i]
                                                            : static_cast<const uint32_t*>(buffer)[i];
        if (index >= uint32_t(this->numVertices))
        {
            LogPrintf("zMeshLoader: index %d of '%s' names vertex %u of %d!\n", i, this->filename.Get(), index,
                      this->numVertices);
            break;
        }
    }
    return false;
}

// Both vertices must exist, while either face may be NoFace. That value is tested before the
// range, as it names no triangle and need not lie below numTriangles.
bool zMeshLoader::CheckEdges(const zMeshEdge* edges) const
{
    for (int i = 0; i < this->numEdges; i++)
    {
        const zMeshEdge& e = edges[i];
        const bool fits = (e.vertex0 < this->numVertices) && (e.vertex1 < this->numVertices) &&
            ((zMeshEdge::NoFace == e.face0) || (e.face0 < this->numTriangles)) &&
            ((zMeshEdge::NoFace == e.face1) || (e.face1 < this->numTriangles));
        if (!fits)
        {
            LogPrintf("zMeshLoader: edge %d of '%s' lies beyond the mesh!\n", i, this->filename.Get());
            return false;
        }
    }
    return true;
}
