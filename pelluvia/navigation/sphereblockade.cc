//------------------------------------------------------------------------------
//  navigation/sphereblockade.cc
//------------------------------------------------------------------------------
#include "navigation/sphereblockade.h"

#include "navigation/map.h"

// Turns a transform into the list of map nodes that the sphere covers, looked up once per
// SetTransform() call, so a later change of map is not followed until the next call.
FOUNDATION_IMPLEMENT_CLASS(Navigation::SphereBlockade, "Navigation::SphereBlockade", Navigation::Blockade);

namespace Navigation
{
//------------------------------------------------------------------------------
void SphereBlockade::SetTransform(const matrix44& m)
{
    this->transform = m;
    this->nodes.Clear();
    Map* map = CurrentMap("Navigation::SphereBlockade::SetTransform()");
    this->nodesMap = map;
    if (0 != map)
    {
        // GetRadius() reads the stored transform, which is why that is assigned first. Without a
        // map the cleared list stays empty.
        this->nodes = map->FindNodesInRange(m.translation(), this->GetRadius());
    }
}

float SphereBlockade::GetRadius() const
{
    // A z axis row of (0, 0, 2) gives radius 2.
    return this->transform.z_axis().len();
}

void SphereBlockade::RenderDebug()
{
    this->DrawVolume(zGfxServer2::Sphere);
}
}
