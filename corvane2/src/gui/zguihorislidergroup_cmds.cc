//------------------------------------------------------------------------------
//  Script commands of zguihorislidergroup: the labels, the range and the
//  value. Nothing of it is written by SaveCmds: the owner builds the group.
//------------------------------------------------------------------------------
#include "gui/zguihorislidergroup.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
zGuiHoriSliderGroup* Self(zRoot* slf)
{
    // The cast is unchecked; it relies on these commands being registered for this class alone, in
    // the function at the end.
    return static_cast<zGuiHoriSliderGroup*>(slf);
}

// a null text from a script reads as empty
const char* Str(zArg* arg)
{
    const char* s = arg->GetS();
    return s ? s : "";
}

// OnFrame formats the stored text again on each frame, so a format set while the group is shown
// appears with the next one.
void n_setlefttext(zRoot* slf, zCmd* cmd) { Self(slf)->SetLeftText(Str(cmd->In())); }
void n_setrighttext(zRoot* slf, zCmd* cmd) { Self(slf)->SetRightText(Str(cmd->In())); }
void n_setminvalue(zRoot* slf, zCmd* cmd) { Self(slf)->SetMinValue(cmd->In()->GetF()); }
void n_setmaxvalue(zRoot* slf, zCmd* cmd) { Self(slf)->SetMaxValue(cmd->In()->GetF()); }
// Moves a shown slider at once, unlike a plain store of the number.
void n_setvalue(zRoot* slf, zCmd* cmd) { Self(slf)->SetValue(cmd->In()->GetF()); }
// Returns GetValue, not the live slider position that GetKnobValue reads.
void n_getvalue(zRoot* slf, zCmd* cmd) { cmd->Out()->SetF(Self(slf)->GetValue()); }
void n_setleftwidth(zRoot* slf, zCmd* cmd) { Self(slf)->SetLeftWidth(cmd->In()->GetF()); }
void n_setrightwidth(zRoot* slf, zCmd* cmd) { Self(slf)->SetRightWidth(cmd->In()->GetF()); }
void n_setlabelfont(zRoot* slf, zCmd* cmd) { Self(slf)->SetLabelFont(cmd->In()->GetS()); }
// OnShow adds this size to the slider's range, so it is in the same units as the value.
void n_setknobsize(zRoot* slf, zCmd* cmd) { Self(slf)->SetKnobSize(cmd->In()->GetF()); }
}

void zguihorislidergroup_initcmds(zClass* cl)
{
    // The AddCmd calls stand between BeginCmds and EndCmds. In the names, the first letter gives
    // the result and the last the argument: f_getvalue_v returns a float and takes nothing,
    // v_setlefttext_s takes a string and returns nothing.
    cl->BeginCmds();
    cl->AddCmd("v_setlefttext_s", FourCC("SLFT"), n_setlefttext);
    cl->AddCmd("v_setrighttext_s", FourCC("SRGT"), n_setrighttext);
    cl->AddCmd("v_setminvalue_f", FourCC("SMIN"), n_setminvalue);
    cl->AddCmd("v_setmaxvalue_f", FourCC("SMAX"), n_setmaxvalue);
    cl->AddCmd("v_setvalue_f", FourCC("SVAL"), n_setvalue);
    cl->AddCmd("f_getvalue_v", FourCC("GVAL"), n_getvalue);
    cl->AddCmd("v_setleftwidth_f", FourCC("SLWD"), n_setleftwidth);
    cl->AddCmd("v_setrightwidth_f", FourCC("SFWD"), n_setrightwidth);
    cl->AddCmd("v_setlabelfont_s", FourCC("SFON"), n_setlabelfont);
    cl->AddCmd("v_setknobsize_f", FourCC("SKSZ"), n_setknobsize);
    cl->EndCmds();
}
