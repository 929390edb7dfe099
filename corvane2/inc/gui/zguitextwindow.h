#pragma once
//------------------------------------------------------------------------------
//  zGuiTextWindow: a plain viewer of a text file. Each OnShow reads the file
//  anew, line by line, into a text view above a Close button; a file that
//  cannot be read shows one line saying so. The file name is set by code
//  before the window is shown; there are no script commands.
//------------------------------------------------------------------------------
#include "gui/zguiclientwindow.h"
#include "gui/zguitextbutton.h"
#include "gui/zguitextview.h"
#include "kernel/zref.h"
#include "util/zstring.h"

class zGuiTextWindow : public zGuiClientWindow
{
public:
    zGuiTextWindow();
    ~zGuiTextWindow() override;

    void OnShow() override;
    void OnHide() override;
    void OnEvent(const zGuiEvent& event) override;

    // the file shown (assigns allowed); takes effect at the next OnShow
    void SetFilename(const char* name) { this->filename = name ? name : ""; }
    const char* GetFilename() const { return this->filename.Get(); }

    // the children while shown, null otherwise
    zGuiTextView* GetTextView() const { return this->refTextView.get_unsafe(); }
    zGuiTextButton* GetCloseTextButton() const { return this->refCloseTextButton.get_unsafe(); }

private:
    // fills the text view from the file
    void UpdateText();

    zString filename;
    zRef<zGuiTextView> refTextView;
    // the Close button below the view (the client window's own close button is another)
    zRef<zGuiTextButton> refCloseTextButton;
};
