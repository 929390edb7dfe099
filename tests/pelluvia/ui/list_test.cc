// Lists on "ysGui" nodes made in the kernel (no device): the layout down the list rectangle,
// the slider's visibility, scrolling by the slider's value, Clear, removing near the end of a
// scrolled list, clicks and "UI_LITEM_SEL", the dirty mark; and the orientations the list
// scrolls in besides a downward column.
#include <gtest/gtest.h>

#include <string>

#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/list.h"
#include "uifixture.h"

using Input2::InputEvent;

namespace
{
// the list rectangle: 1.0 by 1.0 of the view space at the origin, a third of the screen high (the
// projection's 1.49993 leaves sizes good to 1e-4)
const float PageHeight = 1.0f / 3.0f;
// an item: 0.8 by 0.2 of the view space
const float ItemHeight = 0.2f / 3.0f;

// ListNode only makes the nodes, so a test can still alter or break them before Build turns them
// into elements; NewList does both steps. Tests that set the fixture up again start from a fresh
// node tree and event record.
class ListTest : public uitest::ControlTest
{
protected:
    // a list at the origin with its slider to the right, its rectangle and n items; lying: the
    // items are 0.2 by 0.8 and the list rectangle lies 2.0 by 0.8
    zTransformNode* ListNode(int n, bool lying = false)
    {
        zTransformNode* node = this->NewNode(this->frameNode, "l", "List", vector3(0.0f, 0.0f, 0.0f),
                                             vector3(0.0f, 0.0f, 0.0f), vector3(1.5f, 1.0f, 0.01f));
        // The tests find this node and "rect" again by name to take them away, so both names must
        // stay as they are.
        this->NewSliderNode(node, "slider", lying ? "HSlider" : "VSlider", vector3(1.2f, 0.0f, 0.0f), lying);
        zTransformNode* rect = this->NewSized(node, "rect", "Label", vector3(0.0f, 0.0f, 0.0f),
                                              lying ? vector2(2.0f, 0.8f) : vector2(1.0f, 1.0f));
        this->NewShape(rect, "shape", "textures:system/white.dds");
        // Every item is put at the origin; the places the tests check come from the list's own
        // layout. With n of 0 the list has just its slider and rectangle.
        for (int i = 0; i < n; i++)
        {
            zTransformNode* item = this->NewSized(node, "item" + std::to_string(i), "Label",
                                                  vector3(0.0f, 0.0f, 0.0f),
                                                  lying ? vector2(0.2f, 0.8f) : vector2(0.8f, 0.2f));
            this->NewShape(item, "shape", "textures:system/white.dds");
        }
        return node;
    }

    UI::List* NewList(int n, bool lying = false)
    {
        zTransformNode* node = this->ListNode(n, lying);
        if (lying)
        {
            // These go on the node before Build, since the list is created from it there.
            node->SetBoolAttr("ysGuiHorizontal", true);
            node->SetStringAttr("ysGuiDirection", "Right");
            node->SetStringAttr("ysGuiListAlignment", "Center");
        }
        this->Build();
        return this->Child<UI::List>("l");
    }

    // Counts the posts recorded under this name since the fixture was last set up; names are
    // compared by content.
    int Count(const char* name) const
    {
        int n = 0;
        for (const std::string& e : this->events->names)
        {
            n += (e == name) ? 1 : 0;
        }
        return n;
    }

    // The index counts items from 0, as for RemoveItem, whereas the selection and the dirty mark
    // are child indices, offset by GetFirstListItem.
    static const rectangle& Rect(UI::List* l, int item)
    {
        return l->GetItem(item)->GetScreenSpaceRect();
    }
};
}

TEST_F(ListTest, ItemsRunDownFromTheTopOfTheListRectangle)
{
    UI::List* l = this->NewList(3);
    l->SetItemSpacing(0.01f);
    l->OnRender();
    const rectangle& r = l->GetListRect()->GetScreenSpaceRect();
    for (int i = 0; i < 3; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(r.lo.y + i * (ItemHeight + 0.01f), Rect(l, i).lo.y, 1e-5f);
        EXPECT_NEAR(r.midpoint().x, Rect(l, i).midpoint().x, 1e-5f);
    }
    // Spacing counts between items only: three items have two gaps, so 0.2 + 0.02 = 0.22 of the
    // screen height, which fits the page of 0.333.
    EXPECT_NEAR(3 * ItemHeight + 0.02f, l->GetContentSize(), 1e-4f);
    EXPECT_NEAR(PageHeight, l->GetPageSize(), 1e-4f);
    // -1 means that no layout is pending; the render has used up the mark.
    EXPECT_EQ(-1, l->GetLayoutDirty());
    EXPECT_EQ(1, this->Count("UI_LUPDATE"));
}

TEST_F(ListTest, NothingToScrollHidesTheSliderOrShowsItDisabledWhenAlwaysShown)
{
    for (bool always : {false, true})
    {
        SCOPED_TRACE(always);
        // gtest has already set the fixture up once, so each round takes it down first and builds
        // its list in a new one.
        this->TearDown();
        this->SetUp();
        UI::List* l = this->NewList(3);
        l->SetAlwaysShowSlider(always);
        l->OnRender();
        UI::Slider* s = l->GetSlider();
        EXPECT_EQ(always, s->IsVisible());
        EXPECT_FALSE(s->IsEnabled());
        EXPECT_FALSE(s->GetKnob()->IsVisible());
    }
    // ten items overflow the page: shown and enabled
    this->TearDown();
    this->SetUp();
    UI::List* l = this->NewList(10);
    l->OnRender();
    EXPECT_TRUE(l->GetSlider()->IsVisible());
    EXPECT_TRUE(l->GetSlider()->IsEnabled());
    EXPECT_TRUE(l->GetSlider()->GetKnob()->IsVisible());
    // The slider's range is the whole content, 10 items or about 0.667, twice the page of 0.333.
    EXPECT_NEAR(10 * ItemHeight, l->GetSlider()->GetRangeSize(), 1e-4f);
}

TEST_F(ListTest, TheSlidersValueScrollsTheItemsAndClearResetsTheOffset)
{
    UI::List* l = this->NewList(10);
    l->OnRender();
    const float top = Rect(l, 0).lo.y;
    l->GetSlider()->SetValue(2 * ItemHeight);
    // The offset is checked after a frame has run, as the list follows its slider's value there.
    l->OnFrame();
    EXPECT_NEAR(2 * ItemHeight, l->GetScrollOffset(), 1e-5f);
    // The items move up by the offset: at two item heights, items 0 and 1 are above the rectangle
    // and item 2 is at its top edge.
    EXPECT_NEAR(top - 2 * ItemHeight, Rect(l, 0).lo.y, 1e-5f);
    // scrolled out of the rectangle: hidden
    EXPECT_FALSE(l->GetItem(0)->IsVisible());
    EXPECT_TRUE(l->GetItem(2)->IsVisible());
    // back up, not below 0
    l->GetSlider()->SetValue(0.0f);
    l->OnFrame();
    EXPECT_FLOAT_EQ(0.0f, l->GetScrollOffset());
    EXPECT_NEAR(top, Rect(l, 0).lo.y, 1e-5f);

    // Scrolled away from 0 again, so that Clear has an offset and a slider value to reset.
    l->GetSlider()->SetValue(ItemHeight);
    l->OnFrame();
    l->Clear();
    EXPECT_EQ(0, l->GetNumItems());
    EXPECT_FLOAT_EQ(0.0f, l->GetScrollOffset());
    EXPECT_FLOAT_EQ(0.0f, l->GetSlider()->GetValue());
    l->OnRender();
    EXPECT_FALSE(l->GetSlider()->IsVisible());
    EXPECT_EQ(-1, l->GetSelection());
}

TEST_F(ListTest, RemovingNearTheEndOfAListScrolledToItsEndPullsTheOffsetBack)
{
    UI::List* l = this->NewList(10);
    l->OnRender();
    // The furthest offset: content 0.667 less page 0.333, about 0.333.
    const float end = l->GetContentSize() - l->GetPageSize();
    l->GetSlider()->SetValue(end);
    l->OnFrame();
    ASSERT_NEAR(end, l->GetScrollOffset(), 1e-5f);
    // Nine items are left, 0.6 high, so the furthest offset drops to 0.6 - 0.333 = 0.267 and the
    // old one would leave a gap at the bottom.
    l->RemoveItem(8);
    l->OnRender();
    EXPECT_NEAR(9 * ItemHeight - PageHeight, l->GetScrollOffset(), 1e-4f);
    // Index 8 is now the former item 9, which must end flush with the rectangle's lower edge.
    EXPECT_NEAR(l->GetListRect()->GetScreenSpaceRect().hi.y, Rect(l, 8).hi.y, 1e-5f);
    EXPECT_NEAR(l->GetScrollOffset(), l->GetSlider()->GetValue(), 1e-5f);
}

TEST_F(ListTest, AClickOnAnItemSelectsItEachTimeAndOneBetweenItemsSelectsNothing)
{
    UI::List* l = this->NewList(3);
    l->SetItemSpacing(0.02f);
    l->OnRender();
    // Half of the 0.02 spacing below item 0, so the point lies in the middle of the gap.
    this->MoveTo(vector2(Rect(l, 0).midpoint().x, Rect(l, 0).hi.y + 0.01f));
    this->Put(InputEvent::MouseButtonDown);
    this->Put(InputEvent::MouseButtonUp);
    EXPECT_EQ(-1, l->GetSelection());
    EXPECT_EQ(0, this->Count("UI_LITEM_SEL"));
    // Item 1 comes twice because a click on the item already selected must post again, which makes
    // three posts.
    for (int i : {1, 1, 2})
    {
        this->MoveTo(Rect(l, i).midpoint());
        this->Put(InputEvent::MouseButtonDown);
        this->Put(InputEvent::MouseButtonUp);
        EXPECT_EQ(l->GetFirstListItem() + i, l->GetSelection());
    }
    EXPECT_EQ(3, this->Count("UI_LITEM_SEL"));
    // a disabled list selects nothing
    l->SetEnabled(false);
    // Called directly instead of through the input, to see that the list itself refuses the click.
    EXPECT_FALSE(l->OnLeftButtonDown(Rect(l, 0).midpoint()));
    EXPECT_EQ(3, this->Count("UI_LITEM_SEL"));
}

TEST_F(ListTest, TheDirtyMarkKeepsTheSmallerIndexAndStopsAtTheLastChild)
{
    UI::List* l = this->NewList(4);
    // The render leaves the mark at -1, so the first row starts from a clean list.
    l->OnRender();
    struct Row
    {
        int index;
        int mark;  // child index afterwards
    };
    // The rows build on each other. Items start at child 2, so 2 gives 4, 3 would give 5 but the
    // smaller 4 stays, and 1 gives 3. A negative index clears the mark to -1, after which 99 is
    // cut to the last child, 5.
    const Row rows[] = {{2, 4}, {3, 4}, {1, 3}, {-1, -1}, {99, 5}, {0, 2}, {-5, -1}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.index);
        l->SetLayoutDirty(r.index);
        EXPECT_EQ(r.mark, l->GetLayoutDirty());
    }
}

TEST_F(ListTest, AScrolledLyingListMovesTowardItsLeadingEdgeAndKeepsItsPlaceWhenLaidOut)
{
    // Ten items of 0.2 fill the rectangle's 2.0, so twelve are needed to have something to scroll.
    UI::List* l = this->NewList(12, true);
    l->OnRender();
    const rectangle& r = l->GetListRect()->GetScreenSpaceRect();
    // Measured from the laid out item, since ItemHeight holds only for the vertical size.
    const float w = Rect(l, 0).width();
    EXPECT_NEAR(r.lo.x, Rect(l, 0).lo.x, 1e-5f);
    EXPECT_NEAR(r.midpoint().y, Rect(l, 0).midpoint().y, 1e-5f);
    ASSERT_GT(l->GetContentSize(), l->GetPageSize());
    l->GetSlider()->SetValue(2 * w);
    l->OnFrame();
    EXPECT_NEAR(r.lo.x - 2 * w, Rect(l, 0).lo.x, 1e-5f);
    EXPECT_NEAR(r.lo.x, Rect(l, 2).lo.x, 1e-5f);
    // Marking from the first item makes the next render place them all again; it must apply the
    // scroll offset too, or the list would jump back to its start.
    l->SetLayoutDirty(0);
    l->OnRender();
    EXPECT_NEAR(r.lo.x, Rect(l, 2).lo.x, 1e-5f);
    EXPECT_NEAR(2 * w, l->GetScrollOffset(), 1e-5f);
}

TEST_F(ListTest, AScrolledUpwardListKeepsItsPlaceWhenLaidOut)
{
    this->ListNode(10);
    this->Build();
    UI::List* l = this->Child<UI::List>("l");
    // Set before the first render, so that the first layout already runs upward, with item 0 at
    // the bottom edge.
    l->SetDirection(1);
    l->OnRender();
    const rectangle& r = l->GetListRect()->GetScreenSpaceRect();
    EXPECT_NEAR(r.hi.y, Rect(l, 0).hi.y, 1e-5f);
    l->GetSlider()->SetValue(ItemHeight);
    l->OnFrame();
    // the items come down, the next one above shows
    EXPECT_NEAR(r.hi.y + ItemHeight, Rect(l, 0).hi.y, 1e-5f);
    l->SetLayoutDirty(0);
    l->OnRender();
    // A new layout that ignored the offset would put item 0 back on the bottom edge, where item 1
    // belongs now.
    EXPECT_NEAR(r.hi.y + ItemHeight, Rect(l, 0).hi.y, 1e-5f);
    EXPECT_NEAR(r.hi.y, Rect(l, 1).hi.y, 1e-5f);
}

TEST_F(ListTest, BrokenListsAndCallsStopWithTheirTexts)
{
    zTransformNode* node = this->ListNode(1);
    // Build needs both the slider and the rectangle, so each is taken away in turn from an
    // otherwise whole list.
    node->Find("slider")->Release();
    EXPECT_ENGINE_DEATH(this->Build(), testenv::EscapeRegex("Slider of List not found!"));
    this->TearDown();
    this->SetUp();
    node = this->ListNode(0);
    node->Find("rect")->Release();
    EXPECT_ENGINE_DEATH(this->Build(), testenv::EscapeRegex("ListRect not found!"));
    this->TearDown();
    this->SetUp();
    UI::List* l = this->NewList(2);
    // Two items have indices 0 and 1. The check is on the child index: item 2 would be child 4 of
    // a list with 4 children.
    EXPECT_ENGINE_DEATH(l->RemoveItem(2), testenv::EscapeRegex("i >= this->firstListItem && i < this->childElements.Size()"));
    EXPECT_ENGINE_DEATH(l->SetAlignment(3), testenv::EscapeRegex("a <= Util::TextRenderer::Center"));
}

TEST_F(ListTest, AHandlerMayDestroyTheListThatPostedTheSelection)
{
    UI::List* l = this->NewList(3);
    l->OnRender();
    // The handler removes the list while its button handling is still running, so nothing after
    // the post may touch the list's members.
    this->events->onceHook = [](UI::Event* event) {
        UI::Element* list = event->GetSender();
        list->GetParent()->RemoveChildElement(list);
    };
    this->MoveTo(Rect(l, 1).midpoint());
    // The press alone posts the selection; from here on l points to a removed list and must not be
    // used.
    this->Put(InputEvent::MouseButtonDown);
    EXPECT_EQ(nullptr, this->frame->FindChildElement("l"));
    EXPECT_EQ(1, this->Count("UI_LITEM_SEL"));
    // The release arrives with the pressed list gone and must get through without it.
    this->Put(InputEvent::MouseButtonUp);
}

// A "UI_LUPDATE" handler that rebuilds its window destroys the list that posted it, or the
// element above it, in the middle of the list's render: what is left renders no further.
TEST_F(ListTest, ALayoutHandlerMayDestroyTheListOrTheElementAboveIt)
{
    for (bool whole : {false, true})
    {
        SCOPED_TRACE(whole ? "the frame above it destroyed" : "the list destroyed");
        this->TearDown();
        this->SetUp();
        // The returned pointer is dropped on purpose, as the list does not outlive the render
        // below.
        this->NewList(3);
        if (whole)
        {
            this->events->onceHook = [](UI::Event* event) { event->GetSender()->GetParent()->OnDestroy(); };
        }
        else
        {
            this->events->onceHook = [](UI::Event* event) {
                UI::Element* list = event->GetSender();
                list->GetParent()->RemoveChildElement(list);
            };
        }
        this->frame->OnRender();
        // The whole record is compared, so any further event posted after the handler would fail
        // here too.
        EXPECT_EQ((std::vector<std::string>{"UI_LUPDATE"}), this->events->names);
        EXPECT_EQ(nullptr, this->frame->FindChildElement("l"));
        // The frame is invalid only when its own OnDestroy ran; removing just the list must leave
        // it valid.
        EXPECT_EQ(whole, !this->frame->IsValid());
    }
}
