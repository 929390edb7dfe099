/*
 * Writes the status straight into the character's Talkable attribute, without sending it a
 * message. The character is looked up by name or is the entity set beforehand. Name and status
 * come from the arguments or a save, and are saved after the base's part.
 */
#include "actions/character/settalkable.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "properties/dialog/talkproperty.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetTalkable, "Actions::SetTalkable", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetTalkable);

namespace Actions
{
//------------------------------------------------------------------------------
SetTalkable::SetTalkable() :
    status(false)
{
}

SetTalkable::~SetTalkable()
{
}

//------------------------------------------------------------------------------
void SetTalkable::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    this->status = args.GetBoolArg("status");
    VekAction::ParseArgs(args);
}

void SetTalkable::AssertValid()
{
    z_assert(this->GetWho().IsValid());
}

//------------------------------------------------------------------------------
void SetTalkable::Execute()
{
    // The lookup runs only for a valid name; without one the entity already set is used, and the
    // assertion below requires it.
    if (this->who.IsValid() && !this->TakeLiveEntityByName(this->who))
    {
        return;
    }
    z_assert(this->HasEntity());
    Game::Entity* character = this->GetEntity();
    // A character without the attribute is left unchanged, yet the console line still reports the
    // status asked for.
    if (character->HasAttr(Attr::Talkable))
    {
        character->SetBool(Attr::Talkable, this->status);
    }
    if (UI::Console::HasInstance())
    {
        // The name attribute is optional; without it who is printed empty. A status of true is
        // printed as 1.
        const zString name = character->HasAttr(Attr::Name) ? character->GetString(Attr::Name) : zString();
        UI::Console::Instance()->Printf("SetTalkable who='%s' status='%i'\n", name.Get(), this->status ? 1 : 0);
    }
}

//------------------------------------------------------------------------------
void SetTalkable::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->who);
    reader.WriteBool(this->status);
}

void SetTalkable::Read(Story::ActionReader& reader)
{
    // The order must match Write: base, name, status.
    VekAction::Read(reader);
    this->who = reader.ReadString();
    this->status = reader.ReadBool();
}
}
