/*
 * Builds collide meshes from flat or tilted rectangles, writes each as a file into a temporary
 * directory and attaches it to the physics level of the base fixture. SetUp has to run before
 * AddMesh, which needs the directory and the physics server. Each call makes one shape of one
 * material.
 */
#include "navmaplevel.h"

#include <cmath>

#include "corvane2/gfx2/meshfixture.h"
#include "physics/level.h"
#include "physics/server.h"
#include "support/testenv.h"

namespace navmaptest
{
void NavMapLevelTest::SetUp()
{
    LevelTest::SetUp();
    this->dir = testenv::MakeTempDir("navmaplevel");
}

Physics::MeshShape* NavMapLevelTest::AddMesh(const std::vector<Rect>& rects, const char* material)
{
    meshtest::MeshData mesh;
    mesh.components = zMesh2::Coord;
    for (const Rect& r : rects)
    {
        // Taken before the four corners are added, so a second rectangle starts at 4.
        const uint16_t base = uint16_t(mesh.NumVertices());
        const float slope = std::tan(r.tiltDegrees * 3.14159265f / 180.0f);
        const float zMid = 0.5f * (r.z0 + r.z1);
        for (float z : {r.z0, r.z1})
        {
            for (float x : {r.x0, r.x1})
            {
                // The middle of z keeps height y: 30 degrees over z 0..1 gives y - 0.289 and y +
                // 0.289.
                const float v[3] = {x, r.y + slope * (z - zMid), z};
                mesh.vertices.insert(mesh.vertices.end(), v, v + 3);
            }
        }
        // corners 0 (x0, z0), 1 (x1, z0), 2 (x0, z1), 3 (x1, z1)
        const uint16_t floor[6] = {base, uint16_t(base + 2), uint16_t(base + 1),
                                   uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 3)};
        // Swapping the last two corners of each triangle turns its front down.
        const uint16_t ceiling[6] = {base, uint16_t(base + 1), uint16_t(base + 2),
                                     uint16_t(base + 1), uint16_t(base + 3), uint16_t(base + 2)};
        const uint16_t* tris = r.ceiling ? ceiling : floor;
        mesh.indices.insert(mesh.indices.end(), tris, tris + 6);
    }
    mesh.groups = {{0, mesh.NumVertices(), 0, mesh.NumTriangles(), 0, 0}};

    // The running number keeps a later mesh from overwriting an earlier file.
    const std::string path = this->dir + "/mesh" + std::to_string(this->numMeshes++) + ".z3d2";
    EXPECT_TRUE(testenv::WriteFile(path, meshtest::ToZ3d2(mesh)));
    Ptr<Physics::MeshShape> shape =
        this->server->CreateMeshShape(matrix44(), Material(material), path.c_str(), 0);
    this->level->AttachShape(shape);
    return shape;
}
}
