/*
 * Builds an entity from a template, then either places it relative to a named target or hands it
 * to the inventory. Arguments enter through the setters, which refuse empty strings; Execute
 * checks the fields again, creates the item, looks up the target, attaches the item and only then
 * branches on the destination. The target is needed on both routes, because it also becomes the
 * action's own entity. Write and Read carry the same four strings in one fixed order.
 */
#include "actions/story/createentity.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "managers/factorymanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "message/settransform.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::CreateEntity, "Actions::CreateEntity", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::CreateEntity);

namespace Actions
{
// The destination is saved as text, so changing either spelling would turn a stored "spawn" into
// an unknown word, which Execute sends to the inventory.
const char* const CreateEntity::Spawn = "spawn";
const char* const CreateEntity::SpawnNear = "spawnNear";

//------------------------------------------------------------------------------
CreateEntity::CreateEntity()
{
}

CreateEntity::~CreateEntity()
{
}

//------------------------------------------------------------------------------
void CreateEntity::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetCategory(GetRequiredStringArg(args, "category"));
    this->SetTemplateId(GetRequiredStringArg(args, "templateId"));
    this->SetDestination(GetRequiredStringArg(args, "where"));
    if (args.HasArg("entityName"))
    {
        this->SetTargetEntityName(args.GetStringArg("entityName"));
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void CreateEntity::AssertValid()
{
    z_assert(this->category.IsValid());
    z_assert(this->templateId.IsValid());
    z_assert(this->destination.IsValid());
    z_assert(this->targetEntityName.IsValid());
}

//------------------------------------------------------------------------------
void CreateEntity::Execute()
{
    this->AssertValid();
    Ptr<Game::Entity> item = Managers::FactoryManager::Instance()->CreateEntityByTemplate(
        this->category, this->templateId, Game::Entity::LivePool);
    z_assert(item.isvalid());
    Ptr<Game::Entity> targetEntity = Managers::EntityManager::Instance()->GetEntityByName(this->targetEntityName, true);
    z_assert(targetEntity.isvalid());
    this->SetEntity(targetEntity);
    z_assert(this->HasEntity());
    // Attached ahead of the branch, so the entity manager has the item whether it ends up in the
    // inventory or is sent a transform.
    Managers::EntityManager::Instance()->AttachEntity(item);

    const bool spawn = (this->destination == Spawn);
    const bool spawnNear = (this->destination == SpawnNear);
    // The inventory route returns early: no transform message is sent for a carried item.
    if (!spawn && !spawnNear)
    {
        Managers::VekInventoryManager::Instance()->AddItem(item);
        return;
    }
    // A local copy, so the shift below moves the new item and not the target. With a target at
    // (10, 0, 5), "spawn" gives (10, 0, 5) and "spawnNear" gives (11, 0, 5).
    matrix44 transform = targetEntity->GetMatrix44(Attr::Transform);
    if (spawnNear)
    {
        transform.translate(vector3(1.0f, 0.0f, 0.0f));
    }
    Ptr<Message::SetTransform> msg = Message::SetTransform::Create();
    msg->SetMatrix(transform);
    item->HandleMessage(msg);
}

//------------------------------------------------------------------------------
void CreateEntity::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->category);
    reader.WriteString(this->templateId);
    reader.WriteString(this->destination);
    reader.WriteString(this->targetEntityName);
}

void CreateEntity::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // The values are read by position, in the order Write put them; a swap on one side alone would
    // exchange fields without any error here.
    this->category = reader.ReadString();
    this->templateId = reader.ReadString();
    this->destination = reader.ReadString();
    this->targetEntityName = reader.ReadString();
}

//------------------------------------------------------------------------------
void CreateEntity::SetCategory(const zString& cat)
{
    z_assert(cat.IsValid());
    this->category = cat;
}

void CreateEntity::SetTemplateId(const zString& tempId)
{
    z_assert(tempId.IsValid());
    this->templateId = tempId;
}

void CreateEntity::SetDestination(const zString& dest)
{
    z_assert(dest.IsValid());
    this->destination = dest;
}

void CreateEntity::SetTargetEntityName(const zString& entityName)
{
    z_assert(entityName.IsValid());
    this->targetEntityName = entityName;
}
}
