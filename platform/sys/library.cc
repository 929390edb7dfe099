/*
 * Wraps the dynamic loader: opening reports the loader's reason on failure, and pinning loads
 * graphics libraries that then stay mapped.
 */
#include "platform/sys/library.h"

#include <dlfcn.h>

namespace platform
{
void* OpenLibrary(const char* path, std::string& error)
{
    // Clears any earlier loader error, so the text read after a failed dlopen belongs to this
    // call.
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

void PinGraphicsDrivers()
{
    const char* const libraries[] = {
        "libGL.so.1",
        "libGLX.so.0",
        "libGLdispatch.so.0",
        "libEGL.so.1",
        "libEGL_mesa.so.0",
        "libGLX_mesa.so.0",
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
    };
    // The handles are dropped on purpose: RTLD_NODELETE keeps each library mapped.
    for (const char* library : libraries)
    {
        // a library that is not installed is simply not pinned
        dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    }
}
}
