/*
 * Keeps an item name and a bool, and applies the bool to live entities found by that name. Derived
 * actions either take the whole list from FindItemsWith or let SetFirstItemWith change just the
 * first match. Entities are looked up at each call and not stored, so only the name and value need
 * saving.
 */
#include "actions/inventory/itemflagaction.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "story/actionreader.h"

namespace Actions
{
//------------------------------------------------------------------------------
ItemFlagAction::ItemFlagAction() :
    value(false)
{
}

ItemFlagAction::~ItemFlagAction()
{
}

//------------------------------------------------------------------------------
void ItemFlagAction::ParseArgs(const Util::CmdLineArgs& args)
{
    // The setter asserts on an empty name, so a bad script argument stops before the value is
    // read.
    this->SetItemName(GetRequiredStringArg(args, "item"));
    this->value = args.GetBoolArg("value");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void ItemFlagAction::AssertValid()
{
    z_assert(this->itemName.IsValid());
}

//------------------------------------------------------------------------------
void ItemFlagAction::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->itemName);
    reader.WriteBool(this->value);
}

void ItemFlagAction::Read(Story::ActionReader& reader)
{
    // Reads in Write's order: base part, name, value. A field added to one must go to the same
    // place in the other.
    VekAction::Read(reader);
    this->itemName = reader.ReadString();
    this->value = reader.ReadBool();
}

//------------------------------------------------------------------------------
void ItemFlagAction::SetItemName(const zString& s)
{
    z_assert(s.IsValid());
    this->itemName = s;
}

//------------------------------------------------------------------------------
zArray<Ptr<Game::Entity>> ItemFlagAction::FindItemsWith(const Attr::AttrId& attr) const
{
    const zArray<Ptr<Game::Entity>> named = Managers::EntityManager::Instance()->GetLiveEntitiesByName(this->itemName);
    zArray<Ptr<Game::Entity>> found;
    for (int i = 0; i < named.Size(); i++)
    {
        // The attribute test keeps out entities that merely share the name, so callers can set the
        // attribute on every result. The name is compared again so that only exact matches stay.
        if (named[i]->HasAttr(attr) && (named[i]->GetString(Attr::Name) == this->itemName))
        {
            found.Append(named[i]);
        }
    }
    return found;
}

//------------------------------------------------------------------------------
bool ItemFlagAction::SetFirstItemWith(const Attr::AttrId& attr) const
{
    const zArray<Ptr<Game::Entity>> found = this->FindItemsWith(attr);
    if (found.IsEmpty())
    {
        return false;
    }
    // With three entities of the name of which the first lacks the attribute, the list holds the
    // second and third, and only the second is changed.
    found[0]->SetBool(attr, this->value);
    return true;
}
}
