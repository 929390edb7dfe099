//------------------------------------------------------------------------------
//  Script commands of zinputserver: logging, mapping passes, the input states
//  and the relative mouse's settings.
//------------------------------------------------------------------------------
#include "input/zinputserver.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
zInputServer* Self(zRoot* slf)
{
    return static_cast<zInputServer*>(slf);
}

const char* InText(zCmd* cmd)
{
    const char* s = cmd->In()->GetS();
    return s ? s : "";
}

void n_startlogging(zRoot* slf, zCmd*)
{
    Self(slf)->StartLogging();
}

void n_stoplogging(zRoot* slf, zCmd*)
{
    Self(slf)->StopLogging();
}

void n_islogging(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Self(slf)->IsLogging());
}

void n_beginmap(zRoot* slf, zCmd*)
{
    Self(slf)->BeginMap();
}

void n_map(zRoot* slf, zCmd* cmd)
{
    const char* ie = InText(cmd);
    const char* is = InText(cmd);
    cmd->Out()->SetB(Self(slf)->Map(ie, is));
}

void n_endmap(zRoot* slf, zCmd*)
{
    Self(slf)->EndMap();
}

void n_getslider(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetF(Self(slf)->GetSlider(InText(cmd)));
}

void n_getbutton(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Self(slf)->GetButton(InText(cmd)));
}

void n_setmousefactor(zRoot* slf, zCmd* cmd)
{
    Self(slf)->SetMouseFactor(cmd->In()->GetF());
}

void n_getmousefactor(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetF(Self(slf)->GetMouseFactor());
}

void n_setmouseinvert(zRoot* slf, zCmd* cmd)
{
    Self(slf)->SetInvertMouse(cmd->In()->GetB());
}

void n_getmouseinvert(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Self(slf)->GetInvertMouse());
}

void n_getmousepos(zRoot* slf, zCmd* cmd)
{
    float x = 0.0f;
    float y = 0.0f;
    Self(slf)->GetMousePos(x, y);
    cmd->Out()->SetF(x);
    cmd->Out()->SetF(y);
}
}

void zinputserver_initcmds(zClass* cl)
{
    cl->BeginCmds();
    cl->AddCmd("v_startlogging_v", FourCC("STLG"), n_startlogging);
    cl->AddCmd("v_stoplogging_v", FourCC("SPLG"), n_stoplogging);
    cl->AddCmd("b_islogging_v", FourCC("ISLG"), n_islogging);
    cl->AddCmd("v_beginmap_v", FourCC("BGMP"), n_beginmap);
    cl->AddCmd("b_map_ss", FourCC("MAP_"), n_map);
    cl->AddCmd("v_endmap_v", FourCC("EDMP"), n_endmap);
    cl->AddCmd("f_getslider_s", FourCC("GSLD"), n_getslider);
    cl->AddCmd("b_getbutton_s", FourCC("GBTN"), n_getbutton);
    cl->AddCmd("v_setmousefactor_f", FourCC("SMSF"), n_setmousefactor);
    cl->AddCmd("f_getmousefactor_v", FourCC("GMSF"), n_getmousefactor);
    cl->AddCmd("v_setmouseinvert_b", FourCC("SMIV"), n_setmouseinvert);
    cl->AddCmd("b_getmouseinvert_v", FourCC("GMIV"), n_getmouseinvert);
    cl->AddCmd("ff_getmousepos_v", FourCC("GMXY"), n_getmousepos);
    cl->EndCmds();
}
