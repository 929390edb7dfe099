// The save-game manager's sequences over the whole engine and the sample world: a new game in
// the start level or the override, continuing, loading and saving, with the database switched
// under the category and global-attributes managers and the game state told around the set-up.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "gamestateworld.h"
#include "managers/entitymanager.h"
#include "support/testenv.h"

using gamestatetest::GameStateWorldTest;

namespace
{
using Strings = std::vector<std::string>;

// the pages of the database file that hold its schema, and its schema's statements by name
void ReadSchema(const std::string& path, std::vector<int>& pages, Strings& statements)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)) << path;
    auto collect = [](void* out, int, char** values, char**) -> int {
        static_cast<Strings*>(out)->push_back(values[0] ? values[0] : "");
        return 0;
    };
    Strings pageTexts;
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, "SELECT pageno FROM dbstat WHERE name = 'sqlite_schema'", collect,
                                      &pageTexts, nullptr));
    for (const std::string& page : pageTexts)
    {
        pages.push_back(std::stoi(page));
    }
    EXPECT_EQ(SQLITE_OK,
              sqlite3_exec(db, "SELECT sql FROM sqlite_schema ORDER BY name", collect, &statements, nullptr));
    sqlite3_close(db);
}

// the game entities of a new game's levels: the level's own row, its start camera, its game camera
// and camera markers, its lights and its ground, in the cottage Tobin and Mara, the oil can and
// the letter, the storm lamp, the wall safe with its handle, its six number wheels and its camera
// trigger, the table's anim-set object, the shelf and its close-up's marker, in the garden the
// gate, the rusty and the oiled key, its two looks, the flower bed's animation marker, anim-set
// object and position markers, Mara's waypoints, the bell rope by the gate; in each the chapter's music
const Strings CottageEntities = {"cottage",      "cottage_daylight",     "cottage_floor", "cottage_game_camera",
                                 "cottage_garden_door", "cottage_lamp", "cottage_lamp_item", "cottage_music", "cottage_safe_view", "cottage_shelf",
                                 "cottage_shelf_view", "cottage_start_camera", "cottage_table_view", "griff",
                                 "letter",       "mara",                 "oil_can",       "safe_cam_trigger", "safe_set", "table_set",
                                 "tobin",        "tresor",               "tresorrad",     "tresorrad",
                                 "tresorrad",    "tresorrad",            "tresorrad",     "tresorrad"};
const Strings GardenEntities = {"bell_rope", "flower_bed", "flowerbed_kneel", "flowerbed_kneel_start", "flowerbed_kneel_stop", "flowerbed_set",
                                "garden",          "garden_air",            "garden_cottage_door", "garden_doorstep",
                                "garden_game_camera", "garden_gate", "garden_gate_camera", "garden_gate_wall", "garden_ground", "garden_lighthouse_beam", "garden_music",
                                "garden_path_bed", "garden_path_bell", "garden_path_door",      "garden_path_fence",
                                "garden_sea", "garden_start_camera", "garden_stone_1", "garden_stone_2", "garden_stone_3",
                                "garden_sun",        "gate_set",          "mara_round_0",
                                "mara_round_1",    "mara_round_2",          "oiled_key",
                                "rusty_key",       "tobin_garden"};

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
    // the database names the cottage; the override wins over it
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

// The story's things belong to no layer: a new game shows them whatever the graphics quality
// switches on, with no layer active at all.
TEST_F(SaveGameManagerGlTest, ANewGameShowsTheOilCanOnTheTableAndTheGateInTheGardenWithNoLayerOn)
{
    struct Case
    {
        const char* level;
        const char* name;
        vector3 position;
    };
    const Case cases[] = {
        {"cottage", "Oil Can", vector3(1.0f, 0.78f, 2.0f)},   // on the table's top
        {"garden", "GardenGate", vector3(0.0f, 0.0f, 3.8f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        this->saveGames->SetStartLevelOverride(c.level);
        ASSERT_TRUE(this->saveGames->NewGame());
        EXPECT_EQ(0, this->layers->GetActiveLayers().Size());
        ASSERT_TRUE(this->entities->ExistsLiveEntityByName(c.name));
        Game::Entity* entity = this->entities->GetEntityByName(c.name, true);
        ASSERT_NE(nullptr, entity);
        const vector3 at = entity->GetMatrix44(Attr::Transform).translation();
        EXPECT_LT((at - c.position).len(), 1e-4f);
        this->LeaveWorld();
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
    // every page the same; only the counters SQLite keeps of the writes in its header differ,
    // as the save pass commits (the change counter, the schema cookie of the rebuilt globals
    // table, and the version the counter is valid for), and, once the schema outgrows a page,
    // where the rebuilt globals table's statement lands on the schema's pages: the schema is
    // compared by its statements instead
    std::string first = testenv::ReadFile(this->SavePath("first"));
    std::string second = testenv::ReadFile(this->SavePath("second"));
    ASSERT_LT(100u, first.size());
    ASSERT_EQ(first.size(), second.size());
    std::vector<int> schemaPages;
    Strings firstSchema;
    Strings secondSchema;
    ReadSchema(this->SavePath("first"), schemaPages, firstSchema);
    schemaPages.clear();
    ReadSchema(this->SavePath("second"), schemaPages, secondSchema);
    EXPECT_EQ(firstSchema, secondSchema);
    const size_t pageSize = (static_cast<unsigned char>(first[16]) << 8) | static_cast<unsigned char>(first[17]);
    for (const int page : schemaPages)
    {
        // the first page's header stays compared, but for the counters below
        const size_t start = (1 == page) ? 100u : (size_t(page) - 1) * pageSize;
        const size_t end = size_t(page) * pageSize;
        first.replace(start, end - start, end - start, '\0');
        second.replace(start, end - start, end - start, '\0');
    }
    for (const size_t counter : {24u, 40u, 92u})
    {
        first.replace(counter, 4, 4, '\0');
        second.replace(counter, 4, 4, '\0');
    }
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
