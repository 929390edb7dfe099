/*
 * Collects the scene nodes attached for a frame into a flat array of groups and draws them through
 * the passes of a render path. A frame runs from BeginScene through the attaching of contexts to
 * EndScene, RenderScene and PresentScene, and must be dropped when BeginScene returns false.
 * RenderScene sorts group indices into light, shadow and per-shader arrays, works out the screen
 * bounds of the lights, and lets the passes draw from these arrays. Passes also depend on each
 * other: an occlusion pass marks contexts and a shadow pass writes light masks, which later passes
 * read.
 */
#include "scene/zsceneserver.h"

#include <algorithm>
#include <cstdio>

#include "file/zfileserver2.h"
#include "gfx2/zfont2.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/zlight.h"
#include "gfx2/zocclusionquery.h"
#include "gfx2/zshader2.h"
#include "gfx2/zshaderstate.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "kernel/ztimeserver.h"
#include "mathlib/sphere.h"
#include "renderpath/zrppass.h"
#include "renderpath/zrpphase.h"
#include "renderpath/zrpsection.h"
#include "renderpath/zrpsequence.h"
#include "renderpath/zrpshader.h"
#include "resource/zresource.h"
#include "resource/zresourceserver.h"
#include "scene/zlightnode.h"
#include "scene/zmaterialnode.h"
#include "scene/zrendercontext.h"
#include "scene/zscenenode.h"
#include "shadow2/zshadowserver2.h"
#include "util/zpriorityarray.h"

void zsceneserver_initcmds(zClass* cl);
z_implement_class(zsceneserver, zSceneServer, "zroot", zsceneserver_initcmds)

zSceneServer* zSceneServer::Singleton = nullptr;

namespace
{
// the fixed-function device takes at most this many lights
const int MaxFFPLights = 8;
// the light counts of the two shadow techniques
const int MaxSimpleShadowLights = 1;
// Four is also the number of components in a light's shadow mask: each chosen light takes one of
// them, so a larger count would write past the vector in CollectShadowLights.
const int MaxMultiLightShadowLights = 4;
// Direct3D blend factors for AlphaDstBlend: the first light replaces (or blends with its alpha)
// what the unlit pass drew, every further light adds to it
const int BlendOne = 2;
const int BlendInvSrcAlpha = 6;
// the shader variation of a sequence that draws the shapes' material complexity
const int ComplexityVariation = 5;
// the statistics line's memory figures are summed over the resource pools this seldom
const double StatsRefreshSeconds = 5.0;

// Matrices here work on row vectors, so the translation stands in the fourth row, not in the
// fourth column.
vector3 Position(const matrix44& m)
{
    return vector3(m.m[3][0], m.m[3][1], m.m[3][2]);
}

// Reads the inverse of the view transform that is current at the time of the call. BeginScene must
// have set the view of this frame first, and inside a pass with a fixed camera the result would be
// the origin.
vector3 CameraPosition()
{
    return Position(zGfxServer2::Instance()->GetTransform(zGfxServer2::InvView));
}

// Turns a group into its light node. The cast itself is unchecked, so the assert on HasLight is
// what guards it; call this only for groups taken from the light arrays or otherwise known to hold
// a light.
zLightNode* LightNodeOf(const zSceneServer::Group& group)
{
    z_assert(group.sceneNode);
    z_assert(group.sceneNode->HasLight());
    return static_cast<zLightNode*>(group.sceneNode);
}

// the variation of the lit shaders that draws a light of this kind
int LightVariation(const zLight& light)
{
    // The choice depends on both type and shadow flag: a point light with shadows gets
    // PointLightShadow, without them PointLight. A spot light has no case of its own and is drawn
    // with the Default variation.
    switch (light.GetType())
    {
        case zLight::Point:
            return light.GetCastShadows() ? zRpShader::PointLightShadow : zRpShader::PointLight;
        case zLight::Directional:
            return light.GetCastShadows() ? zRpShader::DirLightShadow : zRpShader::DirLight;
        default:
            return zRpShader::Default;
    }
}
}

//------------------------------------------------------------------------------
zSceneServer::LightInfo::LightInfo() :
    scissorRect(vector2(0.0f, 0.0f), vector2(0.0f, 0.0f)),
    shadowLightMask(0.0f, 0.0f, 0.0f, 0.0f),
    clipPlanes(0, 6)
{
}

// The two node classes are looked up once and kept, so the kernel server must exist and know both
// names before this object is created. Later code compares nodes against these pointers instead of
// searching by name.
zSceneServer::zSceneServer() :
    lightNodeClass(zKernelServer::Instance()->FindClass("zlightnode")),
    shapeNodeClass(zKernelServer::Instance()->FindClass("zshapenode")),
    isOpen(false),
    inBeginScene(false),
    obeyLightLinks(false),
    clipPlaneFencing(true),
    fenceApplied(false),
    lightsApplied(false),
    renderDebug(false),
    doOcclusionQuery(true),
    guiEnabled(true),
    perfGuiEnabled(false),
    renderMaterialComplexity(false),
    stackDepth(0),
    sectionName("default"),
    groupStack(MaxHierarchyDepth),
    groupArray(256, 1024),
    lightArray(16, 16),
    shadowLightArray(4, 4),
    rootArray(64, 256),
    shadowArray(64, 256),
    shapeBuckets(0, 1024),
    occlusionQuery(nullptr),
    lastStatsTime(0.0),
    textureBytes(0),
    meshBytes(0),
    animationBytes(0)
{
    // One scene server may exist at a time. The destructor clears the pointer, after which a new
    // one can be created.
    z_assert(0 == Singleton);
    Singleton = this;
    this->groupStack.Fill(0);
    this->profFrame.Initialize("profSceneFrame");
    this->profAttach.Initialize("profSceneAttach");
    this->profValidateResources.Initialize("profSceneValidateResources");
    this->profSplitNodes.Initialize("profSceneSplitNodes");
    this->profComputeScissors.Initialize("profSceneComputeScissors");
    this->profSortNodes.Initialize("profSceneSortNodes");
    this->profRenderShadow.Initialize("profSceneRenderShadow");
    this->profOcclusion.Initialize("profSceneOcclusion");
    this->profRenderPath.Initialize("profSceneRenderPath");
    this->watchNumInstanceGroups.Initialize("watchSceneNumInstanceGroups", zArg::Int);
    this->watchNumInstances.Initialize("watchSceneNumInstances", zArg::Int);
    this->watchNumOccluded.Initialize("watchSceneNumOccluded", zArg::Int);
    this->watchNumNotOccluded.Initialize("watchSceneNumNotOccluded", zArg::Int);
    this->watchGfxNumPrimitives.Initialize("watchGfxNumPrimitives", zArg::Int);
    this->watchGfxFPS.Initialize("watchGfxFPS", zArg::Float);
    this->watchGfxDrawCalls.Initialize("watchGfxDrawCalls", zArg::Int);
}

zSceneServer::~zSceneServer()
{
    // Destruction between BeginScene and EndScene is refused, as the frame would be left open. A
    // server that is still open is closed here, so the owner need not call Close first.
    z_assert(!this->inBeginScene);
    if (this->isOpen)
    {
        this->Close();
    }
    Singleton = nullptr;
}

zSceneServer* zSceneServer::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool zSceneServer::Open()
{
    // Opens the parts in order of dependence: the render path description, the display, the shadow
    // server, then the render path itself. The result is true whenever the function returns;
    // failures end in FatalError or in an assert. Opening twice without a Close between trips the
    // first assert.
    z_assert(!this->isOpen);
    if (!this->renderPath.OpenXml())
    {
        FatalError("zSceneServer could not open render path file '%s'!", this->renderPath.GetFilename().Get());
    }
    // The shader path is known once the description has been read, and the assign must be in place
    // before renderPath.Open below, which runs with the display already open.
    zFileServer2::Instance()->SetAssign("shaders", this->renderPath.GetShaderPath());
    zGfxServer2* gfx = zGfxServer2::Instance();
    // The call is kept out of the assert so that it still runs in a build where z_assert expands
    // to nothing. A display that someone else has opened is used as it is.
    const bool displayOpened = gfx->IsDisplayOpen() || gfx->OpenDisplay();
    z_assert(displayOpened);
    // The shadow server is optional: without one the scene still opens, and RenderShadow later
    // draws no casters.
    if (zShadowServer2* shadowServer = zShadowServer2::InstanceIfAny())
    {
        if (!shadowServer->IsOpen())
        {
            shadowServer->Open();
        }
    }
    const bool renderPathOpened = this->renderPath.Open();
    z_assert(renderPathOpened);
    this->renderPath.CloseXml();
    this->occlusionQuery = gfx->NewOcclusionQuery();
    // The font is looked up, not created, so a resource named "Default" must exist by this point.
    this->refFont.set(static_cast<zFont2*>(zResourceServer::Instance()->FindResource("Default", zResource::Font)));
    z_assert(this->refFont.isvalid());
    this->isOpen = true;
    return true;
}

void zSceneServer::Close()
{
    z_assert(this->isOpen);
    z_assert(this->occlusionQuery);
    // The query object came from the graphics server, so it is released while the display is still
    // open. The render path and the shadow server are closed before the display for the same
    // reason.
    this->occlusionQuery->Release();
    this->occlusionQuery = nullptr;
    this->renderPath.Close();
    if (zShadowServer2* shadowServer = zShadowServer2::InstanceIfAny())
    {
        if (shadowServer->IsOpen())
        {
            shadowServer->Close();
        }
    }
    zGfxServer2::Instance()->CloseDisplay();
    this->refFont.set(nullptr);
    this->isOpen = false;
}

//------------------------------------------------------------------------------
bool zSceneServer::BeginScene(const matrix44& cameraMatrix)
{
    // Starts a frame: it empties the group and root arrays, sets the view and asks the graphics
    // server for a frame. The caller may attach contexts only when the result is true. The light,
    // shape and shadow arrays are not touched here; SplitNodes empties them later.
    z_assert(this->isOpen);
    z_assert(!this->inBeginScene);
    this->profFrame.Start();
    this->profAttach.Start();
    this->stackDepth = 0;
    this->groupStack.Fill(0);
    this->groupArray.Reset();
    this->rootArray.Reset();
    zGfxServer2* gfx = zGfxServer2::Instance();
    matrix44 view = cameraMatrix;
    // The argument places the camera in the world, while the device needs world to camera, hence
    // the inverse. The affine inverse is enough because a camera matrix carries no projection.
    view.invert_affine();
    gfx->SetTransform(zGfxServer2::View, view);
    this->watchNumInstanceGroups.SetI(0);
    this->watchNumInstances.SetI(0);
    this->watchNumOccluded.SetI(0);
    this->watchNumNotOccluded.SetI(0);
    // The flag follows the answer of BeginFrame, so after a skipped frame the next BeginScene
    // passes its assert without an EndScene between.
    this->inBeginScene = gfx->BeginFrame();
    if (this->inBeginScene)
    {
        gfx->BeginScene();
    }
    else
    {
        // the frame is skipped: nothing else stops the two clocks
        this->profAttach.Stop();
        this->profFrame.Stop();
    }
    return this->inBeginScene;
}

void zSceneServer::Attach(zRenderContext* renderContext)
{
    z_assert(renderContext);
    z_assert2(renderContext->HasRootNode(), "rootNode");
    // The current size is the index that the root's group will get if it begins one. It must be
    // stored before the attach, since BeginGroup takes rootArray.Back() as the root of the nodes
    // below. A root that begins no group leaves an entry equal to the next one, a case that
    // RenderOcclusion checks for.
    this->rootArray.Append(this->groupArray.Size());
    // The mark from the last frame is dropped here, so a context counts as visible until an
    // occlusion query of this frame says otherwise. This also covers frames in which queries are
    // turned off.
    renderContext->SetFlags(renderContext->GetFlags() & ~uint32_t(zRenderContext::Occluded));
    zRoot* root = renderContext->GetRootNode();
    z_assert(root->IsA("zscenenode"));
    static_cast<zSceneNode*>(root)->Attach(this, renderContext);
}

// Appends one group for the node and makes it the parent of the groups begun before the matching
// EndGroup. The groups therefore lie in depth-first order, parents before children. With a root at
// index 5 and two children, the children get 6 and 7, and both store 5 as parent and root.
void zSceneServer::BeginGroup(zSceneNode* sceneNode, zRenderContext* renderContext)
{
    z_assert(sceneNode);
    z_assert(renderContext);
    // The stack has a fixed size, so a hierarchy nested deeper than MaxHierarchyDepth stops here
    // instead of writing past its end.
    z_assert(this->stackDepth < MaxHierarchyDepth);
    Group group;
    group.sceneNode = sceneNode;
    group.renderContext = renderContext;
    // The outermost group keeps the default indices, and -1 marks it as a root in the tests
    // further down. Its own shape is for this reason not counted in numShapes.
    if (this->stackDepth > 0)
    {
        group.parentIndex = this->groupStack[this->stackDepth - 1];
        group.rootIndex = this->rootArray.Back();
    }
    const int index = this->groupArray.Size();
    // Nodes of one instance can share a context, in which case the last group begun with it sets
    // the index. ApplyFFPLights uses this index to get from a linked light's context to its group.
    renderContext->SetSceneGroupIndex(index);
    this->groupArray.Append(group);
    this->groupStack[this->stackDepth] = index;
    this->stackDepth++;
    // a copy: the array may grow while the subtree attaches
    const matrix44 parentMatrix = (-1 == group.parentIndex) ? renderContext->GetTransform()
                                                             : this->groupArray[group.parentIndex].modelTransform;
    // A root starts from the transform of its context, a child from the matrix of its parent
    // group. The parent's matrix must therefore be final before its children begin.
    sceneNode->RenderTransform(this, renderContext, parentMatrix);
}

void zSceneServer::EndGroup()
{
    z_assert(this->stackDepth > 0);
    // Lowers the depth only. The group stays in the array for drawing, and the old stack entry is
    // overwritten by the next BeginGroup at this depth.
    this->stackDepth--;
}

// Returns the group appended last, which is not always the top of the stack: once a child has been
// attached, it is the child even though the parent is still open. A node that wants its own group
// must ask before it attaches children. The reference may become invalid when the next group is
// appended.
zSceneServer::Group& zSceneServer::GetCurrentGroup()
{
    z_assert(this->groupArray.Size() > 0);
    return this->groupArray.Back();
}

void zSceneServer::EndScene()
{
    // A depth other than zero means that some BeginGroup had no EndGroup. The frame clock keeps
    // running until PresentScene.
    z_assert(0 == this->stackDepth);
    this->inBeginScene = false;
    this->profAttach.Stop();
}

//------------------------------------------------------------------------------
void zSceneServer::RenderScene()
{
    z_assert(zGfxServer2::Instance());
    // The order matters: SplitNodes fills the light and shape arrays that the later steps walk
    // through. Resources are validated before the light bounds and the sort read the nodes, and
    // both must be done before a pass draws.
    this->SplitNodes();
    this->ValidateNodeResources();
    this->ComputeScissors();
    this->SortNodes();
    this->profRenderPath.Start();
    const int sectionIndex = this->renderPath.FindSectionIndex(this->sectionName);
    if (-1 == sectionIndex)
    {
        LogPrintf("zSceneServer: the render path '%s' has no section '%s'\n", this->renderPath.GetFilename().Get(),
                  this->sectionName.Get());
    }
    // An unknown section is fatal, not a reason to draw nothing. The log line above comes first so
    // that the name is on record when the assert stops the program.
    z_assert(-1 != sectionIndex);
    this->RenderPath(sectionIndex);
    this->profRenderPath.Stop();
}

void zSceneServer::PresentScene()
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    // The debug shapes are drawn on top of the finished passes but before the texts, so that the
    // figures stay readable.
    if (this->renderDebug)
    {
        this->RenderLightScissors();
        for (int i = 0; i < this->groupArray.Size(); i++)
        {
            Group& group = this->groupArray[i];
            z_assert2(group.sceneNode, "group.sceneNode");
            if (group.sceneNode->HasGeometry())
            {
                group.sceneNode->RenderDebug(this, group.renderContext, group.modelTransform);
            }
        }
    }
    // The statistics are brought up to date before RenderStats reads the watchers for draw calls,
    // primitives and frame rate.
    gfx->UpdateStats();
    if (this->perfGuiEnabled)
    {
        this->RenderStats();
    }
    // the texts queued during the frame (the GUI pass's console, watchers) lie over it
    gfx->DrawTextBuffer();
    // The calls mirror BeginScene in reverse: the graphics scene is closed first, then shown, and
    // the frame that BeginFrame opened is ended last.
    gfx->EndScene();
    gfx->PresentScene();
    gfx->EndFrame();
    this->profFrame.Stop();
}

//------------------------------------------------------------------------------
void zSceneServer::SplitNodes()
{
    this->profSplitNodes.Start();
    this->shapeBuckets.Clear();
    this->lightArray.Reset();
    this->shadowLightArray.Reset();
    this->shadowArray.Reset();
    for (int i = 0; i < this->groupArray.Size(); i++)
    {
        Group& group = this->groupArray[i];
        z_assert2(group.sceneNode, "group.sceneNode");
        zSceneNode* node = group.sceneNode;
        zRenderContext* context = group.renderContext;
        if (node->HasGeometry() && context->GetFlag(zRenderContext::ShapeVisible))
        {
            // only shape nodes have geometry; their material found the bucket when it loaded
            const int shaderIndex = static_cast<zMaterialNode*>(node)->GetShaderIndex();
            // A negative index means that the material has no bucket, so the shape is left out of
            // this frame's drawing and out of the shape count.
            if (shaderIndex >= 0)
            {
                this->shapeBuckets[shaderIndex].Append(i);
                if (-1 != group.rootIndex)
                {
                    // Counts the shapes below the root for the complexity display. Counting only
                    // shapes that enter a bucket keeps it in step with what RenderBucket draws, so
                    // a drawn child finds a count of at least one.
                    this->groupArray[group.rootIndex].numShapes++;
                }
            }
        }
        if (node->HasLight())
        {
            z_assert2(node->IsA(this->lightNodeClass), "group.sceneNode->IsA(this->lightNodeClass)");
            // The size before the append is the index that the light is about to take in
            // lightArray.
            context->SetSceneLightIndex(this->lightArray.Size());
            LightInfo info;
            info.groupIndex = i;
            this->lightArray.Append(info);
        }
        if (node->HasShadow() && context->GetFlag(zRenderContext::ShadowVisible))
        {
            this->shadowArray.Append(i);
        }
    }
    this->profSplitNodes.Stop();
}

void zSceneServer::ValidateNodeResources()
{
    this->profValidateResources.Start();
    for (int i = 0; i < this->groupArray.Size(); i++)
    {
        zSceneNode* node = this->groupArray[i].sceneNode;
        // Loading happens here, after the split, so a material that finds its shader index during
        // this load enters a bucket at the next split and not in this frame.
        if (!node->AreResourcesValid())
        {
            node->LoadResources();
        }
    }
    this->profValidateResources.Stop();
}

void zSceneServer::ComputeScissors()
{
    this->profComputeScissors.Start();
    for (int i = 0; i < this->lightArray.Size(); i++)
    {
        this->ComputeLightScissors(this->lightArray[i]);
        this->ComputeLightClipPlanes(this->lightArray[i]);
    }
    this->profComputeScissors.Stop();
}

void zSceneServer::ComputeLightScissors(LightInfo& light)
{
    const Group& group = this->groupArray[light.groupIndex];
    zSceneNode* node = group.sceneNode;
    z_assert2(node, "lightNode");
    z_assert2(node->IsA(this->lightNodeClass), "lightNode->IsA(this->lightNodeClass)");
    switch (static_cast<zLightNode*>(node)->GetType())
    {
        case zLight::Point:
        case zLight::Spot:
        {
            // A spot light's cone lies inside the sphere of its range, so the sphere's rectangle
            // bounds it as well: level data that holds spot lights draws them in a wider
            // rectangle than needed instead of stopping the program.
            zGfxServer2* gfx = zGfxServer2::Instance();
            // The x extent of the light's local box serves as the radius of its range, so the box
            // is expected to reach equally far along each axis. With an extent of 10 the light is
            // bounded by a sphere of radius 10 around its position.
            const sphere range(Position(group.modelTransform), node->GetLocalBox().extents().x);
            light.scissorRect = range.project_screen_rect(gfx->GetTransform(zGfxServer2::View),
                                                          gfx->GetTransform(zGfxServer2::Projection),
                                                          gfx->GetCamera().GetNearPlane());
            break;
        }
        case zLight::Directional:
            // A directional light has no range, so its rectangle is the whole screen in the 0 to 1
            // coordinates that the scissor uses.
            light.scissorRect = rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f));
            break;
        default:
            FatalError("zSceneServer::ComputeLightScissors(): unsupported light type!");
            break;
    }
}

void zSceneServer::ComputeLightClipPlanes(LightInfo& light)
{
    // With fencing off the planes are left alone, as neither SetLightScissor nor ApplyLightFence
    // uses them then.
    if (!this->clipPlaneFencing)
    {
        return;
    }
    const Group& group = this->groupArray[light.groupIndex];
    zSceneNode* node = group.sceneNode;
    z_assert2((nullptr != node) && node->IsA(this->lightNodeClass), "0 != lightNode && lightNode->IsA(this->lightNodeClass)");
    // A directional light returns with this empty list, which IsInsideLightFence reads as no fence
    // at all. For the other types the list is filled anew from the range box.
    light.clipPlanes.Reset();
    switch (static_cast<zLightNode*>(node)->GetType())
    {
        case zLight::Point:
        case zLight::Spot:
        {
            // the range box bounds a spot light's cone as it bounds a point light's sphere
            const matrix44 toClip =
                group.modelTransform * zGfxServer2::Instance()->GetTransform(zGfxServer2::ViewProjection);
            node->GetLocalBox().clip_planes(toClip, light.clipPlanes);
            break;
        }
        case zLight::Directional:
            break;
        default:
            FatalError("zSceneServer::ComputeLightClipPlanes(): unsupported light type!");
            break;
    }
}

// Orders each bucket so that RenderBucket can draw instances of one node in a row and set up
// shader and geometry once for the run. Priority comes before that grouping: for a node A with
// priorities 0 and a node B with priority -5, B is drawn first.
void zSceneServer::SortNodes()
{
    this->profSortNodes.Start();
    const vector3 camera = CameraPosition();
    for (int b = 0; b < zBucket<int>::NUMBUCKETS; b++)
    {
        zArray<int>& bucket = this->shapeBuckets[b];
        if (bucket.Size() < 2)
        {
            continue;
        }
        // lower priority first, instances of one node together, then far to near
        std::sort(bucket.begin(), bucket.end(), [&](int a, int c) {
            const Group& ga = this->groupArray[a];
            const Group& gc = this->groupArray[c];
            const int pa = ga.sceneNode->GetRenderPri();
            const int pc = gc.sceneNode->GetRenderPri();
            if (pa != pc)
            {
                return pa < pc;
            }
            if (ga.sceneNode != gc.sceneNode)
            {
                // The address of the node serves as an arbitrary but fixed key during the sort. It
                // keeps instances together and says nothing about which of two nodes should come
                // first.
                return ga.sceneNode < gc.sceneNode;
            }
            // far to near; instances at (almost) equal distances may come in either order, so
            // the exact comparison keeps the order strict for the sort
            const vector3 da = camera - Position(ga.modelTransform);
            const vector3 dc = camera - Position(gc.modelTransform);
            // Squared distances give the same order as distances and save the roots. Instances 3
            // and 5 units away compare as 9 and 25, and the one at 5 is drawn first.
            return dot(da, da) > dot(dc, dc);
        });
    }
    this->profSortNodes.Stop();
}

//------------------------------------------------------------------------------
void zSceneServer::RenderPath(int sectionIndex)
{
    zRpSection& section = this->renderPath.GetSection(sectionIndex);
    const int numPasses = section.Begin();
    for (int passIndex = 0; passIndex < numPasses; passIndex++)
    {
        zRpPass& pass = section.GetPass(passIndex);
        if (pass.GetDrawGui() && !this->guiEnabled)
        {
            continue;
        }
        // Shadow and occlusion passes have their own drawing code and leave the loop body here,
        // without pass.Begin, pass.End or any phases. If a pass asked for both, the shadow
        // technique would win.
        if (zRpPass::NoShadows != pass.GetShadowTechnique())
        {
            this->profRenderShadow.Start();
            this->RenderShadow(pass);
            this->profRenderShadow.Stop();
            continue;
        }
        if (pass.GetOcclusionQuery())
        {
            this->profOcclusion.Start();
            this->RenderOcclusion(pass);
            this->profOcclusion.Stop();
            continue;
        }
        // a pass with "drawGui" draws the engine GUI in its Begin (see zRpPass::Begin)
        zGfxServer2* gfx = zGfxServer2::Instance();
        const bool fixedCamera = pass.GetFixedCamera();
        if (fixedCamera)
        {
            // The identity view puts the camera at the origin, so the shapes of this pass do not
            // follow the scene camera. Both transforms are pushed before pass.Begin and popped in
            // reverse order after pass.End, which leaves the next pass with the scene's own.
            gfx->PushTransform(zGfxServer2::View, matrix44());
            gfx->PushTransform(zGfxServer2::Projection, this->fixedProjection);
        }
        const int numPhases = pass.Begin();
        for (int phaseIndex = 0; phaseIndex < numPhases; phaseIndex++)
        {
            this->RenderPhase(pass, pass.GetPhase(phaseIndex));
        }
        pass.End();
        if (fixedCamera)
        {
            gfx->PopTransform(zGfxServer2::Projection);
            gfx->PopTransform(zGfxServer2::View);
        }
    }
    section.End();
}

// Picks the drawing loop for a phase. The complexity display replaces the normal drawing in the
// passes named "depth" and "color", whatever their light mode, and leaves other passes as they
// are. Clearing lightsApplied makes an FFP phase send its lights to the device again, since
// earlier phases may have changed them.
void zSceneServer::RenderPhase(zRpPass& pass, zRpPhase& phase)
{
    this->lightsApplied = false;
    if (this->renderMaterialComplexity && pass.GetName() == "depth")
    {
        this->RenderPhaseMaterialComplexity(phase, zString("tMaterialComplexityDepth"));
        return;
    }
    if (this->renderMaterialComplexity && pass.GetName() == "color")
    {
        this->RenderPhaseMaterialComplexity(phase, zString("tMaterialComplexityColor"));
        return;
    }
    switch (phase.GetLightMode())
    {
        case zRpPhase::FFP:
            this->RenderPhaseLightModeFFP(phase);
            break;
        case zRpPhase::Shader:
            this->RenderPhaseLightModeShader(phase);
            break;
        default:
            this->RenderPhaseLightModeOff(phase);
            break;
    }
}

void zSceneServer::RenderPhaseLightModeOff(zRpPhase& phase)
{
    zGfxServer2::Instance()->SetLightMode(zGfxServer2::Off);
    const int numSequences = phase.Begin();
    for (int s = 0; s < numSequences; s++)
    {
        // There is no light here, which is allowed because RenderBucket reads the light pointer
        // only in the Shader step.
        this->RenderBucket(phase.GetSequence(s), zRpShader::Default, nullptr, ShapeStep::Off, nullptr);
    }
    phase.End();
}

void zSceneServer::RenderPhaseLightModeFFP(zRpPhase& phase)
{
    zGfxServer2::Instance()->SetLightMode(zGfxServer2::FFP);
    const int numSequences = phase.Begin();
    for (int s = 0; s < numSequences; s++)
    {
        this->RenderBucket(phase.GetSequence(s), zRpShader::Default, nullptr, ShapeStep::FFP, nullptr);
    }
    phase.End();
}

// Draws the phase once for each light that is not occluded, and the shapes add up the results.
// Three visible lights and two sequences lead to six RenderBucket calls. Scissor and clip planes
// follow the current light, so both are put back after the loop.
void zSceneServer::RenderPhaseLightModeShader(zRpPhase& phase)
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->SetLightMode(zGfxServer2::Shader);
    this->lightsApplied = false;
    for (int l = 0; l < this->lightArray.Size(); l++)
    {
        const LightInfo& light = this->lightArray[l];
        gfx->ClearLights();
        Group& lightGroup = this->groupArray[light.groupIndex];
        zLightNode* lightNode = LightNodeOf(lightGroup);
        if (lightGroup.renderContext->GetFlag(zRenderContext::Occluded))
        {
            continue;
        }
        // The mask was left in lightArray by CollectShadowLights if a shadow pass ran earlier. A
        // light that was not chosen there still has the zero mask from its constructor.
        const zLight& record = lightNode->ApplyLight(this, lightGroup.renderContext, lightGroup.modelTransform,
                                                     light.shadowLightMask);
        // The shader variation comes from the record that ApplyLight returned, so it fits the
        // light data just applied. It holds for the full set of sequences drawn for this light.
        const int variation = LightVariation(record);
        const int numSequences = phase.Begin();
        this->SetLightScissor(light);
        for (int s = 0; s < numSequences; s++)
        {
            this->RenderBucket(phase.GetSequence(s), variation, nullptr, ShapeStep::Shader, &light);
        }
        phase.End();
    }
    // Back to the full screen and to no planes. Otherwise the next phase or pass would be cut to
    // the area of the last light.
    gfx->SetScissorRect(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
    if (this->clipPlaneFencing)
    {
        gfx->SetClipPlanes(zArray<vector4>());
        this->fenceApplied = false;
    }
}

void zSceneServer::RenderPhaseMaterialComplexity(zRpPhase& phase, const zString& technique)
{
    zGfxServer2::Instance()->SetLightMode(zGfxServer2::Off);
    const int numSequences = phase.Begin();
    for (int s = 0; s < numSequences; s++)
    {
        // The technique name replaces the one that the sequence would use, while the shapes still
        // come from the sequence's usual bucket. Each shape is thus drawn once per sequence pass
        // with a flat measure of its instance's complexity.
        this->RenderBucket(phase.GetSequence(s), ComplexityVariation, &technique, ShapeStep::Complexity, nullptr);
    }
    phase.End();
}

void zSceneServer::SetLightScissor(const LightInfo& light)
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->SetScissorRect(light.scissorRect);
    if (this->clipPlaneFencing)
    {
        // the planes go on per shape (ApplyLightFence): most shapes lie inside the fence
        gfx->SetClipPlanes(zArray<vector4>());
        this->fenceApplied = false;
    }
}

// Tells whether a shape can be drawn without the light's clip planes and still give the same
// picture. A false answer costs only the setting of the planes, so doubtful cases return false.
bool zSceneServer::IsInsideLightFence(const Group& shapeGroup, const LightInfo& light) const
{
    if (light.clipPlanes.IsEmpty())
    {
        return true;
    }
    const zSceneNode* node = shapeGroup.sceneNode;
    // The class must match exactly, so nodes of derived classes are fenced even when their box
    // lies inside. The test relies on the drawn geometry staying within the local box, and it
    // assumes this for plain shape nodes alone.
    if ((nullptr == node) || (node->GetClass() != this->shapeNodeClass))
    {
        return false;
    }
    // the corners of the box in clip space, where the device measures the planes: every point
    // of a draw inside the box is a weighted mean of corners, its distance to a plane the same
    // mean of theirs. The margin keeps rounding from deciding.
    const float margin = 1.0e-3f;
    const matrix44 toClip =
        shapeGroup.modelTransform * zGfxServer2::Instance()->GetTransform(zGfxServer2::ViewProjection);
    const bbox3& box = node->GetLocalBox();
    for (int c = 0; c < 8; c++)
    {
        // The three low bits of c choose the corner. For c = 5, binary 101, it is the largest x,
        // the smallest y and the largest z.
        const vector4 corner((c & 1) ? box.vmax.x : box.vmin.x, (c & 2) ? box.vmax.y : box.vmin.y,
                             (c & 4) ? box.vmax.z : box.vmin.z, 1.0f);
        const vector4 p = corner * toClip;
        for (int i = 0; i < light.clipPlanes.Size(); i++)
        {
            const vector4& q = light.clipPlanes[i];
            // A corner counts as inside only when it clears the plane by the margin: a distance of
            // 0.0005 is positive but still leads to the fence. One failing corner on one plane
            // settles the answer.
            if (q.x * p.x + q.y * p.y + q.z * p.z + q.w * p.w < margin)
            {
                return false;
            }
        }
    }
    return true;
}

void zSceneServer::ApplyLightFence(const Group& shapeGroup, const LightInfo& light)
{
    if (!this->clipPlaneFencing)
    {
        return;
    }
    const bool needed = !this->IsInsideLightFence(shapeGroup, light);
    // The device is called only when the state changes. In a run of a hundred shapes inside the
    // fence no call is made; a shape that crosses it switches the planes on, and the next one
    // inside switches them off.
    if (needed != this->fenceApplied)
    {
        zGfxServer2::Instance()->SetClipPlanes(needed ? light.clipPlanes : zArray<vector4>());
        this->fenceApplied = needed;
    }
}

// The common loop for drawing the shapes of one shader. The step decides what is set between
// geometry and draw, and the technique, if given, overrides that of the sequence. For the Shader
// step the light must not be null.
void zSceneServer::RenderBucket(zRpSequence& sequence, int variation, const zString* technique, ShapeStep step,
                                const LightInfo* light)
{
    const int bucketIndex = sequence.GetShaderIndex();
    z_assert(bucketIndex >= 0);
    zArray<int>& bucket = this->shapeBuckets[bucketIndex];
    // An empty bucket returns before sequence.Begin, so no shader is set up for nothing and no
    // matching End is owed.
    if (bucket.IsEmpty())
    {
        return;
    }
    zGfxServer2* gfx = zGfxServer2::Instance();
    const int numPasses = technique ? sequence.Begin(variation, *technique) : sequence.Begin(variation);
    zShader2* shader = sequence.GetCurrentShader();
    // A sequence can turn off the per-instance shader updates. The complexity display keeps them
    // on regardless.
    const bool shaderUpdates = sequence.GetShaderUpdatesEnabled() || (ShapeStep::Complexity == step);
    for (int pass = 0; pass < numPasses; pass++)
    {
        sequence.BeginPass(pass);
        // Forgotten at the start of each pass, so the first shape of a pass sets its shader
        // parameters and geometry again.
        zSceneNode* previousNode = nullptr;
        for (int i = 0; i < bucket.Size(); i++)
        {
            Group& group = this->groupArray[bucket[i]];
            z_assert2(group.renderContext->GetFlag(zRenderContext::ShapeVisible),
                      "shapeGroup.renderContext->GetFlag(zRenderContext::ShapeVisible)");
            // The flag belongs to the context, so one failed box test hides the groups of the
            // whole instance that share it. The skip leaves previousNode alone, and a later
            // instance of the same node needs no new setup.
            if (group.renderContext->GetFlag(zRenderContext::Occluded))
            {
                continue;
            }
            zSceneNode* node = group.sceneNode;
            Group* lightGroup = light ? &this->groupArray[light->groupIndex] : nullptr;
            if ((ShapeStep::Shader == step) && this->obeyLightLinks && !this->IsLightLinked(group, *lightGroup))
            {
                continue;
            }
            // The saving depends on SortNodes having placed instances side by side. For the nodes
            // A, A, B, B, B the setup runs twice and the draw five times.
            if (node != previousNode)
            {
                node->ApplyShader(this, shader);
                node->ApplyGeometry(this);
                this->watchNumInstanceGroups.SetI(this->watchNumInstanceGroups.GetI() + 1);
            }
            gfx->SetTransform(zGfxServer2::Model, group.modelTransform);
            if (shaderUpdates)
            {
                node->RenderShader(this, shader, group.renderContext);
            }
            switch (step)
            {
                case ShapeStep::Off:
                    this->lightsApplied = false;
                    break;
                case ShapeStep::FFP:
                    this->ApplyFFPLights(group);
                    break;
                case ShapeStep::Shader:
                {
                    this->ApplyLightFence(group, *light);
                    // The light is set again for each shape, after the shape's model transform and
                    // shader values are in place. ApplyLight has already run once for the light in
                    // RenderPhaseLightModeShader.
                    LightNodeOf(*lightGroup)->RenderLight(this, lightGroup->renderContext, lightGroup->modelTransform);
                    // an effect without the blend parameters (a fallback) simply draws over
                    const bool first = (0 == group.lightPassCount);
                    if (shader->IsParameterUsed(zShaderState::AlphaBlendEnable))
                    {
                        shader->SetBool(zShaderState::AlphaBlendEnable,
                                        first ? sequence.GetFirstLightAlphaEnabled() : true);
                    }
                    if (shader->IsParameterUsed(zShaderState::AlphaDstBlend))
                    {
                        shader->SetInt(zShaderState::AlphaDstBlend, first ? BlendInvSrcAlpha : BlendOne);
                    }
                    group.lightPassCount++;
                    break;
                }
                case ShapeStep::Complexity:
                {
                    // A root shape has no root index and counts as one material. Other shapes show
                    // the number counted in SplitNodes, so shapes below the same root get the same
                    // intensity: seven children are each drawn with 7.
                    const int numMaterials =
                        (-1 == group.rootIndex) ? 1 : this->groupArray[group.rootIndex].numShapes;
                    z_assert(numMaterials >= 1);
                    if (shader->IsParameterUsed(zShaderState::Intensity0))
                    {
                        shader->SetFloat(zShaderState::Intensity0, float(numMaterials));
                    }
                    this->lightsApplied = false;
                    break;
                }
            }
            this->RenderShape(group);
            previousNode = node;
        }
        sequence.EndPass();
    }
    sequence.End();
    // Unbinds the mesh, so that no later drawing by accident uses the geometry of the last shape.
    gfx->SetMesh(nullptr, nullptr);
}

void zSceneServer::RenderShape(Group& group)
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    zSceneNode* node = group.sceneNode;
    const bool scissor = node->HasScissorRect();
    rectangle saved;
    if (scissor)
    {
        // The rectangle in force may be that of the current light. It is saved and put back, since
        // the following shapes need it and SetLightScissor runs only once per light.
        saved = gfx->GetScissorRect();
        node->ApplyScissorRect();
    }
    node->RenderGeometry(this, group.renderContext);
    if (scissor)
    {
        gfx->SetScissorRect(saved);
    }
    this->watchNumInstances.SetI(this->watchNumInstances.GetI() + 1);
}

// Puts the lights for a shape into the fixed-function device. When links are obeyed the set
// differs from shape to shape and is rebuilt each time; otherwise one set serves the whole phase.
void zSceneServer::ApplyFFPLights(Group& shapeGroup)
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    const vector4 noShadow(0.0f, 0.0f, 0.0f, 0.0f);
    if (this->obeyLightLinks)
    {
        gfx->ClearLights();
        // Links beyond the eighth are ignored, in the order in which the context lists them.
        const int numLinks = std::min(MaxFFPLights, shapeGroup.renderContext->GetNumLinks());
        for (int i = 0; i < numLinks; i++)
        {
            zRenderContext* lightContext = shapeGroup.renderContext->GetLinkAt(i);
            Group& lightGroup = this->groupArray[lightContext->GetSceneGroupIndex()];
            // The group index stored in the context must belong to the current frame. A linked
            // light that was not attached in this frame would lead to another group, and this
            // assert catches it.
            z_assert2(lightContext == lightGroup.renderContext, "lightRenderContext == lightGroup.renderContext");
            zLightNode* lightNode = LightNodeOf(lightGroup);
            lightNode->RenderLight(this, lightContext, lightGroup.modelTransform);
            lightNode->ApplyLight(this, lightContext, lightGroup.modelTransform, noShadow);
        }
        return;
    }
    // The same lights hold for all shapes of the phase, so only the first shape pays for them.
    // RenderPhase clears the flag at the next phase.
    if (this->lightsApplied)
    {
        return;
    }
    gfx->ClearLights();
    // Lights count in the order in which they were attached, not by distance or strength. With
    // twelve lights the last four have no effect in this mode.
    const int numLights = std::min(MaxFFPLights, this->lightArray.Size());
    for (int i = 0; i < numLights; i++)
    {
        Group& lightGroup = this->groupArray[this->lightArray[i].groupIndex];
        zLightNode* lightNode = LightNodeOf(lightGroup);
        lightNode->RenderLight(this, lightGroup.renderContext, lightGroup.modelTransform);
        lightNode->ApplyLight(this, lightGroup.renderContext, lightGroup.modelTransform, noShadow);
    }
    this->lightsApplied = true;
}

// Compares contexts, not nodes, so two instances of one light node are linked separately. A shape
// without links matches no light, and with obeyLightLinks on it is skipped in each light's shader
// pass.
bool zSceneServer::IsLightLinked(const Group& shapeGroup, const Group& lightGroup) const
{
    z_assert2(shapeGroup.renderContext, "shapeGroup.renderContext");
    z_assert2(lightGroup.renderContext, "lightGroup.renderContext");
    for (int i = 0; i < shapeGroup.renderContext->GetNumLinks(); i++)
    {
        if (shapeGroup.renderContext->GetLinkAt(i) == lightGroup.renderContext)
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
void zSceneServer::CollectShadowLights()
{
    // SplitNodes empties the array once per RenderScene, so after lights have been chosen a second
    // shadow pass in the same section would stop here.
    z_assert(this->shadowLightArray.Size() == 0);
    zPriorityArray<int> chosen(MaxMultiLightShadowLights);
    const vector3 camera = CameraPosition();
    for (int i = 0; i < this->lightArray.Size(); i++)
    {
        const Group& lightGroup = this->groupArray[this->lightArray[i].groupIndex];
        const zRenderContext* context = lightGroup.renderContext;
        if (!context->GetFlag(zRenderContext::CastShadows) || context->GetFlag(zRenderContext::Occluded))
        {
            continue;
        }
        zLightNode* lightNode = LightNodeOf(lightGroup);
        // The negated comparison turns away zero and negative intensities and also a NaN, which a
        // plain "<= 0" would let through.
        if (!lightNode->GetCastShadows() || !(lightNode->GetShadowIntensity() > 0.0f))
        {
            continue;
        }
        if (zLight::Spot == lightNode->GetType())
        {
            // the casters build volumes for point and directional lights only: a spot light
            // lights its range but casts no shadow
            continue;
        }
        float priority = 0.0f;
        if (zLight::Point == lightNode->GetType())
        {
            const float range = lightNode->GetRange();
            const float distance = (camera - Position(lightGroup.modelTransform)).len();
            // Distance is measured in ranges, and the minus sign ranks near lights higher. A light
            // 20 units away with range 10 gets -2, one 5 units away gets -0.5. A range of zero
            // would divide by zero, so it gets a very low fixed value instead.
            priority = (range > 0.0f) ? -(distance / range) : -1.0e6f;
        }
        else if (zLight::Directional == lightNode->GetType())
        {
            // Point lights never rise above zero, so a directional light ranks before them at any
            // distance.
            priority = 100000.0f;
        }
        chosen.Add(i, priority);
    }
    for (int j = 0; j < chosen.Size(); j++)
    {
        LightInfo& info = this->lightArray[chosen[j]];
        const Group& lightGroup = this->groupArray[info.groupIndex];
        vector4 mask(0.0f, 0.0f, 0.0f, 0.0f);
        (&mask.x)[j] = lightGroup.renderContext->GetShadowIntensity() * LightNodeOf(lightGroup)->GetShadowIntensity();
        info.shadowLightMask = mask;
        // The mask is set in lightArray first and then copied. The lit phases read the original,
        // RenderShadow and the debug outlines read the copy, which already holds the scissor
        // rectangle.
        this->shadowLightArray.Append(info);
    }
}

void zSceneServer::RenderShadow(zRpPass& pass)
{
    this->CollectShadowLights();
    zGfxServer2* gfx = zGfxServer2::Instance();
    const bool multiLight = (zRpPass::MultiLight == pass.GetShadowTechnique());
    // The simple technique draws one light, although up to four have been chosen and given masks.
    const int maxLights = multiLight ? MaxMultiLightShadowLights : MaxSimpleShadowLights;
    if (multiLight)
    {
        zTexture2* renderTarget = pass.ResolveRenderTarget();
        z_assert(renderTarget);
        gfx->SetRenderTarget(0, renderTarget);
    }
    gfx->SetLightMode(zGfxServer2::Off);
    gfx->SetHint(zGfxServer2::MvpOnly);
    // Shadows are drawn with the separate shadow projection. The push must be matched by the pop
    // at the end, so nothing between them may return early.
    gfx->PushTransform(zGfxServer2::Projection, gfx->GetTransform(zGfxServer2::ShadowProjection));
    if (multiLight)
    {
        // Cleared even if no light or caster follows, so the target does not keep the shadows of
        // an earlier frame.
        gfx->Clear(zGfxServer2::ColorBuffer, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    }
    const int count = std::min(maxLights, this->shadowLightArray.Size());
    zShadowServer2* shadowServer = zShadowServer2::InstanceIfAny();
    // The order of the conditions matters: BeginScene is called only when there is a light, a
    // caster and a shadow server. When it returns false the block is skipped together with its
    // EndScene.
    if ((this->shadowLightArray.Size() > 0) && (this->shadowArray.Size() > 0) && shadowServer &&
        shadowServer->BeginScene())
    {
        for (int i = 0; i < count; i++)
        {
            const LightInfo& light = this->shadowLightArray[i];
            Group& lightGroup = this->groupArray[light.groupIndex];
            // The test stands before BeginLight, so a skipped light leaves no BeginLight without
            // its EndLight.
            if (lightGroup.renderContext->GetFlag(zRenderContext::Occluded))
            {
                continue;
            }
            zLightNode* lightNode = LightNodeOf(lightGroup);
            z_assert(lightNode->GetCastShadows());
            lightNode->ApplyLight(this, lightGroup.renderContext, lightGroup.modelTransform, light.shadowLightMask);
            const zLight& record = lightNode->RenderLight(this, lightGroup.renderContext, lightGroup.modelTransform);
            shadowServer->BeginLight(record);
            gfx->SetScissorRect(light.scissorRect);
            for (int s = 0; s < this->shadowArray.Size(); s++)
            {
                Group& caster = this->groupArray[this->shadowArray[s]];
                z_assert2(caster.renderContext->GetFlag(zRenderContext::ShadowVisible),
                          "shapeGroup.renderContext->GetFlag(zRenderContext::ShadowVisible)");
                if (caster.renderContext->GetFlag(zRenderContext::Occluded))
                {
                    continue;
                }
                if (this->obeyLightLinks && !this->IsLightLinked(caster, lightGroup))
                {
                    continue;
                }
                caster.sceneNode->RenderShadow(this, caster.renderContext, caster.modelTransform);
                this->watchNumInstances.SetI(this->watchNumInstances.GetI() + 1);
            }
            shadowServer->EndLight();
            if (multiLight)
            {
                // the pass shader moves this light's stencil result into its channel of the target
                if (zShader2* shader = pass.GetShader())
                {
                    // The mask has one non-zero component, which tells the shader both the channel
                    // and the strength. The quad must come after EndLight and before the next
                    // BeginLight, while the result of this light is the current one.
                    shader->SetVector4(zShaderState::ShadowIndex, light.shadowLightMask);
                    gfx->SetShader(shader);
                    shader->Begin(true);
                    shader->BeginPass(0);
                    pass.DrawFullScreenQuad();
                    shader->EndPass();
                    shader->End();
                }
            }
        }
        shadowServer->EndScene();
    }
    gfx->SetMesh(nullptr, nullptr);
    if (multiLight)
    {
        gfx->SetRenderTarget(0, nullptr);
    }
    gfx->PopTransform(zGfxServer2::Projection);
    gfx->ClearHint(zGfxServer2::MvpOnly);
}

// Tests the boxes of whole instances and marks the hidden ones for the passes that follow. Queries
// are issued for roots only, as their context's flag also covers the groups below that share it.
void zSceneServer::RenderOcclusion(zRpPass& pass)
{
    z_assert(this->occlusionQuery);
    if (!this->doOcclusionQuery)
    {
        return;
    }
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->SetHint(zGfxServer2::MvpOnly);
    // the boxes test against the depth the earlier passes left in the pass's target
    zTexture2* renderTarget = pass.ResolveRenderTarget();
    gfx->SetRenderTarget(0, renderTarget);
    const vector3 camera = CameraPosition();
    this->occlusionQuery->Begin();
    for (int r = 0; r < this->rootArray.Size(); r++)
    {
        const int groupIndex = this->rootArray[r];
        // With the root entries 0, 4, 4 and 9 groups, the second root began nothing: its entry
        // equals the third's. Without this test the group at index 4 would be queried twice. A
        // last root without a group has an index equal to the array size.
        const bool attachedNothing = (groupIndex >= this->groupArray.Size()) ||
                                     ((r + 1 < this->rootArray.Size()) && (this->rootArray[r + 1] == groupIndex));
        if (attachedNothing)
        {
            // an inactive root adds an entry but no group: the index is the next context's
            continue;
        }
        Group& group = this->groupArray[groupIndex];
        if (group.renderContext->GetFlag(zRenderContext::DoOcclusionQuery))
        {
            this->IssueOcclusionQuery(group, camera);
        }
    }
    this->occlusionQuery->End();
    for (int q = 0; q < this->occlusionQuery->GetNumQueries(); q++)
    {
        // The query carries the address of the group as its user data. This holds because
        // groupArray does not grow between issuing the queries and reading them; attaching a node
        // in between could move the groups.
        Group* group = reinterpret_cast<Group*>(this->occlusionQuery->GetUserData(q));
        if (this->occlusionQuery->GetOccluded(q))
        {
            group->renderContext->SetFlags(group->renderContext->GetFlags() | zRenderContext::Occluded);
            this->watchNumOccluded.SetI(this->watchNumOccluded.GetI() + 1);
        }
        else
        {
            this->watchNumNotOccluded.SetI(this->watchNumNotOccluded.GetI() + 1);
        }
    }
    // Removes the finished queries, so the next pass does not read them again through group
    // addresses that are no longer valid.
    this->occlusionQuery->Clear();
    if (renderTarget)
    {
        gfx->SetRenderTarget(0, nullptr);
    }
    gfx->ClearHint(zGfxServer2::MvpOnly);
}

void zSceneServer::IssueOcclusionQuery(Group& group, const vector3& cameraPos)
{
    z_assert2(group.sceneNode, "sceneNode");
    zRenderContext* context = group.renderContext;
    // Cleared before the early returns below, so an instance that cannot be tested counts as
    // visible.
    context->SetFlags(context->GetFlags() & ~uint32_t(zRenderContext::Occluded));
    if (group.sceneNode->HasLight() && (zLight::Directional == LightNodeOf(group)->GetType()))
    {
        // a directional light reaches everything
        return;
    }
    const bbox3& globalBox = context->GetGlobalBox();
    const vector3 extents = globalBox.extents();
    if ((extents.x < 0.001f) || (extents.y < 0.001f) || (extents.z < 0.001f))
    {
        // flat instances cannot be tested by their box
        return;
    }
    bbox3 queryBox;
    // The query box is a little larger than the instance, so its own surface in the depth buffer
    // does not hide it. The camera test uses a still larger box: with an extent of 10 the query
    // reaches 11 and the camera is kept out up to 12, which leaves a gap between the camera and
    // the faces drawn.
    queryBox.set(globalBox.center(), extents * 1.1f);
    bbox3 testBox;
    testBox.set(globalBox.center(), extents * 1.2f);
    if (testBox.contains(cameraPos))
    {
        // an instance around the camera is never hidden
        return;
    }
    this->occlusionQuery->AddShapeQuery(zGfxServer2::Box, queryBox.to_matrix44(), reinterpret_cast<uintptr_t>(&group));
}

void zSceneServer::RenderLightScissors()
{
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->BeginLines();
    auto outline = [&](const LightInfo& light, const vector4& color) {
        const rectangle& r = light.scissorRect;
        // Five points are needed for four sides: the last repeats the first and closes the
        // outline.
        const vector2 points[5] = {vector2(r.lo.x, r.lo.y), vector2(r.hi.x, r.lo.y), vector2(r.hi.x, r.hi.y),
                                   vector2(r.lo.x, r.hi.y), vector2(r.lo.x, r.lo.y)};
        gfx->DrawLines(points, 5, color);
    };
    for (int i = 0; i < this->lightArray.Size(); i++)
    {
        const bool occluded =
            this->groupArray[this->lightArray[i].groupIndex].renderContext->GetFlag(zRenderContext::Occluded);
        // Red marks a light in use and blue an occluded one. The shadow lights follow in yellow
        // and magenta and lie over the outline of the same light, since both have the same
        // rectangle.
        outline(this->lightArray[i], occluded ? vector4(0.0f, 0.0f, 1.0f, 1.0f) : vector4(1.0f, 0.0f, 0.0f, 1.0f));
    }
    for (int i = 0; i < this->shadowLightArray.Size(); i++)
    {
        const bool occluded =
            this->groupArray[this->shadowLightArray[i].groupIndex].renderContext->GetFlag(zRenderContext::Occluded);
        outline(this->shadowLightArray[i], occluded ? vector4(1.0f, 0.0f, 1.0f, 1.0f) : vector4(1.0f, 1.0f, 0.0f, 1.0f));
    }
    gfx->EndLines();
}

zString zSceneServer::FormatStats(int drawCalls, int primitives, unsigned textureBytes, unsigned meshBytes,
                                  unsigned animationBytes, float fps)
{
    const double megabyte = 1048576.0;
    char line[256];
    // Sizes are given in units of 1048576 bytes with three decimals, so 3145728 bytes appear as
    // 3.000. The fields are separated by tabs, which RenderStats asks the font to expand. A line
    // too long for the buffer is cut, not written past its end.
    snprintf(line, sizeof(line), "dc:%d\ttris:%d\tt:%.3f\tm:%.3f\ta:%.3f\tfps:%.3f", drawCalls, primitives,
             double(textureBytes) / megabyte, double(meshBytes) / megabyte, double(animationBytes) / megabyte,
             double(fps));
    return zString(line);
}

void zSceneServer::RenderStats()
{
    const int drawCalls = this->watchGfxDrawCalls.GetI();
    const int primitives = this->watchGfxNumPrimitives.GetI();
    const float fps = this->watchGfxFPS.GetF();
    const double now = zTimeServer::Instance()->GetTime();
    const double since = now - this->lastStatsTime;
    // a clock set back (a new level, a reset) refreshes at once rather than after the gap
    if ((since < 0.0) || (since > StatsRefreshSeconds))
    {
        zResourceServer* resources = zResourceServer::Instance();
        this->textureBytes = unsigned(resources->GetResourceByteSize(zResource::Texture));
        this->meshBytes = unsigned(resources->GetResourceByteSize(zResource::Mesh));
        this->animationBytes = unsigned(resources->GetResourceByteSize(zResource::Animation));
        this->lastStatsTime = now;
    }
    this->statsText =
        FormatStats(drawCalls, primitives, this->textureBytes, this->meshBytes, this->animationBytes, fps);
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->SetFont(this->refFont.get());
    gfx->DrawText(this->statsText.Get(), vector4(1.0f, 0.0f, 0.0f, 1.0f),
                  rectangle(vector2(0.3f, 0.0f), vector2(1.0f, 1.0f)),
                  zFont2::Top | zFont2::Left | zFont2::NoClip | zFont2::ExpandTabs, false);
}
