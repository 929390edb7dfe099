//------------------------------------------------------------------------------
//  physics/server.cc
//------------------------------------------------------------------------------
#include "physics/server.h"

#include "game/entity.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/entitymanager.h"
#include "physics/amotor.h"
#include "physics/balljoint.h"
#include "physics/boxshape.h"
#include "physics/capsuleshape.h"
#include "physics/composite.h"
#include "physics/entity.h"
#include "physics/hinge2joint.h"
#include "physics/hingejoint.h"
#include "physics/level.h"
#include "physics/materialtable.h"
#include "physics/meshcache.h"
#include "physics/meshshape.h"
#include "physics/probesphere.h"
#include "physics/ragdoll.h"
#include "physics/rigidbody.h"
#include "physics/sliderjoint.h"
#include "physics/sphereshape.h"
#include "physics/universaljoint.h"

// Runs the physics of the process around one current level: opening loads the materials and makes
// the mesh cache, a level is then set, and each Trigger passes it the stored time. The create
// operations only build objects and hand them out, while the registry maps the unique ids of live
// physics entities to their pointers. Probe spheres reach game entities through that registry by a
// callback that is installed only while the server is open. Closing undoes this in an order that
// keeps the server usable until the level has gone.
FOUNDATION_IMPLEMENT_CLASS(Physics::Server, "Physics::Server", Foundation::RefCounted);

namespace Physics
{
Server* Server::Singleton = 0;

namespace
{
// what the probe spheres touch, as live game entities: physics entity -> its user data (the
// game entity's unique id) -> the entity manager
Foundation::RefCounted* LookUpGameEntity(unsigned int physicsEntityId)
{
    // Instance() asserts when there is no server, so existence is asked first; a probe that asks
    // too early or too late gets null.
    if (!Server::HasInstance() || !Managers::EntityManager::HasInstance())
    {
        return 0;
    }
    Entity* entity = Server::Instance()->FindEntityByUniqueId(physicsEntityId);
    if (0 == entity)
    {
        return 0;
    }
    return Managers::EntityManager::Instance()->GetEntityByUniqueId(entity->GetUserData(), true);
}

// the shape creators' common part: the transform and the material of a detached shape
template<class SHAPE> SHAPE* NewShape(const matrix44& m, int materialType)
{
    SHAPE* shape = SHAPE::Create();
    shape->SetTransform(m);
    // The creators set sizes after this, and geometry is only built from the stored values on
    // attaching, so the shape must still be detached here.
    z_assert(!shape->IsAttached());
    shape->SetMaterialType(materialType);
    return shape;
}
}

//------------------------------------------------------------------------------
Server::Server() :
    contactPoints(256, 256),
    time(0.0),
    isOpen(false),
    entityRegistry(1024, 1024)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

Server::~Server()
{
    // Close must have run before the last reference goes, because dropping the level needs a
    // server that is still open.
    z_assert(!this->isOpen);
    z_assert(this->curLevel == 0);
    z_assert(0 != Singleton);
    Singleton = 0;
}

Server* Server::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool Server::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
bool Server::Open()
{
    z_assert(!this->isOpen);
    // nothing can collide sensibly without materials: a refused table, or one without the
    // materials the physics names itself, stops the program (the table logged why)
    if (!MaterialTable::Load() || !MaterialTable::HasRequiredMaterials())
    {
        FatalError("Physics::Server::Open(): failed to load the physics material table!");
    }
    this->meshCache = MeshCache::Create();
    ProbeSphere::SetGameEntityLookup(&LookUpGameEntity);
    this->isOpen = true;
    return true;
}

void Server::Close()
{
    z_assert(this->isOpen);
    // First, since SetLevel asserts that the server is open, and so that the level is deactivated
    // while the mesh cache still exists.
    this->SetLevel(0);
    ProbeSphere::SetGameEntityLookup(0);
    this->meshCache = 0;
    this->isOpen = false;
}

//------------------------------------------------------------------------------
void Server::SetLevel(Level* level)
{
    z_assert(this->isOpen);
    // The old level is deactivated while it is still the current one, so its code can still ask
    // the server for it. Passing the current level again takes it through both hooks, and the
    // server's reference is dropped in between: only the caller's own reference keeps it alive.
    if (this->curLevel.isvalid())
    {
        this->curLevel->OnDeactivate();
        this->curLevel = 0;
    }
    if (0 != level)
    {
        // Set before OnActivate, so that whatever runs during activation already finds the new
        // level and its world through the server.
        this->curLevel = level;
        this->curLevel->OnActivate();
    }
}

// The world belongs to the level and is destroyed when the level is dropped, so the id must not be
// kept across SetLevel; the same goes for the spaces below.
dWorldID Server::GetOdeWorldId() const
{
    z_assert(this->curLevel.isvalid());
    return this->curLevel->GetOdeWorldId();
}

dSpaceID Server::GetOdeStaticSpaceId() const
{
    z_assert(this->curLevel.isvalid());
    return this->curLevel->GetOdeStaticSpaceId();
}

dSpaceID Server::GetOdeDynamicSpaceId() const
{
    z_assert(this->curLevel.isvalid());
    return this->curLevel->GetOdeDynamicSpaceId();
}

dSpaceID Server::GetOdeCommonSpaceId() const
{
    z_assert(this->curLevel.isvalid());
    return this->curLevel->GetOdeCommonSpaceId();
}

void Server::Trigger()
{
    z_assert(this->isOpen);
    if (this->curLevel.isvalid())
    {
        // The level gets the absolute time, not a difference, and gets it before it is triggered:
        // with a server time of 10.02 it receives 10.02, whatever it was given last frame.
        this->curLevel->SetTime(this->time);
        this->curLevel->Trigger();
    }
}

//------------------------------------------------------------------------------
Composite* Server::CreateComposite() const
{
    return Composite::Create();
}

Ragdoll* Server::CreateRagdoll() const
{
    return Ragdoll::Create();
}

RigidBody* Server::CreateRigidBody() const
{
    return RigidBody::Create();
}

HingeJoint* Server::CreateHingeJoint() const
{
    return HingeJoint::Create();
}

Hinge2Joint* Server::CreateHinge2Joint() const
{
    return Hinge2Joint::Create();
}

UniversalJoint* Server::CreateUniversalJoint() const
{
    return UniversalJoint::Create();
}

SliderJoint* Server::CreateSliderJoint() const
{
    return SliderJoint::Create();
}

BallJoint* Server::CreateBallJoint() const
{
    return BallJoint::Create();
}

AMotor* Server::CreateAMotor() const
{
    return AMotor::Create();
}

BoxShape* Server::CreateBoxShape(const matrix44& m, int materialType, const vector3& size) const
{
    BoxShape* shape = NewShape<BoxShape>(m, materialType);
    shape->SetSize(size);
    return shape;
}

SphereShape* Server::CreateSphereShape(const matrix44& m, int materialType, float radius) const
{
    SphereShape* shape = NewShape<SphereShape>(m, materialType);
    shape->SetRadius(radius);
    return shape;
}

CapsuleShape* Server::CreateCapsuleShape(const matrix44& m, int materialType, float radius, float length) const
{
    CapsuleShape* shape = NewShape<CapsuleShape>(m, materialType);
    // The length leaves out the two round caps: radius 0.3 and length 1.2 make a capsule 1.2 + 2 *
    // 0.3 = 1.8 long overall.
    shape->SetRadius(radius);
    shape->SetLength(length);
    return shape;
}

MeshShape* Server::CreateMeshShape(const matrix44& m, int materialType, const zString& meshFilename,
                                   int meshGroupIndex) const
{
    MeshShape* shape = NewShape<MeshShape>(m, materialType);
    // Only noted here; as the geometry waits for attaching, getting a shape back does not show
    // that the mesh could be loaded.
    shape->SetFilename(meshFilename);
    shape->SetMeshGroupIndex(meshGroupIndex);
    return shape;
}

//------------------------------------------------------------------------------
void Server::RenderDebug()
{
    z_assert(this->curLevel.isvalid());
    zGfxServer2* gfx = zGfxServer2::Instance();
    // The level's debug shapes must be drawn between BeginShapes and EndShapes.
    gfx->BeginShapes();
    this->curLevel->RenderDebug();
    gfx->EndShapes();
}

//------------------------------------------------------------------------------
void Server::RegisterEntity(Entity* entity)
{
    z_assert(entity);
    // Runs from the entity's constructor, so the unique id must be set by then. Registering,
    // leaving and finding all cast the id to int alike, so a very large id still meets its own
    // key.
    this->entityRegistry.Add(int(entity->GetUniqueId()), entity);
}

void Server::UnregisterEntity(Entity* entity)
{
    z_assert(entity);
    if (this->entityRegistry.Size() > 0)
    {
        // Removal goes by id, not by pointer, so the id must not change while the entity is
        // registered.
        this->entityRegistry.Rem(int(entity->GetUniqueId()));
    }
}

Entity* Server::FindEntityByUniqueId(unsigned int uniqueId) const
{
    // Starts as null because the result of Find is not looked at: an unknown id returns this null.
    Entity* entity = 0;
    this->entityRegistry.Find(int(uniqueId), entity);
    return entity;
}
}
