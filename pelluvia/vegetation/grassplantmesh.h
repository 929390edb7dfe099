#pragma once
//------------------------------------------------------------------------------
//  Vegetation::GrassPlantMesh: the geometry of one plant shape of a grass
//  library, copied out of its mesh group into memory of its own so that
//  patches can be built from it without locking the plant's mesh again.
//
//  A vertex is VertexWidth floats: x, y, z in plant space (the plant's
//  transform node applied, its x and z translation dropped so the foot stands
//  at the origin), u, v, and two floats a patch fills per vertex (ground
//  height and visibility). Indices start at 0 for the group's first vertex.
//------------------------------------------------------------------------------
#include <cstdint>

#include "foundation/refcounted.h"
#include "kernel/zref.h"
#include "mathlib/matrix44.h"

class zMesh2;
class zShapeNode;

namespace Vegetation
{
class GrassPlantMesh : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(GrassPlantMesh);

public:
    static constexpr int VertexWidth = 7;
    // the most vertices 16-bit indices reach: a plant's own, and a whole patch's
    static constexpr int MaxIndexedVertices = 65536;

    GrassPlantMesh();
    // frees the arrays
    ~GrassPlantMesh() override;

    // copies group groupIndex of mesh through the plant's transform; false (logged, nothing
    // copied) unless the mesh has coordinate, normal and uv0 (tangent and binormal allowed),
    // the group lies within the mesh and every index of the group names one of its vertices
    bool Setup(zShapeNode* shapeNode, zMesh2* mesh, int groupIndex, const matrix44& transform);

    zShapeNode* GetShapeNode() const;
    int GetNumVertices() const;
    int GetVertexWidth() const;
    int GetNumIndices() const;
    const float* GetVertices() const;
    const uint16_t* GetIndices() const;

    // writes the vertices to dst, positions through m (row vector, w = 1), the other four
    // floats as they are
    void CopyVertices(float* dst, const matrix44& m) const;
    // writes the indices to dst with baseVertex added
    void CopyIndices(uint16_t* dst, int baseVertex) const;

private:
    zRef<zShapeNode> shapeNode;
    int numVertices;
    int vertexWidth;
    int numIndices;
    float* vertices;
    uint16_t* indices;
};
}
