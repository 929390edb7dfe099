#pragma once
//------------------------------------------------------------------------------
//  Rotations between the engine's matrix44 and ODE's 3x4 rotation layout.
//
//  The engine transforms row vectors (p x M) and ODE column vectors (R p), so
//  a rotation crosses over transposed: row r of the ODE matrix is column r of
//  the 3x3 block; the fourth element of each ODE row is 0. Translations are
//  handled apart (the body or geometry position).
//------------------------------------------------------------------------------
#include <cmath>

#include <ode/ode.h>

#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"

namespace Physics
{
// writes the rotation part of m into rot; the translation is not copied
inline void Matrix44ToOdeRotation(const matrix44& m, dMatrix3 rot)
{
    for (int r = 0; r < 3; r++)
    {
        rot[r * 4 + 0] = m.m[0][r];
        rot[r * 4 + 1] = m.m[1][r];
        rot[r * 4 + 2] = m.m[2][r];
        rot[r * 4 + 3] = 0.0;
    }
}

// the reverse: the 3x3 block of m from rot; the other elements of m stay
inline void OdeRotationToMatrix44(const dReal* rot, matrix44& m)
{
    for (int r = 0; r < 3; r++)
    {
        for (int c = 0; c < 3; c++)
        {
            m.m[c][r] = float(rot[r * 4 + c]);
        }
    }
}

// the engine vector of an ODE vector
inline vector3 OdeToVector3(const dReal* v)
{
    return vector3(float(v[0]), float(v[1]), float(v[2]));
}

// a direction through the 3x3 block of m (no translation, no normalisation)
inline vector3 RotateByMatrix(const vector3& v, const matrix44& m)
{
    return vector3(v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
                   v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
                   v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]);
}

// data that reaches ODE must be finite: ODE has no answer for NaN or infinity but to stop
inline bool IsFinite(const vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool IsFinite(const matrix44& m)
{
    for (int r = 0; r < 4; r++)
    {
        for (int c = 0; c < 4; c++)
        {
            if (!std::isfinite(m.m[r][c]))
            {
                return false;
            }
        }
    }
    return true;
}
}
