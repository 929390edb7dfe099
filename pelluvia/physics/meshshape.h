#pragma once
//------------------------------------------------------------------------------
//  Physics::MeshShape: a triangle mesh of one group of a collide mesh file,
//  shared through the mesh cache. Mesh shapes have no mass and never collide
//  with each other (category bits 1, collide bits 0, set when they attach).
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "physics/mesh.h"
#include "physics/shape.h"
#include "util/zstring.h"

namespace Physics
{
class MeshShape : public Shape
{
    FOUNDATION_DECLARE_CLASS(Physics::MeshShape);

public:
    MeshShape();
    // detaches an attached shape (its triangle data goes with it)
    ~MeshShape() override;

    void RenderDebug(const matrix44& parentTransform) override;
    // builds the triangle mesh of the group from the cached mesh; false (logged) for a
    // group the mesh does not have
    bool Attach(dSpaceID space) override;
    void Detach() override;

    // the collide-mesh file, with assign and extension
    void SetFilename(const zString& name);
    const zString& GetFilename() const;
    void SetMeshGroupIndex(int i);
    int GetMeshGroupIndex() const;
    // the shared mesh while attached, else null
    Physics::Mesh* GetMesh() const;

private:
    zString filename;
    int meshGroupIndex;
    Ptr<Physics::Mesh> sharedMesh;
    dTriMeshDataID odeTriMeshDataId;   // null while detached
};

//------------------------------------------------------------------------------
inline void MeshShape::SetFilename(const zString& name)
{
    this->filename = name;
}

inline const zString& MeshShape::GetFilename() const
{
    return this->filename;
}

inline void MeshShape::SetMeshGroupIndex(int i)
{
    this->meshGroupIndex = i;
}

inline int MeshShape::GetMeshGroupIndex() const
{
    return this->meshGroupIndex;
}

inline Physics::Mesh* MeshShape::GetMesh() const
{
    return this->sharedMesh.get_unsafe();
}
}
