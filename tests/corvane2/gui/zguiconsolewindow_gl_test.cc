// The "Shell" tool window: one command entry filling the client window, lines typed into it
// run through the script server, and the entry going and coming with the window.
#include "toolwindowfixture.h"

#include "gui/zguiconsolewindow.h"
#include "input/zinputevent.h"

using namespace guitest;

namespace
{
class GuiConsoleWindowTest : public ToolWindowTest
{
protected:
    // Types a line as a user would, with one Char event for each character and then Return as a
    // KeyDown. No window is named, so the line goes to whichever shell is in front.
    void TypeLine(const std::string& text)
    {
        for (char c : text)
        {
            // Without the cast, a character above 127 would arrive as a negative code where char
            // is signed.
            this->Key(zInputEvent::Char, static_cast<unsigned char>(c));
        }
        this->Key(zInputEvent::KeyDown, zGuiCmdEntry::KeyReturn);
        this->Frame();
    }
};
}

TEST_F(GuiConsoleWindowTest, AShellIsAClientWindowFilledByOneCommandEntry)
{
    zGuiConsoleWindow* console = this->Open<zGuiConsoleWindow>("zguiconsolewindow");
    EXPECT_STREQ("Shell", console->GetTitle());
    // a client window as it comes: movable, resizable, closable, titled
    EXPECT_NE(nullptr, console->GetTitleBarButton());
    EXPECT_NE(nullptr, console->GetCloseButton());
    EXPECT_NE(nullptr, console->GetSizeButton());
    zGuiCmdEntry* entry = console->GetCmdEntry();
    ASSERT_NE(nullptr, entry);
    EXPECT_STREQ("CmdEntry", entry->GetName());
    EXPECT_EQ(console->GetFormLayout(), entry->GetParent());
    EXPECT_TRUE(entry->IsShown());
    const rectangle form = console->GetFormLayout()->GetScreenSpaceRect();
    const rectangle r = entry->GetScreenSpaceRect();
    EXPECT_NEAR(form.lo.x, r.lo.x, 1e-5f);
    EXPECT_NEAR(form.hi.x, r.hi.x, 1e-5f);
    EXPECT_NEAR(form.lo.y, r.lo.y, 1e-5f);
    // The entry fills the form on three sides and stops 0.005 of the screen height short of the
    // bottom.
    EXPECT_NEAR(form.hi.y - 0.005f, r.hi.y, 1e-5f);
}

TEST_F(GuiConsoleWindowTest, ALineTypedIntoTheShellRunsThroughTheScriptServer)
{
    zGuiConsoleWindow* console = this->Open<zGuiConsoleWindow>("zguiconsolewindow");
    this->Frame();
    this->TypeLine("set shellAnswer [expr {6 * 7}]");
    // The variable is read back outside the shell, which shows that the typed line ran in the same
    // interpreter that scripts use.
    EXPECT_EQ("42", this->Run("set shellAnswer"));
    EXPECT_EQ(1, console->GetCmdEntry()->GetNumHistory());
    EXPECT_STREQ("", console->GetCmdEntry()->GetCommand());
    // a failing line is logged and leaves the program running
    this->TypeLine("no_such_command_here");
    // A line enters the history whether or not it succeeds.
    EXPECT_EQ(2, console->GetCmdEntry()->GetNumHistory());
}

TEST_F(GuiConsoleWindowTest, TwoShellsAreTwoWindowsWithAnEntryEach)
{
    zGuiConsoleWindow* first = this->Open<zGuiConsoleWindow>("zguiconsolewindow");
    zGuiConsoleWindow* second = this->Open<zGuiConsoleWindow>("zguiconsolewindow");
    ASSERT_NE(first, second);
    EXPECT_NE(first->GetCmdEntry(), second->GetCmdEntry());
    // keys go to the front one
    this->Frame();
    this->TypeLine("set whichShell second");
    // The second shell was opened last and is in front, so the line counts in its history alone.
    EXPECT_EQ(1, second->GetCmdEntry()->GetNumHistory());
    EXPECT_EQ(0, first->GetCmdEntry()->GetNumHistory());
}

TEST_F(GuiConsoleWindowTest, HidingReleasesTheEntryAndShowingMakesAFreshOne)
{
    zGuiConsoleWindow* console = this->Open<zGuiConsoleWindow>("zguiconsolewindow");
    this->Frame();
    this->TypeLine("set x 1");
    console->Hide();
    // A pointer to the entry kept from before must not be used after hiding; it has to be fetched
    // again once the window is shown.
    EXPECT_EQ(nullptr, console->GetCmdEntry());
    EXPECT_EQ(nullptr, console->Find("Layout")) << "the entry went with the layout";
    console->Show();
    ASSERT_NE(nullptr, console->GetCmdEntry());
    // The line typed before hiding is gone, because the history belongs to the entry and not to
    // the window.
    EXPECT_EQ(0, console->GetCmdEntry()->GetNumHistory());
}
