//------------------------------------------------------------------------------
//  Script commands of zguicheckbuttongroup: which button is on.
//------------------------------------------------------------------------------
#include "gui/zguicheckbuttongroup.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
zGuiCheckButtonGroup* Self(zRoot* slf)
{
    return static_cast<zGuiCheckButtonGroup*>(slf);
}

// An index without a button ends in the fatal error of SetOnButtonIndex, so scripts must pass 0 up
// to the number of buttons minus one.
void n_setonbuttonindex(zRoot* slf, zCmd* cmd) { Self(slf)->SetOnButtonIndex(cmd->In()->GetI()); }
// The script gets -1 when no button is on, which SetOnButtonIndex does not accept back.
void n_getonbuttonindex(zRoot* slf, zCmd* cmd) { cmd->Out()->SetI(Self(slf)->GetOnButtonIndex()); }
}

void zguicheckbuttongroup_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setonbuttonindex_i", FourCC("SBTI"), n_setonbuttonindex);
    cl->AddCmd("i_getonbuttonindex_v", FourCC("GBTI"), n_getonbuttonindex);
    cl->EndCmds();
}
