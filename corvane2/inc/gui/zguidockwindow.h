#pragma once
//------------------------------------------------------------------------------
//  zGuiDockWindow: the tool bar of the system GUI. A row of eleven icon
//  buttons, centred at the bottom of the screen: eight open a tool window
//  each (console, browsers, scene and character control, watchers, system
//  information, display adjustment), one hides the system GUI and one asks
//  the application to quit.
//
//  Every click on a tool button makes one more window of that kind, created
//  by its script class name under the current root window; the dock keeps
//  no list of them, each window lives until its close button removes it.
//
//  Only scripts make a dock (together with the system GUI); the program has
//  no way of its own to open one. It is a developer tool: the console it
//  opens runs any script command, and its quit button ends the program.
//------------------------------------------------------------------------------
#include "gui/zguibutton.h"
#include "gui/zguiclientwindow.h"
#include "kernel/zref.h"
#include "script/zscriptserver.h"

class zGuiDockWindow : public zGuiClientWindow
{
public:
    // the buttons, left to right
    enum Button
    {
        ConsoleButton,
        TexBrowserButton,
        GfxBrowserButton,
        HardpointButton,
        SceneControlButton,
        WatcherButton,
        SysInfoButton,
        AdjustDisplayButton,
        HideButton,
        CharacterControlButton,
        QuitButton,
        NumButtons,
    };

    zGuiDockWindow();
    ~zGuiDockWindow() override;

    void OnShow() override;
    void OnHide() override;
    // acts on the ButtonUp of its own buttons
    void OnEvent(const zGuiEvent& event) override;

    // the button while the dock is shown, null otherwise
    zGuiButton* GetButton(Button b) const { return this->refButtons[b].get_unsafe(); }
    // the object name of a button ("ConsoleButton" ...)
    static const char* GetButtonName(Button b);
    // the script class of the tool window a button opens, null for Hide and Quit
    static const char* GetWindowClass(Button b);

private:
    zAutoRef<zScriptServer> refScriptServer;
    zRef<zGuiButton> refButtons[NumButtons];
};
