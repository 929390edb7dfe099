// Loading a level against reading its rows.
//
// The world is the sample's, as the game builds it: the whole engine with a small headless
// window, a new game copied from the sample's world database, the category, global-attribute,
// entity and factory managers and the entity loader (the scenery is left out: the shared
// environment entity belongs to one world set-up, not to repeated loads). Into the game's copy goes a generated
// level of 5,000 item rows (half of them on a layer the level activates, a quarter on one it
// does not, a quarter on none), beside the sample's cottage.
//
// Loading the cottage a second time with the loading window open, drawing a frame at every
// progress step, gives the drawing's share of the load.
//
// Loading a level: the level loader's whole path (level row, physics and graphics levels with
// the cell tree, the instance rows of every category, one game entity per loaded row, the
// navigation map), the loading screen closed so that no frame is drawn; the entities are
// removed again outside the timing. The reference reads the same rows from the same file with
// SQLite directly: for each instance table, a prepared, bound SELECT of the level's rows,
// every column of every row fetched.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "db2/server.h"
#include "file/zfileserver2.h"
#include "foundation/ptr.h"
#include "foundation/server.h"
#include "game/server.h"
#include "graphics/server.h"
#include "loader/entityloader.h"
#include "loader/server.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "managers/factorymanager.h"
#include "managers/globalattrsmanager.h"
#include "navigation/server.h"
#include "physics/server.h"
#include "platform/sys/sysfolders.h"
#include "support/ratiomain.h"
#include "ui/server.h"

namespace
{
constexpr int GeneratedRows = 5000;

struct World
{
    World()
    {
        this->foundation = new Foundation::Server("Quayside", "Brinholt", "bin:Brinholt - 1.0");
        zFileServer2* fs = zFileServer2::Instance();
        fs->SetAssign("home", BRINHOLT_DATA_DIR "/");
        fs->SetAssign("export", BRINHOLT_DATA_DIR "/export/");
        fs->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
        this->foundation->SetScriptDirectory("home:export/scripts/");
        this->foundation->Open();
        const std::string folder = platform::GetUserFolder(platform::UserFolder::State) + "/brinholt-bench-loader/";
        zFileServer2::Instance()->SetAssign("user", folder.c_str());
        zFileServer2::Instance()->MakePath("user:");
        Loader::UserProfile::SetApplicationNames("Quayside", "Brinholt");

        this->graphics = Graphics::Server::Create();
        zDisplayMode2 mode;
        mode.SetType(zDisplayMode2::Windowed);
        mode.SetWidth(64);
        mode.SetHeight(48);
        this->graphics->SetDisplayMode(mode);
        this->graphics->Open();
        this->physics = Physics::Server::Create();
        this->physics->Open();
        this->navigation = Navigation::Server::Create();
        this->navigation->Open();
        this->ui = UI::Server::Create();

        this->db = Db2::Server::Create();
        this->loader = Loader::Server::Create();
        this->loader->Open();
        this->db->NewGame(this->loader->GetUserProfile());
        this->path = zFileServer2::Instance()->ManglePath(this->loader->GetUserProfile()->GetDatabasePath()).Get();
        this->Generate();
        this->loader->AttachLoader(Loader::EntityLoader::Create());

        this->game = Game::Server::Create();
        this->game->Open();
        this->game->AttachManager(Managers::CategoryManager::Create());
        this->game->AttachManager(Managers::GlobalAttrsManager::Create());
        this->game->AttachManager(Managers::EntityManager::Create());
        this->game->AttachManager(Managers::FactoryManager::Create());
        // the characters' picking properties join its passes; its mouse test is not run here
        this->game->AttachManager(Managers::EnvQueryManager::Create());
    }

    // the generated level and its rows, written beside the open database
    void Generate()
    {
        sqlite3* handle = nullptr;
        sqlite3_open(this->path.c_str(), &handle);
        const std::string sql =
            "INSERT INTO _Instance_Levels VALUES (randomblob(16), 'generated', 'Generated', 0, "
            "X'000000000000204100000000', X'0000C8420000A0410000C842', '', 'generated', 'High');"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(GeneratedRows - 1) +
            ") INSERT INTO _Instance_Item (Guid, Id, _Level, Name, Graphics, Physics, Transform, "
            "EntityTriggerRadius, _Layers) SELECT randomblob(16), 'item' || i, 'generated', 'Item ' || i, "
            "'items/oilcan', 'items/oilcan', "
            "X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000"
            "0000000000000000000000000000803F', 5.0, "
            "CASE i % 4 WHEN 0 THEN 'Low;High' WHEN 1 THEN 'High' WHEN 2 THEN 'Low' ELSE '' END FROM n;";
        // the item table gains columns as the sample grows: the rows name theirs, and a failure
        // stops the benchmark instead of timing an empty level
        char* error = nullptr;
        if (SQLITE_OK != sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error))
        {
            std::fprintf(stderr, "loader benchmark: generating the level failed: %s\n", error ? error : "?");
            std::abort();
        }
        sqlite3_close(handle);
    }

    Foundation::Server* foundation;
    Ptr<Graphics::Server> graphics;
    Ptr<Physics::Server> physics;
    Ptr<Navigation::Server> navigation;
    Ptr<UI::Server> ui;
    Ptr<Db2::Server> db;
    Ptr<Loader::Server> loader;
    Ptr<Game::Server> game;
    std::string path;
};

World& Env()
{
    static World* world = new World;
    return *world;
}

// with window, the loading window is open around the load and draws its frames as it goes
void LoadLevel(benchmark::State& state, const char* level, bool window = false)
{
    World& world = Env();
    int entities = 0;
    for (auto _ : state)
    {
        if (window)
        {
            world.loader->OpenProgressIndicator();
        }
        world.loader->LoadLevel(level);
        if (window)
        {
            world.loader->CloseProgressIndicator();
        }
        state.PauseTiming();
        entities = Managers::EntityManager::Instance()->GetEntities().Size();
        Managers::EntityManager::Instance()->RemoveAllEntities();
        state.ResumeTiming();
    }
    state.counters["entities"] = entities;
    state.counters["rows"] = Managers::CategoryManager::Instance()->GetNumInstances();
}

// every column of every row of the level in each instance table, straight from SQLite
void ReadRows(benchmark::State& state, const char* level)
{
    World& world = Env();
    const char* tables[] = {"_Instance_Levels", "_Instance__Environment", "_Instance_Item", "_Instance_Tree"};
    sqlite3* handle = nullptr;
    sqlite3_open_v2(world.path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    long cells = 0;
    for (auto _ : state)
    {
        for (const char* table : tables)
        {
            const std::string sql = std::string("SELECT * FROM \"") + table + "\" WHERE \"_Level\" = ?";
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr);
            sqlite3_bind_text(stmt, 1, level, -1, SQLITE_STATIC);
            while (SQLITE_ROW == sqlite3_step(stmt))
            {
                const int columns = sqlite3_column_count(stmt);
                for (int c = 0; c < columns; c++)
                {
                    benchmark::DoNotOptimize(sqlite3_column_blob(stmt, c));
                    cells++;
                }
            }
            sqlite3_finalize(stmt);
        }
    }
    benchmark::DoNotOptimize(cells);
    sqlite3_close(handle);
}

void BM_LoadLevel_Cottage(benchmark::State& state)
{
    LoadLevel(state, "cottage");
}
void BM_LoadLevel_Cottage_LoadingWindow(benchmark::State& state)
{
    LoadLevel(state, "cottage", true);
}
void BM_LoadLevel_Generated(benchmark::State& state)
{
    LoadLevel(state, "generated");
}
void BM_RawSqlite_Cottage(benchmark::State& state)
{
    ReadRows(state, "cottage");
}
void BM_RawSqlite_Generated(benchmark::State& state)
{
    ReadRows(state, "generated");
}
}

BENCHMARK(BM_LoadLevel_Cottage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLevel_Cottage_LoadingWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqlite_Cottage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLevel_Generated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqlite_Generated)->Unit(benchmark::kMillisecond);

// The cottage is small: the loading window's frames (one per progress step) are most of its
// load, about 85% of the wall time in a debug build at 64 x 48 (1.3 ms without, 8.7 ms with);
// the bound catches a window that draws far more than a frame per step.
// Loading does far more than reading (levels, cell tree, one activated entity per row), so the
// bounds only catch a loader that got much slower. On the 5,000-row level most of the time goes
// to the entity manager's registry, which sorts itself again for every attached entity.
BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"cottage: loading / raw SQLite", "BM_LoadLevel_Cottage", "BM_RawSqlite_Cottage",
                                     benchratio::Slower, 20.0},
                                    {"5,000-row level: loading / raw SQLite", "BM_LoadLevel_Generated",
                                     "BM_RawSqlite_Generated", benchratio::Slower, 200.0},
                                    {"cottage: loading with the loading window / without",
                                     "BM_LoadLevel_Cottage_LoadingWindow", "BM_LoadLevel_Cottage", benchratio::Slower,
                                     8.0})
