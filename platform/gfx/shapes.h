#pragma once
//------------------------------------------------------------------------------
//  ShapeMesh: the debug shapes (box, cylinder, sphere, torus, teapot) as
//  indexed triangle lists of position and normal, centred on the origin.
//  Outside faces wind counter-clockwise seen from outside, so with a
//  right-handed view they are the faces the engine's default culling keeps.
//------------------------------------------------------------------------------
#include "platform/gfx/gfxtypes.h"

namespace platform::gfx
{
class Device;
class IndexBuffer;
class VertexBuffer;
class VertexDeclaration;

class ShapeMesh
{
public:
    // width along x, height along y, depth along z
    static Result CreateBox(Device* device, float width, float height, float depth, ShapeMesh** mesh);
    // along z, radius1 at z = -length / 2, radius2 at z = +length / 2
    static Result CreateCylinder(Device* device, float radius1, float radius2, float length, int slices,
                                 int stacks, ShapeMesh** mesh);
    static Result CreateSphere(Device* device, float radius, int slices, int stacks, ShapeMesh** mesh);
    // in the xy plane around z: tubeRadius is the tube's, ringRadius the ring's
    static Result CreateTorus(Device* device, float tubeRadius, float ringRadius, int sides, int rings,
                              ShapeMesh** mesh);
    // a teapot of about unit size: body of revolution, lid knob, spout and handle
    static Result CreateTeapot(Device* device, ShapeMesh** mesh);
    ~ShapeMesh();

    // binds the mesh's buffers and declaration to stream 0 and draws; subset 0 only
    Result DrawSubset(int subset);
    int GetNumVertices() const { return this->numVertices; }
    int GetNumFaces() const { return this->numFaces; }

private:
    ShapeMesh() = default;
    // makes the device objects from positions and normals (six floats a vertex) and indices
    static Result Build(Device* device, const float* vertices, int numVertices, const uint16_t* indices,
                        int numIndices, ShapeMesh** mesh);

    Device* device = nullptr;             // not owned
    VertexBuffer* vertexBuffer = nullptr; // owned
    IndexBuffer* indexBuffer = nullptr;   // owned
    VertexDeclaration* decl = nullptr;    // owned
    int numVertices = 0;
    int numFaces = 0;
};
}
