//------------------------------------------------------------------------------
//  Script commands of ztimeserver. Script values are 32-bit floats.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/ztimeserver.h"

namespace
{
// The cast is unchecked; it relies on these handlers being registered for zTimeServer's class, as
// ztimeserver_initcmds does.
zTimeServer* Self(zRoot* slf)
{
    return static_cast<zTimeServer*>(slf);
}

void n_resettime(zRoot* slf, zCmd*)
{
    Self(slf)->ResetTime();
}

void n_stoptime(zRoot* slf, zCmd*)
{
    Self(slf)->StopTime();
}

void n_starttime(zRoot* slf, zCmd*)
{
    Self(slf)->StartTime();
}

void n_gettime(zRoot* slf, zCmd* cmd)
{
    // The server counts in double, and float gets coarser as time grows: from 65536 s on,
    // neighbouring values are 1/128 s apart.
    cmd->Out()->SetF(float(Self(slf)->GetTime()));
}

void n_settime(zRoot* slf, zCmd* cmd)
{
    Self(slf)->SetTime(cmd->In()->GetF());
}

void n_lockdeltat(zRoot* slf, zCmd* cmd)
{
    // A positive step locks the clock at its current time, zero unlocks it and a negative one
    // fails the assertion in LockDeltaT(). Widening the float keeps its rounding: 0.04 arrives as
    // about 0.0399999991.
    Self(slf)->LockDeltaT(cmd->In()->GetF());
}

void n_waitdeltat(zRoot* slf, zCmd* cmd)
{
    // Zero turns off the sleep in Trigger().
    Self(slf)->WaitDeltaT(cmd->In()->GetF());
}

void n_getlockdeltat(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetF(float(Self(slf)->GetLockDeltaT()));
}

void n_getwaitdeltat(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetF(float(Self(slf)->GetWaitDeltaT()));
}

void n_enableframetime(zRoot* slf, zCmd*)
{
    Self(slf)->EnableFrameTime();
}

void n_disableframetime(zRoot* slf, zCmd*)
{
    Self(slf)->DisableFrameTime();
}

void n_getframetime(zRoot* slf, zCmd* cmd)
{
    // While frame time is disabled this gives the same time as gettime.
    cmd->Out()->SetF(float(Self(slf)->GetFrameTime()));
}

void n_isstopped(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Self(slf)->IsStopped());
}
}

// The type letters around each name must match the handler: f_gettime_v writes SetF() and takes no
// argument, v_settime_f reads GetF() and returns nothing.
void ztimeserver_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_resettime_v", FourCC("REST"), n_resettime);
    cl->AddCmd("v_stoptime_v", FourCC("STOP"), n_stoptime);
    cl->AddCmd("v_starttime_v", FourCC("STRT"), n_starttime);
    cl->AddCmd("f_gettime_v", FourCC("GETT"), n_gettime);
    cl->AddCmd("v_settime_f", FourCC("SETT"), n_settime);
    cl->AddCmd("v_lockdeltat_f", FourCC("LDLT"), n_lockdeltat);
    cl->AddCmd("v_waitdeltat_f", FourCC("WTDT"), n_waitdeltat);
    cl->AddCmd("f_getlockdeltat_v", FourCC("GLDT"), n_getlockdeltat);
    cl->AddCmd("f_getwaitdeltat_v", FourCC("GWDT"), n_getwaitdeltat);
    cl->AddCmd("v_enableframetime_v", FourCC("ENFT"), n_enableframetime);
    cl->AddCmd("v_disableframetime_v", FourCC("DSFT"), n_disableframetime);
    cl->AddCmd("f_getframetime_v", FourCC("GTFT"), n_getframetime);
    cl->AddCmd("b_isstopped_v", FourCC("ISTP"), n_isstopped);
    cl->EndCmds();
}
