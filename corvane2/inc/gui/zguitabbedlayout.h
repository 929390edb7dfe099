#pragma once
//------------------------------------------------------------------------------
//  zGuiTabbedLayout: a row of tab buttons along the top edge, each owning a
//  child form below the row; only the active tab's form is shown. Scripts
//  build a page by setting the number of tabs and filling each tab's child
//  form ("getchildlayoutat"); a click on a tab button makes its tab active.
//
//  The tabs are children "TabButton<i>" and "ChildForm<i>" made when the
//  number of tabs is set; setting it again destroys the old ones with their
//  contents. The tabs survive hiding.
//------------------------------------------------------------------------------
#include "gui/zguicheckbutton.h"
#include "gui/zguiformlayout.h"
#include "kernel/zref.h"
#include "util/zfixedarray.h"

class zGuiTabbedLayout : public zGuiFormLayout
{
public:
    zGuiTabbedLayout();
    ~zGuiTabbedLayout() override;

    void OnShow() override;
    void OnHide() override;
    void OnEvent(const zGuiEvent& event) override;

    //--- virtual operations, in this order ------------------------------------------------
    // numTabs > 0; releases the old tabs and makes new ones
    virtual void SetNumTabs(int numTabs);

    int GetNumTabs() const { return this->tabs.Size(); }
    // makes tab i active and lays the tabs out; a tab index outside the tabs is logged and
    // changes nothing (false)
    bool SetActiveTab(int i);
    int GetActiveTab() const { return this->activeTab; }
    // the tab button and child form of tab i; null (logged) outside the tabs
    zGuiCheckButton* GetTabButtonAt(int i) const;
    zGuiFormLayout* GetChildLayoutAt(int i) const;

private:
    struct Tab
    {
        zRef<zGuiCheckButton> refTabButton;
        zRef<zGuiFormLayout> refChildLayout;
    };

    // every button off and every form hidden, then the active tab's button on and its form
    // shown, and the layout applied
    void UpdateTabs();
    // whether i names a tab; logs a line naming what asked when it does not
    bool IsTab(int i, const char* what) const;

    zFixedArray<Tab> tabs;
    int activeTab;
};
