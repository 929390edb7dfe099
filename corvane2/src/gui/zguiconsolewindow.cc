/*
 * Fills a client window with a single command entry for as long as it is shown. OnShow lets the
 * base class set up the window, then creates the entry inside the form layout and ties it to the
 * four edges; OnHide releases it, so the next OnShow builds a new one.
 */
#include "gui/zguiconsolewindow.h"

#include "gui/zguichildref.h"
#include "gui/zguiformlayout.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"

z_implement_class(zguiconsolewindow, zGuiConsoleWindow, "zguiclientwindow", nullptr)

zGuiConsoleWindow::zGuiConsoleWindow()
{
}

zGuiConsoleWindow::~zGuiConsoleWindow()
{
}

//------------------------------------------------------------------------------
void zGuiConsoleWindow::OnShow()
{
    // movable, resizable, closable and titled, as a client window is by default
    zGuiClientWindow::OnShow();
    this->SetTitle("Shell");
    zGuiFormLayout* layout = this->refFormLayout.get();
    zKernelServer* ks = zKernelServer::Instance();
    // NewNoFail gets a bare name, so the current folder decides the parent: the entry lands below
    // the layout. The PopCwd further down has to balance this push.
    ks->PushCwd(layout);
    zGuiCmdEntry* cmdEntry = static_cast<zGuiCmdEntry*>(ks->NewNoFail("zguicmdentry", "CmdEntry"));
    z_assert(cmdEntry);
    layout->AttachForm(cmdEntry, zGuiFormLayout::Left, 0.0f);
    layout->AttachForm(cmdEntry, zGuiFormLayout::Right, 0.0f);
    layout->AttachForm(cmdEntry, zGuiFormLayout::Top, 0.0f);
    layout->AttachForm(cmdEntry, zGuiFormLayout::Bottom, 0.005f);
    this->refCmdEntry.set(cmdEntry);
    // shows the entry with it
    layout->OnShow();
    ks->PopCwd();
    this->UpdateLayout(this->rect);
}

void zGuiConsoleWindow::OnHide()
{
    zGuiReleaseChild(this->refCmdEntry);
    zGuiClientWindow::OnHide();
}
