#include "game/server.h"

#include "db2/database.h"
#include "db2/server.h"
#include "game/entity.h"
#include "gfx2/zgfxserver2.h"
#include "loader/server.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/globalattrsmanager.h"

FOUNDATION_IMPLEMENT_CLASS(Game::Server, "Game::Server", Foundation::RefCounted);

namespace Game
{
Server* Server::Singleton = 0;

//------------------------------------------------------------------------------
Server::Server() :
    isOpen(false),
    isStarted(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
    this->frameProfiler.Initialize("profPelluGameServerFrame");
}

//------------------------------------------------------------------------------
Server::~Server()
{
    z_assert(!this->isOpen);
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
Server* Server::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool Server::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
bool Server::Open()
{
    z_assert(!this->isOpen);
    z_assert(!this->isStarted);
    this->isOpen = true;
    return true;
}

//------------------------------------------------------------------------------
void Server::Close()
{
    z_assert(!this->isStarted);
    z_assert(this->isOpen);
    while (!this->managers.IsEmpty())
    {
        this->managers[0]->OnDeactivate();
        this->managers.Erase(0);
    }
    this->isOpen = false;
}

//------------------------------------------------------------------------------
//  The entities are started after the managers, so that a property starting
//  finds every manager started.
//------------------------------------------------------------------------------
bool Server::Start()
{
    z_assert(this->isOpen);
    z_assert(!this->isStarted);
    for (int i = 0; i < this->managers.Size(); i++)
    {
        this->managers[i]->OnStart();
    }
    if (Managers::EntityManager::HasInstance())
    {
        Managers::EntityManager::Instance()->StartEntities();
    }
    this->isStarted = true;
    return true;
}

//------------------------------------------------------------------------------
void Server::Stop()
{
    z_assert(this->isOpen);
    z_assert(this->isStarted);
    this->isStarted = false;
}

//------------------------------------------------------------------------------
void Server::AttachManager(Manager* manager)
{
    z_assert(manager);
    manager->OnActivate();
    this->managers.Append(manager);
}

//------------------------------------------------------------------------------
void Server::RemoveManager(Manager* manager)
{
    z_assert(manager);
    for (int i = 0; i < this->managers.Size(); i++)
    {
        if (this->managers[i].get_unsafe() == manager)
        {
            manager->OnDeactivate();
            this->managers.Erase(i);
            return;
        }
    }
}

//------------------------------------------------------------------------------
Manager* Server::FindManager(const Foundation::Rtti& rtti) const
{
    for (int i = 0; i < this->managers.Size(); i++)
    {
        if (this->managers[i]->IsA(rtti))
        {
            return this->managers[i].get_unsafe();
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
bool Server::HasManager(const Foundation::Rtti& rtti) const
{
    return 0 != this->FindManager(rtti);
}

//------------------------------------------------------------------------------
//  The count is taken once: a manager attached by another manager during the
//  frame waits for the next frame, so it never runs a frame step before its
//  begin-frame step.
//------------------------------------------------------------------------------
void Server::OnFrame()
{
    this->frameProfiler.Start();
    // A manager may attach or remove managers (itself too) from any of its steps. The
    // passes run over the managers attached when the frame began, held here so that none
    // is destroyed under its own call, and skip each one that has been removed since.
    const zArray<Ptr<Manager>> frameManagers = this->managers;
    for (int i = 0; i < frameManagers.Size(); i++)
    {
        if (this->IsAttached(frameManagers[i]))
        {
            frameManagers[i]->OnBeginFrame();
        }
    }
    for (int i = 0; i < frameManagers.Size(); i++)
    {
        if (this->IsAttached(frameManagers[i]))
        {
            frameManagers[i]->OnFrame();
        }
    }
    for (int i = 0; i < frameManagers.Size(); i++)
    {
        if (this->IsAttached(frameManagers[i]))
        {
            frameManagers[i]->OnEndFrame();
        }
    }
    this->frameProfiler.Stop();
}

//------------------------------------------------------------------------------
bool Server::IsAttached(const Manager* manager) const
{
    for (int i = 0; i < this->managers.Size(); i++)
    {
        if (this->managers[i].get_unsafe() == manager)
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
//  The entities' properties write their state into the category rows, which
//  are committed last, so that the file gets what every entity wrote. The
//  tables are written also when no entity is active. The pass is one
//  transaction of the open database: a program killed in the middle of it
//  leaves the game as it was before, never half of it written, and a write
//  the file does not take rolls the whole pass back.
//------------------------------------------------------------------------------
bool Server::Save()
{
    Db2::Database* db =
        (Db2::Server::HasInstance() && Db2::Server::Instance()->IsOpen()) ? Db2::Server::Instance()->GetDatabase() : 0;
    if (db)
    {
        db->BeginTransaction();
    }
    for (int i = 0; i < this->managers.Size(); i++)
    {
        this->managers[i]->OnSave();
    }
    if (Managers::EntityManager::HasInstance())
    {
        for (Entity* entity : Managers::EntityManager::Instance()->GetEntities())
        {
            entity->OnSave();
        }
    }
    // the globals are written even when nothing else changed, so "_Globals"
    // always mirrors the container
    if (Managers::GlobalAttrsManager::HasInstance() && Managers::GlobalAttrsManager::Instance()->IsActive())
    {
        Managers::GlobalAttrsManager::Instance()->SaveGlobals();
    }
    if (Managers::CategoryManager::HasInstance() && Managers::CategoryManager::Instance()->IsActive())
    {
        Managers::CategoryManager::Instance()->CommitChanges();
    }
    return !db || db->EndTransaction();
}

//------------------------------------------------------------------------------
//  The loaded entities are told before the managers. The loading display's
//  progress texts join once the loader exists.
//------------------------------------------------------------------------------
namespace
{
// the load pass shows on the loading screen when there is one (a tool or test may load
// without a loader server)
void LoadProgressStep(const char* text)
{
    if (Loader::Server::HasInstance() && Loader::Server::Instance()->IsOpen())
    {
        Loader::Server::Instance()->ProgressStep(text);
    }
}
}

void Server::Load()
{
    LoadProgressStep("Calling OnLoad() on loaded entities...");
    if (Managers::EntityManager::HasInstance())
    {
        for (Entity* entity : Managers::EntityManager::Instance()->GetEntities())
        {
            entity->OnLoad();
        }
    }
    for (int i = 0; i < this->managers.Size(); i++)
    {
        zString text;
        text.Format("Calling OnLoad() on manager '%s'", this->managers[i]->GetRtti()->GetName().Get());
        LoadProgressStep(text.Get());
        this->managers[i]->OnLoad();
    }
    LoadProgressStep("Game::Server::Load() done!");
}

//------------------------------------------------------------------------------
void Server::RenderDebug()
{
    zGfxServer2* gfxServer = zGfxServer2::Instance();
    gfxServer->BeginShapes();
    for (int i = 0; i < this->managers.Size(); i++)
    {
        z_assert(this->managers[i].isvalid());
        if (this->managers[i]->IsActive())
        {
            this->managers[i]->OnRenderDebug();
        }
    }
    gfxServer->EndShapes();
}
}
