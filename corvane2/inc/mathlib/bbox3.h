#pragma once
//------------------------------------------------------------------------------
//  bbox3: an axis-aligned box (minimum and maximum corner), used for culling
//  and picking by scene nodes, graphics entities, cells and lights.
//------------------------------------------------------------------------------
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"

class bbox3
{
public:
    //--- clip status codes (also the codes of zCamera2::GetClipStatus) ---
    enum
    {
        Outside = 0,
        Inside = 1,
        Clipped = 2,
    };

    //--- construction ---
    // both corners (0, 0, 0)
    bbox3() {}
    bbox3(const vector3& center, const vector3& extents);
    void set(const vector3& center, const vector3& extents);
    // from the two corners
    void set_corners(const vector3& _vmin, const vector3& _vmax) { vmin = _vmin; vmax = _vmax; }

    //--- growing ---
    // corners at +-1e6 so that the first extend replaces both
    void begin_extend();
    void extend(const vector3& v);
    void extend(float x, float y, float z);
    void extend(const bbox3& box);

    //--- queries ---
    vector3 center() const { return (vmin + vmax) * 0.5f; }
    vector3 extents() const { return (vmax - vmin) * 0.5f; }
    vector3 size() const { return vmax - vmin; }
    // strict at the minimum face, inclusive at the maximum face
    bool contains(const vector3& p) const;
    // the other box lies inside, with the same rule per axis: its minimum strictly above
    // this box's minimum, its maximum at most this box's maximum
    bool contains(const bbox3& box) const;
    // false only when the boxes are apart on some axis; touching boxes intersect
    bool intersects(const bbox3& box) const;
    // maps the unit cube centred at the origin onto the box
    matrix44 to_matrix44() const;
    // Inside, Outside or Clipped against the clip volume of m (usually view . projection)
    int clipstatus(const matrix44& m) const;
    // appends the six inward face planes, transformed by m, to planes (a zArray of
    // vector4 or anything with Append); the array is not emptied first
    template <class ARRAY> void clip_planes(const matrix44& m, ARRAY& planes) const;

    //--- transforms ---
    // the axis-aligned box around the eight corners transformed as points by m
    void transform(const matrix44& m);
    // the same through matrix44::transform_coord (with the division by w)
    void transform_projected(const matrix44& m);

    vector3 vmin;
    vector3 vmax;

private:
    vector3 corner(int i) const;
    template <class XFORM> void transform_corners(const XFORM& xform);
};

//------------------------------------------------------------------------------
inline bbox3::bbox3(const vector3& center, const vector3& extents)
    : vmin(center - extents), vmax(center + extents)
{
}

inline void
bbox3::set(const vector3& center, const vector3& extents)
{
    this->vmin = center - extents;
    this->vmax = center + extents;
}

inline void
bbox3::begin_extend()
{
    this->vmin.set(1000000.0f, 1000000.0f, 1000000.0f);
    this->vmax.set(-1000000.0f, -1000000.0f, -1000000.0f);
}

inline void
bbox3::extend(float x, float y, float z)
{
    if (this->vmin.x > x) this->vmin.x = x;
    if (this->vmax.x < x) this->vmax.x = x;
    if (this->vmin.y > y) this->vmin.y = y;
    if (this->vmax.y < y) this->vmax.y = y;
    if (this->vmin.z > z) this->vmin.z = z;
    if (this->vmax.z < z) this->vmax.z = z;
}

inline void
bbox3::extend(const vector3& v)
{
    this->extend(v.x, v.y, v.z);
}

inline void
bbox3::extend(const bbox3& box)
{
    this->vmin.set(std::fmin(this->vmin.x, box.vmin.x), std::fmin(this->vmin.y, box.vmin.y),
                   std::fmin(this->vmin.z, box.vmin.z));
    this->vmax.set(std::fmax(this->vmax.x, box.vmax.x), std::fmax(this->vmax.y, box.vmax.y),
                   std::fmax(this->vmax.z, box.vmax.z));
}

inline bool
bbox3::contains(const vector3& p) const
{
    return (this->vmin.x < p.x) && (p.x <= this->vmax.x) && (this->vmin.y < p.y) &&
           (p.y <= this->vmax.y) && (this->vmin.z < p.z) && (p.z <= this->vmax.z);
}

inline bool
bbox3::contains(const bbox3& box) const
{
    return (this->vmin.x < box.vmin.x) && (box.vmax.x <= this->vmax.x) && (this->vmin.y < box.vmin.y) &&
           (box.vmax.y <= this->vmax.y) && (this->vmin.z < box.vmin.z) && (box.vmax.z <= this->vmax.z);
}

inline bool
bbox3::intersects(const bbox3& box) const
{
    return !((box.vmax.x < this->vmin.x) || (box.vmin.x > this->vmax.x) || (box.vmax.y < this->vmin.y) ||
             (box.vmin.y > this->vmax.y) || (box.vmax.z < this->vmin.z) || (box.vmin.z > this->vmax.z));
}

inline matrix44
bbox3::to_matrix44() const
{
    matrix44 m;
    m.scale(this->size());
    m.translate(this->center());
    return m;
}

inline vector3
bbox3::corner(int i) const
{
    return vector3((i & 1) ? this->vmin.x : this->vmax.x, (i & 2) ? this->vmin.y : this->vmax.y,
                   (i & 4) ? this->vmin.z : this->vmax.z);
}

inline int
bbox3::clipstatus(const matrix44& m) const
{
    // The corner products x*row0, y*row1 and z*row2 take only two values per
    // axis; form them once and add them per corner in the order of the full
    // row-vector product, so every corner comes out bit for bit the same.
    // Slot 0 holds the vmax product, slot 1 the vmin product.
    float xr[2][4], yr[2][4], zr[2][4];
    const float xs[2] = {this->vmax.x, this->vmin.x};
    const float ys[2] = {this->vmax.y, this->vmin.y};
    const float zs[2] = {this->vmax.z, this->vmin.z};
    for (int k = 0; k < 2; k++)
    {
        for (int c = 0; c < 4; c++)
        {
            xr[k][c] = xs[k] * m.m[0][c];
            yr[k][c] = ys[k] * m.m[1][c];
            zr[k][c] = zs[k] * m.m[2][c];
        }
    }
    int common = 0xFFFF;
    int any = 0;
    for (int i = 0; i < 8; i++)
    {
        // corner i: bit 0 picks vmin.x, bit 1 vmin.y, bit 2 vmin.z
        const float* a = xr[i & 1];
        const float* b = yr[(i >> 1) & 1];
        const float* c = zr[(i >> 2) & 1];
        float t[4];
        for (int k = 0; k < 4; k++)
        {
            t[k] = a[k] + b[k] + c[k] + m.m[3][k];
        }
        // per axis one bit or none: below -w, else above w
        int code = 0;
        for (int axis = 0; axis < 3; axis++)
        {
            if (t[axis] < -t[3])
            {
                code |= 1 << (2 * axis);
            }
            else if (t[axis] > t[3])
            {
                code |= 2 << (2 * axis);
            }
        }
        common &= code;
        any |= code;
    }
    if (0 == any)
    {
        return Inside;
    }
    return (0 != common) ? Outside : Clipped;
}

template <class ARRAY>
void
bbox3::clip_planes(const matrix44& m, ARRAY& planes) const
{
    matrix44 mi(m);
    mi.invert();
    mi.transpose();
    const vector4 faces[6] = {
        vector4(-1.0f, 0.0f, 0.0f, this->vmax.x), vector4(1.0f, 0.0f, 0.0f, -this->vmin.x),
        vector4(0.0f, -1.0f, 0.0f, this->vmax.y), vector4(0.0f, 1.0f, 0.0f, -this->vmin.y),
        vector4(0.0f, 0.0f, -1.0f, this->vmax.z), vector4(0.0f, 0.0f, 1.0f, -this->vmin.z),
    };
    for (int i = 0; i < 6; i++)
    {
        planes.Append(faces[i] * mi);
    }
}

template <class XFORM>
void
bbox3::transform_corners(const XFORM& xform)
{
    vector3 lo = xform(this->corner(0));
    vector3 hi = lo;
    for (int i = 1; i < 8; i++)
    {
        vector3 p = xform(this->corner(i));
        if (p.x < lo.x) lo.x = p.x;
        if (p.y < lo.y) lo.y = p.y;
        if (p.z < lo.z) lo.z = p.z;
        if (p.x > hi.x) hi.x = p.x;
        if (p.y > hi.y) hi.y = p.y;
        if (p.z > hi.z) hi.z = p.z;
    }
    this->vmin = lo;
    this->vmax = hi;
}

inline void
bbox3::transform(const matrix44& m)
{
    this->transform_corners([&m](const vector3& p) { return p * m; });
}

inline void
bbox3::transform_projected(const matrix44& m)
{
    this->transform_corners([&m](const vector3& p) {
        vector3 out;
        m.transform_coord(out, p);
        return out;
    });
}
