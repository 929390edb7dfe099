// Script-command dispatch by FourCC and by name, and path lookups in the object tree.
#include "kernel/zkernelserver.h"

#include <benchmark/benchmark.h>

#include <cstdio>

#include "kernel/zcmd.h"
#include "kernel/zenv.h"

namespace
{
// A kernel with a populated tree: 16 siblings on each of four levels below the root.
class Kernel
{
public:
    Kernel()
    {
        char path[128];
        for (int i = 0; i < 16; i++)
        {
            for (int j = 0; j < 16; j++)
            {
                snprintf(path, sizeof(path), "/level%d/sub%d/leaf%d/value%d", i % 4, j, i, j);
                this->ks.New("zenv", path);
            }
        }
        this->env = static_cast<zEnv*>(this->ks.New("zenv", "/level3/sub15/leaf15/value15"));
        this->env->SetI(42);
    }

    zKernelServer ks;
    zEnv* env = nullptr;
};

// One call of an "i_..._v" command as a script server makes it, with the prototype found.
int CallGetI(zEnv* env, zCmdProto* proto)
{
    zCmd* cmd = proto->NewCmd();
    env->Dispatch(cmd);
    const int value = cmd->Out()->GetI();
    proto->RelCmd(cmd);
    return value;
}

void BM_DispatchByFourCC(benchmark::State& state)
{
    Kernel kernel;
    zClass* cl = kernel.env->GetClass();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(CallGetI(kernel.env, cl->FindCmdById(FourCC("GETI"))));
    }
}
BENCHMARK(BM_DispatchByFourCC);

// an inherited command: found in the same table by FourCC, in the super class's list by name
void BM_DispatchInheritedByFourCC(benchmark::State& state)
{
    Kernel kernel;
    zClass* cl = kernel.env->GetClass();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(CallGetI(kernel.env, cl->FindCmdById(FourCC("GRCT"))));
    }
}
BENCHMARK(BM_DispatchInheritedByFourCC);

void BM_DispatchByName(benchmark::State& state)
{
    Kernel kernel;
    zClass* cl = kernel.env->GetClass();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(CallGetI(kernel.env, cl->FindCmdByName("geti")));
    }
}
BENCHMARK(BM_DispatchByName);

void BM_DispatchInheritedByName(benchmark::State& state)
{
    Kernel kernel;
    zClass* cl = kernel.env->GetClass();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(CallGetI(kernel.env, cl->FindCmdByName("getrefcount")));
    }
}
BENCHMARK(BM_DispatchInheritedByName);

// a four-level absolute path, its object the last of 16 siblings on the two lower levels
void BM_Lookup4Levels(benchmark::State& state)
{
    Kernel kernel;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(kernel.ks.Lookup("/level3/sub15/leaf15/value15"));
    }
}
BENCHMARK(BM_Lookup4Levels);

void BM_Lookup4LevelsRelative(benchmark::State& state)
{
    Kernel kernel;
    kernel.ks.SetCwd(kernel.ks.Lookup("/level3"));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(kernel.ks.Lookup("sub15/leaf15/./value15"));
    }
}
BENCHMARK(BM_Lookup4LevelsRelative);
}
