#pragma once
//------------------------------------------------------------------------------
//  zMeshGroup: one group of a mesh, a sub-range of its vertices, indices and
//  edges with its bounding box; the scene draws a mesh group by group.
//  zMeshEdge: one edge of the edge buffer (triangle adjacency for shadows).
//------------------------------------------------------------------------------
#include <cstdint>

#include "mathlib/bbox3.h"

class zMeshGroup
{
public:
    // all ranges 0, the box all zero
    zMeshGroup();
    zMeshGroup(const zMeshGroup& rhs);
    zMeshGroup& operator=(const zMeshGroup& rhs);

    void SetFirstVertex(int i) { this->firstVertex = i; }
    int GetFirstVertex() const { return this->firstVertex; }
    void SetNumVertices(int i) { this->numVertices = i; }
    int GetNumVertices() const { return this->numVertices; }
    void SetFirstIndex(int i) { this->firstIndex = i; }
    int GetFirstIndex() const { return this->firstIndex; }
    void SetNumIndices(int i) { this->numIndices = i; }
    int GetNumIndices() const { return this->numIndices; }
    void SetFirstEdge(int i) { this->firstEdge = i; }
    int GetFirstEdge() const { return this->firstEdge; }
    void SetNumEdges(int i) { this->numEdges = i; }
    int GetNumEdges() const { return this->numEdges; }
    void SetBoundingBox(const bbox3& b) { this->boundingBox = b; }
    const bbox3& GetBoundingBox() const { return this->boundingBox; }

private:
    int firstVertex;
    int numVertices;
    int firstIndex;
    int numIndices;
    int firstEdge;
    int numEdges;
    bbox3 boundingBox;
};

// 8 bytes, the layout of the edge records in mesh files
struct zMeshEdge
{
    enum : uint16_t
    {
        NoFace = 0xffff,  // no triangle on that side
    };
    uint16_t face0;    // triangles on either side: first index / 3 over the whole mesh
    uint16_t face1;
    uint16_t vertex0;  // end vertices
    uint16_t vertex1;
};
static_assert(sizeof(zMeshEdge) == 8, "mesh edges are 8 bytes");

//------------------------------------------------------------------------------
inline zMeshGroup::zMeshGroup() :
    firstVertex(0),
    numVertices(0),
    firstIndex(0),
    numIndices(0),
    firstEdge(0),
    numEdges(0)
{
}

inline zMeshGroup::zMeshGroup(const zMeshGroup& rhs) = default;

inline zMeshGroup& zMeshGroup::operator=(const zMeshGroup& rhs)
{
    this->firstVertex = rhs.firstVertex;
    this->numVertices = rhs.numVertices;
    this->firstIndex = rhs.firstIndex;
    this->numIndices = rhs.numIndices;
    this->firstEdge = rhs.firstEdge;
    this->numEdges = rhs.numEdges;
    this->boundingBox = rhs.boundingBox;
    return *this;
}
