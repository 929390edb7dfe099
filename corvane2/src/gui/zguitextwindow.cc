/*
 * Shows a text file in a window with a scrolling view and a close button. Showing the window
 * builds both children inside the form layout, then reads the file into the view line by line;
 * hiding releases them again. Problems with the file appear as a line in the view, so the window
 * opens either way. The file name has to be set before the window is shown or UpdateText is
 * called.
 */
#include "gui/zguitextwindow.h"

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "gui/zguichildref.h"
#include "gui/zguiformlayout.h"
#include "gui/zguimessagebox.h"
#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "zguilayoutmetrics.h"

z_implement_class(zguitextwindow, zGuiTextWindow, "zguiclientwindow", nullptr)

namespace
{
// a longer line arrives as several lines of LineBufferSize - 1 bytes
constexpr int LineBufferSize = 1024;
}

zGuiTextWindow::zGuiTextWindow()
{
}

zGuiTextWindow::~zGuiTextWindow()
{
}

//------------------------------------------------------------------------------
void zGuiTextWindow::OnShow()
{
    zGuiServer* gui = zGuiServer::Instance();
    const zGuiSkin* skin = gui->GetSkin();
    z_assert(skin);
    // Runs first, because the form layout fetched below must exist before children can be put into
    // it.
    zGuiClientWindow::OnShow();
    this->SetRect(rectangle(vector2(0.15f, 0.15f), vector2(0.85f, 0.85f)));
    zGuiFormLayout* layout = this->refFormLayout.get();
    zKernelServer* ks = zKernelServer::Instance();
    // Makes the layout the parent of what is created until PopCwd.
    ks->PushCwd(layout);

    zGuiTextButton* closeButton = zGuiMessageBox::NewDialogButton("CloseButton", "Close", "GuiSmall",
                                                                  gui->ComputeScreenSpaceBrushSize("button_n"));
    z_assert(closeButton);
    layout->AttachForm(closeButton, zGuiFormLayout::Right, zGuiLayoutMetrics::Gap);
    layout->AttachForm(closeButton, zGuiFormLayout::Bottom, zGuiLayoutMetrics::Gap);
    closeButton->OnShow();
    this->refCloseTextButton.set(closeButton);

    zGuiTextView* textView = static_cast<zGuiTextView*>(ks->NewNoFail("zguitextview", "TextView"));
    z_assert(textView);
    textView->SetDefaultBrush("list_background");
    // Must come before OnShow, which measures the lines for the slider and so looks up the font by
    // its name.
    textView->SetFont("GuiDefault");
    layout->AttachForm(textView, zGuiFormLayout::Top, zGuiLayoutMetrics::Gap);
    layout->AttachForm(textView, zGuiFormLayout::Left, zGuiLayoutMetrics::Gap);
    layout->AttachForm(textView, zGuiFormLayout::Right, zGuiLayoutMetrics::Gap);
    // The view ends above the button, which is why the button is created first.
    layout->AttachWidget(textView, zGuiFormLayout::Bottom, closeButton, zGuiLayoutMetrics::Gap);
    textView->OnShow();
    this->refTextView.set(textView);
    ks->PopCwd();

    // Needs refTextView, so it runs after the view has been stored.
    this->UpdateText();
    this->UpdateLayout(this->rect);
}

void zGuiTextWindow::OnHide()
{
    zGuiReleaseChild(this->refTextView);
    zGuiReleaseChild(this->refCloseTextButton);
    zGuiClientWindow::OnHide();
}

void zGuiTextWindow::UpdateText()
{
    zGuiTextView* view = this->refTextView.get();
    view->BeginAppend();
    if (this->filename.IsEmpty())
    {
        view->AppendLine("No filename!");
    }
    else
    {
        zFile* file = zFileServer2::Instance()->NewFileObject();
        if (file->Open(this->filename, "r"))
        {
            char line[LineBufferSize];
            // A line of 2500 bytes arrives in pieces of 1023, 1023 and 454, each becoming a line
            // of the view.
            while (file->GetS(line, sizeof(line)))
            {
                view->AppendLine(line);
            }
            file->Close();
        }
        else
        {
            zString msg;
            msg.Format("Could not open text file '%s'!", this->filename.Get());
            view->AppendLine(msg.Get());
        }
        // Reached whether or not the file opened, since the object was created in both cases.
        file->Release();
    }
    view->EndAppend();
}

//------------------------------------------------------------------------------
void zGuiTextWindow::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    // The check on w matters once the button is gone: its reference then gives null, and an event
    // without a widget would otherwise match it.
    if (zGuiEvent::ButtonUp == event.GetType() && w && w == this->refCloseTextButton.get_unsafe())
    {
        this->Close();
    }
    zGuiClientWindow::OnEvent(event);
}
