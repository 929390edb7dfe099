#pragma once
//------------------------------------------------------------------------------
//  Application::VekOptionsScreenState: the options screen of the main menu
//  ("OptionsScreen", resource "gui/options"; "EndScreen" shows it with
//  "gui/endscreen"). The player picks the display size (the check-button
//  group "display": "Display1" 800 x 600, "Display2" 1024 x 768, "Display3"
//  1280 x 1024), the graphics level (the group "graphics": "GraphicsLow",
//  "GraphicsHigh", "GraphicsUltraHigh"), the hotspot display and the three
//  volumes (UI::VekVolumeControls). Nothing is applied before "Ok": then the
//  hotspot setting and the volumes at once, the size and the level through
//  the application, which asks for a restart when they differ from what
//  runs. "Cancel" and Escape return without applying.
//
//  A width the screen cannot show (a hand-edited profile) presses the
//  nearest of the three, logged. Main thread only.
//------------------------------------------------------------------------------
#include "application/vekokcancelstate.h"
#include "ui/ingame_menu/vekvolumecontrols.h"

namespace UI
{
class CheckButton;
class CheckButtonGroup;
}

namespace Application
{
class VekOptionsScreenState : public VekOkCancelState
{
    FOUNDATION_DECLARE_CLASS(VekOptionsScreenState);

public:
    VekOptionsScreenState();

    // the window, then the controls showing the running settings (fatal without one)
    void OnStateEnter(const zString& prevState) override;
    // unless "Ok" applied them, the volumes the dragging changed are put back (Escape too);
    // the controls go with the window
    void OnStateLeave(const zString& nextState) override;
    // "Ok", "Cancel", the display sizes, the levels, the hotspots and the volumes; fatal for null
    void OnEvent(UI::Event* event) override;

    //--- the settings being edited ------------------------------------------------------------
    int GetWidth() const;
    int GetHeight() const;
    bool GetHotspots() const;
    const zString& GetGraphics() const;
    // the pressed button of the display group (0 to 2) and of the graphics group; -1 for none
    int GetPressedDisplayButton() const;
    int GetPressedGraphicsButton() const;
    UI::VekVolumeControls& GetVolumeControls();

    // the index (0 to 2) of the display width, or of the nearest one for another width
    static int DisplayIndexOf(int width);

private:
    // a check-button group and its three buttons, direct children of the root and the group
    struct ButtonGroup
    {
        Ptr<UI::CheckButtonGroup> group;
        Ptr<UI::CheckButton> buttons[3];
    };
    // fatal for a missing part, with the part's name
    static void FindGroup(UI::Element* root, ButtonGroup& g, const char* groupName, const char* const names[3],
                          const char* const assertions[4]);
    static int PressedIndex(const ButtonGroup& g);
    // the button of the index pressed alone; none for -1
    static void Press(ButtonGroup& g, int index);
    void Apply();

    bool applied;
    int width;
    int height;
    zString graphics;
    ButtonGroup displayGroup;
    ButtonGroup graphicsGroup;
    UI::VekVolumeControls volumes;
};

//------------------------------------------------------------------------------
inline int VekOptionsScreenState::GetWidth() const
{
    return this->width;
}

inline int VekOptionsScreenState::GetHeight() const
{
    return this->height;
}

inline bool VekOptionsScreenState::GetHotspots() const
{
    return this->volumes.GetHotspots();
}

inline const zString& VekOptionsScreenState::GetGraphics() const
{
    return this->graphics;
}

inline UI::VekVolumeControls& VekOptionsScreenState::GetVolumeControls()
{
    return this->volumes;
}
}
FOUNDATION_REGISTER_CLASS(Application::VekOptionsScreenState);
