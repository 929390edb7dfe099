// The program runs unattended into its states and out again: each start ends by itself
// (-quitafter) with exit code 0, in the state the command line chose, and its log says so.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "support/testenv.h"

extern char** environ;

namespace
{
// longer than any start takes on a loaded machine; a hang fails the test instead of stalling ctest
constexpr auto MaxRunTime = std::chrono::seconds(120);

struct ProgramRun
{
    int exitCode = -1;  // -1: killed or did not end in time
    std::string log;
    std::string home;   // the run's user folders
};

// Starts the program with the words after its name, in user folders of its own (profile, log),
// and waits for its end.
ProgramRun RunProgram(const std::string& label, const std::vector<std::string>& words)
{
    const std::string home = testenv::MakeTempDir(label);
    std::vector<std::string> env;
    std::string asanOptions;
    for (char** e = environ; *e; e++)
    {
        const std::string entry(*e);
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0)
        {
            asanOptions = entry.substr(std::string("ASAN_OPTIONS=").size());
        }
        else if (entry.rfind("XDG_DATA_HOME=", 0) != 0 && entry.rfind("XDG_STATE_HOME=", 0) != 0)
        {
            env.push_back(entry);
        }
    }
    env.push_back("XDG_DATA_HOME=" + home + "/data");
    env.push_back("XDG_STATE_HOME=" + home + "/state");
    // Under the memory checks the program still stops on any memory error, but its leaks are not
    // counted: it closes its window before it ends, which unloads the GL driver, and the driver's
    // own leftovers can then no longer be told from ours by the library they come from.
    env.push_back("ASAN_OPTIONS=" + asanOptions + (asanOptions.empty() ? "" : ":") + "detect_leaks=0");

    std::vector<std::string> args = {BRINHOLT_PROGRAM};
    args.insert(args.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& a : args)
    {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env)
    {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    ProgramRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, BRINHOLT_PROGRAM, nullptr, nullptr, argv.data(), envp.data()) != 0)
    {
        ADD_FAILURE() << "cannot start " << BRINHOLT_PROGRAM;
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + MaxRunTime;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the program did not end within " << MaxRunTime.count() << " s";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (WIFEXITED(status))
    {
        run.exitCode = WEXITSTATUS(status);
    }
    run.log = testenv::ReadFile(home + "/state/brinholt/Brinholt - 1.0.log");
    run.home = home;
    return run;
}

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
        StartCase{"Menu", {"-quitafter", "5"}, {"Application: quitting after 5 frames, in state 'MainMenu'"}},
        // a level named by a path is refused: the program starts as without it
        StartCase{"LevelPath",
                  {"-level", "../cottage", "-quitafter", "5"},
                  {"Application: -level '../cottage' refused: not a plain name",
                   "Application: quitting after 5 frames, in state 'MainMenu'"}}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// The game's own state runs the game's managers: leaving a new game saves the action manager's
// (empty) list and keeps the one hidden entity its actions act under.
TEST(ProgramGameState, ANewGameSavesTheActionManagersListAndItsHiddenEntity)
{
    const ProgramRun run = RunProgram("Actions", {"-level", "cottage", "-quitafter", "5"});
    ASSERT_EQ(0, run.exitCode) << run.log;
    const std::string db = run.home + "/data/Quorrel/Brinholt/profiles/default/world.db4";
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

