#pragma once
//------------------------------------------------------------------------------
//  Physics::SimulationSpaces: the ODE world and the three collide spaces of
//  the level being simulated, with its step size.
//
//  The physics level fills one while it is active and makes it current; the
//  shapes, bodies and queries reach the level's spaces through Current:
//  bodies move their shapes between the static and the dynamic space before
//  each step, impulses become forces over the step size, and a shape collides
//  against the common space. Null while no level is active. The record is the
//  level's; Current only points at it. Main thread only.
//------------------------------------------------------------------------------
#include <ode/ode.h>

namespace Physics
{
struct SimulationSpaces
{
    dWorldID world = 0;
    dSpaceID commonSpace = 0;    // the root space; the other two are its children
    dSpaceID staticSpace = 0;    // static shapes and the shapes of disabled bodies
    dSpaceID dynamicSpace = 0;   // the shapes of enabled bodies
    double stepSize = 0.01;      // seconds per simulation step
    // true while the level collides its spaces: ODE cannot collide a space again from inside
    // that (a query run by a collision handler), so the queries assert it is false
    bool colliding = false;

    // the active level's spaces, or null; the record stays its owner's
    static const SimulationSpaces* Current();
    static void SetCurrent(const SimulationSpaces* spaces);

private:
    static const SimulationSpaces* current;
};

//------------------------------------------------------------------------------
inline const SimulationSpaces* SimulationSpaces::Current()
{
    return current;
}

inline void SimulationSpaces::SetCurrent(const SimulationSpaces* spaces)
{
    current = spaces;
}
}
