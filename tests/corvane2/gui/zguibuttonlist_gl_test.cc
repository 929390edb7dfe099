// Button lists on a skin of their own: how many entries a height shows and when the scroll
// bar appears, the mouse wheel and the scroll bar moving the entries through the buttons,
// choosing an entry by click, a smaller rectangle, the failures, and a list of more entries
// than fit drawn and read back.
#include "widgetskinfixture.h"

#include <algorithm>

#include "gui/zguibuttonlist.h"
#include "input/zinputstate.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
using Events = std::vector<std::string>;

class GuiButtonListTest : public WidgetSkinTest
{
protected:
    void SetUp() override
    {
        this->displayWidth = 400;
        this->displayHeight = 300;
        WidgetSkinTest::SetUp();
    }

    // a list 0.5 high with buttons 0.0625 high: eight lines
    zGuiButtonList* NewList(int numEntries, const rectangle& r = rectangle(vector2(0.1f, 0.1f), vector2(0.5f, 0.6f)))
    {
        auto* list = static_cast<zGuiButtonList*>(this->NewInWindow("zguibuttonlist", "Saves", r));
        for (int i = 0; i < numEntries; i++)
        {
            list->AddEntry(("entry " + std::to_string(i)).c_str());
        }
        list->SetButtonHeight(0.0625f);
        list->SetDefaultBrush("list_background");
        this->ShowAt(list, r);
        this->Frame();
        this->TakeEvents();
        return list;
    }

    // the mapped input for one GUI frame with the mouse at p
    void Wheel(const char* state, const vector2& p)
    {
        zInputState* s = this->input->FindState(state);
        if (!s)
        {
            s = this->input->NewState(state);
        }
        s->SetButton(true);
        this->MoveTo(p);
        s->SetButton(false);
    }

    static std::vector<std::string> Texts(zGuiButtonList* list)
    {
        std::vector<std::string> texts;
        for (int k = 0; k < list->GetVisibleCount(); k++)
        {
            texts.push_back(list->GetButton(k)->GetText());
        }
        return texts;
    }
};

std::vector<std::string> Entries(int from, int count)
{
    std::vector<std::string> v;
    for (int i = from; i < from + count; i++)
    {
        v.push_back("entry " + std::to_string(i));
    }
    return v;
}
}

TEST_F(GuiButtonListTest, TheHeightDecidesHowManyEntriesShowAndTheScrollBarComesWhenTheyDoNotFit)
{
    struct Case
    {
        int entries;
        int visible;
        bool slider;
    };
    const Case cases[] = {{4, 4, false}, {8, 8, false}, {9, 8, true}, {20, 8, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entries);
        zGuiButtonList* list = this->NewList(c.entries);
        EXPECT_EQ(8, list->GetVisibleLines());
        EXPECT_EQ(c.visible, list->GetVisibleCount());
        EXPECT_EQ(c.entries, list->GetNumButtons());
        ASSERT_NE(nullptr, list->GetSlider());
        EXPECT_EQ(c.slider, list->GetSlider()->IsShown());
        EXPECT_EQ(Entries(0, c.visible), Texts(list));
        for (int i = 0; i < c.entries; i++)
        {
            zGuiTextButton* b = list->GetButton(i);
            EXPECT_EQ(i < c.visible, b->IsShown()) << i;
            if (i < c.visible)
            {
                const rectangle r = b->GetScreenSpaceRect();
                EXPECT_NEAR(0.1f + 0.0625f * float(i), r.lo.y, 1e-5) << i;
                EXPECT_NEAR(0.1f, r.lo.x, 1e-5) << i;
                EXPECT_NEAR(0.5f, r.hi.x, 1e-5) << i;
            }
        }
        if (c.slider)
        {
            // just outside the right edge, as high as the list
            zGuiSlider2* s = list->GetSlider();
            const rectangle sr = s->GetScreenSpaceRect();
            EXPECT_NEAR(0.5f, sr.lo.x, 1e-5);
            EXPECT_NEAR(0.5f + s->GetArrowSize().x, sr.hi.x, 1e-5);
            EXPECT_NEAR(0.1f, sr.lo.y, 1e-5);
            EXPECT_NEAR(0.6f, sr.hi.y, 1e-5);
            EXPECT_FLOAT_EQ(float(c.entries), s->GetRangeSize());
            EXPECT_FLOAT_EQ(8.0f, s->GetVisibleRangeSize());
        }
        list->Release();
    }
}

TEST_F(GuiButtonListTest, TheWheelOverTheListMovesByThreeEntriesAndStopsAtTheLastPage)
{
    zGuiButtonList* list = this->NewList(20);
    const vector2 over(0.3f, 0.3f);
    const int forward[] = {3, 6, 9, 12, 12};
    for (int expected : forward)
    {
        this->Wheel("ScrollUp", over);
        EXPECT_EQ(expected, list->GetFirstVisible());
    }
    this->Frame();
    EXPECT_EQ(Entries(12, 8), Texts(list));
    EXPECT_FLOAT_EQ(12.0f, list->GetSlider()->GetVisibleRangeStart());
    // the knob at the bottom of the track
    zGuiSlider2* s = list->GetSlider();
    EXPECT_NEAR(s->GetScreenSpaceRect().hi.y - s->GetArrowSize().y, s->GetKnob()->GetScreenSpaceRect().hi.y, 1e-5);

    this->Wheel("ScrollDown", over);
    EXPECT_EQ(9, list->GetFirstVisible());
    // away from the list the wheel is not the list's
    this->Wheel("ScrollDown", vector2(0.8f, 0.8f));
    EXPECT_EQ(9, list->GetFirstVisible());
    for (int i = 0; i < 4; i++)
    {
        this->Wheel("ScrollDown", over);
    }
    EXPECT_EQ(0, list->GetFirstVisible());
    this->Frame();
    EXPECT_EQ(Entries(0, 8), Texts(list));
}

TEST_F(GuiButtonListTest, TheScrollBarMovesTheEntries)
{
    zGuiButtonList* list = this->NewList(20);
    zGuiSlider2* s = list->GetSlider();
    const rectangle down = s->GetPosButton()->GetScreenSpaceRect();
    this->Click(0, Center(down));
    this->Frame();
    EXPECT_EQ(1, list->GetFirstVisible());
    EXPECT_EQ(Entries(1, 8), Texts(list));

    // the knob dragged half its track down: ten entries further, rounded
    const rectangle sr = s->GetScreenSpaceRect();
    const float track = (sr.hi.y - sr.lo.y) - 2.0f * s->GetArrowSize().y;
    const vector2 grip = Center(s->GetKnob()->GetScreenSpaceRect());
    this->Press(0, grip);
    this->MoveTo(grip + vector2(0.0f, track * 0.5f));
    this->Release(0, grip + vector2(0.0f, track * 0.5f));
    this->Frame();
    EXPECT_EQ(11, list->GetFirstVisible());
    EXPECT_EQ(Entries(11, 8), Texts(list));
}

TEST_F(GuiButtonListTest, AClickChoosesTheEntryTheButtonShowsOnce)
{
    zGuiButtonList* list = this->NewList(20);
    for (int i = 0; i < 10; i++)
    {
        list->ScrollForward(1);
    }
    this->Frame();
    EXPECT_EQ(10, list->GetFirstVisible());
    const vector2 third = Center(list->GetButton(2)->GetScreenSpaceRect());
    // left and right button both choose
    for (int button : {0, 1})
    {
        SCOPED_TRACE(button);
        this->Click(button, third);
        EXPECT_EQ(12, list->GetSelected());
        const Events events = this->TakeEvents();
        EXPECT_EQ(1, std::count(events.begin(), events.end(), "MenuEntrySelected Saves"));
    }
    // a click beside the buttons chooses nothing
    list->Hide();
    this->ShowAt(list, list->GetRect());
    EXPECT_EQ(-1, list->GetSelected());
    this->Click(0, vector2(0.8f, 0.3f));
    EXPECT_EQ(-1, list->GetSelected());
    // a disabled list's buttons choose nothing
    list->Disable();
    this->Click(0, Center(list->GetButton(0)->GetScreenSpaceRect()));
    EXPECT_EQ(-1, list->GetSelected());
    list->Enable();
    this->Click(0, Center(list->GetButton(0)->GetScreenSpaceRect()));
    EXPECT_EQ(0, list->GetSelected());
}

TEST_F(GuiButtonListTest, ASmallerRectangleShowsFewerEntries)
{
    zGuiButtonList* list = this->NewList(20);
    list->ScrollForward(5);
    this->Frame();
    list->SetRect(rectangle(vector2(0.1f, 0.1f), vector2(0.5f, 0.35f)));
    EXPECT_EQ(4, list->GetVisibleCount());
    EXPECT_EQ(Entries(5, 4), Texts(list));
    EXPECT_FALSE(list->GetButton(4)->IsShown());
    EXPECT_FLOAT_EQ(4.0f, list->GetSlider()->GetVisibleRangeSize());
    // the wheel now stops four from the end
    for (int i = 0; i < 6; i++)
    {
        this->Wheel("ScrollUp", vector2(0.3f, 0.2f));
    }
    EXPECT_EQ(16, list->GetFirstVisible());
    EXPECT_EQ(Entries(16, 4), Texts(list));
}

TEST_F(GuiButtonListTest, HidingReleasesTheChildrenAndMisuseIsFatal)
{
    zGuiButtonList* list = this->NewList(12);
    EXPECT_ENGINE_DEATH(list->ScrollBack(0), "k > 0");
    EXPECT_ENGINE_DEATH(list->ScrollForward(-2), "k > 0");
    const int listeners = this->gui->GetNumEventListeners();
    list->Hide();
    EXPECT_EQ(nullptr, list->GetSlider());
    EXPECT_EQ(0, list->GetNumButtons());
    EXPECT_EQ(nullptr, list->Find("Entry0"));
    // the list and its slider no longer listen
    this->Frame();
    EXPECT_EQ(listeners - 2, this->gui->GetNumEventListeners());
    this->ShowAt(list, list->GetRect());
    EXPECT_EQ(12, list->GetNumButtons());
    EXPECT_TRUE(list->GetSlider()->IsShown());
}

TEST_F(GuiButtonListTest, AListOfMoreEntriesThanFitIsDrawnWithItsScrollBar)
{
    zGuiButtonList* list = this->NewList(30);
    list->ScrollForward(22);
    this->Frame();
    this->RenderFrame();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    // the buttons' right ends (the texts are on the left), one row down the list per button
    for (int k = 0; k < 8; k++)
    {
        const float y = 0.1f + 0.0625f * (float(k) + 0.5f);
        EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.48f, y), BrushColor("menu_n"))) << k;
    }
    // the scroll bar right of the list: arrows at the ends
    zGuiSlider2* s = list->GetSlider();
    const float a = s->GetArrowSize().y;
    const float x = 0.5f + s->GetArrowSize().x * 0.5f;
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, x, 0.1f + a * 0.5f), BrushColor("arrowup_n")));
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, x, 0.6f - a * 0.5f), BrushColor("arrowdown_n")));
    // the knob at the end of the track (22 of 30, page 8), the track's background above it
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, x, 0.6f - a - 0.02f), BrushColor("sliderknobvert_n")));
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, x, 0.1f + a + 0.02f), BrushColor("slidervert_bg")));
    // beside the list nothing
    EXPECT_FALSE(NearColor(this->PixelAt(pixels, 0.05f, 0.3f), BrushColor("menu_n")));
}
