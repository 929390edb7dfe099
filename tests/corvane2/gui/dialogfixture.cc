/*
 * Extends the sample GUI fixture for dialog tests. SetUp picks the display size, lets the base
 * fixture open the display and the GUI, adds the brushes the skin lacks and registers a recording
 * listener; Settle then moves time and frames on together.
 */
#include "dialogfixture.h"

#include "gui/zguiskin.h"
#include "input/zinputevent.h"

namespace guitest
{
vector2 Middle(const rectangle& r)
{
    return vector2((r.lo.x + r.hi.x) * 0.5f, (r.lo.y + r.hi.y) * 0.5f);
}

void DialogGuiTest::SetUp()
{
    // Set before the base SetUp, which reads both when it builds the display mode.
    this->displayWidth = 1024;
    this->displayHeight = 768;
    SampleGuiGlTest::SetUp();
    zGuiSkin* skin = this->gui->GetSkin();
    ASSERT_TRUE(skin);
    // the menu entries' and the sliders' brushes, cut from the dialogs' sheet where the sample
    // skin has none of its own
    const struct
    {
        const char* name;
        float x, y, w, h;
    } brushes[] = {
        {"menu_n", 0, 112, 64, 16},         {"menu_h", 64, 112, 64, 16},
        {"sliderhori_bg", 0, 96, 64, 16},   {"slidervert_bg", 0, 112, 16, 32},
        {"arrowleft_n", 0, 112, 16, 16},    {"arrowleft_p", 0, 112, 16, 16},
        {"arrowleft_h", 0, 112, 16, 16},    {"arrowright_n", 16, 112, 16, 16},
        {"arrowright_p", 16, 112, 16, 16},  {"arrowright_h", 16, 112, 16, 16},
        {"arrowup_n", 32, 112, 16, 16},     {"arrowup_p", 32, 112, 16, 16},
        {"arrowup_h", 32, 112, 16, 16},     {"arrowdown_n", 48, 112, 16, 16},
        {"arrowdown_p", 48, 112, 16, 16},   {"arrowdown_h", 48, 112, 16, 16},
        {"sliderknobhori_n", 64, 112, 16, 16}, {"sliderknobhori_p", 64, 112, 16, 16},
        {"sliderknobhori_h", 64, 112, 16, 16}, {"sliderknobvert_n", 80, 112, 16, 16},
        {"sliderknobvert_p", 80, 112, 16, 16}, {"sliderknobvert_h", 80, 112, 16, 16},
    };
    const vector4 one(1.0f, 1.0f, 1.0f, 1.0f);
    for (const auto& b : brushes)
    {
        // A brush the skin already has is kept; the table fills gaps.
        if (!skin->FindBrush(b.name))
        {
            skin->AddBrush(b.name, "dialogs", vector2(b.x, b.y), vector2(b.w, b.h), one);
        }
    }
    this->listener = static_cast<RecordingWidget*>(
        this->NewWidget(this->gui->GetRootWindowPointer(), "listener", rectangle(), "ztestrecorder"));
    this->gui->RegisterEventListener(this->listener);
}

void DialogGuiTest::Settle()
{
    // The base fixture stops the clock, so time is moved by hand: three frames of 0.5 add up to
    // 1.5 seconds, with a GUI frame after each step.
    for (int i = 0; i < 3; i++)
    {
        this->timeServer->SetTime(this->timeServer->GetTime() + 0.5);
        this->Frame();
    }
}
}
