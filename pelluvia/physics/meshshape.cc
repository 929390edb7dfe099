//------------------------------------------------------------------------------
//  physics/meshshape.cc
//------------------------------------------------------------------------------
#include "physics/meshshape.h"

#include "gfx2/zgfxserver2.h"
#include "gfx2/zmeshloader.h"
#include "kernel/zlog.h"
#include "physics/meshcache.h"

// Turns one group of a cached collide mesh into an ODE triangle geometry. Attach() fetches the
// shared mesh, checks the group index and hands ODE pointers into the mesh's own arrays. The shape
// therefore holds its reference to the mesh for as long as the geometry exists, and Detach()
// releases things in the reverse order.
FOUNDATION_IMPLEMENT_CLASS(Physics::MeshShape, "Physics::MeshShape", Physics::Shape);

namespace Physics
{
MeshShape::MeshShape() :
    meshGroupIndex(0),
    odeTriMeshDataId(0)
{
    this->type = Mesh;
}

MeshShape::~MeshShape()
{
    // here, not in the base: the triangle data is this class's
    if (this->IsAttached())
    {
        this->Detach();
    }
}

bool MeshShape::Attach(dSpaceID space)
{
    if (!Shape::Attach(space))
    {
        return false;
    }
    // Two mesh shapes never match, since 1 & 0 is 0 in both directions; another shape has to carry
    // collide bit 1 to meet one.
    this->categoryBits = 1;
    this->collideBits = 0;
    if (this->filename.IsValid())
    {
        this->sharedMesh = MeshCache::Instance()->GetMesh(this->filename);
        if (0 == this->sharedMesh)
        {
            LogPrintf("Physics::MeshShape::Attach(): no collide mesh from '%s'; the shape is left out\n",
                      this->filename.Get());
            return false;
        }
    }
    z_assert(0 != this->sharedMesh);
    Physics::Mesh* mesh = this->sharedMesh;
    // Valid groups run from 0 to GetNumGroups() - 1, so a mesh without groups fails even for the
    // default index 0.
    if ((this->meshGroupIndex < 0) || (this->meshGroupIndex >= mesh->GetNumGroups()))
    {
        LogPrintf("Physics::MeshShape::Attach(): '%s' has no mesh group %d!\n", mesh->GetFilename().Get(),
                  this->meshGroupIndex);
        this->sharedMesh = 0;
        return false;
    }
    // the collider reads the mesh's own blocks: every vertex, the group's indices
    this->odeTriMeshDataId = dGeomTriMeshDataCreate();
    // ODE keeps these pointers instead of copying the data. Strides are in bytes: 32 for a vertex
    // of 8 floats, 12 for a triangle of three indices.
    dGeomTriMeshDataBuildSingle(this->odeTriMeshDataId, mesh->GetVertices(),
                                mesh->GetVertexWidth() * int(sizeof(float)), mesh->GetNumVertices(),
                                mesh->GetGroupIndexPointer(this->meshGroupIndex),
                                mesh->GetGroupNumIndices(this->meshGroupIndex), 3 * int(sizeof(unsigned int)));
    this->AttachGeom(dCreateTriMesh(0, this->odeTriMeshDataId, 0, 0, 0), space);
    return true;
}

void MeshShape::Detach()
{
    z_assert(this->IsAttached());
    // the geometry goes before the data it reads
    Shape::Detach();
    dGeomTriMeshDataDestroy(this->odeTriMeshDataId);
    this->odeTriMeshDataId = 0;
    // Let go last, because the triangle data pointed into this mesh's arrays.
    this->sharedMesh = 0;
}

void MeshShape::RenderDebug(const matrix44& parentTransform)
{
    if (!this->IsAttached())
    {
        return;
    }
    Physics::Mesh* mesh = this->sharedMesh;
    // The draw call takes triangles, so 36 indices become 12. The shape's own transform comes
    // first in the product because vectors are rows.
    zGfxServer2::Instance()->DrawShapeIndexedPrimitives(
        zGfxServer2::TriangleList, mesh->GetGroupNumIndices(this->meshGroupIndex) / 3, mesh->GetVertices(),
        mesh->GetNumVertices(), mesh->GetVertexWidth(), mesh->GetGroupIndexPointer(this->meshGroupIndex),
        zMeshLoader::Index32, this->transform * parentTransform, this->GetDebugColor());
}
}
