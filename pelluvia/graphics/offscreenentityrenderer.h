#pragma once
//------------------------------------------------------------------------------
//  Graphics::OffscreenEntityRenderer: draws a chosen set of graphics entities,
//  lit by chosen lights, through a camera of its own into the renderer's
//  texture (inventory and item views, grass textures). No visibility pass runs:
//  Render links every light and entity to the camera and every light to every
//  entity by hand, and clears those links afterwards.
//
//  Entities and lights that are in no level cell are activated by the renderer
//  (on request for entities) and deactivated when it lets them go; entities in
//  a cell belong to their level and are only borrowed. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "graphics/offscreenrendererbase.h"
#include "util/zarray.h"

namespace Graphics
{
class CameraEntity;
class Entity;

class OffscreenEntityRenderer : public OffscreenRendererBase
{
    FOUNDATION_DECLARE_CLASS(OffscreenEntityRenderer);

public:
    OffscreenEntityRenderer();
    // closes the renderer when it is still open
    ~OffscreenEntityRenderer() override;

    //--- OffscreenRendererBase ------------------------------------------------------------
    // the render target, then the camera
    void Open() override;
    // lets the camera go, removes every light and every entity (deactivating those in no
    // cell), then the render target
    void Close() override;
    // the entities and lights through the camera
    void Render() override;

    //--- what is drawn -------------------------------------------------------------------
    // asserts a light not yet added; activates it when it is in no cell
    void AddLightEntity(Entity* light);
    // asserts an added light; deactivates it when it is in no cell
    void RemoveLightEntity(Entity* light);
    // asserts an entity not yet added; activates it when asked and it is in no cell
    void AddGraphicsEntity(Entity* entity, bool activate);
    // asserts an added entity; deactivates it when asked and it is in no cell
    void RemoveGraphicsEntity(Entity* entity, bool deactivate);
    // from the last entity to the first
    void RemoveAllGraphicsEntities(bool deactivate);
    // from the last light to the first
    void RemoveAllLightEntities();
    int GetNumLightEntities() const;
    int GetNumGraphicsEntities() const;

    // the renderer's camera; null while closed. Place it (SetTransform) before rendering
    CameraEntity* GetCamera() const;

private:
    // empties both link arrays of the camera, every light and every entity
    void ClearAllLinks();

    Ptr<CameraEntity> camera;
    zArray<Ptr<Entity>> lightEntities;
    zArray<Ptr<Entity>> graphicsEntities;
};
}
