// Binary object scripts ("ZOB0"): loaded as the kernel loads an object, which runs every
// command block on the objects the script makes and selects. Commands of the engine's classes
// can write and delete files, so the process is confined to its own folders first.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "confine.h"
#include "fuzzinput.h"

#include "kernel/zkernelserver.h"
#include "kernel/zroot.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char cwd[4096];
    // the fuzzer writes its corpus and findings below the folder it runs in
    const bool confined = getcwd(cwd, sizeof(cwd)) && fuzz::ConfineWrites({fuzz::Folder(), cwd, "/dev"});
#ifdef BRINHOLT_FUZZ
    // generated scripts name any command with any path: never unconfined
    if (!confined)
    {
        fprintf(stderr, "binscript: refusing to run generated object scripts unconfined\n");
        abort();
    }
#else
    // the replayed files are the repository's own: they run either way
    (void)confined;
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteInput(data, size, "object.zob");
    fuzz::Engine engine(fuzz::Engine::Fresh);
    return fuzz::Run([&] {
        if (zRoot* obj = engine.Kernel()->Load(path.c_str()))
        {
            obj->Release();
        }
    });
}
