#pragma once
// The world the properties' benchmarks run their entities in: a kernel with "data:" and
// "physics:" at the built data folder, a world database of the benchmark's own tables in the
// user's state folder ("bench:"), the database and physics servers (an empty physics level),
// and a game server with the category and entity managers and the level's instances loaded.
// Made once per benchmark program and never taken down.
#include <string>

#include "db2/server.h"
#include "foundation/ptr.h"
#include "game/server.h"
#include "kernel/zkernelserver.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "mathlib/vector3.h"
#include "physics/server.h"

namespace propertiesbench
{
struct BenchWorld
{
    // tablesSql creates the tables of "bench:<fileName>" before it is opened
    BenchWorld(const char* fileName, const char* tablesSql, const char* level);

    zKernelServer* kernel;
    std::string folder;
    std::string path;
    Ptr<Db2::Server> dbServer;
    Ptr<Physics::Server> physicsServer;
    Ptr<Game::Server> gameServer;
    Ptr<Managers::CategoryManager> categories;
    Ptr<Managers::EntityManager> entities;
};

// a new entity of the category on a new instance row, standing at pos; not attached
Ptr<Game::Entity> NewInstance(Managers::CategoryManager* categories, const char* category, const vector3& pos);
}
