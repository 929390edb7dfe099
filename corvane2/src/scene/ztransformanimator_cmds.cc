//------------------------------------------------------------------------------
//  Script commands of ztransformanimator: its position, euler (degrees) and
//  scale keys.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "mathlib/zmath.h"
#include "zvector3cmdargs.h"
#include "scene/ztransformanimator.h"

namespace
{
using zVector3CmdArgs::ToDegrees;
using zVector3CmdArgs::ToRadians;
// Unchecked cast; it relies on the handlers being registered for ztransformanimator.
zTransformAnimator* Animator(zRoot* slf)
{
    return static_cast<zTransformAnimator*>(slf);
}

// Writes time, x, y, z, the order the add commands read, so a key fetched by a script can be added
// again unchanged.
void WriteKey(zCmd* cmd, float time, const vector3& v)
{
    cmd->Out()->SetF(time);
    cmd->Out()->SetF(v.x);
    cmd->Out()->SetF(v.y);
    cmd->Out()->SetF(v.z);
}

void n_addposkey(zRoot* slf, zCmd* cmd)
{
    // The time is the first argument and must be taken before Read fetches the vector; a separate
    // statement guarantees that.
    const float time = cmd->In()->GetF();
    Animator(slf)->AddPosKey(time, zVector3CmdArgs::Read(cmd));
}

void n_addeulerkey(zRoot* slf, zCmd* cmd)
{
    const float time = cmd->In()->GetF();
    // A script angle of 180 is stored as about 3.1416, the radians that the key array holds.
    Animator(slf)->AddEulerKey(time, ToRadians(zVector3CmdArgs::Read(cmd)));
}

void n_addscalekey(zRoot* slf, zCmd* cmd)
{
    const float time = cmd->In()->GetF();
    Animator(slf)->AddScaleKey(time, zVector3CmdArgs::Read(cmd));
}

void n_getnumposkeys(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Animator(slf)->GetNumPosKeys());
}

void n_getnumeulerkeys(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Animator(slf)->GetNumEulerKeys());
}

void n_getnumscalekeys(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetI(Animator(slf)->GetNumScaleKeys());
}

void n_getposkeyat(zRoot* slf, zCmd* cmd)
{
    float time = 0.0f;
    vector3 v;
    // The key index is the command's single input; time and v are filled through references and
    // then written out.
    Animator(slf)->GetPosKeyAt(cmd->In()->GetI(), time, v);
    WriteKey(cmd, time, v);
}

void n_geteulerkeyat(zRoot* slf, zCmd* cmd)
{
    float time = 0.0f;
    vector3 v;
    Animator(slf)->GetEulerKeyAt(cmd->In()->GetI(), time, v);
    // Converts back to degrees, so the script sees the unit it passed to addeulerkey. Position and
    // scale keys go out as stored.
    WriteKey(cmd, time, ToDegrees(v));
}

void n_getscalekeyat(zRoot* slf, zCmd* cmd)
{
    float time = 0.0f;
    vector3 v;
    Animator(slf)->GetScaleKeyAt(cmd->In()->GetI(), time, v);
    WriteKey(cmd, time, v);
}
}

// The four f's of an add command are the time and the three components. ADPK, ADEK and ADSK are
// also written by zTransformAnimator::SaveCmds, so the codes and argument order must agree with
// it.
void ztransformanimator_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_addposkey_ffff", FourCC("ADPK"), n_addposkey);
    cl->AddCmd("v_addeulerkey_ffff", FourCC("ADEK"), n_addeulerkey);
    cl->AddCmd("v_addscalekey_ffff", FourCC("ADSK"), n_addscalekey);
    cl->AddCmd("i_getnumposkeys_v", FourCC("GNPK"), n_getnumposkeys);
    cl->AddCmd("i_getnumeulerkeys_v", FourCC("GNEK"), n_getnumeulerkeys);
    cl->AddCmd("i_getnumscalekeys_v", FourCC("GNSK"), n_getnumscalekeys);
    cl->AddCmd("ffff_getposkeyat_i", FourCC("GPKA"), n_getposkeyat);
    cl->AddCmd("ffff_geteulerkeyat_i", FourCC("GEKA"), n_geteulerkeyat);
    cl->AddCmd("ffff_getscalekeyat_i", FourCC("GSKA"), n_getscalekeyat);
    cl->EndCmds();
}
