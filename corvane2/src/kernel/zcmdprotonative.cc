/*
 * Runs a command by passing the object and the call to a plain function, which must be set.
 */
#include "kernel/zcmdprotonative.h"

#include "kernel/zassert.h"

zCmdProtoNative::zCmdProtoNative(const char* proto_def, uint32_t id, Handler cmdProc) :
    zCmdProto(proto_def, id),
    cmd_proc(cmdProc)
{
}

bool zCmdProtoNative::Dispatch(zRoot* obj, zCmd* cmd)
{
    z_assert(this->cmd_proc);
    this->cmd_proc(obj, cmd);
    return true;
}
