/*
 * Sets a being going at its walking speed. Execute takes the being named by a script or the one
 * given in code and hands WalkSpeed to SendSpeed. Unlike SetRunning it tests no permission
 * attribute, so a being that is found gets the request. Reporting, checking and saving are passed
 * to the helpers that deal with who.
 */
#include "actions/behaviour/setwalking.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetWalking, "Actions::SetWalking", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetWalking);

namespace Attr
{
const FloatAttributeDefinition WalkSpeed("WalkSpeed", ReadOnly, 0.0f);
}

namespace Actions
{
//------------------------------------------------------------------------------
SetWalking::SetWalking()
{
}

SetWalking::~SetWalking()
{
}

//------------------------------------------------------------------------------
//  A named being that is not there ends the action without effect.
//------------------------------------------------------------------------------
void SetWalking::Execute()
{
    this->AssertValid();
    // Has to run before GetEntity is read, so that a being named by who is the one fetched below.
    if (!this->TakeNamedBeing())
    {
        return;
    }
    z_assert(this->GetEntity() != 0);
    Ptr<Game::Entity> being = this->GetEntity();
    z_assert(being->HasAttr(Attr::WalkSpeed));
    SendSpeed(being, Attr::WalkSpeed);
}

//------------------------------------------------------------------------------
bool SetWalking::Validate(Ptr<Util::InfoLog> log)
{
    return this->ReportWho(log, "No valid Target Name!");
}

void SetWalking::AssertValid()
{
    this->AssertWho();
}

//------------------------------------------------------------------------------
void SetWalking::Write(Story::ActionReader& reader)
{
    this->WriteWithWho(reader);
}

void SetWalking::Read(Story::ActionReader& reader)
{
    this->ReadWithWho(reader);
}
}
