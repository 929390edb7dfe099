#pragma once
//------------------------------------------------------------------------------
//  zD3D9MeshArray: the mesh array of the graphics device (script class
//  "zd3d9mesharray"): one vertex declaration over the meshes of the array,
//  one vertex stream per mesh.
//
//  Usage indices count across streams (a second stream's position is
//  position 1); texture coordinates are declared for stream 0 only, but
//  their bytes still count in later streams' offsets. Coord4 is not
//  declared. The declaration lives from a successful load to the next
//  unload and is owned by the array.
//------------------------------------------------------------------------------
#include "gfx2/zmesharray.h"

namespace platform::gfx
{
class IndexBuffer;
class VertexDeclaration;
}

class zD3D9MeshArray : public zMeshArray
{
public:
    zD3D9MeshArray();
    // unloads first
    ~zD3D9MeshArray() override;

    bool LoadResource() override;
    void UnloadResource() override;

    // the index buffer of stream 0's mesh; null when stream 0 has no mesh
    platform::gfx::IndexBuffer* GetIndexBuffer() const;
    platform::gfx::VertexDeclaration* GetVertexDeclaration() const;
    void CreateVertexDeclaration();

private:
    platform::gfx::VertexDeclaration* vertexDeclaration;  // owned
};
