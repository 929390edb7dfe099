//------------------------------------------------------------------------------
//  Script commands of zguitextentry: cursor brush, maximum length, active
//  state, empty text, overstrike and the cursor's initial place. The text
//  label's "settext" and "gettext" reach the edited content.
//------------------------------------------------------------------------------
#include <cstring>

#include "gui/zguitextentry.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zlog.h"

namespace
{
// The cast is unchecked. It holds because zguitextentry_initcmds, which adds these functions, is
// registered for the text entry's class.
zGuiTextEntry* Self(zRoot* slf)
{
    return static_cast<zGuiTextEntry*>(slf);
}

// a null text from a script reads as empty
const char* Str(zArg* arg)
{
    const char* s = arg->GetS();
    return s ? s : "";
}

void n_setcursorbrush(zRoot* slf, zCmd* cmd) { Self(slf)->SetCursorBrush(Str(cmd->In())); }
// GetCursorBrush gives a null pointer while no cursor brush is set.
void n_getcursorbrush(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetCursorBrush()); }
// The entry refuses and logs a length below 1, so getmaxlength still gives the old one afterwards.
void n_setmaxlength(zRoot* slf, zCmd* cmd) { Self(slf)->SetMaxLength(cmd->In()->GetI()); }
void n_getmaxlength(zRoot* slf, zCmd* cmd) { cmd->Out()->SetI(Self(slf)->GetMaxLength()); }
// Setting false ends the editing without running the entry's action.
void n_setactive(zRoot* slf, zCmd* cmd) { Self(slf)->SetActive(cmd->In()->GetB()); }
void n_getactive(zRoot* slf, zCmd* cmd) { cmd->Out()->SetB(Self(slf)->GetActive()); }
void n_setemptytext(zRoot* slf, zCmd* cmd) { Self(slf)->SetEmptyText(Str(cmd->In())); }
void n_getemptytext(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetEmptyText()); }
void n_setoverstrike(zRoot* slf, zCmd* cmd) { Self(slf)->SetOverstrike(cmd->In()->GetB()); }

// Only the two ends are accepted. "center" is fatal like an unknown word, in keeping with the
// assertion in SetInitialCursorPos, and so is "Left", since the comparison is exact.
void n_setinitialcursorpos(zRoot* slf, zCmd* cmd)
{
    const char* s = Str(cmd->In());
    if (0 == std::strcmp(s, "left"))
    {
        Self(slf)->SetInitialCursorPos(zGuiTextLabel::Left);
    }
    else if (0 == std::strcmp(s, "right"))
    {
        Self(slf)->SetInitialCursorPos(zGuiTextLabel::Right);
    }
    else
    {
        FatalError("zguitextentry.setinitialcursorpos: Invalid string '%s'", s);
    }
}
}

void zguitextentry_initcmds(zClass* cl)
{
    // The letter before a name stands for the result and the one after it for the argument, with v
    // for none: i_getmaxlength_v gives an int and takes nothing. Each handler must read and write
    // the types its entry declares here.
    cl->BeginCmds();
    cl->AddCmd("v_setcursorbrush_s", FourCC("SCRB"), n_setcursorbrush);
    cl->AddCmd("s_getcursorbrush_v", FourCC("GCRB"), n_getcursorbrush);
    cl->AddCmd("v_setmaxlength_i", FourCC("SMXL"), n_setmaxlength);
    cl->AddCmd("i_getmaxlength_v", FourCC("GMXL"), n_getmaxlength);
    cl->AddCmd("v_setactive_b", FourCC("SACT"), n_setactive);
    cl->AddCmd("b_getactive_v", FourCC("GACT"), n_getactive);
    cl->AddCmd("v_setemptytext_s", FourCC("SEMT"), n_setemptytext);
    cl->AddCmd("s_getemptytext_v", FourCC("GEMT"), n_getemptytext);
    cl->AddCmd("v_setoverstrike_b", FourCC("SOST"), n_setoverstrike);
    cl->AddCmd("v_setinitialcursorpos_s", FourCC("SICP"), n_setinitialcursorpos);
    cl->EndCmds();
}
