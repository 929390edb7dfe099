#pragma once
//------------------------------------------------------------------------------
//  Physics::Level: the physics world of one game level.
//
//  While it is the server's current level (OnActivate .. OnDeactivate) it
//  owns an ODE world, a common space with a static and a dynamic child space
//  (made current through SimulationSpaces, so shapes, bodies and queries
//  reach them) and a contact-joint group; it holds the level's static shapes
//  and the attached physics entities (a static shape that cannot attach, such
//  as a collide mesh the mesh cache refused, is logged and left out). Trigger
//  runs as many fixed 0.01 s steps as reach the time the server handed it:
//  each step collides the dynamic space with the static one and with itself
//  (resting bodies and static shapes never test each other), makes contact
//  joints with the material table's friction and bounce, steps the world and
//  empties the contacts.
//  Moving bodies that hit each other play their material pair's sound.
//
//  A level is destroyed only inactive and empty. Entities must not be
//  attached or removed from inside the entity or collision callbacks of a
//  step. Main thread only.
//------------------------------------------------------------------------------
#include <map>
#include <utility>

#include <ode/ode.h>

#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "kernel/zprofiler.h"
#include "mathlib/vector3.h"
#include "misc/zwatched.h"
#include "physics/simulationspaces.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Physics
{
class Entity;
class Shape;

class Level : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Physics::Level);

public:
    Level();
    // fatal while active or not empty
    ~Level() override;

    //--- virtual operations, in this order ------------------------------------------
    // creates and sets up the world, the three spaces and the contact group
    virtual void OnActivate();
    // lets go of shapes and entities, then destroys the world and its spaces
    virtual void OnDeactivate();
    // the fixed steps that reach the time
    virtual void Trigger();

    bool IsActive() const;

    //--- entities and static shapes ----------------------------------------------------
    // activates the entity and puts it into this level with its bodies disabled
    void AttachEntity(Entity* entity);
    // takes the entity out and deactivates it; the caller holds its own reference
    void RemoveEntity(Entity* entity);
    int GetNumEntities() const;
    Entity* GetEntityAt(int index) const;
    // attaches the shape to the static space and holds it; false (logged, not held) for a
    // shape that fails to attach
    bool AttachShape(Shape* shape);
    // detaches and drops the shape; nothing for one AttachShape refused
    void RemoveShape(Shape* shape);
    int GetNumShapes() const;
    Shape* GetShapeAt(int index) const;
    // static shapes, then every entity's debug drawing
    void RenderDebug();

    //--- the simulation ---------------------------------------------------------------
    // the target time of the next Trigger, seconds
    void SetTime(double t);
    double GetTime() const;
    double GetStepSize() const;
    // the time up to which the world has been stepped
    double GetSimTimeStamp() const;
    // whole steps between the stamp and the time, taken at the start of Trigger's loop
    int GetStepsThisFrame() const;
    // true while Trigger collides the spaces: the queries must not run then
    bool IsColliding() const;
    const vector3& GetGravity() const;
    dWorldID GetOdeWorldId() const;
    dSpaceID GetOdeCommonSpaceId() const;
    dSpaceID GetOdeStaticSpaceId() const;
    dSpaceID GetOdeDynamicSpaceId() const;

    // the counters of the last frame's steps
    int GetNumSpaceCollides() const;
    int GetNumNearCallbacks() const;
    int GetNumCollides() const;
    int GetNumCollided() const;
    int GetNumSteps() const;

protected:
    // plays a collision sound through the audio server; tests listen here
    virtual void PlayCollisionSound(const zString& soundName, const vector3& position, const vector3& velocity,
                                    float volume);

private:
    // ODE's near callback for the level's step: contacts, vetoes and sounds
    static void OdeNearCallback(void* data, dGeomID o1, dGeomID o2);
    void Collide(dGeomID o1, dGeomID o2);
    // the sound of one collision, throttled per shape pair
    void CollisionSound(Shape* shape1, Shape* shape2, const dContact& contact);
    void Step();
    void PublishStatistics();

    double time;
    double stepSize;
    zArray<Ptr<Entity>> entityArray;
    zArray<Ptr<Shape>> shapeArray;
    vector3 gravity;
    SimulationSpaces spaces;       // the world and the three spaces while active
    double simTimeStamp;
    int stepsThisFrame;
    dJointGroupID contactGroup;
    // the last time a sound was considered for a pair of shapes (lower address first)
    std::map<std::pair<const Shape*, const Shape*>, double> collisionSoundStamps;

    zProfiler profFrameBefore;
    zProfiler profFrameAfter;
    zProfiler profStepBefore;
    zProfiler profStepAfter;
    zProfiler profCollide;
    zProfiler profStep;
    zProfiler profJointGroupEmpty;

    int statsNumSpaceCollideCalled;
    int statsNumNearCallbackCalled;
    int statsNumCollideCalled;
    int statsNumCollided;
    int statsNumSpaces;
    int statsNumShapes;
    int statsNumSteps;

    zWatched watchSpaceCollideCalled;
    zWatched watchNearCallbackCalled;
    zWatched watchCollideCalled;
    zWatched watchCollided;
    zWatched watchSpaces;
    zWatched watchShapes;
    zWatched watchSteps;
};

//------------------------------------------------------------------------------
inline bool Level::IsActive() const
{
    return 0 != this->spaces.world;
}

inline int Level::GetNumEntities() const
{
    return this->entityArray.Size();
}

inline Entity* Level::GetEntityAt(int index) const
{
    return this->entityArray[index];
}

inline int Level::GetNumShapes() const
{
    return this->shapeArray.Size();
}

inline Shape* Level::GetShapeAt(int index) const
{
    return this->shapeArray[index];
}

inline void Level::SetTime(double t)
{
    this->time = t;
}

inline double Level::GetTime() const
{
    return this->time;
}

inline double Level::GetStepSize() const
{
    return this->stepSize;
}

inline double Level::GetSimTimeStamp() const
{
    return this->simTimeStamp;
}

inline int Level::GetStepsThisFrame() const
{
    return this->stepsThisFrame;
}

inline bool Level::IsColliding() const
{
    return this->spaces.colliding;
}

inline const vector3& Level::GetGravity() const
{
    return this->gravity;
}

inline dWorldID Level::GetOdeWorldId() const
{
    return this->spaces.world;
}

inline dSpaceID Level::GetOdeCommonSpaceId() const
{
    return this->spaces.commonSpace;
}

inline dSpaceID Level::GetOdeStaticSpaceId() const
{
    return this->spaces.staticSpace;
}

inline dSpaceID Level::GetOdeDynamicSpaceId() const
{
    return this->spaces.dynamicSpace;
}

inline int Level::GetNumSpaceCollides() const
{
    return this->statsNumSpaceCollideCalled;
}

inline int Level::GetNumNearCallbacks() const
{
    return this->statsNumNearCallbackCalled;
}

inline int Level::GetNumCollides() const
{
    return this->statsNumCollideCalled;
}

inline int Level::GetNumCollided() const
{
    return this->statsNumCollided;
}

inline int Level::GetNumSteps() const
{
    return this->statsNumSteps;
}
}
