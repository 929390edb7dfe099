/*
 * Holds the cell tree and the current camera of a graphics level and runs its frame. Entities
 * enter through activation and insertion below the root cell and leave in the reverse order.
 * BeginRender rebuilds the links and opens the scene, Render lets the camera render and then
 * closes and draws the scene, so they must run in that order. A root cell and a camera have to be
 * set before a frame starts.
 */
#include "graphics/level.h"

#include "gfx2/zgfxserver2.h"
#include "graphics/cameraentity.h"
#include "graphics/cell.h"
#include "graphics/entity.h"
#include "graphics/serverlink.h"
#include "scene/zsceneserver.h"

FOUNDATION_IMPLEMENT_CLASS(Graphics::Level, "Graphics::Level", Foundation::RefCounted);

namespace Graphics
{
Level::Level()
{
    // The default camera is only created here; it becomes current once a root cell is set.
    this->defaultCamera = CameraEntity::Create();
    this->profVisibility.Initialize("profPelluGfxVisibility");
    this->profCameraRenderBefore.Initialize("profPelluGfxCameraRenderBefore");
    this->profCameraRender.Initialize("profPelluGfxCameraRender");
}

Level::~Level()
{
    // This takes the current camera out of its cell while the tree still exists.
    this->SetRootCell(0);
}

void Level::SetRootCell(Cell* cell)
{
    if (this->rootCell.isvalid())
    {
        // The camera leaves before the old tree is detached and enters after the new one is
        // attached, since AttachEntity needs a root cell. A camera set by the caller is not
        // carried over: the default one takes its place.
        this->SetCamera(0);
        this->rootCell->OnRemoveFromLevel();
    }
    this->rootCell = cell;
    if (this->rootCell.isvalid())
    {
        this->rootCell->OnAttachToLevel(this);
        this->SetCamera(this->defaultCamera);
    }
}

Cell* Level::GetRootCell() const
{
    return this->rootCell.get_unsafe();
}

void Level::SetCamera(CameraEntity* camera)
{
    if (this->curCamera.isvalid())
    {
        // The old camera is removed while curCamera still refers to it. Setting the same camera
        // again takes it out and puts it back in.
        this->RemoveEntity(this->curCamera);
    }
    this->curCamera = camera;
    if (this->curCamera.isvalid())
    {
        this->AttachEntity(this->curCamera);
    }
}

CameraEntity* Level::GetCamera() const
{
    return this->curCamera.get_unsafe();
}

CameraEntity* Level::GetDefaultCamera() const
{
    return this->defaultCamera.get_unsafe();
}

void Level::AttachEntity(Entity* entity)
{
    z_assert(entity);
    if (entity->IsActive())
    {
        return;
    }
    z_assert(this->rootCell != 0);
    const Foundation::Rtti* rtti = entity->GetRtti();
    // The limits depend on the entity's class. They are set only on this path, so an already
    // active entity keeps the ones it has.
    entity->SetMaxVisibleDistance(ServerLink::GetMaxVisibleDistance(rtti));
    entity->SetMinVisibleSize(ServerLink::GetMinVisibleSize(rtti));
    // Activation loads the resource and with it the local box, so the box is known when the entity
    // is placed in the tree.
    entity->OnActivate();
    this->rootCell->InsertEntity(entity);
}

void Level::RemoveEntity(Entity* entity)
{
    z_assert(entity);
    if (!entity->IsActive())
    {
        return;
    }
    // the cell's count may be the last one until the entity is deactivated
    Ptr<Entity> keep(entity);
    if (entity->GetCell())
    {
        entity->GetCell()->RemoveEntity(entity);
    }
    entity->OnDeactivate();
}

bool Level::BeginRender()
{
    z_assert(this->rootCell != 0);
    z_assert(this->curCamera != 0);
    this->profVisibility.Start();
    // Links must be complete before the scene opens, because Render works from them.
    this->UpdateVisibility();
    this->profVisibility.Stop();
    return zSceneServer::Instance()->BeginScene(this->curCamera->GetTransform());
}

void Level::UpdateVisibility()
{
    z_assert(this->rootCell != 0);
    z_assert(this->curCamera != 0);

    // The order of the passes matters: GetShadowBox keeps its first result for a frame and camera,
    // so a call made before the light links exist would fix a box without their shadows.
    this->rootCell->ClearLinks();
    // the lights the camera sees ...
    CameraEntity* camera = this->curCamera.get();
    this->rootCell->UpdateLinks(camera, Entity::Light, Entity::CameraLink, Entity::InvalidClipStatus);
    // ... each find the shapes in their range ...
    const int numLinks = camera->GetNumLinks(Entity::CameraLink);
    for (int i = 0; i < numLinks; i++)
    {
        Entity* link = camera->GetLinkAt(Entity::CameraLink, i);
        if (Entity::Light == link->GetType())
        {
            this->rootCell->UpdateLinks(link, Entity::Shape, Entity::LightLink, Entity::InvalidClipStatus);
        }
    }
    // ... and the camera finds the shapes it sees, with the shadows the lights now give them
    this->rootCell->UpdateLinks(camera, Entity::Shape, Entity::CameraLink, Entity::InvalidClipStatus);
}

void Level::Render()
{
    CameraEntity* camera = this->curCamera.get();
    this->profCameraRenderBefore.Start();
    // This finishes for the whole camera pass before Render starts attaching contexts to the scene
    // server.
    camera->OnRenderBefore();
    this->profCameraRenderBefore.Stop();

    this->profCameraRender.Start();
    camera->Render();
    this->profCameraRender.Stop();

    zSceneServer* sceneServer = zSceneServer::Instance();
    // EndScene matches the BeginScene in BeginRender; drawing follows once the contexts have been
    // collected.
    sceneServer->EndScene();
    sceneServer->RenderScene();
}

void Level::EndRender()
{
}

void Level::RenderDebug()
{
    z_assert(this->rootCell != 0);
    zGfxServer2* gfxServer = zGfxServer2::Instance();
    // The shapes that entities draw in their RenderDebug have to fall between these two calls.
    gfxServer->BeginShapes();
    this->rootCell->RenderDebug();
    gfxServer->EndShapes();
}
}
