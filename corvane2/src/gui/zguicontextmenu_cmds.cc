//------------------------------------------------------------------------------
//  Script commands of zguicontextmenu: filling the menu.
//------------------------------------------------------------------------------
#include "gui/zguicontextmenu.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
void n_addentry(zRoot* slf, zCmd* cmd)
{
    static_cast<zGuiContextMenu*>(slf)->AddEntry(cmd->In()->GetS());
}
}

void zguicontextmenu_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // The name carries the signature: "v" for no result, then the command, then "s" for the one
    // string that n_addentry fetches with GetS.
    cl->AddCmd("v_addentry_s", FourCC("ADDE"), n_addentry);
    cl->EndCmds();
}
