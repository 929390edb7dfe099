#pragma once
//------------------------------------------------------------------------------
//  zRpSceneWalker: draws one frame of a flat list of shapes, lights and shadow
//  casters through a render path section, in the order the scene renderer
//  walks it: sections, passes (render targets, clears), phases (per light in
//  shader light mode) and sequences with their shader buckets. Shadow passes
//  run the shadow server's per-light protocol over the casters; the occlusion
//  pass tests the shapes' bounding boxes and later passes skip the occluded
//  ones. It keeps no scene graph: the caller fills the lists each frame (or
//  keeps them). The scene server will take over this walk with its own
//  nodes; until then tools, tests and benchmarks render through this.
//------------------------------------------------------------------------------
#include <cstdint>

#include "gfx2/zlight.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector4.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zMesh2;
class zOcclusionQuery;
class zRenderPath2;
class zRpPass;
class zRpPhase;
class zShadowCaster2;

class zRpSceneWalker
{
public:
    // one drawn mesh group; its bucket is the render-path shader its material uses
    struct Shape
    {
        zMesh2* mesh = nullptr;  // not owned; must stay loaded while the shape is listed
        int groupIndex = 0;
        int shaderIndex = -1;    // zRenderPath2::FindShaderIndex of the material's shader alias
        matrix44 model;
        vector4 color = vector4(1.0f, 1.0f, 1.0f, 1.0f);  // MatDiffuse
        bool occlusionTest = false;  // tested in the occlusion pass with its group's bounding box
        bool occluded = false;       // the result of this frame's occlusion pass
    };
    // one shadow volume: the caster (not owned, loaded) placed by its model matrix
    struct Caster
    {
        zShadowCaster2* caster = nullptr;
        matrix44 model;
    };

    zRpSceneWalker();
    ~zRpSceneWalker();
    zRpSceneWalker(const zRpSceneWalker&) = delete;
    zRpSceneWalker& operator=(const zRpSceneWalker&) = delete;

    //--- the scene ----------------------------------------------------------------
    // the index of the appended shape
    int AddShape(const Shape& shape);
    Shape& GetShape(int i) { return this->shapes[i]; }
    int GetNumShapes() const { return this->shapes.Size(); }
    void AddLight(const zLight& light) { this->lights.Append(light); }
    zLight& GetLight(int i) { return this->lights[i]; }
    int GetNumLights() const { return this->lights.Size(); }
    void AddCaster(const Caster& caster) { this->casters.Append(caster); }
    int GetNumCasters() const { return this->casters.Size(); }
    void Clear();
    // off: passes that draw the GUI are skipped
    void SetGuiEnabled(bool b) { this->guiEnabled = b; }
    bool GetGuiEnabled() const { return this->guiEnabled; }

    //--- drawing ----------------------------------------------------------------------
    // walks the section of that name (asserted to exist) between the graphics server's
    // BeginScene and EndScene; the camera's view and projection must be set
    void RenderSection(zRenderPath2& renderPath, const zString& sectionName);
    // one whole frame: BeginFrame, BeginScene, the section, the queued texts, EndScene,
    // PresentScene, EndFrame; false when the device could not begin the frame
    bool RenderFrame(zRenderPath2& renderPath, const zString& sectionName);

private:
    void RenderPhase(zRpPhase& phase);
    void RenderSequences(zRpPhase& phase, int variant, bool firstLight);
    void RenderShadowPass(zRpPass& pass);
    void RenderOcclusionPass(zRpPass& pass);
    // the shapes of the bucket that are not occluded, sorted as the phase asks
    void CollectBucket(int shaderIndex, int sortingOrder);

    zArray<Shape> shapes;
    zArray<zLight> lights;
    zArray<Caster> casters;
    zArray<int> bucket;                 // scratch: shape indices of one sequence
    zOcclusionQuery* occlusionQuery;    // owned; made on the first occlusion pass
    bool guiEnabled;
};
