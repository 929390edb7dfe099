// The save-game manager's sequences over the whole engine and the sample world: a new game in
// the start level or the override, continuing, loading and saving, with the database switched
// under the category and global-attributes managers and the game state told around the set-up.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gamestateworld.h"
#include "support/testenv.h"

using gamestatetest::GameStateWorldTest;

namespace
{
// a database file as text: its schema by name, then every table's rows in rowid order (blobs as
// hex); two files that read the same give the same text
std::string DumpDatabase(const std::string& path)
{
    sqlite3* db = nullptr;
    std::string text;
    if (SQLITE_OK != sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr))
    {
        sqlite3_close(db);
        return "cannot open " + path;
    }
    auto rows = [&](const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        std::vector<std::string> names;
        while (stmt && SQLITE_ROW == sqlite3_step(stmt))
        {
            for (int c = 0; c < sqlite3_column_count(stmt); c++)
            {
                const unsigned char* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, c));
                const int size = sqlite3_column_bytes(stmt, c);
                char hex[3];
                for (int b = 0; b < size; b++)
                {
                    std::snprintf(hex, sizeof(hex), "%02x", bytes[b]);
                    text += hex;
                }
                text += (SQLITE_NULL == sqlite3_column_type(stmt, c)) ? "N|" : "|";
            }
            text += "\n";
            if (sqlite3_column_count(stmt) == 2 && 0 == sql.rfind("SELECT name, type", 0))
            {
                names.push_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            }
        }
        sqlite3_finalize(stmt);
        return names;
    };
    const std::vector<std::string> tables =
        rows("SELECT name, type FROM sqlite_master WHERE type = 'table' ORDER BY name");
    rows("SELECT name, sql FROM sqlite_master ORDER BY name");
    for (const std::string& table : tables)
    {
        text += "table " + table + "\n";
        rows("SELECT * FROM \"" + table + "\" ORDER BY rowid");
    }
    sqlite3_close(db);
    return text;
}

using Strings = std::vector<std::string>;

// the game entities of a new game's levels: the level's own row, its start camera, its lights and
// its ground, in the cottage Tobin and Mara, in the garden its two looks, the flower bed's
// animation marker and its position markers (the cottage's items lie on layers it does not
// activate, the garden's key too)
const Strings CottageEntities = {"cottage",      "cottage_daylight",     "cottage_floor", "cottage_lamp",
                                 "cottage_start_camera", "mara",          "tobin"};
const Strings GardenEntities = {"flowerbed_kneel", "flowerbed_kneel_start", "flowerbed_kneel_stop",
                                "garden",          "garden_air",            "garden_doorstep",
                                "garden_ground",   "garden_start_camera",   "garden_sun",
                                "tobin_garden"};

class SaveGameManagerGlTest : public GameStateWorldTest
{
protected:
    void SetUp() override
    {
        GameStateWorldTest::SetUp();
        if (!this->HasFatalFailure())
        {
            // the sequences run inside the game state, as its set-up modes call them
            this->app->SetState("Game");
        }
    }
    // the checks every sequence must pass: the world of the level stands, started, the state
    // was told before (level chosen) and after (world started), the loading screen is closed,
    // and both database managers are active on the new database
    void ExpectWorldOf(const char* level, const Strings& entityIds)
    {
        EXPECT_STREQ(level, this->setup->GetCurrentLevel().Get());
        EXPECT_TRUE(this->game->IsStarted());
        EXPECT_EQ(entityIds, this->EntityIds());
        const Strings& events = this->gameState->events;
        ASSERT_LE(2u, events.size());
        EXPECT_EQ(std::string("OnLoadBefore ") + level + " On Load Before...", events[events.size() - 2]);
        EXPECT_EQ("OnLoadAfter started On Load After...", events.back());
        EXPECT_FALSE(this->loader->IsProgressIndicatorOpen());
        EXPECT_TRUE(this->globals->IsActive());
        EXPECT_TRUE(this->categories->IsActive());
    }
    // leaves the world as a state change would: stopped, saved into the current game, removed
    void LeaveWorld()
    {
        gamestatetest::LeaveWorld();
        this->gameState->events.clear();
    }
};
}

TEST_F(SaveGameManagerGlTest, ANewGameStartsInTheStartLevelOrInTheOverride)
{
    struct Case
    {
        const char* override;
        const char* level;
        Strings entityIds;
    };
    // the database names the cottage (whose items lie on layers it does not activate; Tobin and
    // Mara lie on none); the override wins over it
    for (const Case& c : {Case{"", "cottage", CottageEntities},
                          Case{"orchard", "orchard", {"lamp", "orchard", "watering_can"}}})
    {
        SCOPED_TRACE(c.level);
        this->saveGames->SetStartLevelOverride(c.override);
        EXPECT_STREQ(c.level, this->saveGames->GetStartLevel().Get());
        ASSERT_TRUE(this->saveGames->NewGame());
        this->ExpectWorldOf(c.level, c.entityIds);
        const Strings texts = this->loader->Texts();
        const auto before = std::find(texts.begin(), texts.end(), "On Load Before...");
        const auto setupWorld = std::find(texts.begin(), texts.end(), "Setup World...");
        const auto after = std::find(texts.begin(), texts.end(), "On Load After...");
        EXPECT_TRUE(before < setupWorld && setupWorld < after);
        this->LeaveWorld();
        this->loader->frames.clear();
    }
}

TEST_F(SaveGameManagerGlTest, ANewGameReplacesTheRunningGameByTheShippedWorld)
{
    ASSERT_TRUE(this->saveGames->NewGame());
    SetBellRings(9);
    this->setup->SetCurrentLevel("garden");
    this->LeaveWorld();
    ASSERT_TRUE(this->saveGames->NewGame());
    EXPECT_EQ(0, BellRings());
    this->ExpectWorldOf("cottage", CottageEntities);
}

TEST_F(SaveGameManagerGlTest, EverySequenceLeavesTheGlobalsOfTheDatabaseItOpened)
{
    ASSERT_TRUE(this->saveGames->NewGame());
    EXPECT_EQ(0, BellRings());
    SetBellRings(5);
    ASSERT_TRUE(this->saveGames->SaveGame("five"));

    // the player goes on to the garden and leaves: the current game keeps that
    SetBellRings(6);
    this->setup->SetCurrentLevel("garden");
    this->LeaveWorld();
    ASSERT_TRUE(this->saveGames->CurrentGameExists());
    ASSERT_TRUE(this->saveGames->ContinueGame());
    EXPECT_EQ(6, BellRings());
    this->ExpectWorldOf("garden", GardenEntities);

    this->LeaveWorld();
    ASSERT_TRUE(this->saveGames->LoadGame("five"));
    EXPECT_EQ(5, BellRings());
    this->ExpectWorldOf("cottage", CottageEntities);
}

TEST_F(SaveGameManagerGlTest, TwoSavesUnderOneNameKeepTheSecond)
{
    ASSERT_TRUE(this->saveGames->NewGame());
    SetBellRings(1);
    ASSERT_TRUE(this->saveGames->SaveGame("slot"));
    SetBellRings(2);
    this->setup->SetCurrentLevel("garden");
    ASSERT_TRUE(this->saveGames->SaveGame("slot"));
    EXPECT_EQ((Strings{"slot"}), this->SaveFiles());

    this->LeaveWorld();
    ASSERT_TRUE(this->saveGames->LoadGame("slot"));
    EXPECT_EQ(2, BellRings());
    this->ExpectWorldOf("garden", GardenEntities);
}

TEST_F(SaveGameManagerGlTest, LoadingAndSavingUnderAnotherNameCopiesTheSaveUnchanged)
{
    ASSERT_TRUE(this->saveGames->NewGame());
    SetBellRings(3);
    ASSERT_TRUE(this->saveGames->SaveGame("first"));
    this->LeaveWorld();

    ASSERT_TRUE(this->saveGames->LoadGame("first"));
    ASSERT_TRUE(this->saveGames->SaveGame("second"));
    // the same schema and every row the same; the bytes may differ where SQLite places the
    // schema row of the globals table that the save pass rebuilds, and in the counters it keeps
    // of the writes
    const std::string first = DumpDatabase(this->SavePath("first"));
    const std::string second = DumpDatabase(this->SavePath("second"));
    ASSERT_LT(100u, first.size());
    EXPECT_TRUE(first == second);
}

TEST_F(SaveGameManagerGlTest, ASaveNameThatIsNoFileNameIsRefused)
{
    ASSERT_TRUE(this->saveGames->NewGame());
    for (const char* name : {"../escape", "a/b", ""})
    {
        EXPECT_FALSE(this->saveGames->SaveGame(name)) << name;
    }
    EXPECT_TRUE(this->SaveFiles().empty());
}
