// A text view of 10,000 lines, scrolled by one line and drawn every frame (640 x 480, llvmpipe
// when headless), with the sample skin and its "GuiSmall" font. "ScrollAndFrame" is one GUI
// frame with a scroll step: LineDown (or back to the top at the end), the input routing and
// frame updates of Trigger, then Render into the back buffer, ended with a fence.
#include <benchmark/benchmark.h>

#include <string>

#include "gui/zguiskin.h"
#include "gui/zguitextview.h"
#include "gui/zguiwindow.h"
#include "samplegui.h"
#include "support/gpufence.h"

namespace
{
const int Lines = 10000;

struct Screen : benchsupport::SampleGui
{
    Screen()
    {
        // the scroll bar's images: any part of the sample sheet does for a measurement
        zGuiSkin* skin = this->gui->GetSkin();
        const char* sliderBrushes[] = {"arrowup_n", "arrowup_p", "arrowup_h", "arrowdown_n", "arrowdown_p",
                                       "arrowdown_h", "sliderknobvert_n", "sliderknobvert_p", "sliderknobvert_h",
                                       "slidervert_bg"};
        for (const char* name : sliderBrushes)
        {
            skin->AddBrush(name, "skin", vector2(0.0f, 0.0f), vector2(16.0f, 16.0f), vector4(1.0f, 1.0f, 1.0f, 1.0f));
        }
        zGuiWindow* window = this->gui->NewWindow("zguiwindow", true);
        window->SetRect(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
        this->ks.PushCwd(window);
        this->view = static_cast<zGuiTextView*>(this->ks.New("zguitextview", "view"));
        this->ks.PopCwd();
        this->view->SetRect(rectangle(vector2(0.05f, 0.05f), vector2(0.95f, 0.95f)));
        this->view->SetSelectionEnabled(true);
        this->view->SetHighlightBrush("button_h");
        for (int i = 0; i < Lines; i++)
        {
            this->view->AppendLine(("line " + std::to_string(i) + ": the quick brown fox jumps over the lazy dog").c_str());
        }
        this->view->Show();
    }

    void Scroll()
    {
        if (this->view->GetLineOffset() + this->view->GetNumVisibleLines() >= Lines)
        {
            this->view->SetLineOffset(0);
        }
        else
        {
            this->view->LineDown(1);
        }
        this->view->SetSelectionIndex(this->view->GetLineOffset() + 1);
    }

    zGuiTextView* view = nullptr;
};

void BM_TextViewScrollAndFrame(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state)
    {
        screen.Scroll();
        screen.gui->Trigger();
        screen.Render();
        benchsupport::WaitForDevice(screen.gfx);
    }
    state.counters["visible_lines"] = screen.view->GetNumVisibleLines();
}
BENCHMARK(BM_TextViewScrollAndFrame)->Unit(benchmark::kMillisecond);
}
