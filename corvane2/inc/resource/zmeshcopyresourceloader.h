#pragma once
//------------------------------------------------------------------------------
//  zMeshCopyResourceLoader: a resource loader that makes a mesh a copy of
//  another mesh (script class "zmeshcopyresourceloader").
//
//  The calling mesh gets the source's counts, groups and indices; of the
//  vertices it takes the components both meshes have, each at its own offset.
//  The calling mesh's components and width are its creator's to set.
//------------------------------------------------------------------------------
#include "gfx2/zmesh2.h"
#include "kernel/zassert.h"
#include "kernel/zref.h"
#include "resource/zresourceloader.h"

class zMeshCopyResourceLoader : public zResourceLoader
{
public:
    zMeshCopyResourceLoader();
    ~zMeshCopyResourceLoader() override = default;

    // loads the source when it is unloaded; copies its counts and groups into
    // callingResource (a zMesh2); false when callingResource is loaded already
    bool InitResource(const char* filename, zResource* callingResource) override;
    // copies the shared vertex components and the indices; true
    bool Load(const char* filename, zResource* callingResource) override;
    // the mesh to copy; not counted, so it must outlive the copies' loads
    virtual void SetSourceMesh(zMesh2* srcMesh);
    virtual zMesh2* GetSourceMesh();
    // a Load has copied the source
    bool IsCopied() const;

private:
    zRef<zMesh2> srcMesh;
    bool copied;
};

//------------------------------------------------------------------------------
inline void zMeshCopyResourceLoader::SetSourceMesh(zMesh2* srcMesh)
{
    z_assert(srcMesh);
    this->srcMesh.set(srcMesh);
}

inline zMesh2* zMeshCopyResourceLoader::GetSourceMesh()
{
    z_assert(this->srcMesh.isvalid());
    return this->srcMesh.get();
}

inline bool zMeshCopyResourceLoader::IsCopied() const
{
    return this->copied;
}
