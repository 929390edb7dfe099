#pragma once
//------------------------------------------------------------------------------
//  UI::VekIngameOptions: the options over the paused game ("gui/ingameoptions"):
//  the hotspot display and the three volumes only (UI::VekVolumeControls);
//  the display size and the graphics level are the main menu's. "Ok" applies
//  them, "Cancel" puts back the volumes the dragging changed; both close the
//  window in its second frame. Closing stops the example sounds and shows the
//  window it was opened from again (the in-game menu).
//  One instance. Main thread only.
//------------------------------------------------------------------------------
#include "ui/ingame_menu/vekvolumecontrols.h"
#include "ui/vekwindow.h"

namespace UI
{
class VekIngameOptions : public VekWindow
{
    FOUNDATION_DECLARE_CLASS(VekIngameOptions);

public:
    // "0 == Singleton"
    VekIngameOptions();
    // closes an open window without showing the menu; "0 != Singleton"
    ~VekIngameOptions() override;
    static VekIngameOptions* Instance();
    static bool HasInstance();

    // the window, then the controls showing the running settings (fatal without one)
    void Open() override;
    // fatal when closed: the window, the example sounds, then the menu window shown again
    void Close() override;
    // "Ok", "Cancel", "Hotspots" and the volumes; fatal for null
    void OnEvent(Event* e) override;

    // the window shown again when this one closes (the in-game menu); null for none
    void SetMenuWindow(Window* w);
    Window* GetMenuWindow() const;
    VekVolumeControls& GetVolumeControls();

    static const char* const ResourceName;

private:
    static VekIngameOptions* Singleton;

    VekVolumeControls volumes;
    Ptr<Window> menuWindow;
    bool applied;
};

//------------------------------------------------------------------------------
inline void VekIngameOptions::SetMenuWindow(Window* w)
{
    this->menuWindow = w;
}

inline Window* VekIngameOptions::GetMenuWindow() const
{
    return this->menuWindow.get_unsafe();
}

inline VekVolumeControls& VekIngameOptions::GetVolumeControls()
{
    return this->volumes;
}
}
FOUNDATION_REGISTER_CLASS(UI::VekIngameOptions);
