#pragma once
// A GL GUI with a skin of its own for the compound widgets: arrows, slider track and knobs,
// menu and list brushes, each a distinct colour on one sheet, the "GuiSmall" font, and a
// focused full-screen window to put widgets in.
#include "guifixture.h"

#include <string>
#include <vector>

namespace guitest
{
class WidgetSkinTest : public GuiGlTest
{
protected:
    void SetUp() override;

    // a widget of the class under the window at r, not shown yet: its owner sets it up first
    zGuiWidget* NewInWindow(const char* className, const char* name, const rectangle& r);
    // shows the widget, then gives it r (compound widgets lay their children out when they
    // get a rectangle while shown)
    void ShowAt(zGuiWidget* w, const rectangle& r);

    // the colours of the sheet's brushes, by brush name
    static uint32_t BrushColor(const std::string& brush);

    zGuiWindow* window = nullptr;
    RecordingWidget* listener = nullptr;
};

vector2 Center(const rectangle& r);
}
