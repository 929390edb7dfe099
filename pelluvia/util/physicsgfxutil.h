#pragma once
//------------------------------------------------------------------------------
//  Util::PhysicsGfxUtil: ties a physics entity to the graphics entities that
//  show it.
//
//  Three forms, chosen by the entity's composite:
//  - a ragdoll: one character graphics entity whose skeleton the ragdoll's
//    bodies drive;
//  - a composite whose bodies carry model links: one graphics entity per
//    linked body, found again through the body's link index;
//  - any other composite: one graphics entity that follows the composite;
//  - no composite (its file was missing or gave nothing, which the physics
//    entity logs): as a composite without bodies, one graphics entity that
//    follows the physics entity.
//  Create makes the entities, Setup names, places and attaches them, and the
//  owner calls UpdateGraphicsTransforms every frame to copy the physics
//  transforms over. Every check is a fatal assertion. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/matrix44.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Graphics
{
class Entity;
class Level;
}

namespace Physics
{
class Composite;
class Entity;
class RigidBody;
}

namespace Util
{
class PhysicsGfxUtil
{
public:
    using GraphicsEntities = zArray<Ptr<Graphics::Entity>>;

    // new, unnamed graphics entities in the form the entity's composite asks for; gives the
    // linked bodies their link indices
    static GraphicsEntities CreateGraphicsEntities(Physics::Entity* physicsEntity);
    // names, places and (with attachToLevel) attaches what CreateGraphicsEntities made; true
    // for the ragdoll and the linked-body forms
    static bool SetupGraphicsEntities(const zString& resourceName, Physics::Entity* physicsEntity,
                                      const GraphicsEntities& graphicsEntities, bool attachToLevel);
    // the frame's physics transforms into the graphics entities; true for the ragdoll and the
    // linked-body forms
    static bool UpdateGraphicsTransforms(Physics::Entity* physicsEntity, const GraphicsEntities& graphicsEntities);

    //--- shared with the state graphics set-up ---------------------------------------------
    // "<resourceName without trailing slashes>/<linkName>"
    static zString LinkResourceName(const zString& resourceName, const zString& linkName);
    // the entity's loaded resource node (and shadow resource node) is modelled in the
    // composite's frame: once per node, its local matrix is multiplied on the right by the
    // inverse of the body's initial transform, so that the entity may simply take the body's
    // transform. A node whose transform was set before (a shared node) is left alone.
    static void CorrectResourceNodes(Graphics::Entity* graphicsEntity, Physics::RigidBody* body);

private:
    // the graphics level entities are attached to; fatal without one
    static Graphics::Level* CurrentLevel();
    // the entity a model-linked body drives, found by its link index; fatal when the index
    // addresses none
    static Graphics::Entity* LinkedEntity(const Physics::RigidBody* body, const GraphicsEntities& graphicsEntities);
    // the one entity of an unlinked composite (or of none): named like the resource, placed at
    // transform
    static void SetupWhole(const zString& resourceName, const matrix44& transform,
                           const GraphicsEntities& graphicsEntities, bool attachToLevel);
    static bool SetupComposite(const zString& resourceName, Physics::Composite* composite,
                               const GraphicsEntities& graphicsEntities, bool attachToLevel);
    static bool SetupRagdoll(const zString& resourceName, Physics::Entity* physicsEntity,
                             Graphics::Entity* graphicsEntity, bool attachToLevel);
    static bool UpdateComposite(Physics::Composite* composite, const GraphicsEntities& graphicsEntities);
    // every entity at transform
    static void UpdateWhole(const matrix44& transform, const GraphicsEntities& graphicsEntities);
    static bool UpdateRagdoll(Physics::Entity* physicsEntity, Graphics::Entity* graphicsEntity);
};
}
