#pragma once
//------------------------------------------------------------------------------
//  zGuiConsoleWindow: the "Shell" tool window, a client window filled by one
//  command entry through which the user types script commands. The dock
//  opens one per click.
//
//  Whatever is typed runs in the full script interpreter, so the window
//  belongs to the developer's system GUI only.
//------------------------------------------------------------------------------
#include "gui/zguiclientwindow.h"
#include "gui/zguicmdentry.h"
#include "kernel/zref.h"

class zGuiConsoleWindow : public zGuiClientWindow
{
public:
    zGuiConsoleWindow();
    ~zGuiConsoleWindow() override;

    void OnShow() override;
    void OnHide() override;

    // the command entry while shown, null otherwise
    zGuiCmdEntry* GetCmdEntry() const { return this->refCmdEntry.get_unsafe(); }

private:
    zRef<zGuiCmdEntry> refCmdEntry;
};
