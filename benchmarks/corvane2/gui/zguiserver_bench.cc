// A screen of 200 widgets of the sample skin drawn per frame (640 x 480, llvmpipe when
// headless): 20 top-level windows with nine child windows each, every one drawing its brush.
// "Frame" is one GUI frame (the input routing and frame updates of Trigger, then Render into
// the back buffer, ended with a fence); "Render" is Render alone without waiting for the
// device, the CPU cost of building the brush batch. The counter "draw_calls" is the number of
// batches the GUI issued in a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "gui/zguiwindow.h"
#include "samplegui.h"
#include "support/gpufence.h"

namespace
{
const int TopWindows = 20;
const int ChildWindows = 9;

struct Screen : benchsupport::SampleGui
{
    Screen()
    {
        for (int i = 0; i < TopWindows; i++)
        {
            const float x = float(i % 5) * 0.2f;
            const float y = float(i / 5) * 0.25f;
            zGuiWindow* top = this->gui->NewWindow("zguiwindow", true);
            top->SetRect(rectangle(vector2(x, y), vector2(x + 0.19f, y + 0.24f)));
            top->SetDefaultBrush("window");
            for (int k = 0; k < ChildWindows; k++)
            {
                this->ks.PushCwd(top);
                zGuiWindow* child = static_cast<zGuiWindow*>(
                    this->ks.New("zguiwindow", ("button" + std::to_string(k)).c_str()));
                this->ks.PopCwd();
                const float cx = 0.01f + float(k % 3) * 0.06f;
                const float cy = 0.01f + float(k / 3) * 0.075f;
                child->SetRect(rectangle(vector2(cx, cy), vector2(cx + 0.05f, cy + 0.06f)));
                child->SetDefaultBrush(k % 2 ? "button_n" : "button_h");
                child->Show();
            }
        }
    }

    void Fence() { benchsupport::WaitForDevice(this->gfx); }
};

void BM_GuiFrame(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state)
    {
        screen.gui->Trigger();
        screen.Render();
        screen.Fence();
    }
    state.counters["draw_calls"] = screen.gui->GetNumDrawCalls();
    state.counters["widgets"] = TopWindows * (1 + ChildWindows);
}
BENCHMARK(BM_GuiFrame)->Unit(benchmark::kMillisecond);

void BM_GuiRender(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state)
    {
        screen.Render();
    }
    screen.Fence();
    state.counters["draw_calls"] = screen.gui->GetNumDrawCalls();
}
BENCHMARK(BM_GuiRender)->Unit(benchmark::kMicrosecond);
}
