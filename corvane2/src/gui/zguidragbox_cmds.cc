//------------------------------------------------------------------------------
//  Script commands of zguidragbox: the drag threshold.
//------------------------------------------------------------------------------
#include "gui/zguidragbox.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
// The cast relies on the commands below being registered for zguidragbox.
zGuiDragBox* Self(zRoot* slf)
{
    return static_cast<zGuiDragBox*>(slf);
}

// SetDragThreshold asserts a value above zero, so a script has to pass a positive number.
void n_setdragthreshold(zRoot* slf, zCmd* cmd) { Self(slf)->SetDragThreshold(cmd->In()->GetF()); }
void n_getdragthreshold(zRoot* slf, zCmd* cmd) { cmd->Out()->SetF(Self(slf)->GetDragThreshold()); }
}

void zguidragbox_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // The letter "f" stands for the float argument here and for the float result in the getter,
    // matching GetF and SetF in the handlers.
    cl->AddCmd("v_setdragthreshold_f", FourCC("SDTS"), n_setdragthreshold);
    cl->AddCmd("f_getdragthreshold_v", FourCC("GDTS"), n_getdragthreshold);
    cl->EndCmds();
}
