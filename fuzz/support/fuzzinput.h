#pragma once
//------------------------------------------------------------------------------
//  What every fuzz harness of the engine's file readers shares.
//
//  A harness defines LLVMFuzzerTestOneInput and does its work inside
//  fuzz::Run. In the fuzz build (make fuzz, BRINHOLT_FUZZ) the engine's one
//  failure path (FatalError, which assertions end in too) jumps back there: a
//  deliberate stop is the engine's answer to an input, so the input ends
//  quietly and is not kept in the corpus. In the ordinary build the same
//  harness is fed by a plain main over the seed files and reproducers, and a
//  stop ends the program as it would in the game: a replayed file that stops
//  the engine fails its test.
//
//  Readers read through the file server, so each input is written to a file
//  in a folder of the process's own (removed at exit).
//------------------------------------------------------------------------------
#include <cstddef>
#include <cstdint>
#include <string>

class zKernelServer;
class zLogHandler;

namespace fuzz
{
// A kernel server for one input, with a log handler that drops every line (a fuzz run
// would otherwise spend its time printing); FUZZ_VERBOSE=1 in the environment keeps the
// engine's own output. fileServerClass replaces the plain file server when given
// ("zfuzzfileserver", which serves inputs from memory, is always known).
//
// A Fresh engine is made for the input and shut down after it: for harnesses whose inputs
// leave objects, mounts or resources behind. A Shared one is the kernel of the previous
// input, made anew only after an input the engine stopped: for readers that leave nothing
// in the kernel, so that the fuzzer does not spend its time starting kernels. A Kept one
// stays even after a stop, for readers whose stop leaves nothing behind but what the harness
// gives back itself and the file objects of "zfuzzfileserver", which the engine releases
// after a stopped input: starting a kernel costs far more than reading a file, and inputs
// that a reader stops on are most of what a fuzzer makes. A Kept engine's stops unwind the
// reader's frames (their strings and arrays are freed) instead of abandoning them, so that
// the process does not grow with every stopped input.
class Engine
{
public:
    enum Lifetime
    {
        Fresh,
        Shared,
        Kept,
    };
    explicit Engine(Lifetime lifetime, const char* fileServerClass = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    zKernelServer* Kernel() const;

private:
    Lifetime lifetime;
};

// The kernel is shut down and made anew for the next input, whatever its lifetime: for a harness
// whose kept kernel an input may have changed beyond what the harness gives back.
void RenewKernel();

// Runs work; true when it ran to its end, false when the engine stopped it (fuzz build only).
bool RunGuarded(void (*work)(void*), void* context);

// What LLVMFuzzerTestOneInput returns: 0 for an input that ran through, -1 (not kept in the
// corpus) for one the engine stopped.
template<class WORK> int Run(WORK&& work)
{
    return RunGuarded([](void* c) { (*static_cast<WORK*>(c))(); }, &work) ? 0 : -1;
}

// Writes the bytes to a file of that name in the process's fuzz folder; its native path.
std::string WriteInput(const uint8_t* data, size_t size, const char* name);

// The native path of a file of that name in the process's fuzz folder, which the file objects
// of "zfuzzfileserver" read from the bytes themselves (not copied: valid for this input only).
std::string ServeInput(const uint8_t* data, size_t size, const char* name);

// The process's fuzz folder (made on first use), with a trailing "/".
const std::string& Folder();

// A value the compiler cannot drop: a harness folds what a reader handed out into it, so
// every byte the reader points at is read (and checked by the address checks).
void Consume(const void* data, size_t size);
}
