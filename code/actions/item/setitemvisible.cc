/*
 * Shows or hides an item and records the result in its attribute. ParseArgs accepts two spellings
 * of the key, and Execute finds the item, lets the base hand it the action and then stores the new
 * value. That order matters, because the handlers compare against the old value.
 */
#include "actions/item/setitemvisible.h"

#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetItemVisible, "Actions::SetItemVisible", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetItemVisible);

namespace Attr
{
const BoolAttributeDefinition Visible("Visible", ReadOnly, true);
}

namespace Actions
{
const char* const SetItemVisible::VisibilityKey = "visiblity";
const char* const SetItemVisible::VisibilityKeySpelt = "visibility";

//------------------------------------------------------------------------------
SetItemVisible::SetItemVisible() :
    visibility(false)
{
}

SetItemVisible::~SetItemVisible()
{
}

//------------------------------------------------------------------------------
//  A text that spells the key correctly would otherwise lack its required
//  argument and stop the game; the designers' spelling still counts, and
//  wins when a text gives both.
//------------------------------------------------------------------------------
void SetItemVisible::ParseArgs(const Util::CmdLineArgs& args)
{
    // With only "visibility" given, that key is read. With both, or with neither, the choice is
    // "visiblity", so a missing argument is looked up under the designers' spelling.
    const char* key = (args.HasArg(VisibilityKeySpelt) && !args.HasArg(VisibilityKey)) ? VisibilityKeySpelt
                                                                                      : VisibilityKey;
    this->visibility = args.GetBoolArg(key);
    ItemAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void SetItemVisible::AssertValid()
{
    z_assert(!this->item.IsEmpty());
}

//------------------------------------------------------------------------------
void SetItemVisible::Execute()
{
    this->AssertValid();
    this->FindItemEntity();
    // An own reference keeps the item alive until the attribute is written, even if handling the
    // action removes it from the world.
    Ptr<Game::Entity> itemEntity = this->GetEntity();
    z_assert(itemEntity.isvalid());
    // Keep this ahead of SetBool: the other way round, the handlers would already see the new
    // value.
    ItemAction::Execute();
    if (itemEntity->HasAttr(Attr::Visible))
    {
        itemEntity->SetBool(Attr::Visible, this->visibility);
    }
    UI::Console::Instance()->Printf("SetItemVisible item=%s value=%d", this->item.Get(), this->visibility ? 1 : 0);
}

//------------------------------------------------------------------------------
void SetItemVisible::Write(Story::ActionReader& reader)
{
    ItemAction::Write(reader);
    reader.WriteBool(this->visibility);
}

void SetItemVisible::Read(Story::ActionReader& reader)
{
    ItemAction::Read(reader);
    // Read after the base part, mirroring Write.
    this->visibility = reader.ReadBool();
}
}
