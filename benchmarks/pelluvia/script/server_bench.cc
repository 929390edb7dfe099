// A hundred thousand framework commands called from Tcl (the script server joins the words
// into a command text, parses it and calls Execute) against the same number of bare Tcl
// commands doing the same work: read one named integer and store it.
#include "script/server.h"

#include <benchmark/benchmark.h>

#include "support/benchfolder.h"
#include "support/ratiomain.h"
#include <tcl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "foundation/server.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zloghandler.h"
#include "script/command.h"
#include "script/ztclserver.h"

namespace Bench
{
// stores the argument "value"
class SetValue : public Script::Command
{
    FOUNDATION_DECLARE_CLASS(SetValue);

public:
    bool Execute(const Util::CmdLineArgs& args) override
    {
        this->value = args.GetIntArg("value");
        return true;
    }
    int value = 0;
};
}
FOUNDATION_IMPLEMENT_CLASS(Bench::SetValue, "Bench::SetValue", Script::Command);

namespace
{
constexpr int NumCalls = 100000;

class Engine
{
public:
    Engine() :
        home(benchsupport::MakeBenchFolder("script")),
        foundation("Quayside", "Brinholt", "bin:bench")
    {
        this->foundation.GetKernelServer()->SetLogHandler(&this->log);
        zFileServer2::Instance()->SetAssign("home", (this->home + "/").c_str());
        this->foundation.Open();
        this->server = Script::Server::Create();
        this->server->Open();
        this->cmd = Bench::SetValue::Create();
        this->server->RegisterCommand(this->cmd);
        this->tcl = static_cast<zTclServer*>(this->foundation.GetScriptServer());
        Tcl_CreateObjCommand(this->tcl->GetInterp(), "bareset", BareSet, &this->bareValue, nullptr);
    }

    ~Engine()
    {
        Tcl_DeleteCommand(this->tcl->GetInterp(), "bareset");
        this->server->Close();
        this->server = nullptr;
        this->cmd = nullptr;
        this->foundation.Close();
    }

    // the bare command reads the same name/value pair, with no command text around it
    static int BareSet(ClientData cd, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
    {
        int value;
        if ((objc != 3) || (0 != strcmp(Tcl_GetString(objv[1]), "value")) ||
            (TCL_OK != Tcl_GetIntFromObj(interp, objv[2], &value)))
        {
            return TCL_ERROR;
        }
        *static_cast<int*>(cd) = value;
        return TCL_OK;
    }

    // the loop is a procedure, compiled once, so the commands it calls dominate its time
    void Define(const char* body)
    {
        char script[256];
        snprintf(script, sizeof(script), "proc loop {} { for {set i 0} {$i < %d} {incr i} { %s } }", NumCalls,
                 body);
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

    benchsupport::QuietLog log;
    std::string home;
    Foundation::Server foundation;
    Ptr<Script::Server> server;
    Ptr<Bench::SetValue> cmd;
    zTclServer* tcl = nullptr;
    int bareValue = 0;
};

void Run(benchmark::State& state, const char* body)
{
    std::string folder;
    {
        Engine engine;
        folder = engine.home;
        engine.Define(body);
        for (auto _ : state)
        {
            engine.Run("loop");
        }
        benchmark::DoNotOptimize(engine.cmd->value + engine.bareValue);
        state.SetItemsProcessed(state.iterations() * NumCalls);
    }
    std::filesystem::remove_all(folder);
}

void BM_FrameworkCommand(benchmark::State& state)
{
    Run(state, "SetValue value $i");
}

void BM_BareTclCommand(benchmark::State& state)
{
    Run(state, "bareset value $i");
}
}

BENCHMARK(BM_FrameworkCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTclCommand)->Unit(benchmark::kMillisecond);

BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"framework command from Tcl vs bare C command", "BM_FrameworkCommand",
                                     "BM_BareTclCommand", benchratio::Slower, 2.0})
