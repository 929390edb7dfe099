#pragma once
//------------------------------------------------------------------------------
//  Graphics::Level: the graphics side of one loaded level: the cell tree, the
//  entities placed in it and the camera through which it is seen.
//
//  Each frame BeginRender finds, from the camera and from each light the
//  camera sees, which entities are visible, which lights touch which of them
//  and which cast visible shadows; Render then lets the seen entities prepare
//  and hands their render contexts to the engine scene server. The graphics
//  server holds the current level. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "kernel/zprofiler.h"

namespace Graphics
{
class CameraEntity;
class Cell;
class Entity;

class Level : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Level);

public:
    // no cell tree; makes the default camera
    Level();
    // lets the cell tree go (SetRootCell null)
    ~Level() override;

    //--- cell tree -----------------------------------------------------------------------
    // replaces the cell tree; the old one loses the camera and the level, the new one gets
    // the level and the default camera. Null only lets the old tree go
    void SetRootCell(Cell* cell);
    Cell* GetRootCell() const;

    //--- camera ----------------------------------------------------------------------------
    // the camera the level is seen through; the old one is removed from the tree, the new one
    // attached. Null only detaches
    void SetCamera(CameraEntity* camera);
    // null when none is set
    CameraEntity* GetCamera() const;
    // the camera the level made itself
    CameraEntity* GetDefaultCamera() const;

    //--- entities --------------------------------------------------------------------------
    // activates the entity and places it in the tree (nothing when active already); fatal
    // without a cell tree
    void AttachEntity(Entity* entity);
    // takes the entity out of the tree and deactivates it (nothing when inactive)
    void RemoveEntity(Entity* entity);

    //--- frame -----------------------------------------------------------------------------
    // rebuilds every link and begins the engine scene; false skips the frame. Fatal without
    // a cell tree or a camera
    bool BeginRender();
    // BeginRender's visibility pass alone: clears every link, then links the lights the
    // camera sees, the shapes each of those lights reaches, and the shapes the camera sees.
    // Fatal without a cell tree or a camera
    void UpdateVisibility();
    // lets the seen entities prepare, attaches them and renders the scene
    void Render();
    // nothing to do: the graphics server presents the scene
    void EndRender();
    // the debug boxes of the shape and light entities
    void RenderDebug();

private:
    Ptr<Cell> rootCell;
    Ptr<CameraEntity> defaultCamera;
    Ptr<CameraEntity> curCamera;
    zProfiler profVisibility;
    zProfiler profCameraRenderBefore;
    zProfiler profCameraRender;
};
}
