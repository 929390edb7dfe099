//------------------------------------------------------------------------------
//  Script commands of zguiserver: root path and window, fonts, windows,
//  skins, the system GUI, the drag box, brush sizes, commands and events.
//------------------------------------------------------------------------------
#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "gui/zguiwidget.h"
#include "gui/zguiwindow.h"
#include "kernel/zassert.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
// The cast is unchecked. It holds because zguiserver_initcmds registers these handlers on the
// class it is given, so slf must be an instance of zGuiServer.
zGuiServer* Self(zRoot* slf)
{
    return static_cast<zGuiServer*>(slf);
}

// Turns a null string argument into an empty one, so that callers can build a zString from the
// result or compare it without a null check. The caller fetches the argument, so the step to the
// next input happens there.
const char* Str(zArg* arg)
{
    const char* s = arg->GetS();
    return s ? s : "";
}

// Consumes the next input argument. A null object fails the assert just as an object of another
// class does, so the two skin setters can't be used to clear a skin. The class is checked by name
// before the static cast, which checks nothing itself.
zGuiSkin* SkinArg(zCmd* cmd)
{
    zRoot* obj = static_cast<zRoot*>(cmd->In()->GetO());
    z_assert(obj && obj->IsA("zguiskin"));
    return static_cast<zGuiSkin*>(obj);
}

void n_setrootpath(zRoot* slf, zCmd* cmd) { Self(slf)->SetRootPath(cmd->In()->GetS()); }
void n_getrootpath(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetRootPath()); }
void n_setrootwindow(zRoot* slf, zCmd* cmd) { Self(slf)->SetRootWindow(Str(cmd->In())); }
void n_getrootwindow(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetRootWindow()); }

// Each call of In() steps to the next argument, so the reads must follow the order of "ssibbb" in
// the command's signature. They stand in separate statements because C++ doesn't fix the order in
// which function arguments are evaluated.
void n_addsystemfont(zRoot* slf, zCmd* cmd)
{
    const char* name = cmd->In()->GetS();
    const char* typeFace = cmd->In()->GetS();
    const int height = cmd->In()->GetI();
    const bool bold = cmd->In()->GetB();
    const bool italic = cmd->In()->GetB();
    const bool underline = cmd->In()->GetB();
    Self(slf)->AddSystemFont(name, typeFace, height, bold, italic, underline);
}

// Same reading order as n_addsystemfont, with the font file as an extra string between the name
// and the type face.
void n_addcustomfont(zRoot* slf, zCmd* cmd)
{
    const char* name = cmd->In()->GetS();
    const char* file = cmd->In()->GetS();
    const char* typeFace = cmd->In()->GetS();
    const int height = cmd->In()->GetI();
    const bool bold = cmd->In()->GetB();
    const bool italic = cmd->In()->GetB();
    const bool underline = cmd->In()->GetB();
    Self(slf)->AddCustomFont(name, file, typeFace, height, bold, italic, underline);
}

void n_ismouseovergui(zRoot* slf, zCmd* cmd) { cmd->Out()->SetB(Self(slf)->IsMouseOverGui()); }

void n_newwindow(zRoot* slf, zCmd* cmd)
{
    const char* className = cmd->In()->GetS();
    const bool visible = cmd->In()->GetB();
    cmd->Out()->SetO(Self(slf)->NewWindow(className, visible));
}

void n_newskin(zRoot* slf, zCmd* cmd) { cmd->Out()->SetO(Self(slf)->NewSkin(cmd->In()->GetS())); }
void n_setskin(zRoot* slf, zCmd* cmd) { Self(slf)->SetSkin(SkinArg(cmd)); }
void n_getskin(zRoot* slf, zCmd* cmd) { cmd->Out()->SetO(Self(slf)->GetSkin()); }
void n_setsystemskin(zRoot* slf, zCmd* cmd) { Self(slf)->SetSystemSkin(SkinArg(cmd)); }
void n_getsystemskin(zRoot* slf, zCmd* cmd) { cmd->Out()->SetO(Self(slf)->GetSystemSkin()); }
void n_togglesystemgui(zRoot* slf, zCmd*) { Self(slf)->ToggleSystemGui(); }

// Unlike SkinArg, this lets a null object through, so a script can pass null to take the drag box
// away. An object that isn't null must be a zguidragbox.
void n_setdragbox(zRoot* slf, zCmd* cmd)
{
    zRoot* obj = static_cast<zRoot*>(cmd->In()->GetO());
    z_assert(!obj || obj->IsA("zguidragbox"));
    Self(slf)->SetDragBox(static_cast<zGuiWidget*>(obj));
}

void n_getdragbox(zRoot* slf, zCmd* cmd) { cmd->Out()->SetO(Self(slf)->GetDragBox()); }

// Returns two values. The order of the SetF calls is the order in which the script receives them:
// x first, then y.
void n_computescreenspacebrushsize(zRoot* slf, zCmd* cmd)
{
    const vector2 size = Self(slf)->ComputeScreenSpaceBrushSize(cmd->In()->GetS());
    cmd->Out()->SetF(size.x);
    cmd->Out()->SetF(size.y);
}

// The object comes before the string, as "os" says. The dynamic cast gives null both for a null
// object and for one that isn't a widget, so RunCommand must cope with a null widget.
void n_runcommand(zRoot* slf, zCmd* cmd)
{
    zRoot* obj = static_cast<zRoot*>(cmd->In()->GetO());
    const char* command = Str(cmd->In());
    cmd->Out()->SetB(Self(slf)->RunCommand(dynamic_cast<zGuiWidget*>(obj), zString(command)));
}

// Builds the event from a widget and an event name, which TranslateEventName turns into the event
// type. As in n_runcommand, an object that isn't a widget reaches the event as null.
void n_putevent(zRoot* slf, zCmd* cmd)
{
    zRoot* obj = static_cast<zRoot*>(cmd->In()->GetO());
    const char* name = Str(cmd->In());
    zGuiWidget* widget = dynamic_cast<zGuiWidget*>(obj);
    Self(slf)->PutEvent(zGuiEvent(widget, zGuiServer::TranslateEventName(name)));
}

void n_setdisplaysize(zRoot* slf, zCmd* cmd)
{
    const int width = cmd->In()->GetI();
    const int height = cmd->In()->GetI();
    Self(slf)->SetDisplaySize(width, height);
}
}

// Ties script names to the handlers above. A name reads as output types, command, input types,
// with v for none: "ff_computescreenspacebrushsize_s" takes one string and returns two floats. A
// handler must read and write exactly these types in this order, so change both together. The
// FourCC codes identify the commands and must stay distinct within the class.
void zguiserver_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_setrootpath_s", FourCC("SRTP"), n_setrootpath);
    cl->AddCmd("s_getrootpath_v", FourCC("GRTP"), n_getrootpath);
    cl->AddCmd("v_setrootwindow_s", FourCC("SRTW"), n_setrootwindow);
    cl->AddCmd("s_getrootwindow_v", FourCC("GRTW"), n_getrootwindow);
    cl->AddCmd("v_addsystemfont_ssibbb", FourCC("ADSF"), n_addsystemfont);
    cl->AddCmd("v_addcustomfont_sssibbb", FourCC("ADCF"), n_addcustomfont);
    cl->AddCmd("b_ismouseovergui_v", FourCC("IMOG"), n_ismouseovergui);
    cl->AddCmd("o_newwindow_sb", FourCC("NEWW"), n_newwindow);
    cl->AddCmd("o_newskin_s", FourCC("NSKN"), n_newskin);
    cl->AddCmd("v_setskin_o", FourCC("SSKN"), n_setskin);
    cl->AddCmd("o_getskin_v", FourCC("GSKN"), n_getskin);
    cl->AddCmd("v_setsystemskin_o", FourCC("SSSK"), n_setsystemskin);
    cl->AddCmd("o_getsystemskin_v", FourCC("GSSK"), n_getsystemskin);
    cl->AddCmd("v_togglesystemgui_v", FourCC("TGSG"), n_togglesystemgui);
    cl->AddCmd("v_setdragbox_o", FourCC("SDGB"), n_setdragbox);
    cl->AddCmd("o_getdragbox_v", FourCC("GDGB"), n_getdragbox);
    cl->AddCmd("ff_computescreenspacebrushsize_s", FourCC("CSBS"), n_computescreenspacebrushsize);
    cl->AddCmd("b_runcommand_os", FourCC("RUNC"), n_runcommand);
    cl->AddCmd("v_putevent_os", FourCC("PUTE"), n_putevent);
    cl->AddCmd("v_setdisplaysize_ii", FourCC("SDSZ"), n_setdisplaysize);
    cl->EndCmds();
}
