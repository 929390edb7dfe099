// The GUI server without a device: opening and closing, root windows, input routing to
// windows and the drag box, commands, skins, tooltips and the rectangle clamp.
#include "guifixture.h"

#include "gui/zguitooltip.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
// Drives the GUI server by script commands, direct calls and queued input events, and reads back
// its state or the log that the recording widgets and drag box write. Tests on this fixture start
// with the server closed and open it themselves, so they can define hooks first or check the
// closed state. Queued input takes effect only when a frame runs, so the tests queue events, call
// Frame and then compare.
class GuiServerTest : public GuiTest
{
};

// Starts with the server open, both root windows made and the user root current.
class GuiServerOpenTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        this->OpenGui();
    }
};
}

TEST_F(GuiServerTest, OpenMakesBothRootsRunsTheHookOnTheSystemGuiAndEndsOnTheUserGui)
{
    // The hooks must exist before OpenGui, which calls the open hook. It notes the root window
    // current at that moment and makes a window, to show which root new windows go under.
    this->Run("proc OnGuiServerOpen {} { set ::hookRoot [/sys/servers/gui.getrootwindow]; "
              "set ::hookWindow [/sys/servers/gui.newwindow zguiwindow true] }");
    this->Run("proc OnGuiServerClose {} { set ::closed 1 }");
    this->OpenGui();
    EXPECT_EQ("SystemRootWindow", this->Run("set ::hookRoot"));
    EXPECT_EQ("/res/gui/SystemRootWindow/window0", this->Run("set ::hookWindow"));
    EXPECT_STREQ("UserRootWindow", this->gui->GetRootWindow());
    zGuiWindow* sys = static_cast<zGuiWindow*>(this->ks->Lookup("/res/gui/SystemRootWindow"));
    ASSERT_NE(nullptr, sys);
    // Only the current root is shown; the system root exists but stays hidden until it is toggled
    // in.
    EXPECT_FALSE(sys->IsShown());
    EXPECT_TRUE(this->gui->GetRootWindowPointer()->IsShown());
    EXPECT_NE(nullptr, this->ks->Lookup("/sys/share/rsrc/skins"));
    EXPECT_NE(nullptr, this->ks->Lookup("/sys/share/rsrc/font/GuiDefault"));

    // Closing runs the close hook and removes both root trees and the skins.
    this->gui->Close();
    EXPECT_EQ("1", this->Run("set ::closed"));
    EXPECT_EQ(nullptr, this->ks->Lookup("/res/gui/UserRootWindow"));
    EXPECT_EQ(nullptr, this->ks->Lookup("/res/gui/SystemRootWindow"));
    EXPECT_EQ(nullptr, this->ks->Lookup("/sys/share/rsrc/skins"));
}

// The server is left open on purpose: deleting the kernel must take it down along with its
// windows.
TEST_F(GuiServerTest, AnEngineShutDownWithTheGuiOpenClosesIt)
{
    this->OpenGui();
    this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    delete this->ks;
    // These all pointed into the deleted kernel; clearing them keeps the rest of the fixture from
    // using freed objects.
    this->ks = nullptr;
    this->gui = nullptr;
    this->input = nullptr;
    EXPECT_EQ(nullptr, zGuiServer::InstanceOrNull());
}

// Making windows or skins and closing all need an open server, so closing twice is fatal as well.
TEST_F(GuiServerTest, UsingTheServerClosedIsFatal)
{
    EXPECT_ENGINE_DEATH(this->gui->NewWindow("zguiwindow", false), "this->isOpen");
    EXPECT_ENGINE_DEATH(this->gui->NewSkin("s"), "this->isOpen");
    EXPECT_ENGINE_DEATH(this->gui->Close(), "this->isOpen");
}

TEST_F(GuiServerOpenTest, RootWindowByNameAndNone)
{
    // An empty name means no current root, and the getter then returns null rather than an empty
    // string.
    this->Run("/sys/servers/gui.setrootwindow {}");
    EXPECT_EQ(nullptr, this->gui->GetRootWindow());
    // without a root window input and frames do nothing
    this->Mouse(zInputEvent::MouseMove, 0, 0.3f, 0.4f);
    this->Frame();
    // The move to 0.3 was dropped, not kept for later: the stored position is still zero.
    EXPECT_FLOAT_EQ(0.0f, this->gui->GetMousePos().x);
    this->Run("/sys/servers/gui.setrootwindow UserRootWindow");
    EXPECT_EQ("UserRootWindow", this->Run("/sys/servers/gui.getrootwindow"));
}

TEST_F(GuiServerOpenTest, MissingRootWindowIsFatalAfterALoggedReason)
{
    // The pattern wants the logged reason first and the fatal message after it, with other lines
    // allowed between.
    EXPECT_ENGINE_DEATH(this->gui->SetRootWindow("Nowhere"),
                        "no window 'Nowhere' under '/res/gui'(.|\n)*zGuiServer: window 'Nowhere' not found!");
}

// Skins made by script and by C++ share one set of names, so the second call collides with the
// first.
TEST_F(GuiServerOpenTest, DuplicateSkinIsFatal)
{
    this->Run("/sys/servers/gui.newskin user");
    EXPECT_ENGINE_DEATH(this->gui->NewSkin("user"), "zGuiServer::NewSkin\\(\\): skin 'user' already exists!");
}

// No window lies under the mouse here. The position is both stored in the server and passed to the
// drag box, once for the single event.
TEST_F(GuiServerOpenTest, MousePositionsAreStoredAndReachWindowsAndTheDragBox)
{
    zGuiWidget* box = static_cast<zGuiWidget*>(this->ks->New("ztestdragbox", "/res/gui/DragBox"));
    this->Run("/sys/servers/gui.setdragbox /res/gui/DragBox");
    EXPECT_EQ(box, this->gui->GetDragBox());
    this->Mouse(zInputEvent::MouseMove, 0, 0.25f, 0.75f);
    this->Frame();
    EXPECT_FLOAT_EQ(0.25f, this->gui->GetMousePos().x);
    EXPECT_FLOAT_EQ(0.75f, this->gui->GetMousePos().y);
    EXPECT_EQ((std::vector<std::string>{"dragbox move 0.25,0.75"}), Log());
}

TEST_F(GuiServerOpenTest, LeftClicksOverTheGuiAreNotTheDragBoxsRightClicksAre)
{
    this->ks->New("ztestdragbox", "/res/gui/DragBox");
    this->Run("/sys/servers/gui.setdragbox /res/gui/DragBox");
    // The window covers the upper left quarter: 0.2, 0.2 is over it and 0.8, 0.8 is not.
    this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    // the mouse-over flag is taken from the previous frame's position
    this->Mouse(zInputEvent::MouseMove, 0, 0.2f, 0.2f);
    this->Frame();
    // Drops the entry of the move that only set up the mouse-over flag.
    Log().clear();
    this->Mouse(zInputEvent::ButtonDown, 0, 0.2f, 0.2f);
    this->Mouse(zInputEvent::ButtonUp, 0, 0.2f, 0.2f);
    this->Mouse(zInputEvent::ButtonDown, 1, 0.2f, 0.2f);
    this->Mouse(zInputEvent::ButtonUp, 1, 0.2f, 0.2f);
    this->Frame();
    EXPECT_TRUE(this->gui->IsMouseOverGui());
    // Only the left press is withheld over a window. The left release still gets through, so a
    // drag begun elsewhere can end here, and both right button events pass.
    EXPECT_EQ((std::vector<std::string>{"dragbox up 0.20,0.20", "dragbox rdown 0.20,0.20", "dragbox rup 0.20,0.20"}),
              Log());

    // away from the windows the drag box gets the left click too
    this->Mouse(zInputEvent::MouseMove, 0, 0.8f, 0.8f);
    // This frame brings the mouse-over flag up to date; without it the next press would still be
    // judged by the position over the window.
    this->Frame();
    Log().clear();
    this->Mouse(zInputEvent::ButtonDown, 0, 0.8f, 0.8f);
    this->Frame();
    EXPECT_EQ((std::vector<std::string>{"dragbox down 0.80,0.80"}), Log());
}

TEST_F(GuiServerOpenTest, OtherDevicesAndButtonsAreIgnored)
{
    // The recording window fills the screen, so a button event routed to it would leave an entry
    // in the log.
    this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)), "ztestrecordingwindow");
    this->Mouse(zInputEvent::ButtonDown, 2, 0.5f, 0.5f);
    zInputEvent* e = this->input->NewEvent();
    // Same type and index as a left click; only the device differs.
    e->SetDeviceId(zInputEvent::Joystick);
    e->SetType(zInputEvent::ButtonDown);
    e->SetIndex(0);
    // A new event is not queued until it is linked, and the test would pass for the wrong reason
    // without this.
    this->input->LinkEvent(e);
    this->Frame();
    EXPECT_TRUE(Log().empty());
}

TEST_F(GuiServerOpenTest, RunCommandReportsAFailedScriptAsFailed)
{
    zGuiWidget* w = this->NewWidget(this->gui->GetRootWindowPointer(), "w", rectangle());
    // The leading dot addresses the object the command runs on, so the tooltip lands on w itself.
    EXPECT_TRUE(this->gui->RunCommand(w, ".settooltip fromscript"));
    EXPECT_STREQ("fromscript", w->GetTooltip());
    EXPECT_FALSE(this->gui->RunCommand(w, "no_such_command_anywhere"));
    // An empty command counts as failed, not as done.
    EXPECT_FALSE(this->gui->RunCommand(w, ""));
    // The script error ends in RunCommand: the calling script gets the word "false" and goes on.
    EXPECT_EQ("false", this->Run("/sys/servers/gui.runcommand /res/gui/UserRootWindow/w {error failed}"));
    EXPECT_EQ("true", this->Run("/sys/servers/gui.runcommand /res/gui/UserRootWindow/w {set ok 1}"));
    // The widget is required, and a null one is fatal even though a bad command is not.
    EXPECT_ENGINE_DEATH(this->gui->RunCommand(nullptr, "x"), "who");
}

// Skin, root window and cursor mode change together, and a second toggle brings all three back.
// Both skins have to be set beforehand, as the toggle picks between them.
TEST_F(GuiServerOpenTest, ToggleSystemGuiSwapsSkinRootWindowAndCursorMode)
{
    zGuiSkin* user = this->gui->NewSkin("user");
    zGuiSkin* sys = this->gui->NewSkin("system");
    this->Run("/sys/servers/gui.setskin /sys/share/rsrc/skins/user");
    this->Run("/sys/servers/gui.setsystemskin /sys/share/rsrc/skins/system");
    this->gfx->SetCursorVisibility(zGfxServer2::Gui);
    this->Run("/sys/servers/gui.togglesystemgui");
    EXPECT_EQ(sys, this->gui->GetSkin());
    EXPECT_STREQ("SystemRootWindow", this->gui->GetRootWindow());
    EXPECT_EQ(zGfxServer2::System, this->gfx->GetCursorVisibility());
    this->gui->ToggleSystemGui();
    EXPECT_EQ(user, this->gui->GetSkin());
    EXPECT_STREQ("UserRootWindow", this->gui->GetRootWindow());
    EXPECT_EQ(zGfxServer2::Gui, this->gfx->GetCursorVisibility());
}

// The script commands check the class of the object at the path: an object that exists but is of
// another class is fatal.
TEST_F(GuiServerOpenTest, SkinAndDragBoxOfTheWrongClassAreFatal)
{
    this->ks->New("zroot", "/res/gui/plain");
    EXPECT_ENGINE_DEATH(this->Run("/sys/servers/gui.setskin /res/gui/plain"), "zguiskin");
    EXPECT_ENGINE_DEATH(this->Run("/sys/servers/gui.setdragbox /res/gui/UserRootWindow"), "zguidragbox");
}

// The same call is made twice. The first hides the widget, which is shown when made, and drops the
// text; only the second takes "hello" and shows it.
TEST_F(GuiServerOpenTest, FirstTooltipCallOnlyFindsAndHidesTheWidget)
{
    zGuiToolTip* tip = static_cast<zGuiToolTip*>(this->ks->New("zguitooltip", "/res/gui/Tooltip"));
    EXPECT_TRUE(tip->IsShown());
    this->gui->ShowToolTip("hello", vector4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(tip->IsShown());
    EXPECT_STREQ("", tip->GetText());
    this->gui->ShowToolTip("hello", vector4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(tip->IsShown());
    EXPECT_STREQ("hello", tip->GetText());
    EXPECT_GT(tip->GetSize().x, 0.0025f);
}

TEST_F(GuiServerOpenTest, TooltipShowsAfterTheMouseRestsAndSitsBelowItInsideTheScreen)
{
    zGuiToolTip* tip = static_cast<zGuiToolTip*>(this->ks->New("zguitooltip", "/res/gui/Tooltip"));
    // Uses up the call that only finds and hides the widget, so the frames below test the delay
    // alone.
    this->gui->ShowToolTip("", vector4());
    zGuiWindow* w = this->NewWindow(rectangle(vector2(0.8f, 0.8f), vector2(1.0f, 1.0f)));
    w->SetTooltip("a long tooltip text that reaches the edge");
    this->Mouse(zInputEvent::MouseMove, 0, 0.99f, 0.99f);
    this->Frame();
    EXPECT_FALSE(tip->IsShown());
    // The delay is 0.2 seconds and is checked when a frame runs, so each time change needs its own
    // frame. The tip is still hidden at 100.1 and is up at 100.25.
    this->timeServer->SetTime(100.1);
    this->Frame();
    EXPECT_FALSE(tip->IsShown());
    this->timeServer->SetTime(100.25);
    this->Frame();
    ASSERT_TRUE(tip->IsShown());
    const rectangle& r = tip->GetRect();
    // Below a mouse at 0.99, 0.99 the tip would leave the screen at the right and the bottom, so
    // it is moved back until both edges sit at 1.
    EXPECT_FLOAT_EQ(1.0f, r.hi.x);
    EXPECT_FLOAT_EQ(1.0f, r.hi.y);
    EXPECT_NEAR(tip->GetSize().x, r.width(), 1e-5);
}

// A rectangle is shifted by what it sticks out: -0.2 to 0.3 moves by 0.2 to become 0 to 0.5, and
// 0.8 to 1.1 moves by 0.1 to become 0.7 to 1. One wider than the screen, -0.5 to 1.5, cannot fit;
// its low edge goes to 0 and it runs over to 2.
TEST(GuiServerClamp, RectanglesMoveIntoTheScreenKeepingTheirSize)
{
    struct Case
    {
        rectangle in, out;
    } cases[] = {
        {{vector2(-0.2f, 0.1f), vector2(0.3f, 0.2f)}, {vector2(0.0f, 0.1f), vector2(0.5f, 0.2f)}},
        {{vector2(0.8f, 0.9f), vector2(1.1f, 1.2f)}, {vector2(0.7f, 0.7f), vector2(1.0f, 1.0f)}},
        {{vector2(0.1f, -0.5f), vector2(0.2f, -0.4f)}, {vector2(0.1f, 0.0f), vector2(0.2f, 0.1f)}},
        {{vector2(-0.5f, 0.0f), vector2(1.5f, 0.5f)}, {vector2(0.0f, 0.0f), vector2(2.0f, 0.5f)}},
    };
    for (const Case& c : cases)
    {
        // The clamp changes its argument in place, so it works on a copy of the constant case.
        rectangle r = c.in;
        zGuiServer::ClampRectToScreen(r);
        EXPECT_NEAR(c.out.lo.x, r.lo.x, 1e-6);
        EXPECT_NEAR(c.out.lo.y, r.lo.y, 1e-6);
        EXPECT_NEAR(c.out.hi.x, r.hi.x, 1e-6);
        EXPECT_NEAR(c.out.hi.y, r.hi.y, 1e-6);
    }
}

TEST_F(GuiServerOpenTest, DisplaySizeAndTooltipDelay)
{
    this->Run("/sys/servers/gui.setdisplaysize 800 600");
    // The pixel size is the inverse of the display size, so 800 pixels across give 0.00125.
    EXPECT_FLOAT_EQ(1.0f / 800.0f, this->gui->GetDisplayPixelSize().x);
    EXPECT_FLOAT_EQ(1.0f / 600.0f, this->gui->GetDisplayPixelSize().y);
    // The delay is a double that holds the float 0.2f, about 0.200000003, so comparing it with the
    // double 0.2 fails.
    EXPECT_DOUBLE_EQ(double(0.2f), this->gui->GetToolTipDelay());
    EXPECT_NE(0.2, this->gui->GetToolTipDelay());
}
