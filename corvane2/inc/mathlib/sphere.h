#pragma once
//------------------------------------------------------------------------------
//  sphere: a bounding sphere (centre and radius), used for lights and for their
//  scissor rectangles on the screen.
//------------------------------------------------------------------------------
#include "mathlib/bbox3.h"
#include "mathlib/matrix44.h"
#include "mathlib/rectangle.h"

class sphere
{
public:
    sphere() : r(0.0f) {}
    sphere(const vector3& _p, float _r) : p(_p), r(_r) {}
    void set(const vector3& _p, float _r) { p = _p; r = _r; }

    // the screen area the sphere covers, x right and y down, in [0, 1]; a sphere
    // behind the near plane (a right-handed view looks along -z) is pushed onto it
    rectangle project_screen_rect(const matrix44& view, const matrix44& projection, float nearz) const;
    // the box lies strictly inside the cube around the sphere (corners not tested
    // against the sphere itself)
    bool contains_box(const bbox3& box) const;
    // the box comes within r of the centre
    bool intersects_box(const bbox3& box) const;

    vector3 p;
    float r;
};

//------------------------------------------------------------------------------
inline rectangle
sphere::project_screen_rect(const matrix44& view, const matrix44& projection, float nearz) const
{
    vector3 c = this->p * view;
    if (c.z > -nearz)
    {
        c.z = -nearz;
    }
    vector3 s0;
    projection.transform_coord(s0, c);
    s0.y = -s0.y;

    // the projected size of the radius at the depth of the sphere's near side
    float zr = c.z + this->r;
    if (zr > -nearz)
    {
        zr = -nearz;
    }
    vector3 s1;
    projection.transform_coord(s1, vector3(this->r, this->r, zr));
    s1.y = -s1.y;

    auto clamp01 = [](float x) { return (x < 0.0f) ? 0.0f : ((x > 1.0f) ? 1.0f : x); };
    rectangle rect;
    rect.lo.x = clamp01((s0.x - s1.x + 1.0f) * 0.5f);
    rect.hi.x = clamp01((s0.x + s1.x + 1.0f) * 0.5f);
    rect.lo.y = clamp01((s0.y + s1.y + 1.0f) * 0.5f);
    rect.hi.y = clamp01((s0.y - s1.y + 1.0f) * 0.5f);
    return rect;
}

inline bool
sphere::contains_box(const bbox3& box) const
{
    return (this->p.x - this->r < box.vmin.x) && (this->p.x + this->r > box.vmax.x) &&
           (this->p.y - this->r < box.vmin.y) && (this->p.y + this->r > box.vmax.y) &&
           (this->p.z - this->r < box.vmin.z) && (this->p.z + this->r > box.vmax.z);
}

inline bool
sphere::intersects_box(const bbox3& box) const
{
    float d2 = 0.0f;
    const float pc[3] = {this->p.x, this->p.y, this->p.z};
    const float lo[3] = {box.vmin.x, box.vmin.y, box.vmin.z};
    const float hi[3] = {box.vmax.x, box.vmax.y, box.vmax.z};
    for (int i = 0; i < 3; i++)
    {
        if (pc[i] < lo[i])
        {
            d2 += (pc[i] - lo[i]) * (pc[i] - lo[i]);
        }
        else if (pc[i] > hi[i])
        {
            d2 += (pc[i] - hi[i]) * (pc[i] - hi[i]);
        }
    }
    return d2 <= this->r * this->r;
}
