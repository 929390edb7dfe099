/*
 * Keeps the look of an inventory item in step with its state, with an optional second look for the
 * full state. Activation settles which resource the normal look uses, the start creates the second
 * look and applies the first visibility, and from then on the item actions arriving in
 * HandleMessage change it. They go through ShowItem, which writes "Visible" and decides which of
 * the two looks is seen, so the attribute and the picture change together. The full look exists
 * only between OnStart and OnDeactivate.
 */
#include "properties/item/vekitemgraphicsproperty.h"

#include "actions/inventory/drop.h"
#include "actions/inventory/pickup.h"
#include "actions/inventory/setback.h"
#include "actions/inventory/setfull.h"
#include "actions/item/setitemvisible.h"
#include "application/vekapp.h"
#include "attr/frameworkattributes.h"
#include "graphics/level.h"
#include "graphics/server.h"
#include "kernel/zassert.h"
#include "managers/inventory/vekinventorymanager.h"
#include "msg/item/candrop.h"
#include "msg/item/canpickup.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekItemGraphicsProperty, "Properties::VekItemGraphicsProperty",
                           Properties::GraphicsProperty);

namespace Attr
{
const StringAttributeDefinition Graphics_Low("Graphics_Low", ReadOnly, zString());
const StringAttributeDefinition Graphics_High("Graphics_High", ReadOnly, zString());
const StringAttributeDefinition Graphics_Full("Graphics_Full", ReadOnly, zString());
const BoolAttributeDefinition InventoryVisibility("InventoryVisibility", ReadOnly, false);
}

namespace Properties
{
//------------------------------------------------------------------------------
bool VekItemGraphicsProperty::ItemFlag(const Game::Entity* entity, const Attr::BoolAttributeDefinition& flag)
{
    // HasAttr is asked first, so an item without the attribute counts as false and GetBool is read
    // only where there is something to read.
    return entity->HasAttr(flag) && entity->GetBool(flag);
}

//------------------------------------------------------------------------------
VekItemGraphicsProperty::VekItemGraphicsProperty()
{
}

VekItemGraphicsProperty::~VekItemGraphicsProperty()
{
    this->fullGraphicsEntity = nullptr;
}

//------------------------------------------------------------------------------
void VekItemGraphicsProperty::SetupAcceptedMessages()
{
    // CanPickUp and CanDrop have no branch of their own in HandleMessage: they fall through to the
    // base there.
    this->RegisterMessage(Actions::PickUp::Id);
    this->RegisterMessage(Message::CanPickUp::Id);
    this->RegisterMessage(Message::CanDrop::Id);
    this->RegisterMessage(Actions::Drop::Id);
    this->RegisterMessage(Actions::SetItemVisible::Id);
    this->RegisterMessage(Actions::SetBack::Id);
    this->RegisterMessage(Actions::SetFull::Id);
    GraphicsProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void VekItemGraphicsProperty::SetupDefaultAttributes()
{
    this->GetEntity()->AddAttr(Attr::Visible);
    GraphicsProperty::SetupDefaultAttributes();
}

//------------------------------------------------------------------------------
void VekItemGraphicsProperty::OnActivate()
{
    Game::Entity* entity = this->GetEntity();
    // Only the exact setting "Low" takes the low look. Any other setting, or no running
    // application instance, takes "Graphics_High".
    const bool low = Application::VekApp::HasInstance() &&
                     (Application::VekApp::Instance()->GetGraphicsSetting() == "Low");
    const Attr::StringAttributeDefinition& chosen = low ? Attr::Graphics_Low : Attr::Graphics_High;
    // an item without looks per setting keeps the one it has
    if (entity->HasAttr(chosen) && entity->GetString(chosen).IsValid())
    {
        // Has to be written before the base's activation below, so that the base finds the chosen
        // resource in "Graphics".
        entity->SetString(Attr::Graphics, entity->GetString(chosen));
    }
    GraphicsProperty::OnActivate();
}

//------------------------------------------------------------------------------
void VekItemGraphicsProperty::OnDeactivate()
{
    if (this->fullGraphicsEntity.isvalid())
    {
        // The look is taken out of the level only while server and level still exist and it is
        // active there; the reference is let go in either case.
        if (Graphics::Server::HasInstance() && Graphics::Server::Instance()->GetLevel() &&
            this->fullGraphicsEntity->IsActive())
        {
            Graphics::Server::Instance()->GetLevel()->RemoveEntity(this->fullGraphicsEntity);
        }
        this->fullGraphicsEntity = nullptr;
    }
    GraphicsProperty::OnDeactivate();
}

//------------------------------------------------------------------------------
void VekItemGraphicsProperty::OnStart()
{
    GraphicsProperty::OnStart();
    Game::Entity* entity = this->GetEntity();
    if (entity->HasAttr(Attr::Graphics_Full) && entity->GetString(Attr::Graphics_Full).IsValid())
    {
        Graphics::Level* graphicsLevel = Graphics::Server::Instance()->GetLevel();
        z_assert(graphicsLevel);
        this->fullGraphicsEntity = Graphics::Entity::Create();
        this->fullGraphicsEntity->SetResourceName(entity->GetString(Attr::Graphics_Full));
        this->fullGraphicsEntity->SetTransform(entity->GetMatrix44(Attr::Transform));
        graphicsLevel->AttachEntity(this->fullGraphicsEntity);
        // Hidden until ShowItem finds "Full" true. An item without the "Full" attribute therefore
        // never shows this look.
        this->fullGraphicsEntity->SetVisible(false);
    }
    if (entity->HasAttr(Attr::Visible))
    {
        this->ShowItem(entity->GetBool(Attr::Visible));
    }
    // Being carried overrides the stored visibility, so this step comes last. With "Visible" true,
    // "Inventory" true and no "InventoryVisibility", the call above shows the item, this one hides
    // it, and "Visible" ends up false.
    if (ItemFlag(entity, Attr::Inventory))
    {
        this->ShowItem(ItemFlag(entity, Attr::InventoryVisibility));
    }
}

//------------------------------------------------------------------------------
void VekItemGraphicsProperty::ShowItem(bool visible)
{
    Game::Entity* entity = this->GetEntity();
    // "Visible" holds whether the item as a whole is in sight, not whether the normal look is: for
    // a full item that is shown it stays true although the normal look is hidden below.
    entity->SetBool(Attr::Visible, visible);
    this->SetVisible(visible);
    if (this->fullGraphicsEntity.isvalid() && entity->HasAttr(Attr::Full))
    {
        if (entity->GetBool(Attr::Full))
        {
            // The full look is a graphics entity of its own, so it is put at the item's present
            // "Transform" each time it is about to be used. With "Full" and visible both true, the
            // normal look goes on above and off again here, and only the full one remains; with
            // visible false both are hidden.
            this->fullGraphicsEntity->SetTransform(entity->GetMatrix44(Attr::Transform));
            this->fullGraphicsEntity->SetVisible(visible);
            this->SetVisible(false);
        }
        else
        {
            this->fullGraphicsEntity->SetVisible(false);
        }
    }
}

//------------------------------------------------------------------------------
void VekItemGraphicsProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    Game::Entity* entity = this->GetEntity();
    if (msg->CheckId(Actions::PickUp::Id))
    {
        this->ShowItem(ItemFlag(entity, Attr::InventoryVisibility));
    }
    else if (msg->CheckId(Actions::Drop::Id))
    {
        // The question goes to the whole entity, not just to this property, so another property
        // can refuse. A refused drop leaves "Visible" and both looks as they were.
        Ptr<Message::CanDrop> ask = Message::CanDrop::Create();
        entity->HandleMessage(ask);
        if (ask->GetResult())
        {
            this->ShowItem(true);
        }
    }
    else if (msg->CheckId(Actions::SetBack::Id))
    {
        this->ShowItem(true);
    }
    else if (msg->CheckId(Actions::SetFull::Id))
    {
        if (entity->HasAttr(Attr::Visible))
        {
            // Passing "Visible" back in changes no visibility; it makes ShowItem read "Full" again
            // and swap the looks. A hidden item stays hidden.
            this->ShowItem(entity->GetBool(Attr::Visible));
        }
    }
    else if (msg->CheckId(Actions::SetItemVisible::Id))
    {
        this->ShowItem(static_cast<Actions::SetItemVisible*>(msg)->GetVisibility());
    }
    else
    {
        GraphicsProperty::HandleMessage(msg);
    }
}
}
