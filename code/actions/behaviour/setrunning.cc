#include "actions/behaviour/setrunning.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "message/movesetvelocity.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetRunning, "Actions::SetRunning", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetRunning);

namespace Attr
{
const FloatAttributeDefinition RunSpeed("RunSpeed", ReadWrite, 0.0f);
const BoolAttributeDefinition Running("Running", ReadWrite, false);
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
void SetRunning::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    VekAction::ParseArgs(args);
}

void SetRunning::SetWho(const zString& s)
{
    z_assert(s.IsValid());
    this->who = s;
}

//------------------------------------------------------------------------------
//  A named being that is not there ends the action without effect.
//------------------------------------------------------------------------------
void SetRunning::Execute()
{
    this->AssertValid();
    if (this->who.IsValid())
    {
        Game::Entity* being = FindLiveEntityByName(this->who);
        if (!being)
        {
            return;
        }
        this->SetEntity(being);
    }
    z_assert(this->HasEntity());
    Ptr<Game::Entity> being = this->GetEntity();
    z_assert(being->HasAttr(Attr::RunSpeed));
    z_assert(being->HasAttr(Attr::MaxVelocity));
    if (!being->HasAttr(Attr::Running) || !being->GetBool(Attr::Running))
    {
        return;
    }
    Ptr<Message::MoveSetVelocity> msg = Message::MoveSetVelocity::Create();
    msg->SetRelVelocity(being->GetFloat(Attr::RunSpeed) / being->GetFloat(Attr::MaxVelocity));
    being->HandleMessage(msg);
}
}
