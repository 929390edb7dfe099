#pragma once
// A navigation map for the property tests: a strip of triangles along x from 0 to n - 1, 2 wide
// about z = 0, with nodes at (i, 0, -1) and (i, 0, 1), each linked to its neighbours across and
// along, and one diagonal per square.
#include "foundation/ptr.h"
#include "navigation/map.h"

namespace propertiestest
{
inline Ptr<Navigation::Map> StripMap(int n)
{
    Ptr<Navigation::Map> map = Navigation::Map::Create();
    const zArray<int> none;
    for (int i = 0; i < n; i++)
    {
        map->AddNode(vector3(float(i), 0.0f, -1.0f), none);
        map->AddNode(vector3(float(i), 0.0f, 1.0f), none);
        map->Connect(2 * i, 2 * i + 1);
        if (i > 0)
        {
            map->Connect(2 * i - 2, 2 * i);
            map->Connect(2 * i - 1, 2 * i + 1);
            map->Connect(2 * i - 2, 2 * i + 1);
        }
    }
    return map;
}
}
