// The chase camera's frame after a hitch of half a second: the position and look-at loops each
// catch up 0.5 s in steps of 0.1 ms (2 x 5,000 steps), after the four probe rays into an empty
// physics level. The chased entity moves a little every frame so that the goal changes.
#include <benchmark/benchmark.h>

#include "attr/frameworkattributes.h"
#include "benchworld.h"
#include "game/entity.h"
#include "game/inputtimesource.h"
#include "graphics/celltreebuilder.h"
#include "graphics/level.h"
#include "graphics/serverlink.h"
#include "managers/focusmanager.h"
#include "properties/chasecameraproperty.h"

namespace
{
// the benchmark world of one category, a graphics level for the camera, one chased entity
struct World : propertiesbench::BenchWorld
{
    World() :
        BenchWorld("chasecamera.db4",
                   "CREATE TABLE '_Categories' ( \"CategoryName\" TEXT PRIMARY KEY,\"IsVirtualCategory\" INTEGER,"
                   "\"IsSpecialCategory\" INTEGER,\"CategoryTemplateTable\" TEXT,\"CategoryInstanceTable\" TEXT);"
                   "INSERT INTO _Categories VALUES ('Character', 0, 0, '', '_Instance_Character');"
                   "CREATE TABLE '_Instance_Character' ( \"Guid\" BLOB PRIMARY KEY,\"_Level\" TEXT,"
                   "\"Transform\" BLOB);",
                   "level0")
    {
        // graphics entities keep their shader variables in the variable server
        this->kernel->New("zvariableserver", "/sys/servers/variable");
        this->level = Graphics::Level::Create();
        Graphics::CellTreeBuilder().Build(this->level, 1,
                                          bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(100.0f, 100.0f, 100.0f)));
        Graphics::ServerLink::SetLevel(this->level);
        this->inputTime = Game::InputTimeSource::Create();
        this->focus = Managers::FocusManager::Create();

        zArray<Attr::Attribute> none;
        Managers::CategoryManager::Entry entry = this->categories->CreateInstanceFromAttrs("Character", none);
        this->entity = Game::Entity::Create();
        this->entity->SetCategory("Character");
        this->entity->SetAttrTable(entry.GetValues());
        this->entity->SetAttrTableRowIndex(entry.GetRowIndex());
        this->chase = Properties::ChaseCameraProperty::Create();
        this->entity->AttachProperty(this->chase);
        this->entities->AttachEntity(this->entity);
        this->focus->SetCameraFocusEntity(this->entity);
    }

    Ptr<Graphics::Level> level;
    Ptr<Game::InputTimeSource> inputTime;
    Ptr<Managers::FocusManager> focus;
    Ptr<Game::Entity> entity;
    Ptr<Properties::ChaseCameraProperty> chase;
};

World& TheWorld()
{
    static World* world = new World;
    return *world;
}

void BM_ChaseCameraFrameAfterHalfASecondHitch(benchmark::State& state)
{
    World& world = TheWorld();
    float x = 0.0f;
    for (auto _ : state)
    {
        state.PauseTiming();
        x += 0.01f;
        matrix44 m;
        m.set_translation(vector3(x, 0.0f, 0.0f));
        world.entity->SetMatrix44(Attr::Transform, m);
        world.inputTime->UpdateTime(0.5);
        state.ResumeTiming();
        world.chase->OnRender();
    }
}
BENCHMARK(BM_ChaseCameraFrameAfterHalfASecondHitch)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
