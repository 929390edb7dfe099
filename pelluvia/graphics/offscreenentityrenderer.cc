#include "graphics/offscreenentityrenderer.h"

#include "gfx2/zgfxserver2.h"
#include "graphics/cameraentity.h"
#include "graphics/entity.h"
#include "kernel/zassert.h"
#include "scene/zrendercontext.h"
#include "scene/zsceneserver.h"

FOUNDATION_IMPLEMENT_CLASS(Graphics::OffscreenEntityRenderer, "Graphics::OffscreenEntityRenderer",
                           Graphics::OffscreenRendererBase);

namespace Graphics
{
OffscreenEntityRenderer::OffscreenEntityRenderer()
{
}

OffscreenEntityRenderer::~OffscreenEntityRenderer()
{
    // the base destructor would only reach the base Close and leave the entities active
    if (this->IsOpen())
    {
        this->Close();
    }
}

void OffscreenEntityRenderer::Open()
{
    OffscreenRendererBase::Open();
    this->camera = CameraEntity::Create();
}

void OffscreenEntityRenderer::Close()
{
    this->camera = nullptr;
    this->RemoveAllLightEntities();
    this->RemoveAllGraphicsEntities(true);
    OffscreenRendererBase::Close();
}

CameraEntity* OffscreenEntityRenderer::GetCamera() const
{
    return this->camera.get_unsafe();
}

int OffscreenEntityRenderer::GetNumLightEntities() const
{
    return this->lightEntities.Size();
}

int OffscreenEntityRenderer::GetNumGraphicsEntities() const
{
    return this->graphicsEntities.Size();
}

//------------------------------------------------------------------------------
// An entity in a level cell belongs to its level, which activated it and will deactivate
// it; only entities in no cell are the renderer's to switch on and off. The activity test
// keeps an entity that is already on (another view shows it too) or never was switched on
// (added without activation) from the fatal double (de)activation.
void OffscreenEntityRenderer::AddLightEntity(Entity* light)
{
    z_assert(0 != light);
    z_assert(-1 == this->lightEntities.FindIndex(light));
    this->lightEntities.Append(light);
    if (0 == light->GetCell() && !light->IsActive())
    {
        light->OnActivate();
    }
}

void OffscreenEntityRenderer::RemoveLightEntity(Entity* light)
{
    z_assert(0 != light);
    int index = this->lightEntities.FindIndex(light);
    z_assert(-1 != index);
    if (0 == light->GetCell() && light->IsActive())
    {
        light->OnDeactivate();
    }
    this->lightEntities.Erase(index);
}

void OffscreenEntityRenderer::AddGraphicsEntity(Entity* entity, bool activate)
{
    z_assert(0 != entity);
    z_assert(-1 == this->graphicsEntities.FindIndex(entity));
    this->graphicsEntities.Append(entity);
    if (activate && 0 == entity->GetCell() && !entity->IsActive())
    {
        entity->OnActivate();
    }
}

void OffscreenEntityRenderer::RemoveGraphicsEntity(Entity* entity, bool deactivate)
{
    z_assert(0 != entity);
    int index = this->graphicsEntities.FindIndex(entity);
    z_assert(-1 != index);
    if (deactivate && 0 == entity->GetCell() && entity->IsActive())
    {
        entity->OnDeactivate();
    }
    this->graphicsEntities.Erase(index);
}

void OffscreenEntityRenderer::RemoveAllGraphicsEntities(bool deactivate)
{
    for (int i = this->graphicsEntities.Size() - 1; i >= 0; i--)
    {
        this->RemoveGraphicsEntity(this->graphicsEntities[i], deactivate);
    }
}

void OffscreenEntityRenderer::RemoveAllLightEntities()
{
    for (int i = this->lightEntities.Size() - 1; i >= 0; i--)
    {
        this->RemoveLightEntity(this->lightEntities[i]);
    }
}

//------------------------------------------------------------------------------
void OffscreenEntityRenderer::Render()
{
    z_assert(this->IsOpen());
    this->BeginRender();

    // the links a visibility pass would make, made by hand: everything is seen and every
    // light touches every entity
    CameraEntity* cam = this->camera.get();
    for (int i = 0; i < this->lightEntities.Size(); i++)
    {
        Entity* light = this->lightEntities[i];
        cam->AddLink(Entity::CameraLink, light);
        light->AddLink(Entity::CameraLink, cam);
        light->SetRenderFlag(zRenderContext::ShapeVisible, true);
    }
    for (int i = 0; i < this->graphicsEntities.Size(); i++)
    {
        Entity* entity = this->graphicsEntities[i];
        cam->AddLink(Entity::CameraLink, entity);
        entity->AddLink(Entity::CameraLink, cam);
        entity->SetRenderFlag(zRenderContext::ShapeVisible, true);
        for (int j = 0; j < this->lightEntities.Size(); j++)
        {
            Entity* light = this->lightEntities[j];
            light->AddLink(Entity::LightLink, entity);
            entity->AddLink(Entity::LightLink, light);
        }
    }

    zSceneServer* sceneServer = zSceneServer::Instance();
    if (sceneServer->BeginScene(cam->GetTransform()))
    {
        cam->OnRenderBefore();
        cam->Render();
        sceneServer->EndScene();
        sceneServer->RenderScene();
        // the frame ends without presentation: the picture stays in the render target
        zGfxServer2* gfx = zGfxServer2::Instance();
        gfx->EndScene();
        gfx->EndFrame();
    }

    // links left behind would make a level entity render twice in the level's next frame
    this->ClearAllLinks();
    this->EndRender();
}

void OffscreenEntityRenderer::ClearAllLinks()
{
    const int linkTypes[] = {Entity::CameraLink, Entity::LightLink};
    for (int linkType : linkTypes)
    {
        this->camera->ClearLinks(linkType);
        for (int i = 0; i < this->lightEntities.Size(); i++)
        {
            this->lightEntities[i]->ClearLinks(linkType);
        }
        for (int i = 0; i < this->graphicsEntities.Size(); i++)
        {
            this->graphicsEntities[i]->ClearLinks(linkType);
        }
    }
}
}
