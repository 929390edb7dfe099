/*
 * Lets the player choose a display size, a graphics level and the volumes, and hands the choices
 * over only on "Ok". Entering finds the buttons and loads width, height and graphics from the
 * application; the size and level events merely overwrite those members, and Apply passes them on.
 * Volumes are left to the volume controls, and leaving the screen restores them unless the applied
 * flag is set. Apply therefore has to run before the state is left.
 */
#include "application/vekoptionsscreenstate.h"

#include <cstdlib>

#include "application/app.h"
#include "application/vekapp.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "ui/canvas.h"
#include "ui/checkbutton.h"
#include "ui/checkbuttongroup.h"
#include "ui/event.h"
#include "ui/server.h"
#include "ui/vekwindow.h"
#include "ui/window.h"

FOUNDATION_IMPLEMENT_CLASS(Application::VekOptionsScreenState, "Application::VekOptionsScreenState",
                           Application::VekOkCancelState);

namespace Application
{
namespace
{
// the display sizes of the display group's buttons, and the events that choose them
const struct
{
    int width;
    int height;
    const char* event;
} DisplaySizes[3] = {{800, 600, "DisplaySize1"}, {1024, 768, "DisplaySize2"}, {1280, 1024, "DisplaySize3"}};
// Same order as DisplaySizes: the index DisplayIndexOf returns is also the index of the button to
// press.
const char* const DisplayButtons[3] = {"Display1", "Display2", "Display3"};
// Entry 0 belongs to the group and entries 1 to 3 to its buttons, which is why FindGroup reads the
// text for button i at i + 1.
const char* const DisplayAssertions[4] = {"this->displayGroup.group", "this->displayGroup.button1",
                                          "this->displayGroup.button2", "this->displayGroup.button3"};

// the graphics levels: the setting (also the event that chooses it) and its button
const char* const GraphicsLevelNames[3] = {"Low", "High", "UltraHigh"};
// Same order as GraphicsLevelNames, so the index of a matching level presses its button.
const char* const GraphicsButtons[3] = {"GraphicsLow", "GraphicsHigh", "GraphicsUltraHigh"};
const char* const GraphicsAssertions[4] = {"this->graphicsGroup.group", "this->graphicsGroup.button1",
                                           "this->graphicsGroup.button2", "this->graphicsGroup.button3"};
}

//------------------------------------------------------------------------------
VekOptionsScreenState::VekOptionsScreenState() :
    applied(false),
    width(1024),
    height(768),
    graphics("High")
{
}

//------------------------------------------------------------------------------
int VekOptionsScreenState::DisplayIndexOf(int w)
{
    // Picks the size whose width is closest; height plays no part. A width of 1920 is 1120, 896
    // and 640 away from the three, giving index 2. The strict comparison leaves a tie with the
    // smaller size: 1152 is 128 away from both 1024 and 1280 and gives index 1.
    int nearest = 0;
    for (int i = 1; i < 3; i++)
    {
        if (std::abs(w - DisplaySizes[i].width) < std::abs(w - DisplaySizes[nearest].width))
        {
            nearest = i;
        }
    }
    return nearest;
}

//------------------------------------------------------------------------------
void VekOptionsScreenState::FindGroup(UI::Element* root, ButtonGroup& g, const char* groupName,
                                      const char* const names[3], const char* const assertions[4])
{
    // Each type is checked before its cast, and the assertion text tells which element was absent
    // or of the wrong class. Buttons are searched for below the group, not the whole canvas.
    UI::Element* group = root->FindChildElement(groupName);
    z_assert2(group && group->IsA(UI::CheckButtonGroup::RTTI), assertions[0]);
    g.group = static_cast<UI::CheckButtonGroup*>(group);
    for (int i = 0; i < 3; i++)
    {
        UI::Element* button = group->FindChildElement(names[i]);
        z_assert2(button && button->IsA(UI::CheckButton::RTTI), assertions[i + 1]);
        g.buttons[i] = static_cast<UI::CheckButton*>(button);
    }
}

int VekOptionsScreenState::PressedIndex(const ButtonGroup& g)
{
    // The first checked button wins, and -1 means none is. The validity test lets this be asked
    // while no window's buttons are held, as after leaving the screen.
    for (int i = 0; i < 3; i++)
    {
        if (g.buttons[i].isvalid() && g.buttons[i]->IsChecked())
        {
            return i;
        }
    }
    return -1;
}

void VekOptionsScreenState::Press(ButtonGroup& g, int index)
{
    // Sets all three, so at most one stays checked; an index of -1 clears the group. The buttons
    // are used without a test, so FindGroup must have filled them.
    for (int i = 0; i < 3; i++)
    {
        g.buttons[i]->SetChecked(i == index);
    }
}

int VekOptionsScreenState::GetPressedDisplayButton() const
{
    return PressedIndex(this->displayGroup);
}

int VekOptionsScreenState::GetPressedGraphicsButton() const
{
    return PressedIndex(this->graphicsGroup);
}

//------------------------------------------------------------------------------
//  The screen shows the choices the next start takes (a restart declined
//  earlier leaves them waiting); the size and level that run are what "Ok"
//  compares against. A profile's width the buttons do not offer only
//  chooses the pressed button.
//------------------------------------------------------------------------------
void VekOptionsScreenState::OnStateEnter(const zString& prevState)
{
    VekOkCancelState::OnStateEnter(prevState);
    // Reset on every entry, or an "Ok" from an earlier visit would keep a later "Cancel" from
    // restoring the volumes.
    this->applied = false;
    UI::Window* window = UI::Server::Instance()->GetTopWindow();
    z_assert(window && window->GetCanvas());
    UI::Canvas* root = window->GetCanvas();
    FindGroup(root, this->displayGroup, "display", DisplayButtons, DisplayAssertions);
    FindGroup(root, this->graphicsGroup, "graphics", GraphicsButtons, GraphicsAssertions);
    this->volumes.Open(root);

    VekApp* app = VekApp::Instance();
    const int screenWidth = app->GetScreenWidth();
    const int display = DisplayIndexOf(screenWidth);
    if (DisplaySizes[display].width != screenWidth)
    {
        LogPrintf("VekOptionsScreenState: the display size %d is none the options offer; %d is shown\n",
                  screenWidth, DisplaySizes[display].width);
    }
    Press(this->displayGroup, display);
    // These take the application's values, not those of the pressed button. With a width of 1152
    // the 1024 button is shown pressed, yet "Ok" without a size click still passes 1152 on.
    this->width = app->GetScreenWidth();
    this->height = app->GetScreenHeight();

    // A setting that matches no level leaves "High" as the value to apply and -1 as the index, so
    // no graphics button is shown pressed.
    this->graphics = "High";
    int level = -1;
    for (int i = 0; i < 3; i++)
    {
        if (app->GetChosenGraphicsSetting() == GraphicsLevelNames[i])
        {
            this->graphics = GraphicsLevelNames[i];
            level = i;
        }
    }
    Press(this->graphicsGroup, level);
}

//------------------------------------------------------------------------------
void VekOptionsScreenState::OnStateLeave(const zString& nextState)
{
    // Covers every way out except "Ok", including a state change requested from elsewhere.
    // Restoring has to precede Clear, and the button references are dropped before the base class
    // leaves the state.
    if (!this->applied)
    {
        this->volumes.RestoreVolumes();
    }
    this->volumes.Clear();
    this->displayGroup = ButtonGroup();
    this->graphicsGroup = ButtonGroup();
    VekOkCancelState::OnStateLeave(nextState);
}

//------------------------------------------------------------------------------
void VekOptionsScreenState::Apply()
{
    // Setting the flag stops OnStateLeave from undoing the volumes just applied. The settings are
    // written last, after both the volumes and the display choices have been handed over.
    this->volumes.Apply();
    this->applied = true;
    VekApp::Instance()->ApplyDisplaySettings(this->width, this->height, this->graphics);
    VekApp::Instance()->WriteSettings();
}

//------------------------------------------------------------------------------
void VekOptionsScreenState::OnEvent(UI::Event* event)
{
    z_assert2(event, "guiEvent");
    const zString& name = event->GetEventName();
    if (name == "Ok")
    {
        UI::VekWindow::PlayInterfaceSound("OK Button");
        this->Apply();
        UI::VekVolumeControls::StopExamples();
        App::Instance()->RequestState(this->GetOkState());
        return;
    }
    if (name == "Cancel")
    {
        // The volumes are not put back here: applied is still false, so OnStateLeave does it.
        UI::VekWindow::PlayInterfaceSound("Back Button");
        UI::VekVolumeControls::StopExamples();
        App::Instance()->RequestState(this->GetCancelState());
        return;
    }
    // A size click only records width and height, always as a pair from one entry; nothing reaches
    // the application before "Ok".
    for (const auto& size : DisplaySizes)
    {
        if (name == size.event)
        {
            this->width = size.width;
            this->height = size.height;
            return;
        }
    }
    // The event's name is itself the setting's value, so the matching entry is stored as it
    // stands.
    for (const char* level : GraphicsLevelNames)
    {
        if (name == level)
        {
            this->graphics = level;
            return;
        }
    }
    // Any name not matched above ends up with the volume controls.
    this->volumes.HandleEvent(event);
}
}
