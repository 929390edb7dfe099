//------------------------------------------------------------------------------
//  physics/shape.cc
//------------------------------------------------------------------------------
#include "physics/shape.h"

#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "physics/entity.h"
#include "physics/filterset.h"
#include "physics/materialtable.h"
#include "physics/odeconvert.h"
#include "physics/rigidbody.h"
#include "physics/simulationspaces.h"

FOUNDATION_IMPLEMENT_CLASS(Physics::Shape, "Physics::Shape", Foundation::RefCounted);

namespace Physics
{
// Collide sets both pointers for the length of one query. ODE hands its near callback a single
// user pointer, which carries the querying shape, so the filter and the result array travel
// through these statics.
const FilterSet* Shape::collideFilterSet = 0;
zArray<ContactPoint>* Shape::collideContacts = 0;

// With the default bits a new shape meets a mesh shape (category 1, collide 0), because 1 & ~0u is
// not 0. Two mesh shapes give 1 & 0 in both directions and are not tested.
Shape::Shape() :
    type(Plain),
    materialType(MaterialTable::StringToMaterial("Metal")),
    rigidBody(0),
    entity(0),
    categoryBits(2),
    collideBits(~0u),
    odeGeomId(0),
    odeSpaceId(0)
{
    dMassSetZero(&this->mass);
}

Shape::~Shape()
{
    // A virtual call in a destructor runs this class's version, so Shape::Detach runs here even
    // when a derived class overrides it.
    if (this->IsAttached())
    {
        this->Detach();
    }
}

//------------------------------------------------------------------------------
void Shape::RenderDebug(const matrix44&)
{
}

// Passes the touch on to the entity, also when the other shape has no entity. Without an entity,
// or between two shapes of the same entity, nobody is asked and the contact stands.
bool Shape::OnCollide(Shape* shape)
{
    z_assert(shape);
    if (this->entity && (shape->GetEntity() != this->entity))
    {
        return this->entity->OnCollide(shape);
    }
    return true;
}

// The shape is still detached when this returns true. A derived class calls it first, then creates
// its geometry and hands that to AttachGeom.
bool Shape::Attach(dSpaceID)
{
    z_assert(!this->IsAttached());
    if (!IsFinite(this->transform))
    {
        LogPrintf("Physics::Shape::Attach(): a %s has a transform that is not finite!\n",
                  this->GetRtti()->GetName().Get());
        return false;
    }
    return true;
}

void Shape::Detach()
{
    z_assert(this->IsAttached());
    z_assert(0 != this->odeGeomId);
    // Destroying the geometry also works after RemoveFromSpace, when it is in no space. Both ids
    // must be cleared afterwards, since IsAttached reads odeGeomId and AttachToSpace asserts that
    // odeSpaceId is 0.
    dGeomDestroy(this->odeGeomId);
    this->odeGeomId = 0;
    this->odeSpaceId = 0;
}

//------------------------------------------------------------------------------
void Shape::SetTransform(const matrix44& m)
{
    this->transform = m;
    // A body's shape takes its offset in AttachGeom, so a transform stored here while it is
    // attached reaches its geometry at the next Attach.
    if ((0 == this->rigidBody) && this->IsAttached())
    {
        dMatrix3 rot;
        Matrix44ToOdeRotation(m, rot);
        dGeomSetPosition(this->odeGeomId, m.m[3][0], m.m[3][1], m.m[3][2]);
        dGeomSetRotation(this->odeGeomId, rot);
    }
}

void Shape::SetCategoryBits(unsigned int bits)
{
    // The stored value is what AttachGeom gives the next geometry, so bits set while detached are
    // not lost.
    this->categoryBits = bits;
    if (this->IsAttached())
    {
        dGeomSetCategoryBits(this->odeGeomId, bits);
    }
}

void Shape::SetCollideBits(unsigned int bits)
{
    this->collideBits = bits;
    if (this->IsAttached())
    {
        dGeomSetCollideBits(this->odeGeomId, bits);
    }
}

vector4 Shape::GetDebugColor() const
{
    if (0 == this->rigidBody)
    {
        return vector4(1.0f, 1.0f, 0.0f, 0.3f);
    }
    if (this->rigidBody->IsAttached() && this->rigidBody->IsEnabled())
    {
        return vector4(0.0f, 1.0f, 0.0f, 0.035f);
    }
    // A body that is not attached ends here too, as well as a disabled one.
    return vector4(0.0f, 0.0f, 1.0f, 0.035f);
}

Shape* Shape::GetShapeFromGeom(dGeomID geom)
{
    // In ODE a space is itself a geometry, so it has to be ruled out before its user data is read
    // as a shape.
    if ((0 == geom) || dGeomIsSpace(geom))
    {
        return 0;
    }
    // The cast holds because AttachGeom stores the Shape pointer itself. A geometry made elsewhere
    // must leave its user data null or point it at a Shape.
    return static_cast<Shape*>(dGeomGetData(geom));
}

//------------------------------------------------------------------------------
void Shape::AttachGeom(dGeomID geomId, dSpaceID space)
{
    z_assert(0 != geomId);
    z_assert(!this->IsAttached());
    dMatrix3 rot;
    Matrix44ToOdeRotation(this->transform, rot);
    const vector3 pos = this->transform.translation();
    if (this->rigidBody)
    {
        // a body's shape sits at a fixed offset from its body and follows it; ODE's body
        // offsets do what a wrapping geometry transform once did
        dGeomSetBody(geomId, this->rigidBody->GetBodyId());
        // ODE accepts an offset only for a geometry that already has a body, so dGeomSetBody comes
        // first and the body's ODE id must exist before its shapes attach.
        dGeomSetOffsetPosition(geomId, pos.x, pos.y, pos.z);
        dGeomSetOffsetRotation(geomId, rot);
    }
    else
    {
        dGeomSetPosition(geomId, pos.x, pos.y, pos.z);
        dGeomSetRotation(geomId, rot);
    }
    // AttachToSpace works on odeGeomId and asserts that it is set, so the id is stored before that
    // call.
    this->odeGeomId = geomId;
    dGeomSetCategoryBits(this->odeGeomId, this->categoryBits);
    dGeomSetCollideBits(this->odeGeomId, this->collideBits);
    dGeomSetData(this->odeGeomId, this);
    this->AttachToSpace(space);
}

void Shape::TransformMass()
{
    dMatrix3 rot;
    Matrix44ToOdeRotation(this->transform, rot);
    // Rotation turns the mass about the body's origin, so it must come before the move. With a
    // quarter turn about z and a translation of (2, 0, 0), a centre at the origin stays there and
    // then goes to (2, 0, 0); in the other order it would swing onto the y axis.
    dMassRotate(&this->mass, rot);
    const vector3 pos = this->transform.translation();
    dMassTranslate(&this->mass, pos.x, pos.y, pos.z);
}

// Takes the geometry out of its space but keeps it alive, so the shape still counts as attached.
// Queries over the level's spaces miss it until AttachToSpace puts it into one again.
void Shape::RemoveFromSpace()
{
    z_assert(0 != this->odeSpaceId);
    z_assert(0 != this->odeGeomId);
    dSpaceRemove(this->odeSpaceId, this->odeGeomId);
    this->odeSpaceId = 0;
}

void Shape::AttachToSpace(dSpaceID space)
{
    // A geometry is in one space at a time, so moving it means RemoveFromSpace first, then this.
    z_assert(0 == this->odeSpaceId);
    z_assert(0 != this->odeGeomId);
    this->odeSpaceId = space;
    dSpaceAdd(space, this->odeGeomId);
    this->MarkMoved();
}

void Shape::MarkMoved()
{
    // ODE keeps the geometries that wait for new bounds at the head of a space's list and
    // renews bounds only up to the first one that does not wait. dSpaceAdd puts the geometry
    // at the head as it is: one that comes up to date from another space would hide the moved
    // ones behind it, and they would collide with stale bounds (ODE's internal assertion, the
    // end of the program). Setting its own place again marks it as moved.
    if (0 != dGeomGetBody(this->odeGeomId))
    {
        // For a geometry on a body dGeomSetPosition would move the body, so the offset is
        // rewritten instead.
        const dReal* offset = dGeomGetOffsetPosition(this->odeGeomId);
        dGeomSetOffsetPosition(this->odeGeomId, offset[0], offset[1], offset[2]);
    }
    else
    {
        const dReal* pos = dGeomGetPosition(this->odeGeomId);
        dGeomSetPosition(this->odeGeomId, pos[0], pos[1], pos[2]);
    }
}

//------------------------------------------------------------------------------
void Shape::Collide(const FilterSet& filterSet, zArray<ContactPoint>& contacts)
{
    z_assert(this->IsAttached());
    const SimulationSpaces* physicsLevel = SimulationSpaces::Current();
    z_assert(physicsLevel);
    z_assert(!physicsLevel->colliding);
    contacts.Clear();
    collideFilterSet = &filterSet;
    collideContacts = &contacts;
    // The shape is tested against the root space; ODE allows the cast because a space is a
    // geometry. The callback runs inside this call, so contacts is complete when it returns.
    dSpaceCollide2(reinterpret_cast<dGeomID>(physicsLevel->commonSpace), this->odeGeomId, this, &OdeNearCallback);
    // Both pointers refer to the caller's objects and must not outlive the query.
    collideFilterSet = 0;
    collideContacts = 0;
}

void Shape::OdeNearCallback(void* data, dGeomID o1, dGeomID o2)
{
    // The common space holds the static and dynamic spaces as children, so pairs arrive with a
    // space in them. Colliding such a pair again goes down one level, until both sides are single
    // geometries.
    if (dGeomIsSpace(o1) || dGeomIsSpace(o2))
    {
        dSpaceCollide2(o1, o2, data, &OdeNearCallback);
        return;
    }
    Shape* self = static_cast<Shape*>(data);
    Shape* shape1 = GetShapeFromGeom(o1);
    // The querying shape may be either of the two geometries, so the other one is picked by
    // comparison.
    Shape* otherShape = (shape1 == self) ? GetShapeFromGeom(o2) : shape1;
    z_assert(0 != otherShape);
    // True means the filter leaves the shape out. Asking before dCollide saves the exact test for
    // such shapes.
    if (collideFilterSet->CheckShape(otherShape))
    {
        return;
    }
    dContactGeom contact;
    // The near callback reports pairs whose bounds overlap; dCollide decides whether the volumes
    // touch and returns 0 if not. The 1 limits it to a single contact. This shape goes first
    // because ODE's contact normal points into the first geometry, so upVector points from the
    // other shape towards this one.
    if (dCollide(self->odeGeomId, otherShape->odeGeomId, 1, &contact, sizeof(dContactGeom)) > 0)
    {
        ContactPoint point;
        point.position = OdeToVector3(contact.pos);
        point.upVector = OdeToVector3(contact.normal);
        point.depth = float(contact.depth);
        point.material = otherShape->GetMaterialType();
        // Id 0 stands for no entity, and likewise below for no rigid body.
        point.entityId = otherShape->GetEntity() ? otherShape->GetEntity()->GetUniqueId() : 0;
        point.rigidBodyId = otherShape->GetRigidBody() ? otherShape->GetRigidBody()->GetUniqueId() : 0;
        collideContacts->Append(point);
    }
}
}
