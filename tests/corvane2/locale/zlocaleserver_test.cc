/*
 * Checks how a locale server turns spreadsheet files into texts that are looked up by id. A test
 * writes a small workbook to disk, hands its path and the title of the text column to
 * AddLocaleTable, then reads back through GetLocaleText or HasLocaleText. Tables add up within one
 * server, so an id may be defined just once over the added files, and a path that was already
 * added is skipped. An unknown id only prints a warning, while broken tables end the program,
 * which the death tests at the end cover.
 */
#include "locale/zlocaleserver.h"

#include <gtest/gtest.h>

#include "corvane2/kernel/kernelfixture.h"
#include "corvane2/xml/sheetfixture.h"
#include "file/zfileserver2.h"
#include "kernel/zkernelserver.h"
#include "support/testenv.h"

using namespace sheettest;

namespace
{
// A kernel with an open locale server at its place in the tree.
class LocaleServerTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        kerneltest::KernelTest::SetUp();
        // The kernel pointer comes from the base SetUp, so that call goes first. The cast is not
        // checked at run time and relies on the class name given here.
        this->locale = static_cast<zLocaleServer*>(this->ks->New("zlocaleserver", "/sys/servers/locale"));
        // A failed assertion in SetUp makes gtest skip the test body, so no test runs on a server
        // that did not open.
        ASSERT_TRUE(this->locale->Open());
    }

    // a one-sheet locale file with the rows given as id and text
    static std::string LocaleFile(const std::string& label, const std::vector<std::vector<std::string>>& rows)
    {
        // The title row decides which columns are read: ID is found by its fixed name, the text
        // column by the name passed to AddLocaleTable.
        std::vector<std::string> xmlRows = { Texts({ "ID", "Note", "Text" }) };
        for (const auto& row : rows)
        {
            // The filler sits between id and text, so a reader that took the second column by
            // position would return a dash.
            xmlRows.push_back(Texts({ row[0], "-", row[1] }));
        }
        return WriteSheet(label, Workbook({ Worksheet("Locale", xmlRows) }));
    }

    zLocaleServer* locale = nullptr;
};
}

TEST_F(LocaleServerTest, TheServerIsTheSingletonAtItsPath)
{
    EXPECT_EQ(this->locale, zLocaleServer::Instance());
    EXPECT_EQ(this->locale, this->ks->Lookup("/sys/servers/locale"));
    EXPECT_TRUE(this->locale->IsA("zlocaleserver"));
}

TEST_F(LocaleServerTest, ATableWrittenWithAPrefixedWorksheetIsRead)
{
    // the way an office suite writes it: the default namespace on the workbook, the
    // worksheet prefixed
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""
                             " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\""
                             " xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n"
                             "<ss:Worksheet ss:Name=\"Locale\"><Table>\n" +
                             Texts({ "ID", "Text" }) + Texts({ "menu_new", "New Game" }) +
                             "</Table><x:WorksheetOptions/></ss:Worksheet>\n</Workbook>\n";
    // The default namespace and the ss prefix stand for the same namespace, so a reader that
    // compared raw tag names would miss the worksheet. The options element after the table is in
    // another namespace and must not disturb the reading.
    this->locale->AddLocaleTable(WriteSheet("office", text).c_str(), "Text");
    EXPECT_STREQ("New Game", this->locale->GetLocaleText("menu_new").Get());
}

TEST_F(LocaleServerTest, TextsAreFoundByIdWithEscapedTabsAndLineBreaks)
{
    // In the file these are two characters, a backslash and a letter, which become one line feed
    // or tab. A double backslash is no such escape and comes back as two.
    this->locale->AddLocaleTable(LocaleFile("texts", { { "menu_new", "New Game" },
                                                       { "two_lines", "Knock.\\nNobody answers." },
                                                       { "tabbed", "a\\tb" },
                                                       { "backslash", "C:\\\\x" } })
                                     .c_str(),
                                 "Text");
    EXPECT_STREQ("New Game", this->locale->GetLocaleText("menu_new").Get());
    EXPECT_STREQ("Knock.\nNobody answers.", this->locale->GetLocaleText("two_lines").Get());
    EXPECT_STREQ("a\tb", this->locale->GetLocaleText("tabbed").Get());
    EXPECT_STREQ("C:\\\\x", this->locale->GetLocaleText("backslash").Get());
}

TEST_F(LocaleServerTest, AnEmptyIdIsAnEmptyTextWithoutAMessage)
{
    this->locale->AddLocaleTable(LocaleFile("empty", { { "a", "A" } }).c_str(), "Text");
    zString text = "x";
    const std::string out = kerneltest::CaptureOutput([&] { text = this->locale->GetLocaleText(""); });
    EXPECT_STREQ("", text.Get());
    EXPECT_EQ("", out);
}

TEST_F(LocaleServerTest, AnUnknownIdShowsAsAPlaceholderAndWarnsAtEachLookup)
{
    zString text;
    // Two lookups give two warnings, so a miss is not remembered as already reported.
    const std::string out = kerneltest::CaptureOutput([&] {
        text = this->locale->GetLocaleText("the_id");
        text = this->locale->GetLocaleText("the_id");
    });
    EXPECT_STREQ("LOCALIZE: 'the_id'", text.Get());
    EXPECT_EQ("WARNING: zLocaleServer: id string 'the_id' not found!!\n"
              "WARNING: zLocaleServer: id string 'the_id' not found!!\n",
              out);
}

TEST_F(LocaleServerTest, AskingForAnIdTellsWhetherATableDefinesItWithoutAWarning)
{
    this->locale->AddLocaleTable(LocaleFile("asked", { { "known", "Known" } }).c_str(), "Text");
    bool known = false;
    bool unknown = true;
    bool empty = true;
    const std::string out = kerneltest::CaptureOutput([&] {
        known = this->locale->HasLocaleText("known");
        unknown = this->locale->HasLocaleText("unknown");
        empty = this->locale->HasLocaleText("");
    });
    EXPECT_TRUE(known);
    EXPECT_FALSE(unknown);
    EXPECT_FALSE(empty);
    EXPECT_EQ("", out);
}

TEST_F(LocaleServerTest, AFileAddedTwiceIsReadOnce)
{
    const std::string path = LocaleFile("twice", { { "a", "A" } });
    this->locale->AddLocaleTable(path.c_str(), "Text");
    // The skip has to come before the rows are taken in: adding them again would meet id 'a' a
    // second time, which is fatal.
    const std::string out = kerneltest::CaptureOutput([&] { this->locale->AddLocaleTable(path.c_str(), "Text"); });
    EXPECT_EQ("zLocaleServer::AddLocaleTable(): File '" + path + "' already added skip it now.\n", out);
    EXPECT_STREQ("A", this->locale->GetLocaleText("a").Get());
}

TEST_F(LocaleServerTest, ASheetWithOnlyTitlesAddsNothingButCountsAsAdded)
{
    // A title row alone is enough to count as data; a worksheet without any rows is fatal, as the
    // nodata case below shows.
    const std::string path = WriteSheet("titles", Workbook({ Worksheet("L", { Texts({ "ID", "Text" }) }) }));
    this->locale->AddLocaleTable(path.c_str(), "Text");
    const std::string out = kerneltest::CaptureOutput([&] { this->locale->AddLocaleTable(path.c_str(), "Text"); });
    EXPECT_NE(std::string::npos, out.find("already added"));
}

TEST_F(LocaleServerTest, OnlyTheFirstOfSeveralTablesIsRead)
{
    const std::string path = WriteSheet("several", Workbook({
        Worksheet("First", { Texts({ "ID", "Text" }), Texts({ "one", "1" }) }),
        Worksheet("Second", { Texts({ "ID", "Text" }), Texts({ "two", "2" }) }),
    }));
    const std::string out = kerneltest::CaptureOutput([&] { this->locale->AddLocaleTable(path.c_str(), "Text"); });
    EXPECT_NE(std::string::npos, out.find("contains more than one table, reading only the first one.")) << out;
    EXPECT_STREQ("1", this->locale->GetLocaleText("one").Get());
    EXPECT_STREQ("LOCALIZE: 'two'", this->locale->GetLocaleText("two").Get());
}

TEST_F(LocaleServerTest, ClosingKeepsTheTexts)
{
    this->locale->AddLocaleTable(LocaleFile("keep", { { "a", "A" } }).c_str(), "Text");
    this->locale->Close();
    EXPECT_FALSE(this->locale->IsOpen());
    // Opened again without adding the file, so the text can only come from what the server kept
    // across Close().
    ASSERT_TRUE(this->locale->Open());
    EXPECT_STREQ("A", this->locale->GetLocaleText("a").Get());
}

TEST_F(LocaleServerTest, TheSampleLocaleTableHoldsTheMenuTexts)
{
    // The assign must be set before a path starting with tables: is used. The macro has to be a
    // string literal, since it is joined with the one after it.
    zFileServer2::Instance()->SetAssign("tables", BRINHOLT_DATA_DIR "/export/tables");
    this->locale->AddLocaleTable("tables:locale.xml", "Text");
    EXPECT_STREQ("New Game", this->locale->GetLocaleText("menu_new_game").Get());
    EXPECT_STREQ("Quit", this->locale->GetLocaleText("menu_quit").Get());
    EXPECT_STREQ("The Keeper's Cottage", this->locale->GetLocaleText("chapter_1_title").Get());
    EXPECT_STREQ("Tobin! The gate has been stuck since the storm.\nMind the flower bed.",
                 this->locale->GetLocaleText("mara_greeting").Get());
}

//------------------------------------------------------------------------------
//  Broken tables stop the program
//------------------------------------------------------------------------------
using LocaleServerDeathTest = LocaleServerTest;

TEST_F(LocaleServerDeathTest, AnIdDefinedTwiceIsFatal)
{
    const std::string first = LocaleFile("first", { { "a", "A" } });
    const std::string second = LocaleFile("second", { { "b", "B" }, { "a", "again" } });
    this->locale->AddLocaleTable(first.c_str(), "Text");
    // Ids must be unique over the added files, not just within one: 'b' is new, but 'a' is already
    // defined by the first file. The expected text is a regular expression, hence the escaped
    // parentheses.
    EXPECT_ENGINE_DEATH(this->locale->AddLocaleTable(second.c_str(), "Text"),
                        "zLocaleServer::AddLocaleTable\\(\\): ID 'a' is not unique!");
    const std::string emptyIds = LocaleFile("emptyids", { { "", "x" }, { "", "y" } });
    // An empty id is held to the same rule; here the two rows clash within one file.
    EXPECT_ENGINE_DEATH(this->locale->AddLocaleTable(emptyIds.c_str(), "Text"), "ID '' is not unique!");
}

TEST_F(LocaleServerDeathTest, FilesWithoutTablesOrDataAreFatal)
{
    const struct
    {
        const char* label;
        std::string text;
        const char* message;
    } rows[] = {
        { "notables", Workbook({}), "File '.*notables.xml' doesn't contain tables." },
        { "nodata", Workbook({ Worksheet("L", {}) }), "File '.*nodata.xml' table 1 doesn't contain data!" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.label);
        const std::string path = WriteSheet(row.label, row.text);
        EXPECT_ENGINE_DEATH(this->locale->AddLocaleTable(path.c_str(), "Text"), row.message);
    }
    const std::string missing = testenv::MakeTempDir("nofile") + "/locale.xml";
    EXPECT_ENGINE_DEATH(this->locale->AddLocaleTable(missing.c_str(), "Text"),
                        "zXmlSpreadSheet::Open\\(\\) failed to open file '.*locale.xml'!");
}

TEST_F(LocaleServerDeathTest, MissingColumnsAreAssertions)
{
    // The sheet has ID, Note and Text, so asking for German leaves the text column index at -1.
    // The next sheet has Text but titles its ids Key, which leaves the id column index at -1.
    const std::string path = LocaleFile("columns", { { "a", "A" } });
    EXPECT_ENGINE_DEATH(this->locale->AddLocaleTable(path.c_str(), "German"), "expression: -1 != textColIndex");
    const std::string noId = WriteSheet("noid", Workbook({ Worksheet("L", { Texts({ "Key", "Text" }) }) }));
    EXPECT_ENGINE_DEATH(this->locale->AddLocaleTable(noId.c_str(), "Text"), "expression: -1 != idColIndex");
}

TEST_F(LocaleServerDeathTest, ASecondServerIsAnAssertion)
{
    // SetUp has already made one server, so constructing a local object is enough to trip the
    // check.
    EXPECT_ENGINE_DEATH(zLocaleServer second, "expression: 0 == Singleton");
}
