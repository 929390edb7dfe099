#pragma once
//------------------------------------------------------------------------------
//  quaternion: a rotation stored x, y, z, then the scalar part w. The default
//  is the identity rotation. Conversion to and from a matrix is in matrix44.h.
//------------------------------------------------------------------------------
#include "mathlib/zmath.h"

class quaternion
{
public:
    //--- construction ---
    quaternion() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    quaternion(float _x, float _y, float _z, float _w) : x(_x), y(_y), z(_z), w(_w) {}
    void set(float _x, float _y, float _z, float _w);

    //--- queries ---
    float length_squared() const;
    // 0 for a zero-length quaternion
    float length() const;
    bool isequal(const quaternion& q, float tol) const;

    //--- in-place changes ---
    // a zero-length quaternion becomes the identity
    void normalize();
    // spherical interpolation from q0 to q1 along the shorter arc; t is not clamped
    // and the result is not renormalised; returns this
    quaternion& slerp(const quaternion& q0, const quaternion& q1, float t);

    float x, y, z, w;
};

//------------------------------------------------------------------------------
inline void
quaternion::set(float _x, float _y, float _z, float _w)
{
    this->x = _x;
    this->y = _y;
    this->z = _z;
    this->w = _w;
}

inline float
quaternion::length_squared() const
{
    return this->x * this->x + this->y * this->y + this->z * this->z + this->w * this->w;
}

inline float
quaternion::length() const
{
    float s = this->length_squared();
    return (s > 0.0f) ? std::sqrt(s) : 0.0f;
}

inline bool
quaternion::isequal(const quaternion& q, float tol) const
{
    return (std::fabs(q.x - this->x) <= tol) && (std::fabs(q.y - this->y) <= tol) &&
           (std::fabs(q.z - this->z) <= tol) && (std::fabs(q.w - this->w) <= tol);
}

inline void
quaternion::normalize()
{
    float l = this->length();
    if (l > 0.0f)
    {
        float inv = 1.0f / l;
        this->x *= inv;
        this->y *= inv;
        this->z *= inv;
        this->w *= inv;
    }
    else
    {
        this->set(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

inline quaternion&
quaternion::slerp(const quaternion& q0, const quaternion& q1, float t)
{
    quaternion a(q0);
    float d = a.x * q1.x + a.y * q1.y + a.z * q1.z + a.w * q1.w;
    // the shorter arc: flip the start, not the target
    if (d < 0.0f)
    {
        d = -d;
        a.set(-a.x, -a.y, -a.z, -a.w);
    }
    float w0, w1;
    if ((1.0f - d) >= 0.05f)
    {
        float angle = clamped_acos(d);
        float sa = std::sin(angle);
        w0 = std::sin((1.0f - t) * angle) / sa;
        w1 = std::sin(t * angle) / sa;
    }
    else
    {
        // close rotations: plain linear blend
        w0 = 1.0f - t;
        w1 = t;
    }
    this->x = w0 * a.x + w1 * q1.x;
    this->y = w0 * a.y + w1 * q1.y;
    this->z = w0 * a.z + w1 * q1.z;
    this->w = w0 * a.w + w1 * q1.w;
    return *this;
}
