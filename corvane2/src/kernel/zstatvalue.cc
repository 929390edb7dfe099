#include "kernel/zstatvalue.h"

#include <cstdio>

#include "kernel/zassert.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"

zEnv* zFindOrNewStatValue(const char* name, bool& created)
{
    z_assert(name);
    char path[512];
    std::snprintf(path, sizeof(path), "/sys/var/%s", name);

    zKernelServer* ks = zKernelServer::Instance();
    zRoot* obj = ks->Lookup(path);
    created = (nullptr == obj);
    if (created)
    {
        obj = ks->New("zenv", path);
    }
    // the value is written as a zenv: any other object would be overwritten
    z_assert(obj->IsA("zenv"));
    return static_cast<zEnv*>(obj);
}
