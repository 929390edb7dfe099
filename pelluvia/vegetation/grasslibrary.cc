/*
 * Loads a scene resource, gathers the usable plant meshes below its "model" node and builds a
 * fixed pool of patches from them. Setup runs in that order because each patch picks its plants
 * from the finished plant list. Afterwards callers take patches with GetFreePatch; a patch counts
 * as taken through its own active flag, so the library keeps no list of free ones. The patches
 * point back to the library without owning it.
 */
#include "vegetation/grasslibrary.h"

#include "gfx2/zmesh2.h"
#include "graphics/resourcemanager.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "scene/zshapenode.h"
#include "scene/ztransformnode.h"
#include "vegetation/grassrenderer.h"

FOUNDATION_IMPLEMENT_CLASS(Vegetation::GrassLibrary, "Vegetation::GrassLibrary", Foundation::RefCounted);

namespace Vegetation
{
//------------------------------------------------------------------------------
GrassLibrary::GrassLibrary() :
    numPatches(0)
{
}

//------------------------------------------------------------------------------
GrassLibrary::~GrassLibrary()
{
    // the patches hold clones of the plants' nodes and go before the resource
    this->patches.Clear();
    // The plants were set up from shape nodes and meshes of the resource, so they are let go
    // before it is unloaded.
    this->plants.Clear();
    // The resource manager may already be gone at shutdown; then only the reference is dropped.
    if (this->resource.isvalid() && Graphics::ResourceManager::HasInstance())
    {
        Graphics::ResourceManager::Instance()->UnloadResource(this->resource.get());
    }
    this->resource = 0;
}

//------------------------------------------------------------------------------
void GrassLibrary::Setup(const GrassLayerInfo& info)
{
    z_assert(!this->resource.isvalid());
    this->resourceName = info.GetLibraryName();
    this->resource = Graphics::ResourceManager::Instance()->LoadManagedResource(this->resourceName);
    this->CollectPlants();
    if (0 == this->plants.Size())
    {
        // no plant node, or none with geometry (each logged): a patch of them would be a mesh
        // without a vertex, which no device buffer can hold, so the layer grows nothing
        LogPrintf("GrassLibrary: '%s' has no plant to grow; grass layer %s grows no grass\n",
                  this->resourceName.Get(), info.GetName().Get());
        // With no patches in the pool, GetFreePatch returns null, which is how the layer ends up
        // growing nothing.
        this->numPatches = 0;
        return;
    }

    // One patch for each cell of the window: an array size of 5 gives 25 patches.
    const int size = GrassRenderer::Instance()->GetPatchArraySize();
    this->numPatches = size * size;
    for (int variant = 0; variant < this->numPatches; variant++)
    {
        Ptr<GrassPatch> patch = GrassPatch::Create();
        // The variant number becomes part of the patch's node and mesh names, so it has to be
        // unique within the library.
        patch->Setup(this, variant);
        this->patches.Append(patch);
    }
}

//------------------------------------------------------------------------------
void GrassLibrary::CollectPlants()
{
    zKernelServer* ks = zKernelServer::Instance();
    zClass* shapeNodeClass = ks->FindClass("zshapenode");
    zClass* transformNodeClass = ks->FindClass("ztransformnode");
    z_assert(0 != shapeNodeClass);
    z_assert(0 != transformNodeClass);
    // the library is a level designer's scene: what it lacks leaves plants out, never stops
    zRoot* modelNode = this->resource->GetNode()->Find("model");
    if (0 == modelNode)
    {
        LogPrintf("GrassLibrary: '%s' has no \"model\" node\n", this->resourceName.Get());
        return;
    }

    // Set for a hinted node even when its plant is rejected later, so the message at the end is
    // logged only when no node was marked as a plant, not when the marked ones were unusable.
    bool foundPlantNode = false;
    for (zRoot* child = modelNode->GetHead(); child; child = child->GetSucc())
    {
        if (!child->IsA(transformNodeClass))
        {
            continue;
        }
        zTransformNode* transformNode = static_cast<zTransformNode*>(child);
        if (!transformNode->HasHints(PlantHint))
        {
            continue;
        }
        foundPlantNode = true;
        // Only the first child is looked at; a shape node further down the list does not make the
        // plant usable.
        zRoot* shapeNode = transformNode->GetHead();
        if ((0 == shapeNode) || !shapeNode->IsA(shapeNodeClass))
        {
            LogPrintf("GrassLibrary: plant '%s' in '%s' has no shape node first and is left out\n",
                      transformNode->GetName(), this->resourceName.Get());
            continue;
        }
        zShapeNode* shape = static_cast<zShapeNode*>(shapeNode);
        Ptr<GrassPlantMesh> plant = GrassPlantMesh::Create();
        zMesh2* mesh = shape->GetMeshObject();
        // The null test comes first, so plant Setup is called only with a mesh; its false return
        // means the mesh group was refused.
        if ((0 == mesh) ||
            !plant->Setup(shape, mesh, shape->GetGroupIndex(), transformNode->GetTransform()))
        {
            LogPrintf("GrassLibrary: plant '%s' in '%s' has no usable mesh and is left out\n", transformNode->GetName(),
                      this->resourceName.Get());
            continue;
        }
        // an empty mesh group draws nothing, and patches drawing only such plants would have
        // no geometry at all
        if ((0 == plant->GetNumVertices()) || (0 == plant->GetNumIndices()))
        {
            LogPrintf("GrassLibrary: plant '%s' in '%s' has no geometry and is left out\n", transformNode->GetName(),
                      this->resourceName.Get());
            continue;
        }
        this->plants.Append(plant);
    }
    if (!foundPlantNode)
    {
        LogPrintf("GrassLibrary: no plant hierarchy nodes found in '%s'!\n", this->resourceName.Get());
    }
}

//------------------------------------------------------------------------------
GrassPatch* GrassLibrary::GetFreePatch() const
{
    // The scan starts at variant 0 each time, so the lowest free variant is handed out first. The
    // patch stays free until it is activated: two calls without an Activate between them return
    // the same one.
    for (int i = 0; i < this->patches.Size(); i++)
    {
        if (!this->patches[i]->IsActive())
        {
            return this->patches[i].get();
        }
    }
    return 0;
}

const zString& GrassLibrary::GetResourceName() const
{
    return this->resourceName;
}

Graphics::Resource* GrassLibrary::GetResource() const
{
    return this->resource.get_unsafe();
}

int GrassLibrary::GetNumPatches() const
{
    return this->numPatches;
}

const zArray<Ptr<GrassPlantMesh>>& GrassLibrary::GetPlants() const
{
    return this->plants;
}

const zArray<Ptr<GrassPatch>>& GrassLibrary::GetPatches() const
{
    return this->patches;
}
}
