/*
 * Copies one group of a plant's mesh into arrays of its own, laid out like a patch's vertices, so
 * that the plant can be stamped into a patch many times without locking the source again. Setup
 * makes all its checks before it changes any member, so a refused plant stays empty. CopyVertices
 * and CopyIndices need a Setup that succeeded; called with matching offsets, they write one
 * plant's vertices and the indices that refer to them.
 */
#include "vegetation/grassplantmesh.h"

#include "gfx2/zmesh2.h"
#include "gfx2/zmeshgroup.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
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
    // Both pointers are null if Setup never succeeded, which delete[] accepts.
    delete[] this->vertices;
    delete[] this->indices;
}

//------------------------------------------------------------------------------
//  The plant's mesh is a level author's: its group must lie within the mesh
//  and its indices within the group's own vertices, since a patch adds each
//  plant's indices to where its vertices start in the patch. An index outside
//  would name another plant's vertex or one past the patch's end.
//------------------------------------------------------------------------------
bool GrassPlantMesh::Setup(zShapeNode* node, zMesh2* mesh, int groupIndex, const matrix44& transform)
{
    z_assert(0 != mesh);
    // An object is filled once: a second Setup would overwrite the pointers and leak the first
    // arrays.
    z_assert(0 == this->vertices);
    z_assert(0 == this->indices);
    const zString meshName = mesh->GetFilename();
    const char* nodeName = node ? node->GetName() : "";
    // Must come before GetGroup below, which is handed this index.
    if ((groupIndex < 0) || (groupIndex >= mesh->GetNumGroups()))
    {
        LogPrintf("GrassPlantMesh: plant '%s': mesh '%s' has no group %d; the plant is refused\n", nodeName,
                  meshName.Get(), groupIndex);
        return false;
    }
    // Compared for equality, not tested bit by bit: any further component refuses the mesh, and
    // tangents and binormals are accepted only as a pair.
    const int components = mesh->GetVertexComponents();
    if ((components != (zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0)) &&
        (components != (zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0 | zMesh2::Tangent | zMesh2::Binormal)))
    {
        LogPrintf("GrassPlantMesh: plant '%s': mesh '%s' needs coordinates, normals and uv0 (and at most tangents "
                  "and binormals besides); the plant is refused\n",
                  nodeName, meshName.Get());
        return false;
    }
    const zMeshGroup& group = mesh->GetGroup(groupIndex);
    const int firstVertex = group.GetFirstVertex();
    const int numGroupVertices = group.GetNumVertices();
    const int firstIndex = group.GetFirstIndex();
    const int numGroupIndices = group.GetNumIndices();
    // The count is subtracted from the total, not added to the start, so that large values cannot
    // overflow. In a mesh of 100 vertices a group of 40 may start at 60 but not at 61. A count
    // above the total makes the right side negative, which any start then exceeds.
    if ((firstVertex < 0) || (numGroupVertices < 0) || (firstVertex > mesh->GetNumVertices() - numGroupVertices) ||
        (firstIndex < 0) || (numGroupIndices < 0) || (firstIndex > mesh->GetNumIndices() - numGroupIndices))
    {
        LogPrintf("GrassPlantMesh: plant '%s': group %d of mesh '%s' (vertices %d+%d, indices %d+%d) reaches past "
                  "the mesh's %d vertices or %d indices; the plant is refused\n",
                  nodeName, groupIndex, meshName.Get(), firstVertex, numGroupVertices, firstIndex, numGroupIndices,
                  mesh->GetNumVertices(), mesh->GetNumIndices());
        return false;
    }
    if (numGroupVertices > MaxIndexedVertices)
    {
        LogPrintf("GrassPlantMesh: plant '%s': group %d of mesh '%s' has %d vertices, more than a patch's 16-bit "
                  "indices reach; the plant is refused\n",
                  nodeName, groupIndex, meshName.Get(), numGroupVertices);
        return false;
    }
    const uint16_t* srcIndices = mesh->LockIndices();
    // -1 can mark "none found" because a 16-bit index is never negative. The loop stops at the
    // first bad index, which is the one logged.
    int badIndex = -1;
    for (int i = 0; (i < numGroupIndices) && (-1 == badIndex); i++)
    {
        const int srcIndex = srcIndices[firstIndex + i];
        if ((srcIndex < firstVertex) || (srcIndex >= firstVertex + numGroupVertices))
        {
            badIndex = srcIndex;
        }
    }
    if (-1 != badIndex)
    {
        // The index lock is held from the check through the copy, so this early way out has to
        // release it too.
        mesh->UnlockIndices();
        LogPrintf("GrassPlantMesh: plant '%s': group %d of mesh '%s' names vertex %d, outside its vertices %d..%d; "
                  "the plant is refused\n",
                  nodeName, groupIndex, meshName.Get(), badIndex, firstVertex, firstVertex + numGroupVertices - 1);
        return false;
    }

    this->shapeNode.set(node);
    this->numVertices = numGroupVertices;
    this->numIndices = numGroupIndices;
    this->vertices = new float[this->numVertices * this->vertexWidth];
    this->indices = new uint16_t[this->numIndices];
    for (int i = 0; i < this->numIndices; i++)
    {
        // Source indices count from the start of the mesh, the copies from the start of the group:
        // with firstVertex 200, index 203 becomes 3. The check above ensures that the difference
        // is not negative.
        this->indices[i] = uint16_t(srcIndices[firstIndex + i] - firstVertex);
    }
    mesh->UnlockIndices();

    // the foot of the plant stands at the origin; its height offset stays
    matrix44 placement = transform;
    placement.m[3][0] = 0.0f;
    placement.m[3][2] = 0.0f;

    const int srcWidth = mesh->GetVertexWidth();
    const int uvOffset = mesh->GetVertexComponentOffset(zMesh2::Uv0);
    const float* src = mesh->LockVertices();
    for (int v = 0; v < this->numVertices; v++)
    {
        // Source and copy have different strides: the source vertex also carries normals and
        // perhaps tangents and binormals, which are stepped over, and only position and uv0 are
        // taken.
        const float* s = src + (firstVertex + v) * srcWidth;
        float* d = this->vertices + v * this->vertexWidth;
        vector3 pos = placement * vector3(s[0], s[1], s[2]);
        d[0] = pos.x;
        d[1] = pos.y;
        d[2] = pos.z;
        d[3] = s[uvOffset];
        d[4] = s[uvOffset + 1];
        // These two are the ground height and the visibility. They depend on the cell, so they
        // stay zero here and the patch fills them once it is placed.
        d[5] = 0.0f;
        d[6] = 0.0f;
    }
    mesh->UnlockVertices();
    return true;
}

//------------------------------------------------------------------------------
zShapeNode* GrassPlantMesh::GetShapeNode() const
{
    // Tests the reference first, so that callers get null and not a failed lookup when no valid
    // node is held.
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
    // Guards against a copy before Setup has succeeded. The destination needs room for numVertices
    // times vertexWidth floats.
    z_assert(0 != this->vertices);
    z_assert(this->vertexWidth == 7);
    for (int v = 0; v < this->numVertices; v++)
    {
        const float* s = this->vertices + v * this->vertexWidth;
        float* d = dst + v * this->vertexWidth;
        // Applied on top of the transform Setup baked in. As that left the foot at x = z = 0, a
        // turn in m about the vertical axis spins the plant on its foot, and m's translation sets
        // where the foot stands.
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
        // baseVertex is where this plant's vertices start in the patch: with 120, index 3 becomes
        // 123. The sum must stay within 65535, or the cast wraps it round to another vertex.
        dst[i] = uint16_t(this->indices[i] + baseVertex);
    }
}
}
