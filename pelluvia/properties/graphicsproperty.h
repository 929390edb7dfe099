#pragma once
//------------------------------------------------------------------------------
//  Properties::GraphicsProperty: makes an entity visible through graphics
//  entities of the scene resource its "Graphics" attribute names.
//
//  Which graphics entities depends on the entity's physics property at
//  activation: when one was activated before this property and has a body,
//  there is one graphics entity per rigid body of its composite (or one
//  character for a ragdoll), each following its body; otherwise one graphics
//  entity per segment of the resource, at the entity's "Transform". An
//  entity whose "Graphics" is empty shows nothing (logged).
//
//  Every Message::UpdateTransform moves them:
//  - without a physics property, or one that never got a body (no "Physics",
//    a composite that gives none), to the message's matrix;
//  - with an enabled physics property, to its bodies (the matrix is not
//    used); segments made before the physics existed follow its transform;
//  - with a physics property that is disabled but keeps its body, not at all:
//    the graphics belong to the body, which is out of the level.
//  Message::GfxSetVisible shows or hides them: a hidden graphics entity stays
//  in the level but is not drawn. Message::GfxGetGraphicsEntities copies them
//  out.
//
//  Live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "graphics/entity.h"
#include "mathlib/matrix44.h"
#include "properties/abstractgraphicsproperty.h"
#include "util/zarray.h"

namespace Physics
{
class Entity;
}

namespace Properties
{
class GraphicsProperty : public AbstractGraphicsProperty
{
    FOUNDATION_DECLARE_CLASS(GraphicsProperty);

public:
    GraphicsProperty();
    // fatal while graphics entities remain (deactivate first)
    ~GraphicsProperty() override;

    // UpdateTransform, GfxSetVisible, GfxGetGraphicsEntities, then the base's
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // the base's, then declares "Graphics"
    void SetupDefaultAttributes() override;
    // the base's, then SetupGraphicsEntity
    void OnActivate() override;
    // takes every graphics entity out of the level and lets it go, then the base's
    void OnDeactivate() override;

    //--- virtual operations after the abstract graphics property's ----------------------------
    // makes the graphics entities and attaches them to the graphics level
    virtual void SetupGraphicsEntity();
    // moves the graphics entities (see above); with force, to the matrix whatever the physics
    virtual void UpdateGraphicsTransforms(const matrix44& m, bool force);

    // sets the visible flag of every graphics entity; fatal without a graphics level
    void SetVisible(bool visible);
    // the graphics entities, empty while inactive
    const zArray<Ptr<Graphics::Entity>>& GetGraphicsEntities() const;

protected:
    zArray<Ptr<Graphics::Entity>> graphicsEntities;

private:
    // the physics entity the graphics entities were made for, null when they are segments
    Ptr<Physics::Entity> bodyEntity;
};

//------------------------------------------------------------------------------
inline const zArray<Ptr<Graphics::Entity>>& GraphicsProperty::GetGraphicsEntities() const
{
    return this->graphicsEntities;
}
}
FOUNDATION_REGISTER_CLASS(Properties::GraphicsProperty);
