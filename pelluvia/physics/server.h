#pragma once
//------------------------------------------------------------------------------
//  Physics::Server: the physics world of the process.
//
//  Owns the current physics level and hands it the simulation time each
//  frame (Trigger), creates every kind of physics object by a virtual
//  operation (so loaders and entities never name concrete classes), keeps
//  the registry of live physics entities by unique id (through which
//  contacts lead back to entities), owns the mesh cache and loads the
//  material table when it opens. Its time is the system time, written by the
//  system time source every frame.
//
//  A singleton. Closed -> Open -> SetLevel(level) / Trigger each frame ->
//  SetLevel(null) or Close. Creation works in any state; the ODE accessors
//  need a current level. Main thread only.
//------------------------------------------------------------------------------
#include <ode/ode.h>

#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector2.h"
#include "mathlib/vector3.h"
#include "physics/contactpoint.h"
#include "physics/filterset.h"
#include "physics/ray.h"
#include "util/zarray.h"
#include "util/zkeyarray.h"
#include "util/zstring.h"

namespace Physics
{
class AMotor;
class BallJoint;
class BoxShape;
class CapsuleShape;
class Composite;
class Entity;
class Hinge2Joint;
class HingeJoint;
class Level;
class MeshCache;
class MeshShape;
class Ragdoll;
class RigidBody;
class SliderJoint;
class SphereShape;
class UniversalJoint;

class Server : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Physics::Server);

public:
    // fatal when a server exists already
    Server();
    // fatal while open or with a level
    ~Server() override;
    // fatal when none exists
    static Server* Instance();
    static bool HasInstance();

    //--- virtual operations, in this order ------------------------------------------
    // loads the material table (a refused table is fatal) and creates the mesh cache
    virtual bool Open();
    // drops the current level and the mesh cache
    virtual void Close();
    // advances the current level to the server time; nothing without a level
    virtual void Trigger();
    virtual Composite* CreateComposite() const;
    virtual Ragdoll* CreateRagdoll() const;
    virtual RigidBody* CreateRigidBody() const;
    virtual HingeJoint* CreateHingeJoint() const;
    virtual Hinge2Joint* CreateHinge2Joint() const;
    virtual UniversalJoint* CreateUniversalJoint() const;
    virtual SliderJoint* CreateSliderJoint() const;
    virtual BallJoint* CreateBallJoint() const;
    virtual AMotor* CreateAMotor() const;
    // the shapes keep the transform and material and get no geometry until attached
    virtual BoxShape* CreateBoxShape(const matrix44& m, int materialType, const vector3& size) const;
    virtual SphereShape* CreateSphereShape(const matrix44& m, int materialType, float radius) const;
    // length: of the cylinder part
    virtual CapsuleShape* CreateCapsuleShape(const matrix44& m, int materialType, float radius,
                                             float length) const;
    virtual MeshShape* CreateMeshShape(const matrix44& m, int materialType, const zString& meshFilename,
                                       int meshGroupIndex) const;
    // a ray from origin along vec (its direction and length), for rays of one's own
    virtual Ray* CreateRay(const vector3& origin, const vector3& vec) const;
    // the current level's static shapes and entities as debug shapes; fatal without a level
    virtual void RenderDebug();

    bool IsOpen() const;

    //--- the level ----------------------------------------------------------------------
    // deactivates and drops the current level (destroying its ODE world), then activates
    // level when given; the caller holds its own reference across the call
    void SetLevel(Level* level);
    Level* GetLevel() const;
    // the current level's world and spaces; fatal without a level
    dWorldID GetOdeWorldId() const;
    dSpaceID GetOdeStaticSpaceId() const;
    dSpaceID GetOdeDynamicSpaceId() const;
    dSpaceID GetOdeCommonSpaceId() const;

    //--- time: the system time, seconds -------------------------------------------------
    void SetTime(double t);
    double GetTime() const;

    //--- entity registry ----------------------------------------------------------------
    // every physics entity registers itself in its constructor and leaves in its destructor
    void RegisterEntity(Entity* entity);
    void UnregisterEntity(Entity* entity);
    // null when no entity has that id
    Entity* FindEntityByUniqueId(unsigned int uniqueId) const;
    int GetNumEntities() const;

    //--- queries against the current level (never from inside its step) ------------------
    // Each query clears the contact points first; they stay readable until the next one.
    // A ray from from along dir (direction and length): whether it hits anything the
    // exclusion set lets through
    bool RayCheck(const vector3& from, const vector3& dir, const FilterSet& excludeSet);
    // the contact of such a ray nearest to from and strictly closer than its length, or null
    const ContactPoint* GetClosestContact(const vector3& from, const vector3& dir, const FilterSet& excludeSet);
    // the same for the world ray of that length through a mouse position (0..1 of the display)
    const ContactPoint* GetClosestContactUnderMouse(const vector2& mousePos, float length,
                                                    const FilterSet& excludeSet);
    // the entities with a shape touching a box of edges scale, placed by m (whose rows carry
    // the scale), or a sphere; each listed once per query, in the order of its first contact,
    // appended to result (not cleared); returns how many were appended
    int GetEntitiesInBox(const vector3& scale, const matrix44& m, const FilterSet& excludeSet,
                         zArray<Ptr<Entity>>& result);
    int GetEntitiesInSphere(const vector3& pos, float radius, const FilterSet& excludeSet,
                            zArray<Ptr<Entity>>& result);
    // the point moved out of the body of every character of the current level (the upright
    // capsule of a CharEntity, from its feet up to its height) grown by margin: along the level
    // part of view (a direction), onwards where that leads away from the body's axis and back
    // where it leads towards it, or up over its head where that is shorter (never down through
    // the floor); sideways from the axis for a view straight up or down. A way that passes the
    // level's fixed shapes (those without a body but probes and triggers: walls, ceilings)
    // within margin is not taken:
    // the other of the two, then the other way along the view through the body, and where each
    // passes them the point stays in the body. A point outside every such body, or without a
    // level, comes back as it is.
    vector3 ClearOfCharacters(const vector3& point, float margin, const vector3& view);
    // the contact points of the last query
    const zArray<ContactPoint>& GetContactPoints() const;

protected:
    // the volume query's work after its shape is made: the shape's contacts, their entities
    int GetEntitiesTouching(Shape* shape, const FilterSet& excludeSet, zArray<Ptr<Entity>>& result);
    // whether the way from one point to another, and margin beyond, meets none of the level's
    // fixed shapes (shapes without a body, probes and triggers left out); a query, clearing the
    // contact points
    bool IsFixedWayClear(const vector3& from, const vector3& to, float margin);

    // the number of the volume query in progress, which an entity keeps when it is listed
    static int queryStamp;

    static Server* Singleton;

    zArray<ContactPoint> contactPoints;   // result buffer of the queries
    Ray queryRay;                         // reused by every RayCheck
    Ptr<Level> curLevel;
    Ptr<MeshCache> meshCache;
    double time;
    bool isOpen;
    zKeyArray<Entity*> entityRegistry;    // not counted: an entity leaves in its destructor
};

//------------------------------------------------------------------------------
inline const zArray<ContactPoint>& Server::GetContactPoints() const
{
    return this->contactPoints;
}

inline bool Server::IsOpen() const
{
    return this->isOpen;
}

inline Level* Server::GetLevel() const
{
    return this->curLevel.get_unsafe();
}

inline void Server::SetTime(double t)
{
    this->time = t;
}

inline double Server::GetTime() const
{
    return this->time;
}

inline int Server::GetNumEntities() const
{
    return this->entityRegistry.Size();
}
}
