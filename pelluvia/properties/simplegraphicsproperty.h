#pragma once
//------------------------------------------------------------------------------
//  Properties::SimpleGraphicsProperty: exactly one graphics entity for the
//  whole resource, whatever its segments or the entity's physics, kept at the
//  matrix of every Message::UpdateTransform. The entity must have "Transform"
//  when it is activated (an assertion).
//
//  Subclasses change what is shown through GetGraphicsResource and where
//  through GetGraphicsTransform. Live pool only. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "graphics/entity.h"
#include "mathlib/matrix44.h"
#include "properties/abstractgraphicsproperty.h"

namespace Properties
{
class SimpleGraphicsProperty : public AbstractGraphicsProperty
{
    FOUNDATION_DECLARE_CLASS(SimpleGraphicsProperty);

public:
    SimpleGraphicsProperty();
    // fatal while the graphics entity is held (deactivate first)
    ~SimpleGraphicsProperty() override;

    // UpdateTransform, then the base's
    void SetupAcceptedMessages() override;
    // UpdateTransform moves the graphics entity to the matrix; anything else goes to the base
    void HandleMessage(Message::Msg* msg) override;
    // the base's, then declares "Graphics"
    void SetupDefaultAttributes() override;
    // the base's, then makes the graphics entity and attaches it to the graphics level
    void OnActivate() override;
    // takes the graphics entity out of the level and lets it go, then the base's
    void OnDeactivate() override;

    //--- virtual operations after the abstract graphics property's ----------------------------
    // where the graphics entity starts: the entity's "Transform"
    virtual matrix44 GetGraphicsTransform() const;

    // fatal while there is none
    Graphics::Entity* GetGraphicsEntity() const;
    // whether there is one (none before activation, nor for an empty resource)
    bool HasGraphicsEntity() const;

private:
    Ptr<Graphics::Entity> graphicsEntity;
};
}
FOUNDATION_REGISTER_CLASS(Properties::SimpleGraphicsProperty);
