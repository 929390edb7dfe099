//------------------------------------------------------------------------------
//  physics/meshcache.cc
//------------------------------------------------------------------------------
#include "physics/meshcache.h"

#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Physics::MeshCache, "Physics::MeshCache", Foundation::RefCounted);

namespace Physics
{
MeshCache* MeshCache::Singleton = 0;

MeshCache::MeshCache() :
    isOpen(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

MeshCache::~MeshCache()
{
    if (this->IsOpen())
    {
        this->Close();
    }
    z_assert(Singleton);
    Singleton = 0;
}

MeshCache* MeshCache::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool MeshCache::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void MeshCache::Open()
{
    if (this->IsOpen())
    {
        this->Close();
    }
    this->isOpen = true;
}

void MeshCache::Close()
{
    z_assert(this->IsOpen());
    this->meshes.Clear();
    this->isOpen = false;
}

Ptr<Mesh> MeshCache::GetMesh(const zString& filename)
{
    if (this->meshes.Contains(filename))
    {
        return this->meshes[filename];
    }
    Ptr<Mesh> mesh = Mesh::Create();
    mesh->SetFilename(filename);
    if (!mesh->Load())
    {
        FatalError("Physics::MeshCache: failed to load mesh file '%s'!", filename.Get());
    }
    this->meshes.Add(filename, mesh);
    return mesh;
}
}
