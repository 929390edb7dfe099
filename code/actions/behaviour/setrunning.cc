/*
 * Turns a being's running speed into a velocity request. Execute settles on the being through
 * TakeNamedBeing, checks its attributes and leaves the sending to SendSpeed, while reporting,
 * checking and saving go through the helpers that deal with who. The attributes RunSpeed and
 * Running are defined here as well.
 */
#include "actions/behaviour/setrunning.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetRunning, "Actions::SetRunning", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetRunning);

namespace Attr
{
const FloatAttributeDefinition RunSpeed("RunSpeed", ReadOnly, 0.0f);
const BoolAttributeDefinition Running("Running", ReadOnly, false);
}

namespace Actions
{
//------------------------------------------------------------------------------
SetRunning::SetRunning()
{
}

SetRunning::~SetRunning()
{
}

//------------------------------------------------------------------------------
//  A named being that is not there ends the action without effect.
//------------------------------------------------------------------------------
void SetRunning::Execute()
{
    this->AssertValid();
    if (!this->TakeNamedBeing())
    {
        return;
    }
    z_assert(this->HasEntity());
    Ptr<Game::Entity> being = this->GetEntity();
    // Both attributes must exist even on a being that may not run, since these asserts come before
    // the Running test.
    z_assert(being->HasAttr(Attr::RunSpeed));
    z_assert(being->HasAttr(Attr::MaxVelocity));
    // HasAttr comes first so that GetBool is asked only for an attribute the being has; a missing
    // Running counts as false.
    if (!being->HasAttr(Attr::Running) || !being->GetBool(Attr::Running))
    {
        return;
    }
    SendSpeed(being, Attr::RunSpeed);
}

//------------------------------------------------------------------------------
bool SetRunning::Validate(Ptr<Util::InfoLog> log)
{
    return this->ReportWho(log, "No valid Target Name!");
}

void SetRunning::AssertValid()
{
    this->AssertWho();
}

//------------------------------------------------------------------------------
void SetRunning::Write(Story::ActionReader& reader)
{
    this->WriteWithWho(reader);
}

void SetRunning::Read(Story::ActionReader& reader)
{
    this->ReadWithWho(reader);
}
}
