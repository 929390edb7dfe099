// Sliders and slider groups on a skin of their own: where the knob sits for a range, clamping,
// the arrows, the page areas and dragging with the mouse, values set from code reported a frame
// later, the slider group's range and labels, its label formats, and the failures.
#include "widgetskinfixture.h"

#include <algorithm>

#include "gui/zguihorislidergroup.h"
#include "gui/zguislider2.h"
#include "gui/zguitextlabel.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
// Fixture for sliders in a 400 by 300 display. Its tests work in fractions of the track, the
// stretch between the two arrows, which stands for the whole range: in a range of 10, a tenth of
// the track is a value of 1.
class GuiSliderTest : public WidgetSkinTest
{
protected:
    void SetUp() override
    {
        // The size is assigned ahead of the base SetUp so that it is in place for whatever that
        // sets up.
        this->displayWidth = 400;
        this->displayHeight = 300;
        WidgetSkinTest::SetUp();
    }

    // Creates a slider named "Slider" in the window. The orientation is set before ShowAt, because
    // the knob and arrows exist only while the slider is shown. The tests that loop over cases
    // release it at the end of a round and make a new one in the next.
    zGuiSlider2* NewSlider(bool horizontal, const rectangle& r)
    {
        auto* s = static_cast<zGuiSlider2*>(this->NewInWindow("zguislider2", "Slider", r));
        s->SetHorizontal(horizontal);
        this->ShowAt(s, r);
        return s;
    }

    // a horizontal slider 0.3 wide, one arrow high, range 10, page 2, at value 4
    zGuiSlider2* StandardSlider()
    {
        const float h = this->gui->ComputeScreenSpaceBrushSize("arrowleft_n").y;
        zGuiSlider2* s = this->NewSlider(true, rectangle(vector2(0.1f, 0.5f), vector2(0.4f, 0.5f + h)));
        s->SetRangeSize(10.0f);
        s->SetVisibleRangeSize(2.0f);
        s->SetVisibleRangeStart(4.0f);
        // Values set from code are reported by the next frame. Running that frame and dropping its
        // events here leaves a test with just the events it causes itself.
        this->Frame();
        this->TakeEvents();
        return s;
    }
};

using Events = std::vector<std::string>;
}

TEST_F(GuiSliderTest, TheKnobShowsTheVisiblePartOfTheRangeAndTheValueIsClamped)
{
    // The expected knob runs from start / range to (start + size) / range, after the start has
    // been limited to 0 .. range less size.
    struct Case
    {
        const char* what;
        bool horizontal;
        float range, start, size;
        // the knob along the track, as fractions of the track between the arrows
        float knobFrom, knobTo;
        // The value read back after one frame, once the limits have been applied.
        float valueAfter;
    };
    // At range 10 and page 1 the last start is 9, so 9.5 becomes 9 and the knob covers 0.9 to 1. A
    // page of 8 in a range of 5 leaves no room to move, so the start goes to 0 and the knob fills
    // the track. The vertical case gives 1 / 4 = 0.25 and (1 + 2) / 4 = 0.75. With a zero or
    // negative range there is nothing to divide by: the knob fills the track and the start of 3
    // stays.
    const Case cases[] = {
        {"near the end", true, 10.0f, 9.0f, 1.0f, 0.9f, 1.0f, 9.0f},
        {"past the end: pulled back", true, 10.0f, 9.5f, 1.0f, 0.9f, 1.0f, 9.0f},
        {"below the start", true, 10.0f, -2.0f, 1.0f, 0.0f, 0.1f, 0.0f},
        {"no range: the whole track, value untouched", true, 0.0f, 3.0f, 1.0f, 0.0f, 1.0f, 3.0f},
        {"negative range", true, -4.0f, 3.0f, 1.0f, 0.0f, 1.0f, 3.0f},
        {"page larger than the range", true, 5.0f, 2.0f, 8.0f, 0.0f, 1.0f, 0.0f},
        {"vertical", false, 4.0f, 1.0f, 2.0f, 0.25f, 0.75f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The rectangle is made exactly one arrow thick, so the arrow size read here also gives
        // the length that the arrows take from the track.
        const vector2 arrow = this->gui->ComputeScreenSpaceBrushSize(c.horizontal ? "arrowleft_n" : "arrowup_n");
        const rectangle r = c.horizontal ? rectangle(vector2(0.1f, 0.2f), vector2(0.4f, 0.2f + arrow.y))
                                         : rectangle(vector2(0.6f, 0.1f), vector2(0.6f + arrow.x, 0.7f));
        zGuiSlider2* s = this->NewSlider(c.horizontal, r);
        // Drops the events from creating and showing the slider, so that the comparison below sees
        // just those of the three setters.
        this->TakeEvents();
        s->SetRangeSize(c.range);
        s->SetVisibleRangeSize(c.size);
        s->SetVisibleRangeStart(c.start);
        this->Frame();
        // Three setters followed by one frame give a single event, and that frame also clears the
        // dirty flag.
        EXPECT_EQ(Events{"SliderChanged Slider"}, this->TakeEvents());
        EXPECT_FALSE(s->IsDirty());
        EXPECT_FLOAT_EQ(c.valueAfter, s->GetVisibleRangeStart());

        const rectangle knob = s->GetKnob()->GetScreenSpaceRect();
        const float a = c.horizontal ? arrow.x : arrow.y;
        const float lo = c.horizontal ? r.lo.x : r.lo.y;
        const float length = c.horizontal ? r.hi.x - r.lo.x : r.hi.y - r.lo.y;
        // One arrow is taken off at each end. The knob's fractions are then scaled by the track
        // and shifted by the first arrow.
        const float track = length - 2.0f * a;
        EXPECT_NEAR(lo + a + track * c.knobFrom, c.horizontal ? knob.lo.x : knob.lo.y, 1e-5);
        EXPECT_NEAR(lo + a + track * c.knobTo, c.horizontal ? knob.hi.x : knob.hi.y, 1e-5);
        // the arrows sit at the ends of the track
        const rectangle neg = s->GetNegButton()->GetScreenSpaceRect();
        const rectangle pos = s->GetPosButton()->GetScreenSpaceRect();
        EXPECT_NEAR(lo, c.horizontal ? neg.lo.x : neg.lo.y, 1e-5);
        EXPECT_NEAR(lo + length, c.horizontal ? pos.hi.x : pos.hi.y, 1e-5);
        s->Release();
    }
}

TEST_F(GuiSliderTest, ArrowsStepOnReleaseAndTheAreasPageOnPress)
{
    struct Case
    {
        const char* what;
        // where to press, along the track between the arrows (negative: the arrow before it,
        // above 1: the arrow after it)
        float along;
        // An arrow steps by 1, from 4 to 5 or 3, and not before the button is released. An area
        // moves by the page of 2 as soon as it is pressed, and the release adds nothing. Where in
        // the area the press lands does not matter: 0.8 and 0.99 both give 6.
        float afterPress, afterRelease;
    };
    // range 10, page 2, value 4: the knob covers 0.4 .. 0.6 of the track
    const Case cases[] = {
        {"positive arrow", 1.02f, 4.0f, 5.0f},
        {"negative arrow", -0.02f, 4.0f, 3.0f},
        {"positive area", 0.8f, 6.0f, 6.0f},
        {"negative area", 0.2f, 2.0f, 2.0f},
        {"positive area near the end: stops at range less page", 0.99f, 6.0f, 6.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new slider for each case, so that each starts from the value 4.
        zGuiSlider2* s = this->StandardSlider();
        const rectangle r = s->GetScreenSpaceRect();
        const float a = s->GetArrowSize().x;
        const float track = (r.hi.x - r.lo.x) - 2.0f * a;
        float x = r.lo.x + a + track * c.along;
        // Outside 0 .. 1 only the side counts: the press goes to the middle of that arrow,
        // whatever the arrow's width is compared with the track.
        if (c.along < 0.0f)
        {
            x = r.lo.x + a * 0.5f;
        }
        else if (c.along > 1.0f)
        {
            x = r.hi.x - a * 0.5f;
        }
        const vector2 p(x, Center(r).y);
        this->Press(0, p);
        EXPECT_FLOAT_EQ(c.afterPress, s->GetVisibleRangeStart());
        this->Release(0, p);
        EXPECT_FLOAT_EQ(c.afterRelease, s->GetVisibleRangeStart());
        const Events events = this->TakeEvents();
        // Press and release together must report one change. Only this string is counted, so other
        // events may be in the list.
        EXPECT_EQ(1, std::count(events.begin(), events.end(), "SliderChanged Slider"));
        s->Release();
    }
}

TEST_F(GuiSliderTest, DraggingTheKnobFollowsTheMouseAndTheRightButtonPutsItBack)
{
    zGuiSlider2* s = this->StandardSlider();
    const rectangle r = s->GetScreenSpaceRect();
    // This width stands for the whole range of 10, so moving by a tenth of it changes the value by
    // 1.
    const float track = (r.hi.x - r.lo.x) - 2.0f * s->GetArrowSize().x;
    const vector2 grip = Center(s->GetKnob()->GetScreenSpaceRect());

    this->Press(0, grip);
    EXPECT_TRUE(s->IsDragging());
    // A tenth of the track takes the value from 4 to 5. The mouse also moves 0.05 down, which a
    // horizontal slider must ignore while the drag goes on.
    this->MoveTo(grip + vector2(track * 0.1f, 0.05f));
    EXPECT_NEAR(5.0f, s->GetVisibleRangeStart(), 1e-4);
    // far beyond the end: range less page
    this->MoveTo(grip + vector2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(8.0f, s->GetVisibleRangeStart());
    // The drag is measured from the point of the press, not from the last mouse position: 4 - 2 =
    // 2, even though the value was held at 8 just before.
    this->MoveTo(grip + vector2(-track * 0.2f, 0.0f));
    EXPECT_NEAR(2.0f, s->GetVisibleRangeStart(), 1e-4);
    this->Release(0, grip + vector2(-track * 0.2f, 0.0f));
    EXPECT_FALSE(s->IsDragging());
    EXPECT_NEAR(2.0f, s->GetVisibleRangeStart(), 1e-4);
    this->TakeEvents();

    // a second drag undone by the right button
    const vector2 grip2 = Center(s->GetKnob()->GetScreenSpaceRect());
    this->Press(0, grip2);
    // The second drag starts from 2, so three tenths of the track give 5.
    this->MoveTo(grip2 + vector2(track * 0.3f, 0.0f));
    EXPECT_NEAR(5.0f, s->GetVisibleRangeStart(), 1e-4);
    this->TakeEvents();
    // Pressing the right button ends the drag and restores the value this drag began with, 2, not
    // the 4 from before the first one.
    this->Press(1, grip2 + vector2(track * 0.3f, 0.0f));
    EXPECT_FALSE(s->IsDragging());
    EXPECT_NEAR(2.0f, s->GetVisibleRangeStart(), 1e-4);
    const Events events = this->TakeEvents();
    // The events were emptied just before the right button went down, so this one reports the undo
    // itself.
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "SliderChanged Slider"));
    EXPECT_NEAR(grip2.x, Center(s->GetKnob()->GetScreenSpaceRect()).x, 1e-5);
}

TEST_F(GuiSliderTest, TheValueSurvivesHidingAndTheChildrenDoNot)
{
    zGuiSlider2* s = this->StandardSlider();
    // Counted while the slider is shown. It holds one listener for that time, so the count after
    // hiding and one more frame is lower by one.
    const int listeners = this->gui->GetNumEventListeners();
    s->Hide();
    EXPECT_EQ(nullptr, s->GetKnob());
    EXPECT_EQ(0, s->GetNumAttachments());
    // unregistered listeners leave the list at the next frame
    this->Frame();
    EXPECT_EQ(listeners - 1, this->gui->GetNumEventListeners());
    EXPECT_FLOAT_EQ(4.0f, s->GetVisibleRangeStart());
    this->ShowAt(s, s->GetRect());
    ASSERT_NE(nullptr, s->GetKnob());
    const rectangle r = s->GetScreenSpaceRect();
    const float a = s->GetArrowSize().x;
    // The new knob is placed from the value that was kept: 4 of 10 puts its left edge at 0.4 of
    // the track.
    EXPECT_NEAR(r.lo.x + a + (r.hi.x - r.lo.x - 2.0f * a) * 0.4f, s->GetKnob()->GetScreenSpaceRect().lo.x, 1e-5);
}

TEST_F(GuiSliderTest, MisuseIsFatal)
{
    zGuiSlider2* s = this->StandardSlider();
    // Amounts are sizes without a sign, since the method chosen gives the direction. A negative
    // amount is an error, not a scroll the other way.
    EXPECT_ENGINE_DEATH(s->ScrollBack(-1.0f), "amount >= 0.0f");
    EXPECT_ENGINE_DEATH(s->ScrollForward(-1.0f), "amount >= 0.0f");
    // No button has been pressed on the knob, so none of the three drag calls has a drag to work
    // on.
    EXPECT_ENGINE_DEATH(s->EndDrag(), "this->dragging");
    EXPECT_ENGINE_DEATH(s->CancelDrag(), "this->dragging");
    EXPECT_ENGINE_DEATH(s->UpdateDrag(vector2(0.0f, 0.0f)), "this->dragging");
    // Hiding releases the knob, so there is nothing left for UpdateKnobPosition to place.
    s->Hide();
    EXPECT_ENGINE_DEATH(s->UpdateKnobPosition(s->GetRect(), false), "this->shown");
}

//------------------------------------------------------------------------------
TEST_F(GuiSliderTest, ASliderGroupRangesOneKnobPastItsMaximumAndLabelsFollowAFrameLater)
{
    auto* g = static_cast<zGuiHoriSliderGroup*>(
        this->NewInWindow("zguihorislidergroup", "Volume", rectangle(vector2(0.1f, 0.1f), vector2(0.7f, 0.2f))));
    const std::string path = g->GetFullName().Get();
    this->Run(path + ".setlefttext {Music}");
    this->Run(path + ".setrighttext {%d}");
    this->Run(path + ".setminvalue 0");
    this->Run(path + ".setmaxvalue 10");
    this->Run(path + ".setknobsize 1");
    this->Run(path + ".setvalue 10");
    this->ShowAt(g, g->GetRect());
    zGuiSlider2* s = g->GetSlider();
    ASSERT_NE(nullptr, s);
    // The range is maximum less minimum plus the knob, 10 - 0 + 1 = 11. The slider's last start is
    // the range less the knob, 11 - 1 = 10, so the maximum can be reached. A range of 10 would
    // stop at 9.
    EXPECT_FLOAT_EQ(11.0f, s->GetRangeSize());
    EXPECT_FLOAT_EQ(1.0f, s->GetVisibleRangeSize());
    // one slider high, the slider between the labels' shares
    EXPECT_FLOAT_EQ(s->GetMinSize().y, g->GetMinSize().y);
    const rectangle gr = g->GetScreenSpaceRect();
    const rectangle sr = s->GetScreenSpaceRect();
    // The group is 0.6 wide. The left label takes 0.2 of that and the right label 0.1, so the
    // slider runs from 0.1 + 0.12 = 0.22 to 0.1 + 0.54 = 0.64.
    EXPECT_NEAR(gr.lo.x + 0.2f * 0.6f, sr.lo.x, 1e-5);
    EXPECT_NEAR(gr.lo.x + 0.9f * 0.6f, sr.hi.x, 1e-5);
    this->Frame();
    // the value at the maximum: the knob at the right end
    const float a = s->GetArrowSize().x;
    // Start 10 plus knob 1 is the whole range of 11, so the knob's right edge touches the right
    // arrow.
    EXPECT_NEAR(sr.hi.x - a, s->GetKnob()->GetScreenSpaceRect().hi.x, 1e-5);
    auto* right = static_cast<zGuiTextLabel*>(g->Find("RightLabel"));
    auto* left = static_cast<zGuiTextLabel*>(g->Find("LeftLabel"));
    ASSERT_NE(nullptr, right);
    EXPECT_STREQ("10", right->GetText());
    EXPECT_STREQ("Music", left->GetText());
    EXPECT_EQ(zGuiTextLabel::Right, left->GetAlignment());
    this->TakeEvents();

    // 57.9 on a 0..100 group shows 57: the value goes to "%d" truncated
    this->Run(path + ".setmaxvalue 100");
    // Hiding and showing builds the slider and labels again under the new maximum. 57.9 would lie
    // beyond the old limit of 10.
    g->Hide();
    this->ShowAt(g, g->GetRect());
    this->Run(path + ".setvalue 57.9");
    // The value reaches the slider at once, before any frame, while the labels have to wait for
    // one.
    EXPECT_FLOAT_EQ(57.9f, g->GetSlider()->GetVisibleRangeStart());
    // new labels start with the bare formats until the next frame fills them in
    EXPECT_STREQ("%d", static_cast<zGuiTextLabel*>(g->Find("RightLabel"))->GetText());
    this->Frame();
    const Events events = this->TakeEvents();
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "SliderChanged Slider"));
    // The slider's change is passed on under the group's own name, so a listener need not know of
    // the slider inside.
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "SliderChanged Volume"));
    this->Frame();
    EXPECT_STREQ("57", static_cast<zGuiTextLabel*>(g->Find("RightLabel"))->GetText());
    // Only the label is truncated; the group still holds 57.9. The script rounds to one decimal
    // because a float does not hold 57.9 exactly.
    EXPECT_EQ("57.9", this->Run("format %.1f [" + path + ".getvalue]"));
}

TEST_F(GuiSliderTest, ASliderGroupKnobDraggedWithTheMouseChangesTheValue)
{
    auto* g = static_cast<zGuiHoriSliderGroup*>(
        this->NewInWindow("zguihorislidergroup", "Gamma", rectangle(vector2(0.1f, 0.4f), vector2(0.9f, 0.5f))));
    g->SetMinValue(1.0f);
    g->SetMaxValue(5.0f);
    g->SetValue(1.0f);
    g->SetRightText("%.2f");
    // Needed for "%.2f" to be filled in. With the value taken as an integer, a float conversion
    // does not fit and the format would be shown as it stands.
    g->SetValueAsFloat(true);
    this->ShowAt(g, g->GetRect());
    this->Frame();
    zGuiSlider2* s = g->GetSlider();
    const rectangle sr = s->GetScreenSpaceRect();
    const float track = (sr.hi.x - sr.lo.x) - 2.0f * s->GetArrowSize().x;
    const vector2 grip = Center(s->GetKnob()->GetScreenSpaceRect());
    this->Press(0, grip);
    // range 5 (four values and a knob): two fifths of the track are two values
    this->MoveTo(grip + vector2(track * 0.4f, 0.0f));
    this->Release(0, grip + vector2(track * 0.4f, 0.0f));
    this->Frame();
    // The slider counts from 0 and the group from its minimum: 0.4 * 5 = 2, and 1 + 2 = 3.
    EXPECT_NEAR(3.0f, g->GetValue(), 1e-4);
    EXPECT_STREQ("3.00", static_cast<zGuiTextLabel*>(g->Find("RightLabel"))->GetText());
}

TEST(GuiSliderGroupFormat, OneConversionOfTheValuesKindIsFilledInAnythingElseIsShownAsItStands)
{
    struct Case
    {
        const char* format;
        // Says whether the value goes to the format as a float or truncated to an integer. The
        // conversion in the format has to match.
        bool asFloat;
        const char* expected;
        bool valid;
    };
    // 57.9 fills "%3d%%" as " 57%" and "%+.2e" as "+5.79e+01", and text without a conversion
    // passes unchanged as valid. A conversion of the wrong kind, a second one, "*", "%n", a length
    // modifier or a lone "%" comes back untouched and invalid, since printf would read an argument
    // that is missing or of another type, or, for "%n", write through one.
    const Case cases[] = {
        {"%d", false, "57", true},
        {"Light Hori", false, "Light Hori", true},
        {"%3d%%", false, " 57%", true},
        {"%.1f", true, "57.9", true},
        {"gain %+.2e", true, "gain +5.79e+01", true},
        {"%s", false, "%s", false},
        {"%d", true, "%d", false},
        {"%f", false, "%f", false},
        {"%d of %d", false, "%d of %d", false},
        {"%*d", false, "%*d", false},
        {"%n", false, "%n", false},
        {"%ld", false, "%ld", false},
        {"50%", false, "50%", false},
        {"", false, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        // Starts as the opposite of what is expected, so the check fails if FormatValue leaves the
        // flag unwritten.
        bool valid = !c.valid;
        EXPECT_STREQ(c.expected, zGuiHoriSliderGroup::FormatValue(zString(c.format), 57.9f, c.asFloat, &valid).Get());
        EXPECT_EQ(c.valid, valid);
    }
}
