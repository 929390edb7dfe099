//------------------------------------------------------------------------------
//  physics/level.cc
//------------------------------------------------------------------------------
#include "physics/level.h"

#include <algorithm>

#include "audio/server.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "physics/entity.h"
#include "physics/materialtable.h"
#include "physics/odelibrary.h"
#include "physics/rigidbody.h"
#include "physics/server.h"
#include "physics/shape.h"

// Turns the time set by the caller into fixed simulation steps and turns overlapping shapes into
// contact joints and sounds. Trigger calls Step until the stamp has reached the time; Step lets
// ODE report pairs to OdeNearCallback, and Collide fills the contact group that the world step
// then reads. OnActivate fills the shared spaces record and OnDeactivate zeroes it, and its world
// id doubles as the active flag that Trigger asserts. Counters gathered in Step and Collide are
// averaged by PublishStatistics once per frame.
FOUNDATION_IMPLEMENT_CLASS(Physics::Level, "Physics::Level", Foundation::RefCounted);

namespace Physics
{
namespace
{
// Upper limit of contact points per pair of geometries; dCollide reports no more than this.
const int MaxContacts = 16;
// a frame that lags by more than this skips the simulation instead of catching up
const double MaxLag = 0.5;
// approaching speeds along the normal up to this are silent; full volume at 4 above it
const float SilentSpeed = 0.3f;
const float SpeedToVolume = 4.0f;
// a pair of shapes that hit again within this time stays silent
const double SoundInterval = 0.25;

// A shape without a body counts as standing still, so the difference of two such velocities is the
// plain velocity of the moving one.
vector3 BodyVelocity(const Shape* shape)
{
    const RigidBody* body = shape->GetRigidBody();
    return (0 != body) ? body->GetLinearVelocity() : vector3(0.0f, 0.0f, 0.0f);
}

bool HasEnabledBody(const Shape* shape)
{
    const RigidBody* body = shape->GetRigidBody();
    return (0 != body) && body->IsEnabled();
}

// the index of the object in the array, or InvalidIndex; compares pointers, so that no
// temporary reference is taken on an object nobody holds yet
template<class TYPE> int IndexOfObject(const zArray<Ptr<TYPE>>& array, const TYPE* object)
{
    for (int i = 0; i < array.Size(); i++)
    {
        if (array[i].get_unsafe() == object)
        {
            return i;
        }
    }
    return InvalidIndex;
}
}

//------------------------------------------------------------------------------
Level::Level() :
    time(0.0),
    stepSize(0.01),
    entityArray(32, 32),
    shapeArray(32, 32),
    gravity(0.0f, -9.81f, 0.0f),
    simTimeStamp(0.0),
    stepsThisFrame(0),
    contactGroup(0),
    statsNumSpaceCollideCalled(0),
    statsNumNearCallbackCalled(0),
    statsNumCollideCalled(0),
    statsNumCollided(0),
    statsNumSpaces(0),
    statsNumShapes(0),
    statsNumSteps(0)
{
    // The spaces record keeps its own copy of the step length, which OnActivate writes again.
    this->spaces.stepSize = this->stepSize;
    this->profFrameBefore.Initialize("profPelluPhysFrameBefore");
    this->profFrameAfter.Initialize("profPelluPhysFrameAfter");
    this->profStepBefore.Initialize("profPelluPhysStepBefore");
    this->profStepAfter.Initialize("profPelluPhysStepAfter");
    this->profCollide.Initialize("profPelluPhysCollide");
    this->profStep.Initialize("profPelluPhysStep");
    this->profJointGroupEmpty.Initialize("profPelluPhysJointGroupEmpty");
    this->watchSpaceCollideCalled.Initialize("statsPelluPhysicsSpaceCollideCalled", zArg::Int);
    this->watchNearCallbackCalled.Initialize("statsPelluPhysicsNearCallbackCalled", zArg::Int);
    this->watchCollideCalled.Initialize("statsPelluPhysicsCollideCalled", zArg::Int);
    this->watchCollided.Initialize("statsPelluPhysicsCollided", zArg::Int);
    this->watchSpaces.Initialize("statsPelluPhysicsSpaces", zArg::Int);
    this->watchShapes.Initialize("statsPelluPhysicsShapes", zArg::Int);
    this->watchSteps.Initialize("statsPelluPhysicsSteps", zArg::Int);
}

Level::~Level()
{
    // Nothing is released here: OnDeactivate has to run before the last reference goes.
    z_assert(0 == this->spaces.world);
    z_assert(0 == this->spaces.dynamicSpace);
    z_assert(0 == this->spaces.staticSpace);
    z_assert(0 == this->spaces.commonSpace);
    z_assert(this->shapeArray.Size() == 0);
    z_assert(this->entityArray.Size() == 0);
}

//------------------------------------------------------------------------------
void Level::OnActivate()
{
    z_assert(0 == this->spaces.world);
    // Paired with the Close at the end of OnDeactivate, so that the library is open while the
    // world and its spaces are made, used and destroyed.
    OdeLibrary::Open();
    dWorldID world = dWorldCreate();
    dWorldSetQuickStepNumIterations(world, 20);
    this->spaces.commonSpace = dSimpleSpaceCreate(0);
    // Both child spaces sit inside the common one, so a query against the common space reaches
    // static and dynamic geometry alike, while Step can address the two separately.
    this->spaces.dynamicSpace = dSimpleSpaceCreate(this->spaces.commonSpace);
    this->spaces.staticSpace = dSimpleSpaceCreate(this->spaces.commonSpace);
    // every geometry belongs to a shape that destroys it: a space must not destroy one it
    // still holds when it goes (the shape would destroy it a second time)
    dSpaceSetCleanup(this->spaces.commonSpace, 0);
    dSpaceSetCleanup(this->spaces.dynamicSpace, 0);
    dSpaceSetCleanup(this->spaces.staticSpace, 0);
    dWorldSetGravity(world, this->gravity.x, this->gravity.y, this->gravity.z);
    // Contacts may sink in by this depth, which keeps a resting contact from being made and broken
    // in turn.
    dWorldSetContactSurfaceLayer(world, 0.001);
    dWorldSetContactMaxCorrectingVel(world, 100.0);
    dWorldSetERP(world, 0.2);
    dWorldSetCFM(world, 0.001);
    // Bodies take these values over when they are created, so they must be set before an entity
    // brings its bodies in. A body that stays below both thresholds for 5 steps, 0.05 s at the
    // step size of 0.01, is put to sleep until something wakes it.
    dWorldSetAutoDisableFlag(world, 1);
    dWorldSetAutoDisableSteps(world, 5);
    dWorldSetAutoDisableLinearThreshold(world, 0.05);
    dWorldSetAutoDisableAngularThreshold(world, 0.1);
    this->contactGroup = dJointGroupCreate(0);
    // Stored last, so IsActive turns true only once the spaces and the contact group exist.
    this->spaces.world = world;
    this->spaces.stepSize = this->stepSize;
    SimulationSpaces::SetCurrent(&this->spaces);
}

void Level::OnDeactivate()
{
    z_assert(0 != this->spaces.world);
    z_assert(0 != this->spaces.dynamicSpace);
    z_assert(0 != this->spaces.staticSpace);
    z_assert(0 != this->spaces.commonSpace);
    // The stamps are keyed by plain shape addresses, which hold no reference and mean nothing once
    // the shapes are gone.
    this->collisionSoundStamps.clear();
    for (int i = 0; i < this->shapeArray.Size(); i++)
    {
        // Shapes leave the static space while it still exists; it is destroyed further down.
        this->shapeArray[i]->Detach();
    }
    this->shapeArray.Clear();
    // An entity still attached here would keep bodies and joints of the world destroyed below:
    // it is taken out and deactivated first, as RemoveEntity does.
    while (this->entityArray.Size() > 0)
    {
        // The local reference keeps the entity alive when RemoveEntity erases the array's own.
        // Taking the last entry means that no others have to move up.
        Ptr<Entity> entity = this->entityArray[this->entityArray.Size() - 1];
        this->RemoveEntity(entity);
    }
    // The group's joints belong to the world, so it goes while the world still exists.
    dJointGroupDestroy(this->contactGroup);
    this->contactGroup = 0;
    // With cleanup switched off, destroying the common space would leave its two children behind,
    // so each space is destroyed by hand, children first.
    dSpaceDestroy(this->spaces.dynamicSpace);
    dSpaceDestroy(this->spaces.staticSpace);
    dSpaceDestroy(this->spaces.commonSpace);
    dWorldDestroy(this->spaces.world);
    // Another level may have made its own spaces current by now; those must stay.
    if (SimulationSpaces::Current() == &this->spaces)
    {
        SimulationSpaces::SetCurrent(0);
    }
    // The zeros make IsActive false, satisfy the destructor's asserts and allow a later
    // OnActivate.
    this->spaces.world = 0;
    this->spaces.dynamicSpace = 0;
    this->spaces.staticSpace = 0;
    this->spaces.commonSpace = 0;
    OdeLibrary::Close();
}

//------------------------------------------------------------------------------
void Level::AttachEntity(Entity* entity)
{
    z_assert(entity);
    z_assert(entity->GetLevel() == 0);
    z_assert(IndexOfObject(this->entityArray, entity) == InvalidIndex);
    // The entity is activated before it learns of its level, and is listed last, when Trigger may
    // call it. RemoveEntity undoes the three steps in reverse order.
    entity->OnActivate();
    entity->OnAttachedToLevel(this);
    this->entityArray.Append(entity);
}

void Level::RemoveEntity(Entity* entity)
{
    z_assert(entity);
    z_assert(entity->GetLevel() == this);
    z_assert(entity->GetRefCount() > 0);
    const int index = IndexOfObject(this->entityArray, entity);
    z_assert(InvalidIndex != index);
    // This drops the level's reference although the entity is still used below, so without a
    // reference held by the caller the next two calls could run on a destroyed object.
    this->entityArray.Erase(index);
    entity->OnRemovedFromLevel();
    entity->OnDeactivate();
}

//------------------------------------------------------------------------------
//  Static shapes come from the level's data (collide meshes, no-go areas): one
//  that cannot attach is left out with the reason logged by the shape, and the
//  level goes on without it.
//------------------------------------------------------------------------------
bool Level::AttachShape(Shape* shape)
{
    z_assert(shape);
    if (!shape->Attach(this->spaces.staticSpace))
    {
        LogPrintf("Level::AttachShape(): a %s could not be attached and is left out of the level\n",
                  shape->GetRtti()->GetName().Get());
        return false;
    }
    // Listed only after a successful attach, because OnDeactivate detaches each shape it finds in
    // the array.
    this->shapeArray.Append(shape);
    return true;
}

void Level::RemoveShape(Shape* shape)
{
    z_assert(shape);
    const int index = IndexOfObject(this->shapeArray, shape);
    // Both conditions are needed: a shape that is attached somewhere but not held by this level is
    // a caller's error and goes on to the assert.
    if ((InvalidIndex == index) && !shape->IsAttached())
    {
        // refused by AttachShape: the level never held it
        return;
    }
    z_assert(InvalidIndex != index);
    // Detached before the erase, which may release the last reference to the shape.
    shape->Detach();
    this->shapeArray.Erase(index);
}

void Level::RenderDebug()
{
    matrix44 identity;
    for (int i = 0; i < this->shapeArray.Size(); i++)
    {
        this->shapeArray[i]->RenderDebug(identity);
    }
    for (int i = 0; i < this->entityArray.Size(); i++)
    {
        this->entityArray[i]->RenderDebug();
    }
}

//------------------------------------------------------------------------------
void Level::Trigger()
{
    z_assert(this->IsActive());
    // the count is taken once: entities must not come or go inside the callbacks
    const int numEntities = this->entityArray.Size();

    const double lag = this->time - this->simTimeStamp;
    // A lag of exactly 0.5 is still simulated, in about 50 steps. With a lag of 0.6, or a time
    // that went backwards, stamp and time become equal and the loop below runs no step.
    if ((lag < 0.0) || (lag > MaxLag))
    {
        // dropped rather than caught up: a long stall must not freeze the frame further
        this->simTimeStamp = this->time;
    }

    this->profFrameBefore.Start();
    // The frame callbacks run once per Trigger, even in a frame without a step; the step callbacks
    // run once for each step.
    for (int i = 0; i < numEntities; i++)
    {
        this->entityArray[i]->OnFrameBefore();
    }
    this->profFrameBefore.Stop();

    // Step may run several times in a frame and adds to these profilers each time, so they start
    // from zero here, as do the counters below.
    this->profStepBefore.ResetAccumulator();
    this->profStepAfter.ResetAccumulator();
    this->profCollide.ResetAccumulator();
    this->profStep.ResetAccumulator();
    this->profJointGroupEmpty.ResetAccumulator();
    this->statsNumSpaceCollideCalled = 0;
    this->statsNumNearCallbackCalled = 0;
    this->statsNumCollideCalled = 0;
    this->statsNumCollided = 0;
    this->statsNumSteps = 0;

    // Rounded down, so it can be one less than the steps really run. With a lag of 0.025 it is 2,
    // while the loop runs 3 steps and leaves the stamp 0.005 ahead of the time.
    this->stepsThisFrame = int((this->time - this->simTimeStamp) / this->stepSize);
    // the world ends up to one step ahead of the time
    while (this->time > this->simTimeStamp)
    {
        this->Step();
        this->statsNumSteps++;
        // Advanced after the step, so entity callbacks inside Step still read the time at which
        // the step began.
        this->simTimeStamp += this->stepSize;
    }
    this->PublishStatistics();

    this->profFrameAfter.Start();
    for (int i = 0; i < numEntities; i++)
    {
        this->entityArray[i]->OnFrameAfter();
    }
    this->profFrameAfter.Stop();
}

// The order is fixed: contact joints must exist when the world is stepped and must be gone before
// the next collision pass, or old contacts would go on holding bodies and pile up.
void Level::Step()
{
    const int numEntities = this->entityArray.Size();

    this->profStepBefore.Start();
    for (int i = 0; i < numEntities; i++)
    {
        this->entityArray[i]->OnStepBefore();
    }
    this->profStepBefore.StopAndAccumulate();

    this->profCollide.Start();
    this->statsNumSpaceCollideCalled++;
    // The flag spans both passes and so also covers the OnCollide calls, which run from inside
    // them.
    this->spaces.colliding = true;
    // ODE treats a space as a geometry, but its public handle types are unrelated, hence the
    // casts. This pass pairs dynamic with static geometry; the next pairs the dynamic space's
    // members with each other.
    dSpaceCollide2(reinterpret_cast<dGeomID>(this->spaces.dynamicSpace),
                   reinterpret_cast<dGeomID>(this->spaces.staticSpace), this, &OdeNearCallback);
    dSpaceCollide(this->spaces.dynamicSpace, this, &OdeNearCallback);
    this->spaces.colliding = false;
    this->profCollide.StopAndAccumulate();

    this->profStep.Start();
    dWorldQuickStep(this->spaces.world, dReal(float(this->stepSize)));
    this->profStep.StopAndAccumulate();

    this->profJointGroupEmpty.Start();
    dJointGroupEmpty(this->contactGroup);
    this->profJointGroupEmpty.StopAndAccumulate();

    this->profStepAfter.Start();
    for (int i = 0; i < numEntities; i++)
    {
        // Bodies have their new positions here, and the step's contact joints no longer exist.
        this->entityArray[i]->OnStepAfter();
    }
    this->profStepAfter.StopAndAccumulate();
}

void Level::PublishStatistics()
{
    const int steps = this->statsNumSteps;
    // The guard also prevents a division by zero. The averages are whole numbers: 7 callbacks in 2
    // steps are shown as 3.
    if (steps > 0)
    {
        // the averages per step; a frame without step keeps the last ones
        this->watchSpaceCollideCalled.SetI(this->statsNumSpaceCollideCalled / steps);
        this->watchNearCallbackCalled.SetI(this->statsNumNearCallbackCalled / steps);
        this->watchCollideCalled.SetI(this->statsNumCollideCalled / steps);
        this->watchCollided.SetI(this->statsNumCollided / steps);
    }
    this->watchSpaces.SetI(this->statsNumSpaces);
    this->watchShapes.SetI(this->statsNumShapes);
    this->watchSteps.SetI(steps);
}

//------------------------------------------------------------------------------
void Level::OdeNearCallback(void* data, dGeomID o1, dGeomID o2)
{
    // ODE accepts only a plain function, so the level travels as the data pointer given to the
    // collide calls.
    static_cast<Level*>(data)->Collide(o1, o2);
}

void Level::Collide(dGeomID o1, dGeomID o2)
{
    this->statsNumNearCallbackCalled++;
    // A space is opened up by colliding it again, and the callback returns with its members until
    // both sides are single geometries. Only cross pairs are reported, so geometries sharing one
    // nested space are not tested against each other here.
    if (dGeomIsSpace(o1) || dGeomIsSpace(o2))
    {
        this->statsNumSpaceCollideCalled++;
        dSpaceCollide2(o1, o2, this, &OdeNearCallback);
        return;
    }

    dBodyID odeBody1 = dGeomGetBody(o1);
    dBodyID odeBody2 = dGeomGetBody(o2);
    // Two geometries of the same body must not arrive as a pair, since a contact joint cannot
    // connect a body to itself. Static geometry has body 0.
    z_assert(!odeBody1 || (odeBody1 != odeBody2));
    // Contact joints are left out of the test because an earlier shape pair of the same two bodies
    // may already have created some in this step; they would otherwise pass for a real connection.
    if (odeBody1 && odeBody2 && dAreConnectedExcluding(odeBody1, odeBody2, dJointTypeContact))
    {
        // The cast from a void pointer relies on each body's data being its RigidBody, which the
        // asserts below check.
        RigidBody* physicsBody0 = static_cast<RigidBody*>(dBodyGetData(odeBody1));
        RigidBody* physicsBody1 = static_cast<RigidBody*>(dBodyGetData(odeBody2));
        z_assert(physicsBody0 && physicsBody0->IsInstanceOf(RigidBody::RTTI));
        z_assert(physicsBody1 && physicsBody1->IsInstanceOf(RigidBody::RTTI));
        // One body that declines is enough: the pair is dropped before OnCollide, contacts and
        // sound.
        if (!(physicsBody0->GetCollideWithJointedBodies() && physicsBody1->GetCollideWithJointedBodies()))
        {
            return;
        }
    }

    Shape* shape1 = Shape::GetShapeFromGeom(o1);
    Shape* shape2 = Shape::GetShapeFromGeom(o2);
    z_assert(shape1 && shape2);
    // Two meshes are not a supported pair, so a mesh shape may only meet other shape types.
    z_assert(!((shape1->GetType() == Shape::Mesh) && (shape2->GetType() == Shape::Mesh)));

    this->statsNumCollideCalled++;
    const int mat1 = shape1->GetMaterialType();
    const int mat2 = shape2->GetMaterialType();
    dContact contacts[MaxContacts];
    // The surfaces are filled in before dCollide, which writes only the geom part of each entry
    // and leaves these settings alone.
    for (dContact& c : contacts)
    {
        // The mode flags tell ODE which optional fields to read. There is none for mu2 here, so mu
        // holds in both friction directions.
        c.surface.mode = dContactBounce | dContactSoftCFM;
        c.surface.mu = MaterialTable::GetFriction(mat1, mat2);
        c.surface.mu2 = 0.0;
        c.surface.bounce = MaterialTable::GetBounce(mat1, mat2);
        // Impacts slower than this do not bounce, which lets bodies come to rest.
        c.surface.bounce_vel = 1.0;
        c.surface.soft_cfm = 0.0001;
    }
    // The geom records lie inside the larger dContact entries, so the stride is the size of the
    // whole entry.
    const int num = dCollide(o1, o2, MaxContacts, &contacts[0].geom, sizeof(dContact));
    if (0 == num)
    {
        return;
    }

    this->statsNumCollided++;
    // both shapes are always told; either may veto the contact
    const bool allowed1 = shape1->OnCollide(shape2);
    const bool allowed2 = shape2->OnCollide(shape1);
    // A veto silences the pair as well, because the return comes before CollisionSound.
    if (!allowed1 || !allowed2)
    {
        return;
    }
    for (int i = 0; i < num; i++)
    {
        dJointID contact = dJointCreateContact(this->spaces.world, this->contactGroup, &contacts[i]);
        // The bodies keep the order given to dCollide, whose normal points into the first
        // geometry. A body of 0 ties the contact to the static environment.
        dJointAttach(contact, odeBody1, odeBody2);
    }
    // However many points touch, the first one alone supplies the position and normal of the
    // sound.
    this->CollisionSound(shape1, shape2, contacts[0]);
}

void Level::CollisionSound(Shape* shape1, Shape* shape2, const dContact& contact)
{
    const zString& sound = MaterialTable::GetCollisionSound(shape1->GetMaterialType(), shape2->GetMaterialType());
    if (sound.IsEmpty())
    {
        return;
    }
    // Shapes without a body count as not enabled, so a sleeping body lying on static ground makes
    // no sound.
    if (!HasEnabledBody(shape1) && !HasEnabledBody(shape2))
    {
        return;
    }
    const vector3 velocity = BodyVelocity(shape1) - BodyVelocity(shape2);
    const vector3 normal(float(contact.geom.normal[0]), float(contact.geom.normal[1]),
                         float(contact.geom.normal[2]));
    // The normal points towards shape1, so approach gives a negative dot product. A body falling
    // at 2.3 onto a floor with normal (0, 1, 0) gives -2.3, and (2.3 - 0.3) / 4 is a volume of
    // 0.5; from 4.3 on it stays at 1.
    const float volume = std::clamp((-dot(velocity, normal) - SilentSpeed) / SpeedToVolume, 0.0f, 1.0f);
    // Returning before the stamps are touched means that a soft or separating contact neither
    // starts nor prolongs the silent interval.
    if (volume <= 0.0f)
    {
        return;
    }

    // a pair that keeps hitting refreshes its stamp each step and sounds once
    const double now = Server::Instance()->GetTime();
    // Sorting the two addresses gives (A, B) and (B, A) the same entry. std::minmax returns
    // references, here to temporaries, so the result must be copied into a pair of values in this
    // statement; auto would leave it dangling.
    const std::pair<const Shape*, const Shape*> key = std::minmax<const Shape*>(shape1, shape2);
    auto stamp = this->collisionSoundStamps.find(key);
    bool play = true;
    if (stamp != this->collisionSoundStamps.end())
    {
        play = (now - stamp->second) > SoundInterval;
        // Refreshed even when silent, so the gap is measured from the last hit and not from the
        // last sound. After hits at 0.0 and 0.1 s one at 0.3 s stays silent, being only 0.2 s
        // later, while one at 0.6 s sounds.
        stamp->second = now;
    }
    else
    {
        this->collisionSoundStamps[key] = now;
    }
    if (play)
    {
        const vector3 position(float(contact.geom.pos[0]), float(contact.geom.pos[1]), float(contact.geom.pos[2]));
        this->PlayCollisionSound(sound, position, velocity, volume);
    }
}

void Level::PlayCollisionSound(const zString& soundName, const vector3& position, const vector3& velocity,
                               float volume)
{
    // a world without an audio server (a tool, a test without sound) collides silently
    if (!Audio::Server::HasInstance())
    {
        return;
    }
    // CollisionSound passes the velocity of the first shape relative to the second, and a volume
    // above 0 and at most 1.
    Audio::Server::Instance()->PlaySoundEffect(soundName, position, velocity, volume);
}
}
