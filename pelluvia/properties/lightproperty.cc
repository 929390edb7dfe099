/*
 * Turns an entity's light attributes into a light entity in the graphics level and keeps the two
 * in step. OnActivate reads the attributes, checks that the type can be drawn and attaches the
 * light; messages then move it or reread its settings, and the render callback drives the flicker.
 * A null lightEntity is the shared sign that the light was left out, and the later steps test it
 * before touching the light. ReadLight only builds a value, so a caller must pass it through
 * CanDraw before applying it.
 */
#include "properties/lightproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "graphics/level.h"
#include "graphics/serverlink.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "message/attributesupdated.h"
#include "message/updatetransform.h"
#include "properties/entitylogname.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::LightProperty, "Properties::LightProperty", Game::Property);

namespace Attr
{
// These defaults describe a white point light with a range of 10, no shadows and no flicker, so a
// row needs to name only what differs.
const IntAttributeDefinition LightType("LightType", ReadOnly, 0);
const Vector4AttributeDefinition LightColor("LightColor", ReadOnly, vector4(1.0f, 1.0f, 1.0f, 1.0f));
const FloatAttributeDefinition LightIntensity("LightIntensity", ReadOnly, 1.0f);
const FloatAttributeDefinition LightRange("LightRange", ReadOnly, 10.0f);
const Vector4AttributeDefinition LightAmbient("LightAmbient", ReadOnly, vector4(0.0f, 0.0f, 0.0f, 0.0f));
const Vector4AttributeDefinition LightOppositeColor("LightOppositeColor", ReadOnly,
                                                    vector4(0.45f, 0.52f, 0.608f, 1.0f));
const BoolAttributeDefinition LightCastShadows("LightCastShadows", ReadOnly, false);
const FloatAttributeDefinition BackLightFactor("BackLightFactor", ReadOnly, 0.0f);
const FloatAttributeDefinition LightShadowIntensity("LightShadowIntensity", ReadOnly, 0.5f);
const BoolAttributeDefinition LightFlickerEnable("LightFlickerEnable", ReadOnly, false);
const FloatAttributeDefinition LightFlickerFrequency("LightFlickerFrequency", ReadOnly, 5.0f);
const FloatAttributeDefinition LightFlickerIntensity("LightFlickerIntensity", ReadOnly, 0.5f);
const FloatAttributeDefinition LightFlickerPosition("LightFlickerPosition", ReadOnly, 0.25f);
}

namespace
{
void LogUndrawableType(const Game::Entity* entity, const zLight& light, const char* outcome)
{
    // The type is printed as the raw number from the row, so a LightType of 2 shows up as 2. The
    // outcome text differs by caller: at activation the light is left out, on an update it keeps
    // its former settings.
    LogPrintf("LightProperty: entity '%s' asks for the light type %d; only 0 (point) and 1 (directional) can be "
              "drawn, %s\n",
              Properties::EntityLogName(entity).Get(), int(light.GetType()), outcome);
}
}

namespace Properties
{
//------------------------------------------------------------------------------
void LightProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::UpdateTransform::Id);
    this->RegisterMessage(Message::AttributesUpdated::Id);
    Game::Property::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void LightProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Message::UpdateTransform::Id))
    {
        // A light left out at activation ignores the message; its place would be read from
        // "Transform" at the next activation.
        if (this->lightEntity.isvalid())
        {
            this->lightEntity->SetTransform(static_cast<Message::UpdateTransform*>(msg)->GetMatrix());
        }
    }
    else if (msg->CheckId(Message::AttributesUpdated::Id))
    {
        // The flicker is reread before the light is checked, so new flicker settings are taken
        // even when UpdateLight then refuses the light type.
        this->ReadFlicker();
        this->UpdateLight();
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
int LightProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

//------------------------------------------------------------------------------
void LightProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    // ReadLight, ReadFlicker and OnActivate read these attributes without testing for them, so
    // each must be declared here. LightIntensity is not declared, which is why ReadLight tests for
    // it.
    entity->AddAttr(Attr::Transform);
    entity->AddAttr(Attr::LightType);
    entity->AddAttr(Attr::LightColor);
    entity->AddAttr(Attr::LightRange);
    entity->AddAttr(Attr::LightAmbient);
    entity->AddAttr(Attr::LightOppositeColor);
    entity->AddAttr(Attr::LightCastShadows);
    entity->AddAttr(Attr::BackLightFactor);
    entity->AddAttr(Attr::LightShadowIntensity);
    entity->AddAttr(Attr::LightFlickerEnable);
    entity->AddAttr(Attr::LightFlickerFrequency);
    entity->AddAttr(Attr::LightFlickerIntensity);
    entity->AddAttr(Attr::LightFlickerPosition);
}

//------------------------------------------------------------------------------
void LightProperty::SetupCallbacks()
{
    // Without this registration OnRender would not be called and the flicker would stand still.
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::Render);
}

//------------------------------------------------------------------------------
//  A row's intensity is optional: without the attribute the colour is taken
//  as it is.
//------------------------------------------------------------------------------
zLight LightProperty::ReadLight() const
{
    const Game::Entity* entity = this->GetEntity();
    zLight light;
    // The cast accepts any integer from the row, so the result may be no valid type; CanDraw has
    // to judge it before the light is used.
    light.SetType(static_cast<zLight::Type>(entity->GetInt(Attr::LightType)));
    const float intensity = entity->HasAttr(Attr::LightIntensity) ? entity->GetFloat(Attr::LightIntensity) : 1.0f;
    // Intensity scales the colour itself instead of being handed on separately: a red of 0.8 at
    // intensity 0.5 becomes 0.4. Diffuse and specular share the result, while the back colour and
    // the ambient colour are not scaled.
    const vector4 colour = entity->GetVector4(Attr::LightColor) * intensity;
    light.SetDiffuse(colour);
    light.SetSpecular(colour);
    light.SetBackColor(entity->GetVector4(Attr::LightOppositeColor));
    light.SetCastShadows(entity->GetBool(Attr::LightCastShadows));
    light.SetBackFactor(entity->GetFloat(Attr::BackLightFactor));
    light.SetShadowIntensity(entity->GetFloat(Attr::LightShadowIntensity));
    // Range is read for point lights and ambient for the rest, so LightAmbient has no effect on a
    // point light and LightRange none on a directional one. Undrawable types also pass through the
    // second branch, but both callers discard them.
    if (zLight::Point == light.GetType())
    {
        light.SetRange(entity->GetFloat(Attr::LightRange));
    }
    else
    {
        light.SetAmbient(entity->GetVector4(Attr::LightAmbient));
    }
    return light;
}

//------------------------------------------------------------------------------
bool LightProperty::CanDraw(const zLight& light)
{
    // OnActivate and UpdateLight share this test, so a kind refused at activation cannot slip in
    // through a later attribute change.
    return (zLight::Point == light.GetType()) || (zLight::Directional == light.GetType());
}

//------------------------------------------------------------------------------
void LightProperty::ReadFlicker()
{
    const Game::Entity* entity = this->GetEntity();
    // This only copies settings and needs no light entity, so it can run before the light exists
    // or when it was left out.
    this->flicker.SetEnabled(entity->GetBool(Attr::LightFlickerEnable));
    this->flicker.SetFrequency(entity->GetFloat(Attr::LightFlickerFrequency));
    this->flicker.SetIntensity(entity->GetFloat(Attr::LightFlickerIntensity));
    this->flicker.SetPosition(entity->GetFloat(Attr::LightFlickerPosition));
}

//------------------------------------------------------------------------------
void LightProperty::UpdateLight()
{
    if (!this->lightEntity.isvalid())
    {
        // left out at activation: it has said why, and there is nothing to change
        return;
    }
    const zLight light = this->ReadLight();
    if (!CanDraw(light))
    {
        // Returning before SetLight keeps the old settings whole. If a point light's row changes
        // to type 2 and a new colour together, neither is applied.
        LogUndrawableType(this->GetEntity(), light, "the light keeps its settings");
        return;
    }
    this->lightEntity->SetLight(light);
    // The light node may not exist yet; then storing the light is enough here, and an existing
    // node has to be brought up to date explicitly.
    if (this->lightEntity->GetLightNode())
    {
        this->lightEntity->UpdateLightNode();
    }
}

//------------------------------------------------------------------------------
void LightProperty::OnActivate()
{
    Game::Property::OnActivate();
    const Game::Entity* entity = this->GetEntity();
    const zString id = EntityLogName(entity);
    this->ReadFlicker();
    // the graphics level can draw point and directional lights only; a row asking for
    // another kind lights nothing rather than stopping the game in the visibility pass
    const zLight light = this->ReadLight();
    // Checking before anything is created means a refused light leaves lightEntity null and
    // nothing to undo.
    if (!CanDraw(light))
    {
        LogUndrawableType(entity, light, "the light is left out");
        return;
    }
    Graphics::Level* graphicsLevel = Graphics::ServerLink::GetLevel();
    if (!graphicsLevel)
    {
        // a world that draws nothing (a tool reading the rows, a test of the entities) has
        // nothing to light
        LogPrintf("LightProperty: there is no graphics level; the light of entity '%s' is left out\n", id.Get());
        return;
    }
    this->lightEntity = Graphics::LightEntity::Create();
    // Settings and transform are in place before the light is attached, so the level never holds
    // it half set up.
    this->lightEntity->SetLight(light);
    this->lightEntity->SetTransform(entity->GetMatrix44(Attr::Transform));
    graphicsLevel->AttachEntity(this->lightEntity);
    // The flicker gets its target last; the two early returns above leave it without one, and
    // OnRender then does not update it.
    this->flicker.SetLightEntity(this->lightEntity);
}

//------------------------------------------------------------------------------
void LightProperty::OnDeactivate()
{
    Graphics::Level* graphicsLevel = Graphics::ServerLink::GetLevel();
    // Either may be missing: the light when it was left out at activation, the level in a world
    // that draws nothing. The remaining steps run regardless.
    if (graphicsLevel && this->lightEntity.isvalid())
    {
        graphicsLevel->RemoveEntity(this->lightEntity);
    }
    // The flicker lets go of the light before this property does, so it is not left pointing at a
    // light that has been taken out.
    this->flicker.SetLightEntity(0);
    this->lightEntity = 0;
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
void LightProperty::OnRender()
{
    // With the light left out, the flicker has nothing to act on and is skipped each frame.
    if (this->lightEntity.isvalid())
    {
        this->flicker.Update();
    }
}
}
