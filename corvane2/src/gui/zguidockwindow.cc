/*
 * Shows a bar of icon buttons along the bottom of the screen that open tool windows, toggle the
 * system GUI or ask the application to quit. One table drives it: OnShow builds a button from each
 * row and stores it under the row's index, and OnEvent finds the released button by that index and
 * acts on the same row. The table, the Button values and refButtons therefore have to keep the
 * same order.
 */
#include "gui/zguidockwindow.h"

#include "gui/zguichildref.h"
#include "gui/zguiformlayout.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"

z_implement_class(zguidockwindow, zGuiDockWindow, "zguiclientwindow", nullptr)

namespace
{
// One row holds both the look of a button and the effect of a click. The texts are string
// literals, so the pointers stay good for the whole run.
struct DockButton
{
    // Names the button object below the layout, and is what GetButtonName returns.
    const char* name;
    const char* normalBrush;  // the brush stem with "_n", "_p" and "_h"
    const char* pressedBrush;
    const char* highlightBrush;
    const char* tooltip;
    const char* windowClass;  // the tool window a click opens; null for Hide and Quit
};

// in the order of zGuiDockWindow::Button, left to right
const DockButton Buttons[zGuiDockWindow::NumButtons] = {
    {"ConsoleButton", "console_n", "console_p", "console_h", "Command Console", "zguiconsolewindow"},
    {"TexBrowserButton", "texbrowser_n", "texbrowser_p", "texbrowser_h", "Texture Browser", "zguitexbrowserwindow"},
    {"GfxBrowserButton", "gfxbrowser_n", "gfxbrowser_p", "gfxbrowser_h", "Graphics Browser",
     "zguigraphicsbrowserwindow"},
    {"HardpointButton", "hardpoint_n", "hardpoint_p", "hardpoint_h", "Attach objects to Hardpoints",
     "zguihardpointsbrowserwindow"},
    {"SceneControlButton", "contrwindow_n", "contrwindow_p", "contrwindow_h", "Scene Control",
     "zguiscenecontrolwindow"},
    {"WatcherButton", "dbgwindow_n", "dbgwindow_p", "dbgwindow_h", "Debug Watchers", "zguiwatcherwindow"},
    {"SysInfoButton", "syswindow_n", "syswindow_p", "syswindow_h", "System Info", "zguisysteminfowindow"},
    {"AdjustDisplayButton", "disp_n", "disp_p", "disp_h", "Adjust Display", "zguiadjustdisplaywindow"},
    {"HideButton", "hidegui_n", "hidegui_p", "hidegui_h", "Hide System GUI", nullptr},
    {"CharacterControlButton", "charwindow_n", "charwindow_p", "charwindow_h", "Control Characters",
     "zguicharactercontrolwindow"},
    {"QuitButton", "quit_n", "quit_p", "quit_h", "Quit Application", nullptr},
};
}

zGuiDockWindow::zGuiDockWindow() :
    refScriptServer("/sys/servers/script")
{
}

zGuiDockWindow::~zGuiDockWindow()
{
}

const char* zGuiDockWindow::GetButtonName(Button b)
{
    // NumButtons is the count and not a button, so it is refused along with negative values.
    z_assert((b >= 0) && (b < NumButtons));
    return Buttons[b].name;
}

const char* zGuiDockWindow::GetWindowClass(Button b)
{
    z_assert((b >= 0) && (b < NumButtons));
    // Null for HideButton and QuitButton, which open no window; a caller has to test for it.
    return Buttons[b].windowClass;
}

//------------------------------------------------------------------------------
void zGuiDockWindow::OnShow()
{
    // a bare bar of icons: nothing to move, size, close or title
    this->SetMovable(false);
    this->SetResizable(false);
    this->SetCloseButton(false);
    this->SetTitleBar(false);
    zGuiClientWindow::OnShow();

    zGuiServer* gui = zGuiServer::Instance();
    zGuiFormLayout* layout = this->refFormLayout.get();
    zKernelServer* ks = zKernelServer::Instance();
    // The buttons are created by bare name and so become children of the layout, until the PopCwd
    // after the loop.
    ks->PushCwd(layout);
    // every icon takes the console icon's size
    const vector2 size = gui->ComputeScreenSpaceBrushSize(Buttons[ConsoleButton].normalBrush);
    // Holds the button of the round before, to which the next one is attached; null marks the
    // first, which starts at the form's left edge.
    zGuiButton* previous = nullptr;
    for (int i = 0; i < NumButtons; i++)
    {
        const DockButton& def = Buttons[i];
        zGuiButton* btn = static_cast<zGuiButton*>(ks->NewNoFail("zguibutton", def.name));
        z_assert(btn);
        btn->SetDefaultBrush(def.normalBrush);
        btn->SetPressedBrush(def.pressedBrush);
        btn->SetHighlightBrush(def.highlightBrush);
        btn->SetTooltip(def.tooltip);
        // Equal minimum and maximum sizes fix the button, whatever the size of its own brush.
        btn->SetMinSize(size);
        btn->SetMaxSize(size);
        layout->AttachForm(btn, zGuiFormLayout::Top, 0.0f);
        layout->AttachForm(btn, zGuiFormLayout::Bottom, 0.0f);
        if (previous)
        {
            layout->AttachWidget(btn, zGuiFormLayout::Left, previous, 0.0f);
        }
        else
        {
            layout->AttachForm(btn, zGuiFormLayout::Left, 0.0f);
        }
        if ((HardpointButton == i) || (QuitButton == i))
        {
            layout->AttachForm(btn, zGuiFormLayout::Right, 0.0f);
        }
        btn->OnShow();
        // Kept for OnEvent, which compares against it, and for OnHide, which releases it.
        this->refButtons[i].set(btn);
        previous = btn;
    }
    ks->PopCwd();

    // centred, on the bottom edge of the screen
    const rectangle r(vector2(0.5f - 5.5f * size.x, 1.0f - size.y), vector2(0.5f + 5.5f * size.x, 1.0f));
    // The factor 5.5 is half of the eleven buttons in the table: with a button width of 0.04 the
    // bar runs from 0.28 to 0.72. Adding or removing a row means changing the factor as well.
    this->SetRect(r);
    this->UpdateLayout(r);
}

void zGuiDockWindow::OnHide()
{
    for (zRef<zGuiButton>& ref : this->refButtons)
    {
        zGuiReleaseChild(ref);
    }
    zGuiClientWindow::OnHide();
}

void zGuiDockWindow::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    // The null test is needed for the comparison below: a button reference that is not set also
    // reads as null and would match an event without a widget.
    if ((zGuiEvent::ButtonUp == event.GetType()) && w)
    {
        for (int i = 0; i < NumButtons; i++)
        {
            if (w != this->refButtons[i].get_unsafe())
            {
                continue;
            }
            // The order of the tests carries meaning: rows with a window class come first, then
            // Hide, and what is left is Quit. A new row with a null class would end up quitting
            // the application unless it gets a branch of its own.
            if (Buttons[i].windowClass)
            {
                zGuiServer::Instance()->NewWindow(Buttons[i].windowClass, true);
            }
            else if (HideButton == i)
            {
                zGuiServer::Instance()->ToggleSystemGui();
            }
            else
            {
                // the application's main loop reads the flag and ends
                this->refScriptServer->SetQuitRequested(true);
            }
            // A widget is at most one of the buttons, so the search ends with the first match.
            break;
        }
    }
    // The base class gets the event as well, after the button's action has run.
    zGuiClientWindow::OnEvent(event);
}
