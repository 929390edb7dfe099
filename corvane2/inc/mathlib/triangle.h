#pragma once
//------------------------------------------------------------------------------
//  triangle: a corner b and the two edges e0, e1 leaving it; navigation tests
//  vertical probes against ground triangles with it.
//------------------------------------------------------------------------------
#include "mathlib/line3.h"

class triangle
{
public:
    triangle() {}
    triangle(const vector3& p0, const vector3& p1, const vector3& p2) : b(p0), e0(p1 - p0), e1(p2 - p0) {}
    void set(const vector3& p0, const vector3& p1, const vector3& p2);

    vector3 point(int i) const;
    // whether the segment line.b .. line.b + line.m meets the triangle; on a hit t
    // receives the line parameter, on a miss t is not written. The margins are
    // absolute (0.0001), not scaled by the triangle's size.
    bool intersect(const line3& line, float& t) const;

    vector3 b;
    vector3 e0;
    vector3 e1;
};

//------------------------------------------------------------------------------
inline void
triangle::set(const vector3& p0, const vector3& p1, const vector3& p2)
{
    this->b = p0;
    this->e0 = p1 - p0;
    this->e1 = p2 - p0;
}

inline vector3
triangle::point(int i) const
{
    switch (i)
    {
        case 1: return this->b + this->e0;
        case 2: return this->b + this->e1;
        default: return this->b;
    }
}

inline bool
triangle::intersect(const line3& line, float& t) const
{
    const float eps = 0.0001f;
    vector3 pn = cross(this->e0, this->e1);
    float d = dot(pn, line.m);
    if (d * d <= eps * dot(line.m, line.m) * dot(pn, pn))
    {
        // parallel to the plane (or a degenerate triangle or segment)
        return false;
    }
    vector3 q = line.b - this->b;
    float tt = -dot(pn, q) / d;
    if ((tt < -eps) || (tt > 1.0f + eps))
    {
        return false;
    }
    vector3 h = q + line.m * tt;
    float uu = dot(this->e0, this->e0);
    float uv = dot(this->e0, this->e1);
    float vv = dot(this->e1, this->e1);
    float D = std::fabs(uu * vv - uv * uv);
    float hu = dot(this->e0, h);
    float hv = dot(this->e1, h);
    float s = vv * hu - uv * hv;
    float r = uu * hv - uv * hu;
    if ((s < -eps) || (r < -eps) || (s + r > D + eps))
    {
        return false;
    }
    t = tt;
    return true;
}
