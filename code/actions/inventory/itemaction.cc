/*
 * Holds the item name for the derived actions and takes it through parsing, checking and saving. A
 * derived Execute decides whether to resolve the name to an entity through FindItemEntity or to
 * use the name alone.
 */
#include "actions/inventory/itemaction.h"

#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "story/actionreader.h"

namespace Actions
{
//------------------------------------------------------------------------------
ItemAction::ItemAction()
{
}

ItemAction::~ItemAction()
{
}

//------------------------------------------------------------------------------
void ItemAction::ParseArgs(const Util::CmdLineArgs& args)
{
    // Goes through SetItem, so an empty "item" argument already asserts while parsing.
    this->SetItem(GetRequiredStringArg(args, "item"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void ItemAction::AssertValid()
{
    z_assert(this->item.IsValid());
}

//------------------------------------------------------------------------------
void ItemAction::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->item);
}

void ItemAction::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Assigned without SetItem's check: an empty saved name loads, and asserts only once
    // AssertValid runs.
    this->item = reader.ReadString();
}

//------------------------------------------------------------------------------
void ItemAction::SetItem(const zString& s)
{
    z_assert(s.IsValid());
    this->item = s;
}

//------------------------------------------------------------------------------
void ItemAction::FindItemEntity()
{
    // Needs the name set beforehand. Each call looks the item up anew and replaces the entity set
    // before.
    this->SetEntity(Managers::EntityManager::Instance()->GetEntityByName(this->item, true));
}
}
