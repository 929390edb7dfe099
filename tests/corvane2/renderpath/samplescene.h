#pragma once
// The sample render path's test scene on an opened Direct3D 9 server: a floor, a red and a blue
// box that cast stencil shadows from a point light, a wall and a small box hidden behind it
// (for the occlusion pass). The mesh files are written to a folder and loaded through the
// graphics server; the walker gets the shapes, the light and the casters. Used by the GL tests,
// the frame benchmark and the screenshot in docs/.
#include <string>

#include "gfx2/zcamera2.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "renderpath/zrpscenewalker.h"

class zMesh2;
class zRenderPath2;
class zStaticShadowCaster2;

namespace rpscene
{
// where the scene's things are, in world units (y up, the floor's top at y = 0)
struct Layout
{
    static constexpr float LightX = -3.0f, LightY = 4.0f, LightZ = -2.0f;
    // the red box: a cube of half size 0.6 floating at y = 1.2
    static vector3 RedBoxCenter() { return vector3(0.0f, 1.2f, 0.0f); }
    // where the ray from the light through the red box's centre meets the floor
    static vector3 RedShadowCenter();
    // a floor point far from every shadow
    static vector3 LitFloorPoint() { return vector3(-1.0f, 0.0f, 2.0f); }
    static constexpr float FloorGrey = 0.8f;
    static constexpr float Ambient = 0.35f;  // the sample effects' MatAmbient
};

class SampleScene
{
public:
    // writes the meshes into folder and loads them (the graphics server must be open)
    explicit SampleScene(const std::string& folder);
    ~SampleScene();
    SampleScene(const SampleScene&) = delete;
    SampleScene& operator=(const SampleScene&) = delete;

    // the shapes (bucketed by the render path's "static" alias), the light and the casters
    void Fill(zRpSceneWalker& walker, zRenderPath2& renderPath);
    // camera and view transform on the graphics server for a display of that aspect ratio
    void SetCamera(float aspect);
    // the pixel (column, row from the top) where a world point lands on a width x height
    // target, through the graphics server's current view and projection
    static void Project(const vector3& p, int width, int height, int& column, int& row);

    int redBox = -1;     // shape indices in the walker after Fill
    int hiddenBox = -1;
    int wall = -1;

private:
    zMesh2* box = nullptr;                   // one reference, released by the destructor
    zStaticShadowCaster2* casterRed = nullptr;
    zStaticShadowCaster2* casterBlue = nullptr;
    zCamera2 camera;
};

// the sample render path "shaders:renderpath.xml" read and opened; false when it cannot be read
bool OpenSampleRenderPath(zRenderPath2& renderPath);
}
