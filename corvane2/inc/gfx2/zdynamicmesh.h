#pragma once
//------------------------------------------------------------------------------
//  zDynamicMesh: geometry written anew every frame (GUI, particles, debug
//  lines) through a shared dynamic mesh resource. Not a resource itself.
//
//  Protocol: Begin gives a vertex pointer and the room there is; the caller
//  writes vertices, calls Swap whenever the room is used up (that draws what
//  was written and gives a fresh pointer) and ends with End and the count
//  written since the last Swap. Only non-indexed drawing exists: initialise
//  with indexed false. The caller has begun the shader pass the draws use.
//------------------------------------------------------------------------------
#include "gfx2/zgfxserver2.h"
#include "kernel/zref.h"
#include "util/zstring.h"

class zMesh2;

class zDynamicMesh
{
public:
    enum
    {
        NumVertices = 12288,  // vertices of the mesh, the room one Begin or Swap gives
        NumIndices = 4096,    // indices of an indexed mesh
    };

    // triangle lists, not indexed, no mesh yet
    zDynamicMesh();
    // gives the mesh's reference back
    ~zDynamicMesh();

    zDynamicMesh(const zDynamicMesh&) = delete;
    zDynamicMesh& operator=(const zDynamicMesh&) = delete;

    // Finds or makes the mesh: with shared, one named after rsrcBaseName (under 64
    // characters) and the flags, so that users passing the same name, components, usage
    // and indexing share one mesh; without, a mesh of its own. Always true.
    bool Initialize(zGfxServer2::PrimitiveType primType, int vertexComponents, int usage, bool indexed,
                    const zString& rsrcBaseName, bool shared);
    // the mesh is set and loaded
    bool IsValid() const;
    // binds the mesh; vertexPointer receives where to write (valid until Swap or End),
    // maxVertices the room there is
    void Begin(float*& vertexPointer, int& maxVertices);
    // draws the numVertices written and gives a fresh pointer
    void Swap(int numVertices, float*& vertexPointer);
    // draws the numVertices written since the last Swap (none: nothing) and unbinds the mesh
    void End(int numVertices);
    // the mesh, null before Initialize
    zMesh2* GetMesh() const;

private:
    // the unlocked vertices 0 .. numVertices - 1 with the stored primitive type
    void Draw(int numVertices);

    bool indexedRendering;
    zRef<zMesh2> mesh;  // one counted reference while set
    zGfxServer2::PrimitiveType primitiveType;
};
