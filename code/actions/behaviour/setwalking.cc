#include "actions/behaviour/setwalking.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "message/movesetvelocity.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::SetWalking, "Actions::SetWalking", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::SetWalking);

namespace Attr
{
const FloatAttributeDefinition WalkSpeed("WalkSpeed", ReadWrite, 0.0f);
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
void SetWalking::ParseArgs(const Util::CmdLineArgs& args)
{
    if (args.HasArg("who"))
    {
        this->who = args.GetStringArg("who");
    }
    VekAction::ParseArgs(args);
}

void SetWalking::SetWho(const zString& s)
{
    z_assert(s.IsValid());
    this->who = s;
}

//------------------------------------------------------------------------------
//  A named being that is not there ends the action without effect.
//------------------------------------------------------------------------------
void SetWalking::Execute()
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
    z_assert(this->GetEntity() != 0);
    Ptr<Game::Entity> being = this->GetEntity();
    z_assert(being->HasAttr(Attr::WalkSpeed));
    z_assert(being->HasAttr(Attr::MaxVelocity));
    Ptr<Message::MoveSetVelocity> msg = Message::MoveSetVelocity::Create();
    msg->SetRelVelocity(being->GetFloat(Attr::WalkSpeed) / being->GetFloat(Attr::MaxVelocity));
    being->HandleMessage(msg);
}
}
