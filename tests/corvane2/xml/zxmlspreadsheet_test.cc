/*
 * Tests the reader that turns XML spreadsheet files into tables. Most tests build a workbook as
 * text with the sheettest helpers, write it to a temporary folder, open it through a
 * zXmlSpreadSheet and compare the cells. The order of calls is SetFilename, Open with a mode and a
 * template path, reading, then Close, after which the sheet may be opened again. Mode 1 reads the
 * sheet's own file, mode 2 the template, and mode 3 the own file or, if it is missing, the
 * template. The death tests cover unreadable files and calls out of order, which stop the program.
 */
#include "xml/zxmlspreadsheet.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "corvane2/kernel/kernelfixture.h"
#include "sheetfixture.h"
#include "support/testenv.h"

using namespace sheettest;

namespace
{
// Files are read through the kernel's file server.
class XmlSpreadSheetTest : public kerneltest::KernelTest
{
};
using XmlSpreadSheetDeathTest = XmlSpreadSheetTest;

// Opens the text as a sheet in mode 1 and hands its first table to check.
template<class CHECK> void WithFirstTable(const std::string& label, const std::string& text, CHECK check)
{
    // The table belongs to the sheet and is gone after Close, so check runs in between and must
    // not keep the pointer. A failed ASSERT inside check leaves only check, so the sheet is still
    // closed; a failed ASSERT here returns to the test, which goes on.
    zXmlSpreadSheet sheet;
    sheet.SetFilename(WriteSheet(label, text).c_str());
    ASSERT_TRUE(sheet.Open(zXmlSpreadSheet::OwnFile, ""));
    ASSERT_LE(1, sheet.NumTables());
    check(sheet.TableAt(0));
    sheet.Close();
}

// Joins the cells of one row with "|", so empty cells stay visible: "1||3" is a row of three with
// nothing in the middle.
std::string Cells(const zXmlTable* table, int row)
{
    std::string text;
    for (int col = 0; col < table->NumColumns(); col++)
    {
        text += std::string(col ? "|" : "") + table->Cell(row, col).Get();
    }
    return text;
}
}

TEST_F(XmlSpreadSheetTest, ASheetWithoutFileNameOpensWithNoTables)
{
    for (int mode : { 1, 2, 3 })
    {
        zXmlSpreadSheet sheet;
        // The template named here does not exist, yet each mode succeeds: without a file name
        // nothing is loaded, and the sheet is open but empty.
        EXPECT_TRUE(sheet.Open(mode, "no-such-template.xml"));
        EXPECT_TRUE(sheet.IsOpen());
        EXPECT_EQ(0, sheet.NumTables());
        sheet.Close();
        EXPECT_FALSE(sheet.IsOpen());
    }
}

TEST_F(XmlSpreadSheetTest, EveryWorksheetBecomesATableInFileOrder)
{
    const std::string text = Workbook({
        Worksheet("Texts", { Texts({ "ID", "Text" }), Texts({ "menu_new", "New Game" }),
                             Texts({ "menu_quit", "Quit" }) }),
        Worksheet("Items", { Texts({ "Name", "Weight", "Price" }), Texts({ "lamp", "2", "3.5" }) }),
        Worksheet("texts", { Texts({ "ID" }), Texts({ "lower" }) }),
        Worksheet("Texts", { Texts({ "ID" }), Texts({ "second" }) }),
    });
    zXmlSpreadSheet sheet;
    sheet.SetFilename(WriteSheet("order", text).c_str());
    ASSERT_TRUE(sheet.Open(zXmlSpreadSheet::OwnFile, ""));
    ASSERT_EQ(4, sheet.NumTables());
    const zXmlTable* texts = sheet.TableAt(0);
    EXPECT_STREQ("Texts", texts->Name().Get());
    EXPECT_EQ(3, texts->NumRows());
    EXPECT_EQ(2, texts->NumColumns());
    // Row 0 is the title row, so row 2 is the second data row. The column is found by its title.
    EXPECT_STREQ("Quit", texts->Cell(2, "Text").Get());

    const zXmlTable* items = sheet.FindTable("Items");
    ASSERT_NE(nullptr, items);
    EXPECT_EQ("lamp|2|3.5", Cells(items, 1)) << "numbers are read as their text";
    EXPECT_EQ(2, items->GetColumnIndex("Price"));
    // Titles are compared with case, as are the table names below, and an unknown title gives -1.
    EXPECT_EQ(-1, items->GetColumnIndex("price"));

    EXPECT_EQ(texts, sheet.FindTable("Texts")) << "the first of two tables of one name";
    EXPECT_EQ(sheet.TableAt(2), sheet.FindTable("texts"));
    EXPECT_EQ(nullptr, sheet.FindTable("TEXTS"));
    sheet.Close();
    EXPECT_EQ(0, sheet.NumTables());
}

TEST_F(XmlSpreadSheetTest, RowsAndColumnsFollowTheTitleRowAndTheFirstEmptyRow)
{
    // The row count includes the title row, and expected has one entry for each counted row.
    struct Case
    {
        const char* label;
        std::vector<std::string> rows;
        int numRows;
        int numColumns;
        std::vector<std::string> expected;  // the rows as "a|b|c"
    };
    // The title row sets the number of columns, and ss:Index counts from 1. Index(3) after one
    // cell therefore goes to column 2 and leaves column 1 empty; Index(1) goes back to column 0;
    // Index(0) lies before the first column, its text is dropped and the next cell takes column 0.
    // In the rich-text case only the plain titles A and C are counted, which makes two columns,
    // but cells are read by position, so the two columns are A and Rich, and C falls outside.
    const Case cases[] = {
        { "a first row without data gives an empty table",
          { Row({ "<Cell/>", Cell("B") }), Texts({ "1", "2" }) }, 0, 0, {} },
        { "an empty row ends the table",
          { Texts({ "A", "B" }), Texts({ "1", "2" }), Row({}), Texts({ "3", "4" }) }, 2, 2, { "A|B", "1|2" } },
        { "a row whose first cell is empty ends the table",
          { Texts({ "A", "B" }), Row({ "<Cell/>", Cell("x") }), Texts({ "3", "4" }) }, 1, 2, { "A|B" } },
        { "extra cells of a data row are not read",
          { Texts({ "A", "B" }), Texts({ "1", "2", "3" }) }, 2, 2, { "A|B", "1|2" } },
        { "a short data row leaves the rest empty",
          { Texts({ "A", "B", "C" }), Texts({ "1" }) }, 2, 3, { "A|B|C", "1||" } },
        { "an index skips columns, which stay empty",
          { Texts({ "A", "B", "C" }), Row({ Cell("1"), Index(3, "3") }) }, 2, 3, { "A|B|C", "1||3" } },
        { "an index can move back and overwrite",
          { Texts({ "A", "B" }), Row({ Cell("1"), Index(1, "x") }) }, 2, 2, { "A|B", "x|" } },
        { "an index beyond the last column is ignored",
          { Texts({ "A", "B" }), Row({ Cell("1"), Index(9, "far") }) }, 2, 2, { "A|B", "1|" } },
        { "an index before the first column is ignored",
          { Texts({ "A", "B" }), Row({ Index(0, "zero"), Cell("2") }) }, 2, 2, { "A|B", "2|" } },
        { "a rich-text title is no column but takes its place",
          { Row({ Cell("A"),
                  "<Cell><ss:Data ss:Type=\"String\"><Font>Ri</Font><B>x</B><Font>ch</Font></ss:Data></Cell>",
                  Cell("C") }),
            Texts({ "1", "2", "3" }) },
          2, 2, { "A|Rich", "1|2" } },
        { "a cell over two lines reads as one line",
          { Texts({ "A" }), Texts({ "  first\n   second\tthird  " }) }, 2, 1, { "A", "first second third" } },
        { "entities are decoded",
          { Texts({ "A" }), Texts({ "a &lt; b &amp; c" }) }, 2, 1, { "A", "a < b & c" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Even the case without rows passes through WithFirstTable, which demands a table: a
        // worksheet with an unusable title row still becomes a table, of size 0 x 0.
        WithFirstTable("rows", Workbook({ Worksheet("S", c.rows) }), [&](const zXmlTable* table) {
            // Fatal checks, because the loop below indexes expected by the row count.
            ASSERT_EQ(c.numRows, table->NumRows());
            ASSERT_EQ(c.numColumns, table->NumColumns());
            for (int row = 0; row < c.numRows; row++)
            {
                EXPECT_EQ(c.expected[row], Cells(table, row)) << "row " << row;
            }
        });
    }
}

TEST_F(XmlSpreadSheetTest, RowCountsAreTakenAnewForEachWorksheet)
{
    // The sheets shrink from 3 x 3 to 1 x 1 to nothing, so a count left over from the sheet before
    // would show up as too large.
    const std::string text = Workbook({
        Worksheet("Long", { Texts({ "A", "B", "C" }), Texts({ "1", "2", "3" }), Texts({ "4", "5", "6" }) }),
        Worksheet("Short", { Texts({ "X" }) }),
        Worksheet("Empty", {}),
    });
    zXmlSpreadSheet sheet;
    sheet.SetFilename(WriteSheet("counts", text).c_str());
    ASSERT_TRUE(sheet.Open(zXmlSpreadSheet::OwnFile, ""));
    ASSERT_EQ(3, sheet.NumTables());
    EXPECT_EQ(3, sheet.TableAt(0)->NumRows());
    EXPECT_EQ(1, sheet.TableAt(1)->NumRows());
    EXPECT_EQ(1, sheet.TableAt(1)->NumColumns());
    EXPECT_EQ(0, sheet.TableAt(2)->NumRows());
    EXPECT_EQ(0, sheet.TableAt(2)->NumColumns());
}

TEST_F(XmlSpreadSheetTest, Utf8CellTextsAreReadAsLatin1)
{
    // The two bytes C3 A4 hold the code point (0x03 << 6) | 0x24 = 0xE4, which is the Latin-1 byte
    // itself. E2 82 AC is U+20AC, which does not fit into one byte and becomes a single question
    // mark, not three.
    const std::string text =
        Workbook({ Worksheet("S", { Texts({ "T" }), Texts({ "K\xC3\xA4the \xC3\xBC\xC3\x9F" }), Texts({ "\xE2\x82\xAC 5" }) }) });
    WithFirstTable("utf8", text, [](const zXmlTable* table) {
        EXPECT_STREQ("K\xE4the \xFC\xDF", table->Cell(1, 0).Get());
        EXPECT_STREQ("? 5", table->Cell(2, 0).Get()) << "a character above U+00FF";
    });
}

TEST_F(XmlSpreadSheetTest, AFileWithoutWorkbookHasNoTables)
{
    zXmlSpreadSheet sheet;
    // This is well-formed XML, so Open succeeds; a missing Workbook element counts as an empty
    // sheet and not as an error.
    sheet.SetFilename(WriteSheet("nobook", "<?xml version=\"1.0\"?><Other/>").c_str());
    ASSERT_TRUE(sheet.Open(zXmlSpreadSheet::OwnFile, ""));
    EXPECT_EQ(0, sheet.NumTables());
}

TEST_F(XmlSpreadSheetTest, ASheetCanBeOpenedAgainAfterClosing)
{
    zXmlSpreadSheet sheet;
    sheet.SetFilename(WriteSheet("again", Workbook({ Worksheet("S", { Texts({ "A" }) }) })).c_str());
    // The file name outlives Close, so it is set only once. The second round must again find one
    // table, not two.
    for (int i = 0; i < 2; i++)
    {
        ASSERT_TRUE(sheet.Open(zXmlSpreadSheet::OwnFile, ""));
        EXPECT_EQ(1, sheet.NumTables());
        sheet.Close();
    }
}

TEST_F(XmlSpreadSheetTest, TheTemplateModesAddTheMissingCellStylesInMemory)
{
    // The template already has markedStyle, with a font size unlike that of the built-in record.
    // Only the other two styles may be added, behind the one that is there.
    const std::string styles = "<Styles><Style ss:ID=\"markedStyle\"><Font ss:Size=\"9\"/></Style></Styles>\n";
    const std::string templateText = Workbook({ Worksheet("S", { Texts({ "A" }) }) }, styles);
    const std::string templatePath = WriteSheet("template", templateText);
    struct Case
    {
        int mode;
        std::string own;  // the sheet's own file
    };
    // Both cases end up loading the template: mode 2 by definition, mode 3 because its own file
    // does not exist.
    const Case cases[] = {
        { zXmlSpreadSheet::TemplateFile, templatePath },
        { zXmlSpreadSheet::OwnFileOrTemplate, testenv::MakeTempDir("missing") + "/missing.xml" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        zXmlSpreadSheet sheet;
        sheet.SetFilename(c.own.c_str());
        ASSERT_TRUE(sheet.Open(c.mode, templatePath.c_str()));
        // The elements belong to the sheet's document, so they are read while the sheet is open.
        TiXmlElement* stylesElm = sheet.GetDocument()->FirstChildElement("Workbook")->FirstChildElement("Styles");
        std::vector<std::string> ids;
        for (TiXmlElement* style = stylesElm->FirstChildElement(); style; style = style->NextSiblingElement())
        {
            ids.push_back(style->Attribute("ss:ID"));
        }
        EXPECT_EQ((std::vector<std::string>{ "markedStyle", "defaultStyle", "defaultModifiedStyle" }), ids);

        TiXmlPrinter printer;
        // Stream printing leaves out indents and line breaks, so the element can be compared as
        // one string.
        printer.SetStreamPrinting();
        stylesElm->LastChild()->Accept(&printer);
        EXPECT_EQ("<Style ss:ID=\"defaultModifiedStyle\"><Alignment ss:Vertical=\"Bottom\" ss:WrapText=\"1\" />"
                  "<Font x:Family=\"Swiss\" ss:Size=\"12\" ss:Bold=\"0\" />"
                  "<Interior ss:Color=\"#FFFFCC\" ss:Pattern=\"Solid\" /></Style>",
                  printer.Str());
        // The second style is defaultStyle. Its record has a colour too, but the background is
        // written only for the modified style.
        EXPECT_EQ(nullptr, stylesElm->FirstChildElement()->NextSiblingElement()->FirstChildElement("Interior"))
            << "the default style has no interior";
        EXPECT_EQ(templateText, testenv::ReadFile(templatePath)) << "nothing is written back";
    }
}

TEST_F(XmlSpreadSheetTest, ModeThreeReadsTheOwnFileWhenItExists)
{
    // Both files get a Styles element, because opening a template without one is an assertion. The
    // worksheet names tell which file was read.
    const std::string styles = "<Styles/>";
    const std::string own = WriteSheet("own", Workbook({ Worksheet("Own", { Texts({ "A" }) }) }, styles));
    const std::string tmpl = WriteSheet("tmpl", Workbook({ Worksheet("Template", { Texts({ "A" }) }) }, styles));
    zXmlSpreadSheet sheet;
    sheet.SetFilename(own.c_str());
    ASSERT_TRUE(sheet.Open(zXmlSpreadSheet::OwnFileOrTemplate, tmpl.c_str()));
    ASSERT_EQ(1, sheet.NumTables());
    EXPECT_STREQ("Own", sheet.TableAt(0)->Name().Get());
}

TEST_F(XmlSpreadSheetTest, TheCellStyleRecordsHaveTheirFixedValues)
{
    zXmlSpreadSheet sheet;
    const char* ids[] = { "defaultStyle", "defaultModifiedStyle", "markedStyle" };
    const char* colors[] = { "#FFFFFF", "#FFFFCC", "#FF8888" };
    // The records can be read without opening a sheet. Both arrays must have an entry for every
    // style up to NumCellStyles, in the same order.
    for (int i = 0; i < zXmlSpreadSheet::NumCellStyles; i++)
    {
        EXPECT_STREQ(ids[i], sheet.GetCellStyle(i).id.Get());
        EXPECT_STREQ(colors[i], sheet.GetCellStyle(i).color.Get());
        EXPECT_EQ(1, sheet.GetCellStyle(i).wrapText);
        EXPECT_EQ(12, sheet.GetCellStyle(i).fontSize);
    }
}

//------------------------------------------------------------------------------
//  Failures
//------------------------------------------------------------------------------
TEST_F(XmlSpreadSheetDeathTest, AFileThatCannotBeReadOrParsedIsFatal)
{
    const std::string missing = testenv::MakeTempDir("absent") + "/absent.xml";
    // The closing tag of Worksheet's content does not match, while the next file ends inside an
    // attribute value, on a byte that announces a UTF-8 character of four bytes.
    const std::string broken = WriteSheet("broken", "<Workbook><Worksheet></Workbook>");
    const std::string cut = WriteSheet("cut", "<?xml version=\"1.0\"?>\n<Workbook a=\"\xF0");
    for (const std::string& path : { missing, broken, cut })
    {
        SCOPED_TRACE(path);
        zXmlSpreadSheet sheet;
        sheet.SetFilename(path.c_str());
        // The message must name the file. The folder differs from run to run, so the pattern
        // leaves it open and compares only the part after the last slash.
        EXPECT_ENGINE_DEATH(sheet.Open(zXmlSpreadSheet::OwnFile, ""),
                            "zXmlSpreadSheet::Open\\(\\) failed to open file '.*" + path.substr(path.rfind('/') + 1));
    }
}

TEST_F(XmlSpreadSheetDeathTest, AnUnknownModeFailsOnTheInvalidFileName)
{
    zXmlSpreadSheet sheet;
    sheet.SetFilename(WriteSheet("mode", Workbook({})).c_str());
    // The sheet has a good file name, but an unknown mode selects none of the paths; the message
    // shows the placeholder instead of the sheet's own file.
    EXPECT_ENGINE_DEATH(sheet.Open(7, ""), "failed to open file 'invalid_filename'");
}

TEST_F(XmlSpreadSheetDeathTest, BrokenCallingContractsAreAssertions)
{
    // Neither text has a Styles element, and the second has a Worksheet without a Table. Each is a
    // sound XML file, so loading succeeds and the assertion comes from looking for the part that
    // is not there.
    const std::string plain = WriteSheet("contract", Workbook({ Worksheet("S", { Texts({ "A" }) }) }));
    const std::string noTable = WriteSheet("notable", Workbook({ "<Worksheet ss:Name=\"S\"/>" }));
    zXmlSpreadSheet closed;
    EXPECT_ENGINE_DEATH(closed.Close(), "expression: this->isOpen");
    EXPECT_ENGINE_DEATH(closed.FindTable("S"), "expression: this->isOpen");
    // No file name is set, so the first Open succeeds with no tables, and only the second one
    // breaks the rule.
    EXPECT_ENGINE_DEATH(
        {
            zXmlSpreadSheet sheet;
            sheet.Open(1, "");
            sheet.Open(1, "");
        },
        "expression: !this->isOpen");
    // An empty Table is allowed and gives a table of size 0 x 0, but a Worksheet without any Table
    // element is not.
    EXPECT_ENGINE_DEATH(
        {
            zXmlSpreadSheet sheet;
            sheet.SetFilename(noTable.c_str());
            sheet.Open(1, "");
        },
        "expression: xmlTable");
    // The same file opens in mode 1. Mode 2 has to add cell styles and needs the Styles element to
    // put them in.
    EXPECT_ENGINE_DEATH(
        {
            zXmlSpreadSheet sheet;
            sheet.SetFilename(plain.c_str());
            sheet.Open(zXmlSpreadSheet::TemplateFile, plain.c_str());
        },
        "expression: cellStyles");
}

//------------------------------------------------------------------------------
//  Namespace prefixes
//------------------------------------------------------------------------------
namespace
{
// A workbook the way an office suite writes it: the spreadsheet namespace is the default
// one and is bound to "ss" as well, the worksheet is written with the prefix, rich text
// switches the default namespace to HTML, and settings of other namespaces sit in between.
const char* const OfficeWorkbook =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<?mso-application progid=\"Excel.Sheet\"?>\n"
    "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""
    " xmlns:c=\"urn:schemas-microsoft-com:office:component:spreadsheet\""
    " xmlns:html=\"http://www.w3.org/TR/REC-html40\" xmlns:o=\"urn:schemas-microsoft-com:office:office\""
    " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\""
    " xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n"
    " <OfficeDocumentSettings xmlns=\"urn:schemas-microsoft-com:office:office\"><Colors/></OfficeDocumentSettings>\n"
    " <ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\"><WindowHeight>9000</WindowHeight></ExcelWorkbook>\n"
    " <Styles>\n"
    "  <Style ss:ID=\"Default\" ss:Name=\"Default\"/>\n"
    "  <Style ss:ID=\"markedStyle\"><Font ss:Size=\"9\"/></Style>\n"
    " </Styles>\n"
    " <ss:Worksheet ss:Name=\"Locale\">\n"
    "  <Table ss:StyleID=\"ta1\">\n"
    "   <Column ss:Width=\"64.01\"/>\n"
    "   <Row ss:Height=\"12.81\">\n"
    "    <Cell><Data ss:Type=\"String\">ID</Data></Cell>\n"
    "    <Cell><ss:Data ss:Type=\"String\">Text</ss:Data></Cell>\n"
    "    <Cell><Data ss:Type=\"String\">Note</Data></Cell>\n"
    "   </Row>\n"
    "   <Row ss:Height=\"12.81\">\n"
    "    <Cell><Data ss:Type=\"String\">menu_new</Data></Cell>\n"
    "    <Cell><ss:Data ss:Type=\"String\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
    "<Font html:Color=\"#000000\">Ne</Font><Font html:Color=\"#FF0000\">w Game</Font></ss:Data></Cell>\n"
    "   </Row>\n"
    "   <Row>\n"
    "    <Cell><Data ss:Type=\"String\">menu_quit</Data></Cell>\n"
    "    <Cell ss:Index=\"3\"><Data ss:Type=\"Number\">7</Data></Cell>\n"
    "   </Row>\n"
    "  </Table>\n"
    "  <x:WorksheetOptions><x:Selected/></x:WorksheetOptions>\n"
    " </ss:Worksheet>\n"
    " <o:Worksheet o:Name=\"Other\"><o:Table><o:Row><o:Cell><o:Data>no</o:Data></o:Cell></o:Row></o:Table>"
    "</o:Worksheet>\n"
    "</Workbook>\n";

// Every spreadsheet element and attribute under a prefix of its own choosing.
const char* const PrefixedWorkbook =
    "<?xml version=\"1.0\"?>\n"
    "<s:Workbook xmlns:s=\"urn:schemas-microsoft-com:office:spreadsheet\" xmlns=\"http://example.org/other\">\n"
    " <s:Styles><s:Style s:ID=\"markedStyle\"/></s:Styles>\n"
    " <s:Worksheet s:Name=\"Items\"><s:Table>\n"
    "  <s:Row><s:Cell><s:Data s:Type=\"String\">Name</s:Data></s:Cell>"
    "<s:Cell><s:Data s:Type=\"String\">Weight</s:Data></s:Cell></s:Row>\n"
    "  <s:Row><s:Cell s:Index=\"2\"><s:Data s:Type=\"Number\">2</s:Data></s:Cell></s:Row>\n"
    " </s:Table></s:Worksheet>\n"
    " <Worksheet s:Name=\"Foreign\"><Table><Row><Cell><Data>no</Data></Cell></Row></Table></Worksheet>\n"
    "</s:Workbook>\n";
}

TEST_F(XmlSpreadSheetTest, SpreadsheetElementsAndAttributesAreFoundWhateverTheirPrefix)
{
    {
        zXmlSpreadSheet sheet;
        sheet.SetFilename(WriteSheet("office", OfficeWorkbook).c_str());
        ASSERT_TRUE(sheet.Open(zXmlSpreadSheet::OwnFile, ""));
        // Which elements count is decided by the namespace their prefix stands for, not by the
        // prefix. The second worksheet has the right local name but is bound to another namespace.
        ASSERT_EQ(1, sheet.NumTables()) << "the worksheet of another namespace is no table";
        const zXmlTable* table = sheet.TableAt(0);
        EXPECT_STREQ("Locale", table->Name().Get());
        ASSERT_EQ(3, table->NumRows());
        ASSERT_EQ(3, table->NumColumns()) << "a prefixed plain Data is a column";
        EXPECT_EQ("ID|Text|Note", Cells(table, 0));
        // The text of the two Font elements, "Ne" and "w Game", is joined without a space. The row
        // has only two cells, so the third column is empty.
        EXPECT_EQ("menu_new|New Game|", Cells(table, 1)) << "rich text under the HTML default namespace";
        EXPECT_EQ("menu_quit||7", Cells(table, 2));
        sheet.Close();
    }
    {
        zXmlSpreadSheet sheet;
        sheet.SetFilename(WriteSheet("prefixed", PrefixedWorkbook).c_str());
        ASSERT_TRUE(sheet.Open(zXmlSpreadSheet::OwnFile, ""));
        ASSERT_EQ(1, sheet.NumTables()) << "unprefixed names are in the other default namespace here";
        const zXmlTable* table = sheet.TableAt(0);
        EXPECT_STREQ("Items", table->Name().Get());
        // The first Cell element of row 1 has data, although its index puts it into column 1. The
        // row therefore does not end the table, unlike one that begins with an empty cell, and
        // column 0 is simply empty.
        ASSERT_EQ(2, table->NumRows());
        EXPECT_EQ("Name|Weight", Cells(table, 0));
        EXPECT_EQ("|2", Cells(table, 1));
        sheet.Close();
    }
}

TEST_F(XmlSpreadSheetTest, TheTemplateModesFindPrefixedStyles)
{
    const std::string path = WriteSheet("prefixedstyles", PrefixedWorkbook);
    zXmlSpreadSheet sheet;
    sheet.SetFilename(path.c_str());
    ASSERT_TRUE(sheet.Open(zXmlSpreadSheet::TemplateFile, path.c_str()));
    // TinyXML knows nothing of namespaces and compares names as written, so the test has to ask
    // for them with the file's own prefix.
    TiXmlElement* styles = sheet.GetDocument()->FirstChildElement("s:Workbook")->FirstChildElement("s:Styles");
    std::vector<std::string> ids;
    for (TiXmlElement* style = styles->FirstChildElement(); style; style = style->NextSiblingElement())
    {
        const char* id = style->Attribute("s:ID");
        // The style from the file has its ID under the prefix "s", the added ones under "ss", so
        // both spellings are tried. Finding markedStyle under its own prefix is what keeps it from
        // being added a second time.
        ids.push_back(id ? id : style->Attribute("ss:ID"));
    }
    EXPECT_EQ((std::vector<std::string>{ "markedStyle", "defaultStyle", "defaultModifiedStyle" }), ids);
}
