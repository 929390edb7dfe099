//------------------------------------------------------------------------------
//  Script commands of zanimator: the loop type by its text form.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "scene/zanimator.h"

namespace
{
void n_setlooptype(zRoot* slf, zCmd* cmd)
{
    static_cast<zAnimator*>(slf)->SetLoopType(zAnimator::StringToLoopType(cmd->In()->GetS()));
}

void n_getlooptype(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(zAnimator::LoopTypeToString(static_cast<zAnimator*>(slf)->GetLoopType()));
}
}

void zanimator_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setlooptype_s", FourCC("SLPT"), n_setlooptype);
    cl->AddCmd("s_getlooptype_v", FourCC("GLPT"), n_getlooptype);
    cl->EndCmds();
}
