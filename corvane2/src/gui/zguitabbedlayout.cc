/*
 * Shows one of several child forms at a time under a row of check buttons, one button per form.
 * SetNumTabs creates the pairs and has to run before the layout is shown, because OnShow asserts
 * that there are tabs and attaches each pair. activeTab is the state that scripts and clicks
 * share: SetActiveTab and OnEvent both write it and then call UpdateTabs, which brings buttons and
 * forms in line with it. The layout listens to GUI events from OnShow to OnHide.
 */
#include "gui/zguitabbedlayout.h"

#include <cstdio>

#include "gui/zguichildref.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"

void zguitabbedlayout_initcmds(zClass* cl);
z_implement_class(zguitabbedlayout, zGuiTabbedLayout, "zguiformlayout", zguitabbedlayout_initcmds)

zGuiTabbedLayout::zGuiTabbedLayout() :
    activeTab(0)
{
}

zGuiTabbedLayout::~zGuiTabbedLayout()
{
}

//------------------------------------------------------------------------------
void zGuiTabbedLayout::SetNumTabs(int numTabs)
{
    // With no tabs activeTab would have no element to name, and UpdateTabs indexes the array with
    // it unchecked.
    z_assert(numTabs > 0);
    for (int i = 0; i < this->tabs.Size(); i++)
    {
        // The old children go before the resize, while the elements that refer to them still
        // exist; shrinking from 5 to 2 drops three of those elements.
        zGuiReleaseChild(this->tabs[i].refTabButton);
        zGuiReleaseChild(this->tabs[i].refChildLayout);
    }
    this->tabs.SetSize(numTabs);
    // the active tab of a longer row would name a tab that is gone
    if (this->activeTab >= numTabs)
    {
        this->activeTab = 0;
    }
    zKernelServer* ks = zKernelServer::Instance();
    // New objects are created under the kernel server's current directory, so with this object
    // pushed three tabs become its children TabButton0 to TabButton2 and ChildForm0 to ChildForm2.
    // The pop after the loop must match this push.
    ks->PushCwd(this);
    for (int i = 0; i < numTabs; i++)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "TabButton%d", i);
        zGuiCheckButton* button = static_cast<zGuiCheckButton*>(ks->NewNoFail("zguicheckbutton", name));
        z_assert(button);
        this->tabs[i].refTabButton.set(button);
        std::snprintf(name, sizeof(name), "ChildForm%d", i);
        zGuiFormLayout* form = static_cast<zGuiFormLayout*>(ks->NewNoFail("zguiformlayout", name));
        z_assert(form);
        this->tabs[i].refChildLayout.set(form);
    }
    ks->PopCwd();
}

// Range check for tab indices that come from callers; what is only the caller's name for the log
// line. With 3 tabs, 0 to 2 pass, while -1 and 3 are logged and refused.
bool zGuiTabbedLayout::IsTab(int i, const char* what) const
{
    if (i >= 0 && i < this->tabs.Size())
    {
        return true;
    }
    LogPrintf("zGuiTabbedLayout %s: %s: tab %d does not exist (%d tabs)\n", this->GetName(), what, i,
              this->tabs.Size());
    return false;
}

bool zGuiTabbedLayout::SetActiveTab(int i)
{
    if (!this->IsTab(i, "setactivetab"))
    {
        return false;
    }
    this->activeTab = i;
    this->UpdateTabs();
    this->ApplyLayout(this->rect);
    return true;
}

zGuiCheckButton* zGuiTabbedLayout::GetTabButtonAt(int i) const
{
    return this->IsTab(i, "gettabbuttonat") ? this->tabs[i].refTabButton.get() : nullptr;
}

zGuiFormLayout* zGuiTabbedLayout::GetChildLayoutAt(int i) const
{
    return this->IsTab(i, "getchildlayoutat") ? this->tabs[i].refChildLayout.get() : nullptr;
}

//------------------------------------------------------------------------------
void zGuiTabbedLayout::UpdateTabs()
{
    for (int i = 0; i < this->tabs.Size(); i++)
    {
        this->tabs[i].refTabButton->SetState(false);
        this->tabs[i].refChildLayout->Hide();
    }
    const Tab& active = this->tabs[this->activeTab];
    active.refTabButton->SetState(true);
    active.refChildLayout->Show();
    this->ApplyLayout(this->rect);
}

void zGuiTabbedLayout::OnShow()
{
    z_assert(this->tabs.Size() > 0);
    zGuiFormLayout::OnShow();
    const vector2 size = zGuiServer::Instance()->ComputeScreenSpaceBrushSize("tabbutton_n");
    const int t = this->tabs.Size();
    // Each form is at least as wide as the whole row of buttons: 4 tabs of 0.1 by 0.03 give a
    // minimum of 0.4 by 0.03.
    const vector2 formMinSize(float(t) * size.x, size.y);
    zGuiCheckButton* previous = nullptr;
    for (int i = 0; i < t; i++)
    {
        zGuiCheckButton* button = this->tabs[i].refTabButton.get();
        button->SetDefaultBrush("tabbutton_n");
        button->SetHighlightBrush("tabbutton_h");
        button->SetPressedBrush("tabbutton_p");
        button->SetMinSize(size);
        button->SetMaxSize(size);
        this->AttachForm(button, Top, 0.0f);
        if (previous)
        {
            this->AttachWidget(button, Left, previous, 0.0f);
        }
        else
        {
            this->AttachForm(button, Left, 0.0f);
        }
        zGuiFormLayout* form = this->tabs[i].refChildLayout.get();
        form->SetMinSize(formMinSize);
        // right before left: a form held to its minimum width keeps the edge of its last rule,
        // and it should stay under the tabs and grow to the right
        this->AttachForm(form, Right, 0.0f);
        this->AttachForm(form, Left, 0.0f);
        this->AttachForm(form, Bottom, 0.0f);
        this->AttachWidget(form, Top, button, 0.0f);
        previous = button;
    }
    this->UpdateTabs();
    zGuiServer::Instance()->RegisterEventListener(this);
    this->ApplyLayout(this->rect);
}

void zGuiTabbedLayout::OnHide()
{
    zGuiServer::Instance()->UnregisterEventListener(this);
    // OnShow adds its attachments anew on each show, so the old ones are dropped here instead of
    // piling up.
    this->ClearAttachments();
    zGuiFormLayout::OnHide();
}

void zGuiTabbedLayout::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    if (zGuiEvent::Action == event.GetType() && w)
    {
        for (int i = 0; i < this->tabs.Size(); i++)
        {
            // The sender is found by comparing pointers. An action of another widget matches no
            // tab and goes on to the base class, which also gets the events handled here.
            if (w == this->tabs[i].refTabButton.get())
            {
                this->activeTab = i;
                this->UpdateTabs();
                this->ApplyLayout(this->rect);
                // once more, so that the states stand whatever the button does with the click
                // after it posted the action
                this->UpdateTabs();
                break;
            }
        }
    }
    zGuiFormLayout::OnEvent(event);
}
