#pragma once
//------------------------------------------------------------------------------
//  UI::DropDownList: a closed box showing the chosen entry that opens into a
//  column (or row) of every entry.
//
//  Child elements: the drop button (the first "CheckButton"), the reference
//  plane (the first "Label"), then the entries from firstListItem on: the
//  head, a clone of the chosen entry, first, then the source entries. The
//  list opens when it gains the UI server's focus and closes when it loses
//  it, so while open every input goes to it alone and anything taking the
//  focus closes it. Choosing another entry posts "UI_DLITEM_SEL".
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/vector2.h"
#include "ui/control.h"

namespace UI
{
class DropDownList : public Control
{
    FOUNDATION_DECLARE_CLASS(DropDownList);

public:
    DropDownList();

    // the parts (fatal without them) and the three required layout settings; the first entry chosen
    void OnCreate(Element* parent) override;
    void OnDestroy() override;
    // lays out what is dirty; enables or disables the parts by the number of entries
    void OnRender() override;
    bool OnLeftButtonDown(const vector2& pos) override;
    bool OnLeftButtonUp(const vector2& pos) override;
    bool OnRightButtonDown(const vector2& pos) override;
    bool OnRightButtonUp(const vector2& pos) override;
    // opens; fatal when open
    void OnFocusGained() override;
    // closes; fatal when closed
    void OnFocusLost() override;
    virtual void UpdateLayout();
    // a hook for subclasses: index relative to firstListItem
    virtual void OnItemSelected(int index);

    void SetLayoutDirty(int index);
    int GetLayoutDirty() const;
    // relative index; null outside the entries
    Element* GetItem(int index) const;
    int GetNumItems() const;
    // fatal for null
    void AddItem(Element* element);
    void InsertItem(Element* element, int index);
    // relative index; nothing outside the entries
    void RemoveItem(int index);
    // the source entry k (0: the first after the head) becomes the chosen one
    void Select(int k);
    void Toggle();
    bool IsDropped() const;
    Element* GetChosenElement() const;
    Element* GetDropButton() const;
    Element* GetReferencePlane() const;
    void SetItemSpacing(float s);
    void SetMargin(const vector2& m);

private:
    // the child index of the first entry the position lies in, -1 when none
    int HitEntry(const vector2& pos) const;
    // the head clone of the chosen entry goes
    void RemoveHead();
    // the chosen entry cloned into the head position
    void CloneIntoHead(Element* chosen);
    // the user picked the entry at the child index
    void Choose(int childIndex);
    bool IsLive() const;

    Ptr<Element> dropButton;
    Ptr<Element> referencePlane;
    Ptr<Element> chosenElement;
    vector2 margin;
    float itemSpacing;
    int layoutDirty;
    int firstListItem;
    bool horizontal;
    bool dropped;
    int direction;
    int alignment;
};

//------------------------------------------------------------------------------
inline int DropDownList::GetLayoutDirty() const
{
    return this->layoutDirty;
}

inline int DropDownList::GetNumItems() const
{
    return this->childElements.Size() - this->firstListItem;
}

inline bool DropDownList::IsDropped() const
{
    return this->dropped;
}

inline Element* DropDownList::GetChosenElement() const
{
    return this->chosenElement.get_unsafe();
}

inline Element* DropDownList::GetDropButton() const
{
    return this->dropButton.get_unsafe();
}

inline Element* DropDownList::GetReferencePlane() const
{
    return this->referencePlane.get_unsafe();
}

inline void DropDownList::SetItemSpacing(float s)
{
    this->itemSpacing = s;
}

inline void DropDownList::SetMargin(const vector2& m)
{
    this->margin = m;
}
}
FOUNDATION_REGISTER_CLASS(UI::DropDownList);
