/*
 * Looks an item up by name on each evaluation and answers whether the player carries it visibly.
 * The name comes from command text, a saved stream or the setter, and must be set before Evaluate
 * runs. The entity found stays in a counted pointer until the next evaluation replaces it.
 */
#include "conditions/inventory/isininventory.h"

#include "kernel/zassert.h"
#include "managers/inventory/vekinventorymanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Conditions::IsInInventory, "Conditions::IsInInventory", Conditions::Condition);
MESSAGE_IMPLEMENT_ID(Conditions::IsInInventory);

namespace Conditions
{
//------------------------------------------------------------------------------
IsInInventory::IsInInventory()
{
}

IsInInventory::~IsInInventory()
{
}

//------------------------------------------------------------------------------
void IsInInventory::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetItemName(args.GetStringArg("item"));
}

//------------------------------------------------------------------------------
void IsInInventory::AssertValid()
{
    z_assert(this->itemName.IsValid() || this->item.isvalid());
}

//------------------------------------------------------------------------------
bool IsInInventory::Evaluate()
{
    z_assert(this->itemName.IsValid());
    Managers::VekInventoryManager* inventory = Managers::VekInventoryManager::Instance();
    // Stored before the tests below, so GetItem still returns the entity when the answer is false,
    // as with a hidden item.
    this->item = inventory->FindItemByName(this->itemName);
    // The order matters: a null item stops at the first test, before the attribute is read through
    // the pointer.
    return this->item.isvalid() && inventory->IsInInventory(this->item.get_unsafe()) &&
           !this->item->GetBool(Attr::InventoryHide);
}

//------------------------------------------------------------------------------
void IsInInventory::Write(Story::ActionReader& reader)
{
    Condition::Write(reader);
    reader.WriteString(this->itemName);
}

void IsInInventory::Read(Story::ActionReader& reader)
{
    // Same order as Write, base fields first, or the name would be taken from the wrong place.
    Condition::Read(reader);
    this->itemName = reader.ReadString();
}

//------------------------------------------------------------------------------
void IsInInventory::SetItemName(const zString& s)
{
    z_assert(s.IsValid());
    this->itemName = s;
}
}
