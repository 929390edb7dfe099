//------------------------------------------------------------------------------
//  physics/mesh.cc
//------------------------------------------------------------------------------
#include "physics/mesh.h"

#include <cmath>

#include "gfx2/zmesh2.h"
#include "gfx2/zmeshloader.h"
#include "gfx2/zz3d2loader.h"
#include "gfx2/zzvx2loader.h"
#include "kernel/zlog.h"
#include "kernel/zmemory.h"

// Reads a collide mesh file into two heap blocks and a list of groups. Load() picks a reader by
// file extension, checks that positions exist, copies the data, tests it and only then computes
// the group boxes and marks the mesh loaded. A refusal returns with both array pointers null and
// isLoaded false, which is the state Load() asserts on entry, so a loaded mesh needs Unload()
// before it can be read again.
FOUNDATION_IMPLEMENT_CLASS(Physics::Mesh, "Physics::Mesh", Foundation::RefCounted);

namespace Physics
{
Mesh::Mesh() :
    vertexWidth(0),
    numVertices(0),
    numIndices(0),
    vertices(0),
    indices(0),
    isLoaded(false)
{
}

Mesh::~Mesh()
{
    // Unload() asserts a loaded mesh, so one that was never loaded or was refused must skip it.
    if (this->isLoaded)
    {
        this->Unload();
    }
}

//------------------------------------------------------------------------------
bool Mesh::Load()
{
    z_assert(!this->isLoaded);
    z_assert(this->filename.IsValid());
    z_assert(0 == this->vertices);
    z_assert(0 == this->indices);

    zMeshLoader* meshLoader = 0;
    const zString ext = this->filename.GetExtension();
    if (ext == "z3d2")
    {
        meshLoader = new zZ3d2Loader;
    }
    else if (ext == "zvx2")
    {
        meshLoader = new zZvx2Loader;
    }
    else
    {
        // a name from a level or composite file: the mesh cache refuses it like a bad mesh
        LogPrintf("Physics::Mesh::Load(): invalid file extension in filename '%s'!\n", this->filename.Get());
        // No reader has been created yet, so there is nothing to delete on this path.
        return false;
    }
    meshLoader->SetFilename(this->filename);
    // The indices are read into an unsigned int block sized at four bytes each, so the reader has
    // to deliver the 32-bit form.
    meshLoader->SetIndexType(zMeshLoader::Index32);
    if (!meshLoader->Open())
    {
        // missing, or shorter than its header says (the reader logged which)
        delete meshLoader;
        LogPrintf("Physics::Mesh:Load()(): Failed to open mesh file '%s'!\n", this->filename.Get());
        return false;
    }
    if (0 == (meshLoader->GetVertexComponents() & zMesh2::Coord))
    {
        // the collider reads the first three floats of a vertex as its position
        LogPrintf("Physics::Mesh::Load(): collide mesh '%s' has no vertex positions!\n", this->filename.Get());
        // From here on the reader is open, so each way out closes it before deleting it.
        meshLoader->Close();
        delete meshLoader;
        return false;
    }
    this->numVertices = meshLoader->GetNumVertices();
    this->numIndices = meshLoader->GetNumIndices();
    this->vertexWidth = meshLoader->GetVertexWidth();
    // The width counts floats, not bytes: 100 vertices of width 8 take 100 * 8 * 4 = 3200 bytes.
    const int vertexBytes = this->numVertices * this->vertexWidth * int(sizeof(float));
    const int indexBytes = this->numIndices * int(sizeof(unsigned int));
    this->vertices = static_cast<float*>(zMemAlloc(size_t(vertexBytes)));
    this->indices = static_cast<unsigned int*>(zMemAlloc(size_t(indexBytes)));
    // the readers refuse a truncated file and indices beyond the vertices
    bool valid = meshLoader->ReadVertices(this->vertices, vertexBytes) &&
                 meshLoader->ReadIndices(this->indices, indexBytes);
    // The positions may be examined only after both reads succeeded; before that the block's
    // contents are not set.
    if (valid && !this->HasFinitePositions())
    {
        LogPrintf("Physics::Mesh::Load(): '%s' holds a vertex position that is not finite!\n",
                  this->filename.Get());
        valid = false;
    }
    if (valid)
    {
        this->groups.Clear();
        for (int i = 0; i < meshLoader->GetNumGroups(); i++)
        {
            // Groups are taken while the reader still exists, and only from accepted data.
            this->groups.Append(meshLoader->GetGroupAt(i));
        }
    }
    meshLoader->Close();
    delete meshLoader;
    if (!valid)
    {
        LogPrintf("Physics::Mesh::Load(): collide mesh '%s' refused!\n", this->filename.Get());
        // isLoaded is still false, so the destructor will not call Unload(); the blocks must be
        // freed here.
        this->FreeArrays();
        return false;
    }
    // Needs the vertices, indices and groups all in place.
    this->UpdateGroupBoxes();
    this->isLoaded = true;
    return true;
}

void Mesh::Unload()
{
    z_assert(this->isLoaded);
    z_assert(0 != this->vertices);
    z_assert(0 != this->indices);
    this->FreeArrays();
    this->groups.Clear();
    this->isLoaded = false;
}

void Mesh::FreeArrays()
{
    zMemFree(this->vertices);
    zMemFree(this->indices);
    this->vertices = 0;
    this->indices = 0;
}

//------------------------------------------------------------------------------
bool Mesh::HasFinitePositions() const
{
    for (int v = 0; v < this->numVertices; v++)
    {
        // Steps by whole vertices: with width 8, vertex 2 starts at float 16.
        const float* pos = this->vertices + v * this->vertexWidth;
        if (!std::isfinite(pos[0]) || !std::isfinite(pos[1]) || !std::isfinite(pos[2]))
        {
            return false;
        }
    }
    return true;
}

void Mesh::UpdateGroupBoxes()
{
    for (int g = 0; g < this->groups.Size(); g++)
    {
        zMeshGroup& group = this->groups[g];
        bbox3 box;
        box.begin_extend();
        const unsigned int* index = this->indices + group.GetFirstIndex();
        for (int i = 0; i < group.GetNumIndices(); i++)
        {
            // Index values count from the start of the mesh's vertex block, not from the group's
            // first vertex.
            const float* pos = this->vertices + index[i] * this->vertexWidth;
            box.extend(pos[0], pos[1], pos[2]);
        }
        group.SetBoundingBox(box);
    }
}
}
