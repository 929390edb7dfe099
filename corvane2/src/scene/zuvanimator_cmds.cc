//------------------------------------------------------------------------------
//  Script commands of zuvanimator: the position, euler (degrees) and scale
//  keys of each texture layer.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "mathlib/zmath.h"
#include "scene/zuvanimator.h"

namespace
{
// The cast is unchecked; the handlers must be registered for zuvanimator or classes derived from
// it.
zUvAnimator* Animator(zRoot* slf)
{
    return static_cast<zUvAnimator*>(slf);
}

// layer, time, u, v; euler values arrive in degrees
void AddKey(zRoot* slf, zCmd* cmd, zUvAnimator::Kind kind)
{
    // Each In() moves on to the next argument, so the reads are separate statements. Inside one
    // call's argument list their order would be left to the compiler.
    const int layer = cmd->In()->GetI();
    const float time = cmd->In()->GetF();
    vector2 v;
    v.x = cmd->In()->GetF();
    v.y = cmd->In()->GetF();
    if (zUvAnimator::Euler == kind)
    {
        // Both components are angles: 180 is stored as about 3.1416. SaveCmds does the reverse, so
        // saved keys come back through this command unchanged but for rounding.
        v = vector2(degrees_to_radians(v.x), degrees_to_radians(v.y));
    }
    Animator(slf)->AddKey(kind, layer, time, v);
}

void GetKeyAt(zRoot* slf, zCmd* cmd, zUvAnimator::Kind kind)
{
    // The layer comes before the index. Keys asserts the layer, while the index has to be below
    // the count from the matching getnum command.
    const int layer = cmd->In()->GetI();
    const int index = cmd->In()->GetI();
    float time = 0.0f;
    vector2 v;
    Animator(slf)->GetKeyAt(kind, layer, index, time, v);
    if (zUvAnimator::Euler == kind)
    {
        // Undoes the conversion made in AddKey; time is not touched.
        v = vector2(radians_to_degrees(v.x), radians_to_degrees(v.y));
    }
    cmd->Out()->SetF(time);
    cmd->Out()->SetF(v.x);
    cmd->Out()->SetF(v.y);
}

// A handler receives just slf and cmd, so each kind needs its own thin handler to name it.
void n_addposkey(zRoot* slf, zCmd* cmd)
{
    AddKey(slf, cmd, zUvAnimator::Position);
}

void n_addeulerkey(zRoot* slf, zCmd* cmd)
{
    AddKey(slf, cmd, zUvAnimator::Euler);
}

void n_addscalekey(zRoot* slf, zCmd* cmd)
{
    AddKey(slf, cmd, zUvAnimator::Scale);
}

// The one argument is the texture layer, 0 to 3.
void n_getnumposkeys(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Animator(slf)->GetNumKeys(zUvAnimator::Position, cmd->In()->GetI()));
}

void n_getnumeulerkeys(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Animator(slf)->GetNumKeys(zUvAnimator::Euler, cmd->In()->GetI()));
}

void n_getnumscalekeys(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Animator(slf)->GetNumKeys(zUvAnimator::Scale, cmd->In()->GetI()));
}

void n_getposkeyat(zRoot* slf, zCmd* cmd)
{
    GetKeyAt(slf, cmd, zUvAnimator::Position);
}

void n_geteulerkeyat(zRoot* slf, zCmd* cmd)
{
    GetKeyAt(slf, cmd, zUvAnimator::Euler);
}

void n_getscalekeyat(zRoot* slf, zCmd* cmd)
{
    GetKeyAt(slf, cmd, zUvAnimator::Scale);
}
}

void zuvanimator_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // The letters ifff stand for layer, time, u and v. ADPK, ADEK and ADSK are also the ids
    // zUvAnimator::SaveCmds writes, so both places must change together.
    cl->AddCmd("v_addposkey_ifff", FourCC("ADPK"), n_addposkey);
    cl->AddCmd("v_addeulerkey_ifff", FourCC("ADEK"), n_addeulerkey);
    cl->AddCmd("v_addscalekey_ifff", FourCC("ADSK"), n_addscalekey);
    cl->AddCmd("i_getnumposkeys_i", FourCC("GNPK"), n_getnumposkeys);
    cl->AddCmd("i_getnumeulerkeys_i", FourCC("GNEK"), n_getnumeulerkeys);
    cl->AddCmd("i_getnumscalekeys_i", FourCC("GNSK"), n_getnumscalekeys);
    // Gives time, u and v for a layer and a key index.
    cl->AddCmd("fff_getposkeyat_ii", FourCC("GPKA"), n_getposkeyat);
    cl->AddCmd("fff_geteulerkeyat_ii", FourCC("GEKA"), n_geteulerkeyat);
    cl->AddCmd("fff_getscalekeyat_ii", FourCC("GSKA"), n_getscalekeyat);
    cl->EndCmds();
}
