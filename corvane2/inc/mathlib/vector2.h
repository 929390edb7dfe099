#pragma once
//------------------------------------------------------------------------------
//  vector2: a 2D point, direction or texture coordinate; two floats, copied
//  bitwise.
//------------------------------------------------------------------------------
#include "mathlib/zmath.h"

class vector2
{
public:
    //--- construction ---
    vector2() : x(0.0f), y(0.0f) {}
    vector2(float _x, float _y) : x(_x), y(_y) {}
    void set(float _x, float _y);

    //--- queries ---
    float len() const;
    // true when both components differ by at most tol (inclusive)
    bool isequal(const vector2& v, float tol) const;

    //--- in-place changes ---
    // divides by the length; a vector not longer than 1e-7 is left unchanged
    void norm();
    // counter-clockwise for a positive angle
    void rotate(float angle);
    void operator+=(const vector2& v) { x += v.x; y += v.y; }
    void operator-=(const vector2& v) { x -= v.x; y -= v.y; }
    void operator*=(float s) { x *= s; y *= s; }
    bool operator==(const vector2& v) const { return (x == v.x) && (y == v.y); }
    bool operator!=(const vector2& v) const { return !(*this == v); }

    float x, y;
};

inline vector2 operator+(const vector2& a, const vector2& b) { return vector2(a.x + b.x, a.y + b.y); }
inline vector2 operator-(const vector2& a, const vector2& b) { return vector2(a.x - b.x, a.y - b.y); }
inline vector2 operator*(const vector2& v, float s) { return vector2(v.x * s, v.y * s); }
inline vector2 operator*(float s, const vector2& v) { return vector2(v.x * s, v.y * s); }

//------------------------------------------------------------------------------
inline void
vector2::set(float _x, float _y)
{
    this->x = _x;
    this->y = _y;
}

inline float
vector2::len() const
{
    return std::sqrt(this->y * this->y + this->x * this->x);
}

inline void
vector2::norm()
{
    float l = this->len();
    if (l > Z_TINY)
    {
        this->x /= l;
        this->y /= l;
    }
}

inline void
vector2::rotate(float angle)
{
    float c = std::cos(angle);
    float s = std::sin(angle);
    float nx = c * this->x - s * this->y;
    float ny = c * this->y + s * this->x;
    this->x = nx;
    this->y = ny;
}

inline bool
vector2::isequal(const vector2& v, float tol) const
{
    return (std::fabs(v.x - this->x) <= tol) && (std::fabs(v.y - this->y) <= tol);
}
