//------------------------------------------------------------------------------
//  Script commands of zguitabbedlayout: the number of tabs, the active tab,
//  and each tab's button and child form for scripts to fill. A tab index
//  outside the tabs is logged and gives nothing.
//------------------------------------------------------------------------------
#include "gui/zguitabbedlayout.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
zGuiTabbedLayout* Self(zRoot* slf)
{
    return static_cast<zGuiTabbedLayout*>(slf);
}

void n_setnumtabs(zRoot* slf, zCmd* cmd) { Self(slf)->SetNumTabs(cmd->In()->GetI()); }
void n_getnumtabs(zRoot* slf, zCmd* cmd) { cmd->Out()->SetI(Self(slf)->GetNumTabs()); }
void n_setactivetab(zRoot* slf, zCmd* cmd) { Self(slf)->SetActiveTab(cmd->In()->GetI()); }
void n_getactivetab(zRoot* slf, zCmd* cmd) { cmd->Out()->SetI(Self(slf)->GetActiveTab()); }
void n_gettabbuttonat(zRoot* slf, zCmd* cmd) { cmd->Out()->SetO(Self(slf)->GetTabButtonAt(cmd->In()->GetI())); }
void n_getchildlayoutat(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetO(Self(slf)->GetChildLayoutAt(cmd->In()->GetI()));
}
}

void zguitabbedlayout_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setnumtabs_i", FourCC("SNTB"), n_setnumtabs);
    cl->AddCmd("i_getnumtabs_v", FourCC("GNTB"), n_getnumtabs);
    cl->AddCmd("v_setactivetab_i", FourCC("SATB"), n_setactivetab);
    cl->AddCmd("i_getactivetab_v", FourCC("GATB"), n_getactivetab);
    cl->AddCmd("o_gettabbuttonat_i", FourCC("GTBA"), n_gettabbuttonat);
    cl->AddCmd("o_getchildlayoutat_i", FourCC("GCHL"), n_getchildlayoutat);
    cl->EndCmds();
}
