#include "gfx2/zmesh2.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gfx2/zgfxserver2.h"
#include "gfx2/zmeshloader.h"
#include "gfx2/zz3d2loader.h"
#include "gfx2/zzvx2loader.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmemory.h"
#include "kernel/zmodule.h"
#include "resource/zresourceloader.h"

z_implement_class(zmesh2, zMesh2, "zresource", nullptr)

namespace
{
// floats of each component, in bit order
const int ComponentWidths[zMesh2::NumVertexComponents] = {3, 3, 2, 2, 2, 2, 4, 3, 3, 4, 4, 4};

// components the emulated vertex pipeline can use: no tangents, binormals or Coord4
const int EmulatedVertexComponents = 1663;

// The graphics server, null where there is none (tools, or a shutdown that has already
// released it): meshes then have no device to ask or to unbind from.
zGfxServer2* GfxServer()
{
    return dynamic_cast<zGfxServer2*>(zKernelServer::Instance()->Lookup("/sys/servers/gfx"));
}

// Sets the mark of every vertex the indices name. Eight marks a round with the index taken
// as it is: the stores, not the loop, then set the pace.
void MarkIndices(uint8_t* marks, const uint16_t* index, int count)
{
    int i = 0;
    for (; i + 8 <= count; i += 8)
    {
        marks[index[i]] = 1;
        marks[index[i + 1]] = 1;
        marks[index[i + 2]] = 1;
        marks[index[i + 3]] = 1;
        marks[index[i + 4]] = 1;
        marks[index[i + 5]] = 1;
        marks[index[i + 6]] = 1;
        marks[index[i + 7]] = 1;
    }
    for (; i < count; i++)
    {
        marks[index[i]] = 1;
    }
}

// Four floats in one register (a GCC and Clang vector type): a vertex's x, y and z are taken
// at once; the fourth lane is whatever follows z and is never read back.
typedef float Float4 __attribute__((vector_size(16)));

// A box over x, y and z growing vertex by vertex. Min and max keep the bound when the vertex
// is NaN or equal, exactly as the scalar std::min / std::max do. Neighbouring vertices go to
// two sets of bounds joined at the end, so that one min / max does not wait for the last.
class LaneBox
{
public:
    LaneBox(const vector3& lo, const vector3& hi, const float* vertexEnd) :
        lo0{lo.x, lo.y, lo.z, 0.0f},
        lo1(lo0),
        hi0{hi.x, hi.y, hi.z, 0.0f},
        hi1(hi0),
        end(vertexEnd)
    {
    }

    // the vertices of a range whose mark is set; every vertex but the range's last has
    // another behind it, so four floats from it stay inside the buffer
    void ExtendMarked(const float* v, int width, const uint8_t* marks, int count)
    {
        z_assert(count > 0);
        const int inside = count - 1;
        int k = 0;
        for (; k + 1 < inside; k += 2, v += 2 * width)
        {
            if (marks[k])
            {
                Grow(this->lo0, this->hi0, LoadInside(v));
            }
            if (marks[k + 1])
            {
                Grow(this->lo1, this->hi1, LoadInside(v + width));
            }
        }
        for (; k < count; k++, v += width)
        {
            if (marks[k])
            {
                Grow(this->lo0, this->hi0, this->Load(v));
            }
        }
    }

    // every vertex of a range; with no marks to test, four sets of bounds keep four min / max
    // on their way at once, the two of the class joined with two more of the loop's own
    void ExtendAll(const float* v, int width, int count)
    {
        z_assert(count > 0);
        const int inside = count - 1;
        Float4 lo2 = this->lo0, hi2 = this->hi0, lo3 = this->lo1, hi3 = this->hi1;
        int k = 0;
        for (; k + 3 < inside; k += 4, v += 4 * width)
        {
            Grow(this->lo0, this->hi0, LoadInside(v));
            Grow(this->lo1, this->hi1, LoadInside(v + width));
            Grow(lo2, hi2, LoadInside(v + 2 * width));
            Grow(lo3, hi3, LoadInside(v + 3 * width));
        }
        Join(this->lo0, this->hi0, lo2, hi2);
        Join(this->lo1, this->hi1, lo3, hi3);
        for (; k + 1 < inside; k += 2, v += 2 * width)
        {
            Grow(this->lo0, this->hi0, LoadInside(v));
            Grow(this->lo1, this->hi1, LoadInside(v + width));
        }
        for (; k < count; k++, v += width)
        {
            Grow(this->lo0, this->hi0, this->Load(v));
        }
    }

    // the vertex of each index, in index order
    void ExtendIndexed(const float* vertices, int width, const uint16_t* index, int count)
    {
        int i = 0;
        for (; i + 1 < count; i += 2)
        {
            Grow(this->lo0, this->hi0, this->Load(vertices + size_t(index[i]) * size_t(width)));
            Grow(this->lo1, this->hi1, this->Load(vertices + size_t(index[i + 1]) * size_t(width)));
        }
        if (i < count)
        {
            Grow(this->lo0, this->hi0, this->Load(vertices + size_t(index[i]) * size_t(width)));
        }
    }

    void Get(vector3& outLo, vector3& outHi) const
    {
        Float4 l = this->lo0, h = this->hi0;
        Join(l, h, this->lo1, this->hi1);
        outLo.set(l[0], l[1], l[2]);
        outHi.set(h[0], h[1], h[2]);
    }

private:
    static void Grow(Float4& lo, Float4& hi, Float4 p)
    {
        lo = (p < lo) ? p : lo;
        hi = (p > hi) ? p : hi;
    }

    // bounds of another set into lo and hi; the other set's win only where they lie beyond
    static void Join(Float4& lo, Float4& hi, Float4 otherLo, Float4 otherHi)
    {
        lo = (otherLo < lo) ? otherLo : lo;
        hi = (otherHi > hi) ? otherHi : hi;
    }

    // four floats from v, which the caller knows to lie inside the buffer
    static Float4 LoadInside(const float* v)
    {
        Float4 p;
        std::memcpy(&p, v, sizeof(p));
        return p;
    }

    // four floats from v; a vertex of three floats at the very end of the buffer repeats
    // its z rather than reading past the buffer
    Float4 Load(const float* v) const
    {
        return (this->end - v >= 4) ? LoadInside(v) : Float4{v[0], v[1], v[2], v[2]};
    }

    Float4 lo0, lo1;  // two sets of bounds, joined by Get
    Float4 hi0, hi1;
    const float* end;  // one past the mesh's last vertex float
};

// Whether every one of the targets stands among the indices. Blocks of indices are compared
// with each target still missing (a loop the compiler turns into vector compares), taken from
// both ends inwards, as a mesh's low vertices tend to be named early and its high ones late,
// and the search stops at the block where the last of them turns up.
bool IndicesNameAll(const uint16_t* index, int count, uint16_t* targets, int numTargets)
{
    const int Block = 256;
    const int numBlocks = (count + Block - 1) / Block;
    for (int n = 0; (n < numBlocks) && (numTargets > 0); n++)
    {
        const int block = (n % 2) ? (numBlocks - 1 - n / 2) : (n / 2);
        const int start = block * Block;
        const int end = std::min(count, start + Block);
        for (int t = 0; t < numTargets;)
        {
            const uint16_t target = targets[t];
            int hit = 0;
            for (int i = start; i < end; i++)
            {
                hit |= (index[i] == target);
            }
            if (hit)
            {
                targets[t] = targets[--numTargets];
            }
            else
            {
                t++;
            }
        }
    }
    return 0 == numTargets;
}

// the vertex of the range nearest its start (lowest) or its end whose axis coordinate equals
// value, or -1
int VertexOnBound(const float* v, int width, int range, int axis, float value, bool lowest)
{
    for (int n = 0; n < range; n++)
    {
        const int k = lowest ? n : (range - 1 - n);
        if (v[size_t(k) * size_t(width) + size_t(axis)] == value)
        {
            return k;
        }
    }
    return -1;
}

// The box of a group whose indices name at least as many vertices as its index range holds,
// without marking each index. The box of the whole range holds the box of the named vertices;
// the two are equal when each of the six bounds of the range's box lies on a vertex the
// indices name. That is found with a few compares per index instead of a store per index,
// and is the rule for meshes whose groups are made of their own vertices. False when a bound
// lies only on unnamed vertices (or on none, as with NaN coordinates): the caller then marks.
bool RangeBoxIsNamedBox(const float* vertices, int width, const float* vertexEnd, const uint16_t* index,
                        int count, int first, int range, const vector3& lo, const vector3& hi, vector3& outLo,
                        vector3& outHi)
{
    LaneBox lanes(lo, hi, vertexEnd);
    const float* v0 = vertices + size_t(first) * size_t(width);
    lanes.ExtendAll(v0, width, range);
    vector3 rangeLo, rangeHi;
    lanes.Get(rangeLo, rangeHi);
    // a vertex on each bound: a lower bound searched from the range's start, an upper one
    // from its end (where a mesh's extremes tend to lie)
    const float bounds[6] = {rangeLo.x, rangeLo.y, rangeLo.z, rangeHi.x, rangeHi.y, rangeHi.z};
    uint16_t targets[6];
    int numTargets = 0;
    for (int b = 0; b < 6; b++)
    {
        const int k = VertexOnBound(v0, width, range, b % 3, bounds[b], b < 3);
        if (k < 0)
        {
            return false;
        }
        const uint16_t target = uint16_t(first + k);
        if (std::find(targets, targets + numTargets, target) == targets + numTargets)
        {
            targets[numTargets++] = target;
        }
    }
    if (!IndicesNameAll(index, count, targets, numTargets))
    {
        return false;
    }
    outLo = rangeLo;
    outHi = rangeHi;
    return true;
}
}

//------------------------------------------------------------------------------
zMesh2::zMesh2() :
    vertexUsage(Static),
    indexUsage(Static),
    vertexComponentMask(0),
    vertexWidth(0),
    numVertices(0),
    numEdges(0),
    numIndices(0),
    numGroups(0),
    groups(nullptr),
    vertexBufferByteSize(0),
    indexBufferByteSize(0),
    edgeBufferByteSize(0),
    privEdgeBuffer(nullptr)
{
}

zMesh2::~zMesh2()
{
    this->Unload();
}

//------------------------------------------------------------------------------
bool zMesh2::CanLoadAsync() const
{
    return false;
}

int zMesh2::GetByteSize()
{
    return (Valid == this->GetState()) ? this->numEdges * int(sizeof(zMeshEdge)) : 0;
}

bool zMesh2::LoadResource()
{
    z_assert(Unloaded == this->GetState());
    zString name = this->GetFilename();
    if (name.IsEmpty() || this->GetResourceLoader())
    {
        return this->LoadEmpty(name);
    }

    zMeshLoader* meshLoader = nullptr;
    zString ext = name.GetExtension();
    if (ext == "zvx2")
    {
        meshLoader = new zZvx2Loader;
    }
    else if (ext == "z3d2")
    {
        meshLoader = new zZ3d2Loader;
    }
    else
    {
        FatalError("zMesh2::LoadResource: filetype not supported!\n");
    }
    zGfxServer2* gfxServer = GfxServer();
    if (!(this->vertexUsage & NeedsVertexShader) && gfxServer && gfxServer->AreVertexShadersEmulated())
    {
        meshLoader->SetValidVertexComponents(EmulatedVertexComponents);
    }
    bool success = this->LoadFile(meshLoader);
    delete meshLoader;
    if (success)
    {
        this->SetState(Valid);
    }
    return success;
}

bool zMesh2::LoadEmpty(const zString& name)
{
    zResourceLoader* loader = this->GetResourceLoader();
    if (loader)
    {
        loader->InitResource(name.Get(), this);
    }
    if (this->numVertices > 0)
    {
        int s = this->numVertices * this->vertexWidth * int(sizeof(float));
        z_assert(s > 0);
        this->vertexBufferByteSize = s;
        this->CreateVertexBuffer();
    }
    if (this->numIndices > 0)
    {
        int s = this->numIndices * int(sizeof(uint16_t));
        z_assert(s > 0);
        this->indexBufferByteSize = s;
        this->CreateIndexBuffer();
    }
    if (this->numEdges > 0)
    {
        int s = this->numEdges * int(sizeof(zMeshEdge));
        z_assert(s > 0);
        this->edgeBufferByteSize = s;
        this->CreateEdgeBuffer();
    }
    this->SetState(Empty);
    // looked up again: the loader may have gone while it described the mesh
    loader = this->GetResourceLoader();
    if (loader && loader->Load(name.Get(), this))
    {
        this->SetState(Valid);
    }
    return true;
}

bool zMesh2::LoadFile(zMeshLoader* meshLoader)
{
    z_assert(meshLoader);
    z_assert(this->IsUnloaded());
    zString name = this->GetFilename();
    meshLoader->SetFilename(name);
    meshLoader->SetIndexType(zMeshLoader::Index16);
    if (!meshLoader->Open())
    {
        // the reader has said why; a missing or corrupt mesh is the caller's to handle
        LogPrintf("zMesh2: could not open file '%s'!\n", name.Get());
        return false;
    }
    // the group boxes read three floats of every vertex
    if (meshLoader->GetVertexWidth() < 3)
    {
        LogPrintf("zMesh2: the vertices of '%s' have %d floats, too few for a position!\n", name.Get(),
                  meshLoader->GetVertexWidth());
        meshLoader->Close();
        return false;
    }

    this->SetNumGroups(meshLoader->GetNumGroups());
    this->numVertices = meshLoader->GetNumVertices();
    this->numIndices = meshLoader->GetNumIndices();
    this->numEdges = meshLoader->GetNumEdges();
    this->vertexComponentMask = meshLoader->GetVertexComponents() & AllComponents;
    this->vertexWidth = GetVertexWidthFromMask(this->vertexComponentMask);
    for (int i = 0; i < meshLoader->GetNumGroups(); i++)
    {
        z_assert((i >= 0) && (i < this->numGroups));
        this->groups[i] = meshLoader->GetGroupAt(i);
    }

    z_assert(this->GetVertexWidth() == meshLoader->GetVertexWidth());
    int s = this->numVertices * this->vertexWidth * int(sizeof(float));
    z_assert(s > 0);
    this->vertexBufferByteSize = s;
    s = this->numIndices * int(sizeof(uint16_t));
    z_assert(s > 0);
    this->indexBufferByteSize = s;

    this->CreateVertexBuffer();
    this->CreateIndexBuffer();
    float* vertices = this->LockVertices();
    uint16_t* indices = this->LockIndices();
    // the reader refuses data that ends early, is malformed or names vertices beyond the
    // mesh, so the boxes below only read inside the buffers
    bool res = meshLoader->ReadVertices(vertices, this->vertexBufferByteSize) &&
        meshLoader->ReadIndices(indices, this->indexBufferByteSize);
    if (res)
    {
        this->UpdateGroupBoundingBoxes(vertices, indices);
    }
    this->UnlockIndices();
    this->UnlockVertices();

    if (res && (this->numEdges > 0))
    {
        s = this->numEdges * int(sizeof(zMeshEdge));
        z_assert(s > 0);
        this->edgeBufferByteSize = s;
        this->CreateEdgeBuffer();
        zMeshEdge* edges = this->LockEdges();
        res = meshLoader->ReadEdges(edges, this->edgeBufferByteSize);
        this->UnlockEdges();
    }
    meshLoader->Close();
    if (!res)
    {
        LogPrintf("zMesh2: could not read file '%s'!\n", name.Get());
        // gives back what was made, through the device class's unload
        this->SetState(Empty);
        this->UnloadResource();
    }
    return res;
}

void zMesh2::UnloadResource()
{
    z_assert(Unloaded != this->GetState());
    zGfxServer2* gfxServer = GfxServer();
    if (gfxServer)
    {
        gfxServer->SetMesh(nullptr, nullptr);
        gfxServer->SetMeshArray(nullptr);
    }
    // the counts stay, so that a later load rebuilds the mesh the same way
    delete[] this->groups;
    this->groups = nullptr;
    this->vertexBufferByteSize = 0;
    this->indexBufferByteSize = 0;
    this->edgeBufferByteSize = 0;
    zMemFree(this->privEdgeBuffer);
    this->privEdgeBuffer = nullptr;
    this->SetState(Unloaded);
}

//------------------------------------------------------------------------------
float* zMesh2::LockVertices()
{
    return nullptr;
}

void zMesh2::UnlockVertices()
{
}

uint16_t* zMesh2::LockIndices()
{
    return nullptr;
}

void zMesh2::UnlockIndices()
{
}

zMeshEdge* zMesh2::LockEdges()
{
    z_assert(this->privEdgeBuffer);
    return this->privEdgeBuffer;
}

void zMesh2::UnlockEdges()
{
}

void zMesh2::CreateVertexBuffer()
{
    FatalError("zMesh2: pure virtual function CreateVertexBuffer() called!\n");
}

void zMesh2::CreateIndexBuffer()
{
    FatalError("zMesh2: pure virtual function CreateIndexBuffer() called!\n");
}

void zMesh2::CreateEdgeBuffer()
{
    z_assert(0 == this->privEdgeBuffer);
    z_assert(this->edgeBufferByteSize > 0);
    this->privEdgeBuffer = static_cast<zMeshEdge*>(zMemAlloc(size_t(this->edgeBufferByteSize)));
    z_assert(this->privEdgeBuffer);
}

//------------------------------------------------------------------------------
void zMesh2::SetNumGroups(int num)
{
    z_assert(num > 0);
    z_assert(0 == this->groups);
    this->numGroups = num;
    this->groups = new zMeshGroup[num];
}

int zMesh2::GetVertexWidthFromMask(int mask)
{
    int width = 0;
    for (int i = 0; i < NumVertexComponents; i++)
    {
        if (mask & (1 << i))
        {
            width += ComponentWidths[i];
        }
    }
    return width;
}

// A group's box holds the vertices its indices name (not its whole vertex range). Fetching a
// vertex through every index reads each vertex several times in scattered order and chains
// every min / max on the one before; instead the named vertices are marked once and then
// visited in order, each read once and in sequence. A group whose indices name a narrow part
// of a wide range is extended index by index. Min and max are exact and skip a NaN whatever
// the order, so both give the box bbox3::extend gives index by index (among equal values
// only the sign of a zero may come from another vertex).
void zMesh2::UpdateGroupBoundingBoxes(const float* vertexBuffer, const uint16_t* indexBuffer)
{
    const int width = this->vertexWidth;
    const float* const vertexEnd = vertexBuffer + size_t(this->numVertices) * size_t(width);
    // one mark per vertex of the mesh, so that marking takes the index as it is; each group
    // clears the part it uses (the indices were checked against the vertex count)
    std::vector<uint8_t> named;
    for (int g = 0; g < this->numGroups; g++)
    {
        zMeshGroup& group = this->groups[g];
        bbox3 box;
        box.begin_extend();
        LaneBox lanes(box.vmin, box.vmax, vertexEnd);
        const uint16_t* index = indexBuffer + group.GetFirstIndex();
        const int count = group.GetNumIndices();
        if (count > 0)
        {
            uint16_t first = 0;
            uint16_t last = 0;
            zMeshLoader::IndexRange16(index, count, first, last);
            const int range = int(last) - int(first) + 1;
            if ((range <= count) && RangeBoxIsNamedBox(vertexBuffer, width, vertexEnd, index, count, first, range,
                                                       box.vmin, box.vmax, box.vmin, box.vmax))
            {
                group.SetBoundingBox(box);
                continue;
            }
            if (range <= 4 * count)
            {
                if (named.empty())
                {
                    named.resize(size_t(this->numVertices));
                }
                std::memset(named.data() + first, 0, size_t(range));
                MarkIndices(named.data(), index, count);
                lanes.ExtendMarked(vertexBuffer + size_t(first) * size_t(width), width, named.data() + first, range);
            }
            else
            {
                lanes.ExtendIndexed(vertexBuffer, width, index, count);
            }
        }
        lanes.Get(box.vmin, box.vmax);
        group.SetBoundingBox(box);
    }
}
