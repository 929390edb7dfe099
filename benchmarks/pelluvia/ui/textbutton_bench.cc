// A window of 100 text buttons (10 columns of 10) on the graphics server, an off-screen window
// of 1024 x 768 opened from the built data folder. "Create" opens the window (the resource is
// loaded once and shared) and runs its first UI frame, in which every button draws its caption
// into the texture of each of its four states, then closes it. "Frame" is one frame of the
// open window: the UI's Trigger and Render and the scene server's frame through the render
// path, whose UI pass draws the buttons.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "foundation/server.h"
#include "graphics/server.h"
#include "input2/inputserver.h"
#include "kernel/zkernelserver.h"
#include "mathlib/matrix44.h"
#include "scene/zsceneserver.h"
#include "support/benchfolder.h"
#include "ui/server.h"
#include "ui/window.h"

namespace
{
constexpr int Columns = 10;
constexpr int Rows = 10;

// one text button's node with its four state shapes
void WriteButton(std::ofstream& out, int index)
{
    const float x = -1.8f + 0.4f * float(index % Columns);
    const float y = 1.35f - 0.3f * float(index / Columns);
    out << "new ztransformnode b" << index << "\nsel b" << index << "\n"
        << ".setstringattr ysGui true\n.setstringattr ysGuiType TextButton\n"
        << ".setstringattr ysGuiEvent b" << index << "\n"
        << ".setstringattr ysGuiText \"Button " << index << "\"\n"
        << ".setboolattr ysGuiLocalize false\n.setboolattr ysGuiWordBreak false\n"
        << ".setboolattr ysGuiShowBackground true\n.setstringattr ysGuiTypeFace Arial\n"
        << ".setstringattr ysGuiFilePath \"\"\n.setintattr ysGuiHeight 16\n.setstringattr ysGuiWeight Normal\n"
        << ".setboolattr ysGuiItalic false\n.setboolattr ysGuiUnderline false\n"
        << ".setboolattr ysGuiAntiAliased true\n.setstringattr ysGuiHAlignment Center\n"
        << ".setstringattr ysGuiVAlignment VCenter\n"
        << ".setvector4attr ysGuiColorNormal 1 1 1 1\n.setvector4attr ysGuiColorPressed 1 1 0 1\n"
        << ".setvector4attr ysGuiColorMouseOver 0 1 1 1\n.setvector4attr ysGuiColorDisabled 0.5 0.5 0.5 1\n"
        << ".setfloatattr ysGuiAlpha 1\n"
        << ".setposition " << x << " " << y << " 0.01\n.setscale 0.36 0.24 1\n"
        << ".setlocalbox 0 0 0 0.5 0.5 0.01\n";
    for (const char* state : {"normal", "pressed", "mouseover", "disabled"})
    {
        out << "new ztransformnode " << state << "\nsel " << state << "\n.setlocalbox 0 0 0 0.5 0.5 0.01\n"
            << "new zshapenode shape\nsel shape\n.setlocalbox 0 0 0 0.5 0.5 0.01\n"
            << ".settexture DiffMap0 textures:system/white.dds\n.setvector MatDiffuse 0.3 0.2 0.1 1\n"
            << ".setvector MatEmissive 0 0 0 0\n.setfloat MatTransparency 1\n"
            << ".setshader uitext\n.setmesh meshes:uiquad.z3d2\nsel ..\nsel ..\n";
    }
    out << "sel ..\n";
}

class ButtonScreen
{
public:
    ButtonScreen() :
        foundation("Quayside", "Brinholt", "bin:bench")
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
        this->input = Input2::InputServer::Create();
        this->input->Open();
        this->ui = UI::Server::Create();
        this->ui->Open();

        const std::string folder = benchsupport::MakeBenchFolder("textbuttons");
        std::ofstream out(folder + "/buttons.z2");
        out << "# $parser:ztclserver$ $class:ztransformnode$\n"
               ".setstringattr ysGui true\n.setstringattr ysGuiType Canvas\n.setlocalbox 0 0 0 2 1.5 0.01\n";
        for (int i = 0; i < Columns * Rows; i++)
        {
            WriteButton(out, i);
        }
        out.close();
        zFileServer2::Instance()->SetAssign("gfxlib", (folder + "/").c_str());
        zFileServer2::Instance()->SetAssign("meshes", BRINHOLT_DATA_DIR "/export/meshes/");
        zFileServer2::Instance()->SetAssign("textures", BRINHOLT_DATA_DIR "/export/textures/");
        this->window = UI::Window::Create();
        this->window->SetResourceName("buttons");
    }

    ~ButtonScreen()
    {
        if (this->window->IsOpen())
        {
            this->window->Close();
        }
        this->window = nullptr;
        this->ui->Close();
        this->ui = nullptr;
        this->input->Close();
        this->input = nullptr;
        this->server->Close();
        this->server = nullptr;
        this->foundation.Close();
    }

    // the UI's frame and the scene's
    void Frame()
    {
        this->ui->Trigger();
        zSceneServer* scene = zSceneServer::Instance();
        if (scene->BeginScene(matrix44()))
        {
            this->ui->Render();
            scene->EndScene();
            scene->RenderScene();
            scene->PresentScene();
        }
    }

    benchsupport::QuietLog log;
    Foundation::Server foundation;
    Ptr<Graphics::Server> server;
    Ptr<Input2::InputServer> input;
    Ptr<UI::Server> ui;
    Ptr<UI::Window> window;
};

void BM_Create100TextButtons(benchmark::State& state)
{
    ButtonScreen screen;
    for (auto _ : state)
    {
        screen.window->Open();
        // the first frame draws the 400 captions
        screen.ui->Trigger();
        screen.window->Close();
    }
    state.counters["buttons"] = Columns * Rows;
}

void BM_Frame100TextButtons(benchmark::State& state)
{
    ButtonScreen screen;
    screen.window->Open();
    screen.Frame();
    screen.Frame();
    for (auto _ : state)
    {
        screen.Frame();
    }
    state.counters["buttons"] = Columns * Rows;
}
}

BENCHMARK(BM_Create100TextButtons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame100TextButtons)->Unit(benchmark::kMillisecond);
