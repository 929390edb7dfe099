#include "fakexactserver.h"

#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"

z_implement_class(zfakexactsound, audiomanagertest::FakeSound, "zxactsound3", nullptr)
z_implement_class(zfakexactsoundserver, audiomanagertest::FakeServer, "zxactsoundserver3", nullptr)

namespace audiomanagertest
{
std::vector<std::string> EngineLog;
FakeSound* LastMade = nullptr;

const std::map<std::string, Cue>& Cues()
{
    static const std::map<std::string, Cue> cues = {
        {"bell", {250.0f, 0}},       {"sea_loop", {400.0f, 255}}, {"theme", {600.0f, 0}},
        {"line", {1200.0f, 0}},      {"hum", {300.0f, 255}},      {"kapiteljingle", {500.0f, 255}},
        {"Title Theme", {900.0f, 0}}, {"pickup_axt", {100.0f, 0}}, {"d_k00_hollisdane_hotspot_2", {700.0f, 0}},
        {"speech", {3000.0f, 0}},
    };
    return cues;
}

void AddFakeXactModules(zKernelServer* ks)
{
    // The names must match those given to New and NewResource, and be registered before either
    // call.
    ks->AddModule("zfakexactsound", zfakexactsound_init, zfakexactsound_new);
    ks->AddModule("zfakexactsoundserver", zfakexactsoundserver_init, zfakexactsoundserver_new);
}
}
