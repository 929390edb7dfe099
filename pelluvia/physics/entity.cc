//------------------------------------------------------------------------------
//  physics/entity.cc
//------------------------------------------------------------------------------
#include "physics/entity.h"

#include "physics/shape.h"

FOUNDATION_IMPLEMENT_CLASS(Physics::Entity, "Physics::Entity", Foundation::RefCounted);

namespace Physics
{
unsigned int Entity::uniqueIdCounter = 1;

Entity::Entity() :
    uniqueId(uniqueIdCounter++),
    userData(0),
    numCollisions(0),
    numDynamicCollisions(0),
    numStaticCollisions(0)
{
}

Entity::~Entity() = default;

bool Entity::OnCollide(Shape* collidee)
{
    z_assert(0 != collidee);
    if (collidee->GetRigidBody())
    {
        this->numDynamicCollisions++;
    }
    else
    {
        this->numStaticCollisions++;
    }
    this->numCollisions++;
    return true;
}

void Entity::ResetCollisionCounters()
{
    this->numCollisions = 0;
    this->numDynamicCollisions = 0;
    this->numStaticCollisions = 0;
}
}
