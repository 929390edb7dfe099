#pragma once
// Small physics levels for the navigation-map tool: the physics world of the physics tests with
// static mesh shapes made of horizontal or tilted rectangles, written as "z3d2" collide meshes.
// A floor's triangles are wound as the sample's collide meshes are: their front, the side bodies
// collide with, faces up. A ceiling faces down. Both are one-sided for the clearance sphere.
#include <string>
#include <vector>

#include "pelluvia/physics/levelfixture.h"
#include "physics/meshshape.h"

namespace navmaptest
{
// a rectangle over x0..x1, z0..z1 at height y; tilted by tiltDegrees about the x axis through its
// middle, so its height grows along z
struct Rect
{
    float x0, x1, z0, z1, y;
    float tiltDegrees = 0.0f;
    // true: facing down, as the underside of something
    bool ceiling = false;
};

class NavMapLevelTest : public physicstest::LevelTest
{
protected:
    void SetUp() override;

    // one static mesh shape of the material holding the rectangles, attached to the level
    Physics::MeshShape* AddMesh(const std::vector<Rect>& rects, const char* material = "Wood");

    std::string dir;
    int numMeshes = 0;
};
}
