/*
 * Builds small triangle meshes in memory, and lights to cast shadows from them. The mesh builders
 * set the component mask before adding vertices, then fill the indices and hand over to
 * BuildEdgesAndGroup, which derives the edge list and the single group from the finished indices.
 * SkinnedCube takes a finished Cube and overwrites vertex data alone, so its edges stay valid.
 */
#include "shadowmeshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace shadowtest
{
namespace
{
// Tests address faces by their place in this table: triangles 2 and 3 are +z, 6 and 7 are +y, and
// triangle 2 starts at corner 4. Reordering it breaks them.
const uint16_t CubeTriangles[36] = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                    2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
}

void BuildEdgesAndGroup(meshtest::MeshData& m)
{
    // each undirected edge once: the first triangle that winds it is face 0
    std::map<std::pair<int, int>, size_t> seen;
    m.edges.clear();
    for (int t = 0; t < m.NumTriangles(); t++)
    {
        for (int k = 0; k < 3; k++)
        {
            const int a = m.indices[size_t(3 * t + k)], b = m.indices[size_t(3 * t + (k + 1) % 3)];
            // Neighbours with the same winding run a shared edge in opposite directions, hence the
            // reversed key. In the cube, triangle 0 (0, 2, 3) stores 3 -> 0, and triangle 1 (0, 3,
            // 1) finds it from its own edge 0 -> 3.
            auto it = seen.find({b, a});
            if (it != seen.end())
            {
                m.edges[it->second].face1 = uint16_t(t);
                // A matched edge is full; a further triangle on it starts a new entry instead of
                // overwriting face1.
                seen.erase(it);
            }
            else
            {
                seen[{a, b}] = m.edges.size();
                // NoFace stays unless a later triangle matches, which is what marks a border edge.
                m.edges.push_back({uint16_t(t), zMeshEdge::NoFace, uint16_t(a), uint16_t(b)});
            }
        }
    }
    m.groups = {{0, m.NumVertices(), 0, m.NumTriangles(), 0, int(m.edges.size())}};
}

meshtest::MeshData Cube(int components)
{
    meshtest::MeshData m;
    m.components = components;
    const int width = m.Width();
    for (int i = 0; i < 8; i++)
    {
        std::vector<float> v(size_t(width), 0.0f);
        v[0] = (i & 1) ? 1.0f : -1.0f;
        v[1] = (i & 2) ? 1.0f : -1.0f;
        v[2] = (i & 4) ? 1.0f : -1.0f;
        m.vertices.insert(m.vertices.end(), v.begin(), v.end());
    }
    m.indices.assign(CubeTriangles, CubeTriangles + 36);
    BuildEdgesAndGroup(m);
    return m;
}

meshtest::MeshData TriangleSoup(int n)
{
    meshtest::MeshData m;
    m.components = zMesh2::Coord;
    for (int t = 0; t < n; t++)
    {
        const float x = float(t) * 3.0f;
        const float v[9] = {x, 0.0f, 0.0f, x + 1.0f, 0.0f, 0.0f, x, 1.0f, 0.0f};
        m.vertices.insert(m.vertices.end(), v, v + 9);
        const uint16_t base = uint16_t(3 * t);
        m.indices.insert(m.indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2)});
    }
    BuildEdgesAndGroup(m);
    return m;
}

meshtest::MeshData Square()
{
    meshtest::MeshData m;
    m.components = zMesh2::Coord;
    m.vertices = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    m.indices = {0, 1, 3, 0, 3, 2};
    BuildEdgesAndGroup(m);
    return m;
}

meshtest::MeshData SkinnedCube()
{
    meshtest::MeshData m = Cube(zMesh2::Coord | zMesh2::Weights | zMesh2::JIndices);
    for (int i = 0; i < 8; i++)
    {
        // 11 floats per vertex: 3 for the position, 4 weights, 4 joint indices.
        float* v = &m.vertices[size_t(i * 11)];
        const float joint = (i & 4) ? 1.0f : 0.0f;
        // weights, then joint indices; unused slots point at a joint that does not exist,
        // which is harmless while their weight is 0
        const float rec[8] = {1.0f, 0.0f, 0.0f, 0.0f, joint, 99.0f, 99.0f, 99.0f};
        std::copy(rec, rec + 8, v + 3);
    }
    // Corner 7 has bit 2 set, so the loop bound it wholly to joint 1; split it evenly between
    // joints 0 and 1.
    float* corner7 = &m.vertices[7 * 11];
    corner7[3] = 0.5f;
    corner7[4] = 0.5f;
    corner7[7] = 0.0f;
    corner7[8] = 1.0f;
    return m;
}

matrix44 LightMatrix(zLight::Type type, const vector3& v)
{
    matrix44 m;
    if (zLight::Directional == type)
    {
        m.m[2][0] = v.x;
        m.m[2][1] = v.y;
        m.m[2][2] = v.z;
    }
    else
    {
        m.set_translation(v);
    }
    return m;
}

zLight Light(zLight::Type type, const vector3& v)
{
    zLight light;
    light.SetType(type);
    light.SetTransform(LightMatrix(type, v));
    return light;
}



meshtest::MeshData Torus(int rings, int segments)
{
    meshtest::MeshData m;
    m.components = zMesh2::Coord;
    const float pi2 = 6.2831853f;
    for (int r = 0; r < rings; r++)
    {
        const float u = pi2 * float(r) / float(rings);
        for (int s = 0; s < segments; s++)
        {
            const float v = pi2 * float(s) / float(segments);
            // The tube has radius 1 around a circle of radius 3, so d runs from 2 to 4.
            const float d = 3.0f + std::cos(v);
            m.vertices.insert(m.vertices.end(), {d * std::cos(u), std::sin(v), d * std::sin(u)});
        }
    }
    for (int r = 0; r < rings; r++)
    {
        for (int s = 0; s < segments; s++)
        {
            // The last ring and segment wrap to the first, which leaves no border edges.
            const int r1 = (r + 1) % rings, s1 = (s + 1) % segments;
            const uint16_t a = uint16_t(r * segments + s), b = uint16_t(r1 * segments + s);
            const uint16_t c = uint16_t(r * segments + s1), d = uint16_t(r1 * segments + s1);
            // The first triangle runs the diagonal c -> b and the second b -> c, so they pair up
            // as one inner edge.
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    }
    BuildEdgesAndGroup(m);
    return m;
}
}
