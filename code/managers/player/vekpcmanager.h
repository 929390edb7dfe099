#pragma once
//------------------------------------------------------------------------------
//  Managers::VekPcManager: holds the player character entity of the level,
//  for the managers, actions and properties that treat the player apart
//  (a turn of the player stifles the mouse, a forbidden walk ends only the
//  player's). Finding the player character when a level starts comes with
//  the level loading. A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"

namespace Managers
{
class VekPcManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekPcManager);

public:
    // fatal when one exists already
    VekPcManager();
    ~VekPcManager() override;
    // fatal when none exists
    static VekPcManager* Instance();
    static bool HasInstance();

    // null: no player character
    void SetPcEntity(Game::Entity* entity);
    // null when there is none
    Game::Entity* GetPcEntity() const;
    // the entity is the player character
    bool IsPc(const Game::Entity* entity) const;

private:
    static VekPcManager* Singleton;

    Ptr<Game::Entity> pcEntity;
};

//------------------------------------------------------------------------------
inline void VekPcManager::SetPcEntity(Game::Entity* entity)
{
    this->pcEntity = entity;
}

inline Game::Entity* VekPcManager::GetPcEntity() const
{
    return this->pcEntity.get_unsafe();
}

inline bool VekPcManager::IsPc(const Game::Entity* entity) const
{
    return entity && entity == this->pcEntity.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Managers::VekPcManager);
