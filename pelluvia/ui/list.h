#pragma once
//------------------------------------------------------------------------------
//  UI::List: a scrollable column (or row) of item elements inside a list
//  rectangle, with a slider ("VSlider" or "HSlider" child) as its scroll bar.
//
//  Child elements: the slider, the list rectangle (the first "Label" child)
//  and then the items, from firstListItem on. Changes mark the list dirty
//  from an item on; the next render while visible lays the items out from
//  there, measures the content and feeds range, page and value to the
//  slider, which in turn scrolls the items in the frame. A click on an item
//  selects it ("UI_LITEM_SEL", also for the item selected already); the
//  list never deselects. "UI_LUPDATE" follows every layout.
//
//  Scrolling is made for a vertical list running downward. Every other
//  orientation scrolls by the same offset: a horizontal list moves its items
//  toward its leading edge as the offset grows, and the layout measures from
//  the first item's leading edge, so a laid-out list stays where it was
//  scrolled to.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "ui/control.h"
#include "ui/slider.h"
#include "util/zarray.h"

namespace UI
{
class List : public Control
{
    FOUNDATION_DECLARE_CLASS(List);

public:
    List();

    // finds the slider and the list rectangle (fatal without them), reads the orientation
    void OnCreate(Element* parent) override;
    void OnDestroy() override;
    // scrolls the items by the slider's value
    void OnFrame() override;
    // lays out what is dirty, then the slider's visibility
    void OnRender() override;
    // selects the item under the position; never takes the click
    bool OnLeftButtonDown(const vector2& pos) override;
    // the layout pass from layoutDirty on
    virtual void UpdateLayout();
    // a hook for subclasses: index relative to firstListItem
    virtual void OnItemSelected(int index, bool selected);

    // relative index; negative clears the mark, past the last child marks the last
    void SetLayoutDirty(int index);
    int GetLayoutDirty() const;
    void SetDirection(int d);
    // fatal above Util::TextRenderer::Center
    void SetAlignment(int a);
    void SetHorizontal(bool b);
    // relative index; fatal outside the items
    void RemoveItem(int index);
    void RemoveItemByName(const zString& name);
    void Clear();
    // child index: the screen and clip rectangles overlap
    bool IsItemVisible(int childIndex);
    void UpdateSlider();
    // the selected item's child index, -1 when none
    int GetSelection() const;
    int GetFirstListItem() const;
    int GetNumItems() const;
    // relative index
    Element* GetItem(int index) const;
    Slider* GetSlider() const;
    Element* GetListRect() const;
    float GetScrollOffset() const;
    float GetContentSize() const;
    float GetPageSize() const;
    void SetMargins(float left, float right, float top, float bottom);
    void SetItemSpacing(float s);
    void SetScrollStep(float s);
    void SetAlwaysShowSlider(bool b);
    void SetShowSliderButtons(bool b);

protected:
    // the list rectangle less the margins
    rectangle InnerRect();
    // vertical and direction 0, or horizontal and direction 1
    bool IsForward() const;
    // fatal for a negative amount
    void MoveItems(float amount, int mode);
    void UpdateSliderVisibility();
    void SelectItem(int childIndex);

    Ptr<Slider> slider;
    Ptr<Element> listRect;
    zArray<int> selection;
    float marginLeft;
    float marginRight;
    float marginTop;
    float marginBottom;
    float itemSpacing;
    float scrollStep;
    float pageSize;
    float scrollOffset;
    float contentSize;
    int layoutDirty;
    int firstListItem;
    bool alwaysShowSlider;
    bool showSliderButtons;
    bool horizontal;
    int direction;
    int alignment;
};

//------------------------------------------------------------------------------
inline int List::GetLayoutDirty() const
{
    return this->layoutDirty;
}

inline int List::GetSelection() const
{
    return this->selection.Size() > 0 ? this->selection[0] : -1;
}

inline int List::GetFirstListItem() const
{
    return this->firstListItem;
}

inline int List::GetNumItems() const
{
    return this->childElements.Size() - this->firstListItem;
}

inline Slider* List::GetSlider() const
{
    return this->slider.get_unsafe();
}

inline Element* List::GetListRect() const
{
    return this->listRect.get_unsafe();
}

inline float List::GetScrollOffset() const
{
    return this->scrollOffset;
}

inline float List::GetContentSize() const
{
    return this->contentSize;
}

inline float List::GetPageSize() const
{
    return this->pageSize;
}

inline void List::SetItemSpacing(float s)
{
    this->itemSpacing = s;
}

inline void List::SetScrollStep(float s)
{
    this->scrollStep = s;
}

inline void List::SetAlwaysShowSlider(bool b)
{
    this->alwaysShowSlider = b;
}

inline void List::SetShowSliderButtons(bool b)
{
    this->showSliderButtons = b;
}

inline bool List::IsForward() const
{
    return this->horizontal ? (1 == this->direction) : (0 == this->direction);
}
}
FOUNDATION_REGISTER_CLASS(UI::List);
