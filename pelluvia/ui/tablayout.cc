/*
 * Gathers the tabs among the children and keeps the index of the selected one. Creation, a click
 * and a copy all go through SelectTab, which sets every tab's frame and button afresh and then
 * posts the event. The tabs are collected once, so the indices hold from creation to destruction.
 */
#include "ui/tablayout.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(UI::TabLayout, "UI::TabLayout", UI::Control);

namespace UI
{
//------------------------------------------------------------------------------
TabLayout::TabLayout() : selectedTab(-1)
{
}

//------------------------------------------------------------------------------
void TabLayout::OnCreate(Element* parentElement)
{
    Control::OnCreate(parentElement);
    const zArray<TypedChild> children = this->GetTypedChildren();
    for (int i = 0; i < children.Size(); i++)
    {
        // The class is checked beside the type name because the cast below is unchecked.
        if (children[i].type == "Tab" && children[i].element->IsA(Tab::RTTI))
        {
            this->tabs.Append(static_cast<Tab*>(children[i].element));
        }
    }
    if (this->tabs.Size() > 0)
    {
        this->SelectTab(0);
    }
}

//------------------------------------------------------------------------------
void TabLayout::OnDestroy()
{
    this->GiveUpFocusWithin();
    this->tabs.Clear();
    Control::OnDestroy();
}

//------------------------------------------------------------------------------
void TabLayout::SelectTab(int i)
{
    z_assert(i >= 0 && i < this->tabs.Size());
    this->selectedTab = i;
    for (int k = 0; k < this->tabs.Size(); k++)
    {
        Tab* tab = this->tabs[k].get();
        z_assert(tab->GetFrame());
        z_assert(tab->GetButton());
        tab->GetFrame()->SetVisible(k == i);
        tab->GetButton()->SetPressed(k == i);
    }
    // Posted after the loop, so a handler finds all tabs already switched.
    this->PutEvent("UI_TAB_SEL");
}

//------------------------------------------------------------------------------
bool TabLayout::OnLeftButtonDown(const vector2& pos)
{
    for (int i = 0; i < this->tabs.Size(); i++)
    {
        TextButton* button = this->tabs[i]->GetButton();
        // A tab without a button is passed over here, though SelectTab would stop at it.
        if (button && button->Inside(pos))
        {
            this->SelectTab(i);
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
//  A layout without tabs has selected nothing (-1): there is no selection to
//  give the copy, which keeps its own.
//------------------------------------------------------------------------------
void TabLayout::CopyValuesTo(Element* target)
{
    Control::CopyValuesTo(target);
    z_assert(target->IsA(UI::TabLayout::RTTI));
    if (this->selectedTab < 0)
    {
        return;
    }
    // The target needs a tab at this index: with 2 selected here, it must have at least three, or
    // SelectTab's assertion fails.
    static_cast<TabLayout*>(target)->SelectTab(this->selectedTab);
}
}
