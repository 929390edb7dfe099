#pragma once
//------------------------------------------------------------------------------
//  vector4: a homogeneous point, a colour (r, g, b, a) or a plane (a, b, c, d);
//  four floats, copied bitwise.
//------------------------------------------------------------------------------
#include "mathlib/vector3.h"

class vector4
{
public:
    //--- construction ---
    vector4() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    vector4(float _x, float _y, float _z, float _w) : x(_x), y(_y), z(_z), w(_w) {}
    // (v.x, v.y, v.z, w)
    vector4(const vector3& v, float _w) : x(v.x), y(v.y), z(v.z), w(_w) {}
    void set(float _x, float _y, float _z, float _w);

    //--- queries ---
    // true when all four components differ by at most tol (inclusive)
    bool isequal(const vector4& v, float tol) const;
    // exact comparison of the four components
    bool operator!=(const vector4& v) const;
    bool operator==(const vector4& v) const { return !(*this != v); }
    vector3 xyz() const { return vector3(x, y, z); }

    //--- in-place changes ---
    void operator*=(float s) { x *= s; y *= s; z *= s; w *= s; }
    void operator+=(const vector4& v) { x += v.x; y += v.y; z += v.z; w += v.w; }
    void operator-=(const vector4& v) { x -= v.x; y -= v.y; z -= v.z; w -= v.w; }

    float x, y, z, w;
};

//--- free operations ----------------------------------------------------------
inline vector4 operator*(const vector4& v, float s) { return vector4(v.x * s, v.y * s, v.z * s, v.w * s); }
inline vector4 operator*(float s, const vector4& v) { return v * s; }
inline vector4 operator+(const vector4& a, const vector4& b) { return vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
inline vector4 operator-(const vector4& a, const vector4& b) { return vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
// a colour scaled by an intensity, alpha kept
inline vector4 scale_rgb(const vector4& v, float s) { return vector4(v.x * s, v.y * s, v.z * s, v.w); }
// one channel set to value, the others 0; an index outside 0..3 gives all zeros
inline vector4 component_vector4(int index, float value);

//------------------------------------------------------------------------------
inline void
vector4::set(float _x, float _y, float _z, float _w)
{
    this->x = _x;
    this->y = _y;
    this->z = _z;
    this->w = _w;
}

inline bool
vector4::isequal(const vector4& v, float tol) const
{
    if (std::fabs(v.x - this->x) > tol) return false;
    if (std::fabs(v.y - this->y) > tol) return false;
    if (std::fabs(v.z - this->z) > tol) return false;
    if (std::fabs(v.w - this->w) > tol) return false;
    return true;
}

inline bool
vector4::operator!=(const vector4& v) const
{
    return (v.x != this->x) || (v.y != this->y) || (v.z != this->z) || (v.w != this->w);
}

inline vector4
component_vector4(int index, float value)
{
    vector4 v;
    switch (index)
    {
        case 0: v.x = value; break;
        case 1: v.y = value; break;
        case 2: v.z = value; break;
        case 3: v.w = value; break;
        default: break;
    }
    return v;
}
