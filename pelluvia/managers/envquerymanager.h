#pragma once
//------------------------------------------------------------------------------
//  Managers::EnvQueryManager: answers spatial questions about the game
//  world: which entity lies under the mouse and where the mouse ray meets the
//  world (tested once per frame), and which entities touch a box or a
//  sphere.
//
//  Rules:
//  - The mouse results are valid from this manager's frame to the next one.
//    With the mouse over an engine GUI or framework UI window there is
//    neither an entity nor a world position that frame.
//  - Shapes of the "Probe" material are invisible to the mouse ray while the
//    manager is active; SetMouseFilterSet replaces what the ray ignores.
//  - Entities that give the ray shapes of their own (picking entities) are
//    told before (BeginPicking, with the ray) and after (EndPicking) each
//    frame's test; they register and leave themselves.
//  - Only live game entities are answers: a hit on a body whose entity is
//    gone or sleeping answers nothing.
//
//  A singleton attached to the game server at start-up. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "physics/filterset.h"
#include "util/zarray.h"

namespace Physics
{
class Entity;
}

namespace Managers
{
class EnvQueryManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(EnvQueryManager);

public:
    // the length of the mouse ray, in world units
    static constexpr float MouseRayLength = 5000.0f;

    // fatal when one exists already
    EnvQueryManager();
    // fatal while picking entities are registered
    ~EnvQueryManager() override;
    // fatal when none exists
    static EnvQueryManager* Instance();
    static bool HasInstance();

    // the base's, then the mouse ray ignores the "Probe" material
    void OnActivate() override;
    // the mouse filter set ignores nothing again, then the base's
    void OnDeactivate() override;
    // the base's, then this frame's mouse test
    void OnFrame() override;

    // the live entity under the mouse at this frame's test, or null
    Game::Entity* GetEntityUnderMouse() const;
    // whether this frame's mouse ray hit anything
    bool HasMouseIntersection() const;
    // where it hit; (0, 0, 0) without a hit
    const vector3& GetMousePos3d() const;

    const Physics::FilterSet& GetMouseFilterSet() const;
    void SetMouseFilterSet(const Physics::FilterSet& filterSet);

    // the entity is told about every frame's picking pass
    void AddPickingEntity(Game::Entity* entity);
    // nothing when it is not registered
    void RemovePickingEntity(Game::Entity* entity);

    // the live entities with a physics shape touching a box of edges scale placed by transform,
    // or a sphere; in the order the physics server reports them
    zArray<Ptr<Game::Entity>> GetEntitiesInBox(const vector3& scale, const matrix44& transform) const;
    zArray<Ptr<Game::Entity>> GetEntitiesInSphere(const vector3& position, float radius) const;

    // whether an engine GUI or framework UI window lies under the mouse (either may be absent)
    static bool IsMouseOverGui();
    // the live game entities of the physics entities, in order
    static zArray<Ptr<Game::Entity>> LiveEntitiesOf(const zArray<Ptr<Physics::Entity>>& physicsEntities);

private:
    // the frame's results as before any test
    void ResetMouseResults();

    static EnvQueryManager* Singleton;

    int entityUnderMouse;   // unique id of a game entity, 0 when none
    Physics::FilterSet mouseFilterSet;
    vector3 mousePos3d;
    bool mouseIntersection;
    zArray<Ptr<Game::Entity>> pickingEntities;
};

//------------------------------------------------------------------------------
inline bool EnvQueryManager::HasMouseIntersection() const
{
    return this->mouseIntersection;
}

inline const vector3& EnvQueryManager::GetMousePos3d() const
{
    return this->mousePos3d;
}

inline const Physics::FilterSet& EnvQueryManager::GetMouseFilterSet() const
{
    return this->mouseFilterSet;
}

inline void EnvQueryManager::SetMouseFilterSet(const Physics::FilterSet& filterSet)
{
    this->mouseFilterSet = filterSet;
}
}
