// 50 characters walking and steering in the sample's garden: each has the actor physics
// property (a character body on the garden's ground, a probe sphere ahead of it) and walks
// navigation paths of the garden's map across a ring of 16 m, so that they meet in the middle
// and steer round each other; one that arrives is sent across again. The measured frame is
// the entity manager's whole frame (go-to steps, steering, the physics step, the smoothed
// transforms) plus the navigation server's per-frame search slice, at 50 frames a second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "attr/frameworkattributes.h"
#include "benchworld.h"
#include "file/zfileserver2.h"
#include "game/entity.h"
#include "game/gametimesource.h"
#include "message/movegoto.h"
#include "navigation/navmaploader.h"
#include "navigation/server.h"
#include "physics/entity.h"
#include "physics/level.h"
#include "properties/actorphysicsproperty.h"

namespace
{
constexpr int NumWalkers = 50;
constexpr double FrameTime = 0.02;
constexpr float RingRadius = 8.0f;

// where walker i stands on the ring, and the point across from it
vector3 RingPoint(int i, bool across)
{
    const float angle = 2.0f * 3.14159265f * float(i) / float(NumWalkers) + (across ? 3.14159265f : 0.0f);
    return vector3(RingRadius * std::sin(angle), 0.0f, RingRadius * std::cos(angle));
}

// the benchmark world of one category, the garden's ground and navigation map, and the walkers
struct Garden : propertiesbench::BenchWorld
{
    Garden() :
        BenchWorld("actors.db4",
                   "CREATE TABLE '_Categories' ( \"CategoryName\" TEXT PRIMARY KEY,\"IsVirtualCategory\" INTEGER,"
                   "\"IsSpecialCategory\" INTEGER,\"CategoryTemplateTable\" TEXT,\"CategoryInstanceTable\" TEXT);"
                   "INSERT INTO _Categories VALUES ('Character', 0, 0, '', '_Instance_Character');"
                   "CREATE TABLE '_Instance_Character' ( \"Guid\" BLOB PRIMARY KEY,\"_Level\" TEXT,"
                   "\"Physics\" TEXT,\"Transform\" BLOB);",
                   "garden")
    {
        zFileServer2* fs = zFileServer2::Instance();
        fs->SetAssign("meshes", BRINHOLT_DATA_DIR "/export/meshes/");
        fs->SetAssign("export", BRINHOLT_DATA_DIR "/export/");
        this->ground = Physics::Entity::Create();
        this->ground->SetResourceName("garden/ground");
        this->physicsServer->GetLevel()->AttachEntity(this->ground);
        this->navigationServer = Navigation::Server::Create();
        this->navigationServer->Open();
        Navigation::NavMapLoader::Load("garden", "meshes:garden_navmesh.z3d2");
        this->gameTime = Game::GameTimeSource::Create();

        for (int i = 0; i < NumWalkers; i++)
        {
            Ptr<Game::Entity> entity = propertiesbench::NewInstance(this->categories, "Character", RingPoint(i, false));
            entity->AttachProperty(Properties::ActorPhysicsProperty::Create());
            this->entities->AttachEntity(entity);
            entity->SetFloat(Attr::RelVelocity, 0.6f);
            this->walkers.push_back(entity);
            this->across.push_back(false);
            this->SendAcross(i);
        }
    }
    // walker i goes to the other side of the ring from where it went last
    void SendAcross(int i)
    {
        this->across[i] = !this->across[i];
        Ptr<Message::MoveGoto> go = Message::MoveGoto::Create();
        go->SetPosition(RingPoint(i, this->across[i]));
        go->SetDistance(0.5f);
        this->walkers[i]->HandleMessage(go);
        this->gotos++;
    }
    // the walkers that arrived go on
    void SendArrived()
    {
        for (int i = 0; i < NumWalkers; i++)
        {
            if (!this->walkers[i]->GetBool(Attr::Moving))
            {
                this->SendAcross(i);
            }
        }
    }
    void Frame()
    {
        this->time += FrameTime;
        this->gameTime->UpdateTime(FrameTime);
        this->physicsServer->SetTime(this->time);
        this->navigationServer->OnBeginFrame();
        this->entities->OnFrame();
    }

    double time = 0.0;
    int gotos = 0;
    Ptr<Physics::Entity> ground;
    Ptr<Navigation::Server> navigationServer;
    Ptr<Game::GameTimeSource> gameTime;
    std::vector<Ptr<Game::Entity>> walkers;
    std::vector<bool> across;
};

Garden& Env()
{
    static Garden* garden = new Garden;
    return *garden;
}

void BM_FiftyCharactersWalkingAndSteeringInTheGarden(benchmark::State& state)
{
    Garden& garden = Env();
    const int gotosBefore = garden.gotos;
    for (auto _ : state)
    {
        state.PauseTiming();
        garden.SendArrived();
        state.ResumeTiming();
        garden.Frame();
    }
    int moving = 0;
    for (const Ptr<Game::Entity>& walker : garden.walkers)
    {
        moving += walker->GetBool(Attr::Moving) ? 1 : 0;
    }
    if (0 == moving)
    {
        state.SkipWithError("nobody walks");
    }
    state.counters["arrivals"] = double(garden.gotos - gotosBefore);
    state.counters["walking"] = double(moving);
    state.SetItemsProcessed(state.iterations() * NumWalkers);
}
BENCHMARK(BM_FiftyCharactersWalkingAndSteeringInTheGarden)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
