// The tool dock with the sample skin: its eleven icon buttons with their brushes and tooltips,
// its place at the bottom of the screen, a new tool window for every click, hiding the system
// GUI, the quit request, and ButtonUp events of other widgets, which it leaves alone.
#include "toolwindowfixture.h"

#include "gui/zguiconsolewindow.h"
#include "gui/zguidockwindow.h"
#include "input/zinputevent.h"
#include "tools/znodelist.h"

using namespace guitest;

namespace
{
class GuiDockTest : public ToolWindowTest
{
protected:
    zGuiDockWindow* OpenDock()
    {
        zGuiDockWindow* dock = this->Open<zGuiDockWindow>("zguidockwindow");
        this->Frame();
        this->TakeEvents();
        return dock;
    }
};

const struct
{
    zGuiDockWindow::Button button;
    const char* name;
    const char* stem;
    const char* tooltip;
} Buttons[] = {
    {zGuiDockWindow::ConsoleButton, "ConsoleButton", "console", "Command Console"},
    {zGuiDockWindow::TexBrowserButton, "TexBrowserButton", "texbrowser", "Texture Browser"},
    {zGuiDockWindow::GfxBrowserButton, "GfxBrowserButton", "gfxbrowser", "Graphics Browser"},
    {zGuiDockWindow::HardpointButton, "HardpointButton", "hardpoint", "Attach objects to Hardpoints"},
    {zGuiDockWindow::SceneControlButton, "SceneControlButton", "contrwindow", "Scene Control"},
    {zGuiDockWindow::WatcherButton, "WatcherButton", "dbgwindow", "Debug Watchers"},
    {zGuiDockWindow::SysInfoButton, "SysInfoButton", "syswindow", "System Info"},
    {zGuiDockWindow::AdjustDisplayButton, "AdjustDisplayButton", "disp", "Adjust Display"},
    {zGuiDockWindow::HideButton, "HideButton", "hidegui", "Hide System GUI"},
    {zGuiDockWindow::CharacterControlButton, "CharacterControlButton", "charwindow", "Control Characters"},
    {zGuiDockWindow::QuitButton, "QuitButton", "quit", "Quit Application"},
};
}

TEST_F(GuiDockTest, ElevenIconButtonsStandLeftToRightWithTheirBrushesAndTooltips)
{
    zGuiDockWindow* dock = this->OpenDock();
    // a bare bar: no title, close or size button
    EXPECT_EQ(nullptr, dock->GetTitleBarButton());
    EXPECT_EQ(nullptr, dock->GetCloseButton());
    EXPECT_EQ(nullptr, dock->GetSizeButton());
    EXPECT_FALSE(dock->IsMovable());
    zGuiButton* previous = nullptr;
    for (const auto& row : Buttons)
    {
        SCOPED_TRACE(row.name);
        zGuiButton* b = dock->GetButton(row.button);
        ASSERT_NE(nullptr, b);
        EXPECT_STREQ(row.name, b->GetName());
        EXPECT_EQ(std::string(row.stem) + "_n", b->GetDefaultBrush());
        EXPECT_EQ(std::string(row.stem) + "_p", b->GetPressedBrush());
        EXPECT_EQ(std::string(row.stem) + "_h", b->GetHighlightBrush());
        EXPECT_STREQ(row.tooltip, b->GetTooltip());
        EXPECT_EQ(b->GetParent(), dock->GetFormLayout());
        // the sample skin has the three: the button is drawn as its icon in every state
        for (const char* brush : {b->GetDefaultBrush(), b->GetPressedBrush(), b->GetHighlightBrush()})
        {
            EXPECT_NE(nullptr, this->gui->GetSkin()->FindBrush(brush)) << brush;
        }
        if (previous)
        {
            EXPECT_NEAR(previous->GetScreenSpaceRect().hi.x, b->GetScreenSpaceRect().lo.x, 1e-5f)
                << "each button starts where the one before ends";
        }
        previous = b;
    }
}

TEST_F(GuiDockTest, TheDockIsCentredOnTheBottomEdgeElevenIconsWide)
{
    // a display on which the sample's 32-pixel icons measure 0.05 by 0.06
    this->gui->SetDisplaySize(630, 525);
    const vector2 icon = this->gui->ComputeScreenSpaceBrushSize("console_n");
    ASSERT_NEAR(0.05f, icon.x, 1e-6f);
    ASSERT_NEAR(0.06f, icon.y, 1e-6f);
    zGuiDockWindow* dock = this->OpenDock();
    const rectangle r = dock->GetRect();
    EXPECT_NEAR(0.225f, r.lo.x, 1e-5f);
    EXPECT_NEAR(0.94f, r.lo.y, 1e-5f);
    EXPECT_NEAR(0.775f, r.hi.x, 1e-5f);
    EXPECT_NEAR(1.0f, r.hi.y, 1e-5f);
    // each icon at its own size, side by side from the left edge of the dock's client area
    // (the skin's window border lies around it) and standing on its bottom edge
    const rectangle form = dock->GetFormLayout()->GetScreenSpaceRect();
    float left = form.lo.x;
    for (int i = 0; i < zGuiDockWindow::NumButtons; i++)
    {
        SCOPED_TRACE(zGuiDockWindow::GetButtonName(zGuiDockWindow::Button(i)));
        const rectangle b = dock->GetButton(zGuiDockWindow::Button(i))->GetScreenSpaceRect();
        EXPECT_NEAR(0.05f, b.width(), 1e-5f);
        EXPECT_NEAR(0.06f, b.height(), 1e-5f);
        EXPECT_NEAR(left, b.lo.x, 1e-5f);
        EXPECT_NEAR(form.hi.y, b.hi.y, 1e-5f);
        left = b.hi.x;
    }
}

TEST_F(GuiDockTest, EachClickOnAToolButtonOpensOneMoreWindowOfItsKind)
{
    zGuiDockWindow* dock = this->OpenDock();
    // the browsers and control windows work on the viewer's scene, which the viewer makes first
    zNodeList::Create()->SetLoadLight(false);
    zNodeList::Instance()->AddDefaultEntry();
    const struct
    {
        zGuiDockWindow::Button button;
        const char* windowClass;
        const char* title;
    } tools[] = {
        {zGuiDockWindow::ConsoleButton, "zguiconsolewindow", "Shell"},
        {zGuiDockWindow::WatcherButton, "zguiwatcherwindow", "Debug Watcher"},
        {zGuiDockWindow::SysInfoButton, "zguisysteminfowindow", "System Information"},
        {zGuiDockWindow::AdjustDisplayButton, "zguiadjustdisplaywindow", "Display Adjustments"},
        {zGuiDockWindow::TexBrowserButton, "zguitexbrowserwindow", "Texture Browser"},
        {zGuiDockWindow::GfxBrowserButton, "zguigraphicsbrowserwindow", "Graphics Object Browser"},
        {zGuiDockWindow::HardpointButton, "zguihardpointsbrowserwindow", "Attach Object to Hardpoint - Browser"},
        {zGuiDockWindow::SceneControlButton, "zguiscenecontrolwindow", "Scene Control"},
        {zGuiDockWindow::CharacterControlButton, "zguicharactercontrolwindow", "Character Control"},
    };
    for (const auto& tool : tools)
    {
        SCOPED_TRACE(tool.windowClass);
        EXPECT_STREQ(tool.windowClass, zGuiDockWindow::GetWindowClass(tool.button));
        this->ClickOn(dock->GetButton(tool.button));
        this->ClickOn(dock->GetButton(tool.button));
        const std::vector<zGuiWindow*> windows = this->WindowsOf(tool.windowClass);
        ASSERT_EQ(2u, windows.size()) << "two clicks, two windows";
        EXPECT_NE(windows[0], windows[1]);
        for (zGuiWindow* w : windows)
        {
            EXPECT_TRUE(w->IsShown());
            // the texture browser adds its place in the pool to its title
            EXPECT_TRUE(std::string(static_cast<zGuiClientWindow*>(w)->GetTitle()).starts_with(tool.title))
                << static_cast<zGuiClientWindow*>(w)->GetTitle();
        }
    }
    // the dock stays as it was and keeps no list of what it opened
    EXPECT_TRUE(dock->IsShown());
    EXPECT_EQ(1u, this->WindowsOf("zguidockwindow").size());
}

TEST_F(GuiDockTest, TheOtherToolButtonsNameTheBrowserAndControlWindows)
{
    const struct
    {
        zGuiDockWindow::Button button;
        const char* windowClass;
    } tools[] = {
        {zGuiDockWindow::TexBrowserButton, "zguitexbrowserwindow"},
        {zGuiDockWindow::GfxBrowserButton, "zguigraphicsbrowserwindow"},
        {zGuiDockWindow::HardpointButton, "zguihardpointsbrowserwindow"},
        {zGuiDockWindow::SceneControlButton, "zguiscenecontrolwindow"},
        {zGuiDockWindow::CharacterControlButton, "zguicharactercontrolwindow"},
        {zGuiDockWindow::HideButton, nullptr},
        {zGuiDockWindow::QuitButton, nullptr},
    };
    for (const auto& tool : tools)
    {
        const char* windowClass = zGuiDockWindow::GetWindowClass(tool.button);
        EXPECT_EQ(std::string(tool.windowClass ? tool.windowClass : "-"), windowClass ? windowClass : "-")
            << zGuiDockWindow::GetButtonName(tool.button);
    }
}

TEST_F(GuiDockTest, HideLeavesTheSystemGuiAndQuitAsksTheApplicationToEnd)
{
    this->gui->ToggleSystemGui();
    ASSERT_TRUE(this->gui->IsSystemGuiActive());
    zGuiDockWindow* dock = this->OpenDock();
    EXPECT_EQ(this->gui->GetRootWindowPointer(), dock->GetParent());

    EXPECT_FALSE(this->tcl->GetQuitRequested());
    this->ClickOn(dock->GetButton(zGuiDockWindow::QuitButton));
    EXPECT_TRUE(this->tcl->GetQuitRequested());
    EXPECT_TRUE(this->gui->IsSystemGuiActive()) << "quitting is the main loop's business";
    this->tcl->SetQuitRequested(false);

    this->ClickOn(dock->GetButton(zGuiDockWindow::HideButton));
    EXPECT_FALSE(this->gui->IsSystemGuiActive());
    EXPECT_FALSE(this->tcl->GetQuitRequested());
    // the dock stays in the system GUI for the next time it is shown
    EXPECT_NE(this->gui->GetRootWindowPointer(), dock->GetParent());
    EXPECT_TRUE(dock->IsShown());
}

TEST_F(GuiDockTest, AButtonUpOfAnotherWidgetChangesNothing)
{
    zGuiDockWindow* dock = this->OpenDock();
    // a button of another window, and the dock's own form layout, release over nothing
    zGuiWindow* other = this->NewWindow(rectangle(vector2(0.1f, 0.1f), vector2(0.3f, 0.3f)));
    zGuiWidget* foreign = this->NewWidget(other, "ConsoleButton", rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
    const size_t windowsBefore = this->WindowsOf("zguiwindow").size();
    for (const zGuiWidget* w : {static_cast<const zGuiWidget*>(foreign),
                                static_cast<const zGuiWidget*>(dock->GetFormLayout()),
                                static_cast<const zGuiWidget*>(dock)})
    {
        SCOPED_TRACE(w->GetName());
        this->gui->PutEvent(zGuiEvent(const_cast<zGuiWidget*>(w), zGuiEvent::ButtonUp));
        EXPECT_EQ(windowsBefore, this->WindowsOf("zguiwindow").size());
        EXPECT_FALSE(this->tcl->GetQuitRequested());
        EXPECT_FALSE(this->gui->IsSystemGuiActive());
    }
    // other kinds of event from the dock's own buttons do nothing either
    this->gui->PutEvent(zGuiEvent(dock->GetButton(zGuiDockWindow::ConsoleButton), zGuiEvent::ButtonDown));
    this->gui->PutEvent(zGuiEvent(dock->GetButton(zGuiDockWindow::QuitButton), zGuiEvent::Action));
    EXPECT_TRUE(this->WindowsOf("zguiconsolewindow").empty());
    EXPECT_FALSE(this->tcl->GetQuitRequested());
}

TEST_F(GuiDockTest, HoveringAButtonShowsItsTooltip)
{
    zGuiDockWindow* dock = this->OpenDock();
    const vector2 p = Middle(dock->GetButton(zGuiDockWindow::WatcherButton)->GetScreenSpaceRect());
    this->MoveTo(p);
    // the hover delay runs on the time server's clock; the GUI server finds the tooltip widget
    // in the first frame that asks for it and shows it from the next
    this->timeServer->SetTime(this->timeServer->GetTime() + 0.5);
    this->MoveTo(p);
    this->MoveTo(p);
    zGuiTextLabel* tip = static_cast<zGuiTextLabel*>(this->ks->Lookup("/res/gui/Tooltip"));
    ASSERT_NE(nullptr, tip);
    EXPECT_TRUE(tip->IsShown());
    EXPECT_STREQ("Debug Watchers", tip->GetText());
}

TEST_F(GuiDockTest, HidingTheDockReleasesItsButtonsAndShowingBuildsThemAgain)
{
    zGuiDockWindow* dock = this->OpenDock();
    dock->Hide();
    for (int i = 0; i < zGuiDockWindow::NumButtons; i++)
    {
        EXPECT_EQ(nullptr, dock->GetButton(zGuiDockWindow::Button(i)));
    }
    EXPECT_EQ(nullptr, dock->GetFormLayout());
    dock->Show();
    for (int i = 0; i < zGuiDockWindow::NumButtons; i++)
    {
        EXPECT_NE(nullptr, dock->GetButton(zGuiDockWindow::Button(i)));
    }
    this->ClickOn(dock->GetButton(zGuiDockWindow::ConsoleButton));
    EXPECT_EQ(1u, this->WindowsOf("zguiconsolewindow").size());
}
