/*
 * Defines the module functions StartKernel registers, and makes each new file object a
 * fuzz::MemoryFile.
 */
#include "fuzzfileserver.h"

#include "kernel/zmodule.h"
#include "memoryfile.h"

z_implement_class(zfuzzfileserver, zFuzzFileServer, "zfileserver2", nullptr)

zFile* zFuzzFileServer::NewFileObject() const
{
    return new fuzz::MemoryFile;
}
