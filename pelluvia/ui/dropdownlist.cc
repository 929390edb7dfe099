/*
 * Keeps a set of entries behind a closed box and places them along a reference plane. Being open
 * is tied to the focus: Toggle asks the server to give or take it, and OnFocusGained and
 * OnFocusLost then switch the dropped flag and the entries' visibility. The chosen entry is shown
 * through a clone at child index firstListItem; a set chosenElement is how the code tells that
 * this clone is there and that the source entries start one place later. Adding, removing and
 * choosing entries only mark a layout position, and the next visible OnRender places the entries
 * from there on.
 */
#include "ui/dropdownlist.h"

#include "kernel/zassert.h"
#include "ui/button.h"

FOUNDATION_IMPLEMENT_CLASS(UI::DropDownList, "UI::DropDownList", UI::Control);

namespace UI
{
//------------------------------------------------------------------------------
DropDownList::DropDownList() :
    margin(0.0f, 0.0f),
    itemSpacing(0.0f),
    layoutDirty(2),
    firstListItem(2),
    horizontal(false),
    dropped(false),
    direction(0),
    alignment(2)
{
}

//------------------------------------------------------------------------------
void DropDownList::OnCreate(Element* parentElement)
{
    Control::OnCreate(parentElement);
    // The lookup goes through the child elements, which exist only once the base creation has run.
    // It gives the first child of the type, so a second CheckButton or Label is passed over.
    this->dropButton = this->FindChildElementOfType("CheckButton");
    this->referencePlane = this->FindChildElementOfType("Label");
    z_assert2(this->dropButton.isvalid(), "Drop Button of DropDownList not found!");
    z_assert2(this->referencePlane.isvalid(), "Reference Plane of DropDownList not found!");
    if (this->dropButton->IsA(Button::RTTI))
    {
        static_cast<Button*>(this->dropButton.get())->SetPressed(false);
    }
    this->dropButton->SetEnabled(false);

    zTransformNode* node = this->gfxNode.get();
    this->horizontal = node->GetBoolAttr("ysGuiHorizontal");
    // Any text other than "Down" gives direction 1, and an alignment that is neither "Right/Up"
    // nor "Center" gives 0, so a misspelt attribute picks one of these without a message.
    this->direction = (node->GetStringAttr("ysGuiDirection") == "Down") ? 0 : 1;
    const zString& a = node->GetStringAttr("ysGuiListAlignment");
    this->alignment = (a == "Right/Up") ? 1 : ((a == "Center") ? 2 : 0);

    if (this->GetNumItems() > 0)
    {
        for (int i = this->firstListItem; i < this->childElements.Size(); i++)
        {
            this->childElements[i]->SetVisible(i == this->firstListItem);
        }
        this->Select(0);
    }
    this->SetLayoutDirty(0);
}

//------------------------------------------------------------------------------
void DropDownList::OnDestroy()
{
    // The focus goes while the parts are still set: on an open list this runs OnFocusLost, which
    // uses dropButton.
    this->GiveUpFocusWithin();
    this->chosenElement = nullptr;
    this->dropButton = nullptr;
    this->referencePlane = nullptr;
    Control::OnDestroy();
}

//------------------------------------------------------------------------------
void DropDownList::SetLayoutDirty(int index)
{
    // The index counts from firstListItem, while layoutDirty is a child index that UpdateLayout
    // compares with its loop counter; -1 means nothing is left to place.
    this->layoutDirty = this->MarkItemsDirty(this->layoutDirty, this->firstListItem, index);
}

//------------------------------------------------------------------------------
Element* DropDownList::GetItem(int index) const
{
    return this->GetChildItem(this->firstListItem, index);
}

//------------------------------------------------------------------------------
void DropDownList::AddItem(Element* element)
{
    z_assert(element != 0);
    for (int i = this->firstListItem; i < this->childElements.Size(); i++)
    {
        if (this->childElements[i].get() == element)
        {
            return;
        }
    }
    // With false, Reparent moves the node and sets the parent but leaves this list's childElements
    // alone; AttachElement below adds the entry.
    element->Reparent(this, false);
    element->GetGfxNode()->SetIgnoreParent(true);
    this->AttachElement(element);
    element->SetVisible(this->dropped);
    // The first entry is chosen at once, so that the closed box has something to show. With
    // firstListItem 2, the clone then stands at child 2 and the entry at child 3.
    if (1 == this->GetNumItems())
    {
        this->Select(0);
    }
    this->SetLayoutDirty(this->GetNumItems() - 1);
}

//------------------------------------------------------------------------------
void DropDownList::InsertItem(Element* element, int index)
{
    z_assert(element != 0);
    // An index outside the present entries means append: with three entries, 0 to 2 insert, while
    // 3 and -1 append.
    if (index < 0 || index >= this->GetNumItems())
    {
        this->AddItem(element);
        return;
    }
    const int at = this->firstListItem + index;
    element->Reparent(this, false);
    // a clone made below the list is a child already: it moves to its place
    for (int i = 0; i < this->childElements.Size(); i++)
    {
        if (this->childElements[i].get() == element)
        {
            this->childElements.Erase(i);
            break;
        }
    }
    this->childElements.Insert(at, element);
    element->SetVisible(this->dropped || at == this->firstListItem);
    this->SetLayoutDirty(index);
}

//------------------------------------------------------------------------------
void DropDownList::RemoveItem(int index)
{
    const int i = this->firstListItem + index;
    if (index < 0 || i >= this->childElements.Size())
    {
        return;
    }
    Ptr<Element> item = this->childElements[i];
    item->OnDestroy();
    this->childElements.Erase(i);
    this->SetLayoutDirty(index);
}

//------------------------------------------------------------------------------
void DropDownList::RemoveHead()
{
    // Without this test a list that has no head would lose its first source entry instead.
    if (this->chosenElement.isvalid())
    {
        this->RemoveItem(0);
        this->chosenElement = nullptr;
    }
}

//------------------------------------------------------------------------------
//  The source entry is cloned with its parent's transform in place, so the
//  clone's own matrix is made whole; both then ignore the list's transform
//  and are placed by the layout alone.
//------------------------------------------------------------------------------
void DropDownList::CloneIntoHead(Element* chosen)
{
    this->chosenElement = chosen;
    zTransformNode* node = chosen->GetGfxNode();
    node->SetIgnoreParent(false);
    // Clone creates the new element as the last child of the list; InsertItem below moves it to
    // firstListItem, where the head is expected.
    Ptr<Element> clone = chosen->Clone(zString(), this);
    node->SetIgnoreParent(true);
    clone->GetGfxNode()->SetIgnoreParent(true);
    this->InsertItem(clone.get(), 0);
}

//------------------------------------------------------------------------------
void DropDownList::Select(int k)
{
    // The head is not a source entry: with a head and three sources GetNumItems gives 4, and k may
    // be 0 to 2.
    const int sources = this->chosenElement.isvalid() ? this->GetNumItems() - 1 : this->GetNumItems();
    if (k >= 0 && k < sources)
    {
        this->RemoveHead();
        // Read only after the old head is gone. Before that, firstListItem + k is one place too
        // early, and for k = 0 it is the head itself.
        Element* chosen = this->childElements[this->firstListItem + k].get();
        this->CloneIntoHead(chosen);
        if (!this->dropped)
        {
            chosen->SetVisible(false);
        }
    }
    this->SetLayoutDirty(0);
}

//------------------------------------------------------------------------------
void DropDownList::Toggle()
{
    // The dropped flag is left to the focus callbacks, so a list that loses the focus to something
    // else closes by the same path.
    this->SetFocus(!this->dropped);
}

//------------------------------------------------------------------------------
void DropDownList::OnFocusGained()
{
    z_assert(!this->dropped);
    for (int i = this->firstListItem; i < this->childElements.Size(); i++)
    {
        this->childElements[i]->SetVisible(true);
    }
    this->dropped = true;
    if (this->dropButton->IsA(Button::RTTI))
    {
        static_cast<Button*>(this->dropButton.get())->SetPressed(true);
    }
}

//------------------------------------------------------------------------------
void DropDownList::OnFocusLost()
{
    z_assert(this->dropped);
    for (int i = this->firstListItem; i < this->childElements.Size(); i++)
    {
        // HitEntry passes over invisible entries, so hiding the sources also means that a click on
        // the closed list can reach the head alone.
        this->childElements[i]->SetVisible(i == this->firstListItem);
    }
    this->dropped = false;
    if (this->dropButton->IsA(Button::RTTI))
    {
        static_cast<Button*>(this->dropButton.get())->SetPressed(false);
    }
}

//------------------------------------------------------------------------------
//  The head and the chosen entry only close the list. The event goes out
//  after the list closed, so a handler that closes the window finds the
//  list in a state it can be destroyed in.
//------------------------------------------------------------------------------
void DropDownList::Choose(int i)
{
    // The hook and the change of focus below may lead to the destruction of the list, and isValid
    // is still read after them.
    Ptr<DropDownList> keep = this;
    Button* button = this->dropButton->IsA(Button::RTTI) ? static_cast<Button*>(this->dropButton.get()) : 0;
    if (i == this->firstListItem || this->childElements[i].get() == this->chosenElement.get_unsafe())
    {
        if (button)
        {
            button->SetPressed(!button->IsPressed());
        }
        this->Toggle();
        return;
    }
    if (!this->dropped)
    {
        this->Toggle();
        return;
    }
    Ptr<Element> chosen = this->childElements[i];
    if (this->chosenElement.isvalid())
    {
        this->RemoveHead();
        // Removing the head moved the later entries down by one. For child 5 and firstListItem 2,
        // i becomes 4, the new head pushes the entry back to 5, and the hook gets 4 - 2 + 1 = 3,
        // the same as 5 - 2.
        i -= 1;
    }
    this->CloneIntoHead(chosen.get());
    // the head went and came back: the entry is where it was
    this->OnItemSelected(i - this->firstListItem + 1);
    this->Toggle();
    if (this->isValid)
    {
        this->PutEvent("UI_DLITEM_SEL");
    }
}

//------------------------------------------------------------------------------
void DropDownList::OnItemSelected(int)
{
}

//------------------------------------------------------------------------------
bool DropDownList::IsLive() const
{
    return this->IsVisible() && this->IsEnabled();
}

//------------------------------------------------------------------------------
int DropDownList::HitEntry(const vector2& pos) const
{
    for (int i = this->firstListItem; i < this->childElements.Size(); i++)
    {
        if (this->childElements[i]->IsVisible() && this->childElements[i]->Inside(pos))
        {
            return i;
        }
    }
    return -1;
}

//------------------------------------------------------------------------------
bool DropDownList::OnLeftButtonUp(const vector2& pos)
{
    if (!this->IsLive())
    {
        return false;
    }
    // The order settles overlaps: the button wins over an entry, an entry over the plane. A click
    // that hits none of them closes an open list and counts as handled; a closed list passes it
    // on.
    if (this->dropButton->Inside(pos))
    {
        this->Toggle();
        return true;
    }
    const int hit = this->HitEntry(pos);
    if (hit >= 0)
    {
        this->Choose(hit);
        return true;
    }
    if (this->referencePlane->Inside(pos) || this->dropped)
    {
        this->Toggle();
        return true;
    }
    return false;
}

//------------------------------------------------------------------------------
bool DropDownList::OnRightButtonUp(const vector2& pos)
{
    if (!this->IsLive())
    {
        return false;
    }
    // A hit on the button counts as no entry, so that an entry lying under it is not chosen by
    // accident.
    const int hit = this->dropButton->Inside(pos) ? -1 : this->HitEntry(pos);
    if (hit >= 0)
    {
        this->Choose(hit);
    }
    else
    {
        this->Toggle();
    }
    return true;
}

//------------------------------------------------------------------------------
bool DropDownList::OnLeftButtonDown(const vector2& pos)
{
    // This only reports the press; the choice is made when the button is released. The answer
    // stays false, so HandleInput goes on to the children.
    if (this->IsLive() && this->HitEntry(pos) >= 0)
    {
        this->PutEvent("UI_LITEM_LMBD");
    }
    return false;
}

//------------------------------------------------------------------------------
bool DropDownList::OnRightButtonDown(const vector2& pos)
{
    if (!this->IsLive())
    {
        return false;
    }
    Ptr<DropDownList> keep = this;
    // The size and isValid are read again on each pass, because a handler may remove entries or
    // destroy the list. Overlapping visible entries post one event each.
    for (int i = this->firstListItem; i < this->childElements.Size() && this->isValid; i++)
    {
        if (this->childElements[i]->IsVisible() && this->childElements[i]->Inside(pos))
        {
            this->PutEvent("UI_LITEM_RMBD");
        }
    }
    return false;
}

//------------------------------------------------------------------------------
//  The layout posts "UI_LUPDATE": its handler may destroy the list or close
//  the window. The list is held, and a list that went renders no further.
//------------------------------------------------------------------------------
void DropDownList::OnRender()
{
    Ptr<DropDownList> keep(this);
    if (this->IsVisible() && -1 != this->layoutDirty)
    {
        const int n = this->GetNumItems();
        // The head counts as well, so a single source entry makes two and enables the list. A
        // count of exactly one leaves the flags as they are.
        if (n > 1)
        {
            this->SetEnabled(true);
            this->referencePlane->SetEnabled(true);
            this->dropButton->SetEnabled(true);
        }
        if (n > 0)
        {
            this->UpdateLayout();
            if (!this->isValid)
            {
                return;
            }
        }
        else
        {
            this->SetEnabled(false);
            this->referencePlane->SetEnabled(false);
            this->dropButton->SetEnabled(false);
        }
        // Cleared only here, so a hidden list keeps its mark and is laid out once it is visible.
        this->layoutDirty = -1;
    }
    Control::OnRender();
}

//------------------------------------------------------------------------------
void DropDownList::UpdateLayout()
{
    z_assert(layoutDirty >= this->firstListItem);
    const rectangle& r = this->referencePlane->GetScreenSpaceRect();
    // screen y grows downward: "up" is toward lo.y
    float cursor = 0.0f;
    float sense = 1.0f;
    if (this->horizontal)
    {
        // The cursor starts one margin inside the edge the list grows from. In a row, direction 1
        // runs left to right and 0 right to left; in a column, 1 climbs from the bottom edge and 0
        // descends from the top.
        cursor = (1 == this->direction) ? r.lo.x + this->margin.x : r.hi.x - this->margin.x;
        sense = (1 == this->direction) ? 1.0f : -1.0f;
    }
    else
    {
        cursor = (1 == this->direction) ? r.hi.y - this->margin.y : r.lo.y + this->margin.y;
        sense = (1 == this->direction) ? -1.0f : 1.0f;
    }
    for (int i = this->firstListItem; i < this->childElements.Size(); i++)
    {
        Element* item = this->childElements[i].get();
        const rectangle& ir = item->GetScreenSpaceRect();
        const float half = 0.5f * (this->horizontal ? ir.width() : ir.height());
        // Entries before the dirty one stay where they are, but their size still advances the
        // cursor, or the later ones would be laid over them.
        if (i < this->layoutDirty)
        {
            cursor += sense * (2.0f * half + this->itemSpacing);
            continue;
        }
        // The cursor stands on the entry's near edge, and half its size leads to the centre. Going
        // down from 0.21 with heights of 0.04 and a spacing of 0.01, the centres come to 0.23 and
        // 0.28.
        cursor += sense * half;
        vector2 pos;
        if (this->horizontal)
        {
            pos.x = cursor;
            pos.y = (0 == this->alignment) ? r.hi.y - this->margin.y - 0.5f * ir.height()
                  : (1 == this->alignment) ? r.lo.y + this->margin.y + 0.5f * ir.height()
                                           : r.midpoint().y;
        }
        else
        {
            pos.y = cursor;
            pos.x = (0 == this->alignment) ? r.lo.x + this->margin.x + 0.5f * ir.width()
                  : (1 == this->alignment) ? r.hi.x - this->margin.x - 0.5f * ir.width()
                                           : r.midpoint().x;
        }
        item->SetScreenPosition(pos);
        cursor += sense * (half + this->itemSpacing);
    }
    this->PutEvent("UI_LUPDATE");
}
}
