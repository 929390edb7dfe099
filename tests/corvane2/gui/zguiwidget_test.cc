// Widget base: clicks and double clicks, screen space, disabled and background widgets,
// commands, blinking and the rectangle commands.
#include "guifixture.h"

#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
// Sends mouse, key and script input to a recording widget inside a window and reads from a shared
// log what it received. Each log line names the listener, the event and the sender. SetUp
// registers the widget as a listener, so it also logs events that the window and its other
// children post. Input is queued and handled in the next frame, and double clicks and blinking go
// by the GUI time, which the tests set by hand before that frame.
class GuiWidgetTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        this->OpenGui();
        // The window starts at (0.5, 0.5) and the widget at (0.1, 0.1) inside it, so on the screen
        // the widget covers 0.6 to 0.7 both ways.
        this->window = this->NewWindow(rectangle(vector2(0.5f, 0.5f), vector2(0.9f, 0.9f)));
        this->w = static_cast<RecordingWidget*>(
            this->NewWidget(this->window, "w", rectangle(vector2(0.1f, 0.1f), vector2(0.2f, 0.2f))));
        this->gui->RegisterEventListener(this->w);
    }

    // a left click at GUI time t on the widget's centre (0.65, 0.65)
    void ClickAt(double t, float x = 0.65f, float y = 0.65f)
    {
        // The time has to be set before the frame, as double clicks are told by the GUI time and
        // not by real time.
        this->gui->SetTime(t);
        this->Mouse(zInputEvent::ButtonDown, 0, x, y);
        this->Mouse(zInputEvent::ButtonUp, 0, x, y);
        this->Frame();
    }

    // Whole lines are compared, because "w: ButtonDown w" is also the beginning of "w: ButtonDown
    // window0".
    int Count(const std::string& text) const
    {
        int n = 0;
        for (const std::string& line : Log())
        {
            n += line == text ? 1 : 0;
        }
        return n;
    }

    zGuiWindow* window = nullptr;
    RecordingWidget* w = nullptr;
};
}

TEST_F(GuiWidgetTest, ScreenSpaceAddsTheAncestorsCorners)
{
    const rectangle r = this->w->GetScreenSpaceRect();
    EXPECT_FLOAT_EQ(0.6f, r.lo.x);
    EXPECT_FLOAT_EQ(0.6f, r.lo.y);
    EXPECT_FLOAT_EQ(0.7f, r.hi.x);
    EXPECT_FLOAT_EQ(0.7f, r.hi.y);
    // The rectangle is taken relative to the widget's own corner: 0.6 + 0.05 gives 0.65.
    const rectangle inner = this->w->RectToScreenSpace(rectangle(vector2(0.0f, 0.0f), vector2(0.05f, 0.05f)));
    EXPECT_FLOAT_EQ(0.6f, inner.lo.x);
    EXPECT_FLOAT_EQ(0.65f, inner.hi.y);
    EXPECT_EQ(this->window, this->w->GetOwnerWindow());
}

TEST_F(GuiWidgetTest, InsideIncludesTheEdgesButNeverForBackgroundOrHiddenWidgets)
{
    EXPECT_TRUE(this->w->Inside(vector2(0.6f, 0.6f)));
    EXPECT_TRUE(this->w->Inside(vector2(0.7f, 0.7f)));
    EXPECT_FALSE(this->w->Inside(vector2(0.71f, 0.65f)));
    this->w->SetBackground(true);
    EXPECT_FALSE(this->w->Inside(vector2(0.65f, 0.65f)));
    this->ClickAt(1.0);
    EXPECT_EQ(0, this->Count("w: ButtonDown w"));
    // The background flag is taken back first, so that the last check depends on hiding alone.
    this->w->SetBackground(false);
    this->w->Hide();
    EXPECT_FALSE(this->w->Inside(vector2(0.65f, 0.65f)));
}

TEST_F(GuiWidgetTest, DoubleClicksNeedGuiTimeBelowAFifthOfASecond)
{
    this->ClickAt(10.0);
    this->ClickAt(10.1);
    // The second click posts its normal ButtonDown as well as the DoubleClick.
    EXPECT_EQ(2, this->Count("w: ButtonDown w"));
    EXPECT_EQ(1, this->Count("w: DoubleClick w"));

    // three clicks in a row: two double clicks
    Log().clear();
    // Ten seconds have passed since the last click, so this one starts a new series.
    this->ClickAt(20.0);
    this->ClickAt(20.1);
    // A click that completed a double click still counts as the first of the next pair: 20.1 pairs
    // with 20.0, and 20.2 with 20.1.
    this->ClickAt(20.2);
    EXPECT_EQ(2, this->Count("w: DoubleClick w"));

    // a GUI clock that does not move makes none; a quarter second apart is no double click
    Log().clear();
    this->ClickAt(30.0);
    this->ClickAt(30.0);
    // The gap of 0.25 is above the limit of 0.2, and the gap of 0 before it does not count either.
    this->ClickAt(30.25);
    EXPECT_EQ(0, this->Count("w: DoubleClick w"));
}

TEST_F(GuiWidgetTest, LeftClicksPostOnlyInsideRightClicksEverywhere)
{
    this->gui->RegisterEventListener(this->window);
    zGuiWidget* other = this->NewWidget(this->window, "other", rectangle(vector2(0.3f, 0.3f), vector2(0.35f, 0.35f)));
    this->gui->RegisterEventListener(other);
    // inside the window, outside both widgets
    this->Mouse(zInputEvent::ButtonDown, 0, 0.85f, 0.85f);
    // Button 1 is the right one. The point lies in the window, which ends at 0.9, but beyond the
    // widget w, which ends at 0.7.
    this->Mouse(zInputEvent::ButtonDown, 1, 0.85f, 0.85f);
    this->Frame();
    EXPECT_EQ(0, this->Count("w: ButtonDown w"));
    EXPECT_EQ(1, this->Count("w: ButtonDown window0"));
    EXPECT_EQ(1, this->Count("w: RButtonDown w"));
    EXPECT_EQ(1, this->Count("w: RButtonDown other"));
    EXPECT_EQ(1, this->Count("w: RButtonDown window0"));
}

TEST_F(GuiWidgetTest, ParentPostsAndRunsItsCommandAfterAChildTookTheClick)
{
    this->window->SetButtonDownCommand("set ::windowDown 1");
    this->w->SetButtonDownCommand("set ::widgetDown 1");
    this->ClickAt(5.0);
    // In the script language "set" with only a name returns the variable's value.
    EXPECT_EQ("1", this->Run("set ::widgetDown"));
    EXPECT_EQ("1", this->Run("set ::windowDown"));
    EXPECT_EQ(1, this->Count("w: ButtonDown w"));
    EXPECT_EQ(1, this->Count("w: ButtonDown window0"));
}

TEST_F(GuiWidgetTest, DisabledChildGetsNoInputButStillFrames)
{
    this->w->SetFrameCommand("incr ::frames");
    // The counter has to exist before the first frame runs the command that increments it.
    this->Run("set ::frames 0");
    this->w->Disable();
    this->ClickAt(1.0);
    this->Key(zInputEvent::KeyDown, 29);
    this->Frame();
    EXPECT_EQ(0, this->Count("w: ButtonDown w"));
    EXPECT_EQ(0, this->Count("w: KeyDown w"));
    // ClickAt runs one frame and the call after the key runs another, so the frame command ran
    // twice although the widget was disabled.
    EXPECT_EQ("2", this->Run("set ::frames"));
    EXPECT_EQ(1, this->Count("w: Disabled w"));
    this->w->Enable();
    EXPECT_EQ(1, this->Count("w: Enabled w"));
}

TEST_F(GuiWidgetTest, ShowHideAndActionRunTheirCommandsRelativeToTheWidget)
{
    // A command that begins with a dot is run on the widget itself, so the tooltip shows
    // afterwards which command ran last.
    this->w->SetShowCommand(".settooltip shown");
    this->w->SetHideCommand(".settooltip hidden");
    // The command replaces itself while it is running. The text in braces is only stored, not run,
    // so GetCommand returns it after the action.
    this->w->SetCommand(".setcommand {set ::acted 1}");
    this->Run("/res/gui/UserRootWindow/window0/w.hide");
    EXPECT_STREQ("hidden", this->w->GetTooltip());
    EXPECT_FALSE(this->w->IsShown());
    this->Run("/res/gui/UserRootWindow/window0/w.show");
    EXPECT_STREQ("shown", this->w->GetTooltip());
    EXPECT_TRUE(this->w->IsShown());
    EXPECT_EQ(1, this->Count("w: Show w"));
    this->w->OnAction();
    EXPECT_STREQ("set ::acted 1", this->w->GetCommand());
    EXPECT_EQ(1, this->Count("w: Action w"));
}

TEST_F(GuiWidgetTest, RectCommandsTakeLeftRightTopBottom)
{
    const std::string path = "/res/gui/UserRootWindow/window0/w";
    // The command takes both x values before both y values: 0.1 0.5 0.2 0.6 gives the corners
    // (0.1, 0.2) and (0.5, 0.6).
    this->Run(path + ".setrect 0.1 0.5 0.2 0.6");
    const rectangle& r = this->w->GetRect();
    EXPECT_FLOAT_EQ(0.1f, r.lo.x);
    EXPECT_FLOAT_EQ(0.2f, r.lo.y);
    EXPECT_FLOAT_EQ(0.5f, r.hi.x);
    EXPECT_FLOAT_EQ(0.6f, r.hi.y);
    const zArray<zString> out = zString(this->Run(path + ".getrect").c_str()).Tokenize(" ");
    ASSERT_EQ(4, out.Size());
    // Same order as in the command, compared as numbers so that the way they are printed does not
    // matter.
    const float expected[4] = {0.1f, 0.5f, 0.2f, 0.6f};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_FLOAT_EQ(expected[i], out[i].AsFloat()) << i;
    }
}

TEST_F(GuiWidgetTest, BrushGettersGiveNothingForEmptyNames)
{
    const std::string path = "/res/gui/UserRootWindow/window0/w";
    // A new widget has no brush name, and the getter gives null for it instead of an empty string.
    EXPECT_EQ(nullptr, this->w->GetDefaultBrush());
    this->Run(path + ".setdefaultbrush button_n");
    this->Run(path + ".setdisabledbrush button_d");
    EXPECT_EQ("button_n", this->Run(path + ".getdefaultbrush"));
    EXPECT_STREQ("button_d", this->w->GetDisabledBrush());
    // Setting the other two brushes leaves this one without a name.
    EXPECT_EQ(nullptr, this->w->GetPressedBrush());
}

TEST_F(GuiWidgetTest, BlinkingEndsAfterItsDurationOrRunsUntilStopped)
{
    this->gui->SetTime(1.0);
    this->w->SetBlinking(true, 0.5);
    // Blinking began at 1.0 for 0.5 seconds, so it is still on at 1.4 and ends in the frame at
    // 1.5, the limit included.
    this->gui->SetTime(1.4);
    this->Frame();
    EXPECT_TRUE(this->w->GetBlinking());
    this->gui->SetTime(1.5);
    this->Frame();
    EXPECT_FALSE(this->w->GetBlinking());

    // A duration of 0 means no end: the widget still blinks at 1000 and stops at once, without a
    // frame, when told to.
    this->Run("/res/gui/UserRootWindow/window0/w.setblinking true 0");
    this->gui->SetTime(1000.0);
    this->Frame();
    EXPECT_TRUE(this->w->GetBlinking());
    this->Run("/res/gui/UserRootWindow/window0/w.setblinking false 0");
    EXPECT_FALSE(this->w->GetBlinking());
}

TEST_F(GuiWidgetTest, SaveWritesOnlyWhatDiffersFromANewWidget)
{
    this->w->SetTooltip("tip");
    this->w->SetDefaultBrush("b");
    // Hidden is not the state of a new widget, so it has to be saved, while the widget stays
    // enabled and so no ".disable" may be written.
    this->w->Hide();
    const std::string file = testenv::MakeTempDir("save") + "/w.tcl";
    ASSERT_TRUE(this->w->SaveAs(file.c_str()));
    const std::string text = testenv::ReadFile(file);
    const size_t hide = text.find(".hide");
    const size_t tip = text.find(".settooltip");
    const size_t brush = text.find(".setdefaultbrush");
    const size_t rect = text.find(".setrect");
    ASSERT_NE(std::string::npos, hide) << text;
    ASSERT_NE(std::string::npos, tip) << text;
    ASSERT_NE(std::string::npos, brush) << text;
    ASSERT_NE(std::string::npos, rect) << text;
    // The order of the commands in the file is fixed: hide, tooltip, brush, rectangle.
    EXPECT_LT(hide, tip);
    EXPECT_LT(tip, brush);
    EXPECT_LT(brush, rect);
    EXPECT_EQ(std::string::npos, text.find(".disable"));
}

TEST_F(GuiWidgetTest, NullCommandTextsAreFatal)
{
    // An empty text is a valid value for these setters, but null stops the engine.
    EXPECT_ENGINE_DEATH(this->w->SetButtonDownCommand(nullptr), "cmd");
    EXPECT_ENGINE_DEATH(this->w->SetTooltip(nullptr), "text");
}
