#pragma once
//------------------------------------------------------------------------------
//  Game::Manager: the base of every per-frame game service.
//
//  A manager is a message port that the game server activates when it is
//  attached and deactivates when it is removed. While attached it gets, in
//  the game server's attach order, the three per-frame calls and the world's
//  load, save, start and debug-render passes. Every override of OnActivate,
//  OnDeactivate and OnFrame calls the base version. Main thread only.
//------------------------------------------------------------------------------
#include "message/port.h"

namespace Game
{
class Manager : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(Manager);

public:
    Manager();
    // a manager goes inactive: removing it from the game server deactivates it
    ~Manager() override;

    //--- virtual operations after the port's ---------------------------------------
    // fatal when active already
    virtual void OnActivate();
    // fatal when not active
    virtual void OnDeactivate();
    virtual void OnBeginFrame();
    virtual void OnFrame();
    virtual void OnEndFrame();
    // after a level was loaded
    virtual void OnLoad();
    // the manager writes its own tables
    virtual void OnSave();
    // after the world was loaded, before its first frame
    virtual void OnStart();
    virtual void OnRenderDebug();

    bool IsActive() const;

private:
    bool isActive;
};

//------------------------------------------------------------------------------
inline bool Manager::IsActive() const
{
    return this->isActive;
}
}
