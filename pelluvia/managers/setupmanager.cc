#include "managers/setupmanager.h"

#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/server.h"
#include "foundation/ptr.h"
#include "game/server.h"
#include "gfx2/zgfxserver2.h"
#include "graphics/celltreebuilder.h"
#include "graphics/level.h"
#include "graphics/resourcemanager.h"
#include "graphics/server.h"
#include "loader/server.h"
#include "managers/entitymanager.h"
#include "managers/globalattrsmanager.h"
#include "navigation/server.h"
#include "physics/level.h"
#include "physics/meshcache.h"
#include "physics/server.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::SetupManager, "Managers::SetupManager", Game::Manager);

namespace Managers
{
SetupManager* SetupManager::Singleton = 0;

//------------------------------------------------------------------------------
SetupManager::SetupManager() :
    worldBox(vector3(0.0f, 0.0f, 0.0f), vector3(500.0f, 100.0f, 500.0f)),
    worldFromDatabase(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
SetupManager::~SetupManager()
{
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
SetupManager* SetupManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool SetupManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void SetupManager::SetCurrentLevel(const zString& levelName)
{
    GlobalAttrsManager::Instance()->SetAttr(Attr::Attribute(Attr::CurrentLevel, levelName));
}

//------------------------------------------------------------------------------
bool SetupManager::SaveCurrentLevel(const zString& levelName)
{
    this->SetCurrentLevel(levelName);
    return Db2::Server::Instance()->WriteGame([]() { return GlobalAttrsManager::Instance()->SaveGlobals(); });
}

//------------------------------------------------------------------------------
zString SetupManager::GetCurrentLevel() const
{
    GlobalAttrsManager* globals = GlobalAttrsManager::Instance();
    if (globals->HasAttr(Attr::CurrentLevel))
    {
        return globals->GetAttr(Attr::CurrentLevel).GetString();
    }
    return zString();
}

//------------------------------------------------------------------------------
void SetupManager::SetupEmptyWorld()
{
    z_assert(!EntityManager::Instance()->HasActiveEntities());
    this->worldFromDatabase = false;
    Physics::MeshCache::Instance()->Open();
    Physics::Server::Instance()->SetLevel(Physics::Level::Create());

    Ptr<Graphics::Level> graphicsLevel = Graphics::Level::Create();
    Graphics::CellTreeBuilder builder;
    builder.Build(graphicsLevel, EmptyWorldTreeDepth, this->worldBox);
    Graphics::Server::Instance()->SetLevel(graphicsLevel);

    Graphics::ResourceManager::Instance()->IncrementLevelCount();
    Navigation::Server::Instance()->Open();
    Game::Server::Instance()->Start();
}

//------------------------------------------------------------------------------
void SetupManager::SetupWorld()
{
    z_assert(!EntityManager::Instance()->HasActiveEntities());
    this->worldFromDatabase = true;
    Physics::MeshCache::Instance()->Open();
    Navigation::Server::Instance()->Open();
    Graphics::ResourceManager::Instance()->IncrementLevelCount();

    Loader::Server::Instance()->LoadLevel(this->GetCurrentLevel());
    Game::Server::Instance()->Load();
    Loader::Server::Instance()->ProgressStep("Starting Game World...");
    Game::Server::Instance()->Start();
    Loader::Server::Instance()->ProgressStep("After Start Game World...");

    Graphics::ResourceManager::Instance()->DiscardOldResources();
}

//------------------------------------------------------------------------------
//  The device's managed resources are evicted so that the next level starts
//  with the memory the old one held. Our GL device keeps no managed copies,
//  so there the eviction does nothing; the call stays for devices that do.
//------------------------------------------------------------------------------
void SetupManager::CleanupWorld()
{
    this->TakeDownWorld(zString());
}

void SetupManager::CleanupWorldForLevel(const zString& nextLevel)
{
    z_assert(nextLevel.IsValid());
    this->TakeDownWorld(nextLevel);
}

//------------------------------------------------------------------------------
//  The world's save and the next level are one transaction: the save moves
//  the player character's row into the next level, and a file that had the
//  one without the other would start the game in a level without him.
//  A file that does not take it keeps the game it had, and the game goes on
//  in memory (Db2::Server::WriteGame): through the door too, the next level
//  loading from there. The player is told by the application, which takes
//  the noted failure.
//------------------------------------------------------------------------------
void SetupManager::TakeDownWorld(const zString& nextLevel)
{
    Game::Server* gameServer = Game::Server::Instance();
    gameServer->Stop();
    if (this->worldFromDatabase && Db2::Server::HasInstance() && Db2::Server::Instance()->IsOpen())
    {
        Db2::Database* db = Db2::Server::Instance()->GetDatabase();
        Db2::Server::Instance()->WriteGame([&]() {
            db->BeginTransaction();
            bool written = gameServer->Save();
            if (nextLevel.IsValid())
            {
                this->SetCurrentLevel(nextLevel);
                written = GlobalAttrsManager::Instance()->SaveGlobals() && written;
            }
            return db->EndTransaction() && written;
        });
    }
    else if (nextLevel.IsValid())
    {
        this->SetCurrentLevel(nextLevel);
    }
    this->worldFromDatabase = false;
    EntityManager::Instance()->RemoveAllEntities();
    Physics::Server::Instance()->SetLevel(0);
    Graphics::Server::Instance()->SetLevel(0);
    Physics::MeshCache::Instance()->Close();
    Graphics::ResourceManager::Instance()->DiscardOldResources();
    zGfxServer2::Instance()->EvictManagedResources();
    Navigation::Server::Instance()->Close();
}
}
