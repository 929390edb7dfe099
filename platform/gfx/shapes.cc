/*
 * Builds simple solids in process memory and hands them to the device as a vertex and an index
 * buffer. A Create method checks its arguments, fills a local Builder with vertices of six floats
 * (position, normal) and 16-bit indices, and passes both lists to Build, which makes the device
 * objects, copies the data in and gives the mesh to the caller. Curved parts are rows and columns
 * of vertices that Grid joins into triangles. DrawSubset later binds what Build made.
 */
#include "platform/gfx/shapes.h"

#include "platform/gfx/buffer.h"
#include "platform/gfx/device.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace platform::gfx
{
namespace
{
constexpr float Pi = 3.14159265358979f;

// Vertices are kept flat, six floats each, so a vertex number is the float count divided by 6.
// Several parts can be appended to one Builder as long as each notes the number its first vertex
// gets.
struct Builder
{
    std::vector<float> vertices;
    std::vector<uint16_t> indices;

    // Scales the normal to length 1, so callers may pass one of any length, such as a bare slope;
    // a zero normal stays zero instead of dividing by zero. Returns the new vertex's number: after
    // the first call 6 floats are held, and 6 / 6 - 1 = 0.
    int Add(float x, float y, float z, float nx, float ny, float nz)
    {
        const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
        const float s = len > 0.0f ? 1.0f / len : 0.0f;
        const float v[6] = {x, y, z, nx * s, ny * s, nz * s};
        vertices.insert(vertices.end(), v, v + 6);
        return int(vertices.size() / 6) - 1;
    }
    void Tri(int a, int b, int c)
    {
        indices.push_back(uint16_t(a));
        indices.push_back(uint16_t(b));
        indices.push_back(uint16_t(c));
    }
    // a grid of (rows + 1) x (cols + 1) vertices from first, row by row; quads wound
    // counter-clockwise when u runs right and v runs up as seen from outside
    void Grid(int first, int rows, int cols)
    {
        for (int r = 0; r < rows; r++)
        {
            for (int c = 0; c < cols; c++)
            {
                // With first 0 and cols 2 a row has 3 vertices: at r 1, c 0 the corners are a = 3,
                // b = 4, d = 6, e = 7, giving the triangles 3 4 7 and 3 7 6.
                const int a = first + r * (cols + 1) + c;
                const int b = a + 1;
                const int d = a + (cols + 1);
                const int e = d + 1;
                // Both triangles share the diagonal a-e and turn the same way; changing the order
                // of one alone would make half of the quad face backwards.
                Tri(a, b, e);
                Tri(a, e, d);
            }
        }
    }
    // a body of revolution around z from a profile of (radius, z) points, bottom to top
    void Lathe(const std::vector<float>& profile, int slices, float cx = 0.0f)
    {
        const int n = int(profile.size() / 2);
        const int first = int(vertices.size() / 6);
        for (int i = 0; i < n; i++)
        {
            const float r = profile[size_t(2 * i)];
            const float z = profile[size_t(2 * i + 1)];
            // the profile's normal: perpendicular to its slope
            const int i0 = i > 0 ? i - 1 : i;
            const int i1 = i < n - 1 ? i + 1 : i;
            // The slope is taken between the two neighbours, or towards the only one at either
            // end. On a straight wall dr is 0 and the normal points straight out; where the radius
            // shrinks going up, -dr is positive and the normal tips upwards.
            const float dr = profile[size_t(2 * i1)] - profile[size_t(2 * i0)];
            const float dz = profile[size_t(2 * i1 + 1)] - profile[size_t(2 * i0 + 1)];
            // s runs to slices inclusive: the last column lies on the first, because Grid joins
            // only neighbouring columns and would otherwise leave one slice open.
            for (int s = 0; s <= slices; s++)
            {
                const float a = 2.0f * Pi * float(s) / float(slices);
                const float ca = std::cos(a);
                const float sa = std::sin(a);
                Add(cx + r * ca, r * sa, z, dz * ca, dz * sa, -dr);
            }
        }
        Grid(first, n - 1, slices);
    }
};

// Bounds a subdivision count on both sides; the minimum depends on the shape.
bool Usable(int value, int minimum)
{
    return value >= minimum && value <= 256;
}
}

//------------------------------------------------------------------------------
Result ShapeMesh::Build(Device* device, const float* vertices, int numVertices, const uint16_t* indices,
                        int numIndices, ShapeMesh** mesh)
{
    // Starts with null pointers, so it can be deleted at any point below.
    ShapeMesh* m = new ShapeMesh;
    m->device = device;
    m->numVertices = numVertices;
    m->numFaces = numIndices / 3;
    const VertexElement elements[] = {
        {0, 0, DeclType::Float3, 0, DeclUsage::Position, 0},
        {0, 12, DeclType::Float3, 0, DeclUsage::Normal, 0},
        DeclEnd,
    };
    // 24 bytes are the six floats of a vertex, as the declaration has them: position at 0, normal
    // at 12. r carries the first failure past the later steps, so nothing more is created after
    // it.
    Result r = device->CreateVertexBuffer(numVertices * 24, UsageWriteOnly, Pool::Managed, &m->vertexBuffer);
    if (r == Result::Ok)
    {
        r = device->CreateIndexBuffer(numIndices * 2, UsageWriteOnly, Format::Index16, Pool::Managed,
                                      &m->indexBuffer);
    }
    if (r == Result::Ok)
    {
        r = device->CreateVertexDeclaration(elements, &m->decl);
    }
    void* data = nullptr;
    if (r == Result::Ok && m->vertexBuffer->Lock(0, 0, &data, 0) == Result::Ok)
    {
        std::memcpy(data, vertices, size_t(numVertices) * 24);
        m->vertexBuffer->Unlock();
    }
    if (r == Result::Ok && m->indexBuffer->Lock(0, 0, &data, 0) == Result::Ok)
    {
        std::memcpy(data, indices, size_t(numIndices) * 2);
        m->indexBuffer->Unlock();
    }
    // The destructor releases whatever was made before the failure. The caller's pointer is
    // written only on success.
    if (r != Result::Ok)
    {
        delete m;
        return r;
    }
    *mesh = m;
    return Result::Ok;
}

// Tests each pointer because Build may give up half way. The device must still be alive, as
// counted objects report their end to it.
ShapeMesh::~ShapeMesh()
{
    if (this->decl)
    {
        this->decl->Release();
    }
    if (this->indexBuffer)
    {
        this->indexBuffer->Release();
    }
    if (this->vertexBuffer)
    {
        this->vertexBuffer->Release();
    }
}

// Leaves the buffers and the declaration bound, and sets neither a program nor render states:
// those are the caller's to choose beforehand. The result is that of the draw call alone.
Result ShapeMesh::DrawSubset(int subset)
{
    if (subset != 0)
    {
        return Result::InvalidCall;
    }
    this->device->SetStreamSource(0, this->vertexBuffer, 0, 24);
    this->device->SetIndices(this->indexBuffer);
    this->device->SetVertexDeclaration(this->decl);
    return this->device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, this->numVertices, 0,
                                              this->numFaces);
}

//------------------------------------------------------------------------------
Result ShapeMesh::CreateBox(Device* device, float width, float height, float depth, ShapeMesh** mesh)
{
    if (!device || !mesh || width <= 0.0f || height <= 0.0f || depth <= 0.0f)
    {
        return Result::InvalidCall;
    }
    const float h[3] = {width * 0.5f, height * 0.5f, depth * 0.5f};
    Builder b;
    // each face: its normal axis and sign, and two in-plane axes (u, v) with u x v = normal
    for (int axis = 0; axis < 3; axis++)
    {
        for (int sign = -1; sign <= 1; sign += 2)
        {
            // The cyclic step keeps u x v on the axis: for axis 1 (y), u is 2 (z) and v is 0 (x),
            // and z x x = y.
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            // Each face gets four vertices of its own, because the three faces meeting at a corner
            // need different normals: 24 vertices and 12 triangles in all. j is the row and i the
            // column, the order Grid expects.
            const int first = int(b.vertices.size() / 6);
            for (int j = 0; j < 2; j++)
            {
                for (int i = 0; i < 2; i++)
                {
                    float p[3];
                    float n[3] = {0, 0, 0};
                    p[axis] = float(sign) * h[axis];
                    // a negative face runs u the other way, so its winding faces outwards too
                    p[u] = (i ? 1.0f : -1.0f) * h[u] * float(sign);
                    p[v] = (j ? 1.0f : -1.0f) * h[v];
                    n[axis] = float(sign);
                    b.Add(p[0], p[1], p[2], n[0], n[1], n[2]);
                }
            }
            b.Grid(first, 1, 1);
        }
    }
    return Build(device, b.vertices.data(), int(b.vertices.size() / 6), b.indices.data(), int(b.indices.size()),
                 mesh);
}

Result ShapeMesh::CreateCylinder(Device* device, float radius1, float radius2, float length, int slices,
                                 int stacks, ShapeMesh** mesh)
{
    // A radius of 0 is accepted and draws that end to a point.
    if (!device || !mesh || radius1 < 0.0f || radius2 < 0.0f || length < 0.0f || !Usable(slices, 2) ||
        !Usable(stacks, 1))
    {
        return Result::InvalidCall;
    }
    Builder b;
    std::vector<float> profile;
    for (int i = 0; i <= stacks; i++)
    {
        // With radius1 1, radius2 0.5, length 2 and 2 stacks the points are (1, -1), (0.75, 0) and
        // (0.5, 1).
        const float t = float(i) / float(stacks);
        profile.push_back(radius1 + (radius2 - radius1) * t);
        profile.push_back(-length * 0.5f + length * t);
    }
    b.Lathe(profile, slices);
    // the caps: fans around their centres
    for (int cap = 0; cap < 2; cap++)
    {
        const float z = cap ? length * 0.5f : -length * 0.5f;
        const float r = cap ? radius2 : radius1;
        const float nz = cap ? 1.0f : -1.0f;
        // A cap does not share the side's end row: its rim lies in the same place but needs
        // normals along z, which keeps the edge sharp.
        const int centre = b.Add(0, 0, z, 0, 0, nz);
        for (int s = 0; s <= slices; s++)
        {
            const float a = 2.0f * Pi * float(s) / float(slices);
            b.Add(r * std::cos(a), r * std::sin(a), z, 0, 0, nz);
        }
        for (int s = 0; s < slices; s++)
        {
            // The rim starts right after the centre, so slice s lies between centre + 1 + s and
            // centre + 2 + s. Rising angles run counter-clockwise seen from above; the bottom cap
            // swaps the two to be counter-clockwise from below.
            if (cap)
            {
                b.Tri(centre, centre + 1 + s, centre + 2 + s);
            }
            else
            {
                b.Tri(centre, centre + 2 + s, centre + 1 + s);
            }
        }
    }
    return Build(device, b.vertices.data(), int(b.vertices.size() / 6), b.indices.data(), int(b.indices.size()),
                 mesh);
}

Result ShapeMesh::CreateSphere(Device* device, float radius, int slices, int stacks, ShapeMesh** mesh)
{
    // With a single stack the profile would be the two poles alone, with no width between them.
    if (!device || !mesh || radius <= 0.0f || !Usable(slices, 2) || !Usable(stacks, 2))
    {
        return Result::InvalidCall;
    }
    Builder b;
    std::vector<float> profile;
    for (int i = 0; i <= stacks; i++)
    {
        // The angle is the latitude: 2 stacks give rows at -90, 0 and 90 degrees, so at radius 1
        // the points are (0, -1), (1, 0) and (0, 1).
        const float a = Pi * float(i) / float(stacks) - Pi * 0.5f;
        profile.push_back(radius * std::cos(a));
        profile.push_back(radius * std::sin(a));
    }
    b.Lathe(profile, slices);
    // normals of a sphere point from the centre
    for (size_t v = 0; v < b.vertices.size(); v += 6)
    {
        // Lathe's estimate is off at the poles: with 2 stacks and radius 1 it finds dr = 1 and dz
        // = 1 at the bottom and tips the normal 45 degrees outwards, where it should point
        // straight down.
        const float* p = &b.vertices[v];
        const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        for (int k = 0; k < 3; k++)
        {
            b.vertices[v + 3 + size_t(k)] = len > 0.0f ? p[k] / len : 0.0f;
        }
    }
    return Build(device, b.vertices.data(), int(b.vertices.size() / 6), b.indices.data(), int(b.indices.size()),
                 mesh);
}

Result ShapeMesh::CreateTorus(Device* device, float tubeRadius, float ringRadius, int sides, int rings,
                              ShapeMesh** mesh)
{
    if (!device || !mesh || tubeRadius <= 0.0f || ringRadius <= 0.0f || !Usable(sides, 3) || !Usable(rings, 3))
    {
        return Result::InvalidCall;
    }
    Builder b;
    const int first = 0;
    // Both loops go one step past the last, so the final ring and the final side lie on the first
    // ones and Grid closes the surface both ways.
    for (int r = 0; r <= rings; r++)
    {
        const float a = 2.0f * Pi * float(r) / float(rings);
        const float ca = std::cos(a);
        const float sa = std::sin(a);
        for (int s = 0; s <= sides; s++)
        {
            const float t = 2.0f * Pi * float(s) / float(sides);
            const float ct = std::cos(t);
            const float st = std::sin(t);
            // The distance from the z axis: a ring of 2 and a tube of 0.5 give 2.5 on the outer
            // side (t = 0) and 1.5 on the inner side (t = Pi).
            const float d = ringRadius + tubeRadius * ct;
            b.Add(d * ca, d * sa, tubeRadius * st, ct * ca, ct * sa, st);
        }
    }
    b.Grid(first, rings, sides);
    // the grid runs round the ring as rows: swap each triangle to face outwards
    for (size_t i = 0; i < b.indices.size(); i += 3)
    {
        // At the first vertex, on +x, the next column lies towards +z and the next row towards +y,
        // so Grid's order turns to face the ring's axis.
        std::swap(b.indices[i + 1], b.indices[i + 2]);
    }
    return Build(device, b.vertices.data(), int(b.vertices.size() / 6), b.indices.data(), int(b.indices.size()),
                 mesh);
}

Result ShapeMesh::CreateTeapot(Device* device, ShapeMesh** mesh)
{
    if (!device || !mesh)
    {
        return Result::InvalidCall;
    }
    Builder b;
    // the pot stands on z = -0.5; body, shoulder, lid and knob in one profile
    const std::vector<float> body = {
        0.0f, -0.5f, 0.45f, -0.5f, 0.6f, -0.4f, 0.7f, -0.2f, 0.72f, 0.0f, 0.65f, 0.2f, 0.5f, 0.32f,
        0.45f, 0.35f, 0.3f, 0.4f, 0.1f, 0.45f, 0.08f, 0.5f, 0.12f, 0.55f, 0.0f, 0.6f,
    };
    // 13 points and 16 slices make 13 * 17 = 221 vertices. The profile begins and ends at radius
    // 0, so the body needs no caps.
    b.Lathe(body, 16);
    // the spout: a narrowing tube leaning out along +x
    {
        const int first = int(b.vertices.size() / 6);
        const int rings = 4;
        const int sides = 8;
        for (int r = 0; r <= rings; r++)
        {
            // Over the rings the centre moves from x 0.6, z -0.15 to x 1.05, z 0.3 while the
            // radius falls from 0.14 to 0.07. Squaring t makes the rise slow at first, which bends
            // the tube upwards.
            const float t = float(r) / float(rings);
            const float cx = 0.6f + 0.45f * t;
            const float cz = -0.15f + 0.45f * t * t;
            const float radius = 0.14f - 0.07f * t;
            for (int s = 0; s <= sides; s++)
            {
                const float a = 2.0f * Pi * float(s) / float(sides);
                const float ny = std::cos(a);
                const float nz = std::sin(a);
                // x moves against z by half as much, which leans each ring back across the rising
                // tube. The normal gets the same lean, and Add brings it back to length 1.
                b.Add(cx - nz * radius * 0.5f, radius * ny, cz + radius * nz, -nz * 0.5f, ny, nz);
            }
        }
        b.Grid(first, rings, sides);
    }
    // the handle: half a ring in the xz plane on the -x side
    {
        const int first = int(b.vertices.size() / 6);
        const int rings = 8;
        const int sides = 6;
        const float tube = 0.06f;
        const float ring = 0.28f;
        for (int r = 0; r <= rings; r++)
        {
            // From 90 to 270 degrees the cosine is not positive, so the half ring bulges towards
            // -x: its centre line runs from z = 0.33 through x = -0.9 down to z = -0.23.
            const float a = Pi * 0.5f + Pi * float(r) / float(rings);
            const float ca = std::cos(a);
            const float sa = std::sin(a);
            for (int s = 0; s <= sides; s++)
            {
                const float t = 2.0f * Pi * float(s) / float(sides);
                const float ct = std::cos(t);
                const float st = std::sin(t);
                const float d = ring + tube * ct;
                b.Add(-0.62f + d * ca, tube * st, 0.05f + d * sa, ct * ca, st, ct * sa);
            }
        }
        // The rows run from top to bottom here, so Grid's winding already faces outwards and needs
        // no swap like the torus.
        b.Grid(first, rings, sides);
    }
    return Build(device, b.vertices.data(), int(b.vertices.size() / 6), b.indices.data(), int(b.indices.size()),
                 mesh);
}
}
