#pragma once
// Spreadsheet files for the tests: workbooks written as text into a private folder.
#include <string>
#include <vector>

#include "support/testenv.h"

namespace sheettest
{
// A cell with data; Index(2, "x") adds ss:Index="2".
inline std::string Cell(const std::string& text)
{
    return "<Cell><Data ss:Type=\"String\">" + text + "</Data></Cell>";
}

inline std::string Index(int index, const std::string& text)
{
    return "<Cell ss:Index=\"" + std::to_string(index) + "\"><Data ss:Type=\"String\">" + text + "</Data></Cell>";
}

inline std::string Row(const std::vector<std::string>& cells)
{
    std::string row = "<Row>";
    for (const std::string& cell : cells)
    {
        row += cell;
    }
    return row + "</Row>";
}

// A row of plain data cells.
inline std::string Texts(const std::vector<std::string>& texts)
{
    std::vector<std::string> cells;
    for (const std::string& text : texts)
    {
        cells.push_back(Cell(text));
    }
    return Row(cells);
}

inline std::string Worksheet(const std::string& name, const std::vector<std::string>& rows)
{
    std::string sheet = "<Worksheet ss:Name=\"" + name + "\"><Table>";
    for (const std::string& row : rows)
    {
        sheet += row;
    }
    return sheet + "</Table></Worksheet>";
}

inline std::string Workbook(const std::vector<std::string>& sheets, const std::string& styles = "")
{
    std::string book = "<?xml version=\"1.0\"?>\n"
                       "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
                       " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n" +
                       styles;
    for (const std::string& sheet : sheets)
    {
        book += sheet + "\n";
    }
    return book + "</Workbook>\n";
}

// Writes the text into a fresh folder and returns the file's path.
inline std::string WriteSheet(const std::string& label, const std::string& text)
{
    const std::string path = testenv::MakeTempDir(label) + "/" + label + ".xml";
    testenv::WriteFile(path, text);
    return path;
}
}
