//------------------------------------------------------------------------------
//  physics/contactpoint.cc
//------------------------------------------------------------------------------
#include "physics/contactpoint.h"

#include "physics/composite.h"
#include "physics/entity.h"
#include "physics/server.h"

namespace Physics
{
// Resolves the ids stored in a contact to live objects at the time of the call, the entity through
// the server and the body through that entity's present composite.
Entity* ContactPoint::GetEntity() const
{
    if (0 == this->entityId)
    {
        return 0;
    }
    return Server::Instance()->FindEntityByUniqueId(this->entityId);
}

RigidBody* ContactPoint::GetRigidBody() const
{
    Entity* entity = this->GetEntity();
    // An entity may run without physics and then has no composite.
    if ((0 == entity) || (0 == entity->GetComposite()))
    {
        return 0;
    }
    return entity->GetComposite()->FindBodyByUniqueId(this->rigidBodyId);
}
}
