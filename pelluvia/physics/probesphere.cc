//------------------------------------------------------------------------------
//  physics/probesphere.cc
//------------------------------------------------------------------------------
#include "physics/probesphere.h"

#include "gfx2/zgfxserver2.h"
#include "physics/entity.h"
#include "physics/filterset.h"
#include "physics/materialtable.h"

// Collides a sphere against the active level on request and sorts the contacts into entity touches
// and static touches. Check empties the previous results and fills them again, so what the getters
// return describes the moment of the last Check, not the present one. OnCollide works apart from
// that path: it answers when another shape meets the probe and turns the contact down.
FOUNDATION_IMPLEMENT_CLASS(Physics::ProbeSphere, "Physics::ProbeSphere", Physics::SphereShape);

namespace Physics
{
ProbeSphere::GameEntityLookup ProbeSphere::gameEntityLookup = 0;

ProbeSphere::ProbeSphere() :
    collidedWithEntities(false),
    collidedWithStatic(false),
    owner(0),
    deepestStaticDepth(0.0f),
    deepestStaticDirection(0.0f, 0.0f, 0.0f)
{
}

ProbeSphere::~ProbeSphere() = default;

// One lookup serves all probes. While it is null, Check still flags entity contacts but collects
// no game entities.
void ProbeSphere::SetGameEntityLookup(GameEntityLookup lookup)
{
    gameEntityLookup = lookup;
}

//------------------------------------------------------------------------------
bool ProbeSphere::OnCollide(Shape* shape)
{
    const int t = shape->GetMaterialType();
    if ((t != MaterialTable::StringToMaterial("Probe")) && (t != MaterialTable::StringToMaterial("Character")))
    {
        // The base call runs for its side effects alone; its result is dropped.
        Shape::OnCollide(shape);
    }
    return false;
}

void ProbeSphere::Check()
{
    this->contacts.Clear();
    this->touchedEntities.Clear();
    this->collidedWithEntities = false;
    this->collidedWithStatic = false;
    this->deepestStaticDepth = 0.0f;
    this->deepestStaticDirection = vector3(0.0f, 0.0f, 0.0f);

    FilterSet filter;
    filter.AddMaterialType(MaterialTable::StringToMaterial("Probe"));
    filter.AddMaterialType(MaterialTable::StringToMaterial("Trigger"));
    if (this->owner)
    {
        filter.AddEntityId(this->owner->GetUniqueId());
    }
    this->Collide(filter, this->contacts);

    const vector3 center = this->transform.translation();
    for (int i = 0; i < this->contacts.Size(); i++)
    {
        const ContactPoint& contact = this->contacts[i];
        // Id 0 means the shape belongs to no entity. The flag is set before the lookup, so it can
        // be true while touchedEntities stays empty.
        if (0 != contact.entityId)
        {
            this->collidedWithEntities = true;
            Foundation::RefCounted* gameEntity = gameEntityLookup ? gameEntityLookup(contact.entityId) : 0;
            if (gameEntity)
            {
                this->touchedEntities.Append(gameEntity);
            }
        }
        else
        {
            this->collidedWithStatic = true;
            // Strictly deeper wins, starting from 0: of depths 0.1, 0.3 and 0.3 the second contact
            // is kept. A contact of depth 0 sets the static flag but leaves the direction zero.
            if (contact.depth > this->deepestStaticDepth)
            {
                this->deepestStaticDepth = contact.depth;
                this->deepestStaticDirection = contact.position - center;
                this->deepestStaticDirection.norm();
            }
        }
    }
}

void ProbeSphere::RenderDebug(const matrix44& parentTransform)
{
    if (this->IsAttached())
    {
        matrix44 m;
        m.scale(vector3(this->GetRadius(), this->GetRadius(), this->GetRadius()));
        const vector4 color = this->contacts.IsEmpty() ? vector4(1.0f, 1.0f, 1.0f, 0.1f) : vector4(1.0f, 1.0f, 0.0f, 0.1f);
        zGfxServer2::Instance()->DrawShape(zGfxServer2::Sphere, m * this->transform * parentTransform, color);
    }
}
}
