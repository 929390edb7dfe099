// The environment query manager's picking pass over 20 characters of the sample's Mara (her
// character and her picking file of 15 shapes on her joints, her body and graphics), standing in
// a grid of 5 by 4 in front of the camera, under a mouse that sweeps across them: each measured
// frame moves the mouse, then runs the manager's frame (every character told the ray, the near
// ones placing their shapes on their joints, the closest contact under the mouse, every
// character told the pass is over).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "benchworld.h"
#include "db2/server.h"
#include "file/zfileserver2.h"
#include "game/entity.h"
#include "game/gametimesource.h"
#include "game/server.h"
#include "graphics/charentity.h"
#include "gfx2/zgfxserver2.h"
#include "graphics/celltreebuilder.h"
#include "graphics/level.h"
#include "input2/inputevent.h"
#include "input2/inputserver.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "navigation/server.h"
#include "physics/level.h"
#include "physics/meshcache.h"
#include "physics/server.h"
#include "properties/actorgraphicsproperty.h"
#include "properties/actorphysicsproperty.h"
#include "properties/pickingproperty.h"
#include "support/benchfolder.h"
#include "support/graphicsscreen.h"

namespace
{
constexpr int Columns = 5;
constexpr int Rows = 4;
constexpr float Spacing = 0.9f;
// mouse positions across the screen per sweep
constexpr int SweepSteps = 64;

struct PickingWorld
{
    PickingWorld()
    {
        benchsupport::MakeBenchFolder("picking");
        this->screen = new benchsupport::GraphicsScreen;
        zFileServer2* fs = zFileServer2::Instance();
        fs->SetAssign("bench", (std::string(getenv("XDG_STATE_HOME")) + "/").c_str());
        const std::string path = fs->ManglePath("bench:picking.db4").Get();
        std::remove(path.c_str());
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE '_Categories' ( \"CategoryName\" TEXT PRIMARY KEY,\"IsVirtualCategory\" INTEGER,"
                     "\"IsSpecialCategory\" INTEGER,\"CategoryTemplateTable\" TEXT,\"CategoryInstanceTable\" TEXT);"
                     "INSERT INTO _Categories VALUES ('Character', 0, 0, '', '_Instance_Character');"
                     "CREATE TABLE '_Instance_Character' ( \"Guid\" BLOB PRIMARY KEY,\"_Level\" TEXT,"
                     "\"Graphics\" TEXT,\"Physics\" TEXT,\"AnimSet\" TEXT,\"CharacterSet\" TEXT,\"Transform\" BLOB);",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        this->dbServer = Db2::Server::Create();
        this->dbServer->OpenDatabase(path.c_str());

        this->physicsServer = Physics::Server::Create();
        this->physicsServer->Open();
        this->physicsServer->SetLevel(Physics::Level::Create());
        Ptr<Graphics::Level> level = Graphics::Level::Create();
        Graphics::CellTreeBuilder builder;
        builder.Build(level, 2, bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(20.0f, 10.0f, 20.0f)));
        this->screen->server->SetLevel(level);
        this->navigationServer = Navigation::Server::Create();
        this->navigationServer->Open();
        this->gameTime = Game::GameTimeSource::Create();
        this->input = Input2::InputServer::Create();
        this->input->Open();

        this->gameServer = Game::Server::Create();
        this->gameServer->Open();
        this->categories = Managers::CategoryManager::Create();
        this->entities = Managers::EntityManager::Create();
        this->envQuery = Managers::EnvQueryManager::Create();
        this->gameServer->AttachManager(this->categories);
        this->gameServer->AttachManager(this->entities);
        this->gameServer->AttachManager(this->envQuery);
        this->categories->LoadInstances("bench");

        for (int row = 0; row < Rows; row++)
        {
            for (int column = 0; column < Columns; column++)
            {
                const vector3 pos((float(column) - 2.0f) * Spacing, 0.0f, -float(row) * Spacing);
                Ptr<Game::Entity> entity = propertiesbench::NewInstance(this->categories, "Character", pos);
                entity->SetString(Attr::Graphics, "characters/mara");
                entity->SetString(Attr::AnimSet, "Mara");
                entity->SetString(Attr::CharacterSet, "indoors");
                entity->AttachProperty(Properties::ActorPhysicsProperty::Create());
                entity->AttachProperty(Properties::ActorGraphicsProperty::Create());
                entity->AttachProperty(Properties::PickingProperty::Create());
                this->entities->AttachEntity(entity);
                // posed as a drawn frame leaves her: no frame is drawn here
                static_cast<Properties::ActorGraphicsProperty*>(
                    entity->FindProperty(Properties::ActorGraphicsProperty::RTTI))
                    ->GetCharEntity()
                    ->UpdateSkeleton(true);
                this->people.push_back(entity);
            }
        }
        // the eye 4 in front of the first row at hand height, looking down -z over the grid
        matrix44 view;
        view.translate(vector3(0.0f, 0.9f, 4.0f));
        view.invert_affine();
        zGfxServer2::Instance()->SetTransform(zGfxServer2::View, view);
    }

    // the mouse one step further along its sweep across the middle of the screen
    void MoveMouse()
    {
        const float x = 0.2f + 0.6f * float(this->step % SweepSteps) / float(SweepSteps - 1);
        const float y = 0.45f + 0.1f * float((this->step / SweepSteps) % 2);
        this->step++;
        Input2::InputEvent e;
        e.SetType(Input2::InputEvent::MouseMove);
        e.SetRelMousePos(vector2(x, y));
        e.SetAbsMousePos(vector2(x * 1024.0f, y * 768.0f));
        this->input->PutEvent(e);
    }

    benchsupport::GraphicsScreen* screen;
    Ptr<Db2::Server> dbServer;
    Ptr<Physics::Server> physicsServer;
    Ptr<Navigation::Server> navigationServer;
    Ptr<Game::GameTimeSource> gameTime;
    Ptr<Input2::InputServer> input;
    Ptr<Game::Server> gameServer;
    Ptr<Managers::CategoryManager> categories;
    Ptr<Managers::EntityManager> entities;
    Ptr<Managers::EnvQueryManager> envQuery;
    std::vector<Ptr<Game::Entity>> people;
    int step = 0;
};

// made once, never taken down
PickingWorld& World()
{
    static PickingWorld* world = new PickingWorld;
    return *world;
}

void BM_PickingPassOverTwentyCharactersUnderAMovingMouse(benchmark::State& state)
{
    PickingWorld& world = World();
    int shapes = 0;
    for (const Ptr<Game::Entity>& person : world.people)
    {
        auto* picking = static_cast<Properties::PickingProperty*>(person->FindProperty(Properties::PickingProperty::RTTI));
        shapes += person->GetBool(Attr::PolyPickingEnabled) ? picking->GetNumPickingShapes() : 0;
    }
    if (shapes != 20 * 15)
    {
        state.SkipWithError("the characters do not have their 15 picking shapes each");
        return;
    }
    int hits = 0;
    for (auto _ : state)
    {
        world.input->BeginFrame();
        world.MoveMouse();
        world.envQuery->OnFrame();
        world.input->EndFrame();
        hits += (0 != world.envQuery->GetEntityUnderMouse()) ? 1 : 0;
    }
    if (0 == hits)
    {
        state.SkipWithError("the mouse never found anybody");
    }
    state.counters["hits"] = benchmark::Counter(double(hits) / double(state.iterations()));
    state.counters["shapes"] = double(shapes);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PickingPassOverTwentyCharactersUnderAMovingMouse)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
