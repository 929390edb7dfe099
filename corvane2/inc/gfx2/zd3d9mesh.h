#pragma once
//------------------------------------------------------------------------------
//  zD3D9Mesh: the mesh of the graphics device (script class "zd3d9mesh").
//  Vertices and indices live in device vertex and index buffers, or in
//  process memory for CpuOnly meshes that only code reads; the vertex
//  declaration follows the vertex component mask, one element per component
//  in bit order, all in stream 0.
//
//  Rules:
//  - The buffers' usage, pool and lock flags follow the mesh's usage bits
//    (static: managed; Dynamic: default pool, discarded on lock;
//    SystemMemory: system-memory pool).
//  - Dynamic meshes die with the device (Lost) and come back Empty after the
//    reset: their users write the vertices again every frame.
//  - Device objects are owned by the mesh and released by UnloadResource.
//------------------------------------------------------------------------------
#include "gfx2/zmesh2.h"
#include "kernel/zassert.h"

namespace platform::gfx
{
class IndexBuffer;
class VertexBuffer;
class VertexDeclaration;
struct VertexElement;
}

class zD3D9Mesh : public zMesh2
{
public:
    zD3D9Mesh();
    // unloads first
    ~zD3D9Mesh() override;

    //--- resource ------------------------------------------------------------------
    bool CanLoadAsync() const override;
    int GetByteSize() override;
    bool LoadResource() override;
    void UnloadResource() override;
    void OnLost() override;
    void OnRestored() override;

    //--- buffers ----------------------------------------------------------------------
    float* LockVertices() override;
    void UnlockVertices() override;
    uint16_t* LockIndices() override;
    void UnlockIndices() override;

    //--- device objects (valid while loaded; owned by the mesh) ---------------------------
    // null for CpuOnly meshes
    platform::gfx::VertexBuffer* GetVertexBuffer() const;
    platform::gfx::IndexBuffer* GetIndexBuffer() const;
    platform::gfx::VertexDeclaration* GetVertexDeclaration() const;
    void CreateVertexDeclaration();

    // the declaration element of one component bit (Coord .. Coord4) at an offset in stream
    // and with a usage index; its byte size in bytes
    static platform::gfx::VertexElement ComponentElement(int component, int stream, int offset, int usageIndex,
                                                         int& bytes);

protected:
    void CreateVertexBuffer() override;
    void CreateIndexBuffer() override;

private:
    // usage, pool and lock flags of the device buffer for a usage of the mesh
    void DeviceUsage(int meshUsage, uint32_t& usage, int& pool, int& lockFlags) const;

    int vertexLockFlags;
    int indexLockFlags;
    platform::gfx::VertexBuffer* vertexBuffer;           // owned
    platform::gfx::IndexBuffer* indexBuffer;             // owned
    platform::gfx::VertexDeclaration* vertexDeclaration; // owned
    float* privVertexBuffer;                             // owned zMemAlloc block (CpuOnly)
    uint16_t* privIndexBuffer;                           // owned zMemAlloc block (CpuOnly)
};

//------------------------------------------------------------------------------
inline platform::gfx::VertexBuffer* zD3D9Mesh::GetVertexBuffer() const
{
    z_assert(this->IsLoaded());
    return this->vertexBuffer;
}

inline platform::gfx::IndexBuffer* zD3D9Mesh::GetIndexBuffer() const
{
    z_assert(this->IsLoaded());
    return this->indexBuffer;
}

inline platform::gfx::VertexDeclaration* zD3D9Mesh::GetVertexDeclaration() const
{
    z_assert(this->IsLoaded());
    return this->vertexDeclaration;
}
