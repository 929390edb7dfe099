#pragma once
//------------------------------------------------------------------------------
//  Scalar constants and angle helpers shared by the whole math library.
//
//  All math is single precision. Angles are radians. Nothing here can fail:
//  degenerate input is handled by a fixed rule of each function.
//------------------------------------------------------------------------------
#include <cmath>

//--- constants (each the 32-bit float nearest to the value named) -----------
constexpr float Z_PI = 3.1415927f;
constexpr float Z_HALF_PI = 1.5707964f;
constexpr float Z_THREE_HALVES_PI = 4.712389f;
constexpr float Z_TWO_PI = 6.2831855f;
constexpr float Z_TINY = 1e-7f;

//--- angle functions ----------------------------------------------------------
// arc cosine of x clamped to [-1, 1]: a dot product pushed just past 1 gives 0, not NaN
inline float clamped_acos(float x);
// arc sine of x clamped to [-1, 1]
inline float clamped_asin(float x);
inline float degrees_to_radians(float d);
// multiplies by the float just below 180 / pi, so it is not an exact inverse of the above
inline float radians_to_degrees(float r);
// brings an angle into [0, two pi)
inline float wrap_angle(float a);
// signed shortest turn from one angle to another, in [-pi, pi]
inline float angle_delta(float from, float to);

//------------------------------------------------------------------------------
inline float
clamped_acos(float x)
{
    if (x > 1.0f) x = 1.0f;
    if (x < -1.0f) x = -1.0f;
    return std::acos(x);
}

inline float
clamped_asin(float x)
{
    if (x > 1.0f) x = 1.0f;
    if (x < -1.0f) x = -1.0f;
    return std::asin(x);
}

inline float
degrees_to_radians(float d)
{
    return (d * Z_PI) / 180.0f;
}

inline float
radians_to_degrees(float r)
{
    return r * 57.295776f;
}

inline float
wrap_angle(float a)
{
    while (a < 0.0f)
    {
        a += Z_TWO_PI;
    }
    if (a >= Z_TWO_PI)
    {
        a = std::fmod(a, Z_TWO_PI);
    }
    return a;
}

inline float
angle_delta(float from, float to)
{
    float d = wrap_angle(to) - wrap_angle(from);
    if (d < -Z_PI)
    {
        d += Z_TWO_PI;
    }
    else if (d > Z_PI)
    {
        d -= Z_TWO_PI;
    }
    return d;
}
