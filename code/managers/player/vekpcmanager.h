#pragma once
//------------------------------------------------------------------------------
//  Managers::VekPcManager: finds the player character of a level when the
//  level starts and keeps it for the managers, actions and properties that
//  treat the player apart (the camera, the input and the user interaction).
//
//  The player character is the live entity of the category "PC"; every one
//  must have a physics body. A level transfer can leave two: the one that
//  came along ("TransferredPC" true) is kept and the level's own is deleted
//  one frame later; with none marked, the first in the level's order is
//  kept and the choice logged. The kept one stops, takes the input focus (when it has an
//  input property) and, in the first levels of the story, gets its default
//  entry point when it has none.
//
//  A game's file tells where the player stands by the rows of "PC": the one
//  in the level the file names, else the one that came through a door
//  ("TransferredPC"), else the first. FindPcLevel reads it for the framework's
//  continue and load, which set the game up there.
//
//  A singleton created with the other game managers. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"
#include "util/zstring.h"

namespace Db2
{
class Database;
}

namespace Managers
{
class VekPcManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekPcManager);

public:
    // the category of the player character
    static const char* const PcCategory;

    // fatal when one exists already
    VekPcManager();
    ~VekPcManager() override;
    // fatal when none exists
    static VekPcManager* Instance();
    static bool HasInstance();

    // deletes a surplus player character left by the level start
    void OnFrame() override;
    // picks the level's player character; fatal when the level has none
    void OnStart() override;

    // null: no player character
    void SetPcEntity(Game::Entity* entity);
    // null before the level has started
    Game::Entity* GetPcEntity() const;
    // the running manager's player character; null where no manager runs or before the level has
    // started
    static Game::Entity* CurrentPcEntity();
    // the player character's action under way (a walk to use an item, to take, to talk) given up
    // where he stands: his action and his walk stop, a talk he walks to will not start, a pick-up
    // he walks to is off, and a game state the action pushed (AnimPlays) is left for Normal;
    // nothing without a player character but the talk, the pick-up and the state
    static void GiveUpActionUnderWay();
    // the entity is the player character
    bool IsPc(const Game::Entity* entity) const;
    // the surplus player character waiting for its deletion, or null
    Game::Entity* GetSurplusPc() const;
    // the video camera property's own entity
    void SetCameraEntity(Game::Entity* entity);
    Game::Entity* GetCameraEntity() const;

    // the entry point a player character without one gets in the level; empty for most levels
    static zString DefaultEntryOf(const zString& levelName);
    // the level of a game's file (open to be read, its tables checked) in which the player
    // character stands: the saved level when one stands there; empty, with the reason, when
    // none stands in any level (what the application answers the framework, VekApp::FindPlayerLevel)
    static zString FindPcLevel(Db2::Database* db, const zString& savedLevel, zString& reason);

protected:
    // the level of the game state handler "Game" (fatal without one)
    virtual zString GetGameLevelName() const;

private:
    // stops it and gives it the input focus
    void SetupPc(Game::Entity* pc);

    static VekPcManager* Singleton;

    Ptr<Game::Entity> pcEntity;
    Ptr<Game::Entity> surplusPc;
    Ptr<Game::Entity> videoCameraEntity;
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

inline Game::Entity* VekPcManager::GetSurplusPc() const
{
    return this->surplusPc.get_unsafe();
}

inline void VekPcManager::SetCameraEntity(Game::Entity* entity)
{
    this->videoCameraEntity = entity;
}

inline Game::Entity* VekPcManager::GetCameraEntity() const
{
    return this->videoCameraEntity.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Managers::VekPcManager);

namespace Attr
{
// the player character came from another level
extern const BoolAttributeDefinition TransferredPC;
// the entry point at which the player character stands
extern const StringAttributeDefinition CurrentEntry;
}
