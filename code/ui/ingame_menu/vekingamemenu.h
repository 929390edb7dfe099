#pragma once
//------------------------------------------------------------------------------
//  UI::VekIngameMenu: the menu the player calls up with Escape during play
//  ("gui/ingamemenu"). It pauses the game while open and offers its buttons
//  by their events: "ContinueGame" (closes at the next frame), "OpenOptions"
//  (the in-game options), "LoadGame" (the in-game load/save window),
//  "Credits" (the in-game credits) and "Quit" (back to "MainScreen"; in a run
//  without the main menu, such as "-level", the menu only closes). Every
//  button plays "Allgemeiner Button" first.
//
//  Opening, in this order: a running dialog is ended; what lies over play
//  goes as it goes for a cut-scene (VekInventoryManager::PutAwayWhatLiesOverPlay:
//  the item at the cursor, the bar, the journal, the quest log); the off-voice
//  text closes; the console hides;
//  the temporary screenshot for the next save's thumbnail is taken; every
//  time source pauses; the application's in-game-menu flag goes on (the user
//  interaction's GamePaused); the effect sounds pause. Closing undoes the
//  pause, the flag and the effect sounds, then closes the open sub-window and
//  lets it go, so that every opening starts with fresh ones.
//
//  CloseSubWindow (the game state's Escape over the open menu) closes the open
//  sub-window, which shows the menu again.
//  Toggle opens only from the normal game state,
//  with the input not stifled and no item combination under way; an open
//  menu it closes. While a sub-window shows, the menu stays open but hidden;
//  the sub-window shows it again when it closes (Show).
//
//  The load/save window is made by name through the factory
//  ("UI::VekIngameLoadSave"); without that class "LoadGame" is logged and
//  does nothing more. Managers and windows the menu touches are passed over
//  when they do not exist (a game without a screen or without a level).
//
//  One instance, made by the game state once and kept while it lives.
//  Main thread only.
//------------------------------------------------------------------------------
#include "ui/vekwindow.h"

namespace UI
{
class VekIngameMenu : public VekWindow
{
    FOUNDATION_DECLARE_CLASS(VekIngameMenu);

public:
    // "0 == Singleton"
    VekIngameMenu();
    // closes an open menu; "0 != Singleton"
    ~VekIngameMenu() override;
    // fatal when none exists
    static VekIngameMenu* Instance();
    static bool HasInstance();

    // the window (modal), then the pause and what it closes (see above)
    void Open() override;
    // fatal when closed ("this->IsOpen()"): the pause undone, the sub-windows closed and let go,
    // then the window
    void Close() override;
    // shows the hidden menu again (a sub-window closed)
    void Show() override;
    // the buttons' events; others are ignored; fatal for null
    void OnEvent(Event* e) override;
    // a close asked for by a button happens here, before the window's frame
    void OnFrame() override;

    // the game state's menu key: closes an open menu, opens a closed one when play allows it;
    // true when the menu changed
    bool Toggle();
    // play allows the menu now: normal game state, input not stifled, no combination under way
    static bool CanOpen();

    // the options window, made when missing; opened over the hidden menu unless open
    void OpenOptionsWindow();
    // the load/save window, made by name when missing; opened over the hidden menu unless
    // open; logged and nothing more when the class is not there
    void OpenLoadSaveWindow();
    // the credits window, made when missing; opened over the hidden menu unless open
    void OpenCreditsWindow();
    // Escape over the open menu: an open sub-window closes as its way back does (the options'
    // Cancel), showing the menu again; true when there was one
    bool CloseSubWindow();
    // the menu closes at its next frame
    void RequestClose();
    bool IsCloseRequested() const;

    // the sub-windows of this opening; null until used and after the menu closed
    Window* GetOptionsWindow() const;
    Window* GetLoadSaveWindow() const;
    Window* GetCreditsWindow() const;

    static const char* const ResourceName;
    // the factory name of the load/save window
    static const char* const LoadSaveClassName;

private:
    // a sub-window opened over the hidden menu, unless it is open already
    void OpenSubWindow(Window* w);
    // the window of the class (one that shows a menu window again as it closes) made into the
    // slot when it is empty, then opened over the hidden menu
    template<class WINDOW> void OpenMenuWindow(Ptr<Window>& slot);
    // a sub-window closed when open, then let go
    static void ReleaseSubWindow(Ptr<Window>& w);

    static VekIngameMenu* Singleton;

    Ptr<Window> optionsWindow;
    Ptr<Window> loadSaveWindow;
    Ptr<Window> creditsWindow;
    bool closeRequested;
};

//------------------------------------------------------------------------------
inline bool VekIngameMenu::IsCloseRequested() const
{
    return this->closeRequested;
}

inline Window* VekIngameMenu::GetOptionsWindow() const
{
    return this->optionsWindow.get_unsafe();
}

inline Window* VekIngameMenu::GetLoadSaveWindow() const
{
    return this->loadSaveWindow.get_unsafe();
}

inline Window* VekIngameMenu::GetCreditsWindow() const
{
    return this->creditsWindow.get_unsafe();
}
}
