#pragma once
//------------------------------------------------------------------------------
//  UI::SaveGameUserInterface: the developers' "Save Game" file dialog of the
//  engine GUI over the profile's save folder. It proposes "Default Savegame"
//  (with the extension "kq"); its OK prints "Saving game: " and the name to
//  the game console and saves the running game under that name through the
//  framework's save-game manager. Cancel saves nothing. The dialog closes
//  itself after either, which closes this window (WindowBase).
//
//  The dialog accepts only plain names inside the save folder (no path,
//  "..", or assign), so a typed name cannot lead the save elsewhere.
//  Main thread only.
//------------------------------------------------------------------------------
#include "gui/zguievent.h"
#include "ui/windowbase.h"

namespace UI
{
class SaveGameUserInterface : public WindowBase
{
    FOUNDATION_DECLARE_CLASS(SaveGameUserInterface);

public:
    SaveGameUserInterface();
    // closes an open dialog first
    ~SaveGameUserInterface() override;

    // fatal when open; makes and shows the file dialog
    void Open() override;

    // the confirmed name saved: printed, then the framework's save; false when the save failed
    bool SaveUnder(const zString& fileName);

    static const char* const DefaultFileName;
    static const char* const Pattern;
    static const char* const Extension;

private:
    // hangs on the dialog and hands its DialogOk back to the interface
    class EventHandler : public zGuiEventHandler
    {
    public:
        // "ui" when no owner is given
        explicit EventHandler(SaveGameUserInterface* ui);
        void HandleEvent(const zGuiEvent& event) override;

    private:
        SaveGameUserInterface* ui;   // the owner, which outlives the handler
    };

    EventHandler eventHandler;
};
}
