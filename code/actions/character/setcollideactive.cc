/*
 * Picks a character by name, or takes the action's own entity, and hands it this action as the
 * message, so that the receiver can read the status from it. The status is not applied here; this
 * code delivers it and reports it on the console. Name and status are saved after the base's part,
 * in an order Write and Read share.
 */
#include "actions/character/setcollideactive.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetCollideActive, "Actions::SetCollideActive", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetCollideActive);

namespace Actions
{
//------------------------------------------------------------------------------
SetCollideActive::SetCollideActive() :
    status(false)
{
}

SetCollideActive::~SetCollideActive()
{
}

//------------------------------------------------------------------------------
void SetCollideActive::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    // Read without a HasArg test, unlike "who": the status has to be given.
    this->status = args.GetBoolArg("status");
    VekAction::ParseArgs(args);
}

void SetCollideActive::AssertValid()
{
    z_assert(this->GetWho().IsValid());
}

//------------------------------------------------------------------------------
//  The character is held here: its properties may remove the entity.
//------------------------------------------------------------------------------
void SetCollideActive::Execute()
{
    // An empty name skips the lookup and leaves the entity as it is; a name that finds nobody ends
    // here, before the message and the console line.
    if (this->who.IsValid() && !this->TakeLiveEntityByName(this->who))
    {
        return;
    }
    z_assert(this->HasEntity());
    Ptr<Game::Entity> character = this->GetEntity();
    character->HandleMessage(this);
    if (UI::Console::HasInstance())
    {
        // The name attribute is optional; a character without it is printed as who=''.
        const zString name = character->HasAttr(Attr::Name) ? character->GetString(Attr::Name) : zString();
        UI::Console::Instance()->Printf("SetCollideActive who='%s' status='%i'\n", name.Get(), this->status ? 1 : 0);
    }
}

//------------------------------------------------------------------------------
void SetCollideActive::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->who);
    reader.WriteBool(this->status);
}

void SetCollideActive::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->who = reader.ReadString();
    this->status = reader.ReadBool();
}
}
