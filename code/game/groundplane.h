#pragma once
//------------------------------------------------------------------------------
//  Measures on the ground: characters walk and turn on the level's ground, so
//  their distances leave the height out.
//------------------------------------------------------------------------------
#include "mathlib/vector3.h"

namespace GroundPlane
{
// the distance from a to b with the height (y) left out
inline float Distance(const vector3& a, const vector3& b)
{
    vector3 d = b - a;
    d.y = 0.0f;
    return d.len();
}
}
