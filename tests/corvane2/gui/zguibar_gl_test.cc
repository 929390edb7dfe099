// Bars, texture views and canvases drawn on a skin of their own: the fill cut from each of
// the four sides, whole segments only, the missing image; a texture stretched over the view
// in white whatever the GUI's global colour; a canvas's lines and texts over its background.
#include "widgetskinfixture.h"

#include <string>

#include "gui/zguibar.h"
#include "gui/zguibrush.h"
#include "gui/zguicanvas.h"
#include "gui/zguiresource.h"
#include "gui/zguitextureview.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
// fill menu_n (blue) over button_n (grey)
const uint32_t Fill = 0xff0000ff;
const uint32_t Background = 0xffc0c0c0;

// NewBar places the bar and At samples it through the same barRect, so the sample points stay
// fractions of the bar if that rectangle is changed.
class GuiBarTest : public WidgetSkinTest
{
protected:
    void SetUp() override
    {
        // The size is assigned before the base set-up runs and handed to the GUI after it; the
        // canvas test also counts on 400 by 300 when it turns fractions into pixel positions.
        this->displayWidth = 400;
        this->displayHeight = 300;
        WidgetSkinTest::SetUp();
        this->gui->SetDisplaySize(this->displayWidth, this->displayHeight);
    }

    // The default brush paints the filled part and the disabled brush the rest. With segments at 0
    // the fill is continuous.
    zGuiBar* NewBar(int side, float fill, int segments)
    {
        auto* bar = static_cast<zGuiBar*>(this->NewInWindow("zguibar", "bar", this->barRect));
        bar->SetDefaultBrush("menu_n");
        bar->SetDisabledBrush("button_n");
        bar->SetFillSide(side);
        bar->SetFillState(fill);
        bar->SetNumSegments(segments);
        return bar;
    }

    std::vector<uint32_t> Draw()
    {
        // The mouse is parked in the far corner, outside the rectangles of the widgets drawn here,
        // so that none of them is under it.
        this->MoveTo(vector2(0.99f, 0.99f));
        this->RenderFrame();
        return this->ReadBackBuffer();
    }

    // the colour at a fraction of the bar's rectangle
    uint32_t At(const std::vector<uint32_t>& pixels, float fx, float fy)
    {
        // For example (0.45, 0.5) on the bar is 0.2 + 0.45 * 0.6 = 0.47 across and 0.2 + 0.5 * 0.4
        // = 0.4 down the display.
        const rectangle& r = this->barRect;
        return this->PixelAt(pixels, r.lo.x + fx * (r.hi.x - r.lo.x), r.lo.y + fy * (r.hi.y - r.lo.y));
    }

    const rectangle barRect = rectangle(vector2(0.2f, 0.2f), vector2(0.8f, 0.6f));
};
}

TEST_F(GuiBarTest, SegmentsShowOnlyWhatIsCompleted)
{
    zGuiBar* bar = this->NewBar(zGuiBar::FromLeft, 0.74f, 4);
    EXPECT_TRUE(bar->IsFillStateSegmented());
    // The state is rounded down to whole segments: 0.74 * 4 = 2.96 gives two of four, 0.5, and
    // 0.24 * 4 = 0.96 gives none. A full bar keeps all four.
    EXPECT_FLOAT_EQ(0.5f, bar->GetSegmentedFillState(0.74f));
    EXPECT_FLOAT_EQ(1.0f, bar->GetSegmentedFillState(1.0f));
    EXPECT_FLOAT_EQ(0.0f, bar->GetSegmentedFillState(0.24f));
    const std::vector<uint32_t> pixels = this->Draw();
    // The samples at 0.45 and 0.55 bracket the expected edge at 0.5; the one at 0.7 would be blue
    // if the raw 0.74 were drawn.
    EXPECT_TRUE(NearColor(this->At(pixels, 0.45f, 0.5f), Fill)) << std::hex << this->At(pixels, 0.45f, 0.5f);
    EXPECT_TRUE(NearColor(this->At(pixels, 0.55f, 0.5f), Background)) << std::hex << this->At(pixels, 0.55f, 0.5f);
    EXPECT_TRUE(NearColor(this->At(pixels, 0.7f, 0.5f), Background)) << "0.74 is not three whole segments";

    // Zero segments turns the rounding off, so the same bar now ends at 0.74, between the samples
    // at 0.7 and 0.78.
    bar->SetNumSegments(0);
    EXPECT_FALSE(bar->IsFillStateSegmented());
    const std::vector<uint32_t> plain = this->Draw();
    EXPECT_TRUE(NearColor(this->At(plain, 0.7f, 0.5f), Fill)) << std::hex << this->At(plain, 0.7f, 0.5f);
    EXPECT_TRUE(NearColor(this->At(plain, 0.78f, 0.5f), Background));
}

TEST_F(GuiBarTest, EachSideFillsFromItsOwnEdge)
{
    const struct
    {
        int side;
        float fx, fy;  // a point inside the quarter that fills
        float ex, ey;  // a point outside it
    } cases[] = {
        {zGuiBar::FromLeft, 0.2f, 0.5f, 0.3f, 0.5f},
        {zGuiBar::FromRight, 0.8f, 0.5f, 0.7f, 0.5f},
        {zGuiBar::FromTop, 0.5f, 0.2f, 0.5f, 0.3f},
        {zGuiBar::FromBottom, 0.5f, 0.8f, 0.5f, 0.7f},
    };
    // A quarter fill puts the edge at 0.25 from the left or top and at 0.75 when filling from the
    // right or bottom; each pair of points lies 0.05 to either side of it.
    zGuiBar* bar = this->NewBar(zGuiBar::FromLeft, 0.25f, 0);
    for (const auto& c : cases)
    {
        bar->SetFillSide(c.side);
        const std::vector<uint32_t> pixels = this->Draw();
        EXPECT_TRUE(NearColor(this->At(pixels, c.fx, c.fy), Fill)) << c.side << std::hex << " " << this->At(pixels, c.fx, c.fy);
        EXPECT_TRUE(NearColor(this->At(pixels, c.ex, c.ey), Background)) << c.side;
    }
}

TEST_F(GuiBarTest, TheFillTakesTheMatchingPartOfItsImage)
{
    // a bar filled a quarter from the bottom shows the bottom quarter of its image: its uv
    // rectangle keeps the part drawn at the screen rectangle's bottom edge
    const struct
    {
        int side;
        // Across, uv runs with the screen; downwards it runs against it, v = 1 - y. The top
        // quarter of the screen, y 0 to 0.25, therefore takes v 0.75 to 1.
        rectangle screen, uv;
    } cases[] = {
        {zGuiBar::FromLeft, rectangle(vector2(0.0f, 0.0f), vector2(0.25f, 1.0f)), rectangle(vector2(0.0f, 0.0f), vector2(0.25f, 1.0f))},
        {zGuiBar::FromRight, rectangle(vector2(0.75f, 0.0f), vector2(1.0f, 1.0f)), rectangle(vector2(0.75f, 0.0f), vector2(1.0f, 1.0f))},
        {zGuiBar::FromTop, rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 0.25f)), rectangle(vector2(0.0f, 0.75f), vector2(1.0f, 1.0f))},
        {zGuiBar::FromBottom, rectangle(vector2(0.0f, 0.75f), vector2(1.0f, 1.0f)), rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 0.25f))},
    };
    for (const auto& c : cases)
    {
        // CutFill trims both rectangles in place, so each case starts again from two full unit
        // squares.
        rectangle s(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f));
        rectangle u = s;
        zGuiBar::CutFill(c.side, 0.25f, s, u);
        SCOPED_TRACE(c.side);
        // Expected comes first and actual second in each pair; the pairs copy s and u, so they
        // must be built after the cut.
        for (const auto& pair : {std::make_pair(c.screen, s), std::make_pair(c.uv, u)})
        {
            EXPECT_FLOAT_EQ(pair.first.lo.x, pair.second.lo.x);
            EXPECT_FLOAT_EQ(pair.first.lo.y, pair.second.lo.y);
            EXPECT_FLOAT_EQ(pair.first.hi.x, pair.second.hi.x);
            EXPECT_FLOAT_EQ(pair.first.hi.y, pair.second.hi.y);
        }
    }
}

TEST_F(GuiBarTest, AMissingImageOrASegmentedFillOutOfRangeIsFatal)
{
    // The order matters: with no segments the first check fires, and only after two are set can
    // the out of range 1.5 reach the second.
    zGuiBar* bar = this->NewBar(zGuiBar::FromLeft, 0.5f, 0);
    EXPECT_ENGINE_DEATH(bar->GetSegmentedFillState(0.5f),
                        testenv::AssertionRegex("this->IsFillStateSegmented()", "gui/zguibar.cc"));
    bar->SetNumSegments(2);
    EXPECT_ENGINE_DEATH(bar->GetSegmentedFillState(1.5f),
                        testenv::AssertionRegex("(v >= 0.0f) && (v <= 1.0f)", "gui/zguibar.cc"));
    bar->SetDisabledBrush("");
    // Changing the brush passes by itself; the assertion is met only when the bar is drawn.
    EXPECT_ENGINE_DEATH(this->Draw(), testenv::AssertionRegex("texture != 0", "gui/zguibar.cc"));
}

TEST_F(GuiBarTest, ATextureViewStretchesItsTextureInWhiteOverItsBrush)
{
    const rectangle r(vector2(0.1f, 0.1f), vector2(0.5f, 0.5f));
    auto* view = static_cast<zGuiTextureView*>(this->NewInWindow("zguitextureview", "view", r));
    view->SetDefaultBrush("button_n");
    const std::vector<uint32_t> bare = this->Draw();
    EXPECT_TRUE(NearColor(this->PixelAt(bare, 0.3f, 0.3f), Background)) << "without a texture only the brush";

    // the skin sheet's texture, cut to the green of "arrowright_n"
    zGuiBrush brush("arrowright_n");
    zGuiResource* res = brush.GetGuiResource();
    // The resource has to be loaded before its texture is asked for.
    ASSERT_TRUE(res->Load());
    ASSERT_NE(nullptr, res->GetTexture());
    view->SetTexture(res->GetTexture());
    // The texture is the whole skin sheet, so the view needs the brush's uv rectangle to show only
    // the green part.
    view->SetUvRect(res->GetUvRect());
    // A half grey global colour would darken the green from 0x80 to about 0x40 if it reached the
    // texture, so the full 0xff008000 below shows that the view draws in its own white.
    this->gui->SetGlobalColor(vector4(0.5f, 0.5f, 0.5f, 1.0f));
    std::vector<uint32_t> pixels = this->Draw();
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.3f, 0.3f), 0xff008000)) << std::hex << this->PixelAt(pixels, 0.3f, 0.3f);
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.48f, 0.48f), 0xff008000)) << "stretched to the corner";
    EXPECT_TRUE(this->gui->GetGlobalColor().isequal(vector4(0.5f, 0.5f, 0.5f, 1.0f), 0.0f)) << "restored";

    // the colour tints it
    view->SetColor(vector4(0.0f, 0.0f, 0.0f, 1.0f));
    pixels = this->Draw();
    // Black times any texel is black, a result that neither the untinted green nor the grey brush
    // could give.
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.3f, 0.3f), 0xff000000)) << std::hex << this->PixelAt(pixels, 0.3f, 0.3f);
}

TEST_F(GuiBarTest, ACanvasDrawsItsLinesAndTextsOverItsBackground)
{
    const rectangle r(vector2(0.1f, 0.1f), vector2(0.9f, 0.9f));
    auto* canvas = static_cast<zGuiCanvas*>(this->NewInWindow("zguicanvas", "canvas", r));
    canvas->SetDefaultBrush("button_n");
    // a red vertical bar of lines two pixels apart, so that one of them is sure to cover the
    // sampled column
    for (int i = 0; i < 8; i++)
    {
        const int line = canvas->BeginLine(vector4(1.0f, 0.0f, 0.0f, 1.0f));
        const float x = 0.5f + float(i) * 0.0025f;
        // The second vector is the extent from the start, not an end point: this segment runs from
        // 0.1 to 0.5 and the next from 0.5 to 0.9, as one unbroken vertical line.
        canvas->AddSegment(line, vector2(x, 0.1f), vector2(0.0f, 0.4f));
        canvas->AddSegment(line, vector2(x, 0.5f), vector2(0.0f, 0.4f));
    }
    canvas->AddText("Canvas", "GuiSmall", vector2(0.01f, 0.01f), vector4(1.0f, 1.0f, 1.0f, 1.0f));
    const std::vector<uint32_t> pixels = this->Draw();
    // Drawing has rebuilt the vertices, which clears the dirty flag set by adding lines.
    EXPECT_FALSE(canvas->IsDirty());
    int red = 0;
    for (int dx = 0; dx < 8; dx++)
    {
        // The first line, at 0.5 of the canvas, lands on 0.1 + 0.8 * 0.5 = 0.5 of the display,
        // pixel column 200. A step of 0.0025 of the canvas is 0.8 of a pixel, so the eight lines
        // span 5.6 pixels, within the eight columns read here.
        const float x = r.lo.x + 0.8f * 0.5f + float(dx) / float(this->displayWidth);
        red += NearColor(this->PixelAt(pixels, x, 0.5f), 0xffff0000, 40) ? 1 : 0;
    }
    EXPECT_LE(3, red) << "red pixels across the lines";
    // This point is on the canvas but left of the lines and well below the text, so only the
    // background brush shows.
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, 0.3f, 0.5f), Background)) << std::hex << this->PixelAt(pixels, 0.3f, 0.5f);
    // the text in white somewhere in its corner
    int white = 0;
    for (int y = 0; y < 16; y++)
    {
        for (int x = 0; x < 40; x++)
        {
            // The canvas corner is at pixel (40, 30), as 0.1 of 400 and of 300; the search covers
            // 40 by 16 pixels starting one pixel inside it.
            const uint32_t p = pixels[size_t((31 + y) * this->displayWidth + 41 + x)];
            white += NearColor(p, 0xffffffff, 60) ? 1 : 0;
        }
    }
    // At least six near-white pixels are asked for, rather than exact positions, so the test does
    // not depend on the shapes of the glyphs.
    EXPECT_LT(5, white);
}
