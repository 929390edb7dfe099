/*
 * Stacks child elements along one axis, scrolls them and keeps at most one selected. Changes mark
 * a first dirty child through SetLayoutDirty; OnRender then runs UpdateLayout, which places the
 * items and computes pageSize and contentSize, and UpdateSliderVisibility, which enables the
 * slider when the content exceeds the page. OnFrame works the other way, turning the gap between
 * slider value and scrollOffset into a MoveItems call. The scroll lives in the item positions as
 * well as in scrollOffset, so both must change by the same amount. Some methods take child
 * indices, others indices relative to firstListItem.
 */
#include "ui/list.h"

#include <algorithm>

#include "kernel/zassert.h"
#include "util/textrenderer.h"

FOUNDATION_IMPLEMENT_CLASS(UI::List, "UI::List", UI::Control);

namespace UI
{
//------------------------------------------------------------------------------
List::List() :
    marginLeft(0.0f),
    marginRight(0.0f),
    marginTop(0.0f),
    marginBottom(0.0f),
    itemSpacing(0.0f),
    scrollStep(0.02f),
    pageSize(0.0f),
    scrollOffset(0.0f),
    contentSize(0.0f),
    layoutDirty(-1),
    firstListItem(2),
    alwaysShowSlider(false),
    showSliderButtons(true),
    horizontal(false),
    direction(0),
    alignment(2)
{
}

//------------------------------------------------------------------------------
void List::OnCreate(Element* parentElement)
{
    Control::OnCreate(parentElement);
    // The slider is looked up before the attributes are read, because SetDirection below passes
    // the direction on to it.
    Element* s = this->FindChildElementOfType("VSlider");
    if (!s)
    {
        s = this->FindChildElementOfType("HSlider");
    }
    // A child that is not a Slider is not taken, which leaves the pointer empty for the assertion
    // below to catch.
    if (s && s->IsA(Slider::RTTI))
    {
        this->slider = static_cast<Slider*>(s);
    }
    this->listRect = this->FindChildElementOfType("Label");
    z_assert2(this->slider.isvalid(), "Slider of List not found!");
    z_assert2(this->listRect.isvalid(), "ListRect not found!");

    zTransformNode* node = this->gfxNode.get();
    if (node->HasAttr("ysGuiHorizontal"))
    {
        this->horizontal = node->GetBoolAttr("ysGuiHorizontal");
    }
    // Alignment is read only together with a direction; without ysGuiDirection both keep their
    // constructed values, direction 0 and alignment 2.
    if (node->HasAttr("ysGuiDirection"))
    {
        this->SetDirection(node->GetStringAttr("ysGuiDirection") == "Down" ? 0 : 1);
        const zString& a = node->GetStringAttr("ysGuiListAlignment");
        // One attribute serves both orientations: 1 is the right edge of a column or the top of a
        // row, 0 the left edge or the bottom. Any text other than the two tested here gives 0. The
        // field is written directly, since the layout is marked dirty below in any case.
        this->alignment = (a == "Right/Up") ? 1 : ((a == "Center") ? 2 : 0);
    }
    this->SetLayoutDirty(0);
}

//------------------------------------------------------------------------------
void List::OnDestroy()
{
    this->GiveUpFocusWithin();
    this->slider = nullptr;
    this->listRect = nullptr;
    this->selection.Clear();
    Control::OnDestroy();
}

//------------------------------------------------------------------------------
void List::SetLayoutDirty(int index)
{
    // A relative index goes in, and the stored mark is an absolute child index or -1 for a clean
    // list. UpdateLayout starts placing at that child.
    this->layoutDirty = this->MarkItemsDirty(this->layoutDirty, this->firstListItem, index);
}

//------------------------------------------------------------------------------
void List::SetDirection(int d)
{
    if (d != this->direction)
    {
        this->direction = d;
        // No slider is held before OnCreate or after OnDestroy, so the call is guarded.
        if (this->slider.isvalid())
        {
            this->slider->SetDirection(d);
        }
        this->SetLayoutDirty(0);
    }
}

//------------------------------------------------------------------------------
void List::SetAlignment(int a)
{
    // The bound is the largest alignment value the layout tells apart, 2 for centred.
    z_assert(a <= Util::TextRenderer::Center);
    if (a != this->alignment)
    {
        this->alignment = a;
        this->SetLayoutDirty(0);
    }
}

//------------------------------------------------------------------------------
void List::SetHorizontal(bool b)
{
    if (b != this->horizontal)
    {
        this->horizontal = b;
        this->SetLayoutDirty(0);
    }
}

//------------------------------------------------------------------------------
void List::SetMargins(float left, float right, float top, float bottom)
{
    this->marginLeft = left;
    this->marginRight = right;
    this->marginTop = top;
    this->marginBottom = bottom;
    this->SetLayoutDirty(0);
}

//------------------------------------------------------------------------------
//  The selection holds a child index: removing an item before it or the
//  item itself must not leave it naming another item.
//------------------------------------------------------------------------------
void List::RemoveItem(int index)
{
    const int i = this->firstListItem + index;
    z_assert(i >= this->firstListItem && i < this->childElements.Size());
    // This Ptr keeps the element alive through its OnDestroy and until after Erase has dropped the
    // list's own reference.
    Ptr<Element> item = this->childElements[i];
    item->OnDestroy();
    this->childElements.Erase(i);
    if (this->selection.Size() > 0)
    {
        if (this->selection[0] == i)
        {
            this->selection.Clear();
        }
        else if (this->selection[0] > i)
        {
            // With firstListItem 2, removing relative index 1 erases child 3; a selection of child
            // 5 becomes 4 and still names the same element.
            this->selection[0] -= 1;
        }
    }
    // The item that slid into the gap, and those after it, have to close up; items before the
    // index keep their places.
    this->SetLayoutDirty(index);
}

//------------------------------------------------------------------------------
void List::RemoveItemByName(const zString& itemName)
{
    for (int i = this->firstListItem; i < this->childElements.Size(); i++)
    {
        if (this->childElements[i]->GetName() == itemName)
        {
            this->RemoveItem(i - this->firstListItem);
            // Returning here ends the walk over an array that has just shrunk, and means that of
            // several items with the same name only the first goes.
            return;
        }
    }
}

//------------------------------------------------------------------------------
void List::Clear()
{
    // Items go from the back, so no remaining index shifts, and the loop stops at firstListItem to
    // spare the slider and the list rectangle.
    while (this->childElements.Size() > this->firstListItem)
    {
        const int last = this->childElements.Size() - 1;
        Ptr<Element> item = this->childElements[last];
        item->OnDestroy();
        this->childElements.Erase(last);
    }
    this->pageSize = 0.0f;
    this->scrollOffset = 0.0f;
    this->contentSize = 0.0f;
    // The zeroed sizes are pushed at once instead of waiting for a render. Content 0 fits page 0,
    // so the slider ends up disabled, and hidden unless alwaysShowSlider is set.
    this->UpdateSlider();
    this->UpdateSliderVisibility();
    this->selection.Clear();
    this->SetLayoutDirty(0);
}

//------------------------------------------------------------------------------
bool List::IsItemVisible(int childIndex)
{
    Element* item = this->childElements[childIndex].get();
    const rectangle& r = item->GetScreenSpaceRect();
    const rectangle& c = item->GetClipRect();
    const float w = std::min(r.hi.x, c.hi.x) - std::max(r.lo.x, c.lo.x);
    const float h = std::min(r.hi.y, c.hi.y) - std::max(r.lo.y, c.lo.y);
    // Both overlaps must be strictly positive: an item whose top is 0.8 under a clip rectangle
    // ending at 0.8 overlaps by 0 and counts as hidden.
    return w > 0.0f && h > 0.0f;
}

//------------------------------------------------------------------------------
void List::UpdateSlider()
{
    if (!this->slider.isvalid())
    {
        return;
    }
    Slider* s = this->slider.get();
    s->SetRangeSize(this->contentSize);
    // When the offset came from the slider itself the values already agree, and the knob is left
    // alone.
    if (s->GetValue() != this->scrollOffset)
    {
        s->SetValue(this->scrollOffset);
        s->UpdateKnob();
    }
    s->SetPageSize(this->pageSize);
}

//------------------------------------------------------------------------------
Element* List::GetItem(int index) const
{
    return this->GetChildItem(this->firstListItem, index);
}

//------------------------------------------------------------------------------
rectangle List::InnerRect()
{
    const rectangle& r = this->listRect->GetScreenSpaceRect();
    // The margins are in screen-space units like the rectangle. The result is both the area items
    // are laid out in and the clip rectangle of a vertical list's items.
    return rectangle(vector2(r.lo.x + this->marginLeft, r.lo.y + this->marginTop),
                     vector2(r.hi.x - this->marginRight, r.hi.y - this->marginBottom));
}

//------------------------------------------------------------------------------
void List::UpdateSliderVisibility()
{
    Slider* s = this->slider.get();
    // Equal sizes count as fitting. This relies on sizes from a finished layout, or on the zeros
    // set for an empty list.
    const bool fits = this->contentSize <= this->pageSize;
    // Either button may be absent, so each is tested before use.
    auto buttons = [&](bool b) {
        for (int i = 0; i < 2; i++)
        {
            if (s->GetButton(i))
            {
                s->GetButton(i)->SetVisible(b);
            }
        }
    };
    if (this->alwaysShowSlider)
    {
        s->SetVisible(true);
        buttons(this->showSliderButtons);
    }
    else if (fits)
    {
        s->SetVisible(false);
    }
    else if (!s->IsVisible())
    {
        s->SetVisible(true);
        buttons(this->showSliderButtons);
    }
    s->SetEnabled(!fits);
    s->GetKnob()->SetVisible(!fits);
}

//------------------------------------------------------------------------------
//  The layout posts "UI_LUPDATE": its handler may destroy the list or close
//  the window. The list is held, and a list that went renders no further.
//------------------------------------------------------------------------------
void List::OnRender()
{
    Ptr<List> keep(this);
    if (this->IsVisible() && -1 != this->layoutDirty)
    {
        // UpdateLayout reads the first item and asserts a mark within the items, so an empty list
        // resets its sizes here instead.
        if (this->GetNumItems() > 0)
        {
            this->UpdateLayout();
            // After OnDestroy the slider pointer is empty, and the visibility update below would
            // use it.
            if (!this->isValid)
            {
                return;
            }
        }
        else
        {
            this->pageSize = 0.0f;
            this->scrollOffset = 0.0f;
            this->contentSize = 0.0f;
            this->UpdateSlider();
            // UpdateSlider moves the knob only when the value changed; here the range has changed
            // too, so the knob is updated regardless.
            this->slider->UpdateKnob();
        }
        this->UpdateSliderVisibility();
        // The mark is cleared after the layout because UpdateLayout reads it as its starting
        // child.
        this->layoutDirty = -1;
    }
    Control::OnRender();
}

//------------------------------------------------------------------------------
//  Lays the items out along the axis from the dirty one on. A scrolled list
//  measures from its first item's leading edge (top, bottom, left or right,
//  by the direction the items run), which carries the scroll offset.
//------------------------------------------------------------------------------
void List::UpdateLayout()
{
    const rectangle& r = this->listRect->GetScreenSpaceRect();
    const rectangle inner = this->InnerRect();
    const bool forward = this->IsForward();
    const float sense = forward ? 1.0f : -1.0f;
    float start = this->horizontal ? inner.lo.x : inner.lo.y;
    float end = this->horizontal ? inner.hi.x : inner.hi.y;
    // The page is measured first, since start or end may be replaced below by the first item's
    // edge, which lies outside the page once scrolled.
    this->pageSize = end - start;
    z_assert(layoutDirty >= this->firstListItem);

    auto length = [&](Element* e) {
        const rectangle& er = e->GetScreenSpaceRect();
        return this->horizontal ? er.width() : er.height();
    };
    // With an inner top of 0.1 and an offset of 0.3, the first item of a downward list has its top
    // at -0.2, and start becomes -0.2. Starting from 0.1 would put the dirty items out of line
    // with the untouched ones.
    if (this->scrollOffset > 0.0f)
    {
        const rectangle& fr = this->childElements[this->firstListItem]->GetScreenSpaceRect();
        if (forward)
        {
            start = this->horizontal ? fr.lo.x : fr.lo.y;
        }
        else
        {
            end = this->horizontal ? fr.hi.x : fr.hi.y;
        }
    }
    float cursor = forward ? start : end;
    // Clean items are only stepped over, by their length plus spacing, to find where the first
    // dirty one begins.
    for (int i = this->firstListItem; i < this->layoutDirty; i++)
    {
        cursor += sense * (length(this->childElements[i].get()) + this->itemSpacing);
    }
    const bool vertical = !this->horizontal;
    for (int i = this->layoutDirty; i < this->childElements.Size(); i++)
    {
        Element* item = this->childElements[i].get();
        const rectangle& ir = item->GetScreenSpaceRect();
        const float half = 0.5f * length(item);
        // Positions are item centres, so the cursor advances half a length before placing and half
        // a length plus the spacing after. From start 0.1 with two items of 0.2 and spacing 0.05,
        // the centres are 0.2 and 0.45 and the cursor ends at 0.6.
        cursor += sense * half;
        vector2 pos;
        if (vertical)
        {
            pos.y = cursor;
            // Edge alignments respect the margins, while centring uses the middle of the whole
            // list rectangle.
            pos.x = (0 == this->alignment) ? inner.lo.x + 0.5f * ir.width()
                  : (1 == this->alignment) ? inner.hi.x - 0.5f * ir.width()
                                           : r.midpoint().x;
        }
        else
        {
            pos.x = cursor;
            pos.y = (0 == this->alignment) ? inner.hi.y - 0.5f * ir.height()
                  : (1 == this->alignment) ? inner.lo.y + 0.5f * ir.height()
                                           : r.midpoint().y;
        }
        item->SetScreenPosition(pos);
        cursor += sense * (half + this->itemSpacing);
        if (vertical)
        {
            // The clip rectangle must be set before IsItemVisible, which compares the item against
            // it.
            item->SetClipRect(inner);
            item->SetVisible(this->IsItemVisible(i));
        }
    }
    // The spacing added after the last item is taken off again: 0.6 - 0.1 - 0.05 gives 0.45, two
    // items of 0.2 and one gap. Measuring from the first item's edge makes the result independent
    // of the scroll.
    this->contentSize = (forward ? cursor - start : end - cursor) - this->itemSpacing;

    if (this->layoutDirty > this->firstListItem)
    {
        // The mode that lowers the offset: away from the top or left for a forward list, toward it
        // for a reversed one.
        const int back = forward ? 1 : 0;
        if (this->contentSize > this->pageSize && this->scrollOffset > this->contentSize - this->pageSize)
        {
            // Content that shrank can leave the list scrolled past its end. With content 0.9, page
            // 0.5 and offset 0.5 the limit is 0.4, so the excess of 0.1 comes off the offset and
            // the items move back by as much.
            const float excess = this->scrollOffset - (this->contentSize - this->pageSize);
            this->scrollOffset -= excess;
            this->MoveItems(excess, back);
        }
        else if (this->contentSize <= this->pageSize && this->scrollOffset > 0.0f)
        {
            // Everything fits now, so the whole old offset is undone and the first item returns to
            // its edge.
            const float old = this->scrollOffset;
            this->scrollOffset = 0.0f;
            this->MoveItems(old, back);
        }
    }
    // SetScrollStep only stores its value; it reaches the slider here, at the next layout.
    this->slider->SetStepSize(this->scrollStep);
    this->UpdateSlider();
    // Posted last, so nothing in this method touches the list after a handler has run.
    this->PutEvent("UI_LUPDATE");
}

//------------------------------------------------------------------------------
//  Mode 0 moves the items toward the list's top or left edge, mode 1 away
//  from it; scrolling a list forward is mode 0 in both orientations.
//------------------------------------------------------------------------------
void List::MoveItems(float amount, int mode)
{
    const float offsetIncrease = amount;
    // The sign comes from the mode alone. An amount of 0.1 in mode 0 moves a vertical list's items
    // by (0, -0.1).
    z_assert(offsetIncrease >= 0);
    const float d = (0 == mode) ? -amount : amount;
    const vector2 delta = this->horizontal ? vector2(d, 0.0f) : vector2(0.0f, d);
    for (int i = this->firstListItem; i < this->childElements.Size(); i++)
    {
        this->childElements[i]->Move(delta);
        this->childElements[i]->SetVisible(this->IsItemVisible(i));
    }
}

//------------------------------------------------------------------------------
void List::OnFrame()
{
    // Held so that isValid can still be read after the base call, even if the list was destroyed
    // during it.
    Ptr<List> keep = this;
    Control::OnFrame();
    if (!this->isValid || !this->slider->IsEnabled() || 0 == this->GetNumItems())
    {
        return;
    }
    // A positive difference means the slider is ahead of the items. A slider disabled because the
    // content fits never gets this far.
    const float d = this->slider->GetValue() - this->scrollOffset;
    if (0.0f == d)
    {
        return;
    }
    float move = 0.0f;
    if (d > 0.0f)
    {
        // The offset stops where the last item meets the page's end. From offset 0.2 with slider
        // value 0.5, content 0.9 and page 0.5, the target is 0.4 and the items move 0.2.
        const float target = std::min(this->scrollOffset + d, this->contentSize - this->pageSize);
        // If the limit lies below the current offset, the move is 0 and the offset stays, which
        // keeps the amount valid for MoveItems.
        move = std::max(target - this->scrollOffset, 0.0f);
        this->scrollOffset = std::max(target, this->scrollOffset);
    }
    else
    {
        const float target = std::max(this->scrollOffset + d, 0.0f);
        move = this->scrollOffset - target;
        this->scrollOffset = target;
    }
    const bool forward = this->IsForward();
    // Raising the offset of a forward list and lowering that of a reversed one both move items
    // toward the top or left.
    const int mode = ((d > 0.0f) == forward) ? 0 : 1;
    this->MoveItems(move, mode);
}

//------------------------------------------------------------------------------
bool List::OnLeftButtonDown(const vector2& pos)
{
    if (this->IsVisible() && this->IsEnabled())
    {
        for (int i = this->firstListItem; i < this->childElements.Size(); i++)
        {
            if (this->childElements[i]->Inside(pos))
            {
                this->SelectItem(i);
                // The search has to end here: the selection's hook or event may have removed items
                // or destroyed the list.
                break;
            }
        }
    }
    return false;
}

//------------------------------------------------------------------------------
void List::SelectItem(int childIndex)
{
    Ptr<List> keep = this;
    if (0 == this->selection.Size())
    {
        this->selection.Append(childIndex);
    }
    else
    {
        this->selection[0] = childIndex;
    }
    // The selection is stored first, so the hook already sees it through GetSelection. Child 5 is
    // reported as index 3 when firstListItem is 2.
    this->OnItemSelected(childIndex - this->firstListItem, true);
    // The hook may have destroyed the list, in which case no event is posted.
    if (this->isValid)
    {
        this->PutEvent("UI_LITEM_SEL");
    }
}

//------------------------------------------------------------------------------
void List::OnItemSelected(int, bool)
{
}
}
