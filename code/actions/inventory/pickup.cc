/*
 * Resolves the item name to a live entity, starts the remark for that entity's Id and then runs
 * the base Execute with the entity set. The name is what gets saved, and the entity is looked up
 * again at each execution.
 */
#include "actions/inventory/pickup.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "managers/story/vekoffmanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::PickUp, "Actions::PickUp", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::PickUp);

namespace Actions
{
//------------------------------------------------------------------------------
PickUp::PickUp()
{
}

PickUp::~PickUp()
{
}

//------------------------------------------------------------------------------
void PickUp::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetItemName(GetRequiredStringArg(args, "item"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void PickUp::Execute()
{
    // A missing name is a quiet no-op here, not an assert: neither remark nor base Execute runs.
    if (this->itemName.IsEmpty())
    {
        return;
    }
    this->SetEntity(Managers::EntityManager::Instance()->GetEntityByName(this->itemName, true));
    // The entity is dereferenced just below, so it has to be there.
    z_assert(this->HasEntity());
    Game::Entity* item = this->GetEntity();
    // An item without an Id attribute passes an empty string on to the off manager.
    const zString id = item->HasAttr(Attr::Id) ? item->GetString(Attr::Id) : zString();
    Managers::VekOffManager::Instance()->StartOffText(id, Managers::VekOffManager::PickUp);
    VekAction::Execute();
}

//------------------------------------------------------------------------------
//  The name follows the framework part; a save without it reads as before.
//------------------------------------------------------------------------------
void PickUp::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->itemName);
}

void PickUp::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Looks ahead before reading: if no string follows, the name stays as it was, which in a fresh
    // action is empty, and Execute then does nothing.
    if (reader.NextIsString())
    {
        this->itemName = reader.ReadString();
    }
}

//------------------------------------------------------------------------------
void PickUp::SetItemName(const zString& s)
{
    z_assert(s.IsValid());
    this->itemName = s;
}
}
