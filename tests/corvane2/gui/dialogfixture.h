#pragma once
// The sample's GUI at 1024 x 768 for the dialog windows (message boxes, context menus, file
// dialogs, text windows, colour widgets): the sample skin from the built data folder, one
// listener that records every posted event, and mouse helpers that run one GUI frame each.
#include "guifixture.h"

#include <string>
#include <vector>

namespace guitest
{
class DialogGuiTest : public SampleGuiGlTest
{
protected:
    void SetUp() override;

    // the events posted since the last call, as "<event name> <widget name>"
    std::vector<std::string> TakeEvents();
    // one frame with the mouse at p, without a button
    void MoveTo(const vector2& p);
    // one frame each: the button goes down at p, then up at p
    void Click(int button, const vector2& p);
    void Press(int button, const vector2& p);
    void Release(int button, const vector2& p);
    // frames with the time server moved on until fades are over
    void Settle();
    // the screen rectangle of a widget
    static rectangle ScreenRect(zGuiWidget* w) { return w->GetScreenSpaceRect(); }

    RecordingWidget* listener = nullptr;
};

vector2 Middle(const rectangle& r);
}
