// Buttons: pressing and releasing through the GUI's input routing, cancelled and sticky
// presses, the modal rule, focus and the disabled state.
#include "guifixture.h"

#include "gui/zguibutton.h"
#include "support/enginedeath.h"

using namespace guitest;

namespace
{
class GuiButtonTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        this->OpenGui();
        this->window = this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
        this->button = this->NewButton(this->window, "btn");
        // a listener hears every event; only the button's are kept
        this->ear = this->NewWidget(this->gui->GetRootWindowPointer(), "ear", rectangle());
        this->ear->Hide();
        this->gui->RegisterEventListener(this->ear);
        this->Run("set ::actions 0");
    }

    zGuiButton* NewButton(zGuiWidget* parent, const char* name)
    {
        auto* b = static_cast<zGuiButton*>(
            this->NewWidget(parent, name, rectangle(vector2(0.1f, 0.1f), vector2(0.2f, 0.2f)), "zguibutton"));
        b->SetCommand("incr ::actions");
        return b;
    }

    // the events of that widget since the last call, and the actions run
    std::string Heard(const char* widget = "btn")
    {
        std::string out;
        for (const std::string& line : Log())
        {
            const std::string suffix = std::string(" ") + widget;
            if (line.size() > suffix.size() && 0 == line.compare(line.size() - suffix.size(), suffix.size(), suffix))
            {
                out += line.substr(5, line.size() - 5 - suffix.size()) + " ";
            }
        }
        Log().clear();
        return out + "actions " + this->Run("set ::actions");
    }

    void Step(int type, float x, float y)
    {
        this->Mouse(type, 0, x, y);
        this->Frame();
    }

    zGuiWindow* window = nullptr;
    zGuiButton* button = nullptr;
    zGuiWidget* ear = nullptr;
};

constexpr int Move = zInputEvent::MouseMove;
constexpr int Down = zInputEvent::ButtonDown;
constexpr int Up = zInputEvent::ButtonUp;
}

TEST_F(GuiButtonTest, PressAndReleaseWithTheMouseWhereItGoes)
{
    struct Step
    {
        int type;
        float x, y;
    };
    struct Case
    {
        const char* what;
        bool sticky;
        std::vector<Step> steps;
        const char* heard;
    };
    const Case cases[] = {
        {"click inside", false, {{Move, 0.15f, 0.15f}, {Down, 0.15f, 0.15f}, {Up, 0.15f, 0.15f}},
         "ButtonDown ButtonUp Action actions 1"},
        {"pressed, off and back on: the press was cancelled", false,
         {{Down, 0.15f, 0.15f}, {Move, 0.4f, 0.4f}, {Move, 0.15f, 0.15f}, {Up, 0.15f, 0.15f}},
         "ButtonDown actions 0"},
        {"sticky: dragged off and released outside still fires", true,
         {{Down, 0.15f, 0.15f}, {Move, 0.4f, 0.4f}, {Up, 0.4f, 0.4f}}, "ButtonDown ButtonUp Action actions 1"},
        {"down outside, up inside", false, {{Down, 0.3f, 0.3f}, {Move, 0.15f, 0.15f}, {Up, 0.15f, 0.15f}},
         "actions 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        this->Run("set ::actions 0");
        this->button->SetStickyMouse(c.sticky);
        for (const Step& s : c.steps)
        {
            this->Step(s.type, s.x, s.y);
        }
        EXPECT_EQ(c.heard, this->Heard());
        EXPECT_FALSE(this->button->IsPressed());
    }
}

TEST_F(GuiButtonTest, HighlightFollowsTheMouseAndThePressLastsUntilTheRelease)
{
    this->Step(Move, 0.15f, 0.15f);
    EXPECT_TRUE(this->button->IsMouseOver());
    EXPECT_FALSE(this->button->IsPressed());
    this->Step(Down, 0.15f, 0.15f);
    EXPECT_TRUE(this->button->IsPressed());
    this->Step(Move, 0.19f, 0.19f);
    EXPECT_TRUE(this->button->IsPressed());
    this->Step(Up, 0.19f, 0.19f);
    EXPECT_FALSE(this->button->IsPressed());
    // the release clears the highlight until the next frame finds the mouse over it again
    EXPECT_TRUE(this->button->IsMouseOver());
    this->Step(Move, 0.45f, 0.45f);
    EXPECT_FALSE(this->button->IsMouseOver());
}

TEST_F(GuiButtonTest, AModalWindowBlocksButtonsOfOtherWindowsOnly)
{
    zGuiWindow* dialog = this->NewWindow(rectangle(vector2(0.6f, 0.6f), vector2(0.9f, 0.9f)));
    dialog->SetModal(true);
    zGuiButton* ok = this->NewButton(dialog, "ok");
    this->Step(Move, 0.15f, 0.15f);
    EXPECT_FALSE(this->button->IsMouseOver());
    this->Step(Down, 0.15f, 0.15f);
    this->Step(Up, 0.15f, 0.15f);
    EXPECT_EQ("actions 0", this->Heard());
    // the dialog's own button works: its rectangle is relative to the dialog
    this->Step(Move, 0.75f, 0.75f);
    EXPECT_TRUE(ok->IsMouseOver());
    this->Step(Down, 0.75f, 0.75f);
    this->Step(Up, 0.75f, 0.75f);
    EXPECT_EQ("ButtonDown ButtonUp Action actions 1", this->Heard("ok"));
}

TEST_F(GuiButtonTest, DisabledButtonsAndButtonsOfUnfocusedWindowsDoNotPress)
{
    this->button->Disable();
    this->Step(Down, 0.15f, 0.15f);
    this->Step(Up, 0.15f, 0.15f);
    EXPECT_FALSE(this->button->IsPressed());
    EXPECT_EQ("Disabled actions 0", this->Heard());
    this->button->Enable();
    Log().clear();

    // asked directly while its window has no focus (a click through the GUI would focus it)
    zGuiWindow* front = this->NewWindow(rectangle(vector2(0.6f, 0.6f), vector2(0.9f, 0.9f)));
    ASSERT_TRUE(front->HasFocus());
    EXPECT_FALSE(this->window->HasFocus());
    EXPECT_FALSE(this->button->OnButtonDown(vector2(0.15f, 0.15f)));
    // a button outside every window counts as unfocused
    zGuiButton* loose = static_cast<zGuiButton*>(
        this->NewWidget(this->ks->Lookup("/res/gui"), "loose", rectangle(vector2(0.1f, 0.1f), vector2(0.2f, 0.2f)),
                        "zguibutton"));
    EXPECT_FALSE(loose->OnButtonDown(vector2(0.15f, 0.15f)));
    // a release that finds the button not pressed is taken and does nothing
    EXPECT_TRUE(this->button->OnButtonUp(vector2(0.15f, 0.15f)));
    EXPECT_EQ("actions 0", this->Heard());
}

TEST_F(GuiButtonTest, AZeroSizedButtonTakesOnlyTheClickOnItsPoint)
{
    this->button->SetRect(rectangle(vector2(0.1f, 0.1f), vector2(0.1f, 0.1f)));
    this->Step(Down, 0.11f, 0.11f);
    this->Step(Up, 0.11f, 0.11f);
    EXPECT_EQ("actions 0", this->Heard());
    this->Step(Down, 0.1f, 0.1f);
    this->Step(Up, 0.1f, 0.1f);
    EXPECT_EQ("ButtonDown ButtonUp Action actions 1", this->Heard());
}

// A command may delete its own button, the button's window or a sibling the input is still to
// reach; the release that ran it, the "Action" it posts and the following frames go on without
// touching what is gone.
TEST_F(GuiButtonTest, ACommandThatDeletesItsButtonItsWindowOrASiblingEndsCleanly)
{
    struct Case
    {
        const char* what;
        const char* deleted;  // below the window
        const char* heard;
        bool buttonLives, windowLives, siblingLives;
    };
    const Case cases[] = {
        {"its window", "", "ButtonDown ButtonUp actions 1", false, false,
         false},
        {"itself", "/btn", "ButtonDown ButtonUp actions 1", false, true,
         true},
        {"the sibling after it", "/after",
         "ButtonDown ButtonUp Action actions 1", true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        this->Run("set ::actions 0");
        zGuiWindow* win = this->NewWindow(rectangle(vector2(0.5f, 0.5f), vector2(1.0f, 1.0f)));
        zGuiButton* b = this->NewButton(win, "btn");
        b->SetCommand((std::string("incr ::actions; delete ") + win->GetFullName().Get() + c.deleted).c_str());
        zGuiButton* after = this->NewButton(win, "after");
        after->SetRect(rectangle(vector2(0.3f, 0.3f), vector2(0.4f, 0.4f)));
        const zRef<zGuiWindow> refWin(win);
        const zRef<zGuiButton> refButton(b);
        const zRef<zGuiButton> refAfter(after);
        Log().clear();

        this->Step(Move, 0.55f, 0.55f);
        this->Step(Down, 0.55f, 0.55f);
        this->Step(Up, 0.55f, 0.55f);
        this->Step(Move, 0.7f, 0.7f);
        this->Step(Down, 0.7f, 0.7f);
        this->Step(Up, 0.7f, 0.7f);
        EXPECT_EQ(c.heard, this->Heard());
        EXPECT_EQ(c.buttonLives, refButton.isvalid());
        EXPECT_EQ(c.windowLives, refWin.isvalid());
        EXPECT_EQ(c.siblingLives, refAfter.isvalid());
        if (refWin.isvalid())
        {
            refWin.get()->Release();
        }
    }
}
