//------------------------------------------------------------------------------
//  Script commands of zguitextview: font, border, text colour, filling the
//  lines, and the selection. "endappend" only hands the new line count to
//  the scroll bar: a script that fills a view keeps its scroll position.
//------------------------------------------------------------------------------
#include "gui/zguitextview.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
// Unchecked cast: it relies on zguitextview_initcmds being the command table of the view's own
// class.
zGuiTextView* Self(zRoot* slf)
{
    return static_cast<zGuiTextView*>(slf);
}

// a null text from a script reads as empty
const char* Str(zArg* arg)
{
    // The view asserts on null for font names and lines, so a null from a script must be replaced
    // before it gets there.
    const char* s = arg->GetS();
    return s ? s : "";
}

void n_setfont(zRoot* slf, zCmd* cmd) { Self(slf)->SetFont(Str(cmd->In())); }
void n_getfont(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetFont()); }
void n_setborder(zRoot* slf, zCmd* cmd) { Self(slf)->SetBorder(cmd->In()->GetF()); }
void n_getborder(zRoot* slf, zCmd* cmd) { cmd->Out()->SetF(Self(slf)->GetBorder()); }

void n_settextcolor(zRoot* slf, zCmd* cmd)
{
    vector4 c;
    // Separate statements keep the order of the arguments, since each In() moves on to the next.
    // AppendLine stores the colour with the line, so a script sets it before adding the lines it
    // is meant for.
    c.x = cmd->In()->GetF();
    c.y = cmd->In()->GetF();
    c.z = cmd->In()->GetF();
    c.w = cmd->In()->GetF();
    Self(slf)->SetTextColor(c);
}

void n_gettextcolor(zRoot* slf, zCmd* cmd)
{
    const vector4& c = Self(slf)->GetTextColor();
    cmd->Out()->SetF(c.x);
    cmd->Out()->SetF(c.y);
    cmd->Out()->SetF(c.z);
    cmd->Out()->SetF(c.w);
}

// Drops the old lines; without it, n_appendline adds to those already there.
void n_beginappend(zRoot* slf, zCmd*) { Self(slf)->BeginAppend(); }
void n_appendline(zRoot* slf, zCmd* cmd) { Self(slf)->AppendLine(Str(cmd->In())); }
// EndAppend would also move to the last page when the lines do not all fit.
void n_endappend(zRoot* slf, zCmd*) { Self(slf)->UpdateSlider(); }
// Looks the font up on first use, so the font should be set before; an unknown name ends in
// FatalError.
void n_getnumvisiblelines(zRoot* slf, zCmd* cmd) { cmd->Out()->SetI(Self(slf)->GetNumVisibleLines()); }
void n_setselectionenabled(zRoot* slf, zCmd* cmd) { Self(slf)->SetSelectionEnabled(cmd->In()->GetB()); }
void n_getselectionenabled(zRoot* slf, zCmd* cmd) { cmd->Out()->SetB(Self(slf)->GetSelectionEnabled()); }
// The index is passed on without a range check here; GetSelection answers null for one that has no
// line.
void n_setselectionindex(zRoot* slf, zCmd* cmd) { Self(slf)->SetSelectionIndex(cmd->In()->GetI()); }
void n_getselectionindex(zRoot* slf, zCmd* cmd) { cmd->Out()->SetI(Self(slf)->GetSelectionIndex()); }
}

// Results stand before the name and arguments after it, v meaning none, as in
// i_getnumvisiblelines_v. A handler's In() and Out() calls must follow its signature. The
// four-character codes differ from one another within this table.
void zguitextview_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setfont_s", FourCC("SFNT"), n_setfont);
    cl->AddCmd("s_getfont_v", FourCC("GFNT"), n_getfont);
    cl->AddCmd("v_setborder_f", FourCC("SBRD"), n_setborder);
    cl->AddCmd("f_getborder_v", FourCC("GBRD"), n_getborder);
    cl->AddCmd("v_settextcolor_ffff", FourCC("STXC"), n_settextcolor);
    cl->AddCmd("ffff_gettextcolor_v", FourCC("GTXC"), n_gettextcolor);
    cl->AddCmd("v_beginappend_v", FourCC("BGAP"), n_beginappend);
    cl->AddCmd("v_appendline_s", FourCC("APPL"), n_appendline);
    cl->AddCmd("v_endappend_v", FourCC("EDAP"), n_endappend);
    cl->AddCmd("i_getnumvisiblelines_v", FourCC("GNVL"), n_getnumvisiblelines);
    cl->AddCmd("v_setselectionenabled_b", FourCC("SSLE"), n_setselectionenabled);
    cl->AddCmd("b_getselectionenabled_v", FourCC("GSLE"), n_getselectionenabled);
    cl->AddCmd("v_setselectionindex_i", FourCC("SSLI"), n_setselectionindex);
    cl->AddCmd("i_getselectionindex_v", FourCC("GSLI"), n_getselectionindex);
    cl->EndCmds();
}
