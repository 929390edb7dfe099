#pragma once
//------------------------------------------------------------------------------
//  polar2: a heading as two angles. theta is measured from +y (0 straight up,
//  pi straight down); rho turns about y in [0, two pi]: 0 towards +z, half pi
//  towards +x, pi towards -z, three halves pi towards -x.
//------------------------------------------------------------------------------
#include "mathlib/vector2.h"
#include "mathlib/vector3.h"

class polar2
{
public:
    polar2() : theta(0.0f), rho(0.0f) {}
    polar2(float _theta, float _rho) : theta(_theta), rho(_rho) {}
    // theta and rho of a direction (it need not be normalised)
    void set(const vector3& dir);

    float theta, rho;
};

//------------------------------------------------------------------------------
inline void
polar2::set(const vector3& dir)
{
    vector3 v(dir);
    v.norm();
    this->theta = clamped_acos(v.y);

    // a vertical direction has no heading of its own: fall back to +x
    vector2 p(v.x, v.z);
    if (p.len() > Z_TINY)
    {
        p.norm();
    }
    else
    {
        p.set(1.0f, 0.0f);
    }

    if ((p.x >= 0.0f) && (p.y >= 0.0f))
    {
        this->rho = clamped_asin(p.x);
    }
    else if ((p.x < 0.0f) && (p.y >= 0.0f))
    {
        this->rho = clamped_asin(p.y) + Z_THREE_HALVES_PI;
    }
    else if ((p.x < 0.0f) && (p.y < 0.0f))
    {
        this->rho = clamped_asin(-p.x) + Z_PI;
    }
    else
    {
        this->rho = clamped_asin(-p.y) + Z_HALF_PI;
    }
}
