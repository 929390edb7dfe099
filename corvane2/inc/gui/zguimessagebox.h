#pragma once
//------------------------------------------------------------------------------
//  zGuiMessageBox: a framed box with a message, an optional icon and up to
//  two buttons, centred on the screen. Whoever opens it makes it with
//  zGuiServer::NewWindow (invisible), sets text, button texts, type, icon
//  and window flags, then shows it. The answer is a posted DialogOk or
//  DialogCancel event whose widget is the box; the box closes itself
//  (fade-out, then the GUI server removes it). A derived box may override
//  OnOk/OnCancel instead of listening.
//
//  The children are built anew by every OnShow, inside the client window's
//  form layout; there are no script commands.
//------------------------------------------------------------------------------
#include "gui/zguibutton.h"
#include "gui/zguiclientwindow.h"
#include "gui/zguitextbutton.h"
#include "gui/zguitextlabel.h"
#include "kernel/zref.h"
#include "util/zstring.h"

class zGuiMessageBox : public zGuiClientWindow
{
public:
    // which buttons the box has
    enum Type
    {
        NoButtons = 0,
        Ok = 1,
        OkCancel = 2,
    };

    zGuiMessageBox();
    ~zGuiMessageBox() override;

    void OnShow() override;
    void OnHide() override;
    void OnEvent(const zGuiEvent& event) override;

    //--- operations of message boxes, in this order ------------------------------------------
    // called after the box closed on its Ok / Cancel button, before the event is posted
    virtual void OnOk();
    virtual void OnCancel();

    // each takes effect at the next OnShow
    void SetText(const char* text);
    const char* GetText() const { return this->text.Get(); }
    void SetOkText(const char* text);
    const char* GetOkText() const { return this->okText.Get(); }
    void SetCancelText(const char* text);
    const char* GetCancelText() const { return this->cancelText.Get(); }
    // an empty name (or null) means no icon
    void SetIconBrush(const char* name) { this->iconBrush = name ? name : ""; }
    const char* GetIconBrush() const { return this->iconBrush.Get(); }
    void SetType(Type t) { this->type = t; }
    Type GetType() const { return this->type; }
    // the message's extent may enlarge the box beyond its background brush
    void SetAutoSize(bool b) { this->autoSize = b; }
    bool GetAutoSize() const { return this->autoSize; }

    // the children while shown, null otherwise (and for those the type or icon leaves out)
    zGuiTextLabel* GetTextLabel() const { return this->refTextLabel.get_unsafe(); }
    zGuiTextButton* GetOkButton() const { return this->refOkButton.get_unsafe(); }
    zGuiTextButton* GetCancelButton() const { return this->refCancelButton.get_unsafe(); }
    zGuiButton* GetIconButton() const { return this->refIconButton.get_unsafe(); }

    // A text button dressed as the dialogs' buttons ("button_n", "_p", "_h", centred text in the
    // skin's button text colour, size fixed) under the kernel's current object; null when the
    // kernel cannot make it. The file dialog and the text window dress theirs the same way.
    static zGuiTextButton* NewDialogButton(const char* name, const char* text, const char* font,
                                           const vector2& size);

private:

    zRef<zGuiTextLabel> refTextLabel;
    zRef<zGuiTextButton> refOkButton;
    zRef<zGuiTextButton> refCancelButton;
    zRef<zGuiButton> refIconButton;
    zString text;
    zString okText;
    zString cancelText;
    zString iconBrush;
    Type type;
    bool autoSize;
};
