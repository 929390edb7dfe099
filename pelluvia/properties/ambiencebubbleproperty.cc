/*
 * Turns an entity's attributes into one post-effect region and keeps that region in step with the
 * entity. Activation builds the region, fills in its settings, place and look, and attaches it to
 * the server; messages then move it, re-read it or switch it, and deactivation detaches and drops
 * it. The shared state is postEffectEntity: null means there is no region, either because the
 * property is inactive or because activation found no post-effect server. Message handling,
 * deactivation and debug drawing test it first, while SetTransform and ReadParameters use it
 * untested and so may run only once the region exists.
 */
#include "properties/ambiencebubbleproperty.h"

#include <string>

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "message/attributesupdated.h"
#include "message/enableambiencebubble.h"
#include "message/updatetransform.h"
#include "posteffects/server.h"
#include "properties/entitylogname.h"
#include "properties/lightproperty.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::AmbienceBubbleProperty, "Properties::AmbienceBubbleProperty",
                           Game::Property);

namespace Attr
{
// A row that carries none of the region's settings gets these defaults: a sphere with a fade time
// of 10, priority 0, not the default entity and switched off. Such a region is still created and
// attached, but stays off until Message::EnableAmbienceBubble arrives.
const BoolAttributeDefinition PEDefaultEntity("PEDefaultEntity", ReadOnly, false);
const StringAttributeDefinition PEShapeType("PEShapeType", ReadOnly, zString("Sphere"));
const FloatAttributeDefinition PEFadeTime("PEFadeTime", ReadOnly, 10.0f);
const BoolAttributeDefinition AmbienceBubbleEnabled("AmbienceBubbleEnabled", ReadOnly, false);
const IntAttributeDefinition AmbienceBubblePriority("AmbienceBubblePriority", ReadOnly, 0);
const FloatAttributeDefinition Saturation("Saturation", ReadOnly, 1.0f);
const Vector4AttributeDefinition Balance("Balance", ReadOnly, vector4(1.0f, 1.0f, 1.0f, 1.0f));
const FloatAttributeDefinition BloomScale("BloomScale", ReadOnly, 0.0f);
const Vector4AttributeDefinition BloomColor("BloomColor", ReadOnly, vector4(1.0f, 1.0f, 1.0f, 1.0f));
const FloatAttributeDefinition BrightPassThreshold("BrightPassThreshold", ReadOnly, 0.0f);
const FloatAttributeDefinition FogNearDist("FogNearDist", ReadOnly, 0.0f);
const FloatAttributeDefinition FogFarDist("FogFarDist", ReadOnly, 0.0f);
const FloatAttributeDefinition FogHeight("FogHeight", ReadOnly, 400.0f);
const Vector4AttributeDefinition FogColor("FogColor", ReadOnly, vector4(0.0f, 0.0f, 0.0f, 0.0f));
const FloatAttributeDefinition FogIntensity("FogIntensity", ReadOnly, 1.0f);
const FloatAttributeDefinition FocusDist("FocusDist", ReadOnly, 0.0f);
const FloatAttributeDefinition FocusLength("FocusLength", ReadOnly, 0.0f);
const FloatAttributeDefinition SkyContrast("SkyContrast", ReadOnly, 1.0f);
const FloatAttributeDefinition SkyBrightness("SkyBrightness", ReadOnly, 0.0f);
const StringAttributeDefinition SkyTexture("SkyTexture", ReadOnly, zString());
// carried by the bubbles' rows, not applied
const Vector4AttributeDefinition Luminance("Luminance", ReadOnly, vector4(0.0f, 0.0f, 0.0f, 0.0f));
const FloatAttributeDefinition NoiseIntensity("NoiseIntensity", ReadOnly, 0.0f);
const FloatAttributeDefinition NoiseScale("NoiseScale", ReadOnly, 0.0f);
const FloatAttributeDefinition NoiseFrequency("NoiseFrequency", ReadOnly, 0.0f);
}

namespace
{
// The region's settings are not declared: a level's rows carry them, and a row without one
// takes the attribute's default.
bool BoolOf(const Game::Entity* entity, const Attr::AttrId& attr)
{
    // The attribute may be absent because SetupDefaultAttributes does not add the region's
    // settings. The fallback is the value in the attribute's definition, so a changed default
    // there reaches these rows too.
    return entity->HasAttr(attr) ? entity->GetBool(attr) : attr.GetBoolDefault();
}

int IntOf(const Game::Entity* entity, const Attr::AttrId& attr)
{
    return entity->HasAttr(attr) ? entity->GetInt(attr) : attr.GetIntDefault();
}

float FloatOf(const Game::Entity* entity, const Attr::AttrId& attr)
{
    return entity->HasAttr(attr) ? entity->GetFloat(attr) : attr.GetFloatDefault();
}

zString StringOf(const Game::Entity* entity, const Attr::AttrId& attr)
{
    return entity->HasAttr(attr) ? entity->GetString(attr) : attr.GetStringDefault();
}
}

namespace Properties
{
const vector4 AmbienceBubbleProperty::DebugColor(1.0f, 0.0f, 0.5f, 0.25f);

//------------------------------------------------------------------------------
void AmbienceBubbleProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::UpdateTransform::Id);
    this->RegisterMessage(Message::AttributesUpdated::Id);
    this->RegisterMessage(Message::EnableAmbienceBubble::Id);
    Game::Property::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void AmbienceBubbleProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    // Also null after an activation without a post-effect server. All messages then go to the
    // base, so EnableAmbienceBubble does not touch the entity's attribute either.
    if (!this->postEffectEntity.isvalid())
    {
        // messages reach active properties only, and an active one has its region
        Game::Property::HandleMessage(msg);
        return;
    }
    if (msg->CheckId(Message::UpdateTransform::Id))
    {
        this->SetTransform(static_cast<Message::UpdateTransform*>(msg)->GetMatrix());
    }
    else if (msg->CheckId(Message::AttributesUpdated::Id))
    {
        // The fade time is set separately because ReadParameters covers only the look. It goes
        // through FloatOf since the entity may not have the attribute, which then yields 10.
        this->postEffectEntity->SetFadeTime(FloatOf(this->GetEntity(), Attr::PEFadeTime));
        this->ReadParameters();
    }
    else if (msg->CheckId(Message::EnableAmbienceBubble::Id))
    {
        const bool enabled = static_cast<Message::EnableAmbienceBubble*>(msg)->GetEnabled();
        Game::Entity* entity = this->GetEntity();
        // The attribute is written so that the next activation, which reads it, restores the
        // switched state. An entity without it has its region switched all the same, but nothing
        // records that: a later activation falls back to false.
        if (entity->HasAttr(Attr::AmbienceBubbleEnabled))
        {
            entity->SetBool(Attr::AmbienceBubbleEnabled, enabled);
        }
        this->postEffectEntity->SetEnabled(enabled);
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
int AmbienceBubbleProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

//------------------------------------------------------------------------------
void AmbienceBubbleProperty::SetupDefaultAttributes()
{
    // ReadParameters reads these attributes with plain getters and no fallback, so an attribute it
    // reads that way must be added here as well. "SkyTexture" is not added and is therefore read
    // through StringOf.
    Game::Entity* entity = this->GetEntity();
    entity->AddAttr(Attr::Saturation);
    entity->AddAttr(Attr::Balance);
    entity->AddAttr(Attr::BloomScale);
    entity->AddAttr(Attr::BloomColor);
    entity->AddAttr(Attr::BrightPassThreshold);
    entity->AddAttr(Attr::FogNearDist);
    entity->AddAttr(Attr::FogFarDist);
    entity->AddAttr(Attr::FogHeight);
    entity->AddAttr(Attr::FogColor);
    entity->AddAttr(Attr::FogIntensity);
    entity->AddAttr(Attr::FocusDist);
    entity->AddAttr(Attr::FocusLength);
    entity->AddAttr(Attr::SkyContrast);
    entity->AddAttr(Attr::SkyBrightness);
    entity->AddAttr(Attr::LightColor);
    entity->AddAttr(Attr::LightIntensity);
    entity->AddAttr(Attr::LightOppositeColor);
    entity->AddAttr(Attr::LightAmbient);
    entity->AddAttr(Attr::BackLightFactor);
    entity->AddAttr(Attr::LightShadowIntensity);
}

//------------------------------------------------------------------------------
void AmbienceBubbleProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::RenderDebug);
}

//------------------------------------------------------------------------------
zString AmbienceBubbleProperty::SkyTextureFileName(const zString& name)
{
    // Without this early return an empty name would become ".dds", which names a file instead of
    // no texture.
    if (name.IsEmpty())
    {
        return name;
    }
    // a dot in a folder's name is no extension
    const std::string text(name.Get());
    const std::size_t dot = text.find_last_of('.');
    // A colon ends a folder part just as the slashes do: in "a.b:sky" the dot at 1 lies before the
    // colon at 3, so the result is "a.b:sky.dds".
    const std::size_t separator = text.find_last_of("/\\:");
    // The dot must come after the last separator: "sets.v2/sky" has its dot at 4 and its slash at
    // 7, so nothing is cut and it becomes "sets.v2/sky.dds". The missing separator needs its own
    // test because npos is the largest size_t, and no dot position compares greater; without it
    // "sky.tga" would become "sky.tga.dds".
    const bool hasExtension = (std::string::npos != dot) && ((std::string::npos == separator) || (dot > separator));
    // Just the last extension is cut: "sky.day.tga" gives "sky.day.dds", but "sky.day" gives
    // "sky.dds".
    zString result(hasExtension ? text.substr(0, dot).c_str() : text.c_str());
    result += ".dds";
    return result;
}

//------------------------------------------------------------------------------
//  The region's rotation is also the direction its look gives the level's
//  sun (the server keeps only the rotation); the entity keeps the inverse
//  with the transform.
//------------------------------------------------------------------------------
void AmbienceBubbleProperty::SetTransform(const matrix44& m)
{
    // Needs an existing region. Both values come from the same matrix so that the shape and its
    // light turn together; ReadParameters leaves lightTransform alone.
    this->postEffectEntity->SetTransform(m);
    this->postEffectEntity->GetParams().lightTransform = m;
}

//------------------------------------------------------------------------------
void AmbienceBubbleProperty::ReadParameters()
{
    const Game::Entity* entity = this->GetEntity();
    // A reference to the region's own parameters: the assignments below change the region
    // directly, and nothing has to be handed back.
    PostEffects::Params& p = this->postEffectEntity->GetParams();
    p.saturation = entity->GetFloat(Attr::Saturation);
    p.balance = entity->GetVector4(Attr::Balance);
    p.bloomScale = entity->GetFloat(Attr::BloomScale);
    p.bloomColor = entity->GetVector4(Attr::BloomColor);
    p.brightPassThreshold = entity->GetFloat(Attr::BrightPassThreshold);
    p.fogNearDist = entity->GetFloat(Attr::FogNearDist);
    p.fogFarDist = entity->GetFloat(Attr::FogFarDist);
    p.fogHeight = entity->GetFloat(Attr::FogHeight);
    const vector4& fog = entity->GetVector4(Attr::FogColor);
    // The fourth component of "FogColor" is dropped and replaced by the inverted intensity: 1
    // gives 0, 0.25 gives 0.75. Nothing is clamped here, so 1.5 gives -0.5.
    p.fogColor = vector4(fog.x, fog.y, fog.z, 1.0f - entity->GetFloat(Attr::FogIntensity));
    p.focusDist = entity->GetFloat(Attr::FocusDist);
    p.focusLength = entity->GetFloat(Attr::FocusLength);
    p.skyContrast = entity->GetFloat(Attr::SkyContrast);
    p.skyBrightness = entity->GetFloat(Attr::SkyBrightness);
    // The intensity is folded into the colour: a red of 0.5 at intensity 2 becomes 1.0. The
    // product is not clamped here.
    p.lightDiffuse = entity->GetVector4(Attr::LightColor) * entity->GetFloat(Attr::LightIntensity);
    p.lightOppositeColor = entity->GetVector4(Attr::LightOppositeColor);
    p.lightAmbient = entity->GetVector4(Attr::LightAmbient);
    p.backLightFactor = entity->GetFloat(Attr::BackLightFactor);
    p.lightShadowIntensity = entity->GetFloat(Attr::LightShadowIntensity);
    // the name goes to the file server as the row gives it: it alone resolves and checks it
    this->postEffectEntity->SetSkyTexture(SkyTextureFileName(StringOf(entity, Attr::SkyTexture)));
}

//------------------------------------------------------------------------------
void AmbienceBubbleProperty::OnActivate()
{
    Game::Property::OnActivate();
    const Game::Entity* entity = this->GetEntity();
    // Serves both as the start of the log lines and as the region's name.
    const zString owner = zString("AmbienceBubbleProperty: entity '") + EntityLogName(entity) + "'";
    // The base is already activated at this point, so returning leaves an active property whose
    // region pointer is null.
    if (!PostEffects::Server::HasInstance())
    {
        // a world that draws nothing (a tool reading the rows, a test of the entities) has no
        // look to shape
        LogPrintf("%s: there is no post-effect server; the region is left out\n", owner.Get());
        return;
    }
    // A row without a shape yields "Sphere", so the log line below concerns only names that a row
    // really gives.
    const zString shape = StringOf(entity, Attr::PEShapeType);
    if (!PostEffects::Entity::IsShapeTypeName(shape))
    {
        // the level's own data: the post-effect entity stops the program, the designer needs
        // the row
        LogPrintf("%s has the shape type '%s'; only \"Sphere\" and \"Box\" are known\n", owner.Get(),
                  shape.Get());
    }
    // The member is assigned before the setup because SetTransform and ReadParameters work through
    // it.
    this->postEffectEntity = PostEffects::Entity::Create();
    this->postEffectEntity->SetName(owner);
    this->postEffectEntity->SetDefaultEntity(BoolOf(entity, Attr::PEDefaultEntity));
    this->postEffectEntity->SetShapeType(PostEffects::Entity::StringToShapeType(shape));
    this->postEffectEntity->SetFadeTime(FloatOf(entity, Attr::PEFadeTime));
    this->SetTransform(entity->GetMatrix44(Attr::Transform));
    this->postEffectEntity->SetEnabled(BoolOf(entity, Attr::AmbienceBubbleEnabled));
    this->postEffectEntity->SetPriority(IntOf(entity, Attr::AmbienceBubblePriority));
    this->ReadParameters();
    // Attached last, so that the server receives the region with its shape, place, priority and
    // look already set.
    PostEffects::Server::Instance()->AttachEntity(this->postEffectEntity);
}

//------------------------------------------------------------------------------
void AmbienceBubbleProperty::OnDeactivate()
{
    // Null when activation left the region out; then only the base has anything to undo.
    if (this->postEffectEntity.isvalid())
    {
        // a closed server has removed its entities already
        if (this->postEffectEntity->IsAttached() && PostEffects::Server::HasInstance())
        {
            PostEffects::Server::Instance()->RemoveEntity(this->postEffectEntity);
        }
        // Dropping the pointer also makes HandleMessage and OnRenderDebug treat the property as
        // having no region.
        this->postEffectEntity = 0;
    }
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
void AmbienceBubbleProperty::OnRenderDebug()
{
    if (!this->postEffectEntity.isvalid())
    {
        return;
    }
    const zGfxServer2::ShapeType shape =
        (PostEffects::Entity::Box == this->postEffectEntity->GetShapeType()) ? zGfxServer2::Box : zGfxServer2::Sphere;
    // Drawn from the region's transform, not the entity's attribute, so it shows the place the
    // region really has. The enabled state is not tested: a region that is switched off is drawn
    // too.
    zGfxServer2::Instance()->DrawShape(shape, this->postEffectEntity->GetTransform(), DebugColor);
}
}
