#pragma once
//------------------------------------------------------------------------------
//  zMesh2: the geometry resource (script class "zmesh2"): float vertices made
//  of optional components, 16-bit triangle indices, an optional edge buffer
//  and a list of groups with their bounding boxes.
//
//  The base class keeps the description, the groups and the edge buffer in
//  process memory; the vertex and index buffers are the device class's (its
//  Lock and Create operations), so meshes load on the main thread only.
//  A mesh is loaded from a "zvx2" or "z3d2" file, filled by a resource
//  loader, or filled by code after a file-less load.
//------------------------------------------------------------------------------
#include <cstdint>

#include "gfx2/zmeshgroup.h"
#include "kernel/zlog.h"
#include "resource/zresource.h"

class zMeshLoader;

class zMesh2 : public zResource
{
public:
    // vertex components, stored in bit order with no padding
    enum VertexComponent
    {
        Coord = (1 << 0),      // 3 floats
        Normal = (1 << 1),     // 3
        Uv0 = (1 << 2),        // 2
        Uv1 = (1 << 3),        // 2
        Uv2 = (1 << 4),        // 2
        Uv3 = (1 << 5),        // 2
        Color = (1 << 6),      // 4
        Tangent = (1 << 7),    // 3
        Binormal = (1 << 8),   // 3
        Weights = (1 << 9),    // 4
        JIndices = (1 << 10),  // 4
        Coord4 = (1 << 11),    // 4

        NumVertexComponents = 12,
        AllComponents = ((1 << NumVertexComponents) - 1),
    };

    // usage bits of the vertex and index buffers
    enum Usage
    {
        Static = (1 << 0),
        CpuOnly = (1 << 1),
        Dynamic = (1 << 2),
        SystemMemory = (1 << 3),
        RtPatches = (1 << 5),
        Points = (1 << 6),
        NeedsVertexShader = (1 << 7),
    };

    zMesh2();
    // unloads first
    ~zMesh2() override;

    //--- resource ---------------------------------------------------------------------
    bool CanLoadAsync() const override;
    // the edge buffer's bytes when Valid
    int GetByteSize() override;
    bool LoadResource() override;
    void UnloadResource() override;

    //--- buffers (the device class overrides them) --------------------------------------
    // null here
    virtual float* LockVertices();
    virtual void UnlockVertices();
    // null here
    virtual uint16_t* LockIndices();
    virtual void UnlockIndices();
    // the edge buffer; it must exist
    virtual zMeshEdge* LockEdges();
    virtual void UnlockEdges();

    //--- description ------------------------------------------------------------------------
    void SetUsage(int usage);  // both buffers
    void SetVertexUsage(int usage);
    int GetVertexUsage() const;
    void SetIndexUsage(int usage);
    int GetIndexUsage() const;
    void SetVertexComponents(int mask);
    int GetVertexComponents() const;
    void SetVertexWidth(int w);
    int GetVertexWidth() const;
    void SetNumVertices(int num);
    int GetNumVertices() const;
    void SetNumIndices(int num);
    int GetNumIndices() const;
    void SetNumEdges(int num);
    int GetNumEdges() const;
    // allocates num zeroed groups; num > 0 and no groups yet
    void SetNumGroups(int num);
    int GetNumGroups() const;
    zMeshGroup& GetGroup(int i) const;
    int GetVertexBufferByteSize() const;
    int GetIndexBufferByteSize() const;
    int GetEdgeBufferByteSize() const;

    // floats per vertex of a component mask
    static int GetVertexWidthFromMask(int mask);
    // float offset of one component inside a vertex of this mesh
    int GetVertexComponentOffset(int component) const;
    bool HasAllVertexComponents(int mask) const;
    // each group's box from the vertices its indices reference
    void UpdateGroupBoundingBoxes(const float* vertexBuffer, const uint16_t* indexBuffer);
    // fills the mesh from a reader (not yet opened; the mesh opens and closes it)
    bool LoadFile(zMeshLoader* meshLoader);

protected:
    // fatal here: the device class makes them
    virtual void CreateVertexBuffer();
    virtual void CreateIndexBuffer();
    // edgeBufferByteSize bytes in process memory
    virtual void CreateEdgeBuffer();

    int vertexUsage;
    int indexUsage;
    int vertexComponentMask;
    int vertexWidth;
    int numVertices;
    int numEdges;
    int numIndices;
    int numGroups;
    zMeshGroup* groups;       // owned; null until SetNumGroups
    int vertexBufferByteSize;
    int indexBufferByteSize;
    int edgeBufferByteSize;
    zMeshEdge* privEdgeBuffer;  // owned zMemAlloc block; null while there is none

private:
    // the file-less branch of LoadResource: buffers of the set counts, then the loader
    bool LoadEmpty(const zString& name);
};

//------------------------------------------------------------------------------
inline void zMesh2::SetUsage(int usage)
{
    this->vertexUsage = usage;
    this->indexUsage = usage;
}

inline void zMesh2::SetVertexUsage(int usage)
{
    this->vertexUsage = usage;
}

inline int zMesh2::GetVertexUsage() const
{
    return this->vertexUsage;
}

inline void zMesh2::SetIndexUsage(int usage)
{
    this->indexUsage = usage;
}

inline int zMesh2::GetIndexUsage() const
{
    return this->indexUsage;
}

inline void zMesh2::SetVertexComponents(int mask)
{
    this->vertexComponentMask = mask;
}

inline int zMesh2::GetVertexComponents() const
{
    return this->vertexComponentMask;
}

inline void zMesh2::SetVertexWidth(int w)
{
    this->vertexWidth = w;
}

inline int zMesh2::GetVertexWidth() const
{
    return this->vertexWidth;
}

inline void zMesh2::SetNumVertices(int num)
{
    this->numVertices = num;
}

inline int zMesh2::GetNumVertices() const
{
    return this->numVertices;
}

inline void zMesh2::SetNumIndices(int num)
{
    this->numIndices = num;
}

inline int zMesh2::GetNumIndices() const
{
    return this->numIndices;
}

inline void zMesh2::SetNumEdges(int num)
{
    this->numEdges = num;
}

inline int zMesh2::GetNumEdges() const
{
    return this->numEdges;
}

inline int zMesh2::GetNumGroups() const
{
    return this->numGroups;
}

inline zMeshGroup& zMesh2::GetGroup(int i) const
{
    z_assert((i >= 0) && (i < this->numGroups));
    return this->groups[i];
}

inline int zMesh2::GetVertexBufferByteSize() const
{
    return this->vertexBufferByteSize;
}

inline int zMesh2::GetIndexBufferByteSize() const
{
    return this->indexBufferByteSize;
}

inline int zMesh2::GetEdgeBufferByteSize() const
{
    return this->edgeBufferByteSize;
}

// The readers store the components in bit order, Coord4 last, and so does the device's vertex
// declaration; the offsets follow the same order, so that all three agree on every vertex.
inline int zMesh2::GetVertexComponentOffset(int component) const
{
    bool known = false;
    for (int i = 0; i < NumVertexComponents; i++)
    {
        known = known || (component == (1 << i));
    }
    if (!known)
    {
        FatalError("Requested component('%i') was not found!\n", component);
    }
    return GetVertexWidthFromMask(this->vertexComponentMask & (component - 1));
}

inline bool zMesh2::HasAllVertexComponents(int mask) const
{
    return (this->vertexComponentMask & mask) == mask;
}
