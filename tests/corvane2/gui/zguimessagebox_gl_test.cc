// Message boxes with the sample skin at 1024 x 768: the layout per type and icon, the size from
// the background brush or the message, the answers as events and calls, the children released
// on hide, and a box drawn and read back from the device.
#include "dialogfixture.h"

#include "gui/zguiformlayout.h"
#include "gui/zguimessagebox.h"
#include "kernel/zmodule.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "textfixture.h"

using namespace guitest;

namespace
{
// the sample's "bgmessagebox" (256 x 96), "button_n" (64 x 16), "close_n" (16 x 16) and "window"
// (64 x 64), each cut half a texel inside its rectangle, on a 1024 x 768 GUI
const vector2 BoxSize(255.5f / 1024.0f, 95.5f / 768.0f);
const vector2 ButtonSize(63.5f / 1024.0f, 15.5f / 768.0f);
const vector2 IconSize(15.5f / 1024.0f, 15.5f / 768.0f);
const vector2 WindowBrushSize(63.5f / 1024.0f, 63.5f / 768.0f);

// a box that counts the calls of its answer hooks
class CountingMessageBox : public zGuiMessageBox
{
public:
    // Both overrides replace the base hook without calling it and differ only in the counter they
    // pass on, so a test can tell which answer arrived and how often.
    void OnOk() override { this->Answer(this->oks); }
    void OnCancel() override { this->Answer(this->cancels); }
    int oks = 0;
    int cancels = 0;
    // the hook releases the box, as a handler that tears its dialog down at once does
    bool releaseOnAnswer = false;

private:
    // The count is passed by reference and is itself a member of the box, so it lives no longer
    // than the box does.
    void Answer(int& count)
    {
        if (this->releaseOnAnswer)
        {
            // Release may destroy the box, and with it the counter behind the reference. The
            // return that follows keeps the increment from writing to freed memory, which also
            // means that a releasing box counts nothing.
            this->Release();
            return;
        }
        count++;
    }
};
}
// Registers the counting box under its own class name with the real message box as its parent. The
// init and new functions handed to AddModule below belong to this module name.
z_implement_class(ztestmessagebox, CountingMessageBox, "zguimessagebox", nullptr)
z_declare_module(ztesttextgfx)

namespace
{
// Tests that need the answer counters make their box with Open. The others create a plain
// "zguimessagebox" themselves, because they set a brush or auto size that must be in place before
// Show.
class GuiMessageBoxTest : public DialogGuiTest
{
protected:
    void AddTestModules() override
    {
        // Open creates its box by class name, so the kernel has to know the module before the
        // first call.
        this->ks->AddModule("ztestmessagebox", ztestmessagebox_init, ztestmessagebox_new);
    }

    // a box made the way callers make it: invisible, set up, then shown
    CountingMessageBox* Open(zGuiMessageBox::Type type, const char* icon = nullptr, const char* text = "Sure?")
    {
        // The cast is unchecked and holds only as long as the class name given here is the one
        // registered for CountingMessageBox.
        auto* box = static_cast<CountingMessageBox*>(this->gui->NewWindow("ztestmessagebox", false));
        box->SetText(text);
        box->SetType(type);
        // A null icon leaves the box without an icon button. Text, type and icon all come before
        // Show, because that is where the children are built from them.
        box->SetIconBrush(icon);
        box->Show();
        return box;
    }

    // The tolerance of 1e-5 is about a hundredth of a pixel on a GUI 1024 wide, so it absorbs
    // float rounding but not a shift of a whole pixel or half a texel.
    static void ExpectNear(const vector2& expected, const vector2& actual, const char* what)
    {
        EXPECT_NEAR(expected.x, actual.x, 1e-5f) << what;
        EXPECT_NEAR(expected.y, actual.y, 1e-5f) << what;
    }
};
}

TEST_F(GuiMessageBoxTest, AnOkBoxIsCentredOnTheScreenWithItsOnlyButtonCentredAtTheBottom)
{
    zGuiMessageBox* box = this->Open(zGuiMessageBox::Ok);
    const rectangle r = box->GetRect();
    // Half the box size to either side of the middle: horizontally 0.5 - 0.2495 / 2 is about 0.375
    // on the left and 0.625 on the right.
    ExpectNear(vector2(0.5f, 0.5f) - BoxSize * 0.5f, r.lo, "top-left");
    ExpectNear(vector2(0.5f, 0.5f) + BoxSize * 0.5f, r.hi, "bottom-right");
    EXPECT_STREQ("bgmessagebox", box->GetDefaultBrush());
    EXPECT_TRUE(box->IsMovable());
    EXPECT_FALSE(box->IsResizable());
    EXPECT_FALSE(box->HasCloseButton());

    ASSERT_TRUE(box->GetOkButton());
    EXPECT_FALSE(box->GetCancelButton());
    EXPECT_FALSE(box->GetIconButton());
    EXPECT_STREQ("Ok", box->GetOkButton()->GetText());
    const rectangle form = ScreenRect(box->GetFormLayout());
    const rectangle ok = ScreenRect(box->GetOkButton());
    EXPECT_NEAR(Middle(form).x, Middle(ok).x, 1e-5f);
    // Screen y grows downwards, so hi.y is the bottom edge and the button ends 0.005 above that of
    // the form.
    EXPECT_NEAR(form.hi.y - 0.005f, ok.hi.y, 1e-5f);
    ExpectNear(ButtonSize, ok.hi - ok.lo, "button size");
    // the message fills the form above the button
    const rectangle label = ScreenRect(box->GetTextLabel());
    EXPECT_STREQ("Sure?", box->GetTextLabel()->GetText());
    EXPECT_NEAR(form.lo.x, label.lo.x, 1e-5f);
    EXPECT_NEAR(form.lo.y, label.lo.y, 1e-5f);
    // The gap of 0.005 is kept at the right and towards the button only; at the left and top the
    // label touches the form.
    EXPECT_NEAR(form.hi.x - 0.005f, label.hi.x, 1e-5f);
    EXPECT_NEAR(ok.lo.y - 0.005f, label.hi.y, 1e-5f);
}

TEST_F(GuiMessageBoxTest, TheButtonsAndTheMessageArePlacedByTypeAndIcon)
{
    {
        SCOPED_TRACE("Ok and Cancel at the two bottom corners");
        zGuiMessageBox* box = this->Open(zGuiMessageBox::OkCancel);
        const rectangle form = ScreenRect(box->GetFormLayout());
        ASSERT_TRUE(box->GetCancelButton());
        EXPECT_STREQ("Cancel", box->GetCancelButton()->GetText());
        EXPECT_NEAR(form.lo.x + 0.005f, ScreenRect(box->GetOkButton()).lo.x, 1e-5f);
        EXPECT_NEAR(form.hi.x - 0.005f, ScreenRect(box->GetCancelButton()).hi.x, 1e-5f);
        EXPECT_NEAR(form.hi.y - 0.005f, ScreenRect(box->GetCancelButton()).hi.y, 1e-5f);
        // Each block hides its box before the next one opens, so that only one is on the screen at
        // a time.
        box->Hide();
    }
    {
        SCOPED_TRACE("the icon stands out of the form at the top left, Ok beside it");
        zGuiMessageBox* box = this->Open(zGuiMessageBox::Ok, "close_n");
        const rectangle form = ScreenRect(box->GetFormLayout());
        ASSERT_TRUE(box->GetIconButton());
        const rectangle icon = ScreenRect(box->GetIconButton());
        // The offset is subtracted from the form's corner, so the icon starts 0.007 further left
        // and 0.01 higher than the form, roughly 7 and 8 pixels at this display size.
        ExpectNear(form.lo - vector2(0.007f, 0.01f), icon.lo, "icon");
        ExpectNear(IconSize, icon.hi - icon.lo, "icon size");
        // The icon is a button that is disabled, which is why its picture is looked up as the
        // disabled brush.
        EXPECT_FALSE(box->GetIconButton()->IsEnabled());
        EXPECT_STREQ("close_n", box->GetIconButton()->GetDisabledBrush());
        // With an icon the single Ok button is no longer centred: it follows the icon's right edge
        // after the usual gap, while the message starts right at that edge.
        EXPECT_NEAR(icon.hi.x + 0.005f, ScreenRect(box->GetOkButton()).lo.x, 1e-5f);
        EXPECT_NEAR(icon.hi.x, ScreenRect(box->GetTextLabel()).lo.x, 1e-5f);
        box->Hide();
    }
    {
        SCOPED_TRACE("without buttons the message fills the form but for the gaps");
        zGuiMessageBox* box = this->Open(zGuiMessageBox::NoButtons);
        EXPECT_FALSE(box->GetOkButton());
        EXPECT_FALSE(box->GetCancelButton());
        const rectangle form = ScreenRect(box->GetFormLayout());
        const rectangle label = ScreenRect(box->GetTextLabel());
        ExpectNear(form.lo, label.lo, "label top-left");
        ExpectNear(form.hi - vector2(0.005f, 0.005f), label.hi, "label bottom-right");
        box->Hide();
    }
}

TEST_F(GuiMessageBoxTest, TheSizeComesFromTheBackgroundBrushUnlessALongMessageAsksForMore)
{
    {
        SCOPED_TRACE("a brush set before keeps its size");
        // Created directly and not through Open, since the brush has to be set before Show, which
        // otherwise settles on "bgmessagebox".
        auto* box = static_cast<zGuiMessageBox*>(this->gui->NewWindow("zguimessagebox", false));
        box->SetDefaultBrush("window");
        box->Show();
        EXPECT_STREQ("window", box->GetDefaultBrush());
        ExpectNear(WindowBrushSize, box->GetRect().hi - box->GetRect().lo, "size");
        // Minimum and maximum both equal the brush size, which pins the box to exactly that size.
        ExpectNear(WindowBrushSize, box->GetMinSize(), "min size");
        ExpectNear(WindowBrushSize, box->GetMaxSize(), "max size");
        box->Hide();
    }
    {
        SCOPED_TRACE("a message wider than the brush widens the box to 1.2 times its extent");
        const std::string text(120, 'W');
        auto* box = static_cast<zGuiMessageBox*>(this->gui->NewWindow("zguimessagebox", false));
        box->SetText(text.c_str());
        box->SetAutoSize(true);
        box->Show();
        // The extent has to be read while the box is shown, because Hide releases the label.
        const vector2 extent = box->GetTextLabel()->GetTextExtent();
        // These two checks guard the case itself: the text must be too wide for the brush but not
        // too high, or the expected size below, with a widened x and the brush's own y, would not
        // apply.
        ASSERT_GT(extent.x * 1.2f, BoxSize.x);
        ASSERT_LT(extent.y * 1.2f, BoxSize.y);
        ExpectNear(vector2(extent.x * 1.2f, BoxSize.y), box->GetRect().hi - box->GetRect().lo, "size");
        EXPECT_NEAR(0.5f, Middle(box->GetRect()).x, 1e-5f);
        box->Hide();
    }
    {
        SCOPED_TRACE("without auto size the same message leaves the brush's size");
        const std::string text(120, 'W');
        auto* box = static_cast<zGuiMessageBox*>(this->gui->NewWindow("zguimessagebox", false));
        box->SetText(text.c_str());
        // Auto size is not switched on here, so the length of the message has no say in the size.
        box->Show();
        ExpectNear(BoxSize, box->GetRect().hi - box->GetRect().lo, "size");
        box->Hide();
    }
}

TEST_F(GuiMessageBoxTest, OkAndCancelCloseTheBoxCallTheirHookAndPostTheAnswer)
{
    const struct
    {
        bool ok;
        const char* event;
    } cases[] = {{true, "DialogOk"}, {false, "DialogCancel"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.event);
        CountingMessageBox* box = this->Open(zGuiMessageBox::OkCancel);
        // The name is copied because it is needed for the lookup at the end, when the box has
        // already been released.
        const std::string name = box->GetName();
        this->Frame();
        // The result is dropped on purpose: events from opening the box must not mix with those of
        // the click.
        this->TakeEvents();
        zGuiWidget* button = c.ok ? box->GetOkButton() : box->GetCancelButton();
        this->Click(0, Middle(ScreenRect(button)));
        // The click only starts the closing, so the box still exists here and its counters can be
        // read.
        EXPECT_TRUE(box->IsClosing());
        EXPECT_EQ(c.ok ? 1 : 0, box->oks);
        EXPECT_EQ(c.ok ? 0 : 1, box->cancels);
        int answers = 0;
        for (const std::string& e : this->TakeEvents())
        {
            // An answer event is the event name, a space and the name of the box, so answers of
            // other boxes do not count.
            if (e == std::string(c.event) + " " + name)
            {
                answers++;
            }
            // The opposite answer must not turn up among the events either; a box that posted both
            // would still pass the count below.
            EXPECT_NE(std::string(c.ok ? "DialogCancel " : "DialogOk ") + name, e);
        }
        EXPECT_EQ(1, answers);
        // the fade-out ends, the GUI server hides and releases it
        this->Settle();
        // The pointer may no longer be used at this point, so the box is looked up by name under
        // the root window.
        EXPECT_FALSE(this->gui->GetRootWindowPointer()->Find(name.c_str()));
    }
}

TEST_F(GuiMessageBoxTest, HidingReleasesEveryChildAndShowingBuildsThemAgain)
{
    zGuiMessageBox* box = this->Open(zGuiMessageBox::OkCancel, "close_n");
    box->Hide();
    EXPECT_FALSE(box->GetTextLabel());
    EXPECT_FALSE(box->GetOkButton());
    EXPECT_FALSE(box->GetCancelButton());
    EXPECT_FALSE(box->GetIconButton());
    EXPECT_FALSE(box->GetFormLayout());
    // No label exists at this moment, so the box has to keep the text itself and hand it to the
    // label built by the next Show. The icon is not set again, yet its button returns, so the
    // brush name outlasts the hiding too.
    box->SetText("Again?");
    box->Show();
    ASSERT_TRUE(box->GetTextLabel());
    EXPECT_STREQ("Again?", box->GetTextLabel()->GetText());
    EXPECT_TRUE(box->GetIconButton());
}

TEST_F(GuiMessageBoxTest, AChildKeptAliveByAnotherHolderIsFatalOnHide)
{
    zGuiMessageBox* box = this->Open(zGuiMessageBox::OkCancel);
    // a second holder would keep an invisible button in the tree
    box->GetCancelButton()->AddRef();
    EXPECT_ENGINE_DEATH(box->Hide(),
                        testenv::AssertionRegex("!this->refCancelButton.isvalid()", "gui/zguimessagebox.cc"));
}

TEST_F(GuiMessageBoxTest, ABoxIsDrawnWithItsBackgroundAndButtons)
{
    // The message is empty so that no glyphs can cover the background pixel sampled below.
    zGuiMessageBox* box = this->Open(zGuiMessageBox::OkCancel, nullptr, "");
    this->RenderFrame();
    // A second passes between the two frames, so the pixels come from a box that has been open for
    // a while and not from its first frame.
    this->timeServer->SetTime(this->timeServer->GetTime() + 1.0);
    this->RenderFrame();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    const rectangle form = ScreenRect(box->GetFormLayout());
    // the sample's message box background and "button_n" on the dialogs' and skin's sheets
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, form.lo.x + 0.01f, form.lo.y + 0.01f), 0xffd8dce4))
        << std::hex << this->PixelAt(pixels, form.lo.x + 0.01f, form.lo.y + 0.01f);
    for (zGuiWidget* button :
         {static_cast<zGuiWidget*>(box->GetOkButton()), static_cast<zGuiWidget*>(box->GetCancelButton())})
    {
        const rectangle r = ScreenRect(button);
        // near the left edge, clear of the centred text
        const uint32_t p = this->PixelAt(pixels, r.lo.x + 0.003f, Middle(r).y);
        EXPECT_TRUE(NearColor(p, 0xffc0c8d0)) << button->GetName() << " " << std::hex << p;
    }
    // outside the box the screen stays clear
    EXPECT_FALSE(NearColor(this->PixelAt(pixels, 0.05f, 0.05f), 0xffd8dce4));
}

namespace
{
// Text measured by a fixed rule (0.01 wide per character, 0.025 high) on a 512 x 384 GUI, where
// a brush of the dialogs' sheet can be 0.3 x 0.2 of the screen.
class GuiMessageBoxAutoSizeTest : public GuiMessageBoxTest
{
protected:
    const char* GfxClass() const override { return "ztesttextgfx"; }
    void AddTestModules() override
    {
        // The base call keeps "ztestmessagebox" registered for this fixture as well.
        GuiMessageBoxTest::AddTestModules();
        this->ks->AddModule("ztesttextgfx", ztesttextgfx_init, ztesttextgfx_new);
    }
    void SetUp() override
    {
        GuiMessageBoxTest::SetUp();
        // The display size is set before the brush is used, because the same texels cover a
        // different share of the screen on another size.
        this->gui->SetDisplaySize(512, 384);
        // half a texel more than the size, which the brush loses at its left and top edges
        this->gui->GetSkin()->AddBrush("box30x20", "dialogs", vector2(0.0f, 0.0f),
                                       vector2(0.3f * 512.0f + 0.5f, 0.2f * 384.0f + 0.5f),
                                       vector4(1.0f, 1.0f, 1.0f, 1.0f));
    }
};
}

TEST_F(GuiMessageBoxAutoSizeTest, TheMessageWidensTheBoxWhereItsExtentExceedsTheBrush)
{
    // Proves the fixture before the cases rely on it: the brush is 154.1 x 77.3 texels, loses half
    // a texel each way, and 153.6 / 512 gives 0.3 while 76.8 / 384 gives 0.2.
    const vector2 brush = this->gui->ComputeScreenSpaceBrushSize("box30x20");
    ASSERT_NEAR(0.3f, brush.x, 1e-5f);
    ASSERT_NEAR(0.2f, brush.y, 1e-5f);
    const struct
    {
        int chars;
        vector2 size;
    } cases[] = {
        // an extent of (0.5, 0.025): 1.2 times its width is more than the brush's, its height not
        {50, vector2(0.6f, 0.2f)},
        {20, vector2(0.3f, 0.2f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chars);
        const std::string text(size_t(c.chars), 'x');
        auto* box = static_cast<zGuiMessageBox*>(this->gui->NewWindow("zguimessagebox", false));
        box->SetDefaultBrush("box30x20");
        box->SetText(text.c_str());
        box->SetAutoSize(true);
        box->Show();
        const rectangle r = box->GetRect();
        ExpectNear(c.size, r.hi - r.lo, "size");
        // Centring uses the final size, not the brush's: the box of 0.6 x 0.2 starts at (0.2,
        // 0.4).
        ExpectNear(vector2(0.5f, 0.5f) - c.size * 0.5f, r.lo, "centred");
        box->Hide();
        box->Release();
    }
}

TEST_F(GuiMessageBoxTest, AnAnswerHookThatReleasesTheBoxEndsTheAnswerThere)
{
    for (bool ok : {true, false})
    {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        CountingMessageBox* box = this->Open(zGuiMessageBox::OkCancel);
        const std::string name = box->GetName();
        this->Frame();
        this->TakeEvents();
        // Set only after the opening frame and just before the click, so the one answer this click
        // causes is the one that releases the box.
        box->releaseOnAnswer = true;
        // The reference has to be taken while the box is alive. It turns invalid when the box is
        // destroyed, whereas the plain pointer would dangle and could not be asked.
        const zRef<zGuiMessageBox> refBox(box);
        this->Click(0, Middle(ScreenRect(ok ? box->GetOkButton() : box->GetCancelButton())));
        EXPECT_FALSE(refBox.isvalid());
        for (const std::string& e : this->TakeEvents())
        {
            // The answer is posted after the hook in the normal case, so a box that went on after
            // its own release would show up here as an event with its name.
            EXPECT_NE("DialogOk " + name, e) << "no answer is posted from the released box";
            EXPECT_NE("DialogCancel " + name, e) << "no answer is posted from the released box";
        }
        // Lets the GUI finish with the first box before the second round opens another.
        this->Settle();
    }
}
