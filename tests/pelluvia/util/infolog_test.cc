/*
 * Feeds Util::InfoLog sections and entries and compares the stored lines, or the XML text made
 * from them, with exact strings. Section markers are stored in the same list as entries, prefixed
 * with $beg$ and $end$, and a section leaves its markers there only if an entry was added inside
 * it. Each test creates its own log, so nothing carries over between them.
 */
#include "util/infolog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ptr.h"

namespace
{
using Util::InfoLog;

// Copies into std::string so that EXPECT_EQ compares whole lists by content and prints both on a
// mismatch.
std::vector<std::string> Lines(const InfoLog& log)
{
    std::vector<std::string> lines;
    for (int i = 0; i < log.GetLines().Size(); i++)
    {
        lines.push_back(log.GetLines()[i].Get());
    }
    return lines;
}

TEST(InfoLogTest, ASectionWithoutEntriesVanishes)
{
    Ptr<InfoLog> log = InfoLog::Create();
    log->BeginSection("<DoAction>");
    log->EndSection("</DoAction>");
    EXPECT_TRUE(Lines(*log).empty());
    EXPECT_FALSE(log->HasEntries());
}

TEST(InfoLogTest, ASectionWithAnEntryKeepsBothMarkers)
{
    Ptr<InfoLog> log = InfoLog::Create();
    log->BeginSection("<DoAction>");
    log->AddEntry("missing entity");
    log->EndSection("</DoAction>");
    EXPECT_EQ((std::vector<std::string>{"$beg$<DoAction>", "missing entity", "$end$</DoAction>"}), Lines(*log));
    EXPECT_TRUE(log->HasEntries());
}

// The empty section closes while "outer" is still waiting for its first entry, so closing it must
// drop its own begin marker and leave the outer one to be kept later.
TEST(InfoLogTest, AnEntryInTheInnerSectionKeepsBothBeginMarkersOuterFirst)
{
    Ptr<InfoLog> log = InfoLog::Create();
    log->BeginSection("outer");
    log->BeginSection("empty");
    log->EndSection("empty");
    log->BeginSection("inner");
    log->AddEntry("found it");
    log->EndSection("inner");
    log->EndSection("outer");
    EXPECT_EQ((std::vector<std::string>{"$beg$outer", "$beg$inner", "found it", "$end$inner", "$end$outer"}),
              Lines(*log));
}

TEST(InfoLogTest, LevelsAreNamedInBitOrder)
{
    // Names follow ascending bits: 5 is 1 + 4, giving "Debug | Error" without the 2 of Warning.
    // Zero has no bit set and gets a name of its own.
    const struct
    {
        int level;
        const char* text;
    } rows[] = {
        {0, "Non"},
        {5, "Debug | Error"},
        {2 | 64, "Warning | Programming"},
        {255, "Debug | Warning | Error | Graphic | Sound | LevelDesign | Programming | Testing"},
        {128, "Testing"},
    };
    for (const auto& row : rows)
    {
        EXPECT_STREQ(row.text, InfoLog::LogLevelToString(row.level).Get()) << row.level;
    }
}

TEST(InfoLogTest, AsXmlIndentsSectionContentsTwoBlanksDeeper)
{
    Ptr<InfoLog> log = InfoLog::Create();
    log->SetDescription("Quest check");
    log->SetSource("Task 'Intro'");
    log->SetLogLevel(InfoLog::Warning | InfoLog::LevelDesign);
    log->AddEntry("top");
    log->BeginSection("<Task>");
    log->BeginSection("<Sub>");
    // Inside two sections the indent is 2 + 2 * 2 = 6 blanks. The percent sign must come through
    // unchanged, which would fail if the entry were used as a format string.
    log->AddEntry("100% wrong");
    log->EndSection("</Sub>");
    log->EndSection("</Task>");
    EXPECT_STREQ("<InfoLog Description='Quest check' Source='Task 'Intro'' LogLevel='Warning | LevelDesign'>\n"
                 "  top\n"
                 "  <Task>\n"
                 "    <Sub>\n"
                 "      100% wrong\n"
                 "    </Sub>\n"
                 "  </Task>\n"
                 "</InfoLog>\n",
                 log->AsXml().Get());
}

TEST(InfoLogTest, ASurplusEndMarkerNeverIndentsBelowTheMargin)
{
    Ptr<InfoLog> log = InfoLog::Create();
    // An end marker steps back two blanks before it is printed, so the first already brings the
    // indent from 2 to 0. The second must stay at 0, and so does the entry after it.
    log->EndSection("a");
    log->EndSection("b");
    log->AddEntry("x");
    EXPECT_STREQ("<InfoLog Description='' Source='' LogLevel='Non'>\n"
                 "a\n"
                 "b\n"
                 "x\n"
                 "</InfoLog>\n",
                 log->AsXml().Get());
}
}
