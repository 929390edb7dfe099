// Lists and text views on the graphics server, an off-screen window of 1024 x 768 over the built
// data folder. "TextViewTake2000Lines" opens the sample's console window and appends 2,000
// lines to its text view (each a clone of the template line, measured and laid out), then
// closes it. "TextViewScrollFrame" is one frame of that console holding 2,000 lines while its
// scroll bar moves every frame: the UI's Trigger (the items moved) and Render (the scene's UI
// pass draws what shows). "ListLayout1000Items" lays out a list of 1,000 labels from its first
// item, as after a change at its top.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ui/list.h"
#include "ui/textview.h"
#include "ui/window.h"
#include "uiscreen.h"

namespace
{
constexpr int Lines = 2000;
constexpr int Items = 1000;

class ListScreen : public benchsupport::UiScreen
{
public:
    ListScreen() : UiScreen("lists")
    {
        // the sample's console and its parts, and a window of one long list built from them
        const std::filesystem::path gui = std::filesystem::path(this->folder) / "gui";
        std::filesystem::create_directories(gui);
        for (const char* name : {"uiparts.tcl", "console.z2"})
        {
            std::filesystem::copy_file(std::filesystem::path(BRINHOLT_DATA_DIR "/export/gfxlib/gui") / name,
                                       gui / name);
        }
        std::ofstream out(gui / "longlist.z2");
        out << "# $parser:ztclserver$ $class:ztransformnode$\n"
               "source gfxlib:gui/uiparts.tcl\n"
               ".setstringattr ysGui true\n.setstringattr ysGuiType Canvas\n.setlocalbox 0 0 0 2 1.5 0.01\n"
               "new ztransformnode items\nsel items\n.setstringattr ysGui true\n.setstringattr ysGuiType List\n"
               ".setlocalbox 0 0 0 1.3 1.4 0.01\n"
               "uiVSlider scroll 1.25 0 0.01 2.6\n"
               "uiLabel area 0 0 0 2.4 2.6 0.12 0.1 0.09 1\n";
        for (int i = 0; i < Items; i++)
        {
            out << "uiLabel item" << i << " 0 0 0.01 2.3 0.1 0.3 0.25 0.2 1\n";
        }
        out << "sel ..\n";
    }

    UI::Element* Open(Ptr<UI::Window>& window, const char* resource, const char* element)
    {
        window = UI::Window::Create();
        window->SetResourceName(resource);
        window->Open();
        return window->GetCanvas()->FindChildElement(element);
    }

    void AppendLines(UI::TextView* view)
    {
        for (int i = 0; i < Lines; i++)
        {
            view->AppendText("Tobin looks at the rusty garden gate; Mara says it has been stuck since the storm.",
                             "");
        }
    }
};

void BM_TextViewTake2000Lines(benchmark::State& state)
{
    ListScreen screen;
    for (auto _ : state)
    {
        Ptr<UI::Window> window;
        auto* view = static_cast<UI::TextView*>(screen.Open(window, "gui/console", "output"));
        screen.AppendLines(view);
        screen.ui->Render();
        window->Close();
    }
    state.counters["lines"] = Lines;
}

void BM_TextViewScrollFrame(benchmark::State& state)
{
    ListScreen screen;
    Ptr<UI::Window> window;
    auto* view = static_cast<UI::TextView*>(screen.Open(window, "gui/console", "output"));
    screen.AppendLines(view);
    screen.Frame();
    screen.Frame();
    UI::Slider* slider = view->GetSlider();
    const float end = view->GetContentSize() - view->GetPageSize();
    float value = 0.0f;
    for (auto _ : state)
    {
        value += 0.01f;
        if (value > end)
        {
            value = 0.0f;
        }
        slider->SetValue(value);
        screen.Frame();
    }
    window->Close();
    state.counters["lines"] = Lines;
}

void BM_ListLayout1000Items(benchmark::State& state)
{
    ListScreen screen;
    Ptr<UI::Window> window;
    auto* list = static_cast<UI::List*>(screen.Open(window, "gui/longlist", "items"));
    list->OnRender();
    for (auto _ : state)
    {
        list->SetLayoutDirty(0);
        list->OnRender();
    }
    window->Close();
    state.counters["items"] = Items;
}
}

BENCHMARK(BM_TextViewTake2000Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextViewScrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListLayout1000Items)->Unit(benchmark::kMillisecond);
