#pragma once
//------------------------------------------------------------------------------
//  zGuiContextMenu: a pop-up list of text entries opened just beside the
//  mouse and kept inside the screen. Scripts fill it with "addentry"; the
//  entry buttons are built by every OnShow. A release over an entry posts
//  MenuEntrySelected with the menu as widget (GetSelectedIndex then says
//  which); any release after the menu's first frame ends it, on an entry or
//  not, so the release of the click that opened it does not.
//------------------------------------------------------------------------------
#include "gui/zguiclientwindow.h"
#include "gui/zguitextbutton.h"
#include "kernel/zref.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zGuiContextMenu : public zGuiClientWindow
{
public:
    zGuiContextMenu();
    ~zGuiContextMenu() override;

    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;
    void OnEvent(const zGuiEvent& event) override;

    // appends an entry (null is fatal); a shown menu gets it at its next OnShow
    void AddEntry(const char* entry);
    int GetNumEntries() const { return this->entries.Size(); }
    const char* GetEntry(int index) const { return this->entries[index].Get(); }
    // the index of the entry chosen by the last MenuEntrySelected, -1 while none
    int GetSelectedIndex() const { return this->selectedIndex; }
    // the entry's button while shown, null otherwise
    zGuiTextButton* GetEntryButton(int index) const;

private:
    zArray<zString> entries;
    zArray<zRef<zGuiTextButton>> entryButtons;
    int selectedIndex;
    // from OnShow until the first frame in which the menu is shown
    bool justShown;
};
