#pragma once
// The engine's tool windows over the sample's GUI at 640 x 480, with the viewer scene
// (zNodeList) they work on: "proj:" is the built data folder, so the export library and the
// sample's characters and scenes are read from there as the program reads them. The viewer
// scene starts with its default entry and no light script; a test builds the light it needs.
#include "guifixture.h"

#include <string>

#include "gui/zguitextview.h"
#include "gui/zguiwindow.h"
#include "scene/ztransformnode.h"
#include "tools/znodelist.h"

namespace guitest
{
class ViewerWindowTest : public SampleGuiGlTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // a new shown window of the class, in front and focused
    template<class WINDOW> WINDOW* Open(const char* className)
    {
        zGuiWindow* w = this->gui->NewWindow(className, true);
        this->gui->GetRootWindowPointer()->SetFocusWindow(w);
        return static_cast<WINDOW*>(w);
    }
    // posts an event of the widget, as the widget itself would
    void Post(zGuiWidget* w, int type) { this->gui->PutEvent(zGuiEvent(w, type)); }
    // a viewer entry loading the object script at path (an "export:" path)
    void LoadEntry(const std::string& path);
    // the text of each line of a text view, joined by blanks
    static std::string Lines(zGuiTextView* view);
    // the line of the view with that text, -1 without one
    static int LineOf(zGuiTextView* view, const std::string& text);

    zNodeList* nodeList = nullptr;
};
}
