/*
 * Resolves a reference's path through the kernel server, giving null while there is none.
 */
#include "kernel/zref.h"

#include "kernel/zkernelserver.h"

zRoot* zRefBase::LookupPath(const char* path)
{
    zKernelServer* ks = zKernelServer::Instance();
    return ks ? ks->Lookup(path) : nullptr;
}
