/*
 * Shows a centred message with an optional icon and up to two buttons, and reports which button
 * was pressed. The setters only store texts; OnShow turns them into child widgets inside the
 * window's form layout, with the type deciding which buttons exist, and then fixes the box's size
 * and place. A button release comes back through OnEvent, which closes the box, calls the
 * virtual-style hook OnOk or OnCancel and then sends the matching dialog event. OnHide releases
 * the children, so each show builds them afresh.
 */
#include "gui/zguimessagebox.h"

#include "gui/zguichildref.h"
#include "gui/zguiformlayout.h"
#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "zguilayoutmetrics.h"

z_implement_class(zguimessagebox, zGuiMessageBox, "zguiclientwindow", nullptr)

namespace
{
// the message's extent is given this much room when it enlarges the box
constexpr float AutoSizeScale = 1.2f;
}

zGuiMessageBox::zGuiMessageBox() :
    okText("Ok"),
    cancelText("Cancel"),
    type(Ok),
    autoSize(false)
{
}

zGuiMessageBox::~zGuiMessageBox()
{
}

//------------------------------------------------------------------------------
void zGuiMessageBox::SetText(const char* t)
{
    z_assert(t);
    // Reaches the label in OnShow, so the text has to be set before the box is shown.
    this->text = t;
}

void zGuiMessageBox::SetOkText(const char* t)
{
    z_assert(t);
    this->okText = t;
}

void zGuiMessageBox::SetCancelText(const char* t)
{
    z_assert(t);
    this->cancelText = t;
}

// Does nothing here; the box still closes and sends DialogOk without it.
void zGuiMessageBox::OnOk()
{
}

void zGuiMessageBox::OnCancel()
{
}

//------------------------------------------------------------------------------
zGuiTextButton* zGuiMessageBox::NewDialogButton(const char* name, const char* text, const char* font,
                                                const vector2& size)
{
    const zGuiSkin* skin = zGuiServer::Instance()->GetSkin();
    // The button is created in the current directory of the kernel server, so this must run
    // between the PushCwd and PopCwd of OnShow. The caller still has to attach the button and call
    // its OnShow.
    zGuiTextButton* btn = static_cast<zGuiTextButton*>(zKernelServer::Instance()->NewNoFail("zguitextbutton", name));
    if (btn)
    {
        btn->SetText(text);
        btn->SetFont(font);
        btn->SetAlignment(zGuiTextLabel::Center);
        btn->SetDefaultBrush("button_n");
        btn->SetPressedBrush("button_p");
        btn->SetHighlightBrush("button_h");
        // Equal minimum and maximum keep the layout from stretching the button.
        btn->SetMinSize(size);
        btn->SetMaxSize(size);
        btn->SetColor(skin->GetButtonTextColor());
    }
    return btn;
}

void zGuiMessageBox::OnShow()
{
    zGuiServer* gui = zGuiServer::Instance();
    zGuiSkin* skin = gui->GetSkin();
    z_assert(skin);
    this->SetMovable(true);
    this->SetResizable(false);
    this->SetCloseButton(false);
    // A brush chosen beforehand is kept. One must be set by now, because the box takes its size
    // from it further down.
    if (this->defaultBrush.IsEmpty())
    {
        this->SetDefaultBrush("bgmessagebox");
    }
    // Comes before the children are made, as they go into the form layout that is fetched right
    // after it.
    zGuiClientWindow::OnShow();
    zGuiFormLayout* layout = this->refFormLayout.get();
    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(layout);

    zGuiTextLabel* textLabel = static_cast<zGuiTextLabel*>(ks->NewNoFail("zguitextlabel", "TextLabel"));
    z_assert(textLabel);
    textLabel->SetText(this->text.Get());
    textLabel->SetFont(skin->GetWindowFont());
    textLabel->SetColor(skin->GetTextColor());
    textLabel->SetClipping(false);
    textLabel->SetAlignment(zGuiTextLabel::Center);
    textLabel->SetWordBreak(true);
    textLabel->SetVCenter(true);
    layout->AttachForm(textLabel, zGuiFormLayout::Top, 0.0f);

    zGuiButton* iconButton = nullptr;
    if (!this->iconBrush.IsEmpty())
    {
        const vector2 iconSize = gui->ComputeScreenSpaceBrushSize(this->iconBrush.Get());
        iconButton = static_cast<zGuiButton*>(ks->NewNoFail("zguibutton", "iconbutton"));
        z_assert(iconButton);
        iconButton->SetDisabledBrush(this->iconBrush.Get());
        iconButton->SetMinSize(iconSize);
        iconButton->SetMaxSize(iconSize);
        // a disabled button draws its disabled brush and takes no clicks: a picture
        iconButton->Disable();
        iconButton->OnShow();
        this->refIconButton.set(iconButton);
        // the icon stands a little out of the form, into the window's border
        layout->AttachForm(iconButton, zGuiFormLayout::Left, -0.007f);
        layout->AttachForm(iconButton, zGuiFormLayout::Top, -0.01f);
        // With an icon, the message starts at the icon's right edge instead of the form's.
        layout->AttachWidget(textLabel, zGuiFormLayout::Left, iconButton, 0.0f);
    }
    else
    {
        layout->AttachForm(textLabel, zGuiFormLayout::Left, 0.0f);
    }

    // Measured from the same brush the buttons draw normally, so that picture is not scaled.
    const vector2 buttonSize = gui->ComputeScreenSpaceBrushSize("button_n");
    if (Ok == this->type || OkCancel == this->type)
    {
        zGuiTextButton* okButton =
            NewDialogButton("OkButton", this->okText.Get(), skin->GetButtonFont(), buttonSize);
        z_assert(okButton);
        // OK stands beside the icon if there is one. Without an icon a single OK is centred, while
        // in an OK and Cancel pair it goes to the left edge and Cancel to the right.
        if (iconButton)
        {
            layout->AttachWidget(okButton, zGuiFormLayout::Left, iconButton, zGuiLayoutMetrics::Gap);
        }
        else if (Ok == this->type)
        {
            layout->AttachPos(okButton, zGuiFormLayout::HCenter, 0.5f);
        }
        else
        {
            layout->AttachForm(okButton, zGuiFormLayout::Left, zGuiLayoutMetrics::Gap);
        }
        layout->AttachForm(okButton, zGuiFormLayout::Bottom, zGuiLayoutMetrics::Gap);
        okButton->OnShow();
        this->refOkButton.set(okButton);
        layout->AttachForm(textLabel, zGuiFormLayout::Right, zGuiLayoutMetrics::Gap);
        // The message ends above the OK button. This serves for the pair too, since Cancel has the
        // same height and the same gap to the bottom.
        layout->AttachWidget(textLabel, zGuiFormLayout::Bottom, okButton, zGuiLayoutMetrics::Gap);
    }
    if (OkCancel == this->type)
    {
        zGuiTextButton* cancelButton =
            NewDialogButton("CancelButton", this->cancelText.Get(), skin->GetButtonFont(), buttonSize);
        z_assert(cancelButton);
        layout->AttachForm(cancelButton, zGuiFormLayout::Right, zGuiLayoutMetrics::Gap);
        layout->AttachForm(cancelButton, zGuiFormLayout::Bottom, zGuiLayoutMetrics::Gap);
        cancelButton->OnShow();
        this->refCancelButton.set(cancelButton);
    }
    // With no button to rest on, the message runs down to the form's bottom edge.
    if (NoButtons == this->type)
    {
        layout->AttachForm(textLabel, zGuiFormLayout::Right, zGuiLayoutMetrics::Gap);
        layout->AttachForm(textLabel, zGuiFormLayout::Bottom, zGuiLayoutMetrics::Gap);
    }
    textLabel->OnShow();
    this->refTextLabel.set(textLabel);
    ks->PopCwd();

    // the background brush gives the size; a long message may ask for more
    vector2 size = gui->ComputeScreenSpaceBrushSize(this->GetDefaultBrush());
    if (this->autoSize)
    {
        const vector2 wanted = textLabel->GetTextExtent() * AutoSizeScale;
        // Each axis grows on its own and never shrinks below the brush. A text of 0.5 x 0.1 asks
        // for 0.6 x 0.12; with a brush of 0.4 x 0.2 the box becomes 0.6 x 0.2.
        size.x = wanted.x > size.x ? wanted.x : size.x;
        size.y = wanted.y > size.y ? wanted.y : size.y;
    }
    // The display runs from 0 to 1 on both axes, so this centres the box: a size of 0.6 x 0.2
    // gives a top left corner of (0.2, 0.4).
    const vector2 topLeft(0.5f - size.x * 0.5f, 0.5f - size.y * 0.5f);
    const rectangle r(topLeft, topLeft + size);
    this->SetMinSize(size);
    this->SetMaxSize(size);
    this->SetRect(r);
    // The children were attached before the final size was known, so the layout is worked out
    // again for this rectangle.
    this->UpdateLayout(r);
}

void zGuiMessageBox::OnHide()
{
    z_gui_release_child(this->refTextLabel);
    z_gui_release_child(this->refOkButton);
    z_gui_release_child(this->refCancelButton);
    z_gui_release_child(this->refIconButton);
    zGuiClientWindow::OnHide();
}

//------------------------------------------------------------------------------
void zGuiMessageBox::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    const bool buttonUp = zGuiEvent::ButtonUp == event.GetType();
    if (buttonUp && w && this->refOkButton.isvalid() && w == this->refOkButton.get())
    {
        this->Close();
        // the handler and the listeners may release the box
        const zRef<zGuiWidget> self(this);
        this->OnOk();
        // The order matters: PutEvent is a call on this box, so it may only run if the box
        // outlived OnOk. When either test fails, the return keeps the code below from touching
        // members.
        if (!self.isvalid() || !this->PutEvent(zGuiEvent::DialogOk))
        {
            return;
        }
    }
    if (buttonUp && w && this->refCancelButton.isvalid() && w == this->refCancelButton.get())
    {
        this->Close();
        const zRef<zGuiWidget> self(this);
        this->OnCancel();
        if (!self.isvalid() || !this->PutEvent(zGuiEvent::DialogCancel))
        {
            return;
        }
    }
    // A handled button release is also passed on, provided the box is still there.
    zGuiClientWindow::OnEvent(event);
}
