/*
 * Builds shadow volumes for meshes that do not deform. LoadResource reads the file through a mesh
 * loader into temporary arrays, and from these fills a shadow mesh that is shared by name.
 * SetupShadowVolume then decides which faces are lit, but only when the light has changed relative
 * to the model, and writes the volume that RenderShadowVolume draws. UnloadResource gives the mesh
 * back.
 */
#include "shadow2/zstaticshadowcaster2.h"

#include <vector>

#include "gfx2/zgfxserver2.h"
#include "gfx2/zmeshloader.h"
#include "gfx2/zz3d2loader.h"
#include "gfx2/zzvx2loader.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"

z_implement_class(zstaticshadowcaster2, zStaticShadowCaster2, "zshadowcaster2", nullptr)

//------------------------------------------------------------------------------
zStaticShadowCaster2::zStaticShadowCaster2()
{
}

zStaticShadowCaster2::~zStaticShadowCaster2()
{
    // Has to happen in this destructor, while the virtual UnloadResource of this class can still
    // be reached.
    this->Unload();
}

zMesh2* zStaticShadowCaster2::GetShadowMesh() const
{
    return this->refMesh.get_unsafe();
}

//------------------------------------------------------------------------------
bool zStaticShadowCaster2::LoadResource()
{
    z_assert(!this->IsLoaded());
    z_assert(0 == this->GetIndexBuffer());
    z_assert(!this->refMesh.isvalid());

    zString name = this->GetFilename();
    zMesh2* mesh = zGfxServer2::Instance()->NewMesh(name.Get());
    z_assert(mesh);
    this->refMesh.set(mesh);
    // If the shared mesh is loaded already, the file is not read again, and only the caster's own
    // data is set up by Initialize below.
    if (!mesh->IsLoaded())
    {
        zMeshLoader* loader = nullptr;
        // Every extension other than zvx2 goes to zZ3d2Loader.
        if (name.GetExtension() == "zvx2")
        {
            loader = new zZvx2Loader;
        }
        else
        {
            loader = new zZ3d2Loader;
        }
        loader->SetFilename(name);
        // These settings precede Open. The 16-bit indices match the uint16_t array in
        // ReadShadowMesh, and the component mask asks for positions only, since a shadow needs
        // neither normals nor texture coordinates.
        loader->SetIndexType(zMeshLoader::Index16);
        loader->SetValidVertexComponents(zMesh2::Coord);
        if (!loader->Open())
        {
            FatalError("Error loading shadow mesh data!\n");
        }
        const bool filled = this->ReadShadowMesh(mesh, loader);
        // The loader is closed and deleted before the result is looked at, so a failed read
        // releases it too.
        loader->Close();
        delete loader;
        if (!filled)
        {
            FatalError("Error loading shadow mesh data!\n");
        }
    }
    this->Initialize(mesh);
    this->SetState(Valid);
    return true;
}

bool zStaticShadowCaster2::ReadShadowMesh(zMesh2* mesh, zMeshLoader* loader)
{
    const zString& name = loader->GetFilename();
    // Tested before any array is allocated: without positions there is nothing to cast a shadow.
    if (!(loader->GetVertexComponents() & zMesh2::Coord) || (loader->GetNumGroups() < 1))
    {
        LogPrintf("zStaticShadowCaster2: '%s' has no positions or no groups!\n", name.Get());
        return false;
    }
    if (!CheckShadowVertexCount(name, loader->GetNumVertices()))
    {
        return false;
    }

    // the file's data first, so that nothing of the shared mesh is made from a file that
    // turns out to be unreadable
    std::vector<float> vertices(size_t(loader->GetNumVertices()) * size_t(loader->GetVertexWidth()));
    std::vector<uint16_t> indices(size_t(loader->GetNumIndices()));
    std::vector<zMeshEdge> edges(size_t(loader->GetNumEdges()));
    // The readers take sizes in bytes, not elements. With 1000 vertices of 3 floats, the array has
    // 3000 elements and the call passes 12000. The && stops at the first failure.
    bool res = loader->ReadVertices(vertices.data(), int(vertices.size() * sizeof(float))) &&
        loader->ReadIndices(indices.data(), int(indices.size() * sizeof(uint16_t)));
    // A file without edges is valid; the edge reader is then not called.
    if (res && !edges.empty())
    {
        res = loader->ReadEdges(edges.data(), int(edges.size() * sizeof(zMeshEdge)));
    }
    if (!res)
    {
        return false;
    }

    DescribeShadowMesh(mesh, zMesh2::Static | zMesh2::NeedsVertexShader, loader->GetNumVertices(),
                       loader->GetNumIndices(), loader->GetNumEdges(), loader->GetNumGroups());
    // The groups are copied after DescribeShadowMesh has set their number, since GetGroup(i) needs
    // the entry to exist.
    for (int i = 0; i < loader->GetNumGroups(); i++)
    {
        CopyShadowGroup(mesh->GetGroup(i), loader->GetGroupAt(i));
    }
    mesh->Load();
    FillShadowMesh(mesh, vertices.data(), loader->GetVertexWidth(), indices.data(), edges.data());
    return true;
}

void zStaticShadowCaster2::UnloadResource()
{
    z_assert(Unloaded != this->GetState());
    if (this->refMesh.isvalid())
    {
        zMesh2* mesh = this->refMesh.get();
        // The caster lets go of its reference first and then releases the mesh, which other users
        // of the same name may still hold.
        this->refMesh.set(nullptr);
        mesh->Release();
    }
    this->UnloadShared();
}

//------------------------------------------------------------------------------
void zStaticShadowCaster2::SetupShadowVolume(const zLight& light, const matrix44& lightMatrix)
{
    // The matrix is the light's transform in model space, so moving the model counts as a change
    // just as moving the light does. Otherwise the lit flags of the last update stay valid,
    // because the geometry is fixed.
    if (this->LightChanged(light, lightMatrix))
    {
        this->UpdateFaceLitFlags(light, lightMatrix);
    }
    this->WriteShadowVolume(this->refMesh.get());
}

void zStaticShadowCaster2::RenderShadowVolume()
{
    this->DrawShadowVolume();
}
