#pragma once
// A transform for the property tests' entities and bodies: placed at a point, not turned.
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"

namespace propertiestest
{
inline matrix44 At(float x, float y, float z)
{
    matrix44 m;
    m.translate(vector3(x, y, z));
    return m;
}
}
