// The program runs unattended into its states and out again: each start ends by itself
// (-quitafter) with exit code 0, in the state the command line chose, and its log says so.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "programrun.h"

using programtest::ProgramRun;
using programtest::RunProgram;

namespace
{
struct StartCase
{
    const char* name;
    std::vector<std::string> words;
    std::vector<std::string> logLines;  // each must be in the log
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProgramTest : public testing::TestWithParam<StartCase>
{
};

TEST_P(ProgramTest, EndsByItselfInTheChosenState)
{
    const StartCase& c = GetParam();
    const ProgramRun run = RunProgram(c.name, c.words);
    EXPECT_EQ(0, run.exitCode);
    for (const std::string& line : c.logLines)
    {
        EXPECT_NE(std::string::npos, run.log.find(line)) << line << "\n--- log:\n" << run.log;
    }
    // the whole way down ran: the last step of the shut-down is in the log
    EXPECT_NE(std::string::npos, run.log.find("Application: Foundation server closed")) << run.log;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ProgramTest,
    testing::Values(
        // CI's run: straight into a new game in the cottage
        StartCase{"Cottage",
                  {"-level", "cottage", "-quitafter", "20"},
                  {"Application: quitting after 20 frames, in state 'Game', level 'cottage'"}},
        // a player's start: the logo movie plays to its end, then the menu
        StartCase{"Menu", {"-quitafter", "5"}, {"Application: quitting after 5 frames, in state 'MainScreen'"}},
        // a level named by a path is refused: the program starts as without it
        StartCase{"LevelPath",
                  {"-level", "../cottage", "-quitafter", "5"},
                  {"Application: -level '../cottage' refused: not a plain name",
                   "Application: quitting after 5 frames, in state 'MainScreen'"}}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// The game's own state runs the game's managers: leaving a new game saves the action manager's
// (empty) list and keeps the one hidden entity its actions act under.
TEST(ProgramGameState, ANewGameSavesTheActionManagersListAndItsHiddenEntity)
{
    const ProgramRun run = RunProgram("Actions", {"-level", "cottage", "-quitafter", "5"});
    ASSERT_EQ(0, run.exitCode) << run.log;
    const std::string db = run.home + "/data/Larkspan Interactive/Brinholt/profiles/default/world.db4";
    sqlite3* handle = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr)) << db;
    auto single = [handle](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string value = "<no row>";
        if ((SQLITE_OK == sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr)) && (SQLITE_ROW == sqlite3_step(stmt)))
        {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            value = text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        sqlite3_finalize(stmt);
        return value;
    };
    EXPECT_EQ("0;", single("SELECT ActionManagerActions FROM _Globals"));
    EXPECT_EQ("1", single("SELECT COUNT(*) FROM _Instance_ActionDummy"));
    sqlite3_close(handle);
}
}

