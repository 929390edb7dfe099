/*
 * Attaches a graphics object from a file to a joint of a character that is already in the scene. A
 * list of joints stands on the left and a file browser on the right, both built in OnShow above a
 * button row and given up in OnHide. An attach needs a choice in each: OnEvent takes the joint
 * through GetSelectedHardpoint and the path from the browser, then passes both to the scene node
 * list. Buttons, browser and scene access come from the graphics browser window's static helpers.
 */
#include "gui/zguihardpointsbrowserwindow.h"

#include "gui/zguichildref.h"
#include "gui/zguiformlayout.h"
#include "gui/zguigraphicsbrowserwindow.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "kernel/ztimeserver.h"
#include "tools/znodelist.h"
#include "zguilayoutmetrics.h"

z_implement_class(zguihardpointsbrowserwindow, zGuiHardpointsBrowserWindow, "zguiclientwindow", nullptr)

zGuiHardpointsBrowserWindow::zGuiHardpointsBrowserWindow()
{
}

zGuiHardpointsBrowserWindow::~zGuiHardpointsBrowserWindow()
{
}

//------------------------------------------------------------------------------
void zGuiHardpointsBrowserWindow::AttachObject(const zString& objPath, int jointIndex)
{
    // The list is not cleared first, since the joint belongs to something already in the scene.
    zGuiGraphicsBrowserWindow::SceneFor(objPath)->LoadHardpointObject(objPath, jointIndex);
    zTimeServer::Instance()->ResetTime();
}

// Returns false and leaves jointIndex as the caller set it when there is no lister, no selection,
// or the animator behind the line is gone. The selection must be tested first, because
// GetHardpoint asserts that its index lies within the list.
bool zGuiHardpointsBrowserWindow::GetSelectedHardpoint(int& jointIndex) const
{
    const zGuiHardpointsLister* lister = this->refHardpointsLister.get_unsafe();
    // the lister's list is the scene as it was when the window opened; a selection that no
    // longer names a line selects nothing
    if (!lister || !lister->GetSelection())
    {
        return false;
    }
    zSkinAnimator* animator = nullptr;
    return lister->GetHardpoint(animator, jointIndex);
}

//------------------------------------------------------------------------------
void zGuiHardpointsBrowserWindow::OnShow()
{
    zGuiClientWindow::OnShow();
    this->SetTitle("Attach Object to Hardpoint - Browser");
    zGuiFormLayout* layout = this->refFormLayout.get();
    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(layout);

    zGuiTextButton* attachButton = zGuiGraphicsBrowserWindow::NewButton(layout, "addButton", "Attach", nullptr);
    this->refAttachButton.set(attachButton);
    this->refTimeButton.set(zGuiGraphicsBrowserWindow::NewButton(layout, "TimeButton", "Reset Time", attachButton));

    zGuiCategoryBrowser* catBrowser = zGuiGraphicsBrowserWindow::NewCategoryBrowser();
    z_assert(catBrowser);
    layout->AttachForm(catBrowser, zGuiFormLayout::Top, zGuiLayoutMetrics::Gap);
    // A fixed distance from the form's left edge, not a fraction of its width. It also sets the
    // room for the joint list: with a gap of 0.01 the list runs from 0.01 to 0.14, size limits
    // aside, however wide the form is.
    layout->AttachForm(catBrowser, zGuiFormLayout::Left, 0.15f);
    layout->AttachForm(catBrowser, zGuiFormLayout::Right, zGuiLayoutMetrics::Gap);
    layout->AttachWidget(catBrowser, zGuiFormLayout::Bottom, attachButton, zGuiLayoutMetrics::Gap);
    this->refCatBrowser.set(catBrowser);

    zGuiHardpointsLister* hardpointsLister =
        static_cast<zGuiHardpointsLister*>(ks->NewNoFail("zguihardpointslister", "HardpointsLister"));
    z_assert(hardpointsLister);
    hardpointsLister->SetDefaultBrush("list_background");
    hardpointsLister->SetHighlightBrush("list_selection");
    hardpointsLister->SetFont("GuiSmall");
    hardpointsLister->SetSelectionEnabled(true);
    layout->AttachForm(hardpointsLister, zGuiFormLayout::Top, zGuiLayoutMetrics::Gap);
    layout->AttachForm(hardpointsLister, zGuiFormLayout::Left, zGuiLayoutMetrics::Gap);
    // The browser's left edge comes from a form rule, and those run before widget rules, so it is
    // settled when this rule reads it.
    layout->AttachWidget(hardpointsLister, zGuiFormLayout::Right, catBrowser, zGuiLayoutMetrics::Gap);
    layout->AttachWidget(hardpointsLister, zGuiFormLayout::Bottom, attachButton, zGuiLayoutMetrics::Gap);
    this->refHardpointsLister.set(hardpointsLister);

    // the layout shows every child it holds
    layout->OnShow();
    ks->PopCwd();
    // The layout must be shown by now, or setting its rectangle would not run the rules.
    this->UpdateLayout(this->rect);
}

void zGuiHardpointsBrowserWindow::OnHide()
{
    zGuiReleaseChild(this->refCatBrowser);
    zGuiReleaseChild(this->refAttachButton);
    zGuiReleaseChild(this->refTimeButton);
    zGuiReleaseChild(this->refHardpointsLister);
    zGuiClientWindow::OnHide();
}

void zGuiHardpointsBrowserWindow::OnEvent(const zGuiEvent& event)
{
    // Stays -1 unless a joint is found; hasHardpoint guards its use below.
    int jointIndex = -1;
    const bool hasHardpoint = this->GetSelectedHardpoint(jointIndex);
    const zGuiWidget* w = event.GetWidget();
    zGuiCategoryBrowser* catBrowser = this->refCatBrowser.get_unsafe();
    if (w && catBrowser)
    {
        const int type = event.GetType();
        // The button and a double click on a file do the same, and both do nothing unless a file
        // and a joint are selected.
        if (((zGuiEvent::ButtonUp == type) && (w == this->refAttachButton.get_unsafe())) ||
            ((zGuiEvent::SelectionDblClicked == type) && (w == catBrowser)))
        {
            const zString file = catBrowser->GetSelectedFile();
            if (!file.IsEmpty() && hasHardpoint)
            {
                AttachObject(file, jointIndex);
            }
        }
        else if ((zGuiEvent::ButtonUp == type) && (w == this->refTimeButton.get_unsafe()))
        {
            zTimeServer::Instance()->ResetTime();
        }
    }
    zGuiClientWindow::OnEvent(event);
}
