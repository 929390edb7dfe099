/*
 * Lets the user pick a graphics object file and put it into the shared scene node list, either
 * replacing the scene or adding to it. OnShow builds the buttons and the file browser inside the
 * form layout and ties them together with attachment rules; OnHide gives them up again. In
 * between, OnEvent turns clicks into scene changes, reading the file from the browser at that
 * moment. The scene, button and browser helpers also serve the hardpoints browser window, so a
 * change to them shows in both windows.
 */
#include "gui/zguigraphicsbrowserwindow.h"

#include "gui/zguichildref.h"
#include "gui/zguiformlayout.h"
#include "gui/zguimessagebox.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "kernel/ztimeserver.h"
#include "tools/znodelist.h"
#include "zguilayoutmetrics.h"

z_implement_class(zguigraphicsbrowserwindow, zGuiGraphicsBrowserWindow, "zguiclientwindow", nullptr)

zGuiGraphicsBrowserWindow::zGuiGraphicsBrowserWindow()
{
}

zGuiGraphicsBrowserWindow::~zGuiGraphicsBrowserWindow()
{
}

//------------------------------------------------------------------------------
zNodeList* zGuiGraphicsBrowserWindow::SceneFor(const zString& objPath)
{
    // Callers filter out an empty selection first; an empty path here is a programming error, as
    // is a missing node list.
    z_assert(!objPath.IsEmpty());
    zNodeList* nodeList = zNodeList::HasInstance() ? zNodeList::Instance() : nullptr;
    z_assert(nodeList != 0);
    return nodeList;
}

void zGuiGraphicsBrowserWindow::LoadObject(const zString& objPath)
{
    // SceneFor checks the path before Clear() runs, so a bad path stops with the old scene still
    // in place. The default entry goes in after the clear, which would otherwise remove it.
    zNodeList* nodeList = SceneFor(objPath);
    nodeList->Clear();
    nodeList->AddDefaultEntry();
    nodeList->LoadObject(objPath);
    zTimeServer::Instance()->ResetTime();
}

void zGuiGraphicsBrowserWindow::AppendObject(const zString& objPath)
{
    // Without a Clear() the entries already in the list stay beside the new one.
    SceneFor(objPath)->LoadObject(objPath);
    zTimeServer::Instance()->ResetTime();
}

zGuiCategoryBrowser* zGuiGraphicsBrowserWindow::NewCategoryBrowser()
{
    // The name is relative, so the caller must have made the form layout the current directory for
    // the browser to become its child.
    zGuiCategoryBrowser* catBrowser =
        static_cast<zGuiCategoryBrowser*>(zKernelServer::Instance()->NewNoFail("zguicategorybrowser", "CatBrowser"));
    if (catBrowser)
    {
        catBrowser->SetDirectory("proj:export/gfxlib");
    }
    return catBrowser;
}

zGuiTextButton* zGuiGraphicsBrowserWindow::NewButton(zGuiFormLayout* layout, const char* name, const char* text,
                                                     zGuiWidget* rightNeighbour)
{
    zGuiTextButton* button = zGuiMessageBox::NewDialogButton(
        name, text, "GuiSmall", zGuiServer::Instance()->ComputeScreenSpaceBrushSize("button_n"));
    z_assert(button);
    if (rightNeighbour)
    {
        layout->AttachWidget(button, zGuiFormLayout::Right, rightNeighbour, zGuiLayoutMetrics::Gap);
    }
    else
    {
        layout->AttachForm(button, zGuiFormLayout::Right, zGuiLayoutMetrics::Gap);
    }
    layout->AttachForm(button, zGuiFormLayout::Bottom, zGuiLayoutMetrics::Gap);
    return button;
}

//------------------------------------------------------------------------------
void zGuiGraphicsBrowserWindow::OnShow()
{
    zGuiClientWindow::OnShow();
    this->SetTitle("Graphics Object Browser");
    zGuiFormLayout* layout = this->refFormLayout.get();
    zKernelServer* ks = zKernelServer::Instance();
    // New objects are created under the current directory, so this must stay paired with the
    // PopCwd() below.
    ks->PushCwd(layout);

    zGuiTextButton* loadButton = NewButton(layout, "LoadButton", "Load", nullptr);
    this->refLoadButton.set(loadButton);
    zGuiTextButton* addButton = NewButton(layout, "addButton", "Append", loadButton);
    this->refAppendButton.set(addButton);
    this->refTimeButton.set(NewButton(layout, "TimeButton", "Reset Time", addButton));

    zGuiCategoryBrowser* catBrowser = NewCategoryBrowser();
    z_assert(catBrowser);
    layout->AttachForm(catBrowser, zGuiFormLayout::Top, zGuiLayoutMetrics::Gap);
    layout->AttachForm(catBrowser, zGuiFormLayout::Left, zGuiLayoutMetrics::Gap);
    layout->AttachForm(catBrowser, zGuiFormLayout::Right, zGuiLayoutMetrics::Gap);
    layout->AttachWidget(catBrowser, zGuiFormLayout::Bottom, loadButton, zGuiLayoutMetrics::Gap);
    // Both bottom rules write the same edge and the later one decides; with buttons of equal
    // height they give the same value.
    layout->AttachWidget(catBrowser, zGuiFormLayout::Bottom, addButton, zGuiLayoutMetrics::Gap);
    this->refCatBrowser.set(catBrowser);

    // the layout shows every child it holds
    layout->OnShow();
    ks->PopCwd();
    // Comes after the layout's OnShow(), because a form layout applies its rules only while it is
    // shown.
    this->UpdateLayout(this->rect);
}

void zGuiGraphicsBrowserWindow::OnHide()
{
    zGuiReleaseChild(this->refCatBrowser);
    zGuiReleaseChild(this->refLoadButton);
    zGuiReleaseChild(this->refAppendButton);
    zGuiReleaseChild(this->refTimeButton);
    zGuiClientWindow::OnHide();
}

void zGuiGraphicsBrowserWindow::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    // May be null when the children are gone; the event then goes straight to the base class. As w
    // is not null below, an empty button reference cannot match it.
    zGuiCategoryBrowser* catBrowser = this->refCatBrowser.get_unsafe();
    if (w && catBrowser)
    {
        const int type = event.GetType();
        if ((zGuiEvent::ButtonUp == type) && (w == this->refLoadButton.get_unsafe()))
        {
            const zString file = catBrowser->GetSelectedFile();
            if (!file.IsEmpty())
            {
                LoadObject(file);
            }
        }
        else if ((zGuiEvent::ButtonUp == type) && (w == this->refAppendButton.get_unsafe()))
        {
            const zString file = catBrowser->GetSelectedFile();
            if (!file.IsEmpty())
            {
                AppendObject(file);
            }
        }
        else if ((zGuiEvent::ButtonUp == type) && (w == this->refTimeButton.get_unsafe()))
        {
            zTimeServer::Instance()->ResetTime();
        }
        else if ((zGuiEvent::SelectionDblClicked == type) && (w == catBrowser))
        {
            // A double click acts like the Load button: it replaces the scene rather than adding
            // to it.
            const zString file = catBrowser->GetSelectedFile();
            if (!file.IsEmpty())
            {
                LoadObject(file);
            }
        }
    }
    // Runs for handled events too, so the base class sees them all.
    zGuiClientWindow::OnEvent(event);
}
