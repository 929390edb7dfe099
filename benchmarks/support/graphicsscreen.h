#pragma once
// What the benchmarks that draw share: the framework's foundation and graphics servers on an
// off-screen window of 1024 x 768, opened from the built data folder ("home:" and its scripts),
// with the engine's log kept quiet. Closed in the reverse order.
#include <cstdlib>

#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "foundation/server.h"
#include "graphics/server.h"
#include "kernel/zkernelserver.h"
#include "support/benchfolder.h"

namespace benchsupport
{
class GraphicsScreen
{
public:
    GraphicsScreen() : foundation("Quayside", "Brinholt", "bin:bench")
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        this->foundation.GetKernelServer()->SetLogHandler(&this->log);
        zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR "/");
        this->foundation.SetScriptDirectory("home:export/scripts/");
        this->foundation.Open();
        this->server = Graphics::Server::Create();
        zDisplayMode2 mode;
        mode.SetType(zDisplayMode2::Windowed);
        mode.SetWidth(1024);
        mode.SetHeight(768);
        mode.SetVerticalSync(false);
        this->server->SetDisplayMode(mode);
        this->server->Open();
    }

    ~GraphicsScreen()
    {
        this->server->Close();
        this->server = nullptr;
        this->foundation.Close();
    }

    QuietLog log;
    Foundation::Server foundation;
    Ptr<Graphics::Server> server;
};
}
