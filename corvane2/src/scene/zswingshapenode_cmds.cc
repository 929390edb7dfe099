//------------------------------------------------------------------------------
//  Script commands of zswingshapenode: the sway amplitude in degrees and the
//  period.
//------------------------------------------------------------------------------
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "scene/zswingshapenode.h"

namespace
{
// Unchecked cast; it relies on the handlers being registered for zswingshapenode.
zSwingShapeNode* Node(zRoot* slf)
{
    return static_cast<zSwingShapeNode*>(slf);
}

// The script value is in degrees; SetSwingAngle does the conversion, so none is needed here.
void n_setswingangle(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetSwingAngle(cmd->In()->GetF());
}

void n_getswingangle(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetF(Node(slf)->GetSwingAngle());
}

// The period is in the same unit as the "time" variable, since ComputeAngle divides one by the
// other.
void n_setswingtime(zRoot* slf, zCmd* cmd)
{
    Node(slf)->SetSwingTime(cmd->In()->GetF());
}

void n_getswingtime(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetF(Node(slf)->GetSwingTime());
}
}

// SSWA and SSWT are the codes zSwingShapeNode::SaveCmds writes, so they must stay the same in both
// places.
void zswingshapenode_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setswingangle_f", FourCC("SSWA"), n_setswingangle);
    cl->AddCmd("f_getswingangle_v", FourCC("GSWA"), n_getswingangle);
    cl->AddCmd("v_setswingtime_f", FourCC("SSWT"), n_setswingtime);
    cl->AddCmd("f_getswingtime_v", FourCC("GSWT"), n_getswingtime);
    cl->EndCmds();
}
