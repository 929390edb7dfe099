// Binary object scripts ("ZOB0"): loaded as the kernel loads an object, which runs every
// command block on the objects the script makes and selects. Commands of the engine's classes
// can write and delete files, so the process is confined to its own folders first.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "confine.h"
#include "fuzzinput.h"

#include "kernel/zkernelserver.h"
#include "kernel/zroot.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
#ifdef BRINHOLT_FUZZ
    // the fuzzer writes its corpus, findings and log where its arguments say
    std::vector<std::string> writable = fuzz::FuzzerFolders(*argc, *argv);
#else
    // the replay reads the repository's seeds and reproducers and never writes them: the
    // folder it runs in alone
    std::vector<std::string> writable = fuzz::FuzzerFolders(*argc > 0 ? 1 : 0, *argv);
#endif
    writable.push_back(fuzz::Folder());
    writable.push_back("/dev");
    const bool confined = fuzz::ConfineWrites(writable);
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

namespace
{
// The kernel the objects below were taken from, and every object it held before a script ran:
// what a script makes beside them is given back after its input.
zKernelServer* tidyKernel = nullptr;
std::unordered_set<zRoot*> started;
// inputs run on the kernel: it is made anew now and then, as commands change the state of the
// kernel's own servers too (assigns, times, variables), which no tidying puts back
int inputs = 0;
const int InputsPerKernel = 500;

void Collect(zRoot* obj, std::vector<zRoot*>& all)
{
    all.push_back(obj);
    for (zRoot* child = obj->GetHead(); child; child = child->GetSucc())
    {
        Collect(child, all);
    }
}

std::vector<zRoot*> Objects(zKernelServer* ks)
{
    std::vector<zRoot*> all;
    ks->SetCwd(nullptr);
    Collect(ks->Lookup("/"), all);
    return all;
}

// Gives back the objects the input's script made (their children go with them); false when
// the script did away with one of the kernel's own, which only a new kernel puts right.
bool Tidy(zKernelServer* ks)
{
    const std::vector<zRoot*> all = Objects(ks);
    std::vector<zRoot*> made;
    size_t kept = 0;
    for (zRoot* obj : all)
    {
        if (started.count(obj))
        {
            kept++;
        }
        else if (started.count(obj->GetParent()))
        {
            made.push_back(obj);
        }
    }
    for (zRoot* obj : made)
    {
        obj->Release();
    }
    return kept == started.size();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // read where libFuzzer keeps it, with the kernel kept across inputs and the script's
    // objects given back after each (a stop unwinds the loader's frames)
    const std::string path = fuzz::ServeInput(data, size, "object.zob");
    fuzz::Engine engine(fuzz::Engine::Kept, "zfuzzfileserver");
    zKernelServer* ks = engine.Kernel();
    if (ks != tidyKernel)
    {
        const std::vector<zRoot*> all = Objects(ks);
        started = std::unordered_set<zRoot*>(all.begin(), all.end());
        tidyKernel = ks;
        inputs = 0;
    }
    const int result = fuzz::Run([&] {
        if (zRoot* obj = ks->Load(path.c_str()))
        {
            obj->Release();
        }
    });
    if (!Tidy(ks) || ++inputs >= InputsPerKernel)
    {
        fuzz::RenewKernel();
        tidyKernel = nullptr;
    }
    return result;
}
