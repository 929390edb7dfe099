#include "fuzzinput.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <unistd.h>

#include "kernel/zkernelserver.h"
#include "kernel/zfuzzstop.h"
#include "kernel/zloghandler.h"
#include "kernel/zmodule.h"
#include "memoryfile.h"

z_declare_module(zfuzzfileserver)

namespace fuzz
{
namespace
{
bool Verbose()
{
    const char* verbose = getenv("FUZZ_VERBOSE");
    return verbose && '1' == verbose[0];
}

// the kernel of the current input and its quiet log handler
zKernelServer* kernel = nullptr;
zLogHandler* quiet = nullptr;
// the kernel of the shared engine saw a stop: it is made anew for the next input
bool spoiled = false;
// the harness asked for a new kernel for the next input
bool renew = false;

void ShutKernel();

void StartKernel(const char* fileServerClass)
{
    static bool shutAtExit = false;
    if (!shutAtExit)
    {
        // a shared kernel lives to the end of the process: shut it down then
        atexit([] {
            if (kernel)
            {
                ShutKernel();
            }
        });
        shutAtExit = true;
    }
    kernel = new zKernelServer;
    kernel->AddModule("zfuzzfileserver", zfuzzfileserver_init, zfuzzfileserver_new);
    if (!Verbose())
    {
        quiet = new zLogHandler;
        kernel->SetLogHandler(quiet);
    }
    if (fileServerClass)
    {
        kernel->ReplaceFileServer(fileServerClass);
    }
}

void ShutKernel()
{
    if (quiet)
    {
        // back to the kernel's own handler, so the kernel shuts down as it always does
        kernel->SetLogHandler(nullptr);
    }
    delete kernel;
    delete quiet;
    kernel = nullptr;
    quiet = nullptr;
}

#ifdef BRINHOLT_FUZZ
jmp_buf stopJump;
bool guarding = false;
// the input's engine is Kept: its stops unwind (see StopInput)
bool unwindStops = false;

// what a stop of a Kept engine's input throws; only RunGuarded catches it
struct Stopped
{
};
// a Stopped is on its way to RunGuarded
bool stopThrown = false;

// A stop inside a destructor cannot unwind (a destructor throws nothing: the runtime ends the
// program instead). The runtime calls this then, with the frames still in place: they are
// abandoned as a jump abandons them, and the kernel, stopped while taking an object apart, is
// made anew for the next input. Anything else that ends the program still ends it.
std::terminate_handler programTerminate = nullptr;

[[noreturn]] void TerminateOrJump()
{
    if (guarding && stopThrown)
    {
        stopThrown = false;
        renew = true;
        longjmp(stopJump, 1);
    }
    if (programTerminate)
    {
        programTerminate();
    }
    abort();
}

[[noreturn]] void StopInput()
{
    if (Verbose())
    {
        fprintf(stderr, "fuzz: the engine stopped the input\n");
    }
    if (!guarding)
    {
        // a stop outside a harness's work (start-up, tear-down): nowhere to go back to
        abort();
    }
    if (unwindStops)
    {
        // The engine itself never throws; this is the harness's own way back. A Kept kernel
        // lives on through millions of stopped inputs, and a jump would leave every string
        // and array of the abandoned frames behind each time (about a kilobyte an input, many
        // gigabytes an hour); unwinding frees them on the way.
        stopThrown = true;
        throw Stopped();
    }
    longjmp(stopJump, 1);
}
#endif

std::string folder;

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

volatile uint8_t sink;
}

Engine::Engine(Lifetime lifetime, const char* fileServerClass) : lifetime(lifetime)
{
    if (kernel && (Fresh == lifetime || renew || (spoiled && Kept != lifetime)))
    {
        ShutKernel();
    }
    spoiled = false;
    renew = false;
#ifdef BRINHOLT_FUZZ
    unwindStops = (Kept == lifetime);
#endif
    if (!kernel)
    {
        StartKernel(fileServerClass);
    }
}

Engine::~Engine()
{
    if (Fresh == this->lifetime)
    {
        ShutKernel();
    }
    else if (Kept == this->lifetime && spoiled)
    {
        // the files the stopped reader held open; the harness gave back its own objects
        MemoryFile::ReleaseAll();
    }
}

zKernelServer* Engine::Kernel() const
{
    return kernel;
}

void RenewKernel()
{
    renew = true;
}

bool RunGuarded(void (*work)(void*), void* context)
{
#ifdef BRINHOLT_FUZZ
    // setjmp's frame is this one: the jump lands here with work's frames abandoned (what they
    // held is left behind, as a stopped program leaves it); a Kept engine's stop unwinds to
    // here instead
    zFuzzStopHandler = StopInput;
    if (!programTerminate)
    {
        programTerminate = std::set_terminate(TerminateOrJump);
    }
    guarding = true;
    stopThrown = false;
    if (setjmp(stopJump))
    {
        guarding = false;
        spoiled = true;
        return false;
    }
    try
    {
        work(context);
    }
    catch (const Stopped&)
    {
        stopThrown = false;
        guarding = false;
        spoiled = true;
        return false;
    }
    guarding = false;
    return true;
#else
    work(context);
    return true;
#endif
}

const std::string& Folder()
{
    if (folder.empty())
    {
        const char* tmp = getenv("TMPDIR");
        std::string base = std::string(tmp && *tmp ? tmp : "/tmp") + "/brinholt-fuzz-XXXXXX";
        if (!mkdtemp(base.data()))
        {
            perror("fuzz: cannot make a folder for the inputs");
            abort();
        }
        folder = base + "/";
        atexit(RemoveFolder);
    }
    return folder;
}

std::string WriteInput(const uint8_t* data, size_t size, const char* name)
{
    const std::string path = Folder() + name;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f || (size > 0 && fwrite(data, 1, size, f) != size) || 0 != fclose(f))
    {
        perror("fuzz: cannot write the input");
        abort();
    }
    return path;
}

std::string ServeInput(const uint8_t* data, size_t size, const char* name)
{
    const std::string path = Folder() + name;
    MemoryFile::Serve(path.c_str(), data, size);
    return path;
}

void Consume(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint8_t x = 0;
    for (size_t i = 0; i < size; i++)
    {
        x ^= bytes[i];
    }
    sink = x;
}
}
