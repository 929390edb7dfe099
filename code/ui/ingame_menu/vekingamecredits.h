#pragma once
//------------------------------------------------------------------------------
//  UI::VekIngameCredits: the credits over the paused game ("gui/credits").
//  "Ok" plays "CreditsOk" and closes the window in its second frame; closing
//  shows the window it was opened from again (the in-game menu). Escape is
//  the game state's, not the window's. One instance. Main thread only.
//------------------------------------------------------------------------------
#include "ui/vekwindow.h"

namespace UI
{
class VekIngameCredits : public VekWindow
{
    FOUNDATION_DECLARE_CLASS(VekIngameCredits);

public:
    // "0 == Singleton"
    VekIngameCredits();
    // closes an open window without showing the menu; "0 != Singleton"
    ~VekIngameCredits() override;
    static VekIngameCredits* Instance();
    static bool HasInstance();

    // fatal when closed: the window, then the menu window shown again
    void Close() override;
    // "Ok"; other events are ignored; fatal for null
    void OnEvent(Event* e) override;

    // the window shown again when this one closes (the in-game menu); null for none
    void SetMenuWindow(Window* w);
    Window* GetMenuWindow() const;

    static const char* const ResourceName;

private:
    static VekIngameCredits* Singleton;

    Ptr<Window> menuWindow;
};

//------------------------------------------------------------------------------
inline void VekIngameCredits::SetMenuWindow(Window* w)
{
    this->menuWindow = w;
}

inline Window* VekIngameCredits::GetMenuWindow() const
{
    return this->menuWindow.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(UI::VekIngameCredits);
