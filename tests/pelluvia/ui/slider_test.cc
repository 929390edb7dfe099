// Sliders on "ysGui" nodes made in the kernel (no device): the knob's size and place follow
// range, page and value (a knob of fixed size flush with the track's ends); the setters' disable
// rules; the wheel, clicks on the track, held step buttons and a dragged knob move the value and
// post "UI_SL_MOVED"; a slider without its parts stops at creation naming its node.
#include <gtest/gtest.h>

#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/slider.h"
#include "uifixture.h"

using Input2::InputEvent;

namespace
{
class SliderTest : public uitest::ControlTest
{
protected:
    // a slider at the view-space origin: a track of 0.1 by 1.2 (or 1.2 by 0.1 lying), a knob
    // and the step buttons beyond the track's ends (first the up or right one)
    zTransformNode* SliderNode(const char* type, bool lying, int numButtons = 2)
    {
        return this->NewSliderNode(this->frameNode, "s", type, vector3(0.0f, 0.0f, 0.0f), lying, numButtons);
    }

    UI::Slider* NewSlider(const char* type = "VSlider", bool lying = false)
    {
        this->SliderNode(type, lying);
        this->Build();
        return this->Child<UI::Slider>("s");
    }

    int Moves() const
    {
        int n = 0;
        for (const std::string& e : this->events->names)
        {
            n += (e == "UI_SL_MOVED") ? 1 : 0;
        }
        return n;
    }
};
}

TEST_F(SliderTest, ANewKnobCoversATenthOfTheTrackAtItsStart)
{
    UI::Slider* s = this->NewSlider();
    EXPECT_FLOAT_EQ(1.0f, s->GetRangeSize());
    EXPECT_FLOAT_EQ(0.1f, s->GetPageSize());
    EXPECT_FLOAT_EQ(0.0f, s->GetValue());
    EXPECT_EQ(0, s->GetDirection());
    const rectangle track = s->GetRange()->GetScreenSpaceRect();
    const rectangle knob = s->GetKnob()->GetScreenSpaceRect();
    EXPECT_NEAR(track.height() * 0.1f, knob.height(), 1e-5f);
    // direction 0 counts from the top of a standing track
    EXPECT_NEAR(track.lo.y, knob.lo.y, 1e-5f);
    // without "ysGuiHorizontal" the knob keeps the icon's both axes; the setter holds it to one
    EXPECT_EQ(UI::Icon::BothAxes, s->GetKnob()->GetDragAxes());
    s->SetHorizontal(false);
    EXPECT_EQ(UI::Icon::VerticalOnly, s->GetKnob()->GetDragAxes());
    // the knob may go a hair beyond the track
    EXPECT_NEAR(track.lo.y - 0.0005f, s->GetKnob()->GetDragRect().lo.y, 1e-6f);
}

TEST_F(SliderTest, RangeAndPageSettersDisableTheirPartsAndIgnoreTheSameSize)
{
    UI::Slider* s = this->NewSlider();
    auto parts = [&] {
        std::string e;
        for (UI::Element* p : {static_cast<UI::Element*>(s), s->GetRange(), static_cast<UI::Element*>(s->GetKnob()),
                               static_cast<UI::Element*>(s->GetButton(0)), static_cast<UI::Element*>(s->GetButton(1))})
        {
            e += p->IsEnabled() ? "1" : "0";
        }
        return e;
    };
    s->SetValue(0.5f);
    s->SetRangeSize(0.05f);
    EXPECT_EQ("00000", parts());
    EXPECT_FLOAT_EQ(0.1f, s->GetRangeSize());
    EXPECT_FLOAT_EQ(0.0f, s->GetValue());
    s->SetRangeSize(2.0f);
    EXPECT_EQ("11111", parts());
    s->SetValue(0.5f);
    s->SetPageSize(3.0f);
    // the slider's own flag stays; its parts (children) show disabled
    EXPECT_TRUE(s->IsEnabled());
    EXPECT_FALSE(s->GetRange()->IsEnabled());
    EXPECT_FALSE(s->GetKnob()->IsEnabled());
    EXPECT_FLOAT_EQ(3.0f, s->GetRangeSize());
    EXPECT_FLOAT_EQ(0.0f, s->GetValue());
    s->SetPageSize(0.5f);
    EXPECT_EQ("11111", parts());
    // the same sizes again do nothing, not even lay the knob out
    const vector3 scale = s->GetKnob()->GetScale();
    s->GetKnob()->SetScale(vector3(scale.x, scale.y * 2.0f, scale.z));
    s->SetPageSize(0.5f);
    s->SetRangeSize(3.0f);
    EXPECT_FLOAT_EQ(scale.y * 2.0f, s->GetKnob()->GetScale().y);
}

TEST_F(SliderTest, AnOverRangeValueIsPulledBackToTheTracksEnd)
{
    UI::Slider* s = this->NewSlider();
    s->SetValue(5.0f);
    EXPECT_FLOAT_EQ(0.9f, s->GetValue());
    EXPECT_NEAR(s->GetRange()->GetScreenSpaceRect().hi.y, s->GetKnob()->GetScreenSpaceRect().hi.y, 1e-5f);
}

TEST_F(SliderTest, DirectionZeroOnALyingTrackStartsAtTheRightEnd)
{
    UI::Slider* s = this->NewSlider("HSlider", true);
    s->SetHorizontal(true);
    const rectangle track = s->GetRange()->GetScreenSpaceRect();
    const rectangle knob = s->GetKnob()->GetScreenSpaceRect();
    EXPECT_NEAR(track.width() * 0.1f, knob.width(), 1e-5f);
    EXPECT_NEAR(track.hi.x, knob.hi.x, 1e-5f);
    s->SetDirection(1);
    s->UpdateKnob();
    EXPECT_NEAR(track.lo.x, s->GetKnob()->GetScreenSpaceRect().lo.x, 1e-5f);
}

TEST_F(SliderTest, AForwardWheelNotchAlwaysDecreasesAndPostsEvenAtZero)
{
    for (int direction : {0, 1})
    {
        SCOPED_TRACE(direction);
        this->TearDown();
        this->SetUp();
        UI::Slider* s = this->NewSlider();
        s->SetDirection(direction);
        this->MoveTo(s->GetScreenPosition());
        s->SetValue(0.5f);
        this->Put(InputEvent::MouseWheelForward);
        EXPECT_NEAR(0.4f, s->GetValue(), 1e-5f);
        this->Put(InputEvent::MouseWheelBackward);
        EXPECT_NEAR(0.5f, s->GetValue(), 1e-5f);
        s->SetValue(0.0f);
        this->Put(InputEvent::MouseWheelForward);
        EXPECT_FLOAT_EQ(0.0f, s->GetValue());
        EXPECT_EQ(3, this->Moves());
        // switched off, the wheel passes
        s->SetWheelEnabled(false);
        EXPECT_FALSE(s->OnMouseWheel(true));
    }
}

TEST_F(SliderTest, AClickOnTheTrackPagesTowardItButNotOnTheKnob)
{
    UI::Slider* s = this->NewSlider();
    const rectangle track = s->GetRange()->GetScreenSpaceRect();
    const vector2 knob = s->GetKnob()->GetScreenPosition();
    this->MoveTo(knob);
    this->Put(InputEvent::MouseButtonDown);
    this->Put(InputEvent::MouseButtonUp);
    EXPECT_FLOAT_EQ(0.0f, s->GetValue());
    EXPECT_EQ(0, this->Moves());
    // below the knob of a standing direction-0 slider: a page further
    this->MoveTo(vector2(knob.x, track.hi.y - 0.01f));
    this->Put(InputEvent::MouseButtonDown);
    this->Put(InputEvent::MouseButtonUp);
    EXPECT_NEAR(0.1f, s->GetValue(), 1e-5f);
    EXPECT_EQ(1, this->Moves());
}

TEST_F(SliderTest, AHeldStepButtonStepsEveryThreeTenthsOfAGuiSecond)
{
    UI::Slider* s = this->NewSlider();
    s->SetValue(0.8f);
    this->ui->SetTime(5.0);
    const vector2 up = s->GetButton(0)->GetScreenPosition();
    this->MoveTo(up);
    this->Put(InputEvent::MouseButtonDown);
    ASSERT_TRUE(s->GetButton(0)->IsPressed());
    struct Frame
    {
        double time;
        float value;
    };
    // the first button of a direction-0 slider steps toward the top: smaller values
    const Frame frames[] = {{5.0, 0.7f}, {5.1, 0.7f}, {5.29, 0.7f}, {5.3, 0.6f}, {5.45, 0.6f}, {5.6, 0.5f}};
    for (const Frame& f : frames)
    {
        SCOPED_TRACE(f.time);
        this->ui->SetTime(f.time);
        s->OnFrame();
        EXPECT_NEAR(f.value, s->GetValue(), 1e-5f);
    }
    // off the button the repeat stops
    this->MoveTo(vector2(0.9f, 0.9f));
    this->ui->SetTime(6.5);
    s->OnFrame();
    EXPECT_NEAR(0.5f, s->GetValue(), 1e-5f);
    this->Put(InputEvent::MouseButtonUp);
    this->MoveTo(up);
    this->ui->SetTime(7.0);
    s->OnFrame();
    EXPECT_NEAR(0.5f, s->GetValue(), 1e-5f);
}

// A click whose press and release both come between two frames (a quick click on a slow machine)
// steps once all the same; one held into a frame stepped then, and its release adds no step.
TEST_F(SliderTest, AClickTooQuickForAFrameStepsOnceAndAHeldOneNoMore)
{
    UI::Slider* s = this->NewSlider();
    s->SetValue(0.8f);
    this->ui->SetTime(5.0);
    const vector2 up = s->GetButton(0)->GetScreenPosition();
    const vector2 down = s->GetButton(1)->GetScreenPosition();
    struct Click
    {
        const char* what;
        vector2 at;
        bool heldIntoAFrame;
        float value;  // after the frame that follows the release
    };
    // the first button of a direction-0 slider steps toward the top: smaller values
    const Click clicks[] = {
        {"quick, up", up, false, 0.7f},
        {"quick, up again at once", up, false, 0.6f},
        {"held, down", down, true, 0.7f},
        {"quick, down", down, false, 0.8f},
    };
    double time = 5.0;
    for (const Click& c : clicks)
    {
        SCOPED_TRACE(c.what);
        this->MoveTo(c.at);
        this->Put(InputEvent::MouseButtonDown);
        if (c.heldIntoAFrame)
        {
            s->OnFrame();
        }
        this->Put(InputEvent::MouseButtonUp);
        time += 0.05;
        this->ui->SetTime(time);
        s->OnFrame();
        s->OnFrame();
        EXPECT_NEAR(c.value, s->GetValue(), 1e-5f);
    }
}

TEST_F(SliderTest, DraggingTheKnobMovesTheValueByItsShareOfTheTrack)
{
    UI::Slider* s = this->NewSlider();
    UI::Icon* knob = s->GetKnob();
    const vector2 at = knob->GetScreenPosition();
    const float length = s->GetRange()->GetScreenSpaceRect().height();
    this->MoveTo(at);
    this->Put(InputEvent::MouseButtonDown);
    this->MoveTo(vector2(at.x, at.y + 0.01f));
    ASSERT_TRUE(knob->IsDragging());
    s->OnFrame();
    this->MoveTo(vector2(at.x, at.y + 0.1f));
    s->OnFrame();
    EXPECT_NEAR(0.1f / length, s->GetValue(), 1e-4f);
    // a frame without a move still posts
    const int before = this->Moves();
    s->OnFrame();
    EXPECT_EQ(before + 1, this->Moves());
    this->Put(InputEvent::MouseButtonUp);
}

// A knob of fixed size on a lying track, set up as the options' volume sliders set theirs (a page of
// a tenth, values 0 to 1, growing to the right): the ends of the value put it flush with the
// track's ends, a value between in proportion along the track less the knob; dragged, it keeps
// the place it was dropped at, and dropped past an end (the drag rectangle's hair beyond it) it
// gives that end's value, not one beyond.
TEST_F(SliderTest, AFixedKnobStandsAtTheTracksEndsAndADragKeepsItsValueWithin)
{
    UI::Slider* s = this->NewSlider("HSlider", true);
    s->SetHorizontal(true);
    s->SetRangeSize(1.1f);
    s->SetFixedKnobSize(true);
    s->SetDirection(1);
    UI::Icon* knob = s->GetKnob();
    const rectangle track = s->GetRange()->GetScreenSpaceRect();
    const float k = knob->GetScreenSpaceRect().width();
    const struct
    {
        float value;
        float left;  // the knob's left edge
    } places[] = {
        {1.0f, track.hi.x - k},
        {0.0f, track.lo.x},
        {0.25f, track.lo.x + 0.25f * (track.width() - k)},
    };
    for (const auto& p : places)
    {
        SCOPED_TRACE(p.value);
        s->SetValue(p.value);
        s->UpdateKnob();
        EXPECT_NEAR(p.left, knob->GetScreenSpaceRect().lo.x, 1e-5f);
        EXPECT_NEAR(k, knob->GetScreenSpaceRect().width(), 1e-6f) << "the knob keeps its size";
    }

    // from 0.25 to the right: the value grows by its share of the travel, and a layout finds the
    // knob where it was dropped
    const vector2 at = knob->GetScreenPosition();
    this->MoveTo(at);
    this->Put(InputEvent::MouseButtonDown);
    this->MoveTo(vector2(at.x + 0.01f, at.y));
    ASSERT_TRUE(knob->IsDragging());
    s->OnFrame();
    const float travel = track.width() - k;
    this->MoveTo(vector2(at.x + 0.5f * travel, at.y));
    s->OnFrame();
    EXPECT_NEAR(0.75f, s->GetValue(), 1e-3f);
    const float dropped = knob->GetScreenSpaceRect().lo.x;
    s->UpdateKnob();
    EXPECT_NEAR(dropped, knob->GetScreenSpaceRect().lo.x, 1e-4f);
    // on past the right end, and back past the left one
    this->MoveTo(vector2(track.hi.x + 0.2f, at.y));
    s->OnFrame();
    EXPECT_FLOAT_EQ(1.0f, s->GetValue());
    this->MoveTo(vector2(track.lo.x - 0.2f, at.y));
    s->OnFrame();
    EXPECT_FLOAT_EQ(0.0f, s->GetValue());
    this->Put(InputEvent::MouseButtonUp);
    s->OnFrame();
    EXPECT_FLOAT_EQ(0.0f, s->GetValue());
}

TEST_F(SliderTest, ASliderWithoutItsPartsOrParentStopsNamingItsNode)
{
    this->SliderNode("VSlider", false, 1);
    EXPECT_ENGINE_DEATH(this->Build(),
                        testenv::EscapeRegex("UI::Slider: resource 'gui/test', node '/frame/s': two step buttons "
                                             "are needed!"));
    this->TearDown();
    this->SetUp();
    zTransformNode* node = this->SliderNode("VSlider", false);
    node->Find("knob")->Release();
    EXPECT_ENGINE_DEATH(this->Build(), testenv::EscapeRegex("Knob in Slider not found!"));
    this->TearDown();
    this->SetUp();
    zTransformNode* lone = this->SliderNode("VSlider", false);
    EXPECT_ENGINE_DEATH(this->NewRoot(lone, "VSlider"),
                        testenv::EscapeRegex("node '/frame/s': a parent element is needed!"));
}
