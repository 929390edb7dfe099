//------------------------------------------------------------------------------
//  Script commands of zanimator: the channel variable, and the loop type by
//  its text form.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "scene/zanimator.h"

namespace
{
void n_setchannel(zRoot* slf, zCmd* cmd)
{
    // The name must not be null, as SetChannel asserts on it.
    static_cast<zAnimator*>(slf)->SetChannel(cmd->In()->GetS());
}

void n_getchannel(zRoot* slf, zCmd* cmd)
{
    // The output is null when the animator's channel handle is invalid.
    cmd->Out()->SetS(static_cast<zAnimator*>(slf)->GetChannel());
}

void n_setlooptype(zRoot* slf, zCmd* cmd)
{
    static_cast<zAnimator*>(slf)->SetLoopType(zAnimator::StringToLoopType(cmd->In()->GetS()));
}

void n_getlooptype(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(zAnimator::LoopTypeToString(static_cast<zAnimator*>(slf)->GetLoopType()));
}
}

// SCHN and SLPT are also the codes zAnimator::SaveCmds asks the persist server for. Changing one
// here means changing it there too, or saved animators no longer find their command.
void zanimator_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setchannel_s", FourCC("SCHN"), n_setchannel);
    cl->AddCmd("s_getchannel_v", FourCC("GCHN"), n_getchannel);
    cl->AddCmd("v_setlooptype_s", FourCC("SLPT"), n_setlooptype);
    cl->AddCmd("s_getlooptype_v", FourCC("GLPT"), n_getlooptype);
    cl->EndCmds();
}
