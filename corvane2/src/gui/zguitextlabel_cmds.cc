//------------------------------------------------------------------------------
//  Script commands of zguitextlabel: font, alignment, colour, text (also as a
//  number), extent, border, clipping and vertical centring. The setters of
//  text and colour go through the virtual operations, so labels derived from
//  this class see the commands through their own versions.
//------------------------------------------------------------------------------
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gui/zguitextlabel.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zlog.h"

namespace
{
// The cast is not checked at run time. It holds because zguitextlabel_initcmds registers these
// handlers on the label's class, so slf is a label or derived from one.
zGuiTextLabel* Self(zRoot* slf)
{
    return static_cast<zGuiTextLabel*>(slf);
}

// a null text from a script reads as empty
const char* Str(zArg* arg)
{
    const char* s = arg->GetS();
    return s ? s : "";
}

void n_setfont(zRoot* slf, zCmd* cmd) { Self(slf)->SetFont(Str(cmd->In())); }
void n_getfont(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetFont()); }

void n_setalignment(zRoot* slf, zCmd* cmd)
{
    // The match is exact and case-sensitive. "Left", or a null argument that Str has turned into
    // an empty text, ends in FatalError.
    const char* s = Str(cmd->In());
    if (0 == std::strcmp(s, "left"))
    {
        Self(slf)->SetAlignment(zGuiTextLabel::Left);
    }
    else if (0 == std::strcmp(s, "right"))
    {
        Self(slf)->SetAlignment(zGuiTextLabel::Right);
    }
    else if (0 == std::strcmp(s, "center"))
    {
        Self(slf)->SetAlignment(zGuiTextLabel::Center);
    }
    else
    {
        FatalError("zguitextlabel.setalign: Invalid align string '%s'", s);
    }
}

void n_getalignment(zRoot* slf, zCmd* cmd)
{
    // Gives back the words n_setalignment accepts, so a script can set again what it read. Any
    // value other than Left and Center reads as "right", so a new alignment needs its own case.
    switch (Self(slf)->GetAlignment())
    {
    case zGuiTextLabel::Left:
        cmd->Out()->SetS("left");
        break;
    case zGuiTextLabel::Center:
        cmd->Out()->SetS("center");
        break;
    default:
        cmd->Out()->SetS("right");
        break;
    }
}

void n_setcolor(zRoot* slf, zCmd* cmd)
{
    vector4 c;
    // Each In() hands out the next argument, so the reads stand in separate statements. Inside one
    // function call's argument list C++ would not fix their order, and the components could be
    // swapped.
    c.x = cmd->In()->GetF();
    c.y = cmd->In()->GetF();
    c.z = cmd->In()->GetF();
    c.w = cmd->In()->GetF();
    Self(slf)->SetColor(c);
}

void n_getcolor(zRoot* slf, zCmd* cmd)
{
    const vector4& c = Self(slf)->GetColor();
    cmd->Out()->SetF(c.x);
    cmd->Out()->SetF(c.y);
    cmd->Out()->SetF(c.z);
    cmd->Out()->SetF(c.w);
}

void n_settext(zRoot* slf, zCmd* cmd) { Self(slf)->SetText(Str(cmd->In())); }
void n_gettext(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetText()); }

void n_gettextextent(zRoot* slf, zCmd* cmd)
{
    // Measured once, so both results belong to the same text and font.
    const vector2 extent = Self(slf)->GetTextExtent();
    cmd->Out()->SetF(extent.x);
    cmd->Out()->SetF(extent.y);
}

void n_setint(zRoot* slf, zCmd* cmd)
{
    // The longest 32-bit value, -2147483648, takes 11 characters and a closing zero, so it fits.
    // n_getint reads the number back from the text.
    char buf[16];
    std::snprintf(buf, sizeof(buf), "%d", cmd->In()->GetI());
    Self(slf)->SetText(buf);
}

// the leading number of the text, 0 when it does not start with one
void n_getint(zRoot* slf, zCmd* cmd) { cmd->Out()->SetI(std::atoi(Self(slf)->GetText())); }

void n_setborder(zRoot* slf, zCmd* cmd)
{
    vector2 b;
    b.x = cmd->In()->GetF();
    b.y = cmd->In()->GetF();
    Self(slf)->SetBorder(b);
}

void n_getborder(zRoot* slf, zCmd* cmd)
{
    const vector2& b = Self(slf)->GetBorder();
    cmd->Out()->SetF(b.x);
    cmd->Out()->SetF(b.y);
}

void n_setclipping(zRoot* slf, zCmd* cmd) { Self(slf)->SetClipping(cmd->In()->GetB()); }
void n_getclipping(zRoot* slf, zCmd* cmd) { cmd->Out()->SetB(Self(slf)->GetClipping()); }
void n_setvcenter(zRoot* slf, zCmd* cmd) { Self(slf)->SetVCenter(cmd->In()->GetB()); }
}

// In a signature the letters before the name are the results and those after it the arguments,
// with v for none: ff_getborder_v takes nothing and returns two floats. They must agree with the
// handler's In() and Out() calls in number, order and type. Each command also needs a
// four-character code not used twice in this table.
void zguitextlabel_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setfont_s", FourCC("SFNT"), n_setfont);
    cl->AddCmd("s_getfont_v", FourCC("GFNT"), n_getfont);
    cl->AddCmd("v_setalignment_s", FourCC("SAGN"), n_setalignment);
    cl->AddCmd("s_getalignment_v", FourCC("GAGN"), n_getalignment);
    cl->AddCmd("v_setcolor_ffff", FourCC("SCLR"), n_setcolor);
    cl->AddCmd("ffff_getcolor_v", FourCC("GCLR"), n_getcolor);
    cl->AddCmd("v_settext_s", FourCC("STXT"), n_settext);
    cl->AddCmd("s_gettext_v", FourCC("GTXT"), n_gettext);
    cl->AddCmd("ff_gettextextent_v", FourCC("GEXT"), n_gettextextent);
    cl->AddCmd("v_setint_i", FourCC("SINT"), n_setint);
    cl->AddCmd("i_getint_v", FourCC("GINT"), n_getint);
    cl->AddCmd("v_setborder_ff", FourCC("SBRD"), n_setborder);
    cl->AddCmd("ff_getborder_v", FourCC("GBRD"), n_getborder);
    cl->AddCmd("v_setclipping_b", FourCC("SCLP"), n_setclipping);
    cl->AddCmd("b_getclipping_v", FourCC("GCLP"), n_getclipping);
    cl->AddCmd("v_setvcenter_b", FourCC("SVCR"), n_setvcenter);
    cl->EndCmds();
}
