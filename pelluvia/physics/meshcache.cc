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
    this->refused.Clear();
    this->isOpen = false;
}

Ptr<Mesh> MeshCache::GetMesh(const zString& filename)
{
    if (this->meshes.Contains(filename))
    {
        return this->meshes[filename];
    }
    // a refused file is read and named once, like a good one, however many shapes name it
    if (this->refused.Contains(filename))
    {
        return 0;
    }
    Ptr<Mesh> mesh = Mesh::Create();
    mesh->SetFilename(filename);
    if (!mesh->Load())
    {
        // a level author's mesh: the shapes naming it are left out, the level goes on
        LogPrintf("Physics::MeshCache: collide mesh file '%s' refused; the shapes naming it are left out\n",
                  filename.Get());
        this->refused.Add(filename, true);
        return 0;
    }
    this->meshes.Add(filename, mesh);
    return mesh;
}
}
