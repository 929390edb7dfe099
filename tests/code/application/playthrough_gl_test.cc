// The sample's play-through (sample/scripts/playthrough.txt), played headless by the program
// itself through its window's mouse and keys, from the intro movie and the menu through the cottage
// and the garden, a save and its loading, back into the cottage to the safe and its letter, to the
// open gate; then what the game saved is read back: the options' music volume in the profile, the
// world the game left in "world.db4" (the level, the gate, the safe, the quest's tasks, what is
// carried, the bell count) and the save with its picture.
// CI runs it after the other tests ("make playthrough"); under the memory checks ("make memcheck")
// the program's own leaks count as well, and any one fails the run.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "programrun.h"
#include "support/testenv.h"

using programtest::LeakCheck;
using programtest::ProgramRun;
using programtest::RunProgram;
using programtest::SingleValue;

namespace
{
// Tobin's place in the game's world ("tobin" of "_Instance_PC"), x and z of the floor; false
// without a whole transform
bool TobinsPlace(sqlite3* db, float& x, float& z)
{
    sqlite3_stmt* stmt = nullptr;
    bool found = false;
    if ((SQLITE_OK == sqlite3_prepare_v2(db, "SELECT Transform FROM _Instance_PC WHERE Id = 'tobin'", -1, &stmt,
                                         nullptr)) &&
        (SQLITE_ROW == sqlite3_step(stmt)) && (sqlite3_column_bytes(stmt, 0) == int(16 * sizeof(float))))
    {
        float m[16];
        std::memcpy(m, sqlite3_column_blob(stmt, 0), sizeof(m));
        x = m[12];
        z = m[14];
        found = true;
    }
    sqlite3_finalize(stmt);
    return found;
}

TEST(PlaythroughTest, TheSamplesScriptPlaysFromTheMenuToTheOpenGateAndTheGameKeepsWhatItDid)
{
    const auto start = std::chrono::steady_clock::now();
    const ProgramRun run =
        RunProgram("Playthrough", {"-inputscript", BRINHOLT_DATA_DIR "/export/scripts/playthrough.txt"}, 600,
                   LeakCheck::On);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("playthrough.txt' played to its end")) << run.log;
    RecordProperty("seconds", std::to_string(int(seconds)));
    std::printf("the play-through took %.0f s\n", seconds);

    // the options' music a step quieter, written into the profile
    const std::string profiles = programtest::ProfileFolder(run.home);
    EXPECT_NE(std::string::npos, testenv::ReadFile(profiles + "profile.xml").find("MusicVolume=\"0.900000\""))
        << testenv::ReadFile(profiles + "profile.xml");
    // the story came to its end: the game is over, for the next start's menu too
    EXPECT_NE(std::string::npos, testenv::ReadFile(profiles + "profile.xml").find("GameOver=\"true\""))
        << testenv::ReadFile(profiles + "profile.xml");

    sqlite3* db = nullptr;
    const std::string world = profiles + "world.db4";
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(world.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)) << world;
    // the game was left in the garden, the gate opened with the oiled key: the quest and its three
    // tasks closed
    EXPECT_EQ("garden", SingleValue(db, "SELECT CurrentLevel FROM _Globals"));
    EXPECT_EQ("open", SingleValue(db, "SELECT State FROM _Instance_Gate WHERE Id = 'garden_gate'"));
    for (const char* task : {"OpenGardenGate", "FindKey", "OilKey", "OpenGate"})
    {
        EXPECT_EQ("closed",
                  SingleValue(db, std::string("SELECT TaskState FROM _Story_Tasks WHERE TaskId = '") + task + "'"))
            << task;
    }
    // the wall safe opened by its combination: the letter taken out of it and carried in the bar,
    // the safe's quest closed, and the safe shut again by the story with its lock put back, the
    // wheels at the combination they were left at
    EXPECT_EQ("closed", SingleValue(db, "SELECT TaskState FROM _Story_Tasks WHERE TaskId = 'OpenWallSafe'"));
    EXPECT_EQ("1|0",
              SingleValue(db, "SELECT Inventory || '|' || InventoryHide FROM _Instance_Item WHERE Id = 'letter'"));
    EXPECT_EQ("Closed", SingleValue(db, "SELECT State FROM _Instance_Safe WHERE Id = 'tresor'"));
    EXPECT_EQ("State3|State1|State4|State1|State5|State9",
              SingleValue(db, "SELECT group_concat(State, '|') FROM (SELECT State FROM _Instance_SafeWheel ORDER BY Name)"));
    // the can and the rusty key used up on each other, the oiled key in the gate's lock (carried,
    // hidden: out of the bar)
    EXPECT_EQ("1|1",
              SingleValue(db, "SELECT Inventory || '|' || InventoryHide FROM _Instance_Item WHERE Id = 'oiled_key'"));
    EXPECT_EQ("1|1",
              SingleValue(db, "SELECT Inventory || '|' || InventoryHide FROM _Instance_Item WHERE Id = 'oil_can'"));
    EXPECT_EQ("1|1",
              SingleValue(db, "SELECT Inventory || '|' || InventoryHide FROM _Instance_Item WHERE Id = 'rusty_key'"));
    // Tobin went from the door to the flower bed and the gate along the grass: the bell has not rung
    EXPECT_EQ("0", SingleValue(db, "SELECT COALESCE(BellRings, 0) FROM _Globals"));
    sqlite3_close(db);

    // the save made in the in-game menu, with its picture, which the main menu loaded again
    std::vector<std::string> saves;
    for (const auto& file : std::filesystem::directory_iterator(profiles + "save"))
    {
        if (file.path().extension() == ".bh")
        {
            saves.push_back(file.path().stem().string());
        }
    }
    ASSERT_EQ(1u, saves.size());
    const std::string base = saves[0];
    EXPECT_FALSE(testenv::ReadFile(profiles + "save/screenshot/" + base + ".dds").empty()) << base;
}

// A game left in the middle as a player leaves it, by closing the window, and continued from the
// main menu in the next run of the program, three runs of the sample's scripts in one profile:
// mid-walk (the walk goes on after Continue), as Tobin steps through the cottage door (Continue
// goes on through it into the garden), then back to the menu through the in-game menu's "Quit",
// after which Continue is still offered. What the game kept between the runs is read from its
// "world.db4". Then the story's end, as it leaves the profile, turns Continue off in the next run.
TEST(PlaythroughTest, AGameLeftByClosingTheWindowComesBackWithContinueAsItWasInTheNextRun)
{
    const std::string home = testenv::MakeTempDir("ContinueGame");
    const std::string profiles = programtest::ProfileFolder(home);
    const std::string world = profiles + "world.db4";
    struct Run
    {
        const char* script;
        const char* closedBy;       // the log's word for how the program ended
        const char* level;          // the game's level kept
        float x, z;                 // Tobin's place kept, within half a metre
        const char* transferLevel;  // the transfer kept under way ("" for none)
    };
    const Run runs[] = {
        // the first start offers no Continue; the window closed while he walks into the room
        {"stopmidwalk.txt", "the program ended by its window's close", "cottage", 2.5f, -0.5f, ""},
        // continued: the walk finished near (3.4, 0.6), within the door's reach; the window closed
        // as the door's fade-out ran
        {"stopatdoor.txt", "the program ended by its window's close", "cottage", 3.4f, 0.6f, "garden"},
        // continued into the garden; the in-game menu's Quit, Continue still offered
        {"continueingarden.txt", "played to its end (11 steps)", "garden", -3.4f, -0.6f, ""},
    };
    for (const Run& r : runs)
    {
        SCOPED_TRACE(r.script);
        const programtest::RunningProgram started = programtest::StartProgram(
            home, std::string(r.script).substr(0, std::string(r.script).find('.')),
            {"-inputscript", std::string(BRINHOLT_DATA_DIR "/export/scripts/") + r.script});
        const ProgramRun run = programtest::WaitForProgram(started, 180);
        ASSERT_EQ(0, run.exitCode) << run.log;
        EXPECT_NE(std::string::npos, run.log.find(std::string(r.script) + "' played to its end")) << run.log;
        EXPECT_NE(std::string::npos, run.log.find(r.closedBy)) << run.log;
        EXPECT_NE(std::string::npos, testenv::ReadFile(profiles + "profile.xml").find("GameOver=\"false\""))
            << "left in the middle, the story is not over";

        sqlite3* db = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(world.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)) << world;
        EXPECT_EQ(r.level, SingleValue(db, "SELECT CurrentLevel FROM _Globals"));
        EXPECT_EQ(r.level, SingleValue(db, "SELECT _Level FROM _Instance_PC WHERE Id = 'tobin'"));
        EXPECT_EQ("1", SingleValue(db, "SELECT Inventory FROM _Instance_Item WHERE Id = 'oil_can'"))
            << "the can carried";
        float x = 0.0f;
        float z = 0.0f;
        EXPECT_TRUE(TobinsPlace(db, x, z));
        EXPECT_NEAR(r.x, x, 0.5f);
        EXPECT_NEAR(r.z, z, 0.5f);
        EXPECT_EQ(r.transferLevel,
                  SingleValue(db, "SELECT COALESCE(TransferLevel, '') FROM _Instance_PC WHERE Id = 'tobin'"));
        sqlite3_close(db);
    }

    // the story's end leaves "GameOver" set in the profile: the game is kept, not offered
    std::string profile = testenv::ReadFile(profiles + "profile.xml");
    const size_t flag = profile.find("GameOver=\"false\"");
    ASSERT_NE(std::string::npos, flag) << profile;
    profile.replace(flag, std::string("GameOver=\"false\"").size(), "GameOver=\"true\"");
    std::ofstream(profiles + "profile.xml") << profile;
    const std::string script = testenv::MakeTempDir("ContinueGameOver") + "/over.txt";
    std::ofstream(script) << "wait state MainScreen within 120\nwait disabled continuegame\nend\n";
    const ProgramRun over = programtest::WaitForProgram(programtest::StartProgram(home, "over", {"-inputscript", script}));
    EXPECT_EQ(0, over.exitCode) << over.log;
    EXPECT_TRUE(std::filesystem::exists(world)) << "the game is kept all the same";
}
}
