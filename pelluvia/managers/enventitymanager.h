#pragma once
//------------------------------------------------------------------------------
//  Managers::EnvEntityManager: turns a level's environment rows (category
//  "_Environment") into game objects while the level loads.
//
//  A level holds far more scenery than anything else, and nearly all of it
//  never moves. So static objects get no game entity each: one shared
//  environment entity carries the graphics (EnvironmentGraphicsProperty) and
//  the static collision shapes (EnvironmentCollideProperty) of all of them,
//  keyed by each row's "_ID". Only an object that moves gets an entity of its
//  own: one with an "AnimPath" (graphics, then path animation) and one whose
//  physics composite holds movable bodies only (physics, then graphics).
//
//  The shared entity is made by the first environment row of a level and
//  forgotten at deactivation; it leaves the entity manager with the world's
//  other entities. A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"
#include "graphics/entity.h"
#include "mathlib/matrix44.h"
#include "properties/environmentcollideproperty.h"
#include "properties/environmentgraphicsproperty.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Attr
{
class AttributeTable;
}

namespace Managers
{
class EnvEntityManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(EnvEntityManager);

public:
    // fatal when one exists already
    EnvEntityManager();
    ~EnvEntityManager() override;
    // fatal when none exists
    static EnvEntityManager* Instance();
    static bool HasInstance();

    // releases the shared entity and both its properties, then the base's
    void OnDeactivate() override;

    // builds the object of one environment row of the level; the table must be
    // set and the row valid
    void CreateEnvironmentObject(Attr::AttributeTable* instTable, int instTableRowIndex);
    // the graphics entities the shared entity holds for the environment id; empty when none
    zArray<Ptr<Graphics::Entity>> GetGraphicsEntities(const zString& envId) const;

    // the shared environment entity, null until the first environment object of a level
    Game::Entity* GetEnvironmentEntity() const;
    Properties::EnvironmentGraphicsProperty* GetGraphicsProperty() const;
    Properties::EnvironmentCollideProperty* GetCollideProperty() const;

private:
    // makes the shared entity and its two properties when they do not exist yet
    void CreateSharedEnvironmentEntity();
    // an entity of its own for a moving object: an "Entity" of the category
    // "_Environment" on the row, with the named properties attached in order
    Game::Entity* CreateOwnEntity(Attr::AttributeTable* instTable, int instTableRowIndex,
                                  const char* firstProperty, const char* secondProperty);

    static EnvEntityManager* Singleton;

    Ptr<Game::Entity> environmentEntity;
    Ptr<Properties::EnvironmentGraphicsProperty> graphicsProperty;
    Ptr<Properties::EnvironmentCollideProperty> collideProperty;
};

//------------------------------------------------------------------------------
inline Game::Entity* EnvEntityManager::GetEnvironmentEntity() const
{
    return this->environmentEntity.get_unsafe();
}

inline Properties::EnvironmentGraphicsProperty* EnvEntityManager::GetGraphicsProperty() const
{
    return this->graphicsProperty.get_unsafe();
}

inline Properties::EnvironmentCollideProperty* EnvEntityManager::GetCollideProperty() const
{
    return this->collideProperty.get_unsafe();
}
}
