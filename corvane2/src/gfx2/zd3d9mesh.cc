/*
 * Keeps a mesh's vertices and indices either in device buffers or, with CpuOnly usage, in plain
 * memory, and hides the difference behind the lock and unlock methods. Loading runs the base class
 * first and then builds a vertex declaration from the component mask and a shared table. The usage
 * flags settle pool, buffer usage and lock flags when a buffer is created, and later locks reuse
 * the stored flags. A mesh with Dynamic vertices is torn down on device loss and loaded again as
 * Empty on restore.
 */
#include "gfx2/zd3d9mesh.h"

#include "gfx2/zd3d9server.h"
#include "kernel/zlog.h"
#include "kernel/zmemory.h"
#include "kernel/zmodule.h"
#include "platform/gfx/buffer.h"
#include "platform/gfx/device.h"

z_implement_class(zd3d9mesh, zD3D9Mesh, "zmesh2", nullptr)

namespace gfx = platform::gfx;

namespace
{
// Ties one component bit to its element type, usage and size. The size must agree with the type,
// since offsets are summed from it: Float3 is 3 * 4 = 12 bytes.
struct ComponentRow
{
    int component;
    gfx::DeclType type;
    gfx::DeclUsage usage;
    int usageIndex;  // fixed index of the texture-coordinate layers; -1: the caller's
    int bytes;
};

// Rows are found by component value, not by position. Coord and Coord4 share the Position usage
// and differ only in width, 12 or 16 bytes.
const ComponentRow Components[zMesh2::NumVertexComponents] = {
    {zMesh2::Coord, gfx::DeclType::Float3, gfx::DeclUsage::Position, -1, 12},
    {zMesh2::Normal, gfx::DeclType::Float3, gfx::DeclUsage::Normal, -1, 12},
    {zMesh2::Uv0, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 0, 8},
    {zMesh2::Uv1, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 1, 8},
    {zMesh2::Uv2, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 2, 8},
    {zMesh2::Uv3, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 3, 8},
    {zMesh2::Color, gfx::DeclType::Float4, gfx::DeclUsage::Color, -1, 16},
    {zMesh2::Tangent, gfx::DeclType::Float3, gfx::DeclUsage::Tangent, -1, 12},
    {zMesh2::Binormal, gfx::DeclType::Float3, gfx::DeclUsage::Binormal, -1, 12},
    {zMesh2::Weights, gfx::DeclType::Float4, gfx::DeclUsage::BlendWeight, -1, 16},
    {zMesh2::JIndices, gfx::DeclType::Float4, gfx::DeclUsage::BlendIndices, -1, 16},
    {zMesh2::Coord4, gfx::DeclType::Float4, gfx::DeclUsage::Position, -1, 16},
};

// Gives null when there is no server or the server has no device; the methods that create device
// objects assert on the result.
gfx::Device* D3D9Device()
{
    zD3D9Server* gfxServer = zD3D9Server::Instance();
    return gfxServer ? gfxServer->GetD3D9Device() : nullptr;
}
}

//------------------------------------------------------------------------------
zD3D9Mesh::zD3D9Mesh() :
    vertexLockFlags(0),
    indexLockFlags(0),
    vertexBuffer(nullptr),
    indexBuffer(nullptr),
    vertexDeclaration(nullptr),
    privVertexBuffer(nullptr),
    privIndexBuffer(nullptr)
{
}

zD3D9Mesh::~zD3D9Mesh()
{
    // This must happen here: once the base destructor runs, a virtual call no longer reaches this
    // class's UnloadResource, and the buffers would stay behind.
    if (this->IsLoaded())
    {
        this->Unload();
    }
}

// Device buffers are GL objects of the device's thread, so meshes load where they draw.
bool zD3D9Mesh::CanLoadAsync() const
{
    return false;
}

int zD3D9Mesh::GetByteSize()
{
    if (Valid != this->GetState())
    {
        return 0;
    }
    // vertexWidth counts floats of 4 bytes, an index takes 2 bytes and an edge 8. With 100
    // vertices of width 8, 300 indices and no edges this is 3200 + 600 + 0 = 3800.
    return this->numVertices * this->vertexWidth * 4 + this->numIndices * 2 + this->numEdges * 8;
}

// The caller's usageIndex counts only for rows marked -1: asked with 0, Uv2 still gets index 2
// while Normal gets 0. The size comes back in bytes so that the caller can move its offset on to
// the next element.
gfx::VertexElement zD3D9Mesh::ComponentElement(int component, int stream, int offset, int usageIndex, int& bytes)
{
    for (const ComponentRow& row : Components)
    {
        if (row.component == component)
        {
            bytes = row.bytes;
            return gfx::VertexElement{uint16_t(stream), uint16_t(offset), row.type, 0, row.usage,
                                      uint8_t(row.usageIndex >= 0 ? row.usageIndex : usageIndex)};
        }
    }
    // No element can be returned for an unknown bit, so this call must not come back.
    FatalError("Unknown vertex component in vertex component mask");
}

//------------------------------------------------------------------------------
bool zD3D9Mesh::LoadResource()
{
    z_assert(!this->IsLoaded());
    z_assert(0 == this->vertexBuffer);
    z_assert(0 == this->indexBuffer);
    const bool success = zMesh2::LoadResource();
    // A mesh without vertices keeps a null declaration, which UnloadResource allows for.
    if (success && this->numVertices > 0)
    {
        this->CreateVertexDeclaration();
    }
    return success;
}

void zD3D9Mesh::UnloadResource()
{
    z_assert(this->IsLoaded());
    zMesh2::UnloadResource();
    if (this->vertexBuffer)
    {
        this->vertexBuffer->Release();
        this->vertexBuffer = nullptr;
    }
    if (this->indexBuffer)
    {
        this->indexBuffer->Release();
        this->indexBuffer = nullptr;
    }
    if (this->vertexDeclaration)
    {
        this->vertexDeclaration->Release();
        this->vertexDeclaration = nullptr;
    }
    if (this->privVertexBuffer)
    {
        zMemFree(this->privVertexBuffer);
        this->privVertexBuffer = nullptr;
    }
    if (this->privIndexBuffer)
    {
        zMemFree(this->privIndexBuffer);
        this->privIndexBuffer = nullptr;
    }
    this->SetState(Unloaded);
}

void zD3D9Mesh::OnLost()
{
    // Direct3D wants resources of the default pool released before the device is reset, and
    // DeviceUsage puts Dynamic buffers there unless SystemMemory is set. Managed buffers outlive
    // the loss and are left alone.
    if (this->vertexUsage & Dynamic)
    {
        this->UnloadResource();
        // UnloadResource ends in Unloaded, so Lost has to be set after it.
        this->SetState(Lost);
    }
}

void zD3D9Mesh::OnRestored()
{
    if (this->vertexUsage & Dynamic)
    {
        // LoadResource asserts that the mesh is not loaded, hence the state change before the
        // call.
        this->SetState(Unloaded);
        this->LoadResource();
        // Marked Empty rather than Valid, so GetByteSize reports 0 until the state becomes Valid
        // again.
        this->SetState(Empty);
    }
}

//------------------------------------------------------------------------------
void zD3D9Mesh::DeviceUsage(int meshUsage, uint32_t& usage, int& pool, int& lockFlags) const
{
    // Without special flags a buffer is managed by the device and locked plainly, so its contents
    // survive a lock.
    gfx::Pool p = gfx::Pool::Managed;
    usage = gfx::UsageNone;
    lockFlags = gfx::LockNone;
    // SystemMemory wins over Dynamic: with both set the buffer lies in system memory, and Dynamic
    // only adds the discarding lock.
    if (meshUsage & SystemMemory)
    {
        usage = gfx::UsageDynamic;
        p = gfx::Pool::SystemMem;
        lockFlags = (meshUsage & Dynamic) ? gfx::LockDiscard : gfx::LockNone;
    }
    else if (meshUsage & Dynamic)
    {
        usage = gfx::UsageWriteOnly | gfx::UsageDynamic;
        p = gfx::Pool::Default;
        // A discarding lock can hand out fresh memory instead of waiting for the device, but the
        // old contents are lost, so whoever locks must write everything that will be drawn.
        lockFlags = gfx::LockDiscard;
    }
    if (meshUsage & RtPatches)
    {
        usage |= gfx::UsageRtPatches;
    }
    if (meshUsage & Points)
    {
        usage |= gfx::UsagePoints;
    }
    zD3D9Server* gfxServer = zD3D9Server::Instance();
    // The test reads vertexUsage even when the flags passed in are those of the index buffer, so
    // both buffers move to system memory together.
    if ((this->vertexUsage & NeedsVertexShader) && gfxServer->AreVertexShadersEmulated())
    {
        // Software vertex processing makes the processor read the buffer, which rules out
        // write-only memory.
        usage &= ~uint32_t(gfx::UsageWriteOnly | gfx::UsageSoftwareProcessing);
        usage |= gfx::UsageSoftwareProcessing;
        p = gfx::Pool::SystemMem;
    }
    pool = int(p);
}

void zD3D9Mesh::CreateVertexBuffer()
{
    z_assert(this->vertexBufferByteSize > 0);
    z_assert(0 == this->privVertexBuffer);
    z_assert(0 == this->vertexBuffer);
    // This path returns before the device is asked for, so a CpuOnly buffer can be made without
    // one.
    if (this->vertexUsage & CpuOnly)
    {
        this->privVertexBuffer = static_cast<float*>(zMemAlloc(size_t(this->vertexBufferByteSize)));
        z_assert(this->privVertexBuffer);
        return;
    }
    gfx::Device* d3d9Device = D3D9Device();
    z_assert(d3d9Device);
    uint32_t usage = 0;
    int pool = 0;
    // Also stores the flags that LockVertices will use, so the buffer must be created before it is
    // locked.
    this->DeviceUsage(this->vertexUsage, usage, pool, this->vertexLockFlags);
    const gfx::Result hr = d3d9Device->CreateVertexBuffer(this->vertexBufferByteSize, usage, gfx::Pool(pool),
                                                          &this->vertexBuffer);
    z_assert2(gfx::Succeeded(hr), "CreateVertexBuffer() failed in zD3D9Mesh");
    z_assert(this->vertexBuffer);
}

void zD3D9Mesh::CreateIndexBuffer()
{
    z_assert(this->indexBufferByteSize > 0);
    z_assert(0 == this->indexBuffer);
    z_assert(0 == this->privIndexBuffer);
    if (this->indexUsage & CpuOnly)
    {
        this->privIndexBuffer = static_cast<uint16_t*>(zMemAlloc(size_t(this->indexBufferByteSize)));
        z_assert(this->privIndexBuffer);
        return;
    }
    gfx::Device* d3d9Device = D3D9Device();
    z_assert(d3d9Device);
    uint32_t usage = 0;
    int pool = 0;
    // Indices have their own usage and lock flags, so a mesh can pair static vertices with dynamic
    // indices.
    this->DeviceUsage(this->indexUsage, usage, pool, this->indexLockFlags);
    const gfx::Result hr = d3d9Device->CreateIndexBuffer(this->indexBufferByteSize, usage, gfx::Format::Index16,
                                                         gfx::Pool(pool), &this->indexBuffer);
    z_assert2(gfx::Succeeded(hr), "CreateIndexBuffer failed in zD3D9Mesh");
    z_assert(this->indexBuffer);
}

float* zD3D9Mesh::LockVertices()
{
    z_assert(this->vertexBuffer || this->privVertexBuffer);
    // Plain memory needs no lock: the pointer is handed out as it is, and UnlockVertices then does
    // nothing.
    if (!this->vertexBuffer)
    {
        return this->privVertexBuffer;
    }
    void* ptr = nullptr;
    // Offset 0 with size 0 locks the whole buffer.
    z_assert2(gfx::Succeeded(this->vertexBuffer->Lock(0, 0, &ptr, uint32_t(this->vertexLockFlags))),
              "Lock() on vertex buffer failed in zD3D9Mesh()");
    z_assert(ptr);
    return static_cast<float*>(ptr);
}

void zD3D9Mesh::UnlockVertices()
{
    z_assert(this->vertexBuffer || this->privVertexBuffer);
    if (this->vertexBuffer)
    {
        z_assert2(gfx::Succeeded(this->vertexBuffer->Unlock()), "Unlock() on vertex buffer failed in zD3D9Mesh");
    }
}

uint16_t* zD3D9Mesh::LockIndices()
{
    z_assert(this->indexBuffer || this->privIndexBuffer);
    if (!this->indexBuffer)
    {
        return this->privIndexBuffer;
    }
    void* ptr = nullptr;
    z_assert2(gfx::Succeeded(this->indexBuffer->Lock(0, 0, &ptr, uint32_t(this->indexLockFlags))),
              "Lock on index buffer failed in zD3D9Mesh");
    z_assert(ptr);
    return static_cast<uint16_t*>(ptr);
}

void zD3D9Mesh::UnlockIndices()
{
    z_assert(this->indexBuffer || this->privIndexBuffer);
    if (this->indexBuffer)
    {
        // Each device lock needs this partner before the buffer is used for drawing.
        z_assert2(gfx::Succeeded(this->indexBuffer->Unlock()), "Unlock() on index buffer failed in zD3D9Mesh");
    }
}

//------------------------------------------------------------------------------
void zD3D9Mesh::CreateVertexDeclaration()
{
    z_assert(0 == this->vertexDeclaration);
    z_assert(0 != this->vertexComponentMask);
    gfx::Device* d3d9Device = D3D9Device();
    z_assert(d3d9Device);
    // One slot more than there are components, so the end marker fits even when every bit is set.
    gfx::VertexElement decl[NumVertexComponents + 1];
    int curElement = 0;
    int curOffset = 0;
    for (int bit = 0; bit < NumVertexComponents; bit++)
    {
        const int component = 1 << bit;
        if (this->vertexComponentMask & component)
        {
            int bytes = 0;
            decl[curElement++] = ComponentElement(component, 0, curOffset, 0, bytes);
            // Elements are packed in bit order without gaps: components of 12, 12 and 8 bytes
            // start at 0, 12 and 24 and make a vertex of 32 bytes. The vertex data has to follow
            // the same order.
            curOffset += bytes;
        }
    }
    z_assert(curElement > 0);
    decl[curElement] = gfx::DeclEnd;
    const gfx::Result hr = d3d9Device->CreateVertexDeclaration(decl, &this->vertexDeclaration);
    z_assert2(gfx::Succeeded(hr), "CreateVertexDeclaration() failed in zD3D9Mesh");
    z_assert(this->vertexDeclaration);
}
