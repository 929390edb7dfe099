//------------------------------------------------------------------------------
//  Script commands of zguicheckbutton: the state, set without an action.
//------------------------------------------------------------------------------
#include "gui/zguicheckbutton.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
zGuiCheckButton* Self(zRoot* slf)
{
    // The cast is unchecked, so these handlers may be registered only with this class or one
    // derived from it.
    return static_cast<zGuiCheckButton*>(slf);
}

void n_setstate(zRoot* slf, zCmd* cmd) { Self(slf)->SetState(cmd->In()->GetB()); }
void n_getstate(zRoot* slf, zCmd* cmd) { cmd->Out()->SetB(Self(slf)->GetState()); }
}

void zguicheckbutton_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // The letters around the name give output and input: v_setstate_b returns nothing and takes a
    // bool, as its handler does.
    cl->AddCmd("v_setstate_b", FourCC("STST"), n_setstate);
    cl->AddCmd("b_getstate_v", FourCC("GTST"), n_getstate);
    cl->EndCmds();
}
