#include "properties/audio/groundtypesoundproperty.h"

#include "attr/frameworkattributes.h"
#include "managers/entitymanager.h"
#include "physics/contactpoint.h"
#include "physics/entity.h"
#include "physics/filterset.h"
#include "physics/server.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::GroundTypeSoundProperty, "Properties::GroundTypeSoundProperty",
                           Game::Property);

namespace Attr
{
const StringAttributeDefinition GroundTypeName("GroundTypeName", ReadWrite, "");
}

namespace Properties
{
const char* const GroundTypeSoundProperty::GroundCategory = "GroundMeshes";

namespace
{
// the ray starts this far above the feet (a step's height) and reaches as far below them
const float RayStart = 0.5f;
const float RayLength = 2.0f;
}

//------------------------------------------------------------------------------
GroundTypeSoundProperty::GroundTypeSoundProperty()
{
}

GroundTypeSoundProperty::~GroundTypeSoundProperty()
{
}

//------------------------------------------------------------------------------
Game::Entity* GroundTypeSoundProperty::GetGroundEntity() const
{
    Game::Entity* entity = this->GetEntity();
    if (!Physics::Server::HasInstance() || (0 == Physics::Server::Instance()->GetLevel()) ||
        !entity->HasAttr(Attr::Transform))
    {
        return 0;
    }
    Physics::Server* physics = Physics::Server::Instance();
    const vector3 from = entity->GetMatrix44(Attr::Transform).translation() + vector3(0.0f, RayStart, 0.0f);
    Physics::FilterSet exclude;
    physics->RayCheck(from, vector3(0.0f, -(RayStart + RayLength), 0.0f), exclude);
    // the nearest ground among the contacts; other bodies (the character's own, items) are passed
    Game::Entity* ground = 0;
    float nearest = 0.0f;
    const zArray<Physics::ContactPoint>& contacts = physics->GetContactPoints();
    for (int i = 0; i < contacts.Size(); i++)
    {
        Physics::Entity* body = contacts[i].GetEntity();
        if (0 == body)
        {
            continue;
        }
        Game::Entity* candidate = Managers::EntityManager::Instance()->GetEntityByUniqueId(body->GetUserData(), true);
        if ((0 == candidate) || (candidate->GetCategory() != GroundCategory))
        {
            continue;
        }
        const float distance = (contacts[i].position - from).len();
        if ((0 == ground) || (distance < nearest))
        {
            ground = candidate;
            nearest = distance;
        }
    }
    return ground;
}
}
