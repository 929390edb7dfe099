//------------------------------------------------------------------------------
//  Script commands of zintanimator: its keys.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "scene/zintanimator.h"

namespace
{
// The cast is unchecked. The handlers below are registered for this class, so slf has to be a
// zIntAnimator.
zIntAnimator* Animator(zRoot* slf)
{
    return static_cast<zIntAnimator*>(slf);
}

void n_addkey(zRoot* slf, zCmd* cmd)
{
    // The arguments are read in the order the prototype "v_addkey_fi" lists them, the float before
    // the int.
    const float time = cmd->In()->GetF();
    const int v = cmd->In()->GetI();
    Animator(slf)->AddKey(time, v);
}

void n_getnumkeys(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Animator(slf)->GetNumKeys());
}

void n_getkeyat(zRoot* slf, zCmd* cmd)
{
    // Both results start at zero, so a value that GetKeyAt leaves unwritten reaches the script as
    // 0.
    float time = 0.0f;
    int value{};
    Animator(slf)->GetKeyAt(cmd->In()->GetI(), time, value);
    cmd->Out()->SetF(time);
    cmd->Out()->SetI(value);
}
}

void zintanimator_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_addkey_fi", FourCC("ADDK"), n_addkey);
    cl->AddCmd("i_getnumkeys_v", FourCC("GNKS"), n_getnumkeys);
    // The prototype reads as results, name, arguments: an int goes in, a float and an int come
    // out, in the order n_getkeyat sets them.
    cl->AddCmd("fi_getkeyat_i", FourCC("GKAT"), n_getkeyat);
    cl->EndCmds();
}
