/*
 * Keeps attached entities in slots with ascending attach numbers, in a registry by unique id and
 * in one of two trigger sets. Attaching fills all of these. Removal empties the slot and the
 * registry value but takes the entity out of its trigger set at once, and the purge later closes
 * the gaps. OnFrame ties it together: queued jobs run first, then the trigger sets are brought up
 * to date and the passes run under a lock that forbids removal, and after the unlock come the jobs
 * queued meanwhile and the purge. Lookups by attribute go through the category manager's rows,
 * whose user data points to the entity.
 */
#include "managers/entitymanager.h"

#include "attr/frameworkattributes.h"
#include "game/server.h"
#include "kernel/zarg.h"
#include "kernel/zlog.h"
#include "managers/categorymanager.h"
#include "message/notifyentityondelete.h"
#include "physics/server.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::EntityManager, "Managers::EntityManager", Game::Manager);

namespace Managers
{
// These four belong to the class, not to an instance. The destructor clears Singleton alone, so
// installed queries and creator outlast a manager and may be set before one exists.
EntityManager* EntityManager::Singleton = 0;
EntityManager::FocusQuery EntityManager::CameraFocusQuery = 0;
EntityManager::FocusQuery EntityManager::InputFocusQuery = 0;
EntityManager::EntityCreator EntityManager::Creator = 0;

//------------------------------------------------------------------------------
EntityManager::EntityManager() :
    activeEntitiesLocked(false),
    activityDistance(100.0f),
    nextAttachNumber(0)
{
    z_assert(0 == Singleton);
    Singleton = this;
    this->statsNumEntities.Initialize("pelluNumEntities", zArg::Int);
    this->statsNumLiveEntities.Initialize("pelluNumLiveEntities", zArg::Int);
    this->statsNumSleepingEntities.Initialize("pelluNumSleepingEntities", zArg::Int);
    this->statsNumTriggeredEntities.Initialize("pelluNumTriggeredEntities", zArg::Int);
    // The profiler names share one dotted path with the class name in it, and they are set up in
    // the order in which OnFrame starts the profilers.
    const zString prefix = zString("profPellu.Frame.Game.OnFrame.") + EntityManager::RTTI.GetName();
    this->profBeginFrame.Initialize((prefix + ".OnFrame.Entities.OnBeginFrame").Get());
    this->profMoveBefore.Initialize((prefix + ".OnFrame.Entities.OnMoveBefore").Get());
    this->profPhysicsTrigger.Initialize((prefix + ".OnFrame.Physics.Trigger").Get());
    this->profMoveAfter.Initialize((prefix + ".OnFrame.Entities.OnMoveAfter").Get());
    this->profRender.Initialize((prefix + ".OnFrame.Entities.OnRender").Get());
    this->profUpdateRegistry.Initialize((prefix + ".OnFrame.UpdateRegistry").Get());
}

//------------------------------------------------------------------------------
EntityManager::~EntityManager()
{
    // Size counts emptied slots as well, so removing each entity is not enough: the slots must
    // also be gone, through the purge at the frame's end or through RemoveAllEntities.
    z_assert(0 == this->activeEntities.Size());
    // the registry is a hash map; the failure keeps the text the framework reports everywhere else
    if (!this->entityRegistry.empty())
    {
        AssertFailed("0 == this->entityRegistry.Size()", __FILE__, __LINE__);
    }
    z_assert(0 == this->delayedJobs.Size());
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
EntityManager* EntityManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool EntityManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void EntityManager::SetFocusQueries(FocusQuery cameraFocus, FocusQuery inputFocus)
{
    CameraFocusQuery = cameraFocus;
    InputFocusQuery = inputFocus;
}

//------------------------------------------------------------------------------
void EntityManager::SetEntityCreator(EntityCreator creator)
{
    Creator = creator;
}

//------------------------------------------------------------------------------
Game::Entity* EntityManager::CameraFocusEntity()
{
    // Asked afresh on each call, so the answer may change between two calls.
    // UpdateTriggeredEntities therefore asks once and keeps the result for both of its steps.
    return (0 != CameraFocusQuery) ? CameraFocusQuery() : 0;
}

//------------------------------------------------------------------------------
Game::Entity* EntityManager::InputFocusEntity()
{
    return (0 != InputFocusQuery) ? InputFocusQuery() : 0;
}

//------------------------------------------------------------------------------
//  Entities in and out
//------------------------------------------------------------------------------
void EntityManager::AttachEntity(Game::Entity* entity)
{
    // Holds the entity through the whole call, whatever the callbacks below do with the manager's
    // own references.
    Ptr<Game::Entity> e = entity;
    z_assert(e.isvalid());
    z_assert(!entity->IsActive());
    this->activeEntities.Append(e);
    // Appended together with the slot, as both arrays must stay equally long. The counter only
    // rises and a purge gives no number back: after 0, 1 and 2 with 1 purged, the next entity gets
    // 3, so the numbers stay ascending and a walk can search them by halving.
    this->activeNumbers.Append(this->nextAttachNumber++);
    // Every entity starts untriggered, even one beside the camera. The next
    // UpdateTriggeredEntities moves it if it qualifies, and that is where it gets OnGainActivity.
    this->untriggeredEntities.Append(e);
    // a new id, or one removed earlier in this frame and attached again before the purge
    this->entityRegistry[entity->GetUniqueId()] = e;
    // Comes after the bookkeeping, so code run by OnActivate already finds the entity by its id
    // and among the slots.
    entity->OnActivate();
    // Before the server has started, OnStart is left to StartEntities, which calls it for all the
    // slots in one go.
    if (Game::Server::HasInstance() && Game::Server::Instance()->IsStarted())
    {
        entity->OnLoad();
        entity->OnStart();
    }
}

//------------------------------------------------------------------------------
void EntityManager::RemoveEntity(Game::Entity* entity)
{
    // The slot, the registry and a trigger set may hold the last references. This one keeps the
    // entity alive until the final line, which still needs it.
    Ptr<Game::Entity> e = entity;
    z_assert(e.isvalid());
    z_assert(entity->IsActive());
    z_assert(!this->activeEntitiesLocked);
    entity->OnDeactivate();
    // Searched after OnDeactivate, so the index fits the slots as that callback left them.
    int entityIndex = this->activeEntities.FindIndex(e);
    z_assert(InvalidIndex != entityIndex);
    // Emptied, not erased: the slot keeps its attach number, both arrays keep their length, and a
    // loop by index over the slots neither skips nor repeats an entity.
    this->activeEntities[entityIndex] = 0;
    // The key stays with a null value until the purge. From here on GetEntityByUniqueId answers
    // null for this id.
    auto registered = this->entityRegistry.find(entity->GetUniqueId());
    if (registered != this->entityRegistry.end())
    {
        registered->second = 0;
    }
    // An entity may fill one slot only; a second one, left by attaching it twice, would show up
    // here.
    z_assert(InvalidIndex == this->activeEntities.FindIndex(e));
    this->RemoveFromTriggerSets(entity);
}

//------------------------------------------------------------------------------
void EntityManager::RemoveFromTriggerSets(Game::Entity* entity)
{
    // Erases for real, unlike the slots, so later entries move down. In a pass at index 2, erasing
    // entry 1 would bring entry 3 to place 2, and the step to 3 would miss it. The lock checked in
    // RemoveEntity keeps this from happening during the passes.
    int index = this->triggeredEntities.FindIndex(entity);
    if (InvalidIndex != index)
    {
        this->triggeredEntities.Erase(index);
    }
    index = this->untriggeredEntities.FindIndex(entity);
    if (InvalidIndex != index)
    {
        this->untriggeredEntities.Erase(index);
    }
}

//------------------------------------------------------------------------------
void EntityManager::DeleteEntity(Game::Entity* entity)
{
    // Needed beyond the slot's own reference, because RemoveEntity empties that slot while this
    // method is still at work.
    Ptr<Game::Entity> e = entity;
    z_assert(e.isvalid());
    z_assert(entity->IsActive());
    z_assert(!this->activeEntitiesLocked);
    // the row is named before the deactivation releases it
    CategoryManager::Entry entry(entity->GetCategory(), entity->GetAttrTable(), entity->GetAttrTableRowIndex());
    // The entity leaves before its row does, so OnDeactivate still runs with the row in the
    // database.
    this->RemoveEntity(entity);
    if (entry.IsValid())
    {
        CategoryManager::Instance()->DeleteInstance(entry);
    }
}

//------------------------------------------------------------------------------
void EntityManager::DeleteEntityDelayed(Game::Entity* entity)
{
    Ptr<Game::Entity> e = entity;
    z_assert(e.isvalid());
    z_assert(entity->IsActive());
    Ptr<Message::NotifyEntityOnDelete> msg = Message::NotifyEntityOnDelete::Create();
    // Handled here and now, while the entity is still active and before its job is queued. Only
    // the deletion itself waits.
    entity->HandleMessage(msg);
    DelayedJob job;
    job.type = DelayedJob::DeleteJob;
    // The job's reference keeps the entity alive until its turn. It must still be active then, as
    // DeleteEntity asserts it.
    job.entity = e;
    this->delayedJobs.Append(job);
}

//------------------------------------------------------------------------------
void EntityManager::RemoveAllEntities()
{
    // Cleared up front, so that the search in RemoveFromTriggerSets has nothing to go through for
    // each entity below.
    this->triggeredEntities.Clear();
    this->untriggeredEntities.Clear();
    // Each entity takes two rounds: the first removes it, which empties slot 0, and the second
    // erases that slot with its number. Two entities thus take four rounds. Since the size is read
    // anew, an entity attached by an OnDeactivate is removed too.
    while (!this->activeEntities.IsEmpty())
    {
        if (this->activeEntities[0].isvalid())
        {
            this->RemoveEntity(this->activeEntities[0]);
        }
        else
        {
            this->activeEntities.Erase(0);
            this->activeNumbers.Erase(0);
        }
    }
    // Only null values are left of the removed entities; clearing the map does here what the purge
    // does at a frame's end.
    this->entityRegistry.clear();
    this->delayedJobs.Clear();
}

//------------------------------------------------------------------------------
Game::Entity* EntityManager::MakeEntityLive(Game::Entity* origEntity)
{
    z_assert(0 != origEntity);
    // Only the entity's pool changes, not its trigger set. Once awake and in range it moves over,
    // with OnGainActivity, at the next UpdateTriggeredEntities.
    if (!origEntity->IsLive())
    {
        origEntity->ConvertToLive();
    }
    return origEntity;
}

//------------------------------------------------------------------------------
Game::Entity* EntityManager::MakeEntitySleeping(Game::Entity* origEntity)
{
    z_assert(0 != origEntity);
    if (Game::Entity::SleepingPool != origEntity->GetEntityPool())
    {
        origEntity->ConvertToSleeping();
    }
    return origEntity;
}

//------------------------------------------------------------------------------
//  Lookups
//------------------------------------------------------------------------------
Game::Entity* EntityManager::GetEntityByUniqueId(int uniqueId, bool liveOnly) const
{
    auto registered = this->entityRegistry.find(uniqueId);
    if (registered == this->entityRegistry.end())
    {
        return 0;
    }
    // Null here means the id is registered but its entity was removed and not yet purged; the
    // caller can't tell that from an unknown id.
    Game::Entity* entity = registered->second.get_unsafe();
    if ((0 != entity) && liveOnly && !entity->IsLive())
    {
        return 0;
    }
    return entity;
}

//------------------------------------------------------------------------------
bool EntityManager::ExistsEntityByUniqueId(int uniqueId, bool liveOnly) const
{
    auto registered = this->entityRegistry.find(uniqueId);
    if (registered == this->entityRegistry.end())
    {
        return false;
    }
    // Only the key counts here, so true doesn't promise that GetEntityByUniqueId will return an
    // entity for the same id.
    if (!liveOnly)
    {
        return true;
    }
    const Ptr<Game::Entity>& entity = registered->second;
    return entity.isvalid() && entity->IsLive();
}

//------------------------------------------------------------------------------
//  Without liveOnly a row that has no entity yet gets one, asleep: a lookup
//  finds the whole world but wakes nothing up.
//------------------------------------------------------------------------------
zArray<Ptr<Game::Entity>> EntityManager::GetEntitiesByAttr(const Attr::Attribute& attr, bool liveOnly,
                                                           bool firstMatchOnly)
{
    zArray<Ptr<Game::Entity>> result;
    zArray<CategoryManager::Entry> entries =
        CategoryManager::Instance()->FindMatchingInstances(attr, liveOnly, firstMatchOnly);
    for (int i = 0; i < entries.Size(); i++)
    {
        const CategoryManager::Entry& entry = entries[i];
        // The row's user data is the link from database to entity; null means that no entity has
        // been made for the row.
        Ptr<Game::Entity> entity = static_cast<Game::Entity*>(entry.GetValues()->GetRowUserData(entry.GetRowIndex()));
        if (!liveOnly)
        {
            if (!entity.isvalid())
            {
                if (0 == Creator)
                {
                    FatalError("EntityManager: no factory to build an entity of category '%s'!",
                               entry.GetCategory().Get());
                }
                // Built in the sleeping pool, so it fails the IsLive test and gets no per-frame
                // callbacks until something makes it live.
                entity = Creator(entry.GetCategory(), entry.GetValues(), entry.GetRowIndex(),
                                 Game::Entity::SleepingPool);
                z_assert(entity.isvalid());
                // A lookup without liveOnly can therefore attach entities and run their
                // OnActivate, and OnLoad and OnStart too once the server has started. Code that
                // calls it must expect the slots to grow.
                this->AttachEntity(entity);
            }
            z_assert(entity.isvalid());
            // Checked after attaching as well: an entity that is no longer active by now is left
            // out of the result.
            if (entity->IsActive())
            {
                result.Append(entity);
            }
        }
        else if (entity.isvalid() && entity->IsA(Game::Entity::RTTI) && entity->IsLive())
        {
            result.Append(entity);
        }
    }
    return result;
}

//------------------------------------------------------------------------------
Game::Entity* EntityManager::GetEntityByAttr(const Attr::Attribute& attr, bool liveOnly, bool failOnError)
{
    zArray<Ptr<Game::Entity>> found = this->GetEntitiesByAttr(attr, liveOnly, true);
    if (!found.IsEmpty())
    {
        // The array's reference ends with this return, and the caller gets a plain pointer that
        // keeps nothing alive.
        return found[0];
    }
    if (!failOnError)
    {
        return 0;
    }
    // The second search only picks the clearer message: it tells an entity that exists but isn't
    // live from one that isn't there at all. FatalError has to end the program, as no value is
    // returned after it.
    if (liveOnly && !this->GetEntitiesByAttr(attr, false, true).IsEmpty())
    {
        FatalError("GetEntityByAttr failed, entity exist but was not loaded (attr: %s=%s, liveOnly: %s)!",
                   attr.GetName().Get(), attr.AsString().Get(), "yes");
    }
    FatalError("GetEntityByAttr failed, no entity found (attr: %s=%s)!", attr.GetName().Get(),
               attr.AsString().Get());
}

//------------------------------------------------------------------------------
Game::Entity* EntityManager::GetEntityByName(const zString& name, bool liveOnly)
{
    return this->GetEntityByAttr(Attr::Attribute(Attr::Name, name), liveOnly, true);
}

zArray<Ptr<Game::Entity>> EntityManager::GetLiveEntitiesByName(const zString& name)
{
    return this->GetEntitiesByAttr(Attr::Attribute(Attr::Name, name), true, false);
}

Game::Entity* EntityManager::FindLiveEntityByName(const zString& name)
{
    // Answers null when there is no match, where GetEntityByName ends the program.
    const zArray<Ptr<Game::Entity>> found = this->GetLiveEntitiesByName(name);
    return found.IsEmpty() ? 0 : found[0].get_unsafe();
}

//------------------------------------------------------------------------------
bool EntityManager::ExistsLiveEntityByAttr(const Attr::Attribute& attr)
{
    // Reads the rows' links directly and creates nothing, so it can be asked without changing the
    // set of attached entities. The first live entity settles the answer.
    zArray<CategoryManager::Entry> entries = CategoryManager::Instance()->FindMatchingInstances(attr, true, false);
    for (int i = 0; i < entries.Size(); i++)
    {
        Game::Entity* entity =
            static_cast<Game::Entity*>(entries[i].GetValues()->GetRowUserData(entries[i].GetRowIndex()));
        if (0 != entity)
        {
            z_assert(entity->IsA(Game::Entity::RTTI));
            if (entity->IsLive())
            {
                return true;
            }
        }
    }
    return false;
}

//------------------------------------------------------------------------------
bool EntityManager::ExistsLiveEntityByName(const zString& name)
{
    return this->ExistsLiveEntityByAttr(Attr::Attribute(Attr::Name, name));
}

//------------------------------------------------------------------------------
//  Activity range
//------------------------------------------------------------------------------
bool EntityManager::IsInActivityRange(Game::Entity* entity, const vector3& position) const
{
    z_assert(0 != entity);
    // Without a position there is no distance to measure, so such an entity counts as near from
    // everywhere.
    if (!entity->HasAttr(Attr::Transform))
    {
        return true;
    }
    float radius = this->activityDistance;
    if (entity->HasAttr(Attr::EntityTriggerRadius))
    {
        radius += entity->GetFloat(Attr::EntityTriggerRadius);
    }
    vector3 distance = entity->GetMatrix44(Attr::Transform).translation() - position;
    // Strictly less: with the activity distance of 100 and a trigger radius of 20, an entity 119
    // units away is in range and one at exactly 120 is not.
    return distance.len() < radius;
}

//------------------------------------------------------------------------------
void EntityManager::CollectEntitiesInActivityRange(zArray<Ptr<Game::Entity>>& entities) const
{
    entities.Clear();
    Game::Entity* cameraFocus = CameraFocusEntity();
    // The origin stands in when the camera focus entity has no Transform; distances are then
    // measured from there.
    vector3 position(0.0f, 0.0f, 0.0f);
    if ((0 != cameraFocus) && cameraFocus->HasAttr(Attr::Transform))
    {
        position = cameraFocus->GetMatrix44(Attr::Transform).translation();
    }
    for (int i = 0; i < this->activeEntities.Size(); i++)
    {
        Game::Entity* entity = this->activeEntities[i].get_unsafe();
        if ((0 == entity) || !entity->IsLive())
        {
            continue;
        }
        // The input focus entity gets no exception here, unlike in ShouldBeTriggered: at 500 units
        // from the camera focus, without a large trigger radius, it is triggered but not
        // collected.
        if ((0 == cameraFocus) || (entity == cameraFocus) || this->IsInActivityRange(entity, position))
        {
            entities.Append(entity);
        }
    }
}

//------------------------------------------------------------------------------
bool EntityManager::ShouldBeTriggered(Game::Entity* entity, const TriggerCentre& centre) const
{
    if (0 == centre.cameraFocus)
    {
        return entity->IsLive();
    }
    // Being live comes first, so even a focus entity isn't triggered while it sleeps.
    return entity->IsLive() && ((entity == centre.cameraFocus) || (entity == centre.inputFocus) ||
                                this->IsInActivityRange(entity, centre.position));
}

//------------------------------------------------------------------------------
void EntityManager::MoveBetweenTriggerSets(zArray<Ptr<Game::Entity>>& from, zArray<Ptr<Game::Entity>>& to,
                                           bool movesWhenTriggered, void (Game::Entity::*callback)(),
                                           const TriggerCentre& centre)
{
    int i = 0;
    // The size is read anew each round. An entity that OnGainActivity attaches lands at the end of
    // the untriggered set, which is from in that step, and so is still tested in this loop.
    while (i < from.Size())
    {
        // Holds the entity between the Erase from one set and the Append to the other.
        Ptr<Game::Entity> entity = from[i];
        // An entity moves when the test answers movesWhenTriggered: false picks those that lost
        // activity, true those that gained it.
        if (movesWhenTriggered != this->ShouldBeTriggered(entity, centre))
        {
            i++;
            continue;
        }
        if (entity->IsActive())
        {
            (entity.get()->*callback)();
        }
        // The index stays put, as the next entry slides into this place. With A, B, C and only B
        // moving, B is erased at 1, C takes place 1 and is tested next.
        from.Erase(i);
        to.Append(entity);
    }
}

//------------------------------------------------------------------------------
//  Without a camera focus entity every live entity is triggered. An entity
//  that went to sleep leaves the triggered set in either case: the per-frame
//  callbacks are for live entities only, so one left in the set would stop the
//  program at its next callback. The entities that just lost activity fail
//  the same test again, so the second step leaves them where they are.
//------------------------------------------------------------------------------
void EntityManager::UpdateTriggeredEntities()
{
    // Taken once, so both steps judge every entity by the same focus entities and position, even
    // if a callback changes the focus in between.
    TriggerCentre centre;
    centre.cameraFocus = CameraFocusEntity();
    centre.inputFocus = InputFocusEntity();
    centre.position = vector3(0.0f, 0.0f, 0.0f);
    if ((0 != centre.cameraFocus) && centre.cameraFocus->HasAttr(Attr::Transform))
    {
        centre.position = centre.cameraFocus->GetMatrix44(Attr::Transform).translation();
    }
    // Losses go first, so every OnLoseActivity of an update has run before the first
    // OnGainActivity.
    this->MoveBetweenTriggerSets(this->triggeredEntities, this->untriggeredEntities, false,
                                 &Game::Entity::OnLoseActivity, centre);
    this->MoveBetweenTriggerSets(this->untriggeredEntities, this->triggeredEntities, true,
                                 &Game::Entity::OnGainActivity, centre);
}

//------------------------------------------------------------------------------
//  The frame
//------------------------------------------------------------------------------
void EntityManager::HandleDelayedJobs()
{
    z_assert(!this->activeEntitiesLocked);
    // Jobs run in the order they were queued. One queued by a callback of a running job is done in
    // this same call, as the loop goes on until the queue is empty.
    while (!this->delayedJobs.IsEmpty())
    {
        // Copied and taken off the queue before it runs: the copy holds the entity, and the job
        // can add to or clear the queue without touching its own entry.
        DelayedJob job = this->delayedJobs[0];
        this->delayedJobs.Erase(0);
        switch (job.type)
        {
            case DelayedJob::RemoveJob:
                this->RemoveEntity(job.entity);
                break;
            case DelayedJob::DeleteJob:
                this->DeleteEntity(job.entity);
                break;
            default:
                z_assert(false);
                break;
        }
    }
}

//------------------------------------------------------------------------------
void EntityManager::UpdateStatistics()
{
    int numLive = 0;
    int numSleeping = 0;
    for (int i = 0; i < this->activeEntities.Size(); i++)
    {
        if (this->activeEntities[i].isvalid())
        {
            if (this->activeEntities[i]->IsLive())
            {
                numLive++;
            }
            else
            {
                numSleeping++;
            }
        }
    }
    // This is the number of slots, so live and sleeping add up to it only while no slot is empty.
    this->statsNumEntities.SetI(this->activeEntities.Size());
    this->statsNumLiveEntities.SetI(numLive);
    this->statsNumSleepingEntities.SetI(numSleeping);
    this->statsNumTriggeredEntities.SetI(this->triggeredEntities.Size());
}

//------------------------------------------------------------------------------
//  An entity put to sleep by a property earlier in the frame is skipped: it
//  leaves the triggered set at the next update.
//------------------------------------------------------------------------------
void EntityManager::RunTriggeredPass(zProfiler& profiler, void (Game::Entity::*callback)())
{
    profiler.Start();
    // An entity attached by a callback goes to the untriggered set, so the running pass doesn't
    // reach it.
    for (int i = 0; i < this->triggeredEntities.Size(); i++)
    {
        Game::Entity* entity = this->triggeredEntities[i];
        if (entity->IsActive() && entity->IsLive())
        {
            (entity->*callback)();
        }
    }
    profiler.Stop();
}

//------------------------------------------------------------------------------
void EntityManager::OnFrame()
{
    z_assert(!this->activeEntitiesLocked);
    this->HandleDelayedJobs();
    // Set only after the jobs, which remove entities and would fail the assertion in RemoveEntity.
    // The trigger update below is covered too, so OnGainActivity and OnLoseActivity may not remove
    // entities either.
    this->activeEntitiesLocked = true;

    this->UpdateTriggeredEntities();
    this->UpdateStatistics();
    this->RunTriggeredPass(this->profBeginFrame, &Game::Entity::OnBeginFrame);
    this->RunTriggeredPass(this->profMoveBefore, &Game::Entity::OnMoveBefore);
    // the physics step sees where MoveBefore put the entities; MoveAfter reads the results. The
    // application always has a physics server; tools and tests may run the frame without one.
    this->profPhysicsTrigger.Start();
    if (Physics::Server::HasInstance())
    {
        Physics::Server::Instance()->Trigger();
    }
    this->profPhysicsTrigger.Stop();
    this->RunTriggeredPass(this->profMoveAfter, &Game::Entity::OnMoveAfter);
    this->RunTriggeredPass(this->profRender, &Game::Entity::OnRender);

    z_assert(this->activeEntitiesLocked);
    // Must be cleared before the second round of jobs, which removes what the passes asked to
    // delete.
    this->activeEntitiesLocked = false;

    this->profUpdateRegistry.Start();
    this->HandleDelayedJobs();
    // Follows the jobs, so the slots they emptied go in the same frame.
    this->PurgeRemovedEntities();
    this->profUpdateRegistry.Stop();
    Game::Manager::OnFrame();
}

//------------------------------------------------------------------------------
void EntityManager::PurgeRemovedEntities()
{
    // in one pass, the slots and their numbers together
    int kept = 0;
    // kept is the next place to fill and never runs ahead of i. From A, empty, C, empty, E with
    // numbers 0 to 4, C moves to place 1 and E to place 2, giving A, C, E with 0, 2, 4: order is
    // kept and the numbers still ascend.
    for (int i = 0; i < this->activeEntities.Size(); i++)
    {
        if (this->activeEntities[i].isvalid())
        {
            if (kept != i)
            {
                this->activeEntities[kept] = this->activeEntities[i];
                this->activeNumbers[kept] = this->activeNumbers[i];
            }
            kept++;
        }
    }
    // The slots from kept on are empty or hold entities already copied further down. Erasing from
    // the end shifts nothing.
    while (this->activeEntities.Size() > kept)
    {
        this->activeEntities.Erase(this->activeEntities.Size() - 1);
        this->activeNumbers.Erase(this->activeNumbers.Size() - 1);
    }
    // An id removed and attached again within the frame has a valid value by now, so its entry
    // stays.
    std::erase_if(this->entityRegistry, [](const auto& entry) { return !entry.second.isvalid(); });
}

//------------------------------------------------------------------------------
void EntityManager::StartEntities()
{
    // Deletions asked for earlier are done first, so those entities are never started.
    this->HandleDelayedJobs();
    for (int i = 0; i < this->activeEntities.Size(); i++)
    {
        // No lock is set here, so an OnStart may call RemoveEntity. That only empties a slot,
        // which this test passes over, and the index stays right.
        if (this->activeEntities[i].isvalid())
        {
            this->activeEntities[i]->OnStart();
        }
    }
    // Carries out what the OnStart calls put off. The emptied slots wait for the purge of the next
    // frame.
    this->HandleDelayedJobs();
}

//------------------------------------------------------------------------------
void EntityManager::OnRenderDebug()
{
    // Guards this loop as in OnFrame: an OnRenderDebug that removes an entity meets the assertion.
    // It goes through the slots, not the triggered set, so live entities out of range are drawn
    // too.
    this->activeEntitiesLocked = true;
    for (int i = 0; i < this->activeEntities.Size(); i++)
    {
        Game::Entity* entity = this->activeEntities[i].get_unsafe();
        if ((0 != entity) && entity->IsLive())
        {
            entity->OnRenderDebug();
        }
    }
    // Cleared outright, not put back to its earlier value, so this method must not be called from
    // within the passes of OnFrame, whose lock would end early.
    this->activeEntitiesLocked = false;
}
}
