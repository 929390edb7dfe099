// A window of 100 text buttons (10 columns of 10) on the graphics server, an off-screen window
// of 1024 x 768 opened from the built data folder. "Create" opens the window (the resource is
// loaded once and shared) and runs its first UI frame, in which every button draws its caption
// into the texture of each of its four states, then closes it. "Frame" is one frame of the
// open window: the UI's Trigger and Render and the scene server's frame through the render
// path, whose UI pass draws the buttons.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "ui/window.h"
#include "uiscreen.h"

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

class ButtonScreen : public benchsupport::UiScreen
{
public:
    ButtonScreen() : UiScreen("textbuttons")
    {
        std::ofstream out(this->folder + "/buttons.z2");
        out << "# $parser:ztclserver$ $class:ztransformnode$\n"
               ".setstringattr ysGui true\n.setstringattr ysGuiType Canvas\n.setlocalbox 0 0 0 2 1.5 0.01\n";
        for (int i = 0; i < Columns * Rows; i++)
        {
            WriteButton(out, i);
        }
        out.close();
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
    }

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
