/*
 * Brings up an item in the examine view, opening the inventory first if needed. Execute settles
 * which entity is meant, by name or as given beforehand, and then drives the inventory manager.
 * The optional script decides which of the manager's two examine calls is used.
 */
#include "actions/inventory/show3dinventory.h"

#include "kernel/zassert.h"
#include "managers/inventory/vekinventorymanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::Show3dInventory, "Actions::Show3dInventory", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::Show3dInventory);

namespace Actions
{
//------------------------------------------------------------------------------
Show3dInventory::Show3dInventory()
{
}

Show3dInventory::~Show3dInventory()
{
}

//------------------------------------------------------------------------------
void Show3dInventory::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("closeActionScript"))
    {
        // The setter rejects an empty string, so the key must have a text when it is given at all.
        this->SetCloseActionScript(args.GetStringArg("closeActionScript"));
    }
    ItemAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void Show3dInventory::AssertValid()
{
}

//------------------------------------------------------------------------------
void Show3dInventory::Execute()
{
    if (this->item.IsValid())
    {
        Game::Entity* found = FindLiveEntityByName(this->item);
        if (0 != found)
        {
            this->SetEntity(found);
        }
    }
    // AssertValid checks nothing in this class, so an action with neither a matching name nor a
    // given entity is caught only here.
    z_assert(this->entity.isvalid());
    Managers::VekInventoryManager* inventory = Managers::VekInventoryManager::Instance();
    if (!inventory->IsInventoryOpen())
    {
        // Must come before the examine calls, which the manager honours only while the inventory
        // is open.
        inventory->OpenInventory();
    }
    if (!inventory->IsInInventory(this->entity))
    {
        return;
    }
    if (this->closeActionScript.IsValid())
    {
        inventory->ExamineObjectWithScript(this->entity, this->closeActionScript);
    }
    else
    {
        inventory->ExamineObject(this->entity);
    }
}

//------------------------------------------------------------------------------
void Show3dInventory::Write(Story::ActionReader& reader)
{
    ItemAction::Write(reader);
    reader.WriteString(this->closeActionScript);
}

void Show3dInventory::Read(Story::ActionReader& reader)
{
    ItemAction::Read(reader);
    // Assigned directly because an action without a script saves an empty string, which
    // SetCloseActionScript would reject.
    this->closeActionScript = reader.ReadString();
}

//------------------------------------------------------------------------------
void Show3dInventory::SetCloseActionScript(const zString& s)
{
    z_assert(s.IsValid());
    this->closeActionScript = s;
}
}
