//------------------------------------------------------------------------------
//  Script commands of zguiwidget: visibility, enabled state, command strings,
//  rectangle, tooltip, blinking and brush names.
//------------------------------------------------------------------------------
#include "gui/zguiwidget.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
// The cast is unchecked and relies on the handlers being registered through zguiwidget's initcmds,
// so the object is a zGuiWidget or derived from it.
zGuiWidget* Self(zRoot* slf)
{
    return static_cast<zGuiWidget*>(slf);
}

// a null text from a script reads as empty
const char* Str(zArg* arg)
{
    // The setters assert on null, so a script's null has to be replaced before it reaches them.
    const char* s = arg->GetS();
    return s ? s : "";
}

// Showing runs the show command, which may release the widget, so the handler does nothing with it
// afterwards. The same goes for n_hide.
void n_show(zRoot* slf, zCmd*) { Self(slf)->Show(); }
void n_hide(zRoot* slf, zCmd*) { Self(slf)->Hide(); }
void n_isshown(zRoot* slf, zCmd* cmd) { cmd->Out()->SetB(Self(slf)->IsShown()); }
void n_enable(zRoot* slf, zCmd*) { Self(slf)->Enable(); }
void n_disable(zRoot* slf, zCmd*) { Self(slf)->Disable(); }
void n_isenabled(zRoot* slf, zCmd* cmd) { cmd->Out()->SetB(Self(slf)->IsEnabled()); }
void n_setcommand(zRoot* slf, zCmd* cmd) { Self(slf)->SetCommand(Str(cmd->In())); }
void n_getcommand(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetCommand()); }
void n_setshowcommand(zRoot* slf, zCmd* cmd) { Self(slf)->SetShowCommand(Str(cmd->In())); }
void n_getshowcommand(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetShowCommand()); }
void n_sethidecommand(zRoot* slf, zCmd* cmd) { Self(slf)->SetHideCommand(Str(cmd->In())); }
void n_gethidecommand(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetHideCommand()); }
void n_setframecommand(zRoot* slf, zCmd* cmd) { Self(slf)->SetFrameCommand(Str(cmd->In())); }
void n_getframecommand(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetFrameCommand()); }
void n_setbuttondowncommand(zRoot* slf, zCmd* cmd) { Self(slf)->SetButtonDownCommand(Str(cmd->In())); }
void n_getbuttondowncommand(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetButtonDownCommand()); }

void n_setrect(zRoot* slf, zCmd* cmd)
{
    // left, right, top, bottom
    rectangle r;
    // Each In() call moves on to the next argument, so these four lines must keep their order. The
    // arguments 0.1 0.5 0.2 0.4 give the corners (0.1, 0.2) and (0.5, 0.4).
    r.lo.x = cmd->In()->GetF();
    r.hi.x = cmd->In()->GetF();
    r.lo.y = cmd->In()->GetF();
    r.hi.y = cmd->In()->GetF();
    Self(slf)->SetRect(r);
}

void n_getrect(zRoot* slf, zCmd* cmd)
{
    // Writes the order n_setrect reads, so a script can feed the result straight back. The values
    // are relative to the parent, not to the screen.
    const rectangle& r = Self(slf)->GetRect();
    cmd->Out()->SetF(r.lo.x);
    cmd->Out()->SetF(r.hi.x);
    cmd->Out()->SetF(r.lo.y);
    cmd->Out()->SetF(r.hi.y);
}

void n_settooltip(zRoot* slf, zCmd* cmd) { Self(slf)->SetTooltip(Str(cmd->In())); }
void n_gettooltip(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetTooltip()); }

void n_setblinking(zRoot* slf, zCmd* cmd)
{
    // Read into locals first: C++ leaves the order of evaluating call arguments open, so two In()
    // calls inside the call could swap flag and duration.
    const bool on = cmd->In()->GetB();
    const float duration = cmd->In()->GetF();
    Self(slf)->SetBlinking(on, duration);
}

void n_setblinkrate(zRoot* slf, zCmd* cmd) { Self(slf)->SetBlinkRate(cmd->In()->GetF()); }
// Reports just the flag; the duration and the rate cannot be read through this command.
void n_getblinking(zRoot* slf, zCmd* cmd) { cmd->Out()->SetB(Self(slf)->GetBlinking()); }
void n_setdefaultbrush(zRoot* slf, zCmd* cmd) { Self(slf)->SetDefaultBrush(Str(cmd->In())); }
void n_getdefaultbrush(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetDefaultBrush()); }
void n_setpressedbrush(zRoot* slf, zCmd* cmd) { Self(slf)->SetPressedBrush(Str(cmd->In())); }
void n_getpressedbrush(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetPressedBrush()); }
void n_sethighlightbrush(zRoot* slf, zCmd* cmd) { Self(slf)->SetHighlightBrush(Str(cmd->In())); }
void n_gethighlightbrush(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetHighlightBrush()); }
void n_setdisabledbrush(zRoot* slf, zCmd* cmd) { Self(slf)->SetDisabledBrush(Str(cmd->In())); }
void n_getdisabledbrush(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetDisabledBrush()); }
void n_hasfocus(zRoot* slf, zCmd* cmd) { cmd->Out()->SetB(Self(slf)->HasFocus()); }
}

// Builds the command table between BeginCmds and EndCmds. In a name, the part before the first
// underscore lists the results and the part after the last one the arguments, with v for none:
// ffff_getrect_v returns four floats and takes nothing. A handler must read and write exactly
// those, in that order.
void zguiwidget_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_show_v", FourCC("SHOW"), n_show);
    // SaveCmds writes this code and DISB for hidden and disabled widgets, so loading one goes
    // through the same Hide and Disable calls as a script.
    cl->AddCmd("v_hide_v", FourCC("HIDE"), n_hide);
    cl->AddCmd("b_isshown_v", FourCC("ISSH"), n_isshown);
    cl->AddCmd("v_enable_v", FourCC("ENAB"), n_enable);
    cl->AddCmd("v_disable_v", FourCC("DISB"), n_disable);
    cl->AddCmd("b_isenabled_v", FourCC("ISEB"), n_isenabled);
    // The codes of the setters are also what SaveCmds stores. Changing one means changing it there
    // as well, and data saved under the old code would no longer match a command.
    cl->AddCmd("v_setcommand_s", FourCC("STCM"), n_setcommand);
    // The getter codes are not written by SaveCmds; within the table they still have to differ
    // from the others.
    cl->AddCmd("s_getcommand_v", FourCC("GTCM"), n_getcommand);
    cl->AddCmd("v_setshowcommand_s", FourCC("SSHC"), n_setshowcommand);
    cl->AddCmd("s_getshowcommand_v", FourCC("GSHC"), n_getshowcommand);
    cl->AddCmd("v_sethidecommand_s", FourCC("SHDC"), n_sethidecommand);
    cl->AddCmd("s_gethidecommand_v", FourCC("GHDC"), n_gethidecommand);
    cl->AddCmd("v_setframecommand_s", FourCC("SFRC"), n_setframecommand);
    cl->AddCmd("s_getframecommand_v", FourCC("GFRC"), n_getframecommand);
    cl->AddCmd("v_setbuttondowncommand_s", FourCC("SBDC"), n_setbuttondowncommand);
    cl->AddCmd("s_getbuttondowncommand_v", FourCC("GBDC"), n_getbuttondowncommand);
    // The four floats are left, right, top and bottom, not two corner points.
    cl->AddCmd("v_setrect_ffff", FourCC("STPS"), n_setrect);
    cl->AddCmd("ffff_getrect_v", FourCC("GTPS"), n_getrect);
    cl->AddCmd("v_settooltip_s", FourCC("STTP"), n_settooltip);
    cl->AddCmd("s_gettooltip_v", FourCC("GTTP"), n_gettooltip);
    // SaveCmds stores this command and the blink rate only while the widget is blinking, so a rate
    // set on a widget at rest is not saved.
    cl->AddCmd("v_setblinking_bf", FourCC("SBLK"), n_setblinking);
    cl->AddCmd("v_setblinkrate_f", FourCC("SBLR"), n_setblinkrate);
    cl->AddCmd("b_getblinking_v", FourCC("GBLK"), n_getblinking);
    // The four brush setters are stored by SaveCmds by brush name, and unset brushes are left out.
    cl->AddCmd("v_setdefaultbrush_s", FourCC("SDFB"), n_setdefaultbrush);
    cl->AddCmd("s_getdefaultbrush_v", FourCC("GDFB"), n_getdefaultbrush);
    cl->AddCmd("v_setpressedbrush_s", FourCC("SPRB"), n_setpressedbrush);
    cl->AddCmd("s_getpressedbrush_v", FourCC("GPRB"), n_getpressedbrush);
    cl->AddCmd("v_sethighlightbrush_s", FourCC("SHLB"), n_sethighlightbrush);
    cl->AddCmd("s_gethighlightbrush_v", FourCC("GHLB"), n_gethighlightbrush);
    cl->AddCmd("v_setdisabledbrush_s", FourCC("SDSB"), n_setdisabledbrush);
    cl->AddCmd("s_getdisabledbrush_v", FourCC("GDSB"), n_getdisabledbrush);
    // Has no matching setter: the flag follows OnObtainFocus and OnLoseFocus, so a script can ask
    // for it but not change it here.
    cl->AddCmd("b_hasfocus_v", FourCC("HASF"), n_hasfocus);
    cl->EndCmds();
}
