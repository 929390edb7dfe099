// Colour slider groups with the sample skin at 1024 x 768: a colour split into intensity and
// base colour, black, the slider moving the intensity, and the colour adjust window opened from
// the colour label, followed, and closed.
#include "dialogfixture.h"

#include <algorithm>
#include <cmath>

#include "gui/zguicolorslidergroup.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
class GuiColorSliderGroupTest : public DialogGuiTest
{
protected:
    void SetUp() override
    {
        DialogGuiTest::SetUp();
        zGuiWindow* window = this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
        this->group = static_cast<zGuiColorSliderGroup*>(
            this->NewWidget(window, "Balance", rectangle(vector2(0.1f, 0.1f), vector2(0.7f, 0.15f)),
                            "zguicolorslidergroup"));
        this->group->SetLabelText("Balance");
        this->group->SetLeftWidth(0.3f);
        this->group->SetMaxValue(5.0f);
    }

    void Show()
    {
        this->group->OnShow();
        this->group->SetRect(rectangle(vector2(0.1f, 0.1f), vector2(0.7f, 0.15f)));
        this->TakeEvents();
    }

    int Count(const std::string& event)
    {
        const std::vector<std::string> events = this->TakeEvents();
        return int(std::count(events.begin(), events.end(), event));
    }

    static void Expect(const vector4& expected, const vector4& actual, const char* what)
    {
        SCOPED_TRACE(what);
        EXPECT_NEAR(expected.x, actual.x, 1e-5f);
        EXPECT_NEAR(expected.y, actual.y, 1e-5f);
        EXPECT_NEAR(expected.z, actual.z, 1e-5f);
        EXPECT_NEAR(expected.w, actual.w, 1e-5f);
    }

    zGuiColorSliderGroup* group = nullptr;
};
}

TEST_F(GuiColorSliderGroupTest, AColourIsSplitIntoIntensityAndBaseColour)
{
    this->group->SetColor(vector4(2.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(2.0f, this->group->GetIntensity());
    Expect(vector4(1.0f, 0.5f, 0.0f, 1.0f), this->group->GetBaseColor(), "base");
    Expect(vector4(2.0f, 1.0f, 0.0f, 1.0f), this->group->GetColor(), "colour");
    EXPECT_FLOAT_EQ(2.0f, zGuiColorSliderGroup::GetMaxComponent(vector4(0.5f, 2.0f, 1.0f, 9.0f)));
    Expect(vector4(0.25f, 1.0f, 0.5f, 9.0f), zGuiColorSliderGroup::NormalizeColor(vector4(0.5f, 2.0f, 1.0f, 9.0f)),
           "normalised");

    // shown, the slider, the value label and the colour label take it
    this->Show();
    EXPECT_FLOAT_EQ(2.0f, this->group->GetSlider()->GetVisibleRangeStart());
    EXPECT_FLOAT_EQ(5.5f, this->group->GetSlider()->GetRangeSize());
    EXPECT_FLOAT_EQ(0.5f, this->group->GetSlider()->GetVisibleRangeSize());
    EXPECT_STREQ("2.00", this->group->GetIntensityLabel()->GetText());
    EXPECT_STREQ("Balance", this->group->GetTextLabel()->GetText());
    Expect(vector4(2.0f, 1.0f, 0.0f, 1.0f), this->group->GetColorLabel()->GetColor(), "label");
    // the colour label takes the last tenth of the width
    const rectangle r = this->group->GetColorLabel()->GetRect();
    EXPECT_NEAR(0.9f * 0.6f, r.lo.x, 1e-5f);
    EXPECT_NEAR(0.6f, r.hi.x, 1e-5f);
}

TEST_F(GuiColorSliderGroupTest, BlackKeepsAFiniteBaseColourThatTheSliderBrightensToGrey)
{
    this->Show();
    this->group->SetColor(vector4(0.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(0.0f, this->group->GetIntensity());
    Expect(vector4(1.0f, 1.0f, 1.0f, 0.5f), this->group->GetBaseColor(), "base");
    Expect(vector4(0.0f, 0.0f, 0.0f, 0.5f), this->group->GetColor(), "colour");
    EXPECT_STREQ("0.00", this->group->GetIntensityLabel()->GetText());
    this->group->GetSlider()->SetVisibleRangeStart(0.3f);
    this->gui->PutEvent(zGuiEvent(this->group->GetSlider(), zGuiEvent::SliderChanged));
    Expect(vector4(0.3f, 0.3f, 0.3f, 0.5f), this->group->GetColor(), "grey");
    EXPECT_FALSE(std::isnan(this->group->GetColor().x));
}

TEST_F(GuiColorSliderGroupTest, TheSliderMovesTheIntensityOfTheBaseColour)
{
    this->group->SetColor(vector4(2.0f, 1.0f, 0.0f, 1.0f));
    this->Show();
    this->group->GetSlider()->SetVisibleRangeStart(1.0f);
    this->gui->PutEvent(zGuiEvent(this->group->GetSlider(), zGuiEvent::SliderChanged));
    EXPECT_FLOAT_EQ(1.0f, this->group->GetIntensity());
    Expect(vector4(1.0f, 0.5f, 0.0f, 1.0f), this->group->GetColor(), "colour");
    EXPECT_STREQ("1.00", this->group->GetIntensityLabel()->GetText());
    EXPECT_EQ(1, this->Count("SliderChanged Balance"));
}

TEST_F(GuiColorSliderGroupTest, TheColourLabelOpensOneAdjustWindowWhoseChangesTheGroupFollows)
{
    this->group->SetColor(vector4(2.0f, 1.0f, 0.0f, 1.0f));
    this->Show();
    EXPECT_FALSE(this->group->GetColorAdjustWindow());
    this->gui->PutEvent(zGuiEvent(this->group->GetColorLabel(), zGuiEvent::ButtonDown));
    zGuiColorAdjustWindow* window = this->group->GetColorAdjustWindow();
    ASSERT_TRUE(window);
    Expect(vector4(1.0f, 0.5f, 0.0f, 1.0f), this->group->GetAdjustColor(), "opened on the base colour");
    // a second click while it is open opens no other
    this->gui->PutEvent(zGuiEvent(this->group->GetColorLabel(), zGuiEvent::ButtonDown));
    EXPECT_EQ(window, this->group->GetColorAdjustWindow());

    // a change in the window: the base colour follows at the group's intensity
    this->TakeEvents();
    zGuiHoriSliderGroup* blue = window->GetColorAdjust()->GetBlueSlider();
    blue->SetValue(0.25f);
    this->gui->PutEvent(zGuiEvent(blue, zGuiEvent::SliderChanged));
    Expect(vector4(1.0f, 0.5f, 0.25f, 1.0f), this->group->GetBaseColor(), "base");
    Expect(vector4(2.0f, 1.0f, 0.5f, 1.0f), this->group->GetColor(), "colour");
    EXPECT_EQ(1, this->Count("SliderChanged Balance"));
    this->group->SetAdjustColor(vector4(0.0f, 1.0f, 0.0f, 1.0f));
    Expect(vector4(0.0f, 1.0f, 0.0f, 1.0f), this->group->GetAdjustColor(), "set through the group");

    // closed by the user, the window goes; the next click opens a new one
    window->Close();
    this->Settle();
    EXPECT_FALSE(this->group->GetColorAdjustWindow());
    this->gui->PutEvent(zGuiEvent(this->group->GetColorLabel(), zGuiEvent::ButtonDown));
    EXPECT_TRUE(this->group->GetColorAdjustWindow());
    // hiding the group takes its window with it
    this->group->OnHide();
    EXPECT_FALSE(this->group->GetColorAdjustWindow());
    EXPECT_FALSE(this->group->GetSlider());
    EXPECT_FALSE(this->group->GetColorLabel());
}

TEST_F(GuiColorSliderGroupTest, TheAdjustColourWithoutAWindowIsFatal)
{
    this->Show();
    EXPECT_ENGINE_DEATH(this->group->SetAdjustColor(vector4(1.0f, 1.0f, 1.0f, 1.0f)),
                        "Null pointer access through zRef!");
    EXPECT_ENGINE_DEATH(this->group->GetAdjustColor(), "Null pointer access through zRef!");
}

// The group's window, dismissed, is hidden by the GUI server, and the group's hiding releases
// its open adjust window, the next window under the root: the server's clean-up goes on past it.
TEST_F(GuiColorSliderGroupTest, DismissingTheGroupsWindowWithItsAdjustWindowOpenEndsBoth)
{
    this->Show();
    zGuiWindow* owner = this->group->GetOwnerWindow();
    ASSERT_TRUE(owner);
    ASSERT_TRUE(owner->IsShown());
    this->gui->PutEvent(zGuiEvent(this->group->GetColorLabel(), zGuiEvent::ButtonDown));
    zGuiColorAdjustWindow* window = this->group->GetColorAdjustWindow();
    ASSERT_TRUE(window);
    ASSERT_EQ(static_cast<zRoot*>(window), owner->GetSucc()) << "the adjust window follows the group's";
    const zRef<zGuiWindow> refOwner(owner);
    const zRef<zGuiColorAdjustWindow> refWindow(window);
    owner->SetDismissed(true);
    this->Settle();
    EXPECT_FALSE(refOwner.isvalid());
    EXPECT_FALSE(refWindow.isvalid());
}
