/*
 * Gives movement actions a shared way to pick their being, check it, save its name and send it a
 * speed. A subclass calls TakeNamedBeing before it uses the entity, since that call turns who into
 * one. The helpers for reporting and asserting accept either an entity or a name, and the saving
 * helpers keep the name but not the entity found by it.
 */
#include "actions/behaviour/beingspeedaction.h"

#include "actions/validationreport.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "message/movesetvelocity.h"
#include "story/actionreader.h"

namespace Actions
{
//------------------------------------------------------------------------------
BeingSpeedAction::BeingSpeedAction()
{
}

BeingSpeedAction::~BeingSpeedAction()
{
}

//------------------------------------------------------------------------------
void BeingSpeedAction::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("who"))
    {
        // Not passed through SetWho, so an empty "who" is accepted and means the same as none.
        this->who = args.GetStringArg("who");
    }
    VekAction::ParseArgs(args);
}

void BeingSpeedAction::SetWho(const zString& s)
{
    z_assert(s.IsValid());
    this->who = s;
}

//------------------------------------------------------------------------------
bool BeingSpeedAction::TakeNamedBeing()
{
    // Without a name the given entity stays and the answer is true even if there is none, so true
    // alone does not prove that an entity is set.
    if (this->who.IsValid())
    {
        Game::Entity* being = FindLiveEntityByName(this->who);
        if (!being)
        {
            // The entity set earlier is left in place, so the caller has to stop on false or it
            // would act on that one.
            return false;
        }
        this->SetEntity(being);
    }
    return true;
}

//------------------------------------------------------------------------------
//  The being is held here: a handler may remove it from the world.
//------------------------------------------------------------------------------
void BeingSpeedAction::SendSpeed(Game::Entity* being, const Attr::FloatAttributeDefinition& speed)
{
    Ptr<Game::Entity> held = being;
    // The attribute is the divisor below, so it has to be there before the message is built.
    z_assert(being->HasAttr(Attr::MaxVelocity));
    Ptr<Message::MoveSetVelocity> msg = Message::MoveSetVelocity::Create();
    // The message takes a fraction, not a speed: 2 with a "MaxVelocity" of 8 is sent as 0.25.
    msg->SetRelVelocity(being->GetFloat(speed) / being->GetFloat(Attr::MaxVelocity));
    being->HandleMessage(msg);
}

//------------------------------------------------------------------------------
bool BeingSpeedAction::ReportWho(Ptr<Util::InfoLog> log, const char* message)
{
    ValidationReport report(log, this);
    // The same condition as in AssertWho, but a failure goes into the report.
    report.Check(this->HasEntity() || this->who.IsValid(), "Who", message);
    return report.End();
}

void BeingSpeedAction::AssertWho()
{
    if (!this->HasEntity())
    {
        z_assert(this->who.IsValid());
    }
}

void BeingSpeedAction::WriteWho(Story::ActionReader& reader)
{
    reader.WriteString(this->who);
}

void BeingSpeedAction::ReadWho(Story::ActionReader& reader)
{
    this->who = reader.ReadString();
}

void BeingSpeedAction::WriteWithWho(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    this->WriteWho(reader);
}

void BeingSpeedAction::ReadWithWho(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // The next token is only looked at. If it is not a string, nothing is taken and who keeps its
    // value.
    if (reader.NextIsString())
    {
        this->ReadWho(reader);
    }
}
}
