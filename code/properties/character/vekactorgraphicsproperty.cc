/*
 * Mirrors a character's visibility into an attribute and puts the saved look back at start. A
 * GfxSetVisible message is recorded in IsVisible and then still goes on to the parent. OnStart
 * runs the parent's start first, then applies CurrentSkin through a ChangeSkin action and
 * IsVisible through SetVisible.
 */
#include "properties/character/vekactorgraphicsproperty.h"

#include "actions/character/changeskin.h"
#include "game/entity.h"
#include "kernel/zassert.h"
#include "message/gfxsetvisible.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekActorGraphicsProperty, "Properties::VekActorGraphicsProperty",
                           Properties::ActorGraphicsProperty);

namespace Attr
{
const BoolAttributeDefinition IsVisible("IsVisible", ReadOnly, true);
}

namespace Properties
{
VekActorGraphicsProperty::VekActorGraphicsProperty()
{
}

VekActorGraphicsProperty::~VekActorGraphicsProperty()
{
}

void VekActorGraphicsProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::GfxSetVisible::Id);
    ActorGraphicsProperty::SetupAcceptedMessages();
}

void VekActorGraphicsProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    Game::Entity* entity = this->GetEntity();
    // Without the attribute the change is not recorded, but the parent below still gets the
    // message.
    if (msg->CheckId(Message::GfxSetVisible::Id) && entity->HasAttr(Attr::IsVisible))
    {
        entity->SetBool(Attr::IsVisible, static_cast<Message::GfxSetVisible*>(msg)->GetVisible());
    }
    ActorGraphicsProperty::HandleMessage(msg);
}

void VekActorGraphicsProperty::SetupDefaultAttributes()
{
    ActorGraphicsProperty::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::IsVisible);
    this->GetEntity()->AddAttr(Attr::CurrentSkin);
}

void VekActorGraphicsProperty::OnStart()
{
    ActorGraphicsProperty::OnStart();
    Ptr<Game::Entity> entity = this->GetEntity();
    // A missing or empty skin name runs no action, so the character keeps the look the parent's
    // start gave it.
    if (entity->HasAttr(Attr::CurrentSkin) && entity->GetString(Attr::CurrentSkin).IsValid())
    {
        Ptr<Actions::ChangeSkin> skin = Actions::ChangeSkin::Create();
        skin->SetEntity(entity);
        skin->SetSkin(entity->GetString(Attr::CurrentSkin));
        skin->Execute();
    }
    if (entity->HasAttr(Attr::IsVisible))
    {
        this->SetVisible(entity->GetBool(Attr::IsVisible));
    }
}
}
