#pragma once
// Small meshes for the mesh tests and benchmarks: one description written as "zvx2" bytes or as
// "z3d2" text, and a mesh class that keeps its vertex and index buffers in process memory.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gfx2/zgfxserver2.h"
#include "gfx2/zmesh2.h"
#include "gfx2/ztexture2.h"

class zKernelServer;

namespace meshtest
{
struct Group
{
    int firstVertex, numVertices, firstTriangle, numTriangles, firstEdge, numEdges;
};

struct MeshData
{
    int components = 0;
    std::vector<Group> groups;
    std::vector<float> vertices;     // zMesh2::GetVertexWidthFromMask(components) floats each
    std::vector<uint16_t> indices;   // three per triangle
    std::vector<zMeshEdge> edges;

    int Width() const { return zMesh2::GetVertexWidthFromMask(this->components); }
    int NumVertices() const { return int(this->vertices.size()) / this->Width(); }
    int NumTriangles() const { return int(this->indices.size()) / 3; }
};

// A box (8 corners with normals and uv0) in two groups: the two triangles of the z = -0.5 face
// over corners 0..3, and the other ten triangles over all corners; 3 edges.
inline MeshData Cube()
{
    MeshData m;
    m.components = zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0;
    for (int i = 0; i < 8; i++)
    {
        const float x = (i & 1) ? 1.0f : -1.0f, y = (i & 2) ? 2.0f : -2.0f, z = (i & 4) ? 0.5f : -0.5f;
        const float v[8] = {x, y, z, x, y, z, float(i & 1), float((i >> 1) & 1)};
        m.vertices.insert(m.vertices.end(), v, v + 8);
    }
    const uint16_t tris[36] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                               2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    m.indices.assign(tris, tris + 36);
    m.groups = {{0, 4, 0, 2, 0, 1}, {0, 8, 2, 10, 1, 2}};
    m.edges = {{0, 1, 0, 3}, {2, 0xffff, 4, 7}, {5, 6, 0, 5}};
    return m;
}

// Skinned meshes of boxes: a group begun by BeginGroup takes the boxes added after it. Each box
// has 24 corners (a normal per face, counter-clockwise seen from outside) that all hang on one
// joint palette slot with the given weight (full by default).
inline MeshData SkinnedMesh()
{
    MeshData m;
    m.components = zMesh2::Coord | zMesh2::Normal | zMesh2::Weights | zMesh2::JIndices;
    return m;
}

// two triangles for each of cols x rows cells of a grid whose (cols + 1) x (rows + 1) vertices
// were appended row by row
inline void AddGridTriangles(MeshData& m, int cols, int rows)
{
    for (int z = 0; z < rows; z++)
    {
        for (int x = 0; x < cols; x++)
        {
            const uint16_t a = uint16_t(z * (cols + 1) + x), b = uint16_t(a + 1);
            const uint16_t c = uint16_t(a + cols + 1), d = uint16_t(c + 1);
            const uint16_t tris[6] = {a, c, b, b, c, d};
            m.indices.insert(m.indices.end(), tris, tris + 6);
        }
    }
}

inline void BeginGroup(MeshData& m)
{
    m.groups.push_back({m.NumVertices(), 0, m.NumTriangles(), 0, 0, 0});
}

inline void AddSkinnedBox(MeshData& m, const float lo[3], const float hi[3], int slot, float weight = 1.0f)
{
    static const struct
    {
        float normal[3];
        int corners[4][3];  // 0: lo, 1: hi, per axis
    } faces[6] = {
        {{-1, 0, 0}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}},
        {{1, 0, 0}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}},
        {{0, -1, 0}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
        {{0, 1, 0}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}},
        {{0, 0, -1}, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}},
        {{0, 0, 1}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
    };
    Group& group = m.groups.back();
    for (const auto& f : faces)
    {
        const uint16_t base = uint16_t(m.NumVertices());
        for (const auto& c : f.corners)
        {
            const float s = float(slot);
            const float v[14] = {c[0] ? hi[0] : lo[0], c[1] ? hi[1] : lo[1], c[2] ? hi[2] : lo[2],
                                 f.normal[0], f.normal[1], f.normal[2], weight, 0, 0, 0, s, s, s, s};
            m.vertices.insert(m.vertices.end(), v, v + 14);
        }
        const uint16_t tris[6] = {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2),
                                  uint16_t(base + 3)};
        m.indices.insert(m.indices.end(), tris, tris + 6);
        group.numVertices += 4;
        group.numTriangles += 2;
    }
}

inline void PutInt(std::string& out, int v)
{
    const uint32_t u = uint32_t(v);
    const char b[4] = {char(u & 0xff), char((u >> 8) & 0xff), char((u >> 16) & 0xff), char(u >> 24)};
    out.append(b, 4);
}

inline std::string ToZvx2(const MeshData& m)
{
    std::string out("2XVZ", 4);
    const int header[6] = {int(m.groups.size()), m.NumVertices(), m.Width(), m.NumTriangles(),
                           int(m.edges.size()), m.components};
    for (int v : header)
    {
        PutInt(out, v);
    }
    for (const Group& g : m.groups)
    {
        const int rec[6] = {g.firstVertex, g.numVertices, g.firstTriangle, g.numTriangles, g.firstEdge, g.numEdges};
        for (int v : rec)
        {
            PutInt(out, v);
        }
    }
    out.append(reinterpret_cast<const char*>(m.vertices.data()), m.vertices.size() * 4);
    out.append(reinterpret_cast<const char*>(m.indices.data()), m.indices.size() * 2);
    out.append(reinterpret_cast<const char*>(m.edges.data()), m.edges.size() * 8);
    return out;
}

// keywords of the component bits, in bit order (Coord4 has none)
inline std::string ComponentKeywords(int components)
{
    static const char* const names[] = {"coord", "normal", "uv0", "uv1", "uv2", "uv3",
                                        "color", "tangent", "binormal", "weights", "jindices"};
    std::string out;
    for (int i = 0; i < 11; i++)
    {
        if (components & (1 << i))
        {
            out += std::string(" ") + names[i];
        }
    }
    return out;
}

inline std::string ToZ3d2(const MeshData& m)
{
    std::string out = "type z3d2\nnumgroups " + std::to_string(m.groups.size()) + "\nnumvertices " +
        std::to_string(m.NumVertices()) + "\nvertexwidth " + std::to_string(m.Width()) + "\nnumtris " +
        std::to_string(m.NumTriangles()) + "\nnumedges " + std::to_string(m.edges.size()) +
        "\nvertexcomps" + ComponentKeywords(m.components) + "\n";
    for (const Group& g : m.groups)
    {
        out += "g " + std::to_string(g.firstVertex) + " " + std::to_string(g.numVertices) + " " +
            std::to_string(g.firstTriangle) + " " + std::to_string(g.numTriangles) + " " +
            std::to_string(g.firstEdge) + " " + std::to_string(g.numEdges) + "\n";
    }
    char num[32];
    for (int v = 0; v < m.NumVertices(); v++)
    {
        out += "v";
        for (int f = 0; f < m.Width(); f++)
        {
            snprintf(num, sizeof(num), " %.9g", double(m.vertices[size_t(v * m.Width() + f)]));
            out += num;
        }
        out += "\n";
    }
    for (int t = 0; t < m.NumTriangles(); t++)
    {
        out += "t " + std::to_string(m.indices[size_t(t * 3)]) + " " + std::to_string(m.indices[size_t(t * 3 + 1)]) +
            " " + std::to_string(m.indices[size_t(t * 3 + 2)]) + "\n";
    }
    for (const zMeshEdge& e : m.edges)
    {
        out += "e " + std::to_string(e.face0) + " " + std::to_string(e.face1) + " " + std::to_string(e.vertex0) +
            " " + std::to_string(e.vertex1) + "\n";
    }
    return out;
}

// A mesh whose device buffers are plain process memory, as a CPU-only device would keep them.
// Allocator makes the buffers' elements (std::allocator clears new ones).
template<template<class> class Allocator> class MemMeshOf : public zMesh2
{
public:
    ~MemMeshOf() override { this->Unload(); }
    float* LockVertices() override { return this->vertexData.data(); }
    uint16_t* LockIndices() override { return this->indexData.data(); }
    void UnloadResource() override
    {
        this->vertexData.clear();
        this->indexData.clear();
        zMesh2::UnloadResource();
    }

    std::vector<float, Allocator<float>> vertexData;
    std::vector<uint16_t, Allocator<uint16_t>> indexData;

protected:
    void CreateVertexBuffer() override { this->vertexData.resize(size_t(this->vertexBufferByteSize) / 4); }
    void CreateIndexBuffer() override { this->indexData.resize(size_t(this->indexBufferByteSize) / 2); }
};
using MemMesh = MemMeshOf<std::allocator>;

// A graphics server without a device: its meshes are MemMesh objects (script class
// "ztestmemmesh", which the test registers), and it says whether vertex shaders are emulated.
class MeshDevice : public zGfxServer2
{
public:
    MeshDevice()
    {
        this->meshClass = "ztestmemmesh";
        this->meshArrayClass = "zmesharray";
        this->textureClass = "ztestmemtexture";
    }
    bool AreVertexShadersEmulated() override { return this->emulated; }
    void DrawNS(PrimitiveType primType) override
    {
        this->draws.push_back({primType, this->GetVertexRangeFirst(), this->GetVertexRangeNum()});
    }

    struct DrawCall
    {
        PrimitiveType type;
        int first, num;
    };
    bool emulated = false;
    std::vector<DrawCall> draws;
};

// A texture that loads without a device, or fails to when told so.
class MemTexture : public zTexture2
{
public:
    ~MemTexture() override { this->Unload(); }
    bool LoadResource() override
    {
        if (this->fail)
        {
            return false;
        }
        this->SetState(Valid);
        return true;
    }
    void UnloadResource() override { this->SetState(Unloaded); }
    bool fail = false;
};

// Registers "ztestmemmesh", "ztestmemtexture" and "ztestmeshdevice" with the kernel.
void AddTestClasses(zKernelServer* ks);
}
