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
    for (zRoot* child = this->gfxNode->GetHead(); child; child = child->GetSucc())
    {
        if (!this->NodeIsA(child, this->transformNodeClass))
        {
            continue;
        }
        zTransformNode* node = static_cast<zTransformNode*>(child);
        if (!node->HasAttr("ysGui") || !node->HasAttr("ysGuiType") || node->GetStringAttr("ysGuiType") != "Tab")
        {
            continue;
        }
        Element* tab = this->FindChildElement(zString(node->GetName()));
        if (tab && tab->IsA(Tab::RTTI))
        {
            this->tabs.Append(static_cast<Tab*>(tab));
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
    this->PutEvent("UI_TAB_SEL");
}

//------------------------------------------------------------------------------
bool TabLayout::OnLeftButtonDown(const vector2& pos)
{
    for (int i = 0; i < this->tabs.Size(); i++)
    {
        TextButton* button = this->tabs[i]->GetButton();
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
    static_cast<TabLayout*>(target)->SelectTab(this->selectedTab);
}
}
