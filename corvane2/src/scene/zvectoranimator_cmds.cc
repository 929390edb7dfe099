//------------------------------------------------------------------------------
//  Script commands of zvectoranimator: its keys.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "scene/zvectoranimator.h"

namespace
{
// The cast is unchecked; the handlers must be registered for zvectoranimator or classes derived
// from it.
zVectorAnimator* Animator(zRoot* slf)
{
    return static_cast<zVectorAnimator*>(slf);
}

void n_addkey(zRoot* slf, zCmd* cmd)
{
    // Time is the first of five floats; it must be read before the vector, as each In() steps on.
    const float time = cmd->In()->GetF();
    vector4 v;
    v.x = cmd->In()->GetF();
    v.y = cmd->In()->GetF();
    v.z = cmd->In()->GetF();
    v.w = cmd->In()->GetF();
    Animator(slf)->AddKey(time, v);
}

void n_getnumkeys(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Animator(slf)->GetNumKeys());
}

void n_getkeyat(zRoot* slf, zCmd* cmd)
{
    float time = 0.0f;
    vector4 value{};
    // The argument is a key index below the count given by n_getnumkeys.
    Animator(slf)->GetKeyAt(cmd->In()->GetI(), time, value);
    cmd->Out()->SetF(time);
    cmd->Out()->SetF(value.x);
    cmd->Out()->SetF(value.y);
    cmd->Out()->SetF(value.z);
    cmd->Out()->SetF(value.w);
}
}

void zvectoranimator_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // The five floats are time, x, y, z and w. ADDK is also the id zVectorAnimator::SaveCmds
    // writes, so the two must stay equal.
    cl->AddCmd("v_addkey_fffff", FourCC("ADDK"), n_addkey);
    cl->AddCmd("i_getnumkeys_v", FourCC("GNKS"), n_getnumkeys);
    cl->AddCmd("fffff_getkeyat_i", FourCC("GKAT"), n_getkeyat);
    cl->EndCmds();
}
