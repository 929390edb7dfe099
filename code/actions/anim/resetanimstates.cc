/*
 * Delivers itself as a message to one being, whose handlers do the actual work. Execute first
 * asserts that a being or a name is there, then settles the being, then sends.
 */
#include "actions/anim/resetanimstates.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ResetAnimStates, "Actions::ResetAnimStates", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ResetAnimStates);

namespace Actions
{
//------------------------------------------------------------------------------
ResetAnimStates::ResetAnimStates()
{
}

ResetAnimStates::~ResetAnimStates()
{
}

//------------------------------------------------------------------------------
bool ResetAnimStates::Validate(Ptr<Util::InfoLog> log)
{
    return this->ReportWho(log, "No valid Target Name!");
}

void ResetAnimStates::AssertValid()
{
    this->AssertWho();
}

//------------------------------------------------------------------------------
//  The being is held: a handler may remove it.
//------------------------------------------------------------------------------
void ResetAnimStates::Execute()
{
    this->AssertValid();
    // A name alone passes the assertion above; this call turns it into the being that GetEntity
    // needs below.
    if (!this->TakeNamedBeing())
    {
        return;
    }
    Ptr<Game::Entity> being = this->GetEntity();
    being->HandleMessage(this);
}

//------------------------------------------------------------------------------
void ResetAnimStates::Write(Story::ActionReader& reader)
{
    // The base's data goes first, then "who"; Read has to keep the same order.
    BeingSpeedAction::Write(reader);
    this->WriteWho(reader);
}

void ResetAnimStates::Read(Story::ActionReader& reader)
{
    BeingSpeedAction::Read(reader);
    this->ReadWho(reader);
}
}
