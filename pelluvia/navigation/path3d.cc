//------------------------------------------------------------------------------
//  navigation/path3d.cc
//------------------------------------------------------------------------------
#include "navigation/path3d.h"

// Turns a pending path into a finished one, storing the points, the target and the flag together
// in one call.
FOUNDATION_IMPLEMENT_CLASS(Navigation::Path3D, "Navigation::Path3D", Foundation::RefCounted);

namespace Navigation
{
Path3D::Path3D() : completed(false)
{
}

Path3D::~Path3D()
{
}

void Path3D::Complete(const zArray<vector3>& wayPoints, const vector3& targetPoint)
{
    // Assignment replaces earlier points, so a repeated call does not append.
    this->points = wayPoints;
    this->target = targetPoint;
    this->completed = true;
}
}
