#pragma once
//------------------------------------------------------------------------------
//  Graphics::CameraEntity: the observer through which a level is seen. Its
//  view frustum decides, in each frame's visibility pass, which cells and
//  entities are seen; as the level's current camera it then drives the frame
//  of every entity it sees (OnRenderBefore, Render). A camera loads no
//  resource; its local box is its view volume. Main thread only.
//------------------------------------------------------------------------------
#include "gfx2/zcamera2.h"
#include "graphics/entity.h"
#include "mathlib/matrix44.h"

namespace Graphics
{
class CameraEntity : public Entity
{
    FOUNDATION_DECLARE_CLASS(CameraEntity);

public:
    // 60 degrees, aspect 4:3, near plane 0.1, far plane 2500
    CameraEntity();
    ~CameraEntity() override;

    //--- Entity ----------------------------------------------------------------------------
    // Camera
    int GetType() const override;
    // the view volume becomes the local box
    void OnActivate() override;
    // hands the camera to the engine graphics server, then to every camera-linked entity
    void OnRenderBefore() override;
    void OnRenderAfter() override;
    // every camera-linked entity renders
    void Render() override;
    // the view matrices follow the transform
    void SetTransform(const matrix44& m) override;
    // the box against the view frustum
    int GetBoxClipStatus(const bbox3& box) override;

    //--- camera ----------------------------------------------------------------------------
    // copies the description; the view volume becomes the local box and the camera is
    // re-placed in the cell tree
    void SetCamera(const zCamera2& cam);
    const zCamera2& GetCamera() const;
    // the inverse of the transform
    const matrix44& GetView();
    // view times projection
    const matrix44& GetViewProjection();
    // where another camera's view volume (its transform and description) lies as seen by
    // this one: Inside, Clipped or Outside
    int GetViewVolumeClipStatus(const matrix44& transform, zCamera2& camera);

private:
    // recomputes view and view-projection; fatal unless they are marked dirty
    void UpdateViewProjection();
    // calls operation on every camera-linked entity, in link order
    void ForEachCameraLink(void (Entity::*operation)());

    zCamera2 camera;
    matrix44 viewProjection;
    matrix44 view;
    bool viewProjDirty;
};

//------------------------------------------------------------------------------
inline const zCamera2& CameraEntity::GetCamera() const
{
    return this->camera;
}
}
