#pragma once
//------------------------------------------------------------------------------
//  What the scene nodes' saving shares: one value written as the command that
//  sets it when the saved script runs.
//------------------------------------------------------------------------------
#include <cstdint>

#include "kernel/zcmd.h"
#include "kernel/zroot.h"
#include "script/zpersistserver.h"

namespace zPersistCmds
{
inline void PutBool(zPersistServer* ps, zRoot* obj, uint32_t fourcc, bool b)
{
    zCmd* cmd = ps->GetCmd(obj, fourcc);
    cmd->In()->SetB(b);
    ps->PutCmd(cmd);
}
}
