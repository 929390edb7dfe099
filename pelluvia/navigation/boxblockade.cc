//------------------------------------------------------------------------------
//  navigation/boxblockade.cc
//------------------------------------------------------------------------------
#include "navigation/boxblockade.h"

#include <cmath>

#include "navigation/map.h"

FOUNDATION_IMPLEMENT_CLASS(Navigation::BoxBlockade, "Navigation::BoxBlockade", Navigation::Blockade);

namespace Navigation
{
//------------------------------------------------------------------------------
void BoxBlockade::SetTransform(const matrix44& m)
{
    this->nodes.Clear();
    this->transform = m;
    Map* map = CurrentMap("Navigation::BoxBlockade::SetTransform()");
    this->nodesMap = map;
    if (0 == map)
    {
        return;
    }
    // a node is inside when it lands in the unit cube in the blockade's own space; a
    // singular transform stays as it is under inversion and then covers what it covers
    matrix44 inverse = m;
    inverse.invert();
    const int numNodes = map->GetNumNodes();
    for (int i = 0; i < numNodes; i++)
    {
        const vector3 local = map->GetNode(i).position * inverse;
        if (std::fabs(local.x) <= 0.5f && std::fabs(local.y) <= 0.5f && std::fabs(local.z) <= 0.5f)
        {
            this->nodes.Append(i);
        }
    }
}

void BoxBlockade::RenderDebug()
{
    this->DrawVolume(zGfxServer2::Box);
}
}
