//------------------------------------------------------------------------------
//  Script commands of zfilenode: a file that scripts open, write and close.
//------------------------------------------------------------------------------
#include "file/zfilenode.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"

namespace
{
void n_open(zRoot* slf, zCmd* cmd)
{
    // Name and mode are fetched in separate statements, since the order of evaluation inside one
    // call would be unspecified and could swap them.
    const char* name = cmd->In()->GetS();
    const char* mode = cmd->In()->GetS();
    cmd->Out()->SetB(static_cast<zFileNode*>(slf)->Open(name, mode));
}

void n_close(zRoot* slf, zCmd*)
{
    static_cast<zFileNode*>(slf)->Close();
}

void n_isopen(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(static_cast<zFileNode*>(slf)->IsOpen());
}

// The node asserts that it holds a file, so a script must have opened it successfully first.
void n_puts(zRoot* slf, zCmd* cmd)
{
    cmd->Out()->SetB(static_cast<zFileNode*>(slf)->PutS(cmd->In()->GetS()));
}
}

void zfilenode_initcmds(zClass* cl)
{
    cl->BeginCmds();
    // Two strings in, one bool out: the letters must match what the handler reads and writes.
    cl->AddCmd("b_open_ss", FourCC("OPEN"), n_open);
    cl->AddCmd("v_close_v", FourCC("CLOS"), n_close);
    cl->AddCmd("b_isopen_v", FourCC("ISOP"), n_isopen);
    cl->AddCmd("b_puts_s", FourCC("PUTS"), n_puts);
    cl->EndCmds();
}
