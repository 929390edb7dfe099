#pragma once
//------------------------------------------------------------------------------
//  zSceneServer: turns scene graphs into a frame ("/sys/servers/scene").
//
//  Every drawn object is an instance of a shared scene graph: its render
//  context holds what belongs to the instance. Each frame the caller runs
//  BeginScene (camera matrix), Attach for every visible render context,
//  EndScene, RenderScene and PresentScene. Attach records a group for every
//  transform node reached: the node, the context and the node's world
//  matrix, in an array rebuilt every frame. RenderScene splits the groups
//  into per-shader buckets of shapes, a light list and a shadow-caster
//  list, sorts the buckets and draws them by walking one section of the
//  render path: passes, phases (with their light mode) and sequences, each
//  sequence drawing the bucket of its shader.
//
//  Group indices hold only within a frame; contexts and nodes are
//  referenced, not copied. Everything runs on the thread that renders.
//------------------------------------------------------------------------------
#include "kernel/zprofiler.h"
#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "mathlib/matrix44.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector4.h"
#include "misc/zwatched.h"
#include "renderpath/zrenderpath2.h"
#include "util/zarray.h"
#include "util/zbucket.h"
#include "util/zfixedarray.h"
#include "util/zstring.h"

class zClass;
class zFont2;
class zOcclusionQuery;
class zRenderContext;
class zRpPass;
class zRpPhase;
class zRpSequence;
class zSceneNode;
class zShader2;

class zSceneServer : public zRoot
{
public:
    enum
    {
        MaxHierarchyDepth = 64,  // transform nodes nested in one graph
    };

    // one transform node attached in the frame
    struct Group
    {
        int parentIndex = -1;      // the enclosing group; -1 for a context's first group
        int rootIndex = -1;        // the context's first group; -1 in that group itself
        int numShapes = 0;         // in a first group: visible shape groups of its context
        int lightPassCount = 0;    // light passes already drawn on this shape group
        zRenderContext* renderContext = nullptr;
        zSceneNode* sceneNode = nullptr;
        matrix44 modelTransform;   // the node's world matrix
    };

    // one light group of the frame
    struct LightInfo
    {
        int groupIndex = 0;             // set by whoever appends the record
        rectangle scissorRect;          // 0 .. 1 of the screen, y downwards
        vector4 shadowLightMask;        // the shadow intensity in the light's channel
        zArray<vector4> clipPlanes;     // clip-space planes of the light's range box

        LightInfo();
    };

    zSceneServer();
    // requires that no frame is open
    ~zSceneServer() override;
    static zSceneServer* Instance();
    // the server, or null while there is none
    static zSceneServer* InstanceIfAny() { return Singleton; }

    //--- the frame -------------------------------------------------------------------
    // reads and opens the render path (fatal when it cannot be read), opens the display
    // and the shadow server, makes the occlusion query and finds the "Default" font
    virtual bool Open();
    virtual void Close();
    bool IsOpen() const { return this->isOpen; }
    // false: the device cannot draw a frame now, the caller skips it
    virtual bool BeginScene(const matrix44& cameraMatrix);
    // one instance (context with a root node) for this frame
    virtual void Attach(zRenderContext* renderContext);
    virtual void EndScene();
    virtual void RenderScene();
    virtual void PresentScene();
    // called by transform nodes while they attach, always in pairs
    virtual void BeginGroup(zSceneNode* sceneNode, zRenderContext* renderContext);
    virtual void EndGroup();
    bool IsInBeginScene() const { return this->inBeginScene; }

    //--- the frame's records ------------------------------------------------------------
    int GetNumGroups() const { return this->groupArray.Size(); }
    Group& GetGroupAt(int i) { return this->groupArray[i]; }
    // the group BeginGroup has just added; RenderTransform writes its matrix here
    Group& GetCurrentGroup();
    int GetNumRoots() const { return this->rootArray.Size(); }
    int GetRootAt(int i) const { return this->rootArray[i]; }
    int GetStackDepth() const { return this->stackDepth; }
    const zArray<int>& GetBucket(int bucketIndex) { return this->shapeBuckets[bucketIndex]; }
    int GetNumLights() const { return this->lightArray.Size(); }
    const LightInfo& GetLightAt(int i) const { return this->lightArray[i]; }
    int GetNumShadowCasters() const { return this->shadowArray.Size(); }
    // the frame's chosen shadow lights in channel order (kept until the next RenderScene)
    int GetNumShadowLights() const { return this->shadowLightArray.Size(); }
    const LightInfo& GetShadowLightAt(int i) const { return this->shadowLightArray[i]; }
    zRenderPath2& GetRenderPath() { return this->renderPath; }
    const zClass* GetLightNodeClass() const { return this->lightNodeClass; }
    // true when no part of the shape group's geometry lies outside the light's fence (the clip
    // planes of its range box, with fencing on): the planes would drop none of its fragments,
    // so it is drawn without them. Only plain shape nodes count: their local box (their mesh
    // group's) bounds what they draw, which skinned, swinging or particle shapes move out of.
    bool IsInsideLightFence(const Group& shapeGroup, const LightInfo& light) const;

    //--- settings -----------------------------------------------------------------------
    void SetRenderPathFilename(const zString& name) { this->renderPath.SetFilename(name); }
    const zString& GetRenderPathFilename() const { return this->renderPath.GetFilename(); }
    void SetSectionName(const zString& name) { this->sectionName = name; }
    const zString& GetSectionName() const { return this->sectionName; }
    void SetObeyLightLinks(bool b) { this->obeyLightLinks = b; }
    bool GetObeyLightLinks() const { return this->obeyLightLinks; }
    void SetClipPlaneFencing(bool b) { this->clipPlaneFencing = b; }
    bool GetClipPlaneFencing() const { return this->clipPlaneFencing; }
    void SetRenderDebug(bool b) { this->renderDebug = b; }
    bool GetRenderDebug() const { return this->renderDebug; }
    void SetOcclusionQuery(bool b) { this->doOcclusionQuery = b; }
    bool GetOcclusionQuery() const { return this->doOcclusionQuery; }
    void SetGuiEnabled(bool b) { this->guiEnabled = b; }
    bool GetGuiEnabled() const { return this->guiEnabled; }
    void SetPerfGuiEnabled(bool b) { this->perfGuiEnabled = b; }
    bool GetPerfGuiEnabled() const { return this->perfGuiEnabled; }
    // the camera of the passes marked "fixedCamera": view space is world space, and this
    // projection (identity until set) maps it to the screen
    void SetFixedProjection(const matrix44& m) { this->fixedProjection = m; }
    const matrix44& GetFixedProjection() const { return this->fixedProjection; }
    void SetRenderMaterialComplexity(bool b) { this->renderMaterialComplexity = b; }
    bool GetRenderMaterialComplexity() const { return this->renderMaterialComplexity; }
    void ToggleRenderMaterialComplexity() { this->renderMaterialComplexity = !this->renderMaterialComplexity; }

    //--- statistics ---------------------------------------------------------------------
    // the debug view's line: draw calls, primitives, texture, mesh and animation memory in
    // megabytes and frames per second, separated by tabs
    static zString FormatStats(int drawCalls, int primitives, unsigned textureBytes, unsigned meshBytes,
                               unsigned animationBytes, float fps);
    // the line the last frame with the performance view queued; empty before
    const zString& GetStatsText() const { return this->statsText; }

private:
    // drawing (in the order RenderScene runs it)
    void SplitNodes();
    void ValidateNodeResources();
    void ComputeScissors();
    // the light's screen rectangle, and its range box's clip-space planes with fencing on
    void ComputeLightScissors(LightInfo& light);
    void ComputeLightClipPlanes(LightInfo& light);
    void SortNodes();
    void RenderPath(int sectionIndex);
    void RenderPhase(zRpPass& pass, zRpPhase& phase);
    void RenderPhaseLightModeOff(zRpPhase& phase);
    void RenderPhaseLightModeFFP(zRpPhase& phase);
    void RenderPhaseLightModeShader(zRpPhase& phase);
    void RenderPhaseMaterialComplexity(zRpPhase& phase, const zString& technique);
    // what each light mode does before a shape of the bucket is drawn; false skips the shape
    enum class ShapeStep
    {
        Off,
        FFP,
        Shader,
        Complexity,
    };
    void RenderBucket(zRpSequence& sequence, int variation, const zString* technique, ShapeStep step,
                      const LightInfo* light);
    void RenderShape(Group& group);
    // sets the FFP lights for the shape group (all lights, or its linked ones)
    void ApplyFFPLights(Group& shapeGroup);
    bool IsLightLinked(const Group& shapeGroup, const Group& lightGroup) const;
    void SetLightScissor(const LightInfo& light);
    // the light's clip planes on the device for a shape that reaches out of its fence, none
    // for one inside it; the device is told only when that changes
    void ApplyLightFence(const Group& shapeGroup, const LightInfo& light);
    // the shadow pass and the occlusion pass
    void CollectShadowLights();
    void RenderShadow(zRpPass& pass);
    void RenderOcclusion(zRpPass& pass);
    void IssueOcclusionQuery(Group& group, const vector3& cameraPos);
    void RenderLightScissors();
    // queues the statistics line, refreshing the memory figures every few seconds
    void RenderStats();

    const zClass* lightNodeClass;
    const zClass* shapeNodeClass;
    bool isOpen;
    bool inBeginScene;
    bool obeyLightLinks;
    bool clipPlaneFencing;
    bool fenceApplied;   // the device clips with the current light's planes
    bool lightsApplied;
    bool renderDebug;
    bool doOcclusionQuery;
    bool guiEnabled;
    bool perfGuiEnabled;
    bool renderMaterialComplexity;
    int stackDepth;
    zRenderPath2 renderPath;
    matrix44 fixedProjection;
    zString sectionName;
    zFixedArray<int> groupStack;
    zArray<Group> groupArray;
    zArray<LightInfo> lightArray;
    zArray<LightInfo> shadowLightArray;
    zArray<int> rootArray;
    zArray<int> shadowArray;
    zBucket<int> shapeBuckets;
    zOcclusionQuery* occlusionQuery;  // owned while open

    zProfiler profFrame;
    zProfiler profAttach;
    zProfiler profValidateResources;
    zProfiler profSplitNodes;
    zProfiler profComputeScissors;
    zProfiler profSortNodes;
    zProfiler profRenderShadow;
    zProfiler profOcclusion;
    zProfiler profRenderPath;

    zWatched watchNumInstanceGroups;
    zWatched watchNumInstances;
    zWatched watchNumOccluded;
    zWatched watchNumNotOccluded;
    zWatched watchGfxNumPrimitives;
    zWatched watchGfxFPS;
    zWatched watchGfxDrawCalls;

    zRef<zFont2> refFont;
    // the memory figures of the statistics line and when they were last summed
    double lastStatsTime;
    unsigned textureBytes;
    unsigned meshBytes;
    unsigned animationBytes;
    zString statsText;

    static zSceneServer* Singleton;
};
