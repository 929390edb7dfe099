#pragma once
// The UI server open on the framework input, with "gfxlib:" and "data:" in folders of the
// test's own, and a window whose area is a rectangle and which logs what reaches it.
#include "input2fixture.h"

#include <string>

#include "mathlib/rectangle.h"
#include "ui/server.h"
#include "ui/window.h"

namespace uitest
{
// A window covering a rectangle of the screen (0 to 1), logging into input2test::Log().
class AreaWindow : public UI::Window
{
public:
    AreaWindow(const std::string& name, const rectangle& area) : name(name), area(area) {}

    void OnFrame() override;
    bool Inside(const vector2& pos) override;
    bool HandleInput(const Input2::InputEvent& inputEvent) override;

    std::string name;
    rectangle area;
    bool takesInput = false;
    // called from OnFrame once, then cleared
    void (*onceHook)(AreaWindow* self) = nullptr;
};

class UiTest : public input2test::Input2Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // writes "gfxlib:<name>.z2", an object script of one transform node
    void WriteResource(const std::string& name);
    // writes "data:<name>"
    void WriteData(const std::string& name, const std::string& text);
    // a window of the area, held by the test, resource "gui/test"
    AreaWindow* NewWindow(const std::string& name, const rectangle& area);

    Ptr<UI::Server> ui;
    std::string gfxlibDir;
    std::string dataDir;
    std::vector<Ptr<AreaWindow>> windows;
};
}
