//------------------------------------------------------------------------------
//  Script commands of zshaderanimator: the animated parameter by name.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "scene/zshaderanimator.h"

namespace
{
void n_setparamname(zRoot* slf, zCmd* cmd)
{
    static_cast<zShaderAnimator*>(slf)->SetParamName(cmd->In()->GetS());
}

void n_getparamname(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(static_cast<zShaderAnimator*>(slf)->GetParamName());
}
}

void zshaderanimator_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setparamname_s", FourCC("SPNM"), n_setparamname);
    cl->AddCmd("s_getparamname_v", FourCC("GPNM"), n_getparamname);
    // the older name of the same command, kept for scripts that still use it
    cl->AddCmd("v_setvectorname_s", FourCC("SVCN"), n_setparamname);
    cl->EndCmds();
}
