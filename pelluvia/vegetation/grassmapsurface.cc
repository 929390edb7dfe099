/*
 * Helpers for maps that are drawn on the graphics device and read on the CPU. One function makes
 * the square surface a render target is copied into, one gives it back, and one fills an offscreen
 * renderer with the ground entities its camera can see.
 */
#include "vegetation/grassmapsurface.h"

#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "mathlib/bbox3.h"

namespace Vegetation
{
//------------------------------------------------------------------------------
zTexture2* NewMapSurface(const char* name, int format, int size)
{
    zTexture2* tex = zGfxServer2::Instance()->NewTexture(name);
    z_assert(tex && (!tex->IsLoaded()));
    // the render target is copied into a plain surface, the one kind the device reads back
    tex->SetType(zTexture2::TEXTURE_PLAINSURFACE);
    tex->SetFormat(format);
    tex->SetWidth(uint16_t(size));
    tex->SetHeight(uint16_t(size));
    // The surface has no file behind it: Load creates it from the format and size set above, so
    // those have to be set first.
    tex->SetUsage(zTexture2::CreateEmpty);
    tex->Load();
    return tex;
}

//------------------------------------------------------------------------------
void ReleaseMapSurface(zRef<zTexture2>& surface)
{
    if (surface.isvalid())
    {
        surface->Release();
        // Clearing the reference makes a second release of the same surface do nothing.
        surface.set(0);
    }
}

//------------------------------------------------------------------------------
void AddVisibleGrounds(Graphics::OffscreenEntityRenderer* renderer,
                       const zDictionary<zString, Ptr<Graphics::Entity>>& grounds, const matrix44& view,
                       zCamera2& camera)
{
    // The view matrix places the camera in the world; its inverse brings world boxes into camera
    // space, where the view volume is a plain box.
    matrix44 toCamera = view;
    toCamera.invert();
    const bbox3& viewVolume = camera.GetBox();
    for (int i = 0; i < grounds.Size(); i++)
    {
        Graphics::Entity* ground = grounds.ValueAtIndex(i).get();
        // GetBox refreshes a dirty global box
        bbox3 box = ground->GetBox();
        box.transform(toCamera);
        if (box.intersects(viewVolume))
        {
            renderer->AddGraphicsEntity(ground, false);
        }
    }
}
}
