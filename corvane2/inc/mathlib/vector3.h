#pragma once
//------------------------------------------------------------------------------
//  vector3: a 3D point or direction; three floats, copied bitwise. Points are
//  row vectors on the left of a matrix (see matrix44.h).
//------------------------------------------------------------------------------
#include "mathlib/zmath.h"

class vector3
{
public:
    //--- construction ---
    vector3() : x(0.0f), y(0.0f), z(0.0f) {}
    vector3(float _x, float _y, float _z) : x(_x), y(_y), z(_z) {}
    void set(float _x, float _y, float _z);

    //--- queries ---
    float len() const;
    // true when every component differs by at most tol (inclusive)
    bool isequal(const vector3& v, float tol) const;
    // a vector perpendicular to this one, not normalised; (0, 0, 0) for the zero vector
    vector3 perpendicular() const;
    static float distance(const vector3& a, const vector3& b);
    // angle in [0, pi] between two directions (near-zero vectors keep their length)
    static float angle(const vector3& a, const vector3& b);

    //--- in-place changes ---
    // divides by the length; a vector not longer than 1e-7 is left unchanged
    void norm();
    // right-handed turn about a unit axis (the axis is not normalised here)
    void rotate(const vector3& axis, float angle);
    // becomes start + (this - start) * t: t = 0 gives start, t = 1 keeps the value
    void lerp(const vector3& start, float t);
    void operator+=(const vector3& v) { x += v.x; y += v.y; z += v.z; }
    void operator-=(const vector3& v) { x -= v.x; y -= v.y; z -= v.z; }
    void operator*=(float s) { x *= s; y *= s; z *= s; }
    bool operator==(const vector3& v) const { return (x == v.x) && (y == v.y) && (z == v.z); }
    bool operator!=(const vector3& v) const { return !(*this == v); }

    float x, y, z;
};

//--- free operations ----------------------------------------------------------
inline vector3 operator+(const vector3& a, const vector3& b) { return vector3(a.x + b.x, a.y + b.y, a.z + b.z); }
inline vector3 operator-(const vector3& a, const vector3& b) { return vector3(a.x - b.x, a.y - b.y, a.z - b.z); }
inline vector3 operator-(const vector3& v) { return vector3(-v.x, -v.y, -v.z); }
inline vector3 operator*(const vector3& v, float s) { return vector3(v.x * s, v.y * s, v.z * s); }
inline vector3 operator*(float s, const vector3& v) { return vector3(v.x * s, v.y * s, v.z * s); }
// dot product
inline float dot(const vector3& a, const vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// cross product a x b
inline vector3 cross(const vector3& a, const vector3& b)
{
    return vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
// a + (b - a) * t
inline vector3 lerp(const vector3& a, const vector3& b, float t) { return a + (b - a) * t; }

//------------------------------------------------------------------------------
inline void
vector3::set(float _x, float _y, float _z)
{
    this->x = _x;
    this->y = _y;
    this->z = _z;
}

inline float
vector3::len() const
{
    float s = this->x * this->x + this->y * this->y + this->z * this->z;
    if (s < 0.0f)
    {
        s = 0.0f;
    }
    return std::sqrt(s);
}

inline void
vector3::norm()
{
    float l = this->len();
    if (l > Z_TINY)
    {
        this->x /= l;
        this->y /= l;
        this->z /= l;
    }
}

inline bool
vector3::isequal(const vector3& v, float tol) const
{
    if (std::fabs(v.x - this->x) > tol) return false;
    if (std::fabs(v.y - this->y) > tol) return false;
    if (std::fabs(v.z - this->z) > tol) return false;
    return true;
}

inline float
vector3::distance(const vector3& a, const vector3& b)
{
    return (b - a).len();
}

inline float
vector3::angle(const vector3& a, const vector3& b)
{
    vector3 na(a);
    vector3 nb(b);
    na.norm();
    nb.norm();
    return clamped_acos(dot(na, nb));
}

inline void
vector3::rotate(const vector3& axis, float angle)
{
    float c = std::cos(angle);
    float s = std::sin(angle);
    float t = 1.0f - c;
    float ax = axis.x, ay = axis.y, az = axis.z;
    float r00 = c + t * ax * ax, r01 = t * ax * ay - s * az, r02 = t * ax * az + s * ay;
    float r10 = t * ax * ay + s * az, r11 = c + t * ay * ay, r12 = t * ay * az - s * ax;
    float r20 = t * ax * az - s * ay, r21 = t * ay * az + s * ax, r22 = c + t * az * az;
    float nx = r00 * this->x + r01 * this->y + r02 * this->z;
    float ny = r10 * this->x + r11 * this->y + r12 * this->z;
    float nz = r20 * this->x + r21 * this->y + r22 * this->z;
    this->set(nx, ny, nz);
}

inline void
vector3::lerp(const vector3& start, float t)
{
    this->x = start.x + (this->x - start.x) * t;
    this->y = start.y + (this->y - start.y) * t;
    this->z = start.z + (this->z - start.z) * t;
}

inline vector3
vector3::perpendicular() const
{
    if (this->x != 0.0f)
    {
        return vector3((-this->y - this->z) / this->x, 1.0f, 1.0f);
    }
    else if (this->y != 0.0f)
    {
        return vector3(1.0f, (-this->x - this->z) / this->y, 1.0f);
    }
    else if (this->z != 0.0f)
    {
        return vector3(1.0f, 1.0f, (-this->x - this->y) / this->z);
    }
    return vector3(0.0f, 0.0f, 0.0f);
}
