// Client windows with the sample skin at 1024 x 768: the frame's children laid out per flag,
// moving and resizing by dragging, closing, the title, failures; and a window with a label,
// two buttons and a check button drawn and clicked, pixels read back from the device.
#include "guifixture.h"

#include <algorithm>
#include <utility>

#include "gui/zguibutton.h"
#include "gui/zguicheckbutton.h"
#include "gui/zguiclientwindow.h"
#include "gui/zguiformlayout.h"
#include "gui/zguitextbutton.h"
#include "gui/zguitextlabel.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
// the sample skin's brushes: 64 x 16 title bar, 16 x 16 buttons, on a 1024 x 768 GUI
const float BarHeight = 15.5f / 768.0f;
// A 16 pixel brush measures 15.5 pixels on screen, half a pixel less. On this display that is
// about 0.01514 wide and 0.02018 high, the same height as the title bar.
const vector2 SmallButton(15.5f / 1024.0f, 15.5f / 768.0f);
// the sample skin's window border: left, top, right, bottom
const float BorderLeft = 0.005f, BorderTop = 0.03f, BorderRight = 0.005f, BorderBottom = 0.005f;

// Fixture for the client window tests. It fixes the display at the size the constants above are
// divided by and supplies the usual steps: a window made with given flags, a mouse drag, and a
// draw with the fade finished.
class GuiClientWindowTest : public SampleGuiGlTest
{
protected:
    void SetUp() override
    {
        // Must agree with the divisors in BarHeight and SmallButton and with the 1024 and 768 used
        // below to turn screen positions into pixel indices; changing one alone breaks the
        // expected places.
        this->displayWidth = 1024;
        this->displayHeight = 768;
        SampleGuiGlTest::SetUp();
    }

    // a client window with the flags, shown and then placed at r (a first show does not lay out)
    zGuiClientWindow* NewClientWindow(int flags, const rectangle& r)
    {
        auto* w = static_cast<zGuiClientWindow*>(this->gui->NewWindow("zguiclientwindow", false));
        // The flags go in before Show, which creates the children they ask for. Clearing one later
        // does not rework a child that already exists, as the setmovable step in the dragging test
        // shows.
        w->SetMovable(flags & zGuiClientWindow::Movable);
        w->SetResizable(flags & zGuiClientWindow::Resizable);
        w->SetCloseButton(flags & zGuiClientWindow::CloseButton);
        w->SetTitleBar(flags & zGuiClientWindow::TitleBar);
        w->Show();
        this->gui->GetRootWindowPointer()->SetFocusWindow(w);
        // This second step does the layout, so the children's places can be checked from here on.
        w->SetRect(r);
        return w;
    }

    // Presses at one point, moves and releases at another, in screen coordinates from 0 to 1. With
    // from equal to to it is a plain click, which is how the close button is pressed.
    void Drag(const vector2& from, const vector2& to)
    {
        this->Mouse(zInputEvent::MouseMove, 0, from.x, from.y);
        this->Mouse(zInputEvent::ButtonDown, 0, from.x, from.y);
        // The press gets a frame of its own, so the GUI has handled it before the mouse moves. The
        // move gets one too, so the window has followed before the release ends the drag.
        this->Frame();
        this->Mouse(zInputEvent::MouseMove, 0, to.x, to.y);
        this->Frame();
        this->Mouse(zInputEvent::ButtonUp, 0, to.x, to.y);
        this->Frame();
    }

    // draws until a window's fade-in is over
    void RenderSettled()
    {
        this->RenderFrame();
        // Half a second is longer than the 0.2 s fade-in a client window starts with, so the
        // second frame shows the final colours.
        this->timeServer->SetTime(this->timeServer->GetTime() + 0.5);
        this->RenderFrame();
    }
};

// Compares the edges in the order left, top, right, bottom; what names the rectangle in a failure.
// The tolerance of 1e-6 is about a thousandth of a pixel on this display.
void ExpectRect(const char* what, const rectangle& r, float l, float t, float rr, float b)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(l, r.lo.x, 1e-6);
    EXPECT_NEAR(t, r.lo.y, 1e-6);
    EXPECT_NEAR(rr, r.hi.x, 1e-6);
    EXPECT_NEAR(b, r.hi.y, 1e-6);
}
}

TEST_F(GuiClientWindowTest, TheFlagsDecideTheChildrenAndTheirPlaces)
{
    const float W = 0.5f, H = 0.4f;
    struct Case
    {
        const char* what;
        int flags;
    };
    // Between them the cases have the title bar, the close button and the size button each present
    // and absent, so both outcomes of every null check below are reached.
    const Case cases[] = {
        {"all", zGuiClientWindow::AllFlags},
        {"close button only", zGuiClientWindow::CloseButton},
        {"movable title bar", zGuiClientWindow::TitleBar | zGuiClientWindow::Movable},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The window sits at (0.1, 0.1), yet the children are expected from 0: GetRect is relative
        // to the parent, while GetScreenSpaceRect is not.
        zGuiClientWindow* w = this->NewClientWindow(c.flags, rectangle(vector2(0.1f, 0.1f), vector2(0.1f + W, 0.1f + H)));
        EXPECT_NEAR(BarHeight, w->GetTitleBarHeight(), 1e-7);
        // The minimum size comes from the bar height alone and is the same for windows without a
        // bar: about 0.1009 wide and 0.0404 high.
        EXPECT_NEAR(5.0f * BarHeight, w->GetMinSize().x, 1e-6);
        EXPECT_NEAR(2.0f * BarHeight, w->GetMinSize().y, 1e-6);
        EXPECT_STREQ("window", w->GetDefaultBrush());
        ASSERT_NE(nullptr, w->GetFormLayout());
        const bool bar = c.flags & zGuiClientWindow::TitleBar;
        const bool close = c.flags & zGuiClientWindow::CloseButton;
        const bool sizer = c.flags & zGuiClientWindow::Resizable;
        EXPECT_EQ(bar, nullptr != w->GetTitleBarButton());
        EXPECT_EQ(close, nullptr != w->GetCloseButton());
        EXPECT_EQ(sizer, nullptr != w->GetSizeButton());
        if (bar)
        {
            ExpectRect("title bar", w->GetTitleBarButton()->GetRect(), 0.0f, 0.0f, W, BarHeight);
            // No title was set, so the bar shows the default text.
            EXPECT_STREQ("NoTitle", w->GetTitleBarButton()->GetText());
            EXPECT_EQ((c.flags & zGuiClientWindow::Movable) != 0, w->GetTitleBarButton()->IsStickyMouse());
        }
        if (close)
        {
            // centred in a band as high as the title bar, whether there is one or not
            const float top = (BarHeight - SmallButton.y) * 0.5f;
            // The button's right edge keeps 0.005 from the window's: for W = 0.5 it reaches from
            // about 0.4799 to 0.495.
            ExpectRect("close button", w->GetCloseButton()->GetRect(), W - (SmallButton.x + 0.005f), top, W - 0.005f,
                       top + SmallButton.y);
        }
        if (sizer)
        {
            // Unlike the close button it has no margin and sits flush in the bottom right corner.
            ExpectRect("size button", w->GetSizeButton()->GetRect(), W - SmallButton.x, H - SmallButton.y, W, H);
            EXPECT_TRUE(w->GetSizeButton()->IsStickyMouse());
        }
        // The form layout gets what the bar and the size button leave, less the border. With all
        // flags it runs from 0.0202 + 0.03 = 0.0502 down to 0.4 - 0.0202 - 0.005 = 0.3748; with
        // the close button only, from 0.03 to 0.395.
        const float top = (bar ? BarHeight : 0.0f) + BorderTop;
        const float bottom = (sizer ? H - SmallButton.y : H) - BorderBottom;
        ExpectRect("form layout", w->GetFormLayout()->GetRect(), BorderLeft, top, W - BorderRight, bottom);
        w->Hide();
        // Hide removes the children and the window's references to them read as null; GetHead
        // confirms that no child is left in the tree. Code holding a child pointer from before
        // must not use it now.
        EXPECT_EQ(nullptr, w->GetFormLayout());
        EXPECT_EQ(nullptr, w->GetTitleBarButton());
        EXPECT_EQ(nullptr, w->GetHead());
        // Each pass makes its own window, so the old one is released here and w is not touched
        // again.
        w->Release();
    }
}

TEST_F(GuiClientWindowTest, DraggingMovesInsideTheScreenAndResizesBetweenTheMinimumAndTheEdges)
{
    zGuiClientWindow* w =
        this->NewClientWindow(zGuiClientWindow::AllFlags, rectangle(vector2(0.2f, 0.2f), vector2(0.7f, 0.6f)));
    // One drag from point to point and the window's rectangle afterwards. The cases build on each
    // other: each starts from the rectangle the one before it left, so they cannot be reordered.
    struct Case
    {
        const char* what;
        vector2 from, to;
        rectangle after;
    };
    const float minW = 5.0f * BarHeight, minH = 2.0f * BarHeight;
    // The first drag shifts both edges by 0.1. The second asks for 0.4 to the left, which would
    // put the left edge at -0.1; it stops at 0 and the width stays 0.5. The third would reach
    // 1.005 and stops at 1. The fourth would leave a width of 0.005 and stops at the minimum.
    const Case cases[] = {
        {"title bar to the right", vector2(0.3f, 0.21f), vector2(0.4f, 0.31f),
         rectangle(vector2(0.3f, 0.3f), vector2(0.8f, 0.7f))},
        {"title bar beyond the left edge", vector2(0.4f, 0.31f), vector2(0.0f, 0.31f),
         rectangle(vector2(0.0f, 0.3f), vector2(0.5f, 0.7f))},
        {"size button beyond the right and bottom edges", vector2(0.495f, 0.695f), vector2(1.0f, 1.0f),
         rectangle(vector2(0.0f, 0.3f), vector2(1.0f, 1.0f))},
        {"size button up to the left: the minimum size", vector2(0.995f, 0.995f), vector2(0.0f, 0.0f),
         rectangle(vector2(0.0f, 0.3f), vector2(minW, 0.3f + minH))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        this->Drag(c.from, c.to);
        // The release inside Drag must have ended both modes, otherwise the mouse move of the next
        // case would carry on this one.
        EXPECT_FALSE(w->IsMoving());
        EXPECT_FALSE(w->IsResizing());
        ExpectRect("window", w->GetRect(), c.after.lo.x, c.after.lo.y, c.after.hi.x, c.after.hi.y);
    }
    // the children followed: the size button sits in the new corner
    ExpectRect("size button", w->GetSizeButton()->GetRect(), minW - SmallButton.x, minH - SmallButton.y, minW, minH);

    // hidden while dragged: the title bar that would end the move is gone, so the move ends
    // with it and the window shown again stays put
    w->SetRect(rectangle(vector2(0.2f, 0.2f), vector2(0.7f, 0.6f)));
    // y = 0.21 lies inside the title bar, which covers 0.2 to about 0.2202.
    this->Mouse(zInputEvent::MouseMove, 0, 0.3f, 0.21f);
    this->Mouse(zInputEvent::ButtonDown, 0, 0.3f, 0.21f);
    this->Frame();
    // Asserted, not just expected: the rest says nothing about hiding during a move unless a move
    // is really under way.
    ASSERT_TRUE(w->IsMoving());
    w->Hide();
    w->Show();
    w->SetRect(rectangle(vector2(0.2f, 0.2f), vector2(0.7f, 0.6f)));
    this->gui->GetRootWindowPointer()->SetFocusWindow(w);
    // The mouse travels 0.2 to the right with the button still down. Had the move survived the
    // hiding, the window would follow and the rectangle below would differ.
    this->Mouse(zInputEvent::MouseMove, 0, 0.5f, 0.5f);
    this->Mouse(zInputEvent::ButtonUp, 0, 0.5f, 0.5f);
    this->Frame();
    EXPECT_FALSE(w->IsMoving());
    ExpectRect("window", w->GetRect(), 0.2f, 0.2f, 0.7f, 0.6f);

    // no longer movable: the sticky title bar stays as it was, but starts no move
    this->Run(std::string(w->GetFullName().Get()) + ".setmovable false");
    // Stickiness was given to the title bar when it was created, so switching the flag off does
    // not take it back. What stops the move is the window's own check of the flag.
    EXPECT_TRUE(w->GetTitleBarButton()->IsStickyMouse());
    w->SetRect(rectangle(vector2(0.2f, 0.2f), vector2(0.7f, 0.6f)));
    // The same drag as the first case above, which then moved the window by 0.1; now the rectangle
    // has to stay.
    this->Drag(vector2(0.3f, 0.21f), vector2(0.4f, 0.31f));
    ExpectRect("window", w->GetRect(), 0.2f, 0.2f, 0.7f, 0.6f);
}

TEST_F(GuiClientWindowTest, TheCloseButtonFadesTheWindowOutAndTheGuiReleasesIt)
{
    zGuiClientWindow* w =
        this->NewClientWindow(zGuiClientWindow::AllFlags, rectangle(vector2(0.2f, 0.2f), vector2(0.7f, 0.6f)));
    // The time originates as a float, and 0.2f widened to double is not the double 0.2; comparing
    // with a plain 0.2 would fail at this precision.
    EXPECT_DOUBLE_EQ(double(0.2f), w->GetFadeOutTime());
    // Copied into a string of its own because the window is gone by the end of the test. From then
    // on only the path is used, through Lookup, and not w.
    const std::string path = w->GetFullName().Get();
    const rectangle close = w->GetCloseButton()->GetScreenSpaceRect();
    const vector2 mid = close.midpoint();
    // Press and release at the same point: a click on the close button.
    this->Drag(mid, mid);
    EXPECT_TRUE(w->IsClosing());
    // The start of the fade is read from the window, so the later times are measured from the
    // moment that counts, not from when the test sent the click.
    const double closedAt = w->GetFadeOutStart();
    this->timeServer->SetTime(this->timeServer->GetTime() + 0.1);
    this->Frame();
    // 0.1 s is half of the fade-out time, so the window must still exist although it is closing.
    ASSERT_NE(nullptr, this->ks->Lookup(path.c_str()));
    // 0.25 s after the start the 0.2 s fade is over. Two frames are allowed for the release before
    // the path is looked up again.
    this->timeServer->SetTime(closedAt + 0.25);
    this->Frame();
    this->Frame();
    EXPECT_EQ(nullptr, this->ks->Lookup(path.c_str()));
}

TEST_F(GuiClientWindowTest, TitleAndFlagsFromScripts)
{
    // Made directly and not through NewClientWindow, which would set the flags: this test looks at
    // the defaults.
    auto* w = static_cast<zGuiClientWindow*>(this->gui->NewWindow("zguiclientwindow", false));
    const std::string path = w->GetFullName().Get();
    EXPECT_EQ("NoTitle", this->Run(path + ".gettitle"));
    ExpectRect("default", w->GetRect(), 0.1f, 0.1f, 0.6f, 0.6f);
    EXPECT_DOUBLE_EQ(double(0.2f), w->GetFadeInTime());
    struct Case
    {
        const char* set;
        const char* get;
    };
    // Each flag starts as true and is switched off through its script command. The title bar flag
    // is left alone, which the checks after Show rely on, since they need a title bar button.
    for (const Case& c : {Case{"setmovable", "ismovable"}, Case{"setresizable", "isresizable"},
                          Case{"setclosebutton", "hasclosebutton"}})
    {
        EXPECT_EQ("true", this->Run(path + "." + c.get)) << c.get;
        this->Run(path + "." + c.set + " false");
        EXPECT_EQ("false", this->Run(path + "." + c.get)) << c.get;
    }
    this->Run(path + ".settitle Tools");
    w->Show();
    EXPECT_STREQ("Tools", w->GetTitleBarButton()->GetText());
    // Before Show the title is only stored and reaches the button when it is created; now that the
    // button exists, setting the title has to update it too.
    this->Run(path + ".settitle Inventory");
    EXPECT_STREQ("Inventory", w->GetTitleBarButton()->GetText());
    EXPECT_EQ("Inventory", this->Run(path + ".gettitle"));
    w->SetTitle("");
    EXPECT_EQ(nullptr, w->GetTitle());
    EXPECT_FLOAT_EQ(BorderTop, w->GetWindowBorder().y);
}

TEST_F(GuiClientWindowTest, ShowingTwiceAndLayingOutBeforeTheFirstShowAreFatal)
{
    auto* w = static_cast<zGuiClientWindow*>(this->gui->NewWindow("zguiclientwindow", false));
    // The layout reaches for children that only Show creates, so calling it earlier hits an unset
    // reference.
    EXPECT_ENGINE_DEATH(w->UpdateLayout(rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f))),
                        "Null pointer access through zRef!");
    w->Show();
    // Show demands that the close button's reference is still unset. A second Show without a Hide
    // between would find the first one's button there. It goes through the script command here,
    // which must reach the same assertion.
    EXPECT_ENGINE_DEATH(this->Run(std::string(w->GetFullName().Get()) + ".show"),
                        testenv::AssertionRegex("!this->refCloseButton.isvalid()", "gui/zguiclientwindow.cc"));
    // without the flag the title bar's press starts no move
    w->SetMovable(false);
    // The event is handed to the window directly with the title bar as its sender, so the result
    // depends only on how OnEvent treats the flag and not on mouse handling.
    w->OnEvent(zGuiEvent(w->GetTitleBarButton(), zGuiEvent::ButtonDown));
    EXPECT_FALSE(w->IsMoving());
}

TEST_F(GuiClientWindowTest, AZeroSizedWindowIsLaidOutAndDrawn)
{
    zGuiClientWindow* w =
        this->NewClientWindow(zGuiClientWindow::AllFlags, rectangle(vector2(0.5f, 0.5f), vector2(0.5f, 0.5f)));
    // the frame's children hang outside it; nothing divides by its size
    ExpectRect("title bar", w->GetTitleBarButton()->GetRect(), 0.0f, 0.0f, 0.0f, BarHeight);
    // The sizes are not clamped: the right edge becomes 0 - 0.005 and lies left of the left edge,
    // and the bottom, about -0.0252, lies above the top. Code working with this rectangle has to
    // cope with negative width and height.
    ExpectRect("form layout", w->GetFormLayout()->GetRect(), BorderLeft, BarHeight + BorderTop, -BorderRight,
               -SmallButton.y - BorderBottom);
    // A click right on the point where the window sits, to send it through hit testing as well as
    // layout and drawing.
    this->Mouse(zInputEvent::ButtonDown, 0, 0.5f, 0.5f);
    this->Mouse(zInputEvent::ButtonUp, 0, 0.5f, 0.5f);
    this->Frame();
    this->RenderSettled();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    // The point is far from the window at (0.5, 0.5), so it must still show the black background.
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.2f, 0.2f), 0xff000000)) << std::hex << this->PixelAt(pixels, 0.2f, 0.2f);
}

TEST_F(GuiClientWindowTest, AWindowWithALabelTwoButtonsAndACheckButtonIsDrawnAndClicked)
{
    zGuiClientWindow* w =
        this->NewClientWindow(zGuiClientWindow::AllFlags, rectangle(vector2(0.2f, 0.2f), vector2(0.8f, 0.8f)));
    w->SetTitle("Tools");
    zGuiFormLayout* form = w->GetFormLayout();
    // New with a bare name creates the object below the current one, so the form layout is made
    // current to become the parent of all four widgets. PopCwd has to follow, or later objects
    // would land in the form too.
    this->ks->PushCwd(form);
    auto* label = static_cast<zGuiTextLabel*>(this->ks->New("zguitextlabel", "Label"));
    auto* ok = static_cast<zGuiTextButton*>(this->ks->New("zguitextbutton", "Ok"));
    auto* cancel = static_cast<zGuiTextButton*>(this->ks->New("zguitextbutton", "Cancel"));
    auto* check = static_cast<zGuiCheckButton*>(this->ks->New("zguicheckbutton", "Check"));
    this->ks->PopCwd();
    label->SetText("Settings");
    label->SetColor(vector4(0.0f, 0.0f, 0.0f, 1.0f));
    // Equal minimum and maximum height pin it to 0.05, while the width may be anything up to 1 and
    // is decided by the left and right attachments.
    label->SetMinSize(vector2(0.0f, 0.05f));
    label->SetMaxSize(vector2(1.0f, 0.05f));
    form->AttachForm(label, zGuiFormLayout::Top, 0.005f);
    form->AttachForm(label, zGuiFormLayout::Left, 0.005f);
    form->AttachForm(label, zGuiFormLayout::Right, 0.005f);
    // A label pointer is enough for all three, because the text button and the check button derive
    // from the label and the brushes are set through it.
    const struct
    {
        zGuiTextLabel* widget;
        const char* text;
    } buttons[] = {{ok, "OK"}, {cancel, "Cancel"}, {check, "Sound"}};
    for (const auto& b : buttons)
    {
        b.widget->SetText(b.text);
        b.widget->SetDefaultBrush("button_n");
        b.widget->SetPressedBrush("button_p");
        b.widget->SetHighlightBrush("button_h");
        b.widget->SetDisabledBrush("button_d");
        // Minimum equals maximum, so the size is fixed and one horizontal and one vertical
        // attachment are enough to place each button.
        b.widget->SetMinSize(vector2(0.15f, 0.05f));
        b.widget->SetMaxSize(vector2(0.15f, 0.05f));
    }
    form->AttachForm(ok, zGuiFormLayout::Right, 0.005f);
    form->AttachForm(ok, zGuiFormLayout::Bottom, 0.005f);
    form->AttachForm(cancel, zGuiFormLayout::Bottom, 0.005f);
    // Cancel takes its place from the OK button: its right side lies 0.005 to the left of it. The
    // check button hangs below the label in the same way.
    form->AttachWidget(cancel, zGuiFormLayout::Right, ok, 0.005f);
    form->AttachForm(check, zGuiFormLayout::Left, 0.005f);
    form->AttachWidget(check, zGuiFormLayout::Top, label, 0.005f);
    ok->SetCommand("incr ::ok");
    check->SetCommand("incr ::checked");
    // The counters are set to 0 before the first click, so they can be read even while no command
    // has run.
    this->Run("set ::ok 0; set ::checked 0");
    // the deriving window's last step: lay the content out
    w->UpdateLayout(w->GetRect());

    // a spot of a widget clear of its centred text
    auto Spot = [](zGuiWidget* widget) {
        // A tenth of the width in from the left edge at half height: for a button 0.15 wide that
        // is about 15 pixels, which shows the brush and not the text.
        const rectangle r = widget->GetScreenSpaceRect();
        return vector2(r.lo.x + 0.1f * r.width(), r.midpoint().y);
    };
    struct Step
    {
        const char* what;
        int type;          // the mouse event, at the OK button's middle (-1: none)
        uint32_t okColour; // the OK button's brush as drawn
        const char* oks;   // actions run
    };
    // The steps follow one another with the mouse state carried over. The count stays 0 through
    // the press and becomes 1 on the release, so the command belongs to the release over the
    // button.
    const Step steps[] = {
        {"idle, the mouse elsewhere", -1, 0xffc0c8d0, "0"},
        {"mouse over: highlight", zInputEvent::MouseMove, 0xffe0e8f0, "0"},
        {"pressed", zInputEvent::ButtonDown, 0xff909aa4, "0"},
        {"released: the action ran, highlighted again", zInputEvent::ButtonUp, 0xffe0e8f0, "1"},
    };
    const vector2 okMiddle = ok->GetScreenSpaceRect().midpoint();
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        if (s.type >= 0)
        {
            this->Mouse(s.type, 0, okMiddle.x, okMiddle.y);
        }
        this->Frame();
        // Drawn after the frame that handled the event, so the pixels read next show the state
        // this step caused.
        this->RenderSettled();
        const std::vector<uint32_t> pixels = this->ReadBackBuffer();
        const vector2 at = Spot(ok);
        EXPECT_TRUE(NearColor(this->PixelAt(pixels, at.x, at.y), s.okColour)) << std::hex << this->PixelAt(pixels, at.x, at.y);
        // Without a value, set only returns the variable, as a string, which is why the table
        // holds "0" and "1".
        EXPECT_EQ(s.oks, this->Run("set ::ok"));
    }

    // the check button stays pressed once clicked; the cancel button is disabled
    const vector2 checkMiddle = check->GetScreenSpaceRect().midpoint();
    this->Mouse(zInputEvent::MouseMove, 0, checkMiddle.x, checkMiddle.y);
    // Move, press and release are sent without a frame between them; the single Frame below has to
    // work through them in order and still count a click.
    this->Mouse(zInputEvent::ButtonDown, 0, checkMiddle.x, checkMiddle.y);
    this->Mouse(zInputEvent::ButtonUp, 0, checkMiddle.x, checkMiddle.y);
    // The mouse is parked outside the window, which ends at 0.8, so that the colours below show
    // the buttons' own states and not a highlight.
    this->Mouse(zInputEvent::MouseMove, 0, 0.9f, 0.9f);
    this->Frame();
    cancel->Disable();
    this->RenderSettled();
    EXPECT_EQ("1", this->Run("set ::checked"));
    EXPECT_TRUE(check->GetState());
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    struct Spotted
    {
        const char* what;
        vector2 at;
        uint32_t colour;
    };
    const rectangle window = w->GetScreenSpaceRect();
    const rectangle close = w->GetCloseButton()->GetScreenSpaceRect();
    const rectangle sizer = w->GetSizeButton()->GetScreenSpaceRect();
    // One picture serves all the spots. The check button that is on shows the same colour as the
    // OK button had while pressed, and the OK button is back to its idle colour.
    const Spotted spotted[] = {
        {"title bar, left of its text", vector2(window.lo.x + 0.02f, window.lo.y + 0.01f), 0xff3a5f8a},
        {"close button", close.midpoint(), 0xffb03030},
        {"size button", sizer.midpoint(), 0xff8090a0},
        {"window body", vector2(window.lo.x + 0.3f, window.lo.y + 0.3f), 0xffd8dce4},
        {"check button, on", Spot(check), 0xff909aa4},
        {"cancel button, disabled", Spot(cancel), 0xff9c9c9c},
        {"OK button, the mouse gone", Spot(ok), 0xffc0c8d0},
        {"outside", vector2(0.1f, 0.1f), 0xff000000},
    };
    for (const Spotted& s : spotted)
    {
        EXPECT_TRUE(NearColor(this->PixelAt(pixels, s.at.x, s.at.y), s.colour))
            << s.what << ": " << std::hex << this->PixelAt(pixels, s.at.x, s.at.y);
    }
    // the label's and the title's texts are there: pixels unlike their backgrounds
    auto Differing = [&](const rectangle& r, uint32_t background) {
        // Counts the pixels inside r that are not near the background. The loops start one pixel
        // in and stop before the far edge, so the neighbours' pixels do not count; the picture is
        // stored row by row, 1024 pixels each.
        int n = 0;
        for (int y = int(r.lo.y * 768.0f) + 1; y < int(r.hi.y * 768.0f); y++)
        {
            for (int x = int(r.lo.x * 1024.0f) + 1; x < int(r.hi.x * 1024.0f); x++)
            {
                n += NearColor(pixels[size_t(y * 1024 + x)], background, 24) ? 0 : 1;
            }
        }
        return n;
    };
    EXPECT_GT(Differing(label->GetScreenSpaceRect(), 0xffd8dce4), 20);
    const rectangle title = w->GetTitleBarButton()->GetScreenSpaceRect();
    // Cut off at the close button's left edge, as the button's own colour would otherwise be
    // counted as title text.
    EXPECT_GT(Differing(rectangle(title.lo, vector2(close.lo.x, title.hi.y)), 0xff3a5f8a), 20);
}

TEST_F(GuiClientWindowTest, ATextButtonsTextMovesByThePressedOffsetWhileHeld)
{
    zGuiClientWindow* w =
        this->NewClientWindow(zGuiClientWindow::AllFlags, rectangle(vector2(0.2f, 0.2f), vector2(0.8f, 0.8f)));
    this->ks->PushCwd(w->GetFormLayout());
    auto* button = static_cast<zGuiTextButton*>(this->ks->New("zguitextbutton", "Big"));
    this->ks->PopCwd();
    // Placed by hand and without attachments, relative to the form layout. No UpdateLayout
    // follows, so the rectangle stays as given.
    button->SetRect(rectangle(vector2(0.1f, 0.1f), vector2(0.4f, 0.2f)));
    button->SetDefaultBrush("button_n");
    // The same brush for all states: the background does not change when the button is pressed, so
    // a difference between two pictures comes from the text alone.
    button->SetPressedBrush("button_n");
    button->SetHighlightBrush("button_n");
    button->SetText("X");
    button->SetColor(vector4(0.0f, 0.0f, 0.0f, 1.0f));
    button->SetPressedOffset(vector2(0.02f, 0.02f));
    const rectangle r = button->GetScreenSpaceRect();
    // the first column and row of the button that hold dark text pixels
    auto TextCorner = [&]() {
        this->RenderSettled();
        const std::vector<uint32_t> pixels = this->ReadBackBuffer();
        // Starting values just beyond the picture. If no dark pixel is found they come back
        // unchanged, which the ASSERT_LT below catches before the positions are compared.
        int left = 1024, top = 768;
        for (int y = int(r.lo.y * 768.0f) + 1; y < int(r.hi.y * 768.0f); y++)
        {
            for (int x = int(r.lo.x * 1024.0f) + 1; x < int(r.hi.x * 1024.0f); x++)
            {
                // Tests the lowest byte of the colour: the idle brush has 0xd0 there and the black
                // text is close to 0, so 0x40 separates them clearly.
                if ((pixels[size_t(y * 1024 + x)] & 0xff) < 0x40)
                {
                    // Column and row are minimised separately, so the corner is that of the text's
                    // bounding box and need not be a dark pixel itself.
                    left = std::min(left, x);
                    top = std::min(top, y);
                }
            }
        }
        return std::make_pair(left, top);
    };
    const vector2 middle = r.midpoint();
    const auto idle = TextCorner();
    ASSERT_LT(idle.first, 1024);
    // The button is 0.3 wide, so 0.1 to the right of its middle is still 0.05 inside the edge.
    this->Mouse(zInputEvent::MouseMove, 0, middle.x + 0.1f, middle.y);
    this->Mouse(zInputEvent::ButtonDown, 0, middle.x + 0.1f, middle.y);
    this->Frame();
    ASSERT_TRUE(button->IsPressed());
    const auto held = TextCorner();
    // The offset of 0.02 is 20.48 pixels across and 15.36 down, so 20 and 15 are expected, with
    // one pixel allowed for rounding.
    EXPECT_NEAR(idle.first + 20, held.first, 1);
    EXPECT_NEAR(idle.second + 15, held.second, 1);
    this->Mouse(zInputEvent::ButtonUp, 0, middle.x + 0.1f, middle.y);
    this->Frame();
    // Compared exactly, unlike above: after the release the text has to be back on the very same
    // pixels.
    EXPECT_EQ(idle, TextCorner());
}
