/*
 * Lets tests see which messages reach an entity, by way of a property that writes each one it
 * handles into a list of strings owned by the test. Make fills in the ids before OnCreated, as the
 * registration reads them then. Entities built from template rows get the same property from the
 * factory, which passes its own list on.
 */
#include "itemtestclasses.h"

#include "actions/inventory/setcombineable.h"
#include "actions/inventory/setfull.h"
#include "actions/interaction/interact.h"
#include "actions/item/setitemvisible.h"
#include "attr/frameworkattributes.h"
#include "managers/inventory/vekinventorymanager.h"
#include "message/settransform.h"
#include "pelluvia/managers/entityworld.h"
#include "properties/interaction/hotspotproperty.h"

FOUNDATION_IMPLEMENT_CLASS(itemtest::ItemProperty, "itemtest::ItemProperty", Game::Property);
FOUNDATION_IMPLEMENT_CLASS(itemtest::TemplateFactory, "itemtest::TemplateFactory", Managers::FactoryManager);

namespace itemtest
{
//------------------------------------------------------------------------------
ItemProperty* ItemProperty::Make(std::vector<std::string>* heard, std::vector<const Message::Id*> ids,
                                 const char* label)
{
    // the ids are registered when the port is created, so they are given to a port made here
    ItemProperty* prop = new ItemProperty;
    // Borrowed, not owned: the list must outlive the property, and HandleMessage uses it without a
    // null check.
    prop->heard = heard;
    prop->ids = std::move(ids);
    prop->label = label;
    prop->OnCreated();
    return prop;
}

void ItemProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    for (const Attr::AttrId& id : {Attr::AttrId(Attr::Inventory), Attr::AttrId(Attr::InventoryHide),
                                   Attr::AttrId(Attr::Full), Attr::AttrId(Attr::Combineable),
                                   Attr::AttrId(Attr::Visible), Attr::AttrId(Attr::ShowHotspot)})
    {
        this->GetEntity()->AddAttr(id);
    }
}

void ItemProperty::SetupAcceptedMessages()
{
    for (const Message::Id* id : this->ids)
    {
        this->RegisterMessage(*id);
    }
    Game::Property::SetupAcceptedMessages();
}

void ItemProperty::HandleMessage(Message::Msg* msg)
{
    Game::Entity* entity = this->GetEntity();
    // Noted before anything below acts on the message, giving for example
    // "Tobin:Actions::SetCollideActive Visible=1".
    this->heard->push_back(std::string(entity->GetString(Attr::Name).Get()) + ":" +
                           msg->GetRtti()->GetName().Get() + " Visible=" +
                           (entity->GetBool(Attr::Visible) ? "1" : "0"));
    // Besides being noted, the matrix is stored, so the entity really takes the transform it was
    // sent.
    if (msg->CheckId(Message::SetTransform::Id))
    {
        entity->SetMatrix44(Attr::Transform, static_cast<Message::SetTransform*>(msg)->GetMatrix());
    }
    // An empty label, the default, adds no choice.
    if (msg->CheckId(Actions::Interact::Id) && !this->label.empty())
    {
        Ptr<Managers::UserInteractionItem> item = Managers::UserInteractionItem::Create();
        item->SetLabel(this->label.c_str());
        item->SetAction(Actions::SetFull::Create());
        static_cast<Actions::Interact*>(msg)->AddInteractionItem(item);
    }
}

//------------------------------------------------------------------------------
Game::Entity* TemplateFactory::CreateEntityByCategory(const zString& categoryName, Attr::AttributeTable* table,
                                                      int row, int pool) const
{
    Game::Entity* entity = entityworld::CreateBareEntity(categoryName, table, row, pool);
    // The factory's heard must be set before the first entity is made, since the pointer is copied
    // here.
    entity->AttachProperty(ItemProperty::Make(this->heard, {&Message::SetTransform::Id}));
    return entity;
}
}
