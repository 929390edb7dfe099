/*
 * Checks a table of string cells addressed by row and by column index or title. Fill lays out a
 * small table whose first row holds the titles, so data starts at row 1. The tests then look cells
 * up by title, set the size again to see the contents go, and provoke the fatal checks for a bad
 * title, index or size.
 */
#include "xml/zxmltable.h"

#include <gtest/gtest.h>

#include "support/testenv.h"

namespace
{
// A table of titles and rows, filled by hand.
void Fill(zXmlTable& table, const std::vector<std::vector<const char*>>& rows)
{
    // The width comes from the first row, so rows must not be empty and no later row may be longer
    // than it.
    table.SetSize(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (size_t r = 0; r < rows.size(); r++)
    {
        for (size_t c = 0; c < rows[r].size(); c++)
        {
            table.Cell(static_cast<int>(r), static_cast<int>(c)) = rows[r][c];
        }
    }
}
}

TEST(XmlTableTest, CellsAreFoundByColumnTitleExactly)
{
    zXmlTable table;
    Fill(table, { { "ID", "Text", "Text" }, { "a", "first", "second" } });
    EXPECT_EQ(0, table.GetColumnIndex("ID"));
    EXPECT_EQ(1, table.GetColumnIndex("Text")) << "the first of two columns of one title";
    EXPECT_EQ(-1, table.GetColumnIndex("text"));
    EXPECT_EQ(-1, table.GetColumnIndex("Tex"));
    EXPECT_STREQ("first", table.Cell(1, "Text").Get());
    table.Cell(1, "ID") = "b";
    EXPECT_STREQ("b", table.Cell(1, 0).Get());
}

TEST(XmlTableTest, SettingTheSizeGivesFreshEmptyCells)
{
    zXmlTable table;
    Fill(table, { { "A", "B" }, { "1", "2" } });
    // The size is 2 by 2 already, so the empty cells below show that even an unchanged size drops
    // the contents.
    table.SetSize(2, 2);
    EXPECT_EQ(2, table.NumRows());
    EXPECT_EQ(2, table.NumColumns());
    EXPECT_STREQ("", table.Cell(0, 0).Get());
    EXPECT_STREQ("", table.Cell(1, 1).Get());
}

TEST(XmlTableDeathTest, AnUnknownTitleOrAnIndexOutsideTheCellsIsFatal)
{
    zXmlTable table;
    Fill(table, { { "ID" }, { "a" } });
    EXPECT_ENGINE_DEATH(table.Cell(1, "Name"), "zXmlTable::Cell: invalid column title 'Name'!");
    EXPECT_ENGINE_DEATH(table.Cell(2, 0), "index out of bounds");
    EXPECT_ENGINE_DEATH(table.Cell(-1, 0), "index out of bounds");
    // The parentheses are escaped because the expected text is matched as a regular expression.
    EXPECT_ENGINE_DEATH(table.SetSize(0, 3), "expression: \\(rows > 0\\) && \\(cols > 0\\)");
}
