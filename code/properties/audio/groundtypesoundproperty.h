#pragma once
//------------------------------------------------------------------------------
//  Properties::GroundTypeSoundProperty: tells a character's footsteps what it
//  walks on. The ground is the nearest live entity of the category
//  "GroundMeshes" that a ray straight down from a little above the
//  character's feet meets; its "GroundTypeName" ("wood", "gravel", ...) names
//  the footstep cues (Actions::PlaySteps).
//
//  Main thread only; the ray runs outside the physics step.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"

namespace Properties
{
class GroundTypeSoundProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(GroundTypeSoundProperty);

public:
    GroundTypeSoundProperty();
    ~GroundTypeSoundProperty() override;

    // the ground entity under the character, or null (no physics level, nothing under it)
    virtual Game::Entity* GetGroundEntity() const;

    // the category of the entities that are ground
    static const char* const GroundCategory;
};
}
FOUNDATION_REGISTER_CLASS(Properties::GroundTypeSoundProperty);

namespace Attr
{
// a ground entity's kind of ground, the first part of the footstep cues' names
extern const StringAttributeDefinition GroundTypeName;
}
