// Text views on the device: the scroll bar that appears when the lines do not fit, selection
// by click, key and letter, the wheel, the scroll bar's arrow moving the lines, double clicks
// on the selected line, and the lines and selection band drawn where they belong.
#include "widgetskinfixture.h"

#include <algorithm>

#include "gui/zguitextview.h"
#include "input/zinputserver.h"
#include "input/zinputstate.h"

using namespace guitest;

namespace
{
// One view is shown on a 256 by 256 display, and the tests take their line counts from its visible
// lines, so they do not depend on the height of the font. Fill sets the content, LinePos turns a
// visible line into a mouse position, and ViewEvents returns what the view has posted since the
// events were last taken.
class TextViewGlTest : public WidgetSkinTest
{
protected:
    void SetUp() override
    {
        this->displayWidth = 256;
        this->displayHeight = 256;
        WidgetSkinTest::SetUp();
        this->view = static_cast<zGuiTextView*>(this->NewInWindow("zguitextview", "view", this->viewRect));
        this->view->SetDefaultBrush("list_background");
        this->view->SetHighlightBrush("list_selection");
        this->view->SetSelectionEnabled(true);
        this->ShowAt(this->view, this->viewRect);
        // Asked after ShowAt, when the view has its place on the screen.
        this->visible = this->view->GetNumVisibleLines();
        // Tests click on the third visible line and fill visible - 1 lines, which needs at least
        // three.
        ASSERT_GE(this->visible, 3);
        TakeEvents();
    }

    void Fill(int n, const std::vector<std::string>& texts = {})
    {
        this->view->BeginAppend();
        for (int i = 0; i < n; i++)
        {
            this->view->AppendLine(i < int(texts.size()) ? texts[i].c_str() : ("line " + std::to_string(i)).c_str());
        }
        this->view->UpdateSlider();
        // The view ends at (0.7, 0.5), so the pointer rests outside it and a test starts without
        // the mouse over a line.
        this->MoveTo(vector2(0.9f, 0.9f));
    }

    // the middle of line i of the view (counted from the first visible line), left of the scroll bar
    vector2 LinePos(int i) const
    {
        const float h = this->view->GetLineHeight();
        return vector2(this->viewRect.lo.x + 0.05f, this->viewRect.lo.y + (float(i) + 0.5f) * h);
    }

    std::vector<std::string> ViewEvents()
    {
        std::vector<std::string> out;
        // TakeEvents hands over the events of all widgets; those that do not end in " view" are
        // dropped here and cannot be read later.
        for (const std::string& e : TakeEvents())
        {
            if (e.size() > 5 && e.compare(e.size() - 5, 5, " view") == 0)
            {
                out.push_back(e.substr(0, e.size() - 5));
            }
        }
        return out;
    }

    void Wheel(const char* state)
    {
        zInputState* s = this->input->FindState(state);
        if (!s)
        {
            s = this->input->NewState(state);
        }
        // The state is down just while MoveTo puts the mouse over the view, so one call counts as
        // one turn of the wheel.
        s->SetButton(true);
        this->MoveTo(this->LinePos(1));
        s->SetButton(false);
    }

    void PressKey(int key)
    {
        this->Key(zInputEvent::KeyDown, key);
        this->Key(zInputEvent::KeyUp, key);
        this->Frame();
    }

    const rectangle viewRect = rectangle(vector2(0.1f, 0.1f), vector2(0.7f, 0.5f));
    zGuiTextView* view = nullptr;
    int visible = 0;
};

using Events = std::vector<std::string>;
}

TEST_F(TextViewGlTest, TheScrollBarShowsOnlyWhenTheLinesDoNotFit)
{
    ASSERT_NE(nullptr, this->view->GetSlider());
    this->Fill(this->visible - 1);
    EXPECT_FALSE(this->view->GetSlider()->IsShown());
    this->view->LineDown(1);
    // All lines fit, so there is nothing to scroll to.
    EXPECT_EQ(0, this->view->GetLineOffset());

    this->Fill(this->visible + 6);
    EXPECT_TRUE(this->view->GetSlider()->IsShown());
    this->view->EndAppend();
    EXPECT_EQ(6, this->view->GetLineOffset()) << "the last line at the bottom";
    EXPECT_FLOAT_EQ(float(this->visible + 6), this->view->GetSlider()->GetRangeSize());
    EXPECT_FLOAT_EQ(6.0f, this->view->GetSlider()->GetVisibleRangeStart());
    EXPECT_FLOAT_EQ(float(this->visible), this->view->GetSlider()->GetVisibleRangeSize());

    // the scroll bar goes with the view and comes back when it is shown again
    this->view->Hide();
    // Hiding gives up the slider, so a pointer from GetSlider must not be kept across Hide and
    // Show.
    EXPECT_EQ(nullptr, this->view->GetSlider());
    this->view->Show();
    ASSERT_NE(nullptr, this->view->GetSlider());
    EXPECT_EQ(this->visible + 6, this->view->GetNumLines());
}

TEST_F(TextViewGlTest, AClickSelectsTheLineUnderTheMouseButNotBelowTheLinesOrOnTheScrollBar)
{
    this->Fill(this->visible + 4);
    this->view->SetLineOffset(2);
    this->Click(0, this->LinePos(1));
    EXPECT_EQ(3, this->view->GetSelectionIndex());
    EXPECT_EQ((Events{"SelectionChanged", "ButtonDown", "ButtonUp"}), this->ViewEvents());

    zGuiSlider2* slider = this->view->GetSlider();
    const rectangle s = slider->GetScreenSpaceRect();
    this->Click(0, vector2((s.lo.x + s.hi.x) * 0.5f, this->LinePos(2).y));
    EXPECT_EQ(3, this->view->GetSelectionIndex()) << "a click on the scroll bar selects nothing";

    this->Fill(2);
    this->view->SetLineOffset(0);
    TakeEvents();
    this->Click(0, this->LinePos(2));
    // Two lines are left, 0 and 1, and the click falls on the place of a third. The selection
    // index is still 3 from before the refill; neither Fill nor the click touches it.
    EXPECT_EQ(3, this->view->GetSelectionIndex()) << "a click below the last line selects nothing";
    Events events = this->ViewEvents();
    EXPECT_EQ(events.end(), std::find(events.begin(), events.end(), "SelectionChanged"));
}

TEST_F(TextViewGlTest, ADoubleClickOnTheSelectedLineIsReported)
{
    this->Fill(4);
    this->gui->SetTime(10.0);
    this->Click(0, this->LinePos(1));
    // The first click selects the line, and the second follows 0.1 s later on the same line, which
    // makes it a double click on the selection.
    this->gui->SetTime(10.1);
    this->Click(0, this->LinePos(1));
    Events events = this->ViewEvents();
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "SelectionDblClicked"));

    // a double click elsewhere is no double click on a line of the view
    this->gui->SetTime(20.0);
    this->Click(0, vector2(0.9f, 0.9f));
    this->gui->SetTime(20.1);
    this->Click(0, vector2(0.9f, 0.9f));
    events = this->ViewEvents();
    EXPECT_EQ(events.end(), std::find(events.begin(), events.end(), "SelectionDblClicked"));
}

TEST_F(TextViewGlTest, KeysMoveTheSelectionOnlyWhileTheMouseIsOverTheView)
{
    this->Fill(3, {"apple", "Banana", "grape"});
    this->view->SetKeySelection(true);
    const int up = zGuiTextView::KeyUp;
    const int down = zGuiTextView::KeyDown;
    // The letter keys are numbered in order, so one after the first is b.
    const int keyB = zGuiTextView::KeyFirstLetter + 1;
    const int keyZ = zGuiTextView::KeyLastLetter;
    const int key1 = zGuiTextView::KeyFirstDigit;
    const struct
    {
        bool over;
        int start;
        int key;
        int selection;
    } cases[] = {
        {true, 0, up, 0},   {true, 0, down, 1}, {true, 2, down, 2}, {true, 2, up, 1},
        {false, 0, down, 0},
        // the first line starting at or after a lower-case b: the upper-case B is before it
        {true, 0, keyB, 2}, {true, 2, key1, 0}, {true, 1, keyZ, 1},
    };
    for (const auto& c : cases)
    {
        this->view->SetSelectionIndex(c.start);
        this->MoveTo(c.over ? this->LinePos(0) : vector2(0.9f, 0.9f));
        this->PressKey(c.key);
        EXPECT_EQ(c.selection, this->view->GetSelectionIndex()) << "key " << c.key << " from " << c.start;
    }
}

TEST_F(TextViewGlTest, TheWheelAndTheScrollBarMoveTheLines)
{
    this->Fill(this->visible + 10);
    this->Wheel("ScrollUp");
    // One turn moves three lines, and ten lines lie beyond the view, so the end does not cut the
    // step short.
    EXPECT_EQ(3, this->view->GetLineOffset());
    this->Wheel("ScrollDown");
    EXPECT_EQ(0, this->view->GetLineOffset());

    // the scroll bar's lower arrow moves one line on release, reported by SliderChanged
    zGuiButton* arrow = this->view->GetSlider()->GetPosButton();
    ASSERT_NE(nullptr, arrow);
    const rectangle a = arrow->GetScreenSpaceRect();
    this->Click(0, vector2((a.lo.x + a.hi.x) * 0.5f, (a.lo.y + a.hi.y) * 0.5f));
    this->MoveTo(vector2(0.9f, 0.9f));
    EXPECT_EQ(1, this->view->GetLineOffset());
}

TEST_F(TextViewGlTest, TheSelectedLineIsDrawnOnTheSelectionBand)
{
    // More lines than fit bring up the scroll bar, which is why the sample column below keeps 0.12
    // away from the right edge.
    this->Fill(this->visible + 2);
    this->view->SetSelectionIndex(1);
    this->RenderFrame();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    const float h = this->view->GetLineHeight();
    const float x = this->viewRect.hi.x - 0.12f;  // right of the text, left of the scroll bar
    const float y0 = this->viewRect.lo.y + 0.5f * h;
    const float y1 = this->viewRect.lo.y + 1.5f * h;
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, x, y0), BrushColor("list_background")));
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, x, y1), BrushColor("list_selection")));

    // the text itself: dark pixels in the first line's band, near its left edge
    int dark = 0;
    // A step of 1/256 is one pixel on this display.
    for (float px = this->viewRect.lo.x; px < this->viewRect.lo.x + 0.15f; px += 1.0f / 256.0f)
    {
        for (float py = this->viewRect.lo.y; py < this->viewRect.lo.y + h; py += 1.0f / 256.0f)
        {
            const uint32_t p = this->PixelAt(pixels, px, py);
            // Red and green both below half count as dark.
            if (((p >> 16) & 0xff) < 0x80 && ((p >> 8) & 0xff) < 0x80)
            {
                dark++;
            }
        }
    }
    EXPECT_GT(dark, 5) << "the first line's text is drawn in black";
}
