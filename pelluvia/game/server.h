#pragma once
//------------------------------------------------------------------------------
//  Game::Server: owns the attached managers and drives them.
//
//  The application creates and opens the game server once and attaches the
//  managers (attaching activates a manager, removing deactivates it); the
//  game state calls OnFrame every frame, which runs every manager's
//  begin-frame, then frame, then end-frame step, each pass in attach order. A
//  manager attached during a frame is first called in the next frame; one
//  removed during a frame is not called again in it. The world's set-up
//  calls Load then Start, its clean-up Stop then Save; Start and Stop may
//  alternate any number of times while the server is open.
//
//  A singleton (the game may derive from it); every manager it holds is
//  active, and a manager belongs to at most one game server. A kernel server
//  must exist: the frame is profiled as "profPelluGameServerFrame".
//  Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "game/manager.h"
#include "kernel/zprofiler.h"
#include "util/zarray.h"

namespace Game
{
class Server : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Server);

public:
    // fatal when a game server exists already
    Server();
    // fatal while open
    ~Server() override;
    // fatal when none exists
    static Server* Instance();
    static bool HasInstance();

    //--- virtual operations after the root's --------------------------------------
    // fatal when open or started
    virtual bool Open();
    // calls every manager's OnStart in attach order; fatal unless open and not started
    virtual bool Start();
    // only clears the started state: managers are not told; fatal unless open and started
    virtual void Stop();
    // deactivates and removes the managers, first attached first; fatal unless open and stopped
    virtual void Close();
    // the three per-frame passes over the managers attached at its start; one removed
    // during the frame is not called again
    virtual void OnFrame();
    // every manager's OnSave in attach order, in one transaction of the open database; false
    // when the file did not take it (rolled back: the file keeps the game it had)
    virtual bool Save();
    // every manager's OnLoad in attach order
    virtual void Load();
    // activates the manager (which must be given) and appends it; the server holds it
    virtual void AttachManager(Manager* manager);
    // deactivates and drops the manager; nothing when it is not attached
    virtual void RemoveManager(Manager* manager);
    // true when FindManager finds one
    virtual bool HasManager(const Foundation::Rtti& rtti) const;
    // the first attached manager of the class or of a class derived from it, or null
    virtual Manager* FindManager(const Foundation::Rtti& rtti) const;
    // every active manager's OnRenderDebug between the graphics server's shape brackets
    virtual void RenderDebug();

    bool IsOpen() const;
    bool IsStarted() const;

private:
    // whether the manager is in managers
    bool IsAttached(const Manager* manager) const;

    static Server* Singleton;

    bool isOpen;
    bool isStarted;
    zArray<Ptr<Manager>> managers;   // attach order
    zProfiler frameProfiler;
};

//------------------------------------------------------------------------------
inline bool Server::IsOpen() const
{
    return this->isOpen;
}

inline bool Server::IsStarted() const
{
    return this->isStarted;
}
}
