// The scroll buttons of the load/save screen and the journal's page arrows as a player sees them:
// the window of the built data folder drawn by a menu state's frames and read back. Each button
// shows an arrow, not a plain square: a dark shape on its face, whose tip points the way the
// button scrolls (the mass of a triangle lies towards its base) and which is even across that way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "samplewindowtest.h"
#include "ui/canvas.h"
#include "ui/element.h"
#include "ui/window.h"

namespace
{
enum ArrowDirection
{
    Up,
    Down,
    Left,
    Right,
};

struct ArrowCase
{
    const char* resource;
    const char* button;
    ArrowDirection direction;
};

void PrintTo(const ArrowCase& c, std::ostream* os)
{
    *os << c.resource << " " << c.button;
}

int Brightness(uint32_t p)
{
    return int((p >> 16) & 0xff) + int((p >> 8) & 0xff) + int(p & 0xff);
}

class SampleArrowsGlTest : public uitest::SampleWindowTest, public testing::WithParamInterface<ArrowCase>
{
protected:
    void SetUp() override
    {
        this->OpenWindow(1024, 768, GetParam().resource);
    }
};

TEST_P(SampleArrowsGlTest, TheButtonShowsAnArrowPointingTheWayItScrolls)
{
    UI::Element* button = this->menu->GetWindow()->GetCanvas()->FindChildElement(GetParam().button);
    ASSERT_NE(nullptr, button);
    ASSERT_TRUE(button->IsVisible());
    const rectangle r = button->GetScreenSpaceRect();
    // the button's face, a pixel in from its edges
    const int x0 = this->PixelX(r.lo.x) + 1, x1 = this->PixelX(r.hi.x) - 1;
    const int y0 = this->PixelY(r.lo.y) + 1, y1 = this->PixelY(r.hi.y) - 1;
    ASSERT_GT(x1 - x0, 20);
    ASSERT_GT(y1 - y0, 20);
    const std::vector<uint32_t> screen = this->Screen();
    int brightest = 0;
    for (int y = y0; y < y1; y++)
    {
        for (int x = x0; x < x1; x++)
        {
            brightest = std::max(brightest, Brightness(screen[size_t(y * this->width + x)]));
        }
    }
    // the arrow: pixels far darker than the face; the halves of the face each way
    int dark = 0, top = 0, bottom = 0, left = 0, right = 0;
    const int midX = (x0 + x1) / 2, midY = (y0 + y1) / 2;
    for (int y = y0; y < y1; y++)
    {
        for (int x = x0; x < x1; x++)
        {
            if (2 * Brightness(screen[size_t(y * this->width + x)]) < brightest)
            {
                dark++;
                (y < midY ? top : bottom)++;
                (x < midX ? left : right)++;
            }
        }
    }
    const int area = (x1 - x0) * (y1 - y0);
    EXPECT_GT(dark, area / 20) << "an arrow on the face";
    EXPECT_LT(dark, area / 2) << "a face round the arrow";
    const bool vertical = (Up == GetParam().direction) || (Down == GetParam().direction);
    // along the way it points: the base's half holds well more than the tip's
    const int tip = (Up == GetParam().direction)     ? top
                    : (Down == GetParam().direction) ? bottom
                    : (Left == GetParam().direction) ? left
                                                     : right;
    const int base = (Up == GetParam().direction)     ? bottom
                     : (Down == GetParam().direction) ? top
                     : (Left == GetParam().direction) ? right
                                                      : left;
    EXPECT_GT(2 * base, 3 * tip) << "tip " << tip << ", base " << base;
    // across it: even
    const int side0 = vertical ? left : top;
    const int side1 = vertical ? right : bottom;
    EXPECT_LT(std::abs(side0 - side1) * 5, dark) << side0 << " against " << side1;
}

INSTANTIATE_TEST_SUITE_P(ScrollAndPageButtons, SampleArrowsGlTest,
                         testing::Values(ArrowCase{"gui/loadgame", "ScrollUp", Up}, ArrowCase{"gui/loadgame", "ScrollDown", Down},
                                         ArrowCase{"gui/logbuch", "LeftScroll", Left},
                                         ArrowCase{"gui/logbuch", "RightScroll", Right}));
}
