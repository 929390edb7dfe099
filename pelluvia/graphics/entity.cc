/*
 * Keeps a renderable thing's transform, boxes, clock and links up to date and hands its render
 * contexts to the engine's scene server. Activation starts the clock and loads the named resources
 * into the contexts; deactivation gives them back. A transform change marks the global box dirty
 * and may move the entity to another cell, and the box is recomputed when next asked for. Render
 * relies on the light links of the current visibility pass: they go into the contexts and also
 * decide how far the shadow box reaches. Main and shadow context share one transform, clock value
 * and box.
 */
#include "graphics/entity.h"

#include "gfx2/zgfxserver2.h"
#include "graphics/cell.h"
#include "graphics/cameraentity.h"
#include "graphics/lightentity.h"
#include "graphics/resource.h"
#include "graphics/resourcemanager.h"
#include "graphics/serverlink.h"
#include "mathlib/rectangle.h"
#include "mathlib/sphere.h"
#include "scene/zscenenode.h"
#include "scene/zsceneserver.h"
#include "scene/ztransformnode.h"
#include "variable/zvariableserver.h"

FOUNDATION_IMPLEMENT_CLASS(Graphics::Entity, "Graphics::Entity", Foundation::RefCounted);

namespace Graphics
{

namespace
{
// the three local variables every render context of an entity starts with
void AddRenderContextVariables(zRenderContext& context, zVariable::Handle time, zVariable::Handle one,
                               zVariable::Handle wind)
{
    // Both contexts need these entries before the first frame: UpdateTimeVariable looks "time" up
    // by its handle and asserts that it is there.
    zVariableContext& vars = context.GetVariableContext();
    vars.AddVariable(zVariable(time, 0.0f));
    vars.AddVariable(zVariable(one, 1.0f));
    vars.AddVariable(zVariable(zVariable::Float4, wind, vector4(1.0f, 0.0f, 0.0f, 0.5f)));
}
}

Entity::Entity() :
    active(false),
    visible(true),
    globalBoxDirty(false),
    noShadowExtension(false),
    cell(0),
    shadowBoxFrameId(-1),  // frames count from 0: no frame has a shadow box yet
    shadowBoxCamera(0),
    timeVarHandle(zVariable::InvalidHandle),
    oneVarHandle(zVariable::InvalidHandle),
    windVarHandle(zVariable::InvalidHandle),
    timeOffset(0.0),
    timeFactor(1.0f),
    maxVisibleDistance(10000.0f),
    minVisibleSize(0.0f),
    linkArray(NumLinkTypes)
{
    zVariableServer* varServer = zVariableServer::Instance();
    this->timeVarHandle = varServer->GetVariableHandleByName("time");
    this->oneVarHandle = varServer->GetVariableHandleByName("one");
    this->windVarHandle = varServer->GetVariableHandleByName("wind");
    AddRenderContextVariables(this->renderContext, this->timeVarHandle, this->oneVarHandle, this->windVarHandle);
    AddRenderContextVariables(this->shadowRenderContext, this->timeVarHandle, this->oneVarHandle,
                              this->windVarHandle);
}

Entity::~Entity()
{
    // The entity must be out of its cell before the last reference goes, since this destructor
    // does not take it out itself.
    z_assert(this->cell == 0);
    // A subclass is gone by now: deactivating here runs the base version only, which gives
    // the resources back. Subclasses that hold more deactivate in their own destructors.
    if (this->active)
    {
        this->Entity::OnDeactivate();
    }
    // OnDeactivate has nulled both pointers if it ran. These two checks catch resources loaded by
    // ValidateResource on an entity that is not marked active.
    if (this->resource.isvalid())
    {
        this->ReleaseResource(this->resource, this->renderContext);
    }
    if (this->shadowResource.isvalid())
    {
        this->ReleaseResource(this->shadowResource, this->shadowRenderContext);
    }
}

int Entity::GetType() const
{
    return Shape;
}

void Entity::OnActivate()
{
    // The flag is raised last, after the resources are in place. A camera skips loading, so its
    // local box is not set here.
    z_assert(!this->active);
    this->ResetTime();
    if (Camera != this->GetType())
    {
        this->ValidateResource();
    }
    this->active = true;
}

void Entity::OnDeactivate()
{
    // Links are counted references, so emptying them lets go of the cameras and lights. The
    // resource names stay, which allows a later OnActivate to load the same resources again.
    z_assert(this->active);
    this->ClearLinks(CameraLink);
    this->ClearLinks(LightLink);
    if (this->resource.isvalid())
    {
        this->ReleaseResource(this->resource, this->renderContext);
    }
    if (this->shadowResource.isvalid())
    {
        this->ReleaseResource(this->shadowResource, this->shadowRenderContext);
    }
    this->active = false;
}

void Entity::OnAttachToCell(Cell* c)
{
    z_assert(c);
    z_assert(this->cell == 0);
    this->cell = c;
}

void Entity::OnRemoveFromCell()
{
    // Links found through the old cell go with it. An entity that changes cell therefore has none
    // until the next visibility pass or AddLink call.
    z_assert(this->cell != 0);
    this->cell = 0;
    this->ClearLinks(CameraLink);
    this->ClearLinks(LightLink);
}

void Entity::OnRenderBefore()
{
}

void Entity::OnRenderAfter()
{
}

void Entity::Render()
{
    if (!this->visible)
    {
        return;
    }
    // Transform and clock are written first, so that the contexts are current when they are
    // attached below.
    this->UpdateRenderContextVariables();
    this->renderContext.SetFrameId(ServerLink::GetFrameId());

    // the lights that touch the entity, as the scene server's light links
    const int numLights = this->GetNumLinks(LightLink);
    // The contexts live on from frame to frame; without clearing, the lights of earlier frames
    // would pile up in them.
    this->renderContext.ClearLinks();
    for (int i = 0; i < numLights; i++)
    {
        Entity* link = this->linkArray[LightLink][i].get_unsafe();
        z_assert(link);
        // Only the address of the light's context is passed; the entity's link array holds the
        // counted reference to the light.
        this->renderContext.AddLink(&link->GetRenderContext());
    }
    if (this->shadowResource.isvalid())
    {
        this->shadowRenderContext.ClearLinks();
        for (int i = 0; i < numLights; i++)
        {
            Entity* link = this->linkArray[LightLink][i].get_unsafe();
            z_assert(link);
            this->shadowRenderContext.AddLink(&link->GetRenderContext());
        }
    }

    // A light passes its plain box. Other types pass the box grown by their shadows, and the
    // shadow context below gets the same one.
    const bbox3 box = (Light == this->GetType()) ? this->GetBox() : this->GetShadowBox();
    this->renderContext.SetGlobalBox(box);
    zSceneServer* sceneServer = zSceneServer::Instance();
    sceneServer->Attach(&this->renderContext);
    if (this->shadowResource.isvalid())
    {
        this->shadowRenderContext.SetGlobalBox(box);
        sceneServer->Attach(&this->shadowRenderContext);
    }
}

void Entity::RenderDebug()
{
    // an entity outside every cell has no colour to draw in
    if (0 == this->cell)
    {
        return;
    }
    zGfxServer2::Instance()->DrawShape(zGfxServer2::Box, this->GetBox().to_matrix44(), this->cell->GetDebugColor());
}

void Entity::SetTransform(const matrix44& m)
{
    // The box is marked dirty before UpdateCell, so that a GetBox call during the cell search
    // already sees the new transform.
    this->transform = m;
    this->globalBoxDirty = true;
    this->UpdateCell();
}

int Entity::GetBoxClipStatus(const bbox3& box)
{
    // Containment is tested first because a contained box also intersects. With this box spanning
    // 0 to 10 on each axis, a box from 2 to 3 is Inside, 8 to 12 is Clipped and 20 to 21 is
    // Outside.
    const bbox3& myBox = this->GetBox();
    if (myBox.contains(box))
    {
        return Inside;
    }
    if (myBox.intersects(box))
    {
        return Clipped;
    }
    return Outside;
}

bool Entity::TestLodVisibility()
{
    CameraEntity* camera = ServerLink::GetCamera();
    z_assert(camera);

    // The distance runs between the two origins, not to the nearest side of the box; a distance
    // equal to the limit still passes.
    const vector3 distVec = camera->GetTransform().translation() - this->transform.translation();
    if (distVec.len() > this->maxVisibleDistance)
    {
        return false;
    }

    // The sphere's radius is half the box diagonal: a box of size 2 by 4 by 4 has diagonal 6 and
    // radius 3.
    const bbox3& box = this->GetBox();
    const sphere boundingSphere(box.center(), box.size().len() * 0.5f);
    zCamera2& cam = const_cast<zCamera2&>(camera->GetCamera());
    // The projection matrix is brought up to date before GetProjection reads it, or the size would
    // be measured with old camera settings.
    if (cam.IsProjDirty())
    {
        cam.UpdateProjMatrix();
    }
    const rectangle rect = boundingSphere.project_screen_rect(camera->GetView(), cam.GetProjection(), cam.GetNearPlane());
    // The larger side decides, so a tall narrow projection is not dropped for its small width.
    const float screenSize = (rect.width() > rect.height()) ? rect.width() : rect.height();
    return screenSize >= this->minVisibleSize;
}

void Entity::LoadResource(const zString& name, Ptr<Resource>& res, zRenderContext& context)
{
    res = ResourceManager::Instance()->LoadManagedResource(name);
    zSceneNode* node = res->GetNode();
    z_assert(node);
    // The context gets its root node before the node is told about the context.
    context.SetRootNode(node);
    node->RenderContextCreated(&context);
}

void Entity::ReleaseResource(Ptr<Resource>& res, zRenderContext& context)
{
    zSceneNode* node = res->GetNode();
    z_assert(node);
    // The node must forget the context while the resource is still held; after unloading, the node
    // may be gone. Nulling the reference makes later isvalid checks skip a second release.
    node->RenderContextDestroyed(&context);
    ResourceManager::Instance()->UnloadResource(res);
    res = 0;
}

void Entity::ValidateResource()
{
    // A loaded main resource ends the call here, so a shadow name set afterwards is not loaded
    // until the main resource has been released and loaded anew.
    if (this->resource.isvalid())
    {
        return;
    }
    this->LoadResource(this->resourceName, this->resource, this->renderContext);
    this->localBox = this->resource->GetNode()->GetLocalBox();
    this->globalBoxDirty = true;
    if (!this->shadowResource.isvalid() && !this->shadowResourceName.IsEmpty())
    {
        this->LoadResource(this->shadowResourceName, this->shadowResource, this->shadowRenderContext);
    }
}

void Entity::SetActiveFlag(bool b)
{
    // Nothing is loaded or released, yet Level::AttachEntity and Level::RemoveEntity go by this
    // flag and skip an entity that already seems to be in the wanted state.
    this->active = b;
}

void Entity::UpdateTimeVariable(zRenderContext& context, float t)
{
    context.SetTransform(this->transform);
    zVariable* var = context.GetVariableContext().GetVariable(this->timeVarHandle);
    z_assert(var);
    var->SetFloat(t);
}

void Entity::UpdateRenderContextVariables()
{
    // The clock is read once, so that the entity and its shadow show the same moment.
    const float t = float(this->GetTime());
    this->UpdateTimeVariable(this->renderContext, t);
    if (this->shadowResource.isvalid())
    {
        this->UpdateTimeVariable(this->shadowRenderContext, t);
    }
}

void Entity::UpdateGlobalBox()
{
    z_assert(this->globalBoxDirty);
    this->globalBoxDirty = false;
    // Starting from the local box each time keeps repeated transforms from adding up.
    this->globalBox = this->localBox;
    // A transform node places its geometry by a matrix of its own, which has to be combined with
    // the world transform for the box to enclose what is drawn.
    if (this->resource.isvalid() && this->resource->GetNode()->IsA("ztransformnode"))
    {
        zTransformNode* node = static_cast<zTransformNode*>(this->resource->GetNode());
        this->globalBox.transform(node->GetTransform() * this->transform);
    }
    else
    {
        this->globalBox.transform(this->transform);
    }
}

const bbox3& Entity::GetBox()
{
    if (this->globalBoxDirty)
    {
        this->UpdateGlobalBox();
    }
    return this->globalBox;
}

Resource* Entity::GetResource() const
{
    return this->resource.get_unsafe();
}

Resource* Entity::GetShadowResource() const
{
    return this->shadowResource.get_unsafe();
}

void Entity::SetRenderFlag(int flag, bool on)
{
    const uint32_t bits = uint32_t(flag);
    // Other bits are kept: with flags 5 and flag 4, switching off leaves 1 and switching on leaves
    // 5. The shadow context's bits are changed from its own value, not copied from here.
    this->renderContext.SetFlags(on ? (this->renderContext.GetFlags() | bits) : (this->renderContext.GetFlags() & ~bits));
    if (this->shadowRenderContext.HasRootNode())
    {
        const uint32_t flags = this->shadowRenderContext.GetFlags();
        this->shadowRenderContext.SetFlags(on ? (flags | bits) : (flags & ~bits));
    }
}

double Entity::GetTime() const
{
    double t;
    if (this->timeSource.isvalid())
    {
        t = this->timeSource->GetTime() - this->timeOffset;
    }
    else
    {
        // With offset 10, server time 14 and factor 0.5 the result is 2. The factor has no effect
        // on a time source.
        t = double(this->timeFactor) * (ServerLink::GetTime() - this->timeOffset);
    }
    // The offset can exceed the current time, for example when a time source at 3 is set after an
    // offset of 50 was taken from the server; the result is then 0.
    return (t < 0.0) ? 0.0 : t;
}

void Entity::ResetTime()
{
    // The offset must come from the same clock that GetTime reads, so a time source should be set
    // before the reset.
    if (this->timeSource.isvalid())
    {
        this->timeOffset = this->timeSource->GetTime();
    }
    else
    {
        this->timeOffset = ServerLink::GetTime();
    }
}

const bbox3& Entity::GetShadowBox()
{
    // An offscreen renderer may see the level through a camera of its own within the
    // frame, and the light links the box grows by are that camera's: the box holds for
    // one camera's pass, not for the whole frame.
    const int frameId = ServerLink::GetFrameId();
    const CameraEntity* camera = ServerLink::GetCamera();
    if ((this->shadowBoxFrameId == frameId) && (this->shadowBoxCamera == camera))
    {
        return this->shadowBox;
    }
    this->shadowBoxFrameId = frameId;
    this->shadowBoxCamera = camera;
    this->shadowBox = this->GetBox();
    if (this->noShadowExtension)
    {
        return this->shadowBox;
    }

    // The height is taken before the loop, so one light's extension does not lengthen the sweep of
    // the next.
    const float height = this->shadowBox.vmax.y - this->shadowBox.vmin.y;
    const int numLights = this->GetNumLinks(LightLink);
    for (int i = 0; i < numLights; i++)
    {
        Entity* lightEntity = this->GetLinkAt(LightLink, i);
        z_assert(lightEntity->IsA(LightEntity::RTTI));
        const LightEntity* light = static_cast<LightEntity*>(lightEntity);
        const zLight& desc = light->GetLight();
        if (!desc.GetCastShadows())
        {
            continue;
        }
        if (zLight::Directional == desc.GetType())
        {
            // swept away from the light by the entity's own height
            vector3 d = light->GetTransform().z_axis();
            d.norm();
            // The z axis points back towards the light, hence the subtraction. For a box with y
            // from 0 to 2 and z axis (0, 1, 0), the corners move to -2 and 0 and the box grows to
            // -2 to 2. Both corners are computed before either extends the box.
            const vector3 off = d * height;
            const vector3 lo = this->shadowBox.vmin - off;
            const vector3 hi = this->shadowBox.vmax - off;
            this->shadowBox.extend(lo);
            this->shadowBox.extend(hi);
        }
        else if (zLight::Point == desc.GetType())
        {
            const vector3 lightPos = light->GetTransform().translation();
            vector3 d = this->transform.translation() - lightPos;
            d.norm();
            // The box reaches to the end of the light's range on the line through the entity's
            // origin: light at x 0, entity at x 3 and range 10 give a point at x 10.
            this->shadowBox.extend(lightPos + d * desc.GetRange());
        }
    }
    return this->shadowBox;
}

void Entity::UpdateCell()
{
    if (0 == this->cell)
    {
        return;
    }
    // The search starts at the current cell; an entity that still belongs there keeps its place
    // and its links.
    Cell* newCell = this->cell->FindEntityContainmentCell(this);
    z_assert(newCell);
    if (newCell != this->cell)
    {
        // the old cell's pool may hold the last count: keep the entity alive across the move
        Ptr<Entity> self(this);
        // Leaving comes before attaching because OnAttachToCell asserts that the entity is in no
        // cell.
        this->cell->RemoveEntity(this);
        newCell->AttachEntity(this);
    }
}
}
