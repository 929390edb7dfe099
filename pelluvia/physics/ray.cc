//------------------------------------------------------------------------------
//  physics/ray.cc
//------------------------------------------------------------------------------
#include "physics/ray.h"

#include "kernel/zassert.h"
#include "physics/entity.h"
#include "physics/odeconvert.h"
#include "physics/rigidbody.h"
#include "physics/server.h"
#include "physics/shape.h"
#include "physics/simulationspaces.h"

FOUNDATION_IMPLEMENT_CLASS(Physics::Ray, "Physics::Ray", Foundation::RefCounted);

namespace Physics
{
zArray<ContactPoint>* Ray::contactsArray = 0;

namespace
{
// the most contacts one ray takes from one shape (a mesh may give several)
const int MaxContactsPerShape = 16;
}

Ray::Ray() :
    origin(0.0f, 0.0f, 0.0f),
    vec(0.0f, 1.0f, 0.0f),
    normVec(0.0f, 1.0f, 0.0f),
    odeRayId(dCreateRay(0, 1.0)),
    worldStart(0.0f, 0.0f, 0.0f),
    worldDirection(0.0f, 1.0f, 0.0f)
{
}

Ray::~Ray()
{
    z_assert(0 == contactsArray);
    dGeomDestroy(this->odeRayId);
    this->odeRayId = 0;
}

//------------------------------------------------------------------------------
int Ray::DoRayCheck(const matrix44& transform, zArray<ContactPoint>& contacts)
{
    const SimulationSpaces* physicsLevel = SimulationSpaces::Current();
    z_assert(physicsLevel);
    // the level's spaces are being collided: colliding them again from there breaks ODE's own
    z_assert(!physicsLevel->colliding);
    const int sizeBefore = contacts.Size();

    const vector3 start = transform * this->origin;
    const vector3 end = transform * (this->origin + this->vec);
    vector3 direction = end - start;
    const float length = direction.len();
    // ODE cannot point a ray nowhere, and must never see numbers that are not finite
    if (!IsFinite(start) || !IsFinite(direction) || !(length > 0.0f))
    {
        return 0;
    }
    direction *= 1.0f / length;
    this->worldStart = start;
    this->worldDirection = direction;
    dGeomRaySet(this->odeRayId, start.x, start.y, start.z, direction.x, direction.y, direction.z);
    dGeomRaySetLength(this->odeRayId, length);

    contactsArray = &contacts;
    dSpaceCollide2(reinterpret_cast<dGeomID>(physicsLevel->commonSpace), this->odeRayId, this, &OdeRayCallback);
    contactsArray = 0;
    return contacts.Size() - sizeBefore;
}

void Ray::OdeRayCallback(void* data, dGeomID o1, dGeomID o2)
{
    z_assert(data != 0);
    z_assert(o1 != o2);
    z_assert(Ray::contactsArray);
    Ray* self = static_cast<Ray*>(data);
    z_assert(self->IsInstanceOf(Ray::RTTI));
    if (dGeomIsSpace(o1) || dGeomIsSpace(o2))
    {
        dSpaceCollide2(o1, o2, data, &OdeRayCallback);
        return;
    }
    const dGeomID otherGeom = (o1 == self->odeRayId) ? o2 : o1;
    Shape* shape = Shape::GetShapeFromGeom(otherGeom);
    // a geometry that is no shape of ours has nothing to report
    if ((0 == shape) || self->exclusionSet.CheckShape(shape))
    {
        return;
    }
    dContactGeom hits[MaxContactsPerShape];
    const int num = dCollide(self->odeRayId, otherGeom, MaxContactsPerShape, hits, sizeof(dContactGeom));
    const unsigned int entityId = shape->GetEntity() ? shape->GetEntity()->GetUniqueId() : 0;
    const unsigned int bodyId = shape->GetRigidBody() ? shape->GetRigidBody()->GetUniqueId() : 0;
    for (int i = 0; i < num; i++)
    {
        ContactPoint point;
        // the depth of a ray contact is its distance from the start; the position is
        // taken from it along the ray that was cast (the world one, whatever the transform)
        point.position = self->worldStart + self->worldDirection * float(hits[i].depth);
        point.upVector = OdeToVector3(hits[i].normal);
        point.depth = float(hits[i].depth);
        point.entityId = entityId;
        point.rigidBodyId = bodyId;
        point.material = shape->GetMaterialType();
        contactsArray->Append(point);
    }
}

//------------------------------------------------------------------------------
bool RayCheckClosestContact(const vector3& from, const vector3& to, const FilterSet& excludeSet,
                            ContactPoint& contact)
{
    Server* server = Server::Instance();
    server->RayCheck(from, to - from, excludeSet);
    const zArray<ContactPoint>& contacts = server->GetContactPoints();
    // farther than anything a level holds
    float closest = 100000.0f;
    bool found = false;
    for (int i = 0; i < contacts.Size(); i++)
    {
        const float distance = (contacts[i].position - from).len();
        if (distance < closest)
        {
            closest = distance;
            contact = contacts[i];
            found = true;
        }
    }
    return found;
}

bool RayBundleCheck(const vector3& from, const vector3& to, const vector3& side, const vector3& up, float offset,
                    const FilterSet& excludeSet, float& distance)
{
    Server* server = Server::Instance();
    const vector3 dir = to - from;
    distance = dir.len();
    const vector3 starts[4] = { from + side * offset, from - side * offset, from + up * offset, from - up * offset };
    bool found = false;
    for (const vector3& start : starts)
    {
        server->RayCheck(start, dir, excludeSet);
        const zArray<ContactPoint>& contacts = server->GetContactPoints();
        for (int i = 0; i < contacts.Size(); i++)
        {
            // measured from the unshifted start, where the caller stands
            const float d = (contacts[i].position - from).len();
            if (d < distance)
            {
                distance = d;
                found = true;
            }
        }
    }
    return found;
}
}
