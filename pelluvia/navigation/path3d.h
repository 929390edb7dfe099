#pragma once
//------------------------------------------------------------------------------
//  Navigation::Path3D: the way points of one path search in walking order,
//  the target point they lead to, and whether the search has finished. A
//  path is handed out while its search may still run: its points stay empty
//  until the path finder completes it, and its holders poll IsCompleted.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "mathlib/vector3.h"
#include "util/zarray.h"

namespace Navigation
{
class PathFinder;

class Path3D : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Navigation::Path3D);

public:
    // no points, target at the origin, not completed
    Path3D();
    ~Path3D() override;

    bool IsCompleted() const;
    // the number of way points
    int CountSegments() const;
    const zArray<vector3>& GetPoints() const;
    const vector3& GetTarget() const;

    // a completed path of the given points and target (a search that needs no map)
    void Complete(const zArray<vector3>& wayPoints, const vector3& targetPoint);
    void SetTarget(const vector3& targetPoint);

private:
    friend class PathFinder;

    zArray<vector3> points;
    vector3 target;
    bool completed;
};

//------------------------------------------------------------------------------
inline bool Path3D::IsCompleted() const
{
    return this->completed;
}

inline int Path3D::CountSegments() const
{
    return this->points.Size();
}

inline const zArray<vector3>& Path3D::GetPoints() const
{
    return this->points;
}

inline const vector3& Path3D::GetTarget() const
{
    return this->target;
}

inline void Path3D::SetTarget(const vector3& targetPoint)
{
    this->target = targetPoint;
}
}
