/*
 * Offers an "Examine" entry for an item while it is carried, and fills the item's examined texts
 * from the look-at table when it is activated. OnActivate looks up one row by the item's text id
 * and copies two strings from it onto the entity; HandleMessage answers an Interact with an action
 * that points back at the same entity. The class has no fields, so the looked-up texts and the
 * examine settings reach other code only as attributes of the entity.
 */
#include "properties/interaction/vekitemexamineproperty.h"

#include "actions/interaction/interact.h"
#include "actions/item/examineitem.h"
#include "attr/frameworkattributes.h"
#include "conditions/entity/isexplored.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "kernel/zassert.h"
#include "managers/interaction/userinteractionitem.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/story/vekoffmanager.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekItemExamineProperty, "Properties::VekItemExamineProperty", Game::Property);

namespace Attr
{
const FloatAttributeDefinition ExplorationAngle("ExplorationAngle", ReadOnly, 0.0f);
const StringAttributeDefinition OnExploredScript("OnExploredScript", ReadOnly, zString());
const StringAttributeDefinition On3dOpeningScript("On3dOpeningScript", ReadOnly, zString());
const FloatAttributeDefinition ExamineMinZoom("ExamineMinZoom", ReadOnly, 0.0f);
const FloatAttributeDefinition ExamineMaxZoom("ExamineMaxZoom", ReadOnly, 0.0f);
const Vector3AttributeDefinition StartRotationAngle("StartRotationAngle", ReadOnly, vector3());
const FloatAttributeDefinition StartZoom("StartZoom", ReadOnly, 0.0f);
}

namespace Properties
{
//------------------------------------------------------------------------------
VekItemExamineProperty::VekItemExamineProperty()
{
}

VekItemExamineProperty::~VekItemExamineProperty()
{
}

//------------------------------------------------------------------------------
void VekItemExamineProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::Interact::Id);
    Game::Property::SetupAcceptedMessages();
}

void VekItemExamineProperty::SetupDefaultAttributes()
{
    Game::Entity* entity = this->GetEntity();
    // "Explored" is defined elsewhere; the other seven are the definitions at the top of this
    // file, and an item that sets none of them gets the zero or empty defaults given there.
    entity->AddAttr(Attr::Explored);
    entity->AddAttr(Attr::ExplorationAngle);
    entity->AddAttr(Attr::OnExploredScript);
    entity->AddAttr(Attr::On3dOpeningScript);
    entity->AddAttr(Attr::ExamineMinZoom);
    entity->AddAttr(Attr::ExamineMaxZoom);
    entity->AddAttr(Attr::StartRotationAngle);
    entity->AddAttr(Attr::StartZoom);
    Game::Property::SetupDefaultAttributes();
}

//------------------------------------------------------------------------------
void VekItemExamineProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Actions::Interact::Id))
    {
        Game::Entity* entity = this->GetEntity();
        // An item without "Inventory" counts as not carried and offers nothing; the HasAttr test
        // comes first so that GetBool is not asked for a missing attribute.
        if (entity->HasAttr(Attr::Inventory) && entity->GetBool(Attr::Inventory))
        {
            Ptr<Actions::ExamineItem> examine = Actions::ExamineItem::Create();
            examine->SetEntity(entity);
            Ptr<Managers::UserInteractionItem> item = Managers::UserInteractionItem::Create();
            item->SetAction(examine);
            item->SetLabel("Examine");
            static_cast<Actions::Interact*>(msg)->AddInteractionItem(item);
        }
        // An Interact ends here whether or not an entry was added; the base class gets only the
        // other messages.
        return;
    }
    Game::Property::HandleMessage(msg);
}

//------------------------------------------------------------------------------
void VekItemExamineProperty::OnActivate()
{
    Game::Property::OnActivate();
    Game::Entity* entity = this->GetEntity();
    // Both strings stay empty unless a row is found, and they are written below in either case. A
    // missing database, table, id or row therefore clears older texts instead of leaving them on
    // the entity.
    zString text;
    zString sound;
    Db2::Database* db = Db2::Server::HasInstance() ? Db2::Server::Instance()->GetDatabase() : 0;
    if (db && db->HasTable("_Template_LookAtTexts_Item") && entity->HasAttr(Attr::LookAtTextId))
    {
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName("_Template_LookAtTexts_Item");
        reader->AddFilterAttribute(Attr::Attribute(Attr::Id, entity->GetString(Attr::LookAtTextId)));
        // Only the first matching row counts; further rows with the same id are ignored.
        if (reader->Open() && (reader->GetNumRows() > 0))
        {
            reader->SetToRow(0);
            // A table without one of the two columns gives an empty string for that one, and the
            // other is still read.
            text = reader->HasAttr(Attr::ExaminedLookAtText) ? reader->GetString(Attr::ExaminedLookAtText) : zString();
            sound = reader->HasAttr(Attr::ExaminedTextSoundId) ? reader->GetString(Attr::ExaminedTextSoundId) : zString();
        }
        reader->Close();
    }
    // Only attributes the entity already has are written; this property does not add these two
    // itself.
    if (entity->HasAttr(Attr::ExaminedLookAtText))
    {
        entity->SetString(Attr::ExaminedLookAtText, text);
    }
    if (entity->HasAttr(Attr::ExaminedTextSoundId))
    {
        entity->SetString(Attr::ExaminedTextSoundId, sound);
    }
}

void VekItemExamineProperty::OnDeactivate()
{
    Game::Property::OnDeactivate();
}
}
