//------------------------------------------------------------------------------
//  Script commands of zfileserver2: assigns, path expansion and a few file
//  operations for scripts (the start-up script sets the content assigns).
//------------------------------------------------------------------------------
#include "file/zfilenode.h"
#include "file/zfileserver2.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
// The cast is not checked, so these handlers may only be registered for zfileserver2 or a class
// derived from it.
zFileServer2* Self(zRoot* slf)
{
    return static_cast<zFileServer2*>(slf);
}

void n_setassign(zRoot* slf, zCmd* cmd)
{
    // Arguments come off the input in the order they are read. Two statements fix name before
    // path; as arguments of one call their order would be unspecified.
    const char* name = cmd->In()->GetS();
    const char* path = cmd->In()->GetS();
    Self(slf)->SetAssign(name, path);
}

void n_getassign(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Self(slf)->GetAssign(cmd->In()->GetS()).Get());
}

void n_manglepath(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetS(Self(slf)->ManglePath(cmd->In()->GetS()).Get());
}

void n_fileexists(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Self(slf)->FileExists(cmd->In()->GetS()));
}

void n_createfilenode(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetO(Self(slf)->CreateFileNode(cmd->In()->GetS()));
}

void n_copyfile(zRoot* slf, zCmd* cmd)
{
    // Source first, then target: swapping the two reads would swap the direction of the copy.
    const char* from = cmd->In()->GetS();
    const char* to = cmd->In()->GetS();
    cmd->Out()->SetB(Self(slf)->CopyFile(from, to));
}

void n_deletefile(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(Self(slf)->DeleteFile(cmd->In()->GetS()));
}
}

void zfileserver2_initcmds(zClass* cl)
{
    // The letters before the first underscore and after the last one give result and arguments:
    // b_copyfile_ss takes two strings and returns a bool, and v stands for no result. They have to
    // agree with the GetS and Set calls in the handler.
    cl->BeginCmds();
    cl->AddCmd("v_setassign_ss", FourCC("SASS"), n_setassign);
    cl->AddCmd("s_getassign_s", FourCC("GASS"), n_getassign);
    cl->AddCmd("s_manglepath_s", FourCC("MNGP"), n_manglepath);
    cl->AddCmd("b_fileexists_s", FourCC("FLEX"), n_fileexists);
    cl->AddCmd("o_createfilenode_s", FourCC("CFLN"), n_createfilenode);
    cl->AddCmd("b_copyfile_ss", FourCC("CPFL"), n_copyfile);
    cl->AddCmd("b_deletefile_s", FourCC("DLFL"), n_deletefile);
    cl->EndCmds();
}
