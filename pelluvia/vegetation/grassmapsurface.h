#pragma once
//------------------------------------------------------------------------------
//  What the ground map and the height map share: the CPU-readable surfaces
//  their render targets are copied into, and choosing the ground entities a
//  map's camera sees. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "gfx2/zcamera2.h"
#include "gfx2/ztexture2.h"
#include "graphics/entity.h"
#include "graphics/offscreenentityrenderer.h"
#include "kernel/zref.h"
#include "mathlib/matrix44.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

namespace Vegetation
{
// a square surface of that name, format and size in system memory, made empty and loaded;
// asserts that no surface of that name is loaded yet
zTexture2* NewMapSurface(const char* name, int format, int size);
// gives the surface back to the graphics server, if there is one
void ReleaseMapSurface(zRef<zTexture2>& surface);
// adds to the renderer every ground whose global box is not wholly outside the camera placed
// at view (the entities stay as they are: they are only borrowed)
void AddVisibleGrounds(Graphics::OffscreenEntityRenderer* renderer,
                       const zDictionary<zString, Ptr<Graphics::Entity>>& grounds, const matrix44& view,
                       zCamera2& camera);
}
