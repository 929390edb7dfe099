#pragma once
//------------------------------------------------------------------------------
//  Properties::PickingProperty: precise mouse picking of an animated
//  character.
//
//  The coarse body the character walks with is a poor target for the mouse.
//  This property gives the mouse ray small collision shapes that follow the
//  joints of the character's skeleton instead: the shapes come from the
//  picking composite "physics:<PickingPhysics>.xml", whose rigid bodies are
//  named after skeleton joints plus "_Picking" ("<Graphics>", or
//  "<Graphics>/skeleton" for an entity with a "CharacterSet"). Each body's
//  first shape, at its transform in the file, sits on its joint.
//
//  The shapes take part only in the environment query manager's mouse test,
//  bracketed by Message::BeginPicking (with the ray) and Message::EndPicking:
//  a pass whose ray comes near the character switches the shapes on, places
//  them on their joints and switches the character's own body off; the end
//  of the pass reverts both. Outside a pass the shapes collide with nothing.
//  The shapes are static shapes of the physics level, owned by a physics
//  entity of this property (whose user data is the game entity's id, so a
//  contact names the entity); entity and shapes stay in the level from
//  activation or a pass until the second begin-frame without one.
//
//  A missing picking file or a joint the skeleton lacks turns
//  "PolyPickingEnabled" false (the coarse body is then what the ray hits);
//  everything else wrong is an assertion. Needs the entity's actor graphics
//  and actor physics properties, attached before it, and the environment
//  query manager. Live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/line3.h"
#include "mathlib/matrix44.h"
#include "properties/abstractphysicsproperty.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zCharJoint;

namespace Physics
{
class Entity;
class RigidBody;
class Shape;
}

namespace Properties
{
class PickingProperty : public AbstractPhysicsProperty
{
    FOUNDATION_DECLARE_CLASS(PickingProperty);

public:
    PickingProperty();
    // fatal while the physics entity is held (deactivate first)
    ~PickingProperty() override;

    // UpdateTransform, BeginPicking, EndPicking, AddPickingShape, RemovePickingShape, then
    // the transformable property's
    void SetupAcceptedMessages() override;
    // the picking messages; everything else goes to the transformable property
    void HandleMessage(Message::Msg* msg) override;
    // "PickingPhysics" and "PolyPickingEnabled", then the transformable property's
    void SetupDefaultAttributes() override;
    // the begin-frame list
    void SetupCallbacks() override;
    // names and loads the picking shapes, finds the character body and becomes a picking
    // entity of the environment query manager
    void OnActivate() override;
    // the shapes leave the level and the manager, then the base's (which disables)
    void OnDeactivate() override;
    // physics leaves the level at the second begin-frame without a picking pass
    void OnBeginFrame() override;
    // the physics entity that owns the picking shapes; null while disabled
    Physics::Entity* GetPhysicsEntity() const override;
    // a physics entity of an empty composite at "Transform", in the physics level
    void EnablePhysics() override;
    // the physics entity leaves the level and is let go
    void DisablePhysics() override;

    //--- what the property holds, for tests and tools --------------------------------------
    int GetNumPickingShapes() const;
    // valid while the record is held
    Physics::Shape* GetPickingShapeAt(int index) const;
    // the name of the joint the shape follows
    const zString& GetPickingJointAt(int index) const;
    // the ray of the last picking pass
    const line3& GetPickingRay() const;

private:
    // one shape on one joint
    struct PickingShape
    {
        Ptr<Physics::Shape> shape;
        zCharJoint* joint = nullptr;   // in the character's skeleton, owned by the character
        matrix44 localMatrix;          // the shape's transform in the file
    };

    // loads the shapes of the composite resourceName for jointName, or for the joints the
    // bodies are named after when jointName is empty
    void LoadShapes(const zString& jointName, const zString& resourceName);
    // the first record on the joint goes (and its shape leaves the level)
    void RemoveShape(const zString& jointName);
    void BeginPicking(const line3& ray);
    void EndPicking();
    // enables physics when needed, places every shape on its joint, switches the body off
    void PlaceShapes();
    // the shapes into or out of the physics level (while physics is enabled)
    void AttachShapes();
    void DetachShapes();
    // the collision bits of the character body's first shape, when it is known and enabled
    void SetCharacterBodyBits(unsigned int category, unsigned int collide);

    zArray<PickingShape> pickingShapes;
    Ptr<Physics::Entity> physicsEntity;
    Ptr<Physics::RigidBody> characterBody;   // "CharEntityBody" of the actor physics, or null
    line3 pickingRay;
    bool bodyOff;      // the character body's bits were cleared by the current pass
    bool passAged;     // a begin-frame step ran since the last pass
};

//------------------------------------------------------------------------------
inline int PickingProperty::GetNumPickingShapes() const
{
    return this->pickingShapes.Size();
}

inline const line3& PickingProperty::GetPickingRay() const
{
    return this->pickingRay;
}
}
FOUNDATION_REGISTER_CLASS(Properties::PickingProperty);
