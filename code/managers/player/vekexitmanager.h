#pragma once
//------------------------------------------------------------------------------
//  Managers::VekExitManager: the level's click exits (the doors and paths a
//  click leads the player out of the location by), in the order their
//  entities registered. Registered by the click-exit property; kept until the
//  manager goes.
//
//  A singleton created with the other game managers. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"
#include "util/zarray.h"

namespace Managers
{
class VekExitManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekExitManager);

public:
    // fatal when one exists already
    VekExitManager();
    ~VekExitManager() override;
    // fatal when none exists
    static VekExitManager* Instance();
    static bool HasInstance();

    // appends the exit
    void AddExit(Game::Entity* entity);
    const zArray<Ptr<Game::Entity>>& GetExits() const;

private:
    static VekExitManager* Singleton;

    zArray<Ptr<Game::Entity>> exits;
};

//------------------------------------------------------------------------------
inline const zArray<Ptr<Game::Entity>>& VekExitManager::GetExits() const
{
    return this->exits;
}
}
FOUNDATION_REGISTER_CLASS(Managers::VekExitManager);
