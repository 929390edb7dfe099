#pragma once
//------------------------------------------------------------------------------
//  UI::VekDialogUI: the game's dialog window as the framework's dialog
//  manager sees it. It owns the dialog bar (UI::VekDialogUIEmbedded2) and
//  hands every call on to it; the bar sends the player's choices to this
//  object's receiver, the game's dialog manager.
//
//  The bar holds this object counted and this object holds the bar: the
//  dialog manager breaks the cycle through ReleaseReceiver before it lets
//  the window go.
//  Made by the game's dialog manager when it starts (not creatable by name);
//  a singleton. Main thread only.
//------------------------------------------------------------------------------
#include "ui/dialogui.h"

namespace UI
{
class VekDialogUIEmbedded2;

class VekDialogUI : public DialogUI
{
    FOUNDATION_DECLARE_CLASS(VekDialogUI);

public:
    // makes the bar; fatal when one exists already
    VekDialogUI();
    // fatal when none exists
    ~VekDialogUI() override;
    static VekDialogUI* Instance();
    static bool HasInstance();

    bool IsDialogOpen() override;
    void OpenDialog() override;
    void CloseDialog() override;
    void UpdateDialog() override;
    // the bar lets go of this object first, then the receiver goes
    void ReleaseReceiver() override;

    VekDialogUIEmbedded2* GetBar() const;

private:
    static VekDialogUI* Singleton;

    Ptr<VekDialogUIEmbedded2> dlgUI;
};
}
