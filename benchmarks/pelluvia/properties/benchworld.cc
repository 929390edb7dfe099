/*
 * Builds a fresh SQLite file from the caller's SQL, then brings up the database, physics and game
 * servers on top of it. The constructor leaves its servers and managers in the members, which
 * derived worlds use to add their own entities. NewInstance then makes a row through the category
 * manager and ties a new entity to it.
 */
#include "benchworld.h"

#include <sqlite3.h>

#include <cstdio>

#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "game/entity.h"
#include "physics/level.h"
#include "physics/meshcache.h"
#include "platform/sys/sysfolders.h"

namespace propertiesbench
{
BenchWorld::BenchWorld(const char* fileName, const char* tablesSql, const char* level)
{
    this->kernel = new zKernelServer;
    zFileServer2* fs = zFileServer2::Instance();
    fs->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
    fs->SetAssign("physics", BRINHOLT_DATA_DIR "/export/physics/");
    this->folder = platform::GetUserFolder(platform::UserFolder::State) + "/brinholt-bench";
    fs->SetAssign("bench", this->folder.c_str());
    // SQLite creates a missing database file but not a missing folder, so the folder has to exist
    // first.
    fs->MakePath("bench:");
    // SQLite and std::remove need a real path: "bench:actors.db4" becomes actors.db4 inside the
    // brinholt-bench folder.
    this->path = fs->ManglePath((std::string("bench:") + fileName).c_str()).Get();
    // A file left by an earlier run would make CREATE TABLE fail on the existing tables and keep
    // the old rows.
    std::remove(this->path.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(this->path.c_str(), &db);
    sqlite3_exec(db, tablesSql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    this->dbServer = Db2::Server::Create();
    this->dbServer->OpenDatabase(this->path.c_str());
    this->physicsServer = Physics::Server::Create();
    this->physicsServer->Open();
    Physics::MeshCache::Instance()->Open();
    this->physicsServer->SetLevel(Physics::Level::Create());
    this->gameServer = Game::Server::Create();
    this->gameServer->Open();
    this->categories = Managers::CategoryManager::Create();
    this->entities = Managers::EntityManager::Create();
    this->gameServer->AttachManager(this->categories);
    this->gameServer->AttachManager(this->entities);
    // Comes last, as it needs the open database and the attached category manager.
    this->categories->LoadInstances(level);
}

Ptr<Game::Entity> NewInstance(Managers::CategoryManager* categories, const char* category, const vector3& pos)
{
    zArray<Attr::Attribute> none;
    Managers::CategoryManager::Entry entry = categories->CreateInstanceFromAttrs(category, none);
    Ptr<Game::Entity> entity = Game::Entity::Create();
    entity->SetCategory(category);
    // Table and row index together select the entity's row, so both are set before the transform
    // is written.
    entity->SetAttrTable(entry.GetValues());
    entity->SetAttrTableRowIndex(entry.GetRowIndex());
    matrix44 m;
    m.set_translation(pos);
    entity->SetMatrix44(Attr::Transform, m);
    return entity;
}
}
