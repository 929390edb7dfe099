// Colour adjusts in their window with the sample skin at 1024 x 768: the colour shown by the
// sliders, the picker and the label, brightness scaling, channel changes moving the brightness,
// a picked hue, and the changes reported through the window.
#include "dialogfixture.h"

#include <algorithm>

#include "gui/zguicoloradjustwindow.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
// Each test starts with the window shown and the event list emptied, so an event counted in a test
// was caused by that test and not by opening the window.
class GuiColorAdjustTest : public DialogGuiTest
{
protected:
    void SetUp() override
    {
        DialogGuiTest::SetUp();
        this->window = static_cast<zGuiColorAdjustWindow*>(this->gui->NewWindow("zguicoloradjustwindow", false));
        // Showing has to come before the adjust is fetched: a hidden window has none, and
        // GetColorAdjust would return null.
        this->window->Show();
        this->adjust = this->window->GetColorAdjust();
        ASSERT_TRUE(this->adjust);
        this->TakeEvents();
    }

    // a user's move of a slider group to a value, as its SliderChanged reports it
    void Move(zGuiHoriSliderGroup* group, float value)
    {
        // The event names only the slider and the kind of change, so the new value must already be
        // in the slider when the event goes out.
        group->SetValue(value);
        this->gui->PutEvent(zGuiEvent(group, zGuiEvent::SliderChanged));
    }

    int Count(const std::string& event)
    {
        // Taking the events empties the list, whatever their names. A second Count after the same
        // change would find 0, so a test gets one question per change.
        const std::vector<std::string> events = this->TakeEvents();
        return int(std::count(events.begin(), events.end(), event));
    }

    // Only the adjust's colour is held against the expected one. The label, sliders and picker are
    // then held against the adjust, so a failure in the later lines means that a widget has fallen
    // out of step with it.
    void ExpectColor(const vector4& expected, const char* what)
    {
        SCOPED_TRACE(what);
        const vector4 c = this->adjust->GetColor();
        EXPECT_NEAR(expected.x, c.x, 1e-5f);
        EXPECT_NEAR(expected.y, c.y, 1e-5f);
        EXPECT_NEAR(expected.z, c.z, 1e-5f);
        EXPECT_NEAR(expected.w, c.w, 1e-5f);
        // the label shows it, the sliders hold its channels
        const vector4& shown = this->adjust->GetColorLabel()->GetColor();
        // The label's alpha is not compared; alpha is checked on its own slider below.
        EXPECT_NEAR(c.x, shown.x, 1e-5f);
        EXPECT_NEAR(c.y, shown.y, 1e-5f);
        EXPECT_NEAR(c.z, shown.z, 1e-5f);
        EXPECT_NEAR(c.x, this->adjust->GetRedSlider()->GetValue(), 1e-5f);
        EXPECT_NEAR(c.y, this->adjust->GetGreenSlider()->GetValue(), 1e-5f);
        EXPECT_NEAR(c.z, this->adjust->GetBlueSlider()->GetValue(), 1e-5f);
        EXPECT_NEAR(c.w, this->adjust->GetAlphaSlider()->GetValue(), 1e-5f);
        EXPECT_NEAR(this->adjust->GetBrightness(), this->adjust->GetBrightnessSlider()->GetValue(), 1e-5f);
        EXPECT_NEAR(this->adjust->GetBrightness(), this->adjust->GetPicker()->GetIntensity(), 1e-5f);
    }

    zGuiColorAdjustWindow* window = nullptr;
    // Valid only while the window is shown, since hiding it takes the adjust away.
    zGuiColorAdjust* adjust = nullptr;
};
}

TEST_F(GuiColorAdjustTest, TheWindowHoldsOneColourAdjustWithItsSevenWidgets)
{
    EXPECT_STREQ("Color Adjustment", this->window->GetTitle());
    EXPECT_FALSE(this->window->IsResizable());
    // The size is a share of a 640 x 480 screen carried over to 1024 x 768: 0.4 * 640 / 1024 =
    // 0.25 of the width and 0.65 * 480 / 768 = 0.40625 of the height.
    EXPECT_NEAR(0.4f * 640.0f / 1024.0f, this->window->GetRect().width(), 1e-6f);
    EXPECT_NEAR(0.65f * 480.0f / 768.0f, this->window->GetRect().height(), 1e-6f);
    EXPECT_STREQ("ColorAdjust", this->adjust->GetName());
    EXPECT_STREQ("Brightness", this->adjust->GetBrightnessSlider()->GetLeftText());
    EXPECT_STREQ("BrignessSlider", this->adjust->GetBrightnessSlider()->GetName());
    EXPECT_STREQ("Alpha", this->adjust->GetAlphaSlider()->GetLeftText());
    // the sliders stack below the picker, top to bottom
    const float pickerBottom = this->adjust->GetPicker()->GetScreenSpaceRect().hi.y;
    float above = pickerBottom;
    for (zGuiWidget* w : {static_cast<zGuiWidget*>(this->adjust->GetBrightnessSlider()),
                          static_cast<zGuiWidget*>(this->adjust->GetRedSlider()),
                          static_cast<zGuiWidget*>(this->adjust->GetGreenSlider()),
                          static_cast<zGuiWidget*>(this->adjust->GetBlueSlider()),
                          static_cast<zGuiWidget*>(this->adjust->GetAlphaSlider())})
    {
        // Screen y grows downwards and the comparison is strict, so a slider that merely touches
        // the widget above it fails too.
        EXPECT_GT(w->GetScreenSpaceRect().lo.y, above) << w->GetName();
        above = w->GetScreenSpaceRect().hi.y;
    }
    // the current colour stands left of the picker
    EXPECT_LT(this->adjust->GetColorLabel()->GetScreenSpaceRect().hi.x,
              this->adjust->GetPicker()->GetScreenSpaceRect().lo.x);
}

TEST_F(GuiColorAdjustTest, SettingAColourShowsItEverywhere)
{
    this->window->SetColor(vector4(1.0f, 0.5f, 0.0f, 0.75f));
    // The brightness is the largest of red, green and blue, here 1.0. The alpha of 0.75 has no
    // part in it.
    EXPECT_FLOAT_EQ(1.0f, this->adjust->GetBrightness());
    this->ExpectColor(vector4(1.0f, 0.5f, 0.0f, 0.75f), "set");
    EXPECT_STREQ("0.50", this->adjust->GetGreenSlider()->GetRightText());
    EXPECT_STREQ("0.75", this->adjust->GetAlphaSlider()->GetRightText());
    EXPECT_FLOAT_EQ(0.75f, this->adjust->GetPicker()->GetAlpha());
    const vector4 c = this->window->GetColor();
    EXPECT_FLOAT_EQ(0.5f, c.y);
    // the sliders' own reports of the values set change nothing
    for (int i = 0; i < 3; i++)
    {
        this->Frame();
    }
    // The list was last emptied in SetUp, so the 0 covers the SetColor call as well as the three
    // frames: a colour set by the program is not reported as a user's change.
    EXPECT_EQ(0, this->Count("SliderChanged ColorAdjust"));
    this->ExpectColor(vector4(1.0f, 0.5f, 0.0f, 0.75f), "after the frames");
}

TEST_F(GuiColorAdjustTest, TheBrightnessScalesTheColourAndBrightensBlackToGrey)
{
    this->window->SetColor(vector4(1.0f, 0.5f, 0.0f, 1.0f));
    // the first move after a colour whose brightness the slider had already is taken
    this->Move(this->adjust->GetBrightnessSlider(), 0.5f);
    // At full brightness the colour is (1, 0.5, 0). Scaled by 0.5 it gives (0.5, 0.25, 0), and the
    // alpha stays at 1.
    this->ExpectColor(vector4(0.5f, 0.25f, 0.0f, 1.0f), "half as bright");
    EXPECT_EQ(1, this->Count("SliderChanged ColorAdjust"));

    this->window->SetColor(vector4(0.0f, 0.0f, 0.0f, 1.0f));
    // Black has no proportions between its channels to scale, so the brightness goes to all three
    // alike and 0.5 gives an even grey.
    this->Move(this->adjust->GetBrightnessSlider(), 0.5f);
    this->ExpectColor(vector4(0.5f, 0.5f, 0.5f, 1.0f), "grey from black");

    this->window->SetColor(vector4(0.0f, 0.0f, 0.0f, 1.0f));
    // A grey of 0.002 would miss the 1e-5 tolerance, so this small move has to leave the colour
    // black. The brightness itself is not fixed here; ExpectColor asks only that the adjust, its
    // slider and the picker agree on it.
    this->Move(this->adjust->GetBrightnessSlider(), 0.002f);
    this->ExpectColor(vector4(0.0f, 0.0f, 0.0f, 1.0f), "black below one step");
}

TEST_F(GuiColorAdjustTest, LoweringTheLargestChannelMovesTheBrightnessAndLeavesTheOthers)
{
    this->window->SetColor(vector4(1.0f, 0.5f, 0.0f, 1.0f));
    this->Move(this->adjust->GetRedSlider(), 0.2f);
    // With red at 0.2 the largest channel is green, so the brightness drops from 1.0 to 0.5. Green
    // must still read 0.5 afterwards and not be scaled down with it.
    EXPECT_FLOAT_EQ(0.5f, this->adjust->GetBrightness());
    this->ExpectColor(vector4(0.2f, 0.5f, 0.0f, 1.0f), "red lowered");
    EXPECT_EQ(1, this->Count("SliderChanged ColorAdjust"));

    this->Move(this->adjust->GetAlphaSlider(), 0.3f);
    this->ExpectColor(vector4(0.2f, 0.5f, 0.0f, 0.3f), "alpha");
    EXPECT_EQ(1, this->Count("SliderChanged ColorAdjust"));
    // the window passes each change on as its own, which is how an opener learns of it
    this->Move(this->adjust->GetBlueSlider(), 0.9f);
    const std::vector<std::string> events = this->TakeEvents();
    // This event carries the window's name, where the counts above look for the adjust's own. Blue
    // at 0.9 is now the largest channel, and red and green must keep their values as it rises.
    EXPECT_EQ(1, std::count(events.begin(), events.end(), std::string("SliderChanged ") + this->window->GetName()));
    this->ExpectColor(vector4(0.2f, 0.5f, 0.9f, 0.3f), "blue raised");
}

TEST_F(GuiColorAdjustTest, APickedHueBecomesTheColour)
{
    zGuiColorPicker* picker = this->adjust->GetPicker();
    picker->SetColor(vector4(0.0f, 0.6f, 0.6f, 1.0f));
    // The picker is given its colour directly and the event stands in for the mouse press. The
    // adjust must then take over both the hue and the brightness, as ExpectColor also compares its
    // brightness with the picker's intensity.
    this->gui->PutEvent(zGuiEvent(picker, zGuiEvent::SliderChanged));
    this->ExpectColor(vector4(0.0f, 0.6f, 0.6f, 1.0f), "cyan picked");
    EXPECT_EQ(1, this->Count("SliderChanged ColorAdjust"));
}

TEST_F(GuiColorAdjustTest, AHiddenWindowHasNoColourToGiveOrTake)
{
    this->window->Hide();
    EXPECT_FALSE(this->window->GetColorAdjust());
    // The window reaches its adjust through a reference that hiding has emptied, so asking for the
    // colour ends the program. Callers have to show the window first.
    EXPECT_ENGINE_DEATH(this->window->GetColor(), "Null pointer access through zRef!");
}
