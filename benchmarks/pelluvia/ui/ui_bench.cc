// The UI server's frame over 20 open windows of 50 elements each (a canvas with 10 frames of 4
// frames), on the engine without a device: the elements' own work, not the drawing. "Frame"
// is one UI frame as the input server drives it: a mouse move, a press and a release routed
// through the UI (no element takes them, so each one visits every element of every window),
// then Trigger (every element's frame) and Render (every element's node update). "Route",
// "Trigger" and "Render" measure the three parts alone.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "file/zfileserver2.h"
#include "gfx2/zd3d9server.h"
#include "gui/zguiserver.h"
#include "input/zinputserver.h"
#include "input2/inputserver.h"
#include "kernel/zkernelserver.h"
#include "script/ztclserver.h"
#include "support/benchfolder.h"
#include "ui/server.h"
#include "ui/window.h"

namespace
{
const int NumWindows = 20;
const int NumFrames = 10;
const int PartsPerFrame = 4;

struct Screen
{
    Screen()
    {
        const std::string folder = benchsupport::MakeBenchFolder("ui");
        this->ks = new zKernelServer;
        this->ks->SetLogHandler(&this->log);
        this->ks->New("zresourceserver", "/sys/servers/resource");
        this->ks->New("zd3d9server", "/sys/servers/gfx");
        zTclServer* tcl = static_cast<zTclServer*>(this->ks->New("ztclserver", "/sys/servers/script"));
        tcl->SetFailOnError(false);
        this->ks->New("zinputserver", "/sys/servers/input");
        this->ks->New("zguiserver", "/sys/servers/gui");
        this->input = Input2::InputServer::Create();
        this->input->Open();
        zFileServer2::Instance()->SetAssign("gfxlib", (folder + "/").c_str());
        this->ui = UI::Server::Create();
        this->ui->Open();
        for (int w = 0; w < NumWindows; w++)
        {
            const std::string name = "window" + std::to_string(w);
            WriteWindow(folder + "/" + name + ".z2", w);
            Ptr<UI::Window> window = UI::Window::Create();
            window->SetResourceName(name.c_str());
            window->Open();
            this->windows[w] = window;
        }
    }

    ~Screen()
    {
        for (Ptr<UI::Window>& w : this->windows)
        {
            w->Close();
            w = nullptr;
        }
        this->ui->Close();
        this->ui = nullptr;
        this->input->Close();
        this->input = nullptr;
        delete this->ks;
    }

    // a small window in a grid of 5 by 4, its frames in a column, each with a row of parts
    static void WriteWindow(const std::string& path, int index)
    {
        std::ofstream out(path);
        out << "# $parser:ztclserver$ $class:ztransformnode$\n"
               ".setstringattr ysGui true\n.setstringattr ysGuiType Canvas\n";
        out << ".setposition " << (-1.6f + 0.8f * float(index % 5)) << " " << (1.1f - 0.75f * float(index / 5))
            << " 0\n.setlocalbox 0 0 0 0.38 0.36 0.01\n";
        for (int f = 0; f < NumFrames; f++)
        {
            out << "new ztransformnode frame" << f << "\nsel frame" << f
                << "\n.setstringattr ysGui true\n.setstringattr ysGuiType Frame\n"
                << ".setposition 0 " << (0.3f - 0.066f * float(f)) << " 0\n.setlocalbox 0 0 0 0.36 0.03 0.01\n";
            for (int p = 0; p < PartsPerFrame; p++)
            {
                out << "new ztransformnode part" << p << "\nsel part" << p
                    << "\n.setstringattr ysGui true\n.setstringattr ysGuiType Frame\n"
                    << ".setposition " << (-0.27f + 0.18f * float(p)) << " 0 0\n.setlocalbox 0 0 0 0.08 0.03 0.01\nsel ..\n";
            }
            out << "sel ..\n";
        }
    }

    void Route()
    {
        Input2::InputEvent e;
        e.SetRelMousePos(vector2(0.55f, 0.4f));
        e.SetAbsMousePos(vector2(563.0f, 307.0f));
        e.SetButton(Input2::InputEvent::LeftButton);
        for (Input2::InputEvent::Type type :
             {Input2::InputEvent::MouseMove, Input2::InputEvent::MouseButtonDown, Input2::InputEvent::MouseButtonUp})
        {
            e.SetType(type);
            this->input->PutEvent(e);
        }
    }

    benchsupport::QuietLog log;
    zKernelServer* ks = nullptr;
    Ptr<Input2::InputServer> input;
    Ptr<UI::Server> ui;
    Ptr<UI::Window> windows[NumWindows];
};

void Count(benchmark::State& state)
{
    state.counters["elements"] = NumWindows * (1 + NumFrames * (1 + PartsPerFrame));
}

void BM_UiFrame(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state)
    {
        screen.Route();
        screen.ui->Trigger();
        screen.ui->Render();
    }
    Count(state);
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

void BM_UiRoute(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state)
    {
        screen.Route();
    }
    Count(state);
}
BENCHMARK(BM_UiRoute)->Unit(benchmark::kMicrosecond);

void BM_UiTrigger(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state)
    {
        screen.ui->Trigger();
    }
    Count(state);
}
BENCHMARK(BM_UiTrigger)->Unit(benchmark::kMicrosecond);

void BM_UiRender(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state)
    {
        screen.ui->Render();
    }
    Count(state);
}
BENCHMARK(BM_UiRender)->Unit(benchmark::kMicrosecond);
}
