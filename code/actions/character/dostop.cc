/*
 * Sends a being the message that ends its movement, then prints the being's name on the console.
 * Execute lets the base find the being named by who and works on the entity the base leaves on the
 * action. Parsing, saving and loading each add a small part of their own to what the base does.
 */
#include "actions/character/dostop.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "message/movestop.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoStop, "Actions::DoStop", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DoStop);

namespace Actions
{
//------------------------------------------------------------------------------
DoStop::DoStop() :
    additive(false)
{
}

DoStop::~DoStop()
{
}

//------------------------------------------------------------------------------
void DoStop::ParseArgs(const Util::CmdLineArgs& args)
{
    // An absent argument leaves the field as it was, which is false after construction.
    if (args.HasArg("additive"))
    {
        this->additive = args.GetBoolArg("additive");
    }
    BeingSpeedAction::ParseArgs(args);
}

bool DoStop::Validate(Ptr<Util::InfoLog> log)
{
    return this->ReportWho(log, "No valid Who Name!");
}

void DoStop::AssertValid()
{
    this->AssertWho();
}

//------------------------------------------------------------------------------
//  The being is held: a handler may remove it; its name is printed after.
//------------------------------------------------------------------------------
void DoStop::Execute()
{
    // On false nothing is sent and nothing is printed.
    if (!this->TakeNamedBeing())
    {
        return;
    }
    z_assert(this->HasEntity());
    Ptr<Game::Entity> being = this->GetEntity();
    being->HandleMessage(Ptr<Message::MoveStop>(Message::MoveStop::Create()));
    UI::Console::Instance()->Printf("The being who=%s stops", being->GetString(Attr::Name).Get());
}

void DoStop::Write(Story::ActionReader& reader)
{
    BeingSpeedAction::Write(reader);
    this->WriteWho(reader);
}

void DoStop::Read(Story::ActionReader& reader)
{
    // Base first, then who, in the order Write stored them; swapped, each would read the other's
    // values.
    BeingSpeedAction::Read(reader);
    this->ReadWho(reader);
}
}
