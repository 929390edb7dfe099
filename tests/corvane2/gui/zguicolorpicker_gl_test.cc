// Colour pickers and colour labels with the sample skin at 1024 x 768: the hues round the
// hexagon, the intensity, the corners of the rectangle that lie outside it, dragging, and
// both widgets drawn and read back from the device.
#include "dialogfixture.h"

#include "gui/zguicolorlabel.h"
#include "gui/zguicolorpicker.h"

using namespace guitest;

namespace
{
// The picker covers 0.2 to 0.6 of the screen each way, inside a window that fills the screen. The
// tests call its mouse methods directly and check the colour and the events that follow.
class GuiColorPickerTest : public DialogGuiTest
{
protected:
    void SetUp() override
    {
        DialogGuiTest::SetUp();
        this->window = this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
        this->picker = static_cast<zGuiColorPicker*>(
            this->NewWidget(this->window, "picker", rectangle(vector2(0.2f, 0.2f), vector2(0.6f, 0.6f)),
                            "zguicolorpicker"));
        this->picker->OnShow();
        this->TakeEvents();
    }

    // a point of the picker by its place in the field (0 .. 1 each way)
    vector2 At(float u, float v) const
    {
        // Repeats the origin and size of the rectangle given in SetUp, so the two must change
        // together. For example u = 0.5 gives 0.4, the middle of the picker.
        return vector2(0.2f + 0.4f * u, 0.2f + 0.4f * v);
    }

    // Empties the event list as it counts, so each call covers only what happened since the one
    // before. The string ends in the name the widget was given in SetUp.
    int SliderEvents()
    {
        int n = 0;
        for (const std::string& e : this->TakeEvents())
        {
            n += e == "SliderChanged picker" ? 1 : 0;
        }
        return n;
    }

    zGuiWindow* window = nullptr;
    zGuiColorPicker* picker = nullptr;
};
}

TEST_F(GuiColorPickerTest, TheHexagonRunsFromWhiteInTheMiddleToThePureHuesAtItsCorners)
{
    EXPECT_STREQ("colorhex", this->picker->GetDefaultBrush());
    const vector2 hex = this->gui->ComputeScreenSpaceBrushSize("colorhex");
    // The smallest and the largest size both come from the brush; one axis of each is compared.
    EXPECT_FLOAT_EQ(hex.x, this->picker->GetMinSize().x);
    EXPECT_FLOAT_EQ(hex.y, this->picker->GetMaxSize().y);
    // The hexagon has flat sides at the top and bottom. Two corners lie at mid height on the left
    // and right edges, and the other four at a quarter and three quarters of the width.
    const struct
    {
        float u, v;
        vector4 color;
        const char* what;
        // the corners on the flat sides are a click inside them, so a little off the pure hue
        float tolerance;
    } cases[] = {
        {0.5f, 0.5f, vector4(1, 1, 1, 1), "centre: white", 1e-4f},
        {0.99f, 0.5f, vector4(1, 0, 0, 1), "right corner: red", 1e-4f},
        {0.01f, 0.5f, vector4(0, 1, 1, 1), "left corner: cyan", 1e-4f},
        {0.75f, 0.01f, vector4(1, 1, 0, 1), "upper right corner: yellow", 0.02f},
        {0.25f, 0.01f, vector4(0, 1, 0, 1), "upper left corner: green", 0.02f},
        {0.25f, 0.99f, vector4(0, 0, 1, 1), "lower left corner: blue", 0.02f},
        {0.75f, 0.99f, vector4(1, 0, 1, 1), "lower right corner: magenta", 0.02f},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(this->picker->OnButtonDown(this->At(c.u, c.v))) << c.what;
        ExpectColor(c.color, this->picker->GetColor(), c.what, c.tolerance);
        // Ends the drag, so that the next case starts with a fresh press.
        this->picker->OnButtonUp(this->At(c.u, c.v));
    }
}

TEST_F(GuiColorPickerTest, PickedColoursAreScaledByTheIntensityAndTakeTheAlpha)
{
    this->picker->SetIntensity(0.5f);
    this->picker->SetAlpha(0.25f);
    this->picker->OnButtonDown(this->At(0.5f, 0.5f));
    // White in the middle times 0.5 gives 0.5 in each channel. The alpha is taken as set, not
    // multiplied by the intensity.
    ExpectColor(vector4(0.5f, 0.5f, 0.5f, 0.25f), this->picker->GetColor(), "centre");
    // The button has not been released since the press in the centre, so this move is part of a
    // drag and picks a colour.
    this->picker->OnMouseMoved(this->At(0.99f, 0.5f));
    ExpectColor(vector4(0.5f, 0.0f, 0.0f, 0.25f), this->picker->GetColor(), "right corner");
}

TEST_F(GuiColorPickerTest, TheCornersOfTheRectangleOutsideTheHexagonAreNotPartOfIt)
{
    for (const vector2& uv :
         {vector2(0.02f, 0.02f), vector2(0.98f, 0.02f), vector2(0.02f, 0.98f), vector2(0.98f, 0.98f)})
    {
        SCOPED_TRACE(std::to_string(uv.x) + "," + std::to_string(uv.y));
        EXPECT_FALSE(this->picker->Inside(this->At(uv.x, uv.y)));
        EXPECT_FALSE(this->picker->OnButtonDown(this->At(uv.x, uv.y)));
        EXPECT_FALSE(this->picker->IsDragging());
        // White is the colour the picker starts with, so a refused press must leave it as it was.
        ExpectColor(vector4(1, 1, 1, 1), this->picker->GetColor(), "unchanged");
    }
    EXPECT_EQ(0, this->SliderEvents());
    // The middle of the flat top side belongs to the hexagon, although the same height near the
    // rectangle's corners does not.
    EXPECT_TRUE(this->picker->Inside(this->At(0.5f, 0.02f)));
    // This is a screen position, not a place in the field: x = 0.1 lies left of the picker's edge
    // at 0.2.
    EXPECT_FALSE(this->picker->Inside(vector2(0.1f, 0.4f)));
    this->picker->Hide();
    // Even the centre stops counting as inside once the picker is hidden.
    EXPECT_FALSE(this->picker->Inside(this->At(0.5f, 0.5f)));
}

TEST_F(GuiColorPickerTest, DraggingReportsEachNewColourAndTheReleaseEndsIt)
{
    EXPECT_TRUE(this->picker->OnButtonDown(this->At(0.5f, 0.5f)));
    EXPECT_TRUE(this->picker->IsDragging());
    EXPECT_EQ(1, this->SliderEvents());
    this->picker->OnMouseMoved(this->At(0.99f, 0.5f));
    EXPECT_EQ(1, this->SliderEvents());
    ExpectColor(vector4(1, 0, 0, 1), this->picker->GetColor(), "dragged to red");
    // outside the hexagon the drag goes on without picking
    this->picker->OnMouseMoved(this->At(0.02f, 0.02f));
    EXPECT_EQ(0, this->SliderEvents());
    // The release picks a last colour where it happens but posts no event for it. A listener that
    // goes by SliderChanged alone does not hear of this final colour.
    EXPECT_TRUE(this->picker->OnButtonUp(this->At(0.01f, 0.5f)));
    EXPECT_FALSE(this->picker->IsDragging());
    ExpectColor(vector4(0, 1, 1, 1), this->picker->GetColor(), "released on cyan");
    EXPECT_EQ(0, this->SliderEvents());
    this->picker->OnMouseMoved(this->At(0.5f, 0.5f));
    EXPECT_EQ(0, this->SliderEvents());
    // No drag is under way and the point is outside the hexagon, so the release is not taken.
    EXPECT_FALSE(this->picker->OnButtonUp(this->At(0.02f, 0.02f)));
}

TEST_F(GuiColorPickerTest, ThePickerIsDrawnAtItsIntensityAndALabelInItsColour)
{
    this->picker->SetIntensity(0.5f);
    auto* label = static_cast<zGuiColorLabel*>(this->NewWidget(
        this->window, "label", rectangle(vector2(0.7f, 0.2f), vector2(0.9f, 0.4f)), "zguicolorlabel"));
    label->SetColor(vector4(1.0f, 0.0f, 0.0f, 1.0f));
    label->OnShow();
    // The label has its texture only between OnShow and OnHide, as the end of the test confirms.
    ASSERT_TRUE(label->GetTexture());
    this->RenderFrame();
    this->timeServer->SetTime(this->timeServer->GetTime() + 1.0);
    this->RenderFrame();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    // the sample's "colorhex" is 0xe0 grey: half of it
    const uint32_t field = this->PixelAt(pixels, 0.26f, 0.26f);
    EXPECT_TRUE(NearColor(field, 0xff707070, 4)) << std::hex << field;
    // The middle of the label's rectangle, where its red must arrive as opaque red.
    const uint32_t red = this->PixelAt(pixels, 0.8f, 0.3f);
    EXPECT_TRUE(NearColor(red, 0xffff0000)) << std::hex << red;
    label->OnHide();
    EXPECT_FALSE(label->GetTexture());
}
