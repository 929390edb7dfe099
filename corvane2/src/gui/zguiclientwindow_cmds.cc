//------------------------------------------------------------------------------
//  Script commands of zguiclientwindow: the frame's flags and the title.
//------------------------------------------------------------------------------
#include "gui/zguiclientwindow.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
// Unchecked cast: slf must be a zGuiClientWindow or derive from it, so the handlers below belong
// in the command table of this class and nowhere else.
zGuiClientWindow* Self(zRoot* slf)
{
    return static_cast<zGuiClientWindow*>(slf);
}

// a null text from a script reads as empty
const char* Str(zArg* arg)
{
    const char* s = arg->GetS();
    return s ? s : "";
}

void n_setmovable(zRoot* slf, zCmd* cmd) { Self(slf)->SetMovable(cmd->In()->GetB()); }
void n_ismovable(zRoot* slf, zCmd* cmd) { cmd->Out()->SetB(Self(slf)->IsMovable()); }
void n_setresizable(zRoot* slf, zCmd* cmd) { Self(slf)->SetResizable(cmd->In()->GetB()); }
void n_isresizable(zRoot* slf, zCmd* cmd) { cmd->Out()->SetB(Self(slf)->IsResizable()); }
void n_setclosebutton(zRoot* slf, zCmd* cmd) { Self(slf)->SetCloseButton(cmd->In()->GetB()); }
void n_hasclosebutton(zRoot* slf, zCmd* cmd) { cmd->Out()->SetB(Self(slf)->HasCloseButton()); }
void n_settitle(zRoot* slf, zCmd* cmd) { Self(slf)->SetTitle(Str(cmd->In())); }

void n_gettitle(zRoot* slf, zCmd* cmd)
{
    // A null title is handed to the script as an empty string, the same rule Str applies to text
    // coming in.
    const char* t = Self(slf)->GetTitle();
    cmd->Out()->SetS(t ? t : "");
}
}

// The letters around a name spell its signature: result first, argument last, with v for none, b
// for a bool and s for a string. So b_ismovable_v takes nothing and returns a bool, and the
// handler must read In and write Out to match.
void zguiclientwindow_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setmovable_b", FourCC("SMOV"), n_setmovable);
    cl->AddCmd("b_ismovable_v", FourCC("ISMV"), n_ismovable);
    cl->AddCmd("v_setresizable_b", FourCC("SRES"), n_setresizable);
    cl->AddCmd("b_isresizable_v", FourCC("ISRS"), n_isresizable);
    cl->AddCmd("v_setclosebutton_b", FourCC("SCLB"), n_setclosebutton);
    cl->AddCmd("b_hasclosebutton_v", FourCC("GCLB"), n_hasclosebutton);
    cl->AddCmd("v_settitle_s", FourCC("STIT"), n_settitle);
    cl->AddCmd("s_gettitle_v", FourCC("GTIT"), n_gettitle);
    cl->EndCmds();
}
