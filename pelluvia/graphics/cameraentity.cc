/*
 * Makes an entity a viewpoint: it keeps a camera description and derives from it and the entity's
 * transform the matrices used for clip tests. SetTransform and SetCamera mark these matrices
 * stale, and GetView or GetViewProjection recomputes them on the next request. The render calls
 * are passed on along the camera links that the visibility pass has set.
 */
#include "graphics/cameraentity.h"

#include "gfx2/zgfxserver2.h"

FOUNDATION_IMPLEMENT_CLASS(Graphics::CameraEntity, "Graphics::CameraEntity", Graphics::Entity);

namespace Graphics
{
namespace
{
// the engine's clip codes (bbox3 and zCamera2 share them) as an entity's clip status
int ToClipStatus(int engineStatus)
{
    switch (engineStatus)
    {
        case bbox3::Inside:
            return Entity::Inside;
        case bbox3::Clipped:
            return Entity::Clipped;
        default:
            return Entity::Outside;
    }
}
}

CameraEntity::CameraEntity() :
    camera(60.0f, 1.3333334f, 0.1f, 2500.0f),
    viewProjDirty(true)
{
}

CameraEntity::~CameraEntity()
{
}

int CameraEntity::GetType() const
{
    return Camera;
}

void CameraEntity::UpdateViewProjection()
{
    z_assert(this->viewProjDirty);
    this->viewProjDirty = false;
    // The view undoes the camera's own placement; invert_affine is right only for a transform
    // without a projective part.
    this->view = this->transform;
    this->view.invert_affine();
    if (this->camera.IsProjDirty())
    {
        this->camera.UpdateProjMatrix();
    }
    this->viewProjection = this->view * this->camera.GetProjection();
}

void CameraEntity::OnActivate()
{
    Entity::OnActivate();
    this->localBox = this->camera.GetBox();
    this->globalBoxDirty = true;
}

void CameraEntity::ForEachCameraLink(void (Entity::*operation)())
{
    const int num = this->GetNumLinks(CameraLink);
    for (int i = 0; i < num; i++)
    {
        Entity* link = this->GetLinkAt(CameraLink, i);
        // A camera linked to itself would call its own OnRenderBefore without end.
        z_assert(link && (link != this));
        (link->*operation)();
    }
}

void CameraEntity::OnRenderBefore()
{
    // Set before the links are called, so they prepare with this camera in place.
    zGfxServer2::Instance()->SetCamera(this->camera);
    this->ForEachCameraLink(&Entity::OnRenderBefore);
}

void CameraEntity::OnRenderAfter()
{
    this->ForEachCameraLink(&Entity::OnRenderAfter);
}

void CameraEntity::Render()
{
    const int num = this->GetNumLinks(CameraLink);
    for (int i = 0; i < num; i++)
    {
        Entity* link = this->GetLinkAt(CameraLink, i);
        // Holds because Cell::UpdateLinks passes over invisible entities; one hidden between
        // linking and rendering trips it.
        z_assert(link && (link != this) && (link->GetVisible()));
        link->Render();
    }
}

void CameraEntity::SetTransform(const matrix44& m)
{
    this->viewProjDirty = true;
    Entity::SetTransform(m);
}

int CameraEntity::GetBoxClipStatus(const bbox3& box)
{
    return ToClipStatus(box.clipstatus(this->GetViewProjection()));
}

void CameraEntity::SetCamera(const zCamera2& cam)
{
    this->camera = cam;
    this->viewProjDirty = true;
    // The box is renewed before UpdateCell, as the cell search goes by the entity's box.
    this->localBox = this->camera.GetBox();
    this->globalBoxDirty = true;
    this->UpdateCell();
}

const matrix44& CameraEntity::GetView()
{
    if (this->viewProjDirty)
    {
        this->UpdateViewProjection();
    }
    return this->view;
}

const matrix44& CameraEntity::GetViewProjection()
{
    if (this->viewProjDirty)
    {
        this->UpdateViewProjection();
    }
    return this->viewProjection;
}

int CameraEntity::GetViewVolumeClipStatus(const matrix44& transform, zCamera2& otherCamera)
{
    return ToClipStatus(otherCamera.GetClipStatus(transform, this->GetViewProjection()));
}
}
