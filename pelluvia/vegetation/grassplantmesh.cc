#include "vegetation/grassplantmesh.h"

#include "gfx2/zmesh2.h"
#include "gfx2/zmeshgroup.h"
#include "kernel/zassert.h"
#include "scene/zshapenode.h"

FOUNDATION_IMPLEMENT_CLASS(Vegetation::GrassPlantMesh, "Vegetation::GrassPlantMesh", Foundation::RefCounted);

namespace Vegetation
{
//------------------------------------------------------------------------------
GrassPlantMesh::GrassPlantMesh() :
    numVertices(0),
    vertexWidth(VertexWidth),
    numIndices(0),
    vertices(0),
    indices(0)
{
}

//------------------------------------------------------------------------------
GrassPlantMesh::~GrassPlantMesh()
{
    delete[] this->vertices;
    delete[] this->indices;
}

//------------------------------------------------------------------------------
void GrassPlantMesh::Setup(zShapeNode* node, zMesh2* mesh, int groupIndex, const matrix44& transform)
{
    z_assert(0 != mesh);
    z_assert((groupIndex >= 0) && (groupIndex < mesh->GetNumGroups()));
    z_assert(0 == this->vertices);
    z_assert(0 == this->indices);
    const int components = mesh->GetVertexComponents();
    z_assert2((components == (zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0)) ||
                  (components == (zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0 | zMesh2::Tangent | zMesh2::Binormal)),
              "zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0");

    this->shapeNode.set(node);
    const zMeshGroup& group = mesh->GetGroup(groupIndex);
    const int firstVertex = group.GetFirstVertex();
    this->numVertices = group.GetNumVertices();
    this->numIndices = group.GetNumIndices();
    this->vertices = new float[this->numVertices * this->vertexWidth];
    this->indices = new uint16_t[this->numIndices];

    // the foot of the plant stands at the origin; its height offset stays
    matrix44 placement = transform;
    placement.m[3][0] = 0.0f;
    placement.m[3][2] = 0.0f;

    const int srcWidth = mesh->GetVertexWidth();
    const int uvOffset = mesh->GetVertexComponentOffset(zMesh2::Uv0);
    const float* src = mesh->LockVertices();
    for (int v = 0; v < this->numVertices; v++)
    {
        const float* s = src + (firstVertex + v) * srcWidth;
        float* d = this->vertices + v * this->vertexWidth;
        vector3 pos = placement * vector3(s[0], s[1], s[2]);
        d[0] = pos.x;
        d[1] = pos.y;
        d[2] = pos.z;
        d[3] = s[uvOffset];
        d[4] = s[uvOffset + 1];
        d[5] = 0.0f;
        d[6] = 0.0f;
    }
    mesh->UnlockVertices();

    const uint16_t* srcIndices = mesh->LockIndices();
    const int baseIndex = firstVertex;
    for (int i = 0; i < this->numIndices; i++)
    {
        const int srcIndex = srcIndices[group.GetFirstIndex() + i];
        z_assert(srcIndex >= baseIndex);
        this->indices[i] = uint16_t(srcIndex - baseIndex);
    }
    mesh->UnlockIndices();
}

//------------------------------------------------------------------------------
zShapeNode* GrassPlantMesh::GetShapeNode() const
{
    return this->shapeNode.isvalid() ? this->shapeNode.get() : nullptr;
}

int GrassPlantMesh::GetNumVertices() const
{
    return this->numVertices;
}

int GrassPlantMesh::GetVertexWidth() const
{
    return this->vertexWidth;
}

int GrassPlantMesh::GetNumIndices() const
{
    return this->numIndices;
}

const float* GrassPlantMesh::GetVertices() const
{
    return this->vertices;
}

const uint16_t* GrassPlantMesh::GetIndices() const
{
    return this->indices;
}

//------------------------------------------------------------------------------
void GrassPlantMesh::CopyVertices(float* dst, const matrix44& m) const
{
    z_assert(0 != this->vertices);
    z_assert(this->vertexWidth == 7);
    for (int v = 0; v < this->numVertices; v++)
    {
        const float* s = this->vertices + v * this->vertexWidth;
        float* d = dst + v * this->vertexWidth;
        vector3 pos = m * vector3(s[0], s[1], s[2]);
        d[0] = pos.x;
        d[1] = pos.y;
        d[2] = pos.z;
        for (int k = 3; k < this->vertexWidth; k++)
        {
            d[k] = s[k];
        }
    }
}

//------------------------------------------------------------------------------
void GrassPlantMesh::CopyIndices(uint16_t* dst, int baseVertex) const
{
    z_assert(0 != this->indices);
    for (int i = 0; i < this->numIndices; i++)
    {
        dst[i] = uint16_t(this->indices[i] + baseVertex);
    }
}
}
