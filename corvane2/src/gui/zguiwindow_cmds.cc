//------------------------------------------------------------------------------
//  Script commands of zguiwindow: escape and close commands, modality,
//  dismissal, fade times and closing.
//------------------------------------------------------------------------------
#include "gui/zguiwindow.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
// The cast checks nothing. It holds because the functions below are registered on the zguiwindow
// class, so slf is a zGuiWindow.
zGuiWindow* Self(zRoot* slf)
{
    return static_cast<zGuiWindow*>(slf);
}

// Turns a null string into an empty one, because SetEscapeCommand and SetCloseCommand assert on
// null. An empty escape command means that escape is left unhandled.
const char* Str(zArg* arg)
{
    const char* s = arg->GetS();
    return s ? s : "";
}

void n_setescapecommand(zRoot* slf, zCmd* cmd) { Self(slf)->SetEscapeCommand(Str(cmd->In())); }
void n_getescapecommand(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetEscapeCommand()); }
void n_setmodal(zRoot* slf, zCmd* cmd) { Self(slf)->SetModal(cmd->In()->GetB()); }
void n_ismodal(zRoot* slf, zCmd* cmd) { cmd->Out()->SetB(Self(slf)->IsModal()); }
void n_setdismissed(zRoot* slf, zCmd* cmd) { Self(slf)->SetDismissed(cmd->In()->GetB()); }
void n_isdismissed(zRoot* slf, zCmd* cmd) { cmd->Out()->SetB(Self(slf)->IsDismissed()); }
void n_setfadeintime(zRoot* slf, zCmd* cmd) { Self(slf)->SetFadeInTime(cmd->In()->GetF()); }
void n_setfadeouttime(zRoot* slf, zCmd* cmd) { Self(slf)->SetFadeOutTime(cmd->In()->GetF()); }
void n_close(zRoot* slf, zCmd*) { Self(slf)->Close(); }
void n_setclosecommand(zRoot* slf, zCmd* cmd) { Self(slf)->SetCloseCommand(Str(cmd->In())); }
void n_getclosecommand(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetCloseCommand()); }
}

// Registers the script commands. A name carries its signature: result letter, command, argument
// letters. So v_setmodal_b returns nothing and takes a bool, and its handler must read the
// argument with GetB; s goes with GetS and SetS, f with GetF. The four-letter codes all differ,
// and a new command should keep it so.
void zguiwindow_initcmds(zClass* cl)
{
    // The AddCmd calls belong between BeginCmds and EndCmds.
    cl->BeginCmds();
    cl->AddCmd("v_setescapecommand_s", FourCC("SESH"), n_setescapecommand);
    cl->AddCmd("s_getescapecommand_v", FourCC("GESH"), n_getescapecommand);
    cl->AddCmd("v_setmodal_b", FourCC("SMOD"), n_setmodal);
    cl->AddCmd("b_ismodal_v", FourCC("ISMD"), n_ismodal);
    cl->AddCmd("v_setdismissed_b", FourCC("SDIS"), n_setdismissed);
    cl->AddCmd("b_isdismissed_v", FourCC("ISDS"), n_isdismissed);
    cl->AddCmd("v_setfadeintime_f", FourCC("SFIT"), n_setfadeintime);
    cl->AddCmd("v_setfadeouttime_f", FourCC("SFOT"), n_setfadeouttime);
    cl->AddCmd("v_close_v", FourCC("CLOS"), n_close);
    cl->AddCmd("v_setclosecommand_s", FourCC("STCC"), n_setclosecommand);
    cl->AddCmd("s_getclosecommand_v", FourCC("GTCC"), n_getclosecommand);
    cl->EndCmds();
}
