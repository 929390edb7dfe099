//------------------------------------------------------------------------------
//  Script commands of zguitickerwidget: scroll speed and restart.
//------------------------------------------------------------------------------
#include "gui/zguitickerwidget.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
// The cast is unchecked; it holds because these handlers are registered through zguitickerwidget's
// own initcmds.
zGuiTickerWidget* Self(zRoot* slf)
{
    return static_cast<zGuiTickerWidget*>(slf);
}

void n_setscrollspeed(zRoot* slf, zCmd* cmd) { Self(slf)->SetScrollSpeed(cmd->In()->GetF()); }
void n_getscrollspeed(zRoot* slf, zCmd* cmd) { cmd->Out()->SetF(Self(slf)->GetScrollSpeed()); }
void n_restart(zRoot* slf, zCmd*) { Self(slf)->Restart(); }
}

void zguitickerwidget_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // The name spells out the signature: result types, command, argument types, with v for none.
    // It has to agree with what the handler reads from In() and writes to Out().
    cl->AddCmd("v_setscrollspeed_f", FourCC("SSCS"), n_setscrollspeed);
    cl->AddCmd("f_getscrollspeed_v", FourCC("GSCS"), n_getscrollspeed);
    cl->AddCmd("v_restart_v", FourCC("REST"), n_restart);
    cl->EndCmds();
}
