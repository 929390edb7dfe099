#pragma once
//------------------------------------------------------------------------------
//  zCmdProtoNative: a command prototype whose handler is a C++ function. The
//  handler reads its inputs in signature order (zCmd::In and the typed
//  getter), does its work and fills its outputs (zCmd::Out and the setter).
//------------------------------------------------------------------------------
#include "kernel/zcmdproto.h"

class zCmdProtoNative : public zCmdProto
{
public:
    typedef void (*Handler)(zRoot* obj, zCmd* cmd);

    zCmdProtoNative(const char* proto_def, uint32_t id, Handler cmdProc);
    // calls the handler with obj and cmd; returns true
    bool Dispatch(zRoot* obj, zCmd* cmd) override;

private:
    Handler cmd_proc;
};
