#pragma once
//------------------------------------------------------------------------------
//  Physics::Mesh: a collide mesh read from one of the engine's mesh files
//  ("z3d2" text or "zvx2" binary) into plain arrays: the vertices (the first
//  three floats of each are the position) and 32-bit indices, each in one
//  block in the layout ODE's triangle collider takes as it is, and the mesh
//  groups with boxes around the vertices each group's indices use.
//
//  The file comes from outside: an unknown extension, a file that is missing
//  or truncated, indices beyond the vertices or positions that are not finite
//  are refused (log line, false) before anybody builds a triangle mesh of it.
//  Shared through the mesh cache.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "gfx2/zmeshgroup.h"
#include "kernel/zassert.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Physics
{
class Mesh : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Physics::Mesh);

public:
    Mesh();
    // unloads a loaded mesh
    ~Mesh() override;

    // the file, with assign and extension
    void SetFilename(const zString& name);
    const zString& GetFilename() const;
    // reads the file; false (logged) when its data is refused
    bool Load();
    void Unload();
    bool IsLoaded() const;

    //--- loaded data: each asserts that the mesh is loaded ------------------------------
    // numVertices * vertexWidth floats, owned by the mesh
    float* GetVertices() const;
    int GetNumVertices() const;
    // floats per vertex
    int GetVertexWidth() const;
    int GetNumIndices() const;
    int GetNumGroups() const;
    const zMeshGroup& GetGroupAt(int group) const;
    int GetGroupNumIndices(int group) const;
    // the group's first index, inside the mesh's index block
    unsigned int* GetGroupIndexPointer(int group) const;

private:
    // each group's box around the positions its indices name
    void UpdateGroupBoxes();
    // true when every position is a finite number
    bool HasFinitePositions() const;
    // frees the arrays of a failed load
    void FreeArrays();

    zString filename;
    int vertexWidth;
    int numVertices;
    int numIndices;
    float* vertices;          // owned; null while not loaded
    unsigned int* indices;    // owned; null while not loaded
    bool isLoaded;
    zArray<zMeshGroup> groups;
};

//------------------------------------------------------------------------------
inline void Mesh::SetFilename(const zString& name)
{
    this->filename = name;
}

inline const zString& Mesh::GetFilename() const
{
    return this->filename;
}

inline bool Mesh::IsLoaded() const
{
    return this->isLoaded;
}

inline float* Mesh::GetVertices() const
{
    z_assert(this->isLoaded && this->vertices);
    return this->vertices;
}

inline int Mesh::GetNumVertices() const
{
    z_assert(this->isLoaded);
    return this->numVertices;
}

inline int Mesh::GetVertexWidth() const
{
    z_assert(this->isLoaded);
    return this->vertexWidth;
}

inline int Mesh::GetNumIndices() const
{
    z_assert(this->isLoaded);
    return this->numIndices;
}

inline int Mesh::GetNumGroups() const
{
    z_assert(this->isLoaded);
    return this->groups.Size();
}

inline const zMeshGroup& Mesh::GetGroupAt(int group) const
{
    z_assert(this->isLoaded);
    return this->groups[group];
}

inline int Mesh::GetGroupNumIndices(int group) const
{
    z_assert(this->isLoaded);
    return this->groups[group].GetNumIndices();
}

inline unsigned int* Mesh::GetGroupIndexPointer(int group) const
{
    z_assert(this->isLoaded);
    return this->indices + this->groups[group].GetFirstIndex();
}
}
