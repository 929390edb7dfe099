/*
 * Hangs a light and its graphics on a character and takes them off again, with the settings read
 * from a database row. SetupDefaultAttributes marks the item as a light, OnLoad keeps that mark
 * only if a matching row is found, and the later methods do nothing without it. Attach and Detach
 * then work on the carrier last stored in lightCarrierEntity, which is set by OnStart for a loaded
 * game or by HandleMessage on request. The flicker helper holds the light entity between the two,
 * so Detach finds through it what Attach created.
 */
#include "properties/item/characterlightproperty.h"

#include "actions/character/activatecharlight.h"
#include "actions/inventory/showinventoryitem.h"
#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "graphics/lightentity.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/entitymanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/player/vekpcmanager.h"
#include "message/gfxaddattachment.h"
#include "message/gfxhasattachment.h"
#include "message/gfxremattachment.h"
#include "message/gfxshowattachment.h"
#include "properties/lightproperty.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::CharacterLightProperty, "Properties::CharacterLightProperty", Game::Property);

namespace Attr
{
const BoolAttributeDefinition IsLight("IsLight", ReadOnly, false);
const StringAttributeDefinition CorrespondingItemId("CorrespondingItemId", ReadOnly, zString());
const StringAttributeDefinition LightGraphicRessource("LightGraphicRessource", ReadOnly, zString());
const StringAttributeDefinition LightAttachment("LightAttachment", ReadOnly, zString());
}

namespace Properties
{
namespace
{
const char* const LightSetupTable = "_Template_LightSetup";
const char* const LightKind = "Light";

// Used for log texts and to name the item to the inventory; an item without a name gives an empty
// string.
zString LightOwnerName(const Game::Entity* entity)
{
    return entity->HasAttr(Attr::Name) ? entity->GetString(Attr::Name) : zString();
}
}

//------------------------------------------------------------------------------
CharacterLightProperty::CharacterLightProperty() :
    isLight(false)
{
}

CharacterLightProperty::~CharacterLightProperty()
{
}

void CharacterLightProperty::SetupAcceptedMessages()
{
    Game::Property::SetupAcceptedMessages();
    this->RegisterMessage(Actions::ActivateCharLight::Id);
}

void CharacterLightProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    // "IsLight" must already be on the entity and true at this point. Otherwise no light
    // attributes are added and the flag stays false, which also makes OnLoad skip the table.
    if (!entity->HasAttr(Attr::IsLight) || !entity->GetBool(Attr::IsLight))
    {
        return;
    }
    entity->AddAttr(Attr::LightColor);
    entity->AddAttr(Attr::LightIntensity);
    entity->AddAttr(Attr::LightRange);
    entity->AddAttr(Attr::LightCastShadows);
    entity->AddAttr(Attr::LightShadowIntensity);
    entity->AddAttr(Attr::LightFlickerEnable);
    entity->AddAttr(Attr::LightFlickerFrequency);
    entity->AddAttr(Attr::LightFlickerIntensity);
    entity->AddAttr(Attr::LightFlickerPosition);
    entity->AddAttr(Attr::CorrespondingItemId);
    entity->AddAttr(Attr::LightGraphicRessource);
    // Provisional: it says only that the item claims to be a light. OnLoad clears it and sets it
    // again once the row is found.
    this->isLight = true;
}

void CharacterLightProperty::SetupCallbacks()
{
    // Without this registration OnRender is not called and the light does not flicker.
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::Render);
}

//------------------------------------------------------------------------------
void CharacterLightProperty::OnLoad()
{
    Game::Property::OnLoad();
    if (!this->isLight)
    {
        return;
    }
    // From here on the flag means "a setup row was found". It is cleared before the checks so that
    // each early return below leaves the item unlit.
    this->isLight = false;
    Game::Entity* entity = this->GetEntity();
    // The order matters: the server instance is tested before its database, and the database
    // before its table.
    if (!entity->HasAttr(Attr::Id) || !Db2::Server::HasInstance() || !Db2::Server::Instance()->GetDatabase() ||
        !Db2::Server::Instance()->GetDatabase()->HasTable(LightSetupTable))
    {
        LogPrintf("CharacterLightProperty: no %s for the light '%s'; it does not light\n", LightSetupTable,
                  LightOwnerName(entity).Get());
        return;
    }
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(LightSetupTable);
    if (!reader->Open())
    {
        return;
    }
    const zString id = entity->GetString(Attr::Id);
    // The rows are searched one by one, and the flag set at the end of the body stops the loop.
    // With two rows for the same item the first one wins.
    for (int row = 0; row < reader->GetNumRows() && !this->isLight; row++)
    {
        reader->SetToRow(row);
        if (!reader->HasAttr(Attr::CorrespondingItemId) || reader->GetString(Attr::CorrespondingItemId) != id)
        {
            continue;
        }
        // A column missing from the table leaves the entity's attribute as it was, so a row need
        // not supply the whole set of values.
        if (reader->HasAttr(Attr::LightColor))
        {
            entity->SetVector4(Attr::LightColor, reader->GetVector4(Attr::LightColor));
        }
        // Pointers to the definitions let one loop copy several float columns under the same rule.
        const Attr::FloatAttributeDefinition* floats[] = {&Attr::LightIntensity, &Attr::LightRange};
        for (const Attr::FloatAttributeDefinition* attr : floats)
        {
            if (reader->HasAttr(*attr))
            {
                entity->SetFloat(*attr, reader->GetFloat(*attr));
            }
        }
        if (reader->HasAttr(Attr::LightCastShadows))
        {
            entity->SetBool(Attr::LightCastShadows, reader->GetBool(Attr::LightCastShadows));
        }
        if (reader->HasAttr(Attr::LightShadowIntensity))
        {
            entity->SetFloat(Attr::LightShadowIntensity, reader->GetFloat(Attr::LightShadowIntensity));
        }
        if (reader->HasAttr(Attr::LightFlickerEnable))
        {
            entity->SetBool(Attr::LightFlickerEnable, reader->GetBool(Attr::LightFlickerEnable));
        }
        const Attr::FloatAttributeDefinition* flickers[] = {&Attr::LightFlickerFrequency, &Attr::LightFlickerIntensity,
                                                            &Attr::LightFlickerPosition};
        for (const Attr::FloatAttributeDefinition* attr : flickers)
        {
            if (reader->HasAttr(*attr))
            {
                entity->SetFloat(*attr, reader->GetFloat(*attr));
            }
        }
        // The resource name goes into the member and not onto the entity; Attach, Detach and the
        // comparison in OnStart read it from there.
        if (reader->HasAttr(Attr::LightGraphicRessource))
        {
            this->lightGraphicsResource = reader->GetString(Attr::LightGraphicRessource);
        }
        this->isLight = true;
    }
    reader->Close();
    if (!this->isLight)
    {
        LogPrintf("CharacterLightProperty: %s has no row for '%s'; it does not light\n", LightSetupTable, id.Get());
    }
}

// For example, "lamp+Light+hand;x" with the resource "lamp" splits into "lamp", "Light" and
// "hand;x", and the result is "hand". With the resource "torch" the same text gives an empty
// string, as does "lamp+Light", which has only two parts. A resource or hard point name must not
// contain a "+", since the extra part would make the text unreadable here.
zString CharacterLightProperty::HardpointOf(const zString& attachment, const zString& resource)
{
    const zArray<zString> parts = attachment.Tokenize("+");
    if (parts.Size() != 3 || parts[1] != LightKind || parts[0] != resource)
    {
        return zString();
    }
    const zArray<zString> hardpoint = parts[2].Tokenize(";");
    return (hardpoint.Size() > 0) ? hardpoint[0] : zString();
}

// Needs OnLoad to have run, because the carrier's text is compared with the resource name read
// there. Only the player character gets a light back this way; another carrier's attachment is not
// looked at.
void CharacterLightProperty::OnStart()
{
    Game::Property::OnStart();
    if (!this->isLight || !Managers::VekPcManager::HasInstance())
    {
        return;
    }
    // Stored before it is known whether the player carries this light, so a carrier from
    // GetCarrier does not mean that the light is on.
    this->lightCarrierEntity = Managers::VekPcManager::Instance()->GetPcEntity();
    if (!this->lightCarrierEntity.isvalid() || !this->lightCarrierEntity->HasAttr(Attr::LightAttachment))
    {
        return;
    }
    const zString hardpoint =
        HardpointOf(this->lightCarrierEntity->GetString(Attr::LightAttachment), this->lightGraphicsResource);
    if (hardpoint.IsValid())
    {
        this->Attach(hardpoint);
    }
}

void CharacterLightProperty::OnRender()
{
    // The flicker has no light entity before the first Attach and after a completed Detach, so
    // nothing is updated then.
    if (this->isLight && this->flicker.GetLightEntity())
    {
        this->flicker.Update();
    }
}

//------------------------------------------------------------------------------
void CharacterLightProperty::HandleMessage(Message::Msg* msg)
{
    // An item without a setup row ignores messages of every kind here, a request to light up
    // included.
    if (!this->isLight)
    {
        return;
    }
    z_assert(0 != msg);
    if (!msg->CheckId(Actions::ActivateCharLight::Id))
    {
        Game::Property::HandleMessage(msg);
        return;
    }
    auto* activate = static_cast<Actions::ActivateCharLight*>(msg);
    zArray<Ptr<Game::Entity>> carriers = Managers::EntityManager::Instance()->GetEntitiesByAttr(
        Attr::Attribute(Attr::Name, activate->GetAttachTo()), true, false);
    // The name must match exactly one entity. With none or, say, two of the same name the request
    // is dropped before the carrier is replaced, so the earlier carrier stays stored.
    if (carriers.Size() != 1)
    {
        LogPrintf("CharacterLightProperty: '%s' names %d characters to carry '%s'; ignored\n",
                  activate->GetAttachTo().Get(), carriers.Size(), LightOwnerName(this->GetEntity()).Get());
        return;
    }
    // This replaces the stored carrier for switching off as well, so a request to switch off must
    // name the character that has the light.
    this->lightCarrierEntity = carriers[0];
    if (activate->GetActivate())
    {
        this->Attach(activate->GetJoint());
    }
    else
    {
        this->Detach(activate->GetJoint());
    }
}

bool CharacterLightProperty::CarrierHasAttachment()
{
    // The carrier writes its answer into the message while handling it, so the result can be read
    // right after the call. A carrier must be set before this method is used.
    Ptr<Message::GfxHasAttachment> ask = Message::GfxHasAttachment::Create();
    this->lightCarrierEntity->HandleMessage(ask);
    if (!ask->GetHasAttachment())
    {
        const zString id = this->lightCarrierEntity->HasAttr(Attr::Id) ? this->lightCarrierEntity->GetString(Attr::Id)
                                                                       : zString();
        LogPrintf("No light entity on %s found!\n", id.Get());
        return false;
    }
    return true;
}

// The carrier must be set by the caller. The light is hung first, then the carrier is asked
// whether it has an attachment, and only after a yes do the graphics and the remembered text
// follow.
void CharacterLightProperty::Attach(const zString& hardpoint)
{
    if (hardpoint.IsEmpty())
    {
        LogPrintf("CharacterLightProperty: '%s' has no hard point to hang on; ignored\n",
                  LightOwnerName(this->GetEntity()).Get());
        return;
    }
    Game::Entity* entity = this->GetEntity();
    // The intensity is multiplied into the colour and not passed on separately: a colour of (1,
    // 0.5, 0.25) at intensity 2 becomes (2, 1, 0.5), for diffuse and specular alike.
    const vector4 colour = entity->GetVector4(Attr::LightColor) * entity->GetFloat(Attr::LightIntensity);
    zLight light;
    light.SetDiffuse(colour);
    light.SetSpecular(colour);
    light.SetCastShadows(entity->GetBool(Attr::LightCastShadows));
    light.SetShadowIntensity(entity->GetFloat(Attr::LightShadowIntensity));
    light.SetRange(entity->GetFloat(Attr::LightRange));
    Ptr<Graphics::LightEntity> lightEntity = Graphics::LightEntity::Create();
    lightEntity->SetLight(light);
    if (lightEntity->GetLightNode())
    {
        lightEntity->UpdateLightNode();
    }
    // Besides driving the flicker this keeps the light entity reachable after Attach returns;
    // Detach needs that same entity to remove the light.
    this->flicker.SetLightEntity(lightEntity);
    this->flicker.SetEnabled(entity->GetBool(Attr::LightFlickerEnable));
    this->flicker.SetFrequency(entity->GetFloat(Attr::LightFlickerFrequency));
    this->flicker.SetIntensity(entity->GetFloat(Attr::LightFlickerIntensity));
    this->flicker.SetPosition(entity->GetFloat(Attr::LightFlickerPosition));

    Ptr<Message::GfxAddAttachment> light1 = Message::GfxAddAttachment::Create();
    light1->SetJointName(hardpoint);
    light1->SetGraphicsEntity(lightEntity.get_unsafe());
    light1->SetOffset(matrix44::identity);
    this->lightCarrierEntity->HandleMessage(light1);

    // A carrier that reports no attachment gets no graphics, and its "LightAttachment" is left
    // unchanged.
    if (!this->CarrierHasAttachment())
    {
        return;
    }
    this->lightCarrierEntity->HandleMessage(Ptr<Message::GfxShowAttachment>(Message::GfxShowAttachment::Create()));

    // The visible item is a second attachment on the same hard point, named by resource where the
    // light was given as an entity.
    Ptr<Message::GfxAddAttachment> graphics = Message::GfxAddAttachment::Create();
    graphics->SetJointName(hardpoint);
    graphics->SetResName(this->lightGraphicsResource);
    graphics->SetOffset(matrix44::identity);
    graphics->SetReplace(false);
    graphics->SetAttachToLevel(false);
    this->lightCarrierEntity->HandleMessage(graphics);

    // The text has the form that HardpointOf takes apart, such as "lamp+Light+hand". A carrier
    // without the attribute can still carry the light, but nothing is remembered for it.
    if (this->lightCarrierEntity->HasAttr(Attr::LightAttachment))
    {
        this->lightCarrierEntity->SetString(Attr::LightAttachment,
                                            this->lightGraphicsResource + "+Light+" + hardpoint);
    }
}

void CharacterLightProperty::Detach(const zString& hardpoint)
{
    if (!this->lightCarrierEntity.isvalid() || !this->CarrierHasAttachment())
    {
        return;
    }
    // the light by its own graphics entity: the message's defaults would match everything the
    // carrier has on him
    Ptr<Graphics::LightEntity> light = this->flicker.GetLightEntity();
    // Without a light entity only the graphics are removed.
    if (light.isvalid())
    {
        Ptr<Message::GfxRemAttachment> lightOff = Message::GfxRemAttachment::Create();
        lightOff->SetGraphicsEntity(light.get_unsafe());
        this->lightCarrierEntity->HandleMessage(lightOff);
    }
    // Cleared only after the removal message, which needs the entity; from now on OnRender has
    // nothing to update.
    this->flicker.SetLightEntity(0);
    this->flicker.SetEnabled(false);

    // No entity was kept for the graphics, so they are found by joint and resource name. The hard
    // point must therefore be the one given to Attach.
    Ptr<Message::GfxRemAttachment> graphics = Message::GfxRemAttachment::Create();
    graphics->SetJointName(hardpoint);
    graphics->SetResName(this->lightGraphicsResource);
    this->lightCarrierEntity->HandleMessage(graphics);

    // An empty text makes HardpointOf return an empty string, so OnStart does not light the item
    // again after loading.
    if (this->lightCarrierEntity->HasAttr(Attr::LightAttachment))
    {
        this->lightCarrierEntity->SetString(Attr::LightAttachment, zString());
    }
    const zString name = LightOwnerName(this->GetEntity());
    // The inventory is told by name, so an item without one is taken off the carrier but not shown
    // there.
    if (name.IsValid() && Managers::VekInventoryManager::HasInstance())
    {
        Ptr<Actions::ShowInventoryItem> show = Actions::ShowInventoryItem::Create();
        show->SetItem(name);
        show->Execute();
    }
}
}
