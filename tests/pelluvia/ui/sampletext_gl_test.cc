// The sample's window texts as the player sees them, at each display size the options offer: a
// window of the built data folder run by a menu state's frames, the back buffer read back and
// each caption's picture (the texture its text renderer drew) looked for on the screen, over the
// same frame drawn with every caption blank. Every texel of the picture must land on a pixel of
// its own, laid over the ground by its coverage: a row or a column the drawing drops or doubles
// takes a one-pixel stroke with it (the crossbar of an "H" read "II"), and edges laid over too
// faintly thin the strokes that fall between two pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "samplewindowtest.h"
#include "ui/canvas.h"
#include "ui/textbutton.h"
#include "ui/textlabel.h"
#include "ui/window.h"

namespace
{
struct TextCase
{
    int width;
    int height;
    const char* resource;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.resource << " at " << c.width << "x" << c.height;
}

// one colour channel of a pixel (0 blue, 1 green, 2 red)
int Channel(uint32_t p, int c)
{
    return int((p >> (8 * c)) & 0xff);
}

// a caption shown: its picture (read back) and where its rectangle lies on the screen
struct Caption
{
    std::string name;
    int width;
    int height;
    std::vector<uint32_t> texels;
    rectangle rect;
};

// the captions of the element and those below it that have a picture
void CollectCaptions(UI::Element* e, std::vector<Caption>& out)
{
    if (!e->IsVisible())
    {
        return;
    }
    zTexture2* texture = nullptr;
    if (e->IsA(UI::TextButton::RTTI))
    {
        auto* b = static_cast<UI::TextButton*>(e);
        texture = b->GetStateTexture(b->GetCurrentState());
    }
    else if (e->IsA(UI::TextLabel::RTTI))
    {
        texture = static_cast<UI::TextLabel*>(e)->GetTextRenderer()->GetTexture();
    }
    if (texture)
    {
        const int w = texture->GetWidth(), h = texture->GetHeight();
        out.push_back({e->GetName().Get(), w, h, d3d9rsrc::ReadRenderTarget(texture, w, h, zTexture2::A8R8G8B8),
                       e->GetScreenSpaceRect()});
    }
    for (int i = 0; i < e->GetNumChildElements(); i++)
    {
        CollectCaptions(e->GetChildElementAt(i), out);
    }
}

// every caption of the element and those below it shows the text as it stands (no locale id)
void SetCaptions(UI::Element* e, const zString& text)
{
    if (e->IsA(UI::TextButton::RTTI))
    {
        auto* b = static_cast<UI::TextButton*>(e);
        b->GetTextRenderer()->SetLocalize(false);
        b->SetText(text);
    }
    else if (e->IsA(UI::TextLabel::RTTI))
    {
        auto* l = static_cast<UI::TextLabel*>(e);
        l->GetTextRenderer()->SetLocalize(false);
        l->SetText(text);
    }
    for (int i = 0; i < e->GetNumChildElements(); i++)
    {
        SetCaptions(e->GetChildElementAt(i), text);
    }
}

// texels of a picture, (x0, y0) .. (x1, y1) inclusive
struct Box
{
    int x0, y0, x1, y1;
};

// The texels of the caption's picture within the box against the pixels of the screen with the
// picture's corner at (x0, y0): how many disagree. The picture holds its colour premultiplied by
// its alpha (the glyphs' coverage), so each pixel should show the ground beneath, covered by
// that share, plus the texel's colour.
int Mismatches(const Caption& c, const Box& box, int x0, int y0, const std::vector<uint32_t>& screen,
               const std::vector<uint32_t>& ground, int width, int height)
{
    int bad = 0;
    for (int y = box.y0; y <= box.y1; y++)
    {
        for (int x = box.x0; x <= box.x1; x++)
        {
            const int sx = x0 + x, sy = y0 + y;
            if (sx < 0 || sy < 0 || sx >= width || sy >= height)
            {
                bad++;
                continue;
            }
            const uint32_t t = c.texels[size_t(y * c.width + x)];
            const uint32_t s = screen[size_t(sy * width + sx)];
            const uint32_t g = ground[size_t(sy * width + sx)];
            const int alpha = int(t >> 24);
            for (int ch = 0; ch < 3; ch++)
            {
                const int expected = Channel(g, ch) * (255 - alpha) / 255 + Channel(t, ch);
                if (std::abs(Channel(s, ch) - expected) > 8)
                {
                    bad++;
                    break;
                }
            }
        }
    }
    return bad;
}

// The caption's picture looked for on the screen: the number of its texels that disagree with
// the pixels where it fits best (0 when all agree), -1 for a picture without ink. Only the inked
// texels and a texel of margin round them are compared: other elements may cover the clear rest
// of the rectangle.
int CheckCaption(const Caption& c, const std::vector<uint32_t>& screen, const std::vector<uint32_t>& ground,
                 int width, int height)
{
    Box ink{c.width, c.height, -1, -1};
    for (int y = 0; y < c.height; y++)
    {
        for (int x = 0; x < c.width; x++)
        {
            if ((c.texels[size_t(y * c.width + x)] >> 24) > 16)
            {
                ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x), std::max(ink.y1, y)};
            }
        }
    }
    if (ink.x1 < 0)
    {
        return -1;
    }
    ink = {std::max(0, ink.x0 - 1), std::max(0, ink.y0 - 1), std::min(c.width - 1, ink.x1 + 1),
           std::min(c.height - 1, ink.y1 + 1)};
    const int left = int(std::floor(c.rect.lo.x * float(width) + 0.5f));
    const int top = int(std::floor(c.rect.lo.y * float(height) + 0.5f));
    // within a pixel of the rectangle's corner
    int fewest = c.width * c.height;
    for (int dy = -1; dy <= 1; dy++)
    {
        for (int dx = -1; dx <= 1; dx++)
        {
            fewest = std::min(fewest, Mismatches(c, ink, left + dx, top + dy, screen, ground, width, height));
        }
    }
    return fewest;
}

class SampleTextGlTest : public uitest::SampleWindowTest, public testing::WithParamInterface<TextCase>
{
protected:
    void SetUp() override
    {
        this->OpenWindow(GetParam().width, GetParam().height, GetParam().resource);
    }

    // the captions as the last frame drew them, each looked for over the frame drawn next with
    // every caption blank; the number of captions with ink
    int CheckCaptions()
    {
        const int width = this->width, height = this->height;
        UI::Element* canvas = this->menu->GetWindow()->GetCanvas();
        std::vector<Caption> captions;
        CollectCaptions(canvas, captions);
        const std::vector<uint32_t> screen = this->Screen();
        SetCaptions(canvas, " ");
        this->Frame();
        const std::vector<uint32_t> ground = this->Screen();
        int checked = 0;
        for (const Caption& c : captions)
        {
            const int mismatches = CheckCaption(c, screen, ground, width, height);
            EXPECT_LE(mismatches, 0) << c.name << ": " << c.width << "x" << c.height << " texels at "
                                     << c.rect.lo.x * float(width) << "," << c.rect.lo.y * float(height);
            checked += (mismatches >= 0) ? 1 : 0;
        }
        return checked;
    }

};

TEST_P(SampleTextGlTest, EveryTexelOfEveryCaptionLandsOnAPixelOfItsOwnByItsCoverage)
{
    EXPECT_GE(this->CheckCaptions(), 3);
}

// every printable character in each caption's font and size, a few at a time so that they fit
TEST_P(SampleTextGlTest, EveryPrintableCharacterInEachCaptionsFontLandsWhole)
{
    const int perCaption = 8;
    for (int first = 33; first < 127; first += perCaption)
    {
        std::string text;
        for (int c = first; c < std::min(127, first + perCaption); c++)
        {
            text += char(c);
        }
        SCOPED_TRACE(text);
        SetCaptions(this->menu->GetWindow()->GetCanvas(), zString(text.c_str()));
        this->Frame();
        EXPECT_GE(this->CheckCaptions(), 3);
    }
}

// the windows whose captions are the sample's sizes and faces: the options' and the load/save
// screen's at every display size, the in-game menu's and the main menu's (bold, and a serif title
// over the backdrop picture) at the middle one
INSTANTIATE_TEST_SUITE_P(
    DisplaySizes, SampleTextGlTest,
    testing::Values(TextCase{800, 600, "gui/options"}, TextCase{1024, 768, "gui/options"}, TextCase{1280, 1024, "gui/options"},
                    TextCase{800, 600, "gui/loadgame"}, TextCase{1024, 768, "gui/loadgame"}, TextCase{1280, 1024, "gui/loadgame"},
                    TextCase{1024, 768, "gui/ingamemenu"}, TextCase{1024, 768, "gui/mainmenu"}));
}
