#pragma once
//------------------------------------------------------------------------------
//  UI::TabLayout: switches between pages, its "Tab" children. Exactly one
//  tab is selected: its frame shows and its button looks pressed, the other
//  frames are hidden and their buttons raised. Every selection, also of the
//  tab selected already, posts "UI_TAB_SEL"; the first tab is selected at
//  creation.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "ui/control.h"
#include "ui/tab.h"
#include "util/zarray.h"

namespace UI
{
class TabLayout : public Control
{
    FOUNDATION_DECLARE_CLASS(TabLayout);

public:
    TabLayout();

    // the control, the tabs in node order, then the first tab selected
    void OnCreate(Element* parent) override;
    void OnDestroy() override;
    // selects the tab whose button is under the position
    bool OnLeftButtonDown(const vector2& pos) override;
    // the target selects the same tab; a layout without tabs copies no selection
    void CopyValuesTo(Element* target) override;

    // fatal outside the tabs
    void SelectTab(int i);
    // -1 until a tab is selected
    int GetSelectedTab() const;
    int GetNumTabs() const;
    Tab* GetTab(int i) const;

private:
    int selectedTab;
    zArray<Ptr<Tab>> tabs;
};

//------------------------------------------------------------------------------
inline int TabLayout::GetSelectedTab() const
{
    return this->selectedTab;
}

inline int TabLayout::GetNumTabs() const
{
    return this->tabs.Size();
}

inline Tab* TabLayout::GetTab(int i) const
{
    return this->tabs[i].get();
}
}
FOUNDATION_REGISTER_CLASS(UI::TabLayout);
