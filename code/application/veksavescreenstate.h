#pragma once
//------------------------------------------------------------------------------
//  Application::VekSaveScreenState: the developers' path to a save under a
//  typed-in name. Entering it opens the "Save Game" file dialog
//  (UI::SaveGameUserInterface) over the screen of its resource; once the
//  dialog has gone (saved or cancelled) the state returns its cancel target.
//  Escape, as in every OK/cancel screen, cancels.
//
//  Not part of the game's state table: a program that wants it adds it under
//  a name of its choice. Made with the resource "gui/black_screen" (a dark
//  screen behind the dialog) and "MainScreen" as its OK and cancel states.
//  Registered with the factory. Main thread only.
//------------------------------------------------------------------------------
#include "application/vekokcancelstate.h"

namespace UI
{
class SaveGameUserInterface;
}

namespace Application
{
class VekSaveScreenState : public VekOkCancelState
{
    FOUNDATION_DECLARE_CLASS(VekSaveScreenState);

public:
    VekSaveScreenState();
    ~VekSaveScreenState() override;

    // a fresh save dialog, opened; then the menu state's entry
    void OnStateEnter(const zString& prevState) override;
    // the dialog let go (closed when open), then the menu state's leave
    void OnStateLeave(const zString& nextState) override;
    // the OK/cancel frame while the dialog is open, the cancel state once it has gone
    zString OnFrame() override;

    // the dialog of this entry; null outside the state
    UI::SaveGameUserInterface* GetSaveInterface() const;

    static const char* const ResourceName;

private:
    Ptr<UI::SaveGameUserInterface> saveInterface;
};
}
FOUNDATION_REGISTER_CLASS(Application::VekSaveScreenState);
