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

    // frames with the time server moved on until fades are over
    void Settle();
    // the screen rectangle of a widget
    static rectangle ScreenRect(zGuiWidget* w) { return w->GetScreenSpaceRect(); }

    RecordingWidget* listener = nullptr;
};

vector2 Middle(const rectangle& r);
}
