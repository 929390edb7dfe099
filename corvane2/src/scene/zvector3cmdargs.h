#pragma once
//------------------------------------------------------------------------------
//  What the transform commands share: three floats of a command as a vector,
//  and the degrees scripts use for euler angles turned to and from the
//  radians the nodes keep.
//------------------------------------------------------------------------------
#include "kernel/zcmd.h"
#include "mathlib/vector3.h"
#include "mathlib/zmath.h"

namespace zVector3CmdArgs
{
inline vector3 Read(zCmd* cmd)
{
    vector3 v;
    v.x = cmd->In()->GetF();
    v.y = cmd->In()->GetF();
    v.z = cmd->In()->GetF();
    return v;
}

inline vector3 ToRadians(const vector3& d)
{
    return vector3(degrees_to_radians(d.x), degrees_to_radians(d.y), degrees_to_radians(d.z));
}

inline vector3 ToDegrees(const vector3& r)
{
    return vector3(radians_to_degrees(r.x), radians_to_degrees(r.y), radians_to_degrees(r.z));
}
}
