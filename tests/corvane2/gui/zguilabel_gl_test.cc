// Labels on a device: the brush a label chooses, its text where its alignment puts it, texts
// and rectangles that are no good drawn without harm, the slide's colour, the tooltip's fade
// and the mouse cursor drawn by the GUI.
#include "guifixture.h"

#include "gui/zguilabel.h"
#include "gui/zguimousecursor.h"
#include "gui/zguislide.h"
#include "gui/zguitextlabel.h"
#include "gui/zguitooltip.h"
#include "input/zinputevent.h"

using namespace guitest;

namespace
{
class LabelRenderTest : public GuiGlTest
{
protected:
    void SetUp() override
    {
        GuiGlTest::SetUp();
        this->WriteTexture("skin.dds", 64, 16, RedPixel, {{16, 0, 16, 16, GreenPixel}, {32, 0, 16, 16, BluePixel}});
        this->OpenGui();
        zGuiSkin* skin = this->gui->NewSkin("user");
        skin->SetTexturePrefix("textures:");
        const vector4 one(1.0f, 1.0f, 1.0f, 1.0f);
        skin->AddBrush("red", "skin.dds", vector2(0.0f, 0.0f), vector2(16.0f, 16.0f), one);
        skin->AddBrush("green", "skin.dds", vector2(16.0f, 0.0f), vector2(16.0f, 16.0f), one);
        skin->AddBrush("blue", "skin.dds", vector2(32.0f, 0.0f), vector2(16.0f, 16.0f), one);
        skin->AddBrush("wide", "skin.dds", vector2(0.0f, 0.0f), vector2(32.0f, 8.0f), one);
        this->gui->SetSkin(skin);
        this->window = this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
    }

    // the number of pixels in the part of the frame that are not black
    int Lit(const std::vector<uint32_t>& pixels, float x0, float y0, float x1, float y1) const
    {
        int lit = 0;
        for (int y = int(y0 * Height); y < int(y1 * Height); y++)
        {
            for (int x = int(x0 * Width); x < int(x1 * Width); x++)
            {
                lit += NearColor(pixels[size_t(y * Width + x)], BlackPixel, 40) ? 0 : 1;
            }
        }
        return lit;
    }

    zGuiWindow* window = nullptr;
};
}

TEST_F(LabelRenderTest, TheLabelDrawsItsDisabledBlinkingOrDefaultBrush)
{
    zGuiLabel* label = static_cast<zGuiLabel*>(
        this->NewWidget(this->window, "lbl", rectangle(vector2(0.25f, 0.25f), vector2(0.75f, 0.75f)), "zguilabel"));
    label->SetDefaultBrush("red");
    label->SetHighlightBrush("green");
    label->SetDisabledBrush("blue");
    const struct
    {
        bool enabled;
        bool blinking;
        double rate;
        double time;
        uint32_t expected;
    } cases[] = {
        {true, false, 1.0, 100.75, RedPixel},
        // the highlight brush in the second half of each blink period of GUI time
        {true, true, 1.0, 100.25, RedPixel},
        {true, true, 1.0, 100.75, GreenPixel},
        {true, true, 2.0, 100.75, RedPixel},
        {true, true, 2.0, 101.5, GreenPixel},
        {false, true, 1.0, 100.75, BluePixel},
        {false, false, 1.0, 100.25, BluePixel},
    };
    for (const auto& c : cases)
    {
        if (c.enabled)
        {
            label->Enable();
        }
        else
        {
            label->Disable();
        }
        label->SetBlinkRate(c.rate);
        label->SetBlinking(c.blinking, 0.0);
        this->gui->SetTime(c.time);
        this->RenderFrame();
        const std::vector<uint32_t> pixels = this->ReadBackBuffer();
        EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.5f, 0.5f), c.expected))
            << "enabled " << c.enabled << " blinking " << c.blinking << " time " << c.time << ": " << std::hex
            << this->PixelAt(pixels, 0.5f, 0.5f);
        // nothing outside the label
        EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.1f, 0.1f), BlackPixel));
    }
}

TEST_F(LabelRenderTest, TheTextLiesWhereItsAlignmentPutsIt)
{
    zGuiTextLabel* label = static_cast<zGuiTextLabel*>(this->NewWidget(
        this->window, "lbl", rectangle(vector2(0.0f, 0.25f), vector2(1.0f, 0.75f)), "zguitextlabel"));
    label->SetText("Hi");
    const struct
    {
        const char* align;
        bool left;
        bool right;
    } cases[] = {{"left", true, false}, {"right", false, true}, {"center", true, true}};
    for (const auto& c : cases)
    {
        this->Run(std::string(label->GetFullName().Get()) + ".setalignment " + c.align);
        this->RenderFrame();
        const std::vector<uint32_t> pixels = this->ReadBackBuffer();
        EXPECT_EQ(c.left, this->Lit(pixels, 0.0f, 0.0f, 0.45f, 1.0f) > 0) << c.align;
        EXPECT_EQ(c.right, this->Lit(pixels, 0.55f, 0.0f, 1.0f, 1.0f) > 0) << c.align;
        // vertically centred: nothing in the top or bottom fifth
        EXPECT_EQ(0, this->Lit(pixels, 0.0f, 0.0f, 1.0f, 0.2f)) << c.align;
        EXPECT_EQ(0, this->Lit(pixels, 0.0f, 0.8f, 1.0f, 1.0f)) << c.align;
    }
}

TEST_F(LabelRenderTest, BadTextsAndRectanglesAreDrawnWithoutHarm)
{
    const struct
    {
        const char* text;
        rectangle rect;
        bool wordBreak;
    } cases[] = {
        // bytes that are no UTF-8: drawn as the 8-bit characters they stand for
        {"\xff\xfe\xc3 M\xfc", rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 0.5f)), false},
        {"", rectangle(vector2(0.0f, 0.5f), vector2(1.0f, 0.6f)), false},
        {"zero", rectangle(vector2(0.5f, 0.6f), vector2(0.5f, 0.6f)), true},
        // the border is wider than the rectangle: the text rectangle turns inside out
        {"many words that will not fit", rectangle(vector2(0.6f, 0.7f), vector2(0.602f, 0.71f)), true},
        {"\xe2\x82", rectangle(vector2(0.0f, 0.9f), vector2(0.1f, 0.9f)), false},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        zGuiTextLabel* label = static_cast<zGuiTextLabel*>(
            this->NewWidget(this->window, ("bad" + std::to_string(n++)).c_str(), c.rect, "zguitextlabel"));
        label->SetText(c.text);
        label->SetWordBreak(c.wordBreak);
        label->SetDefaultBrush("red");
    }
    this->RenderFrame();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    EXPECT_GT(this->Lit(pixels, 0.0f, 0.0f, 1.0f, 0.5f), 0);
}

TEST_F(LabelRenderTest, TheSlideDrawsItsBrushInTheColourGivenIt)
{
    zGuiSlide* slide = static_cast<zGuiSlide*>(
        this->NewWidget(this->window, "slide", rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)), "zguislide"));
    slide->SetDefaultBrush("red");
    ASSERT_TRUE(slide->SetBrushColor(vector4(0.5f, 1.0f, 1.0f, 1.0f)));
    this->RenderFrame();
    std::vector<uint32_t> pixels = this->ReadBackBuffer();
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.5f, 0.5f), 0xff800000, 4)) << std::hex << this->PixelAt(pixels, 0.5f, 0.5f);
}

TEST_F(LabelRenderTest, TheTooltipBoxFadesInAndTheGlobalColourComesBack)
{
    zGuiToolTip* tip = static_cast<zGuiToolTip*>(this->ks->New("zguitooltip", "/res/gui/Tooltip"));
    tip->SetDefaultBrush("red");
    // a window drawn after the tooltip would show a changed global colour
    this->window->Hide();
    this->gui->ShowToolTip("", vector4());
    this->Mouse(zInputEvent::MouseMove, 0, 0.1f, 0.1f);
    this->Frame();
    const struct
    {
        double time;
        uint32_t expected;
    } cases[] = {{100.0, BlackPixel}, {100.075, 0xff800000}, {100.15, RedPixel}};
    for (const auto& c : cases)
    {
        this->timeServer->SetTime(c.time);
        // the text is transparent: only the box shows
        this->gui->ShowToolTip("Tip", vector4(1.0f, 1.0f, 1.0f, 0.0f));
        this->RenderFrame();
        const std::vector<uint32_t> pixels = this->ReadBackBuffer();
        const rectangle& r = tip->GetRect();
        const uint32_t pixel = this->PixelAt(pixels, r.lo.x + 1.5f / Width, r.lo.y + 1.5f / Height);
        EXPECT_TRUE(NearColor(pixel, c.expected, 4)) << c.time << ": " << std::hex << pixel;
        EXPECT_TRUE(this->gui->GetGlobalColor().isequal(vector4(1.0f, 1.0f, 1.0f, 1.0f), 0.0f));
    }
}

TEST_F(LabelRenderTest, TheCursorIsDrawnOpaqueSizedByItsBrushAndAsALabel)
{
    zGuiMouseCursor* cursor =
        static_cast<zGuiMouseCursor*>(this->ks->New("zguimousecursor", "/res/gui/GuiMouseCursor"));
    cursor->Hide();
    this->window->Hide();
    // brush sizes for this small display
    this->gui->SetDisplaySize(Width, Height);
    this->Mouse(zInputEvent::MouseMove, 0, 0.5f, 0.5f);
    this->Frame();
    cursor->SetBrush("red");

    // the size follows the brush: 16 x 16 pixels, then 32 x 8
    const vector2 pixel(1.0f / Width, 1.0f / Height);
    EXPECT_NEAR(15.5f * pixel.x, cursor->GetSize().x, 1e-6f);
    cursor->SetBrush("wide");
    EXPECT_NEAR(31.5f * pixel.x, cursor->GetSize().x, 1e-6f);
    EXPECT_NEAR(7.5f * pixel.y, cursor->GetSize().y, 1e-6f);
    cursor->SetBrush("red");
    cursor->SetDisabledBrush("blue");

    // only the GUI's own cursor mode draws it; then opaque while the GUI fades, and the
    // GUI's colour comes back
    const vector4 faded(1.0f, 1.0f, 1.0f, 0.25f);
    this->gui->SetGlobalColor(faded);
    const struct
    {
        zGfxServer2::CursorVisibility mode;
        uint32_t expected;
    } modes[] = {
        {zGfxServer2::None, BlackPixel}, {zGfxServer2::System, BlackPixel}, {zGfxServer2::Custom, BlackPixel},
        {zGfxServer2::Gui, RedPixel},
    };
    std::vector<uint32_t> pixels;
    for (const auto& m : modes)
    {
        this->gfx->SetCursorVisibility(m.mode);
        this->RenderFrame();
        pixels = this->ReadBackBuffer();
        EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.5f + pixel.x, 0.5f + pixel.y), m.expected))
            << "mode " << int(m.mode) << ": " << std::hex << this->PixelAt(pixels, 0.5f + pixel.x, 0.5f + pixel.y);
        EXPECT_TRUE(this->gui->GetGlobalColor().isequal(faded, 0.0f));
    }

    // a disabled cursor shows its disabled brush as any label does
    cursor->Disable();
    this->RenderFrame();
    pixels = this->ReadBackBuffer();
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.5f + pixel.x, 0.5f + pixel.y), BluePixel));

    // the tooltip keeps one drawn cursor height clear of the mouse
    this->Mouse(zInputEvent::MouseMove, 0, 0.1f, 0.1f);
    this->Frame();
    zGuiToolTip* tip = static_cast<zGuiToolTip*>(this->ks->New("zguitooltip", "/res/gui/Tooltip"));
    this->gui->ShowToolTip("", vector4());
    this->gui->ShowToolTip("Tip", vector4(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_NEAR(0.1f + cursor->GetSize().y, tip->GetRect().lo.y, 1e-6f);
}
