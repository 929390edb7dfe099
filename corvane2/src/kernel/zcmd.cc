/*
 * Builds a call for a prototype, blank or with another call's arguments copied one by one, and
 * rewinds it for use.
 */
#include "kernel/zcmd.h"

zCmd::zCmd(zCmdProto* proto) :
    cmdProto(proto),
    outArgIndex(0),
    inArgIndex(0)
{
    z_assert(proto);
    this->Rewind();
}

zCmd::zCmd(const zCmd& rhs) :
    cmdProto(rhs.cmdProto),
    outArgIndex(0),
    inArgIndex(0)
{
    const int numArgs = this->cmdProto->GetNumArgs();
    for (int i = 0; i < numArgs; i++)
    {
        this->args[i].Copy(rhs.args[i]);
    }
    this->Rewind();
}
