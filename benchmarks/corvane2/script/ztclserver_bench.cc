// A hundred thousand engine commands called from Tcl (through the "unknown" dispatch of the
// Tcl script server) against the same number of bare Tcl commands doing the same work.
#include "script/ztclserver.h"

#include <benchmark/benchmark.h>

#include "support/ratiomain.h"
#include <tcl.h>

#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"

namespace
{
constexpr int NumCalls = 100000;

class Engine
{
public:
    Engine()
    {
        this->tcl = static_cast<zTclServer*>(this->ks.New("ztclserver", "/sys/servers/script"));
        this->env = static_cast<zEnv*>(this->ks.New("zenv", "/bench/value"));
        this->env->SetI(0);
        // the bare command does what "seti" does, with no engine dispatch around it
        Tcl_CreateObjCommand(this->tcl->GetInterp(), "bareseti", BareSetI, this->env, nullptr);
    }

    static int BareSetI(ClientData cd, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
    {
        int value;
        if ((objc != 2) || (TCL_OK != Tcl_GetIntFromObj(interp, objv[1], &value)))
        {
            return TCL_ERROR;
        }
        static_cast<zEnv*>(cd)->SetI(value);
        return TCL_OK;
    }

    // the loop is a procedure, compiled once, so the commands it calls dominate its time
    void Define(const char* body)
    {
        char script[256];
        snprintf(script, sizeof(script), "proc loop {} { for {set i 0} {$i < %d} {incr i} { %s } }",
                 NumCalls, body);
        this->Run(script);
    }

    void Run(const char* script)
    {
        zString result;
        if (!this->tcl->Run(script, result))
        {
            FatalError("benchmark script failed: %s\n", result.Get());
        }
    }

    zKernelServer ks;
    zTclServer* tcl = nullptr;
    zEnv* env = nullptr;
};

void Run(benchmark::State& state, const char* body, const char* setup = nullptr)
{
    Engine engine;
    if (setup)
    {
        engine.Run(setup);
    }
    engine.Define(body);
    for (auto _ : state)
    {
        engine.Run("loop");
    }
    benchmark::DoNotOptimize(engine.env->GetI());
    state.SetItemsProcessed(state.iterations() * NumCalls);
}

void BM_EngineCommandByPath(benchmark::State& state)
{
    Run(state, "/bench/value.seti $i");
}

void BM_EngineCommandOnCurrentObject(benchmark::State& state)
{
    Run(state, ".seti $i", "sel /bench/value");
}

void BM_BareTclCommand(benchmark::State& state)
{
    Run(state, "bareseti $i");
}

void BM_BareTclBuiltIn(benchmark::State& state)
{
    Run(state, "set x $i");
}
}

BENCHMARK(BM_EngineCommandByPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineCommandOnCurrentObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTclCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTclBuiltIn)->Unit(benchmark::kMillisecond);

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS(
    {"engine command from Tcl by path vs bare C command", "BM_EngineCommandByPath", "BM_BareTclCommand",
     benchratio::Slower, 2.0},
    {"engine command on the current object vs bare C command", "BM_EngineCommandOnCurrentObject",
     "BM_BareTclCommand", benchratio::Slower, 2.0})
