#pragma once
//------------------------------------------------------------------------------
//  line3: a line through b with direction m; also the segment b + m * t for t
//  in [0, 1] (m is the end point minus the base point).
//------------------------------------------------------------------------------
#include "mathlib/vector3.h"

class line3
{
public:
    line3() {}
    line3(const vector3& p0, const vector3& p1) : b(p0), m(p1 - p0) {}
    void set(const vector3& p0, const vector3& p1);

    const vector3& start() const { return this->b; }
    vector3 end() const { return this->b + this->m; }
    float len() const { return this->m.len(); }
    vector3 point_at(float t) const { return this->b + this->m * t; }
    // parameter of the point of the infinite line nearest to p (not clamped); 0 for a zero direction
    float closest_param(const vector3& p) const;
    // distance from p to the infinite line; to b for a zero direction
    float distance(const vector3& p) const;

    vector3 b;
    vector3 m;
};

//------------------------------------------------------------------------------
inline void
line3::set(const vector3& p0, const vector3& p1)
{
    this->b = p0;
    this->m = p1 - p0;
}

inline float
line3::closest_param(const vector3& p) const
{
    float mm = dot(this->m, this->m);
    if (mm > 0.0f)
    {
        return dot(this->m, p - this->b) / mm;
    }
    return 0.0f;
}

inline float
line3::distance(const vector3& p) const
{
    vector3 d = p - this->b;
    float mm = dot(this->m, this->m);
    if (mm > 0.0f)
    {
        d -= this->m * (dot(this->m, d) / mm);
    }
    return d.len();
}
