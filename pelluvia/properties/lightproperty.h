#pragma once
//------------------------------------------------------------------------------
//  Properties::LightProperty: puts a light source into the graphics level for
//  its entity, a Graphics::LightEntity at the entity's "Transform" whose
//  engine light is filled from the entity's light attributes: the level's
//  daylight, a lamp. Point and directional lights.
//
//  The light exists in the graphics level from OnActivate to OnDeactivate.
//  Without a graphics level, or for a light type the level cannot draw, the
//  entity lights nothing and the log says why.
//  Flicker and run-time changes of the attributes join later.
//  Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/property.h"
#include "gfx2/zlight.h"
#include "graphics/lightentity.h"
#include "util/lightflickerutil.h"

namespace Properties
{
class LightProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(LightProperty);

public:
    // UpdateTransform and AttributesUpdated, then the property's
    void SetupAcceptedMessages() override;
    // UpdateTransform moves the light; AttributesUpdated re-reads the flicker settings and
    // the light; anything else goes to the property's
    void HandleMessage(Message::Msg* msg) override;
    // Live pool only: a sleeping entity lights nothing
    int GetActiveEntityPools() const override;
    // "Transform" and the light attributes below
    void SetupDefaultAttributes() override;
    // the render step, where the light flickers
    void SetupCallbacks() override;
    // makes the light entity from the attributes and attaches it to the graphics level
    void OnActivate() override;
    // takes the light entity out of the level and releases it
    void OnDeactivate() override;
    // the flicker's step; nothing while the light is left out
    void OnRender() override;

    // the light description the attributes give: type, colour times "LightIntensity" as
    // diffuse and specular, range (point lights) or ambient (other lights), opposite colour,
    // back-light factor, shadow intensity and whether the light casts shadows
    zLight ReadLight() const;
    // null while inactive
    Graphics::LightEntity* GetLightEntity() const;
    // the flicker as the attributes set it up at activation or the last AttributesUpdated
    const Util::LightFlickerUtil& GetFlicker() const;

private:
    // the graphics level draws point and directional lights only
    static bool CanDraw(const zLight& light);
    // the flicker settings from "LightFlickerEnable" and its three amounts
    void ReadFlicker();
    // the attributes' light into the light entity, and into its node when it has one; a type
    // the level cannot draw keeps the light as it was, with a log line
    void UpdateLight();

    Ptr<Graphics::LightEntity> lightEntity;
    Util::LightFlickerUtil flicker;
};

//------------------------------------------------------------------------------
inline Graphics::LightEntity* LightProperty::GetLightEntity() const
{
    return this->lightEntity.get_unsafe();
}

inline const Util::LightFlickerUtil& LightProperty::GetFlicker() const
{
    return this->flicker;
}
}
FOUNDATION_REGISTER_CLASS(Properties::LightProperty);

namespace Attr
{
// 0 point, 1 directional (the engine light's types)
extern const IntAttributeDefinition LightType;
extern const Vector4AttributeDefinition LightColor;
// multiplies "LightColor"; read, not declared, so rows without it keep the colour
extern const FloatAttributeDefinition LightIntensity;
// point lights only
extern const FloatAttributeDefinition LightRange;
// every other light type only
extern const Vector4AttributeDefinition LightAmbient;
// the colour of the side facing away from the light
extern const Vector4AttributeDefinition LightOppositeColor;
extern const BoolAttributeDefinition LightCastShadows;
extern const FloatAttributeDefinition BackLightFactor;
extern const FloatAttributeDefinition LightShadowIntensity;
// the flame's flicker: on, its speed (noise cycles per second of game time), how far the
// intensity swings around 1 and how far the light wanders per axis
extern const BoolAttributeDefinition LightFlickerEnable;
extern const FloatAttributeDefinition LightFlickerFrequency;
extern const FloatAttributeDefinition LightFlickerIntensity;
extern const FloatAttributeDefinition LightFlickerPosition;
}
