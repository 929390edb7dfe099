/*
 * Carries a text id and an optional entity name to the off manager. ParseArgs, the setters or Read
 * fill the two strings, and Execute then passes the action on and prints the id to the console.
 */
#include "actions/dialog/changelookattext.h"

#include "kernel/zassert.h"
#include "managers/story/vekoffmanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ChangeLookAtText, "Actions::ChangeLookAtText", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ChangeLookAtText);

namespace Actions
{
//------------------------------------------------------------------------------
ChangeLookAtText::ChangeLookAtText()
{
}

ChangeLookAtText::~ChangeLookAtText()
{
}

//------------------------------------------------------------------------------
void ChangeLookAtText::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetTextId(GetRequiredStringArg(args, "id"));
    // Without the argument entityToChange keeps the value it had, which is not an error.
    if (args.HasArg("entityName"))
    {
        this->entityToChange = args.GetStringArg("entityName");
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void ChangeLookAtText::AssertValid()
{
    z_assert(this->id.IsValid());
}

//------------------------------------------------------------------------------
void ChangeLookAtText::Execute()
{
    z_assert(this->id.IsValid());
    // The action is its own message: a handler can read both strings through the getters, so they
    // have to be set before this call.
    Managers::VekOffManager::Instance()->HandleMessage(this);
    UI::Console::Instance()->Printf("Changed look at text for id=%s", this->id.Get());
}

//------------------------------------------------------------------------------
void ChangeLookAtText::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->id);
    reader.WriteString(this->entityToChange);
}

void ChangeLookAtText::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Id first, then entity name, as in Write. Both are strings, so a swapped order would load
    // without an error and exchange the two.
    this->id = reader.ReadString();
    this->entityToChange = reader.ReadString();
}

//------------------------------------------------------------------------------
void ChangeLookAtText::SetTextId(const zString& s)
{
    z_assert(s.IsValid());
    this->id = s;
}

const zString& ChangeLookAtText::GetTextId() const
{
    return this->id;
}

void ChangeLookAtText::SetEntityToChange(const zString& s)
{
    this->entityToChange = s;
}

const zString& ChangeLookAtText::GetEntityToChange() const
{
    return this->entityToChange;
}
}
