// The entity manager's frame and the category manager's search.
//
// Frame: 2,000 attached entities, 500 of them within the activity range of the camera focus
// entity; each has one property registered for the four per-frame callbacks. The frame
// costs what the 500 triggered entities cost plus the range test of all 2,000.
//
// Search: an instance table of 20,000 rows over 20 levels, one level loaded (1,000 rows);
// a search by "Name" that finds one row in memory and one in the database, against the same
// question asked of SQLite directly (a prepared, bound SELECT stepping through its rows).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "attr/frameworkattributes.h"
#include "db2/server.h"
#include "file/zfileserver2.h"
#include "game/entity.h"
#include "game/property.h"
#include "game/server.h"
#include "kernel/zkernelserver.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "platform/sys/sysfolders.h"
#include "support/ratiomain.h"

namespace Bench
{
// A property that does a little work in each of the four per-frame callbacks.
class FrameProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(FrameProperty);

public:
    void SetupCallbacks() override
    {
        Game::Entity* e = this->GetEntity();
        e->RegisterPropertyCallback(this, Game::Property::BeginFrame);
        e->RegisterPropertyCallback(this, Game::Property::MoveBefore);
        e->RegisterPropertyCallback(this, Game::Property::MoveAfter);
        e->RegisterPropertyCallback(this, Game::Property::Render);
        e->RegisterPropertyCallback(this, Game::Property::GainActivity);
        e->RegisterPropertyCallback(this, Game::Property::LoseActivity);
    }
    void OnBeginFrame() override { this->calls++; }
    void OnMoveBefore() override { this->calls++; }
    void OnMoveAfter() override { this->calls++; }
    void OnRender() override { this->calls++; }
    void OnGainActivity() override {}
    void OnLoseActivity() override {}
    long calls = 0;
};
}

FOUNDATION_IMPLEMENT_CLASS(Bench::FrameProperty, "Bench::FrameProperty", Game::Property);

namespace
{
using namespace Bench;

constexpr int NumEntities = 2000;
constexpr int NumInRange = 500;
constexpr int NumLevels = 20;
constexpr int RowsPerLevel = 1000;

Game::Entity* focusEntity = nullptr;

Game::Entity* FocusQuery()
{
    return focusEntity;
}

// the kernel, a world file, the database server and the game server with both managers
struct World
{
    World()
    {
        this->kernel = new zKernelServer;
        this->folder = platform::GetUserFolder(platform::UserFolder::State) + "/brinholt-bench";
        zFileServer2::Instance()->SetAssign("bench", this->folder.c_str());
        zFileServer2::Instance()->MakePath("bench:");
        this->path = zFileServer2::Instance()->ManglePath("bench:entities.db4").Get();
        std::remove(this->path.c_str());
        this->Exec("CREATE TABLE '_Categories' ( \"CategoryName\" TEXT PRIMARY KEY,\"IsVirtualCategory\" INTEGER,"
                   "\"IsSpecialCategory\" INTEGER,\"CategoryTemplateTable\" TEXT,\"CategoryInstanceTable\" TEXT);"
                   "INSERT INTO _Categories VALUES ('Item', 0, 0, '', '_Instance_Item');"
                   "CREATE TABLE '_Instance_Item' ( \"Guid\" BLOB PRIMARY KEY,\"_Level\" TEXT,\"Name\" TEXT,"
                   "\"Transform\" BLOB);"
                   "CREATE INDEX _Instance_Item__Level ON _Instance_Item ( _Level );"
                   "CREATE INDEX _Instance_Item_Name ON _Instance_Item ( Name );"
                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                   std::to_string(NumLevels * RowsPerLevel - 1) +
                   ") INSERT INTO _Instance_Item SELECT randomblob(16), 'level' || (i / " +
                   std::to_string(RowsPerLevel) + "), 'item' || (i % " + std::to_string(RowsPerLevel / 2) +
                   "), NULL FROM n;");
        this->dbServer = Db2::Server::Create();
        this->dbServer->OpenDatabase(this->path.c_str());
        this->gameServer = Game::Server::Create();
        this->gameServer->Open();
        this->categories = Managers::CategoryManager::Create();
        this->entities = Managers::EntityManager::Create();
        this->gameServer->AttachManager(this->categories);
        this->gameServer->AttachManager(this->entities);
        this->categories->LoadInstances("level0");
        Managers::EntityManager::SetFocusQueries(&FocusQuery, &FocusQuery);
    }
    void Exec(const std::string& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open(this->path.c_str(), &db);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    zKernelServer* kernel;
    std::string folder;
    std::string path;
    Ptr<Db2::Server> dbServer;
    Ptr<Game::Server> gameServer;
    Ptr<Managers::CategoryManager> categories;
    Ptr<Managers::EntityManager> entities;
};

World& Env()
{
    static World* world = new World;
    return *world;
}

void BM_EntityManagerFrame(benchmark::State& state)
{
    World& world = Env();
    zArray<Attr::Attribute> none;
    for (int i = 0; i < NumEntities; i++)
    {
        Managers::CategoryManager::Entry entry = world.categories->CreateInstanceFromAttrs("Item", none);
        Ptr<Game::Entity> entity = Game::Entity::Create();
        entity->SetCategory("Item");
        entity->SetAttrTable(entry.GetValues());
        entity->SetAttrTableRowIndex(entry.GetRowIndex());
        entity->AttachProperty(FrameProperty::Create());
        world.entities->AttachEntity(entity);
        // the first 500 lie within 100 units of the origin, the others a kilometre away
        matrix44 m;
        m.set_translation(i < NumInRange ? vector3(0.1f * i, 0.0f, 0.0f) : vector3(1000.0f + i, 0.0f, 0.0f));
        entity->SetMatrix44(Attr::Transform, m);
    }
    const Managers::EntityList attached = world.entities->GetEntities();
    if (attached.IsEmpty())
    {
        state.SkipWithError("no entity was attached");
        return;
    }
    focusEntity = *attached.begin();
    world.gameServer->OnFrame();
    if (NumInRange != world.entities->GetTriggeredEntities().Size())
    {
        state.SkipWithError("the triggered set is not the 500 entities in range");
    }
    for (auto _ : state)
    {
        world.entities->OnFrame();
    }
    state.SetItemsProcessed(state.iterations() * NumEntities);
    focusEntity = nullptr;
    world.entities->RemoveAllEntities();
    world.entities->OnFrame();
}
BENCHMARK(BM_EntityManagerFrame)->Unit(benchmark::kMicrosecond);

// "item7" is on every level: two rows of the loaded level are in memory, the other 38 rows
// come from the database the first time and are found in memory afterwards, so each search
// scans the loaded rows and asks the database for the rows it does not hold.
void BM_CategorySearch(benchmark::State& state)
{
    World& world = Env();
    world.categories->LoadInstances("level0");
    for (auto _ : state)
    {
        zArray<Managers::CategoryManager::Entry> found =
            world.categories->FindMatchingInstances(Attr::Attribute(Attr::Name, "item7"), false, false);
        benchmark::DoNotOptimize(found.Size());
    }
}
BENCHMARK(BM_CategorySearch)->Unit(benchmark::kMicrosecond);

void BM_RawSqlSearch(benchmark::State& state)
{
    World& world = Env();
    sqlite3* db = nullptr;
    sqlite3_open(world.path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT \"Guid\",\"_Level\",\"Name\",\"Transform\" FROM \"_Instance_Item\" WHERE \"Name\"=?",
                       -1, &stmt, nullptr);
    for (auto _ : state)
    {
        sqlite3_bind_text(stmt, 1, "item7", -1, SQLITE_STATIC);
        int rows = 0;
        while (SQLITE_ROW == sqlite3_step(stmt))
        {
            benchmark::DoNotOptimize(sqlite3_column_blob(stmt, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 2));
            rows++;
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqlSearch)->Unit(benchmark::kMicrosecond);
}

// The search compiles a statement of its own each time (the rows it leaves out change with
// what is in memory) and scans the loaded rows first, where the reference steps one prepared
// statement: the bound keeps that overhead within a small factor.
BRINHOLT_BENCHMARK_MAIN_WITH_RATIOS({"category search / raw SQL", "BM_CategorySearch", "BM_RawSqlSearch",
                                     benchratio::Slower, 6.0})
