//------------------------------------------------------------------------------
//  Script commands of zguidirlister: the folder, the pattern and the type
//  filters. Each setter has the folder read again in the next frame.
//------------------------------------------------------------------------------
#include "gui/zguidirlister.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
// The cast holds because these handlers are registered for zguidirlister, so slf is an object of
// that class or of one derived from it.
zGuiDirLister* Self(zRoot* slf)
{
    return static_cast<zGuiDirLister*>(slf);
}

// a null text from a script reads as empty
const char* Str(zArg* arg)
{
    // SetDirectory and SetPattern assert on a null pointer, so the replacement has to happen
    // before they are called.
    const char* s = arg->GetS();
    return s ? s : "";
}

// In() holds the argument and Out() takes the result. A handler's Get or Set call has to agree
// with the type letters it is registered under below.
void n_setdirectory(zRoot* slf, zCmd* cmd) { Self(slf)->SetDirectory(Str(cmd->In())); }
void n_getdirectory(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetDirectory()); }
void n_setignoresubdirs(zRoot* slf, zCmd* cmd) { Self(slf)->SetIgnoreSubDirs(cmd->In()->GetB()); }
void n_getignoresubdirs(zRoot* slf, zCmd* cmd) { cmd->Out()->SetB(Self(slf)->GetIgnoreSubDirs()); }
void n_setignorefiles(zRoot* slf, zCmd* cmd) { Self(slf)->SetIgnoreFiles(cmd->In()->GetB()); }
void n_getignorefiles(zRoot* slf, zCmd* cmd) { cmd->Out()->SetB(Self(slf)->GetIgnoreFiles()); }
void n_setpattern(zRoot* slf, zCmd* cmd) { Self(slf)->SetPattern(Str(cmd->In())); }
void n_getpattern(zRoot* slf, zCmd* cmd) { cmd->Out()->SetS(Self(slf)->GetPattern()); }
}

// Handed to z_implement_class in zguidirlister.cc as the function that adds the class's commands.
void zguidirlister_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // Result letter, command name, argument letter: "v_setdirectory_s" takes a string and returns
    // nothing, while "b_getignoresubdirs_v" takes nothing and returns a bool.
    cl->AddCmd("v_setdirectory_s", FourCC("SDIR"), n_setdirectory);
    cl->AddCmd("s_getdirectory_v", FourCC("GDIR"), n_getdirectory);
    cl->AddCmd("v_setignoresubdirs_b", FourCC("SISD"), n_setignoresubdirs);
    cl->AddCmd("b_getignoresubdirs_v", FourCC("GISD"), n_getignoresubdirs);
    cl->AddCmd("v_setignorefiles_b", FourCC("SIFL"), n_setignorefiles);
    cl->AddCmd("b_getignorefiles_v", FourCC("GIFL"), n_getignorefiles);
    cl->AddCmd("v_setpattern_s", FourCC("SPTN"), n_setpattern);
    cl->AddCmd("s_getpattern_v", FourCC("GPTN"), n_getpattern);
    cl->EndCmds();
}
