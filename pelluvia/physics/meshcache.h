#pragma once
//------------------------------------------------------------------------------
//  Physics::MeshCache: shares one loaded collide mesh among every mesh shape
//  that names the same file, so each file is read once per level.
//
//  A singleton made by the physics server; the level set-up opens it and the
//  clean-up closes it, which lets go of every cached mesh (meshes still held
//  by attached shapes live on until those let go). Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "physics/mesh.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

namespace Physics
{
class MeshCache : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Physics::MeshCache);

public:
    MeshCache();
    // closes an open cache
    ~MeshCache() override;
    static MeshCache* Instance();
    static bool HasInstance();

    // closes first when already open
    void Open();
    // lets go of every cached mesh
    void Close();
    bool IsOpen() const;

    // the loaded mesh of that file, loaded on first use; null (logged once while the cache
    // is open) for a file whose mesh the loader refuses
    Ptr<Mesh> GetMesh(const zString& filename);
    // the number of meshes held
    int GetNumMeshes() const;

private:
    static MeshCache* Singleton;

    bool isOpen;
    zDictionary<zString, Ptr<Mesh>> meshes;
    zDictionary<zString, bool> refused;   // files whose mesh was refused, not read again
};

//------------------------------------------------------------------------------
inline bool MeshCache::IsOpen() const
{
    return this->isOpen;
}

inline int MeshCache::GetNumMeshes() const
{
    return this->meshes.Size();
}
}
