#include "platform/sys/library.h"

#include <dlfcn.h>

namespace platform
{
void* OpenLibrary(const char* path, std::string& error)
{
    dlerror();
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        const char* reason = dlerror();
        error = reason ? reason : "unknown error";
    }
    return handle;
}

void CloseLibrary(void* handle)
{
    if (handle)
    {
        dlclose(handle);
    }
}
}
