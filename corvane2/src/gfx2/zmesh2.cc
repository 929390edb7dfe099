#include "gfx2/zmesh2.h"

#include <algorithm>
#include <cstdint>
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
    std::vector<uint8_t> named;
    for (int g = 0; g < this->numGroups; g++)
    {
        zMeshGroup& group = this->groups[g];
        bbox3 box;
        box.begin_extend();
        vector3 lo = box.vmin;
        vector3 hi = box.vmax;
        auto extend = [&lo, &hi](const float* v)
        {
            lo.x = std::min(lo.x, v[0]);
            hi.x = std::max(hi.x, v[0]);
            lo.y = std::min(lo.y, v[1]);
            hi.y = std::max(hi.y, v[1]);
            lo.z = std::min(lo.z, v[2]);
            hi.z = std::max(hi.z, v[2]);
        };
        const uint16_t* index = indexBuffer + group.GetFirstIndex();
        const int count = group.GetNumIndices();
        if (count > 0)
        {
            uint16_t first = 0xffff;
            uint16_t last = 0;
            for (int i = 0; i < count; i++)
            {
                first = std::min(first, index[i]);
                last = std::max(last, index[i]);
            }
            const int range = int(last) - int(first) + 1;
            if (range <= 4 * count)
            {
                named.assign(size_t(range), 0);
                for (int i = 0; i < count; i++)
                {
                    named[index[i] - first] = 1;
                }
                const float* v = vertexBuffer + int(first) * width;
                for (int k = 0; k < range; k++, v += width)
                {
                    if (named[size_t(k)])
                    {
                        extend(v);
                    }
                }
            }
            else
            {
                for (int i = 0; i < count; i++)
                {
                    extend(vertexBuffer + index[i] * width);
                }
            }
        }
        box.vmin = lo;
        box.vmax = hi;
        group.SetBoundingBox(box);
    }
}
