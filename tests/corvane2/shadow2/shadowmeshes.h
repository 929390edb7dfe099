#pragma once
// Meshes for the shadow tests and benchmarks (a closed cube, open meshes, a skinned cube, a
// torus) with their edge adjacency, and lights for them.
#include "gfx2/zlight.h"
#include "meshfixture.h"

namespace shadowtest
{
// A cube of corners (+-1, +-1, +-1), corner i at x = bit 0, y = bit 1, z = bit 2; twelve
// outward-wound triangles, faces -z, +z, -y, +y, -x, +x two triangles each, one group.
meshtest::MeshData Cube(int components = zMesh2::Coord);
// Triangles that share no edge: every edge is a border (n triangles, one group).
meshtest::MeshData TriangleSoup(int n);
// A flat square of two triangles in the z = 0 plane, facing +z: four border edges, one inner.
meshtest::MeshData Square();
// The cube with weights and joint indices: corners with z = -1 follow joint 0, those with
// z = +1 joint 1, except corner 7, which follows both by half.
meshtest::MeshData SkinnedCube();

// fills the edges (face0 winds vertex0 -> vertex1) and sets one group over everything
void BuildEdgesAndGroup(meshtest::MeshData& m);

// a light of the type whose transform has the given z axis (directional) or position
zLight Light(zLight::Type type, const vector3& v);
matrix44 LightMatrix(zLight::Type type, const vector3& v);

// A closed torus of rings x segments quads (two triangles each), one group.
meshtest::MeshData Torus(int rings, int segments);
}
