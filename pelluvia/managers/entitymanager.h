#pragma once
//------------------------------------------------------------------------------
//  Managers::EntityManager: owns the active game entities and runs them.
//
//  Attaching an entity activates it, removing deactivates it. The manager
//  keeps a registry by unique id, finds entities by attribute value (also
//  entities that exist only as database rows: it then creates them, asleep),
//  runs each frame the property callbacks of the entities near the camera
//  focus entity, and defers removals and deletions asked for while it
//  iterates.
//
//  Rules:
//  - Only triggered entities get per-frame callbacks: live entities within
//    100 units plus their "EntityTriggerRadius" of the camera focus entity,
//    and both focus entities at any distance. The triggered set is updated at
//    the start of every frame, so an entity attached now is first called in
//    the next frame; an entity that went to sleep leaves the set then.
//  - Removal during the frame's entity passes is forbidden (asserted); use
//    DeleteEntityDelayed, which takes effect at the end of the frame.
//  - A removed entity's slot and registry value are cleared at once and
//    purged at the end of the frame, so indices stay valid while iterating;
//    the walks of other code go through GetEntities, which never shows them
//    an emptied slot.
//  - The focus manager says which entities hold the camera and the input
//    focus, and the factory manager builds entities for rows found in the
//    database; both are built on this manager and install their answers
//    through SetFocusQueries and SetEntityCreator when they are made.
//  A singleton attached to the game server at start-up. Main thread only.
//------------------------------------------------------------------------------
#include <cstdint>
#include <unordered_map>

#include "attr/attribute.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"
#include "kernel/zprofiler.h"
#include "managers/entitylist.h"
#include "mathlib/vector3.h"
#include "misc/zwatched.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

namespace Managers
{
class EntityManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(EntityManager);

public:
    // the entity holding a focus, or null; not held by the caller
    typedef Game::Entity* (*FocusQuery)();
    // a new, not activated entity bound to the instance row, built from the category's blueprint
    typedef Game::Entity* (*EntityCreator)(const zString& category, Attr::AttributeTable* table, int rowIndex,
                                           int entityPool);

    // fatal when an entity manager exists already
    EntityManager();
    // fatal unless every entity was removed and every job ran
    ~EntityManager() override;
    // fatal when none exists
    static EntityManager* Instance();
    static bool HasInstance();

    // delayed jobs, trigger update, the four entity passes around the physics
    // step, delayed jobs again, then the purge of removed entities
    void OnFrame() override;
    // OnRenderDebug of every live entity
    void OnRenderDebug() override;

    //--- entities in and out -------------------------------------------------------------
    // activates the entity (given, not active) and holds it; when the game server
    // is started also OnLoad and OnStart
    void AttachEntity(Game::Entity* entity);
    // deactivates the entity (given, active) and drops it; not during the entity passes
    void RemoveEntity(Game::Entity* entity);
    // removes the entity and deletes its instance row from the database at once
    void DeleteEntity(Game::Entity* entity);
    // tells the entity (Message::NotifyEntityOnDelete) and deletes it at the next delayed jobs
    void DeleteEntityDelayed(Game::Entity* entity);
    // removes every entity and forgets the delayed jobs
    void RemoveAllEntities();
    // each converts the entity unless it is in that pool already; returns it
    Game::Entity* MakeEntityLive(Game::Entity* origEntity);
    Game::Entity* MakeEntitySleeping(Game::Entity* origEntity);

    //--- lookups ----------------------------------------------------------------------------
    // the attached entities in attach order, for a walk: the slots that removed entities leave
    // until the frame's purge are passed over (see EntityList)
    EntityList GetEntities() const;
    // an entity is attached: the slots that removed entities leave do not count
    bool HasActiveEntities() const;
    // null for an unknown id, a removed entity, or a sleeping one with liveOnly
    Game::Entity* GetEntityByUniqueId(int uniqueId, bool liveOnly) const;
    // without liveOnly also true for an entity removed in this frame
    bool ExistsEntityByUniqueId(int uniqueId, bool liveOnly) const;
    // the entities whose attribute equals the value, in the category manager's
    // order; without liveOnly rows of the whole database count, and entities
    // are created (asleep) for rows that have none
    zArray<Ptr<Game::Entity>> GetEntitiesByAttr(const Attr::Attribute& attr, bool liveOnly, bool firstMatchOnly);
    // the first such entity or null; with failOnError nothing found is fatal
    Game::Entity* GetEntityByAttr(const Attr::Attribute& attr, bool liveOnly, bool failOnError);
    // GetEntityByAttr of "Name", failing on error
    Game::Entity* GetEntityByName(const zString& name, bool liveOnly);
    // the live entities whose "Name" is the name, in the category manager's order: every row of
    // the name is looked at, as the first may belong to an entity that is not live
    zArray<Ptr<Game::Entity>> GetLiveEntitiesByName(const zString& name);
    // the first of them; null when none is
    Game::Entity* FindLiveEntityByName(const zString& name);
    // a loaded row with the value has a live entity
    bool ExistsLiveEntityByAttr(const Attr::Attribute& attr);
    bool ExistsLiveEntityByName(const zString& name);

    //--- activity range -----------------------------------------------------------------------
    // no "Transform", or strictly nearer to the position than the activity distance
    // plus the entity's "EntityTriggerRadius"
    bool IsInActivityRange(Game::Entity* entity, const vector3& position) const;
    // empties the array, then appends the live entities in range of the camera focus entity
    void CollectEntitiesInActivityRange(zArray<Ptr<Game::Entity>>& entities) const;
    float GetActivityDistance() const;
    // the entities getting per-frame callbacks, and the attached ones that do not
    const zArray<Ptr<Game::Entity>>& GetTriggeredEntities() const;
    const zArray<Ptr<Game::Entity>>& GetUntriggeredEntities() const;

    //--- steps of the frame, callable on their own ------------------------------------------------
    void UpdateTriggeredEntities();
    void HandleDelayedJobs();
    // OnStart of every entity, between delayed jobs; called by the game server's Start
    void StartEntities();

    //--- the services of the managers built on this one ------------------------------------------
    // null queries: no focus entity
    static void SetFocusQueries(FocusQuery cameraFocus, FocusQuery inputFocus);
    // null: entities cannot be created for database rows (fatal when needed)
    static void SetEntityCreator(EntityCreator creator);

private:
    struct DelayedJob
    {
        enum Type
        {
            RemoveJob = 1,
            DeleteJob = 2,
        };
        int type;
        Ptr<Game::Entity> entity;
    };

    static Game::Entity* CameraFocusEntity();
    static Game::Entity* InputFocusEntity();
    // what decides whether an entity is triggered this frame
    struct TriggerCentre
    {
        Game::Entity* cameraFocus;   // null: every live entity is triggered
        Game::Entity* inputFocus;
        vector3 position;            // the camera focus entity's position
    };
    // live, and the camera focus, the input focus, or in range of the centre
    bool ShouldBeTriggered(Game::Entity* entity, const TriggerCentre& centre) const;
    // moves the entities of from whose test answers movesWhenTriggered to the end of to,
    // each after the callback when it is activated
    void MoveBetweenTriggerSets(zArray<Ptr<Game::Entity>>& from, zArray<Ptr<Game::Entity>>& to,
                                bool movesWhenTriggered, void (Game::Entity::*callback)(), const TriggerCentre& centre);
    void RemoveFromTriggerSets(Game::Entity* entity);
    void PurgeRemovedEntities();
    void UpdateStatistics();
    // the callback on every activated triggered entity, under the profiler
    void RunTriggeredPass(zProfiler& profiler, void (Game::Entity::*callback)());

    static EntityManager* Singleton;
    static FocusQuery CameraFocusQuery;
    static FocusQuery InputFocusQuery;
    static EntityCreator Creator;

    bool activeEntitiesLocked;
    float activityDistance;
    // hashed: a level loads thousands of entities, and a sorted dictionary would sort again
    // after every attach, as each one looks its id up first
    std::unordered_map<int, Ptr<Game::Entity>> entityRegistry;
    zArray<Ptr<Game::Entity>> activeEntities;
    // each slot's attach number (see EntityList), as many as slots, ascending
    zArray<uint64_t> activeNumbers;
    uint64_t nextAttachNumber;
    zArray<DelayedJob> delayedJobs;
    zArray<Ptr<Game::Entity>> triggeredEntities;
    zArray<Ptr<Game::Entity>> untriggeredEntities;

    zWatched statsNumEntities;
    zWatched statsNumLiveEntities;
    zWatched statsNumSleepingEntities;
    zWatched statsNumTriggeredEntities;
    zProfiler profBeginFrame;
    zProfiler profMoveBefore;
    zProfiler profPhysicsTrigger;
    zProfiler profMoveAfter;
    zProfiler profRender;
    zProfiler profUpdateRegistry;
};

//------------------------------------------------------------------------------
inline EntityList EntityManager::GetEntities() const
{
    return EntityList(this->activeEntities, this->activeNumbers);
}

inline bool EntityManager::HasActiveEntities() const
{
    return !this->GetEntities().IsEmpty();
}

inline float EntityManager::GetActivityDistance() const
{
    return this->activityDistance;
}

inline const zArray<Ptr<Game::Entity>>& EntityManager::GetTriggeredEntities() const
{
    return this->triggeredEntities;
}

inline const zArray<Ptr<Game::Entity>>& EntityManager::GetUntriggeredEntities() const
{
    return this->untriggeredEntities;
}
}
