/*
 * Joins the meshes of an array into one vertex declaration, each mesh feeding the stream with its
 * slot number. Loading runs the base first and builds the declaration from the component masks
 * only if that succeeds; unloading releases it before the base unloads. Indices are taken from the
 * mesh in slot 0 alone.
 */
#include "gfx2/zd3d9mesharray.h"

#include "gfx2/zd3d9mesh.h"
#include "gfx2/zd3d9server.h"
#include "kernel/zassert.h"
#include "kernel/zmodule.h"
#include "platform/gfx/buffer.h"
#include "platform/gfx/device.h"

z_implement_class(zd3d9mesharray, zD3D9MeshArray, "zmesharray", nullptr)

namespace gfx = platform::gfx;

//------------------------------------------------------------------------------
zD3D9MeshArray::zD3D9MeshArray() :
    vertexDeclaration(nullptr)
{
}

zD3D9MeshArray::~zD3D9MeshArray()
{
    if (this->IsLoaded())
    {
        this->Unload();
    }
}

bool zD3D9MeshArray::LoadResource()
{
    z_assert(0 == this->vertexDeclaration);
    if (!zMeshArray::LoadResource())
    {
        return false;
    }
    this->CreateVertexDeclaration();
    return true;
}

void zD3D9MeshArray::UnloadResource()
{
    if (this->vertexDeclaration)
    {
        this->vertexDeclaration->Release();
        this->vertexDeclaration = nullptr;
    }
    zMeshArray::UnloadResource();
}

gfx::IndexBuffer* zD3D9MeshArray::GetIndexBuffer() const
{
    // The cast relies on the array holding zD3D9Mesh objects; an empty slot 0 gives null.
    zD3D9Mesh* mesh = static_cast<zD3D9Mesh*>(this->GetMeshAt(0));
    return mesh ? mesh->GetIndexBuffer() : nullptr;
}

gfx::VertexDeclaration* zD3D9MeshArray::GetVertexDeclaration() const
{
    z_assert(this->vertexDeclaration);
    return this->vertexDeclaration;
}

void zD3D9MeshArray::CreateVertexDeclaration()
{
    z_assert(0 == this->vertexDeclaration);
    zD3D9Server* gfxServer = zD3D9Server::Instance();
    z_assert(gfxServer && gfxServer->GetD3D9Device());

    // one counter per usage (texture coordinates take their layer instead)
    int usageCounters[int(gfx::DeclUsage::Sample) + 1] = {};
    gfx::VertexElement decl[int(MaxVertexStreams) * int(zMesh2::NumVertexComponents) + 1];
    int curElement = 0;
    for (int stream = 0; stream < MaxVertexStreams; stream++)
    {
        zMesh2* mesh = this->GetMeshAt(stream);
        // An empty slot does not close the gap: meshes in slots 0 and 2 keep streams 0 and 2.
        if (!mesh)
        {
            continue;
        }
        const int mask = mesh->GetVertexComponents();
        int offset = 0;
        for (int bit = 0; bit < zMesh2::NumVertexComponents - 1; bit++)
        {
            const int component = 1 << bit;
            if (!(mask & component))
            {
                continue;
            }
            int bytes = 0;
            gfx::VertexElement e = zD3D9Mesh::ComponentElement(component, stream, offset, 0, bytes);
            // Advanced before the texture coordinate test, because a layer left out of the
            // declaration still takes up room in its stream's vertices.
            offset += bytes;
            if (e.usage == gfx::DeclUsage::TexCoord)
            {
                // Texture coordinates come from stream 0 only and keep their fixed layer as index.
                if (stream == 0)
                {
                    decl[curElement++] = e;
                }
                continue;
            }
            // The counters run on across streams to keep each usage and index pair unique: two
            // meshes with one Position each give Position 0 and Position 1.
            e.usageIndex = uint8_t(usageCounters[int(e.usage)]++);
            decl[curElement++] = e;
        }
    }
    decl[curElement] = gfx::DeclEnd;
    const gfx::Result hr = gfxServer->GetD3D9Device()->CreateVertexDeclaration(decl, &this->vertexDeclaration);
    z_assert2(gfx::Succeeded(hr), "CreateVertexDeclaration() failed in zD3D9MeshArray");
    z_assert(this->vertexDeclaration);
}
