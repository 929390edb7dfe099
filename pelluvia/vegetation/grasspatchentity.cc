/*
 * Stores a patch's own local box and marks the global box as out of date with it.
 */
#include "vegetation/grasspatchentity.h"

FOUNDATION_IMPLEMENT_CLASS(Vegetation::GrassPatchEntity, "Vegetation::GrassPatchEntity", Graphics::Entity);

namespace Vegetation
{
GrassPatchEntity::GrassPatchEntity()
{
}

GrassPatchEntity::~GrassPatchEntity()
{
}

void GrassPatchEntity::SetLocalBox(const bbox3& box)
{
    this->localBox = box;
    this->globalBoxDirty = true;
}
}
