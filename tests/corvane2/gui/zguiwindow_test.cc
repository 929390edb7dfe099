// Windows: focus and front-to-back order, modality, escape, fades, colours, dismissal.
#include "guifixture.h"

#include "gui/zguiskin.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
// The GUI is opened before each test body, so root is valid there. Windows made through
// gui->NewWindow become its children and are named window0, window1 and so on; script paths and
// expected log lines below depend on that numbering.
class GuiWindowTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        this->OpenGui();
        this->root = this->gui->GetRootWindowPointer();
    }

    // The static cast is unchecked and holds only because the class name passed here is
    // ztestrecordingwindow. Corners use the same relative coordinates as the mouse positions.
    RecordingWindow* NewRecordingWindow(float x0, float y0, float x1, float y1)
    {
        return static_cast<RecordingWindow*>(
            this->NewWindow(rectangle(vector2(x0, y0), vector2(x1, y1)), "ztestrecordingwindow"));
    }

    zGuiWindow* root = nullptr;
};
}

TEST_F(GuiWindowTest, NewWindowsAreNumberedHiddenUnlessAskedAndFocusedInFront)
{
    zGuiWindow* w0 = this->gui->NewWindow("zguiwindow", false);
    zGuiWindow* w1 = this->gui->NewWindow("zguiwindow", false);
    zGuiWindow* w2 = this->gui->NewWindow("zguiwindow", true);
    EXPECT_STREQ("window0", w0->GetName());
    EXPECT_STREQ("window1", w1->GetName());
    EXPECT_STREQ("window2", w2->GetName());
    EXPECT_FALSE(w0->IsShown());
    EXPECT_TRUE(w2->IsShown());
    EXPECT_EQ(this->root, w2->GetParent());
    // The tail of the root's child list is the front-most window, so order tests compare against
    // GetTail().
    EXPECT_EQ(w2, this->root->GetTail());
    EXPECT_TRUE(w2->HasFocus());
    EXPECT_EQ(w2, this->root->GetTopMostWindow());
}

TEST_F(GuiWindowTest, ClickOnABackWindowBringsItForwardFocusesItAndDeliversTheClick)
{
    RecordingWindow* back = this->NewRecordingWindow(0.0f, 0.0f, 0.5f, 0.5f);
    RecordingWindow* front = this->NewRecordingWindow(0.4f, 0.4f, 0.9f, 0.9f);
    EXPECT_TRUE(front->HasFocus());
    EXPECT_FALSE(back->HasFocus());
    // The rectangles overlap only from 0.4 to 0.5. The point 0.1, 0.1 lies in the back window
    // alone, so it must be raised although another window is in front.
    this->Mouse(zInputEvent::ButtonDown, 0, 0.1f, 0.1f);
    this->Frame();
    EXPECT_EQ(back, this->root->GetTail());
    EXPECT_TRUE(back->HasFocus());
    EXPECT_FALSE(front->HasFocus());
    // A single entry proves that the raising click is also delivered, exactly once, and that the
    // former front window sees nothing of it.
    EXPECT_EQ((std::vector<std::string>{"window0 down 0.10,0.10"}), Log());
}

TEST_F(GuiWindowTest, ModalFrontWindowSwallowsClicksAndHoldsTheMouseEverywhere)
{
    RecordingWindow* other = this->NewRecordingWindow(0.0f, 0.0f, 0.3f, 0.3f);
    RecordingWindow* dialog = this->NewRecordingWindow(0.4f, 0.4f, 0.6f, 0.6f);
    dialog->SetModal(true);
    // This point lies inside the other window; without the modal dialog the click would raise and
    // focus it, as in the test before.
    this->Mouse(zInputEvent::ButtonDown, 0, 0.1f, 0.1f);
    this->Frame();
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(dialog, this->root->GetTail());
    EXPECT_FALSE(other->HasFocus());
    // The new position is outside both windows, so only the modal state can make the GUI claim the
    // mouse. The flag is read after a second frame, so the test does not demand that it change in
    // the frame of the move.
    this->Mouse(zInputEvent::MouseMove, 0, 0.95f, 0.05f);
    this->Frame();
    this->Frame();
    EXPECT_TRUE(this->gui->IsMouseOverGui());

    // without the modal window the mouse over empty screen is not over the GUI
    dialog->SetModal(false);
    this->Frame();
    EXPECT_FALSE(this->gui->IsMouseOverGui());
    this->Mouse(zInputEvent::MouseMove, 0, 0.1f, 0.1f);
    this->Frame();
    this->Frame();
    EXPECT_TRUE(this->gui->IsMouseOverGui());
}

TEST_F(GuiWindowTest, KeysGoToTheFrontWindowAndEscapeRunsFromTheInnermostOut)
{
    RecordingWindow* outer = this->NewRecordingWindow(0.0f, 0.0f, 0.3f, 0.3f);
    outer->SetEscapeCommand("lappend ::escapes outer");
    // With outer as the current directory, the relative name "inner" makes a child of outer. The
    // kernel creates it instead of the GUI, so it keeps its own name and has to be shown by hand.
    this->ks->PushCwd(outer);
    RecordingWindow* inner = static_cast<RecordingWindow*>(this->ks->New("ztestrecordingwindow", "inner"));
    this->ks->PopCwd();
    inner->Show();
    this->Run("set ::escapes {}");
    this->Key(zInputEvent::KeyDown, zGuiWindow::EscapeKey);
    this->Frame();
    // inner has no escape command yet, so the key falls back to the one of outer.
    EXPECT_EQ("outer", this->Run("set ::escapes"));
    // The key event itself travels from the outer window to the inner one, the reverse of the
    // search for an escape command.
    EXPECT_EQ((std::vector<std::string>{"window0 key 12", "inner key 12"}), Log());

    inner->SetEscapeCommand("lappend ::escapes inner");
    this->Key(zInputEvent::KeyDown, zGuiWindow::EscapeKey);
    this->Frame();
    // The first press added "outer" and this one only "inner". Had both commands run, the list
    // would have three entries.
    EXPECT_EQ("outer inner", this->Run("set ::escapes"));
}

TEST_F(GuiWindowTest, FadeInRunsOnTheTimeServerFromTheFirstDrawnFrame)
{
    zGuiWindow* w = this->gui->NewWindow("zguiwindow", false);
    w->SetFadeInTime(0.5);
    w->Show();
    w->UpdateWindowColor();
    // Shown but not yet drawn, the window has alpha 0; the fade clock has no start until Render is
    // called.
    EXPECT_FLOAT_EQ(0.0f, w->GetWindowColor().w);
    // the first draw starts the fade (no device needed: the window draws no brush)
    this->timeServer->SetTime(200.0);
    EXPECT_TRUE(w->Render());
    // Render set the start to 200.0, so the alpha is (200.25 - 200.0) / 0.5 = 0.5, and it reaches
    // 1 at 200.5.
    this->timeServer->SetTime(200.25);
    w->UpdateWindowColor();
    EXPECT_NEAR(0.5f, w->GetWindowColor().w, 1e-4);
    this->timeServer->SetTime(200.5);
    w->UpdateWindowColor();
    EXPECT_FLOAT_EQ(1.0f, w->GetWindowColor().w);
}

TEST_F(GuiWindowTest, ShownWithoutFadeIsOpaqueAtOnce)
{
    zGuiWindow* w = this->gui->NewWindow("zguiwindow", true);
    // No Render call comes first: without a fade-in time the alpha does not wait for a drawn
    // frame.
    w->UpdateWindowColor();
    EXPECT_FLOAT_EQ(1.0f, w->GetWindowColor().w);
}

TEST_F(GuiWindowTest, CloseFadesOutKeepsTheFirstStartAndTheServerRemovesTheWindow)
{
    zGuiWindow* w = this->gui->NewWindow("zguiwindow", true);
    w->SetFadeOutTime(1.0);
    w->SetCloseCommand("incr ::closed");
    this->Run("set ::closed 0");
    this->timeServer->SetTime(300.0);
    this->Run("/res/gui/UserRootWindow/window0.close");
    this->timeServer->SetTime(300.4);
    // A second close during the fade must not restart it. The start stays at 300.0, so the alpha
    // at 300.5 is 1 - 0.5 / 1.0 = 0.5; a restart at 300.4 would give 0.9.
    w->Close();
    EXPECT_DOUBLE_EQ(300.0, w->GetFadeOutStart());
    this->timeServer->SetTime(300.5);
    w->UpdateWindowColor();
    EXPECT_NEAR(0.5f, w->GetWindowColor().w, 1e-4);
    this->Frame();
    EXPECT_FALSE(w->IsDismissed());
    // The fade ends at 301.0. The first frame after that only marks the window as dismissed, so w
    // may still be read.
    this->timeServer->SetTime(301.1);
    this->Frame();
    EXPECT_TRUE(w->IsDismissed());
    // Two close calls ran the close command once.
    EXPECT_EQ("1", this->Run("set ::closed"));
    this->Frame();
    // The second frame removes the window. From here w must not be used, which is why the check
    // goes by path.
    EXPECT_EQ(nullptr, this->ks->Lookup("/res/gui/UserRootWindow/window0"));
}

TEST_F(GuiWindowTest, UnfocusedWindowsUseTheInactiveColourWithItsAlpha)
{
    zGuiSkin* skin = this->gui->NewSkin("look");
    skin->SetActiveWindowColor(vector4(1.0f, 0.9f, 0.8f, 1.0f));
    skin->SetInactiveWindowColor(vector4(0.5f, 0.4f, 0.3f, 0.6f));
    this->gui->SetSkin(skin);
    // b is created last and takes the focus, which leaves a as the unfocused window.
    zGuiWindow* a = this->gui->NewWindow("zguiwindow", true);
    zGuiWindow* b = this->gui->NewWindow("zguiwindow", true);
    a->UpdateWindowColor();
    b->UpdateWindowColor();
    EXPECT_TRUE(b->GetWindowColor().isequal(vector4(1.0f, 0.9f, 0.8f, 1.0f), 1e-6f));
    EXPECT_TRUE(a->GetWindowColor().isequal(vector4(0.5f, 0.4f, 0.3f, 0.6f), 1e-6f));
    // the root window counts as active
    this->root->UpdateWindowColor();
    EXPECT_TRUE(this->root->GetWindowColor().isequal(vector4(1.0f, 0.9f, 0.8f, 1.0f), 1e-6f));
}

TEST_F(GuiWindowTest, BackgroundWindowsStayBehindAndAreNeverFocused)
{
    zGuiWindow* back = this->gui->NewWindow("zguiwindow", true);
    back->SetBackground(true);
    zGuiWindow* front = this->gui->NewWindow("zguiwindow", true);
    EXPECT_FALSE(back->HasFocus());
    // Even an explicit request changes neither the order nor the focus for a background window.
    this->root->SetFocusWindow(back);
    EXPECT_EQ(front, this->root->GetTail());
    EXPECT_FALSE(back->HasFocus());
}

TEST_F(GuiWindowTest, FocusOnAForeignWindowIsFatal)
{
    zGuiWindow* w = this->gui->NewWindow("zguiwindow", true);
    // The receiver must be the parent of the window it is asked to focus, and the root is no child
    // of w. The expected text is matched as a regular expression, so its parentheses have to be
    // escaped.
    EXPECT_ENGINE_DEATH(w->SetFocusWindow(this->root), testenv::EscapeRegex("this == window->GetParent()"));
    EXPECT_ENGINE_DEATH(this->root->SetFocusWindow(nullptr), "window");
}

TEST_F(GuiWindowTest, WindowCommands)
{
    zGuiWindow* w = this->gui->NewWindow("zguiwindow", true);
    const std::string path = "/res/gui/UserRootWindow/window0";
    this->Run(path + ".setmodal true");
    EXPECT_EQ("true", this->Run(path + ".ismodal"));
    // The Tcl braces pass the command as one argument and are not part of the stored text.
    this->Run(path + ".setescapecommand {set x 1}");
    EXPECT_EQ("set x 1", this->Run(path + ".getescapecommand"));
    this->Run(path + ".setfadeintime 0.25");
    EXPECT_DOUBLE_EQ(0.25, w->GetFadeInTime());
    this->Run(path + ".setdismissed true");
    EXPECT_TRUE(w->IsDismissed());
    // The window is already dismissed when the frame starts, so one frame is enough to remove it.
    this->Frame();
    EXPECT_EQ(nullptr, this->ks->Lookup(path.c_str()));
}
