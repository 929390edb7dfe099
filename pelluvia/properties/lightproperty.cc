#include "properties/lightproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "graphics/level.h"
#include "graphics/serverlink.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::LightProperty, "Properties::LightProperty", Game::Property);

namespace Attr
{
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
}

namespace Properties
{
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
    entity->AddAttr(Attr::Transform);
    entity->AddAttr(Attr::LightType);
    entity->AddAttr(Attr::LightColor);
    entity->AddAttr(Attr::LightRange);
    entity->AddAttr(Attr::LightAmbient);
    entity->AddAttr(Attr::LightOppositeColor);
    entity->AddAttr(Attr::LightCastShadows);
    entity->AddAttr(Attr::BackLightFactor);
    entity->AddAttr(Attr::LightShadowIntensity);
}

//------------------------------------------------------------------------------
//  A row's intensity is optional: without the attribute the colour is taken
//  as it is.
//------------------------------------------------------------------------------
zLight LightProperty::ReadLight() const
{
    const Game::Entity* entity = this->GetEntity();
    zLight light;
    light.SetType(static_cast<zLight::Type>(entity->GetInt(Attr::LightType)));
    const float intensity = entity->HasAttr(Attr::LightIntensity) ? entity->GetFloat(Attr::LightIntensity) : 1.0f;
    const vector4 colour = entity->GetVector4(Attr::LightColor) * intensity;
    light.SetDiffuse(colour);
    light.SetSpecular(colour);
    light.SetBackColor(entity->GetVector4(Attr::LightOppositeColor));
    light.SetCastShadows(entity->GetBool(Attr::LightCastShadows));
    light.SetBackFactor(entity->GetFloat(Attr::BackLightFactor));
    light.SetShadowIntensity(entity->GetFloat(Attr::LightShadowIntensity));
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
void LightProperty::OnActivate()
{
    Game::Property::OnActivate();
    const Game::Entity* entity = this->GetEntity();
    const char* id = entity->HasAttr(Attr::Id) ? entity->GetString(Attr::Id).Get() : "";
    // the graphics level can draw point and directional lights only; a row asking for
    // another kind lights nothing rather than stopping the game in the visibility pass
    const zLight light = this->ReadLight();
    if ((zLight::Point != light.GetType()) && (zLight::Directional != light.GetType()))
    {
        LogPrintf("LightProperty: entity '%s' asks for the light type %d; only 0 (point) and 1 (directional) "
                  "can be drawn, the light is left out\n",
                  id, int(light.GetType()));
        return;
    }
    Graphics::Level* graphicsLevel = Graphics::ServerLink::GetLevel();
    if (!graphicsLevel)
    {
        // a world that draws nothing (a tool reading the rows, a test of the entities) has
        // nothing to light
        LogPrintf("LightProperty: there is no graphics level; the light of entity '%s' is left out\n", id);
        return;
    }
    this->lightEntity = Graphics::LightEntity::Create();
    this->lightEntity->SetLight(light);
    this->lightEntity->SetTransform(entity->GetMatrix44(Attr::Transform));
    graphicsLevel->AttachEntity(this->lightEntity);
}

//------------------------------------------------------------------------------
void LightProperty::OnDeactivate()
{
    Graphics::Level* graphicsLevel = Graphics::ServerLink::GetLevel();
    if (graphicsLevel && this->lightEntity.isvalid())
    {
        graphicsLevel->RemoveEntity(this->lightEntity);
    }
    this->lightEntity = 0;
    Game::Property::OnDeactivate();
}
}
