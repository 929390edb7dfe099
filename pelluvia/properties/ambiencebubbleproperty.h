#pragma once
//------------------------------------------------------------------------------
//  Properties::AmbienceBubbleProperty: makes its entity a region of the level
//  with a look of its own (colour, bloom, fog, focus, the sun's colours and
//  the sky texture): a PostEffects::Entity, a sphere or a box placed by the
//  entity's "Transform", fed to the post-effect server, which blends the
//  screen toward the region that holds the camera's point of interest.
//
//  The region exists in the post-effect server from OnActivate to
//  OnDeactivate; it follows Message::UpdateTransform. Changed attributes take
//  effect only when Message::AttributesUpdated arrives (the fade time and the
//  look; shape, priority and default flag stay as activation set them);
//  Message::EnableAmbienceBubble switches it on and off.
//
//  Shape and sky are the level's own data: an unknown "PEShapeType" and a
//  sky texture that cannot be loaded stop the program, after a log line that
//  names the entity. Without a post-effect server (a world that draws
//  nothing) the region is left out with a log line. Live pool only. Main
//  thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/ptr.h"
#include "game/property.h"
#include "mathlib/vector4.h"
#include "posteffects/entity.h"
#include "util/zstring.h"

namespace Properties
{
class AmbienceBubbleProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(AmbienceBubbleProperty);

public:
    // the debug drawing's colour: a translucent pink
    static const vector4 DebugColor;

    // UpdateTransform, AttributesUpdated and EnableAmbienceBubble, then the property's
    void SetupAcceptedMessages() override;
    // UpdateTransform moves the region; AttributesUpdated re-reads the fade time and the look;
    // EnableAmbienceBubble switches the region and "AmbienceBubbleEnabled"; anything else goes
    // to the property's
    void HandleMessage(Message::Msg* msg) override;
    // Live pool only: a sleeping entity shapes no look
    int GetActiveEntityPools() const override;
    // the look's attributes below (not the region's settings, which a level's rows carry)
    void SetupDefaultAttributes() override;
    // the debug drawing
    void SetupCallbacks() override;
    // makes the region from the attributes and attaches it to the post-effect server
    void OnActivate() override;
    // takes the region out of the server and releases it
    void OnDeactivate() override;
    // the region's shape in the debug colour, placed by its transform
    void OnRenderDebug() override;

    // null while inactive
    PostEffects::Entity* GetPostEffectEntity() const;
    // the name with its extension, if any, replaced by ".dds"; empty stays empty
    static zString SkyTextureFileName(const zString& name);

private:
    // the region's place and the direction of its look's light
    void SetTransform(const matrix44& m);
    // the look's attributes into the region's parameters; a new sky texture name is loaded
    void ReadParameters();

    Ptr<PostEffects::Entity> postEffectEntity;
};

//------------------------------------------------------------------------------
inline PostEffects::Entity* AmbienceBubbleProperty::GetPostEffectEntity() const
{
    return this->postEffectEntity.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Properties::AmbienceBubbleProperty);

namespace Attr
{
// the region's settings, read at activation
// the look where no region holds the point of interest
extern const BoolAttributeDefinition PEDefaultEntity;
// "Sphere" or "Box"
extern const StringAttributeDefinition PEShapeType;
// seconds the blend toward the region takes; re-read on AttributesUpdated
extern const FloatAttributeDefinition PEFadeTime;
extern const BoolAttributeDefinition AmbienceBubbleEnabled;
// the highest wins among overlapping regions
extern const IntAttributeDefinition AmbienceBubblePriority;

// the look
extern const FloatAttributeDefinition Saturation;
extern const Vector4AttributeDefinition Balance;
extern const FloatAttributeDefinition BloomScale;
extern const Vector4AttributeDefinition BloomColor;
extern const FloatAttributeDefinition BrightPassThreshold;
extern const FloatAttributeDefinition FogNearDist;
extern const FloatAttributeDefinition FogFarDist;
extern const FloatAttributeDefinition FogHeight;
// red, green and blue of the fog; its fourth component comes from "FogIntensity"
extern const Vector4AttributeDefinition FogColor;
// the fog colour's fourth component is 1 - this
extern const FloatAttributeDefinition FogIntensity;
extern const FloatAttributeDefinition FocusDist;
extern const FloatAttributeDefinition FocusLength;
extern const FloatAttributeDefinition SkyContrast;
extern const FloatAttributeDefinition SkyBrightness;
// the sky's texture, any extension: the ".dds" of that name is loaded
extern const StringAttributeDefinition SkyTexture;
}
