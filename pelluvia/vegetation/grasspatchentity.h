#pragma once
//------------------------------------------------------------------------------
//  Vegetation::GrassPatchEntity: the graphics entity that places a grass
//  patch. Its local box is the patch's own: after the vertices were set onto
//  the ground the box must reach from the lowest ground to the tallest plant,
//  which the resource's node box cannot know.
//------------------------------------------------------------------------------
#include "graphics/entity.h"
#include "mathlib/bbox3.h"

namespace Vegetation
{
class GrassPatchEntity : public Graphics::Entity
{
    FOUNDATION_DECLARE_CLASS(GrassPatchEntity);

public:
    GrassPatchEntity();
    ~GrassPatchEntity() override;

    // replaces the local box; the global box follows on its next use
    void SetLocalBox(const bbox3& box);
};
}
