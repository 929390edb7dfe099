/*
 * Picks the entities to delete, either one by name or a number of carried ones by template, and
 * passes each to Destroy, which takes it out of the inventory if needed and queues the deletion.
 * ParseArgs treats every argument as optional; AssertValid holds the rule about which combinations
 * make sense, but Execute does not call it and simply does nothing when no selection is complete.
 */
#include "actions/story/destroyentity.h"

#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DestroyEntity, "Actions::DestroyEntity", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DestroyEntity);

namespace Actions
{
//------------------------------------------------------------------------------
DestroyEntity::DestroyEntity() :
    count(1),
    all(false)
{
}

DestroyEntity::~DestroyEntity()
{
}

//------------------------------------------------------------------------------
void DestroyEntity::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("item"))
    {
        this->SetItemName(args.GetStringArg("item"));
    }
    if (args.HasArg("category"))
    {
        this->SetCategory(args.GetStringArg("category"));
    }
    if (args.HasArg("templateId"))
    {
        this->SetTemplateId(args.GetStringArg("templateId"));
    }
    if (args.HasArg("storage"))
    {
        this->SetStorage(args.GetStringArg("storage"));
    }
    if (args.HasArg("count"))
    {
        // Taken as given, without a range check: with 0 or a negative number the loop in Execute
        // deletes nothing unless "all" is set.
        this->count = args.GetIntArg("count");
    }
    if (args.HasArg("all"))
    {
        this->all = args.GetBoolArg("all");
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void DestroyEntity::AssertValid()
{
    z_assert2((this->GetItemName().IsValid() || (this->GetCategory().IsValid() && this->GetTemplateId().IsValid())),
              "Invalid parameter count");
}

//------------------------------------------------------------------------------
void DestroyEntity::Execute()
{
    if (this->itemName.IsValid())
    {
        Destroy(Managers::EntityManager::Instance()->GetEntityByName(this->itemName, false));
        return;
    }
    if (this->category.IsValid() && this->templateId.IsValid())
    {
        // The list is held by value, so Destroy can take items out of the inventory without
        // shifting the indices of this loop. The search gets the template id alone.
        const zArray<Ptr<Game::Entity>> items =
            Managers::VekInventoryManager::Instance()->FindItemsById(this->templateId);
        for (int i = 0; i < items.Size(); i++)
        {
            // With five items found and a count of 2, indices 0 and 1 pass and 2 to 4 are skipped;
            // with "all" set, the count no longer matters.
            if ((i < this->count) || this->all)
            {
                Destroy(items[i]);
            }
        }
    }
}

//------------------------------------------------------------------------------
void DestroyEntity::Destroy(Game::Entity* entity)
{
    // The order of the test matters: GetBool is asked only of an entity that has the attribute, so
    // one without it goes straight to the deletion.
    if (entity->HasAttr(Attr::Inventory) && entity->GetBool(Attr::Inventory))
    {
        // Removed first, so that the inventory does not go on listing an entity that is about to
        // be deleted.
        Managers::VekInventoryManager::Instance()->RemoveItem(entity);
    }
    Managers::EntityManager::Instance()->DeleteEntityDelayed(entity);
}

//------------------------------------------------------------------------------
void DestroyEntity::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->itemName);
    reader.WriteString(this->category);
    reader.WriteString(this->templateId);
    reader.WriteString(this->storage);
    reader.WriteInt(this->count);
    reader.WriteBool(this->all);
}

void DestroyEntity::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Fields are assigned directly because empty ones are normal here: an action given only "item"
    // saves an empty category, which SetCategory would refuse on loading.
    this->itemName = reader.ReadString();
    this->category = reader.ReadString();
    this->templateId = reader.ReadString();
    this->storage = reader.ReadString();
    this->count = reader.ReadInt();
    this->all = reader.ReadBool();
}

//------------------------------------------------------------------------------
void DestroyEntity::SetItemName(const zString& s)
{
    z_assert(s.IsValid());
    this->itemName = s;
}

void DestroyEntity::SetCategory(const zString& cat)
{
    z_assert(cat.IsValid());
    this->category = cat;
}

void DestroyEntity::SetTemplateId(const zString& tempId)
{
    z_assert(tempId.IsValid());
    this->templateId = tempId;
}

void DestroyEntity::SetStorage(const zString& entityName)
{
    z_assert(entityName.IsValid());
    this->storage = entityName;
}
}
