/*
 * Keeps a list of what is plugged onto a character and plugs it back after a load. HandleMessage
 * only edits the list, following the plug and unplug actions. OnSave joins the list into
 * GfxAttachment; OnLoad splits it again and sends the entity one GfxAddAttachment per usable
 * record. HandleMessage does not act on that message, so plugging back adds no records a second
 * time.
 */
#include "properties/character/vekchargfxattachmentproperty.h"

#include "actions/character/doplugitem.h"
#include "actions/character/dounplugitem.h"
#include "actions/character/hardpointparties.h"
#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "graphics/entity.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/entitymanager.h"
#include "message/gfxaddattachment.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekCharGfxAttachmentProperty, "Properties::VekCharGfxAttachmentProperty",
                           Game::Property);

namespace Attr
{
const StringAttributeDefinition GfxAttachment("GfxAttachment", ReadOnly, zString());
}

namespace Properties
{
namespace
{
const char* const ItemKind = "Item";
}

VekCharGfxAttachmentProperty::VekCharGfxAttachmentProperty()
{
}

VekCharGfxAttachmentProperty::~VekCharGfxAttachmentProperty()
{
}

void VekCharGfxAttachmentProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::DoPlugItem::Id);
    this->RegisterMessage(Actions::DoUnplugItem::Id);
}

void VekCharGfxAttachmentProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Actions::DoPlugItem::Id))
    {
        auto* plug = static_cast<Actions::DoPlugItem*>(msg);
        // The hard point becomes the record's third part, which OnLoad uses as the joint name.
        z_assert(!plug->GetHardpointName().IsEmpty());
        const zString record = plug->GetAttachmentKey();
        if (this->attachments.FindIndex(record) < 0)
        {
            this->attachments.Append(record);
        }
    }
    else if (msg->CheckId(Actions::DoUnplugItem::Id))
    {
        auto* unplug = static_cast<Actions::DoUnplugItem*>(msg);
        const zString key = unplug->GetItemName().IsValid() ? unplug->GetItemName() : unplug->GetResource();
        // Runs from the back, so that an Erase cannot make it skip a record. Only the first part
        // is compared: unplugging sword drops both sword+Item+hand and sword+Item+belt.
        for (int i = this->attachments.Size() - 1; i >= 0; i--)
        {
            const zArray<zString> parts = this->attachments[i].Tokenize("+");
            if (parts.Size() > 0 && parts[0] == key)
            {
                this->attachments.Erase(i);
            }
        }
    }
}

void VekCharGfxAttachmentProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::GfxAttachment);
}

//------------------------------------------------------------------------------
//  An item that is gone from the world (taken by the story, renamed in the
//  data) is logged and passed; the records after it are plugged back all the
//  same.
//------------------------------------------------------------------------------
void VekCharGfxAttachmentProperty::OnLoad()
{
    Game::Property::OnLoad();
    Ptr<Game::Entity> entity = this->GetEntity();
    if (!entity->HasAttr(Attr::GfxAttachment))
    {
        return;
    }
    // Replaces whatever the list held. Records skipped below stay in it, so the next save writes
    // them again.
    this->attachments = entity->GetString(Attr::GfxAttachment).Tokenize(";");
    for (int i = 0; i < this->attachments.Size(); i++)
    {
        const zArray<zString> parts = this->attachments[i].Tokenize("+");
        if (parts.Size() != 3)
        {
            continue;
        }
        Ptr<Message::GfxAddAttachment> attach = Message::GfxAddAttachment::Create();
        attach->SetJointName(parts[2]);
        attach->SetReplace(false);
        // Every kind but Item is taken as a resource name, which needs no search in the world.
        if (parts[1] != ItemKind)
        {
            attach->SetResName(parts[0]);
            entity->HandleMessage(attach);
            continue;
        }
        zArray<Ptr<Game::Entity>> items = Managers::EntityManager::Instance()->GetEntitiesByAttr(
            Attr::Attribute(Attr::Name, parts[0]), true, true);
        if (items.Size() == 0)
        {
            LogPrintf("VekCharGfxAttachmentProperty: the item '%s' on '%s' is not in the world; not plugged\n",
                      parts[0].Get(), entity->HasAttr(Attr::Name) ? entity->GetString(Attr::Name).Get() : "");
            continue;
        }
        // The first match stands for the item. One without a graphics entity is passed over
        // without a log line.
        Ptr<Graphics::Entity> graphics = Actions::HardpointParties::FirstGraphicsEntityOf(items[0]);
        if (graphics.isvalid())
        {
            attach->SetGraphicsEntity(graphics);
            entity->HandleMessage(attach);
        }
    }
}

void VekCharGfxAttachmentProperty::OnSave()
{
    Game::Entity* entity = this->GetEntity();
    if (entity->HasAttr(Attr::GfxAttachment))
    {
        zString text;
        for (int i = 0; i < this->attachments.Size(); i++)
        {
            // Two records a+Item+b and c+Resource+d give a+Item+b;c+Resource+d; while an empty
            // list gives an empty text, which clears the records stored before.
            text += this->attachments[i];
            text += ";";
        }
        // Set before the parent's OnSave, so the attribute is current when that runs.
        entity->SetString(Attr::GfxAttachment, text);
    }
    Game::Property::OnSave();
}
}
