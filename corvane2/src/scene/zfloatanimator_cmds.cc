//------------------------------------------------------------------------------
//  Script commands of zfloatanimator: its keys.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "scene/zfloatanimator.h"

namespace
{
zFloatAnimator* Animator(zRoot* slf)
{
    return static_cast<zFloatAnimator*>(slf);
}

void n_addkey(zRoot* slf, zCmd* cmd)
{
    // Time and value are read in separate statements, matching the order in which SaveCmds writes
    // them.
    const float time = cmd->In()->GetF();
    const float v = cmd->In()->GetF();
    Animator(slf)->AddKey(time, v);
}

void n_getnumkeys(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Animator(slf)->GetNumKeys());
}

void n_getkeyat(zRoot* slf, zCmd* cmd)
{
    float time = 0.0f;
    float value{};
    // The index must lie in 0 to GetNumKeys() - 1. GetKeyAt fills both locals through references,
    // and they are then written time first.
    Animator(slf)->GetKeyAt(cmd->In()->GetI(), time, value);
    cmd->Out()->SetF(time);
    cmd->Out()->SetF(value);
}
}

// ADDK is the code zFloatAnimator::SaveCmds writes for each key, so it has to stay the same in
// both places.
void zfloatanimator_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_addkey_ff", FourCC("ADDK"), n_addkey);
    cl->AddCmd("i_getnumkeys_v", FourCC("GNKS"), n_getnumkeys);
    cl->AddCmd("ff_getkeyat_i", FourCC("GKAT"), n_getkeyat);
    cl->EndCmds();
}
