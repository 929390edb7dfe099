// Text tables: column edges inside the border, the height following the rows, cells drawn in
// their column's colour and justification, and an unknown font.
#include "widgetskinfixture.h"

#include "gui/zguitexttable.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
class GuiTextTableTest : public WidgetSkinTest
{
protected:
    void SetUp() override
    {
        // The sizes are set ahead of the base SetUp so that it already finds them.
        this->displayWidth = 400;
        this->displayHeight = 300;
        WidgetSkinTest::SetUp();
    }

    // The name has a default because most tables here are told apart by nothing else; a second
    // table in the same test gets its own.
    zGuiTextTable* NewTable(const rectangle& r, const char* name = "Stats")
    {
        return static_cast<zGuiTextTable*>(this->NewInWindow("zguitexttable", name, r));
    }
};

const vector4 Red(1.0f, 0.0f, 0.0f, 1.0f);
const vector4 Green(0.0f, 1.0f, 0.0f, 1.0f);
}

TEST_F(GuiTextTableTest, ColumnsShareTheWidthInsideTheBorder)
{
    struct Case
    {
        float left, width;
        // Shares of the width that is left after a border of 0.005 on each side. A table 0.41 wide
        // has 0.4 to share, so 0.25, 0.5 and 0.25 give columns of 0.1, 0.2 and 0.1.
        std::vector<float> widths;
        std::vector<float> edges;  // left of each column, then the right of the last
    };
    const Case cases[] = {
        {0.3f, 0.21f, {0.5f, 0.5f}, {0.305f, 0.405f, 0.505f}},
        {0.0f, 0.41f, {0.25f, 0.5f, 0.25f}, {0.005f, 0.105f, 0.305f, 0.405f}},
        {0.1f, 0.21f, {1.0f}, {0.105f, 0.305f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.left);
        zGuiTextTable* t = this->NewTable(rectangle(vector2(c.left, 0.1f), vector2(c.left + c.width, 0.2f)));
        t->SetTableSize(int(c.widths.size()), 1);
        for (size_t i = 0; i < c.widths.size(); i++)
        {
            t->SetColumn(int(i), Red, zGuiTextTable::JustifyLeft, c.widths[i]);
        }
        for (size_t i = 0; i < c.widths.size(); i++)
        {
            float l = 0.0f, r = 0.0f;
            t->ColumnEdges(t->GetScreenSpaceRect(), int(i), l, r);
            EXPECT_NEAR(c.edges[i], l, 1e-6) << i;
            // The right edge of a column is the left edge of the next, so the columns leave no
            // gap; that is why edges holds one value more than widths.
            EXPECT_NEAR(c.edges[i + 1], r, 1e-6) << i;
        }
        // Each round makes its table under the same name, so this one goes before the next is
        // made.
        t->Release();
    }
}

TEST_F(GuiTextTableTest, TheHeightFollowsTheRowsAndAnUnknownFontIsFatal)
{
    zGuiTextTable* empty = this->NewTable(rectangle(vector2(0.1f, 0.1f), vector2(0.5f, 0.3f)), "Empty");
    this->ShowAt(empty, empty->GetRect());
    // No table size was set, so there are no rows and the height is 0, though the rectangle given
    // was 0.2 high.
    EXPECT_FLOAT_EQ(0.0f, empty->GetMinSize().y);
    EXPECT_FLOAT_EQ(0.0f, empty->GetMaxSize().y);
    EXPECT_GT(empty->GetLineHeight(), 0.0f);

    zGuiTextTable* t = this->NewTable(rectangle(vector2(0.1f, 0.4f), vector2(0.5f, 0.5f)));
    t->SetTableSize(2, 3);
    this->ShowAt(t, t->GetRect());
    EXPECT_FLOAT_EQ(3.0f * t->GetLineHeight(), t->GetMinSize().y);
    EXPECT_FLOAT_EQ(1.0f, t->GetMaxSize().x);
    // Columns come first, then rows: (1, 2) is the last cell of a table of 2 by 3. A cell never
    // set reads as an empty string, not as null.
    EXPECT_STREQ("", t->GetCell(1, 2));

    zGuiTextTable* bad = this->NewTable(rectangle(vector2(0.1f, 0.6f), vector2(0.5f, 0.7f)), "Bad");
    bad->SetFont("NoSuchFont");
    // The font is looked up when the table is shown, so SetFont with an unknown name passes.
    EXPECT_ENGINE_DEATH(bad->Show(), "zGuiTextView Bad: Unknown font 'NoSuchFont'!");
}

TEST_F(GuiTextTableTest, CellsAreDrawnInTheirColumnsColourAndPlace)
{
    zGuiTextTable* t = this->NewTable(rectangle(vector2(0.1f, 0.1f), vector2(0.9f, 0.3f)));
    t->SetDefaultBrush("list_background");
    t->SetTableSize(2, 2);
    t->SetColumn(0, Red, zGuiTextTable::JustifyLeft, 0.5f);
    t->SetColumn(1, Green, zGuiTextTable::JustifyRight, 0.5f);
    t->SetCell(0, 0, "WWW");
    // The two texts lie on the diagonal, so each colour belongs to one column and one row, and a
    // mix-up of the two indices shows in the limits below.
    t->SetCell(1, 1, "WWW");
    this->ShowAt(t, t->GetRect());
    this->RenderFrame();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    const float line = t->GetLineHeight();
    // where the red and the green text lie, column by column and row by row
    float redMin = 1.0f, redMax = 0.0f, greenMin = 1.0f, greenMax = 0.0f;
    // The minima start at 1 and the maxima at 0, so a colour that is never found fails the checks:
    // redMin would stay at 1.0, not below 0.15, and greenMax at 0.0, not above 0.85.
    float redRowMax = 0.0f, greenRowMin = 1.0f;
    for (int y = 0; y < this->displayHeight; y++)
    {
        for (int x = 0; x < this->displayWidth; x++)
        {
            const uint32_t p = pixels[size_t(y * this->displayWidth + x)];
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Half a pixel is added to compare pixel centres with the relative coordinates of the
            // layout.
            const float fx = (float(x) + 0.5f) / float(this->displayWidth);
            const float fy = (float(y) + 0.5f) / float(this->displayHeight);
            // The limits leave out pixels at the edge of a letter that are blended with the
            // background.
            if (r > 200 && g < 100 && b < 100)
            {
                redMin = std::min(redMin, fx);
                redMax = std::max(redMax, fx);
                redRowMax = std::max(redRowMax, fy);
            }
            else if (g > 200 && r < 100 && b < 100)
            {
                greenMin = std::min(greenMin, fx);
                greenMax = std::max(greenMax, fx);
                greenRowMin = std::min(greenRowMin, fy);
            }
        }
    }
    // the first column's text at its left in the first row, the second's at its right in the second
    EXPECT_GE(redMin, 0.105f);
    EXPECT_LT(redMin, 0.15f);
    EXPECT_LE(redMax, 0.5f);
    // The 0.01 allows for three of the 300 pixel rows.
    EXPECT_LE(redRowMax, 0.1f + line + 0.01f);
    EXPECT_GE(greenMin, 0.5f);
    // The inner right edge, 0.9 less the border of 0.005; the columns meet at 0.5.
    EXPECT_LE(greenMax, 0.895f);
    EXPECT_GT(greenMax, 0.85f);
    EXPECT_GE(greenRowMin, 0.1f + line - 0.01f);
}
